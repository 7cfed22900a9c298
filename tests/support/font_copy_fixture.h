#pragma once

#include "platform/settings.h"
#include "support/test_paths.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace qlrtest {

// For Qt tests of the main window: copies of the installed DejaVuSans to open
// and change, and the settings put back before each test with backups and the
// tip of the day off.
class TFontCopyFixture {
public:
    // initTestCase: false when DejaVuSans is not installed.
    bool Start() {
        dejaVu_ = QString::fromStdString(SystemFont("DejaVuSans.ttf"));
        saved_ = qlr::CurrentSettings();
        return !dejaVu_.isEmpty();
    }
    // init.
    void Reset() {
        qlr::CurrentSettings() = saved_;
        qlr::CurrentSettings().BackupOriginal = false;
        qlr::CurrentSettings().CreateBackup = false;
        qlr::CurrentSettings().ShowOnStartup = 0;
    }
    QString CopyOfDejaVu(const QString& name) {
        const QString path = dir_.filePath(name);
        QFile::remove(path);
        QFile::copy(dejaVu_, path);
        return path;
    }
    const QString& DejaVu() const { return dejaVu_; }
    // A path in the fixture's temporary folder.
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString dejaVu_;
    qlr::Settings saved_;
};

} // namespace qlrtest

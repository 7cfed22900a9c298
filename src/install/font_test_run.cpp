#include "install/font_test_run.h"

#include "font/font.h"
#include "font/font_errors.h"
#include "font/name.h"
#include "install/view_current_form.h"
#include "platform/settings.h"
#include "platform/user_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const char kOldFormat[] = "The Quillara does not support this old TrueType font format.\n"
                          "But you are allowed to perform certain operations.";
const uint16_t kFamilyNameID = 1;
const uint16_t kTypographicFamilyNameID = 16;

int RandomNumber() {
    return int(QRandomGenerator::global()->bounded(80000)) + 10000;
}

QString PreviewTextFile() {
    return QString::fromStdString(qlr::CurrentSettings().UserDataFolder) +
           QStringLiteral("qlrpreview.txt");
}

QStringList LoadPreviewText() {
    QFile file(PreviewTextFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // A sample text, not a document: a huge file is not worth reading.
    const QByteArray bytes = file.read(1 << 20);
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void SavePreviewText(const QStringList& lines) {
    const QString name = PreviewTextFile();
    QDir().mkpath(QFileInfo(name).path());
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    for (const QString& line : lines)
        file.write(line.toUtf8() + '\n');
    file.commit();
}

// Saves a copy of the font whose family names (name IDs 1 and 16, every
// platform and language) all read `family`: the font system may take its
// family from any of them. The font object itself keeps its names; it changes
// only as every save changes it (bounds and metrics brought up to date).
bool SaveTestCopy(qlr::TFTfont& font, const QString& family, const QString& fileName) {
    std::vector<uint8_t> image;
    const bool modified = font.Modified;
    try {
        font.UpdateBeforeSave();
        image = font.BuildFontImage();
    } catch (const qlr::TFontLimitError& e) {
        font.Modified = modified;
        qlr::Messages().Information("Could not save file: " + fileName.toStdString() + "\n" +
                                    e.what());
        return false;
    }
    font.Modified = modified;
    qlr::TFTfont copy;
    if (!copy.LoadFromMemory(image, fileName.toStdString()) || !copy.Name)
        return false;
    const std::string name = family.toStdString();
    for (int i = 1; i <= copy.Name->GetRecordCount(); ++i) {
        qlr::TOneRec record = copy.Name->GetRecord(i);
        if (record.NameID != kFamilyNameID && record.NameID != kTypographicFamilyNameID)
            continue;
        record.Text = name;
        if (!copy.Name->SetRecord(record))
            return false;
    }
    return copy.SaveToFile(fileName.toStdString());
}

} // namespace

QString NextTestFamilyName() {
    static int previous = 0;
    int number = RandomNumber();
    while (number == previous)
        number = RandomNumber();
    previous = number;
    return QStringLiteral("QLR test view") + QString::number(number);
}

bool TestFont(QWidget* parent, qlr::TFTfont& font,
              const std::function<void(TViewCurrentForm&)>& show) {
    if (!font.HasOS2) {
        qlr::Messages().Warning(kOldFormat);
        return false;
    }
    // A folder of our own (mode 0700, unguessable name): nobody else can
    // plant or swap the file between the save and the load.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/QLR-XXXXXX"));
    if (!folder.isValid()) {
        qlr::Messages().Information("Could not create a temporary folder for the test: " +
                                    folder.errorString().toStdString());
        return false;
    }
    const QString family = NextTestFamilyName();
    const QString fileName =
        folder.filePath(QStringLiteral("QLR") + QString::number(RandomNumber()) + ".ttf");
    if (!SaveTestCopy(font, family, fileName))
        return false;

    const int id = QFontDatabase::addApplicationFont(fileName);
    if (id < 0) {
        qlr::Messages().Information("The font could not be loaded for the test.\n"
                                    "Probably removed all platforms or cleared the naming "
                                    "fields.");
        return false;
    }
    // The face is asked for by the name the font system read from the file:
    // a font without an English (US) family record keeps its own name.
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    const QString shown =
        families.contains(family) || families.isEmpty() ? family : families.first();
    {
        TViewCurrentForm view(parent, shown);
        const QStringList kept = LoadPreviewText();
        if (!kept.isEmpty())
            view.SetLines(kept);
        if (show)
            show(view);
        else
            view.exec();
        SavePreviewText(view.Lines());
    }
    if (!QFontDatabase::removeApplicationFont(id))
        qlr::Messages().Information("The test font could not be removed from the font list.");
    return true;
}

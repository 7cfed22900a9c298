#include "install/font_test_run.h"

#include "font/font.h"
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
const uint16_t kEnglishUS = 1033;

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

// Saves the font under the test family name; everything it changes in the
// font object is put back, also when the save fails.
bool SaveTestCopy(qlr::TFTfont& font, const QString& family, const QString& fileName) {
    std::string oldFamily;
    const bool hadFamily =
        font.Name && font.Name->GetMicrosoftName(kFamilyNameID, kEnglishUS, oldFamily);
    if (hadFamily)
        font.Name->SetMicrosoftName(kFamilyNameID, kEnglishUS, family.toStdString());
    const bool untitled = font.Untitled;
    const bool modified = font.Modified;
    font.Untitled = false;
    const bool saved = font.SaveToFile(fileName.toStdString());
    font.Untitled = untitled;
    font.Modified = modified;
    if (hadFamily)
        font.Name->SetMicrosoftName(kFamilyNameID, kEnglishUS, oldFamily);
    return saved;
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

#include "app/about_box.h"
#include "app/font_files.h"
#include "app/overview_model.h"
#include "app/reopen_list.h"
#include "app/tip_of_the_day.h"
#include "app/window_tags.h"
#include "dialogs/grid_options_dialog.h"
#include "dialogs/overview_settings_dialog.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class AppRulesTest : public QObject {
    Q_OBJECT
private slots:
    void overviewTagsTakeTheSmallestFreeHundred() {
        using window_tags::NextFreeOverviewTag;
        QCOMPARE(NextFreeOverviewTag(std::vector<int>{}), 100);
        QCOMPARE(NextFreeOverviewTag(std::vector<int>{100, 101, 200}), 300);
        // Closing the first font frees its number for the next one.
        QCOMPARE(NextFreeOverviewTag(std::vector<int>{200, 201, 300}), 100);
        QCOMPARE(window_tags::FontOfTag(201), 2);
        QVERIFY(window_tags::IsOverviewTag(300));
        QVERIFY(!window_tags::IsOverviewTag(301));
    }

    void activeOverviewIsSearchedFromTheLastChild() {
        using window_tags::ActiveOverviewIndex;
        const std::vector<int> tags = {100, 200, 201, 100, 101};
        QCOMPARE(ActiveOverviewIndex(tags, 201), 1);
        QCOMPARE(ActiveOverviewIndex(tags, 101), 3); // the later of two equal tags
        QCOMPARE(ActiveOverviewIndex(tags, 301), -1);
    }

    void reopenListKeepsTenMostRecentFirst() {
        TReopenList list;
        for (int i = 0; i < 12; ++i)
            list.Add("/fonts/f" + std::to_string(i) + ".ttf");
        QCOMPARE(list.Entries().size(), size_t(10));
        QCOMPARE(list.Entries().front(), std::string("/fonts/f11.ttf"));
        QCOMPARE(list.Entries().back(), std::string("/fonts/f2.ttf"));
        list.Add("/fonts/f5.ttf"); // already listed: moves to the front
        QCOMPARE(list.Entries().front(), std::string("/fonts/f5.ttf"));
        QCOMPARE(list.Entries().size(), size_t(10));
        list.Add("");
        QCOMPARE(list.Entries().front(), std::string("/fonts/f5.ttf"));
        list.Remove("/fonts/F5.ttf"); // names differ by case on Linux
        QCOMPARE(list.Entries().front(), std::string("/fonts/f5.ttf"));
        list.Remove("/fonts/f5.ttf");
        QCOMPARE(list.Entries().front(), std::string("/fonts/f11.ttf"));
    }

    void reopenListIsStoredAsNumberedValues() {
        qlr::MemorySettingsStore store;
        TReopenList list;
        list.Add("/a.ttf");
        list.Add("/b.ttf");
        QVERIFY(list.Save(store));
        std::string first;
        QVERIFY(store.ReadSettingString(qlr::SettingKeys::ClosedFontFiles, "File_0", first));
        QCOMPARE(first, std::string("/b.ttf"));
        // A store that holds more than ten entries gives back the first ten.
        std::vector<std::string> many;
        for (int i = 0; i < 14; ++i)
            many.push_back("/m" + std::to_string(i));
        store.WriteSettingList(qlr::SettingKeys::ClosedFontFiles, "File_", many);
        TReopenList loaded;
        loaded.Load(store);
        QCOMPARE(loaded.Entries().size(), size_t(10));
        QCOMPARE(loaded.Entries().front(), std::string("/m0"));
    }

    void originalBackupNames() {
        QCOMPARE(OriginalBackupName("/home/u/work/Font.ttf", "/home/u/.local/share/fonts/",
                                    "/home/u/.local/share/Tarnwick/Quillara/"),
                 std::string("/home/u/work/Font.~bk"));
        QCOMPARE(OriginalBackupName("/home/u/work/Font", "/x/", "/d/"),
                 std::string("/home/u/work/Font.~bk"));
        QCOMPARE(OriginalBackupName("/home/u/.local/share/fonts/Font.ttf",
                                    "/home/u/.local/share/fonts/", "/home/u/data/"),
                 std::string("/home/u/data/Font.~bk"));
        QCOMPARE(WithFontExtension("/a/b"), std::string("/a/b.ttf"));
        QCOMPARE(WithFontExtension("/a/b.otf"), std::string("/a/b.otf"));
    }

    void backupOriginalKeepsTheFirstOpening() {
        QTemporaryDir dir;
        QTemporaryDir fonts;
        QTemporaryDir data;
        qlr::Settings& s = qlr::CurrentSettings();
        const qlr::Settings saved = s;
        s.BackupOriginal = true;
        s.WindowsFontsFolder = fonts.path().toStdString() + "/";
        s.UserDataFolder = data.path().toStdString() + "/";

        const QString font = dir.filePath("Sample.ttf");
        WriteFile(font, "first");
        QVERIFY(BackupOriginal(font.toStdString()));
        QCOMPARE(ReadFile(dir.filePath("Sample.~bk")), QByteArray("first"));
        WriteFile(font, "second");
        QVERIFY(BackupOriginal(font.toStdString()));
        QCOMPARE(ReadFile(dir.filePath("Sample.~bk")), QByteArray("first"));

        // A font of the fonts folder backs up into the user's data folder.
        const QString installed = fonts.filePath("Installed.ttf");
        WriteFile(installed, "installed");
        QVERIFY(BackupOriginal(installed.toStdString()));
        QVERIFY(!QFile::exists(fonts.filePath("Installed.~bk")));
        QCOMPARE(ReadFile(data.filePath("Installed.~bk")), QByteArray("installed"));

        // Switched off: nothing is written.
        s.BackupOriginal = false;
        const QString other = dir.filePath("Other.ttf");
        WriteFile(other, "x");
        QVERIFY(BackupOriginal(other.toStdString()));
        QVERIFY(!QFile::exists(dir.filePath("Other.~bk")));
        // A copy that cannot be made is reported.
        s.BackupOriginal = true;
        QVERIFY(!BackupOriginal(dir.filePath("Missing.ttf").toStdString()));
        s = saved;
    }

    void tipsStartAtTheSecondLineAndWrap() {
        TTipList tips(QStringList{"one", "two", "three"});
        QCOMPARE(tips.Next(), QString("two"));
        QCOMPARE(tips.Next(), QString("three"));
        QCOMPARE(tips.Next(), QString("one"));
        TTipList none;
        QCOMPARE(none.Next(), QString());
        QVERIFY(TTipList::FromFile("/nonexistent/qlr.tip").Empty());
        // The program's own tips are built in.
        QVERIFY(TTipList::ProgramTips().Count() >= 20);
    }

    void memoryIsWrittenWithThousandsSeparators() {
        QCOMPARE(TAboutBox::FormatKilobytes(65044), QString("65,044 KB"));
        QCOMPARE(TAboutBox::FormatKilobytes(999), QString("999 KB"));
        QCOMPARE(TAboutBox::FormatKilobytes(16318464), QString("16,318,464 KB"));
        QVERIFY(TAboutBox::PhysicalMemoryKilobytes() > 0);
        QVERIFY(TAboutBox::SystemText().startsWith("Linux "));
    }

    void gridDistancesAndTrackPositions() {
        QCOMPARE(TChangeGridDistanceForm::PositionOfDistance(5), 0);
        QCOMPARE(TChangeGridDistanceForm::PositionOfDistance(50), 4);
        QCOMPARE(TChangeGridDistanceForm::PositionOfDistance(500), 8);
        QCOMPARE(TChangeGridDistanceForm::PositionOfDistance(30), 9);
        QCOMPARE(TChangeGridDistanceForm::DistanceAtPosition(9), 1000);
        QCOMPARE(TChangeGridDistanceForm::DistanceAtPosition(3), 25);
    }

    void captionTypesSwapIsoAndMicrosoftInTheDialog() {
        const int items[] = {0, 1, 2, 4, 3, 5, 5};
        for (int setting = 0; setting <= 6; ++setting)
            QCOMPARE(TOverviewSettingsForm::CaptionItemOfSetting(setting), items[setting]);
        for (int item = 0; item <= 5; ++item)
            QCOMPARE(TOverviewSettingsForm::CaptionItemOfSetting(
                         TOverviewSettingsForm::CaptionSettingOfItem(item)),
                     item);
        QCOMPARE(CaptionTypeFromSetting(7), TCaptionType::None);
        QCOMPARE(CaptionTypeFromSetting(-1), TCaptionType::None);
    }

    void captionsTooWideAreShortenedWithDots() {
        // Every character 6 pixels wide.
        const auto width = [](const QString& t) { return int(t.size()) * 6; };
        const TFittedCaption fits = FitCaption("A", 52, width);
        QCOMPARE(fits.text, QString("A"));
        QCOMPARE(fits.x, (52 - 10 - 6) / 2 - 1);
        const TFittedCaption cut = FitCaption("uni0041.alternate", 52, width);
        QVERIFY(cut.text.endsWith("..."));
        QVERIFY(QString("uni0041.alternate").startsWith(cut.text.chopped(3)));
        QCOMPARE(cut.x, 0);
        // (52 - 10 - width) / 2 - 5 > -5 first holds for 6 characters, the dots included.
        QCOMPARE(cut.text, QString("uni..."));
    }
};

QTEST_GUILESS_MAIN(AppRulesTest)
#include "app_rules_qtest.moc"

// The platform dialog on real fonts in memory: DejaVuSans (Macintosh and
// Microsoft Unicode names, a (3, 10) subtable), FreeSans (29 Windows
// languages) and LiberationSans (no (3, 10) subtable, few enough mappings to
// move into the symbol area).
#include "dialog_test_fonts.h"
#include "dialogs/add_platform_dialog.h"
#include "dialogs/mapping_model.h"
#include "dialogs/naming_model.h"
#include "dialogs/platform_dialog.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

using Font = std::unique_ptr<qlr::TFTfont>;
using Lines = std::vector<std::string>;

int CountNames(const qlr::TFTname& name, uint16_t p, uint16_t e) {
    int n = 0;
    for (const qlr::TNameRecord& r : name.Records())
        n += r.PlatformID == p && r.EncodingID == e ? 1 : 0;
    return n;
}

// Finds the row by exact text and requires it to be unique, then makes it current. The last check
// proves that the widget's current row reaches the model's Selected index, which the buttons act
// on.
void SelectLine(TPlatformDlg& dialog, const std::string& line) {
    const auto found = dialog.List()->findItems(QString::fromStdString(line), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    dialog.List()->setCurrentItem(found.first());
    QCOMPARE(dialog.Model().Lines()[size_t(dialog.Model().Selected())], line);
}

// Answers "Add Platform" with the row of that name (none: Cancel).
void AnswerAddPlatform(const std::string& row, Lines* offered = nullptr) {
    // A zero-delay single shot runs only once control is back in the event loop, which happens
    // inside the modal Add Platform form that the caller's next step opens. Without the timer, the
    // lambda would run before any form exists, and activeModalWidget would be null.
    QTimer::singleShot(0, [row, offered] {
        auto* form = qobject_cast<TAddPlatformForm*>(QApplication::activeModalWidget());
        QVERIFY(form);
        if (offered)
            for (int i = 0; i < form->List()->count(); ++i)
                offered->push_back(form->List()->item(i)->text().toStdString());
        // OK stays disabled until a row is chosen, so this check comes before any selection.
        QVERIFY(!form->OkButton()->isEnabled());
        // An empty row name stands for Cancel: the form is rejected and nothing is added.
        if (row.empty()) {
            form->reject();
            return;
        }
        // The row must appear exactly once; choosing it enables OK, and clicking OK ends the form
        // with that platform.
        const auto found = form->List()->findItems(QString::fromStdString(row), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        form->List()->setCurrentItem(found.first());
        QVERIFY(form->OkButton()->isEnabled());
        form->OkButton()->click();
    });
}

} // namespace

class PlatformDialogTest : public QObject {
    Q_OBJECT

private:
    // Feeds queued answers to the dialog's questions and keeps each message text in entries, so a
    // test can check what was asked.
    qlr::RecordingMessages messages_;
    std::unique_ptr<qlr::ScopedMessages> scope_;

private slots:
    // A fresh recorder and scope for each test, so entries and queued answers never carry over
    // from an earlier test.
    void init() {
        messages_ = {};
        scope_ = std::make_unique<qlr::ScopedMessages>(messages_);
    }
    void cleanup() { scope_.reset(); }

    // DejaVuSans already names Macintosh and Microsoft Unicode, so only the Apple rows and ISO are
    // offered. The lambda only records them and then cancels, which leaves the list at two lines.
    void addOffersOnlyPlatformsWithoutNames() {
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        TPlatformDlg dialog(*font);
        QCOMPARE(dialog.Model().Lines(), (Lines{"Macintosh", "Microsoft Unicode"}));
        QCOMPARE(dialog.List()->currentRow(), 0);
        Lines offered;
        AnswerAddPlatform("", &offered);
        dialog.AddClicked();
        QCOMPARE(offered, (Lines{"Apple Default", "Apple Version 1.1", "Apple ISO 10646 1993",
                                 "Apple Unicode 2.0", "ISO"}));
        QCOMPARE(dialog.Model().Lines().size(), size_t(2));
    }

    // Each row gives a font, the Add Platform row to pick, the platform and encoding pair it must
    // create, and whether cmap must gain a subtable. DejaVuSans already has (0, 3), so that row
    // adds a name but no subtable.
    void addCreatesTheNameAndASubtableOnlyWhereMissing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("newSubtable");
        QTest::newRow("the font has (0, 3) already") << "DejaVuSans.ttf"
                                                     << "Apple Unicode 2.0" << 0 << 3 << false;
        QTest::newRow("a new subtable") << "DejaVuSans.ttf"
                                        << "Apple Default" << 0 << 0 << true;
        QTest::newRow("ISO") << "DejaVuSans.ttf"
                             << "ISO" << 2 << 0 << true;
        QTest::newRow("Macintosh") << "NotoSansArabic-Regular.ttf"
                                   << "Macintosh" << 1 << 0 << true;
    }

    void addCreatesTheNameAndASubtableOnlyWhereMissing() {
        QFETCH(QString, file);
        QFETCH(QString, row);
        QFETCH(int, platform);
        QFETCH(int, encoding);
        QFETCH(bool, newSubtable);
        Font font = dialogtest::LoadSystemFont(file.toStdString());
        if (!font)
            QSKIP("font not installed");
        // Counts are taken from a separate model before the dialog opens, so the changes can be
        // measured against them.
        const size_t lines = TPlatformModel(*font).Lines().size();
        const int subtables = font->Cmap->GetEncodingCount();
        // FindEncoding gives 0 when the pair is absent, and max(1, …) then snapshots subtable 1
        // instead. That snapshot is only compared when the pair already existed.
        const qlr::TCmapEncoding before = *font->Cmap->GetEncoding(
            std::max(1, font->Cmap->FindEncoding(uint16_t(platform), uint16_t(encoding))));
        TPlatformDlg dialog(*font);
        AnswerAddPlatform(row.toStdString());
        // The Insert key on the list runs the same add as the Add button, and the queued answer
        // picks the row.
        QTest::keyClick(dialog.List(), Qt::Key_Insert);
        const TPlatformModel& model = dialog.Model();
        QCOMPARE(model.Lines().size(), lines + 1);
        QCOMPARE(dialog.List()->count(), int(lines + 1));
        QCOMPARE(CountNames(*model.Names(), uint16_t(platform), uint16_t(encoding)), 1);
        const auto& records = model.Names()->Records();
        const auto added = std::find_if(records.begin(), records.end(), [&](const auto& r) {
            return r.PlatformID == platform && r.EncodingID == encoding;
        });
        QVERIFY(added != records.end());
        // The added record has language 0, name ID 2 and no bytes.
        QCOMPARE(added->LanguageID, uint16_t(0));
        QCOMPARE(added->NameID, uint16_t(2));
        QVERIFY(added->Bytes.empty());
        // The subtable count grows by one only when the pair was missing from cmap. An existing
        // subtable must stay equal to the snapshot.
        QCOMPARE(model.Cmap()->GetEncodingCount(), subtables + (newSubtable ? 1 : 0));
        const int at = model.Cmap()->FindEncoding(uint16_t(platform), uint16_t(encoding));
        QVERIFY(at > 0);
        if (newSubtable) {
            QCOMPARE(model.Cmap()->GetEncoding(at)->Format, uint16_t(4));
            QVERIFY(model.Cmap()->GetEncoding(at)->Mappings.empty());
        } else {
            QVERIFY(*model.Cmap()->GetEncoding(at) == before);
        }
        // Once Apple has a pair, no other Apple row is offered.
        const Lines offered = dialog.Model().AddCandidates();
        // rfind(prefix, 0) == 0 is a starts-with test, with the prefix chosen by platform: 0 gives
        // Apple, 1 gives Macintosh, 2 gives ISO.
        QVERIFY(std::none_of(offered.begin(), offered.end(), [&](const std::string& r) {
            return r.rfind(platform == 0 ? "Apple" : platform == 1 ? "Macintosh" : "ISO", 0) == 0;
        }));
        // Accept commits the model to the font as one undo step named Platforms. The saved bytes
        // must then pass OTS, and fontTools must find the new subtable.
        dialog.accept();
        QVERIFY(dialog.FontChanged());
        QCOMPARE(font->UndoStore.GetUndoName(), std::string("Platforms"));
        const auto image = qlrtest::SaveImage(*font);
        std::string log;
        QVERIFY2(qlrtest::OtsAccepts(image, log), log.c_str());
        const qlrtest::ProcessResult check = dialogtest::FontToolsCheck(
            image, "assert font['cmap'].getcmap(" + std::to_string(platform) + ", " +
                       std::to_string(encoding) + ") is not None\n");
        QVERIFY2(check.exitCode == 0, (check.out + check.err).c_str());
    }

    // The font is stripped of its cmap. NumTables is lowered with it so that the baseline image
    // counts its tables correctly.
    void addCreatesACmapWhereTheFontHasNone() {
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        font->Cmap = nullptr;
        font->HasCmap = false;
        --font->NumTables;
        const auto without = qlrtest::SaveImage(*font);
        TPlatformDlg dialog(*font);
        // Adding Apple Unicode 2.0 to a font without cmap builds a cmap holding only (0, 3).
        AnswerAddPlatform("Apple Unicode 2.0");
        dialog.AddButton()->click();
        dialog.accept();
        QVERIFY(dialog.FontChanged());
        QVERIFY(font->HasCmap);
        QCOMPARE(font->Cmap->GetEncodingCount(), 1);
        QVERIFY(font->Cmap->FindEncoding(0, 3) > 0);
        // Undo removes the created cmap and gives back the exact baseline bytes. Redo restores a
        // non-empty cmap table that OTS accepts.
        QVERIFY(font->UndoStore.Undo());
        QVERIFY(!font->HasCmap);
        QCOMPARE(qlrtest::SaveImage(*font), without);
        QVERIFY(font->UndoStore.Redo());
        const auto image = qlrtest::SaveImage(*font);
        QCOMPARE(qlrtest::TableBytes(image, "cmap").empty(), false);
        std::string log;
        QVERIFY2(qlrtest::OtsAccepts(image, log), log.c_str());
    }

    void aNameOrCmapTableKeptAsReadIsNeverDoubled_data() {
        QTest::addColumn<QString>("tag");
        QTest::newRow("name") << QStringLiteral("name");
        QTest::newRow("cmap") << QStringLiteral("cmap");
    }

    void aNameOrCmapTableKeptAsReadIsNeverDoubled() {
        // A table cut to four bytes cannot be taken apart: the font keeps it
        // as read, and a new table of the same tag beside it would make two.
        QFETCH(QString, tag);
        const std::string path = qlrtest::SystemFont("DejaVuSans.ttf");
        if (path.empty())
            QSKIP("DejaVuSans.ttf is not installed");
        qlrtest::Bytes image = qlrtest::ReadFile(path);
        // The table count is the big-endian 16-bit numTables at bytes 4 and 5 of the sfnt header.
        const size_t tables = (size_t(image[4]) << 8) | image[5];
        // Each table record with the tag keeps its offset while its length is cut to 4.
        for (size_t i = 0; i < tables; ++i)
            if (qlrtest::RecordTag(image, i) == tag.toStdString())
                qlrtest::SetRecord(image, i, qlrtest::RecordOffset(image, i), 4);
        auto font = std::make_unique<qlr::TFTfont>();
        QVERIFY(font->LoadFromMemory(image));
        const auto before = qlrtest::SaveImage(*font);

        TPlatformDlg dialog(*font);
        // Such a font makes the model read-only: Add is disabled, Delete and Change are refused,
        // Add returns false, and the Delete key does nothing. Accept then leaves the saved bytes
        // unchanged.
        QVERIFY(!dialog.Model().ReadOnlyReason().empty());
        QVERIFY(!dialog.AddButton()->isEnabled());
        QVERIFY(!dialog.Model().CanDelete());
        QVERIFY(!dialog.Model().CanChange());
        QVERIFY(!dialog.Model().Add("Apple Unicode 2.0"));
        QTest::keyClick(dialog.List(), Qt::Key_Delete);
        dialog.accept();
        QVERIFY(!dialog.FontChanged());
        QCOMPARE(qlrtest::SaveImage(*font), before);
        // The dialog of the table itself says why it shows nothing.
        const std::string why = tag == QStringLiteral("name")
                                    ? TNamingModel(*font).ReadOnlyReason()
                                    : TMappingModel(*font, 0).ReadOnlyReason();
        QVERIFY2(why.find("kept unchanged") != std::string::npos, why.c_str());
    }

    // FreeSans has more than 29 (3, 1) names, one set per Windows language, and deleting the pair
    // must remove all of them.
    void deleteRemovesEveryLanguageAndTheSubtable() {
        Font font = dialogtest::LoadSystemFont("FreeSans.ttf");
        if (!font)
            QSKIP("FreeSans.ttf is not installed");
        const int windowsNames = CountNames(*font->Name, 3, 1);
        QVERIFY(windowsNames > 29);
        TPlatformDlg dialog(*font);
        SelectLine(dialog, "Microsoft Unicode");
        QVERIFY(dialog.DeleteButton()->isEnabled());
        // The first click is answered No: the question is recorded and both lines stay.
        messages_.queuedAnswers = {qlr::MessageAnswer::No};
        dialog.DeleteButton()->click();
        QCOMPARE(messages_.entries.back().text, std::string("Delete Platform-specific coding?"));
        QCOMPARE(dialog.Model().Lines().size(), size_t(2));

        messages_.queuedAnswers = {qlr::MessageAnswer::Yes};
        dialog.DeleteButton()->click();
        QCOMPARE(dialog.Model().Lines(), Lines{"Macintosh"});
        // After Yes, the model's names and cmap lose (3, 1) while (3, 10) stays. The font's own
        // name table keeps its records until accept copies the model back.
        QCOMPARE(CountNames(*dialog.Model().Names(), 3, 1), 0);
        QCOMPARE(dialog.Model().Cmap()->FindEncoding(3, 1), 0);
        QVERIFY(dialog.Model().Cmap()->FindEncoding(3, 10) > 0); // other keys stay
        QCOMPARE(CountNames(*font->Name, 3, 1), windowsNames);   // not before OK
        dialog.accept();
        QCOMPARE(CountNames(*font->Name, 3, 1), 0);
        QCOMPARE(font->Cmap->FindEncoding(3, 1), 0);
    }

    // Deleting Macintosh asks nothing, because Microsoft Unicode still carries a family name.
    void theDeleteKeyAsksOnlyForTheLastFamilyName() {
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        TPlatformDlg dialog(*font);
        dialog.List()->setFocus();
        SelectLine(dialog, "Macintosh");
        QTest::keyClick(dialog.List(), Qt::Key_Delete);
        QVERIFY(messages_.entries.empty());
        QCOMPARE(dialog.Model().Lines(), Lines{"Microsoft Unicode"});
        // The last pair with a family name: asked, and No keeps it.
        messages_.queuedAnswers = {qlr::MessageAnswer::No};
        // Deleting the last pair with a family name raises the "no usable name" question. No keeps
        // the line; Yes empties the list and disables Delete and Change.
        QTest::keyClick(dialog.List(), Qt::Key_Delete);
        QVERIFY(messages_.Contains("no usable name"));
        QCOMPARE(dialog.Model().Lines(), Lines{"Microsoft Unicode"});
        messages_.queuedAnswers = {qlr::MessageAnswer::Yes};
        QTest::keyClick(dialog.List(), Qt::Key_Delete);
        QVERIFY(dialog.Model().Lines().empty());
        QVERIFY(!dialog.DeleteButton()->isEnabled());
        QVERIFY(!dialog.ChangeButton()->isEnabled());
        // Reject discards all of it: no undo step, and the font still has its 13 Macintosh names.
        dialog.reject();
        QVERIFY(!font->UndoStore.CanUndo());
        QCOMPARE(CountNames(*font->Name, 1, 0), 13);
    }

    // LiberationSans has no (3, 10) subtable, and its (3, 1) mappings fit the symbol area, so
    // Change goes through without a question.
    void changeMovesNamesAndSubtableBetweenUnicodeAndSymbol() {
        Font font = dialogtest::LoadSystemFont("LiberationSans-Regular.ttf");
        if (!font)
            QSKIP("LiberationSans-Regular.ttf is not installed");
        const int names = CountNames(*font->Name, 3, 1);
        const uint32_t mappings = font->Cmap->GetMappingCount(3, 1);
        const auto records = font->Name->Records();
        const auto original = qlrtest::SaveImage(*font);
        TPlatformDlg dialog(*font);
        // Change is enabled only for the Microsoft pair; on Macintosh it stays disabled.
        SelectLine(dialog, "Macintosh");
        QVERIFY(!dialog.ChangeButton()->isEnabled());
        SelectLine(dialog, "Microsoft Unicode");
        QVERIFY(dialog.ChangeButton()->isEnabled());
        QCOMPARE(dialog.ChangeButton()->toolTip(),
                 QStringLiteral("Convert between Unicode and Symbol; Although you might lose some "
                                "Unicode mappings!"));
        dialog.ChangeButton()->click();
        const TPlatformModel& model = dialog.Model();
        QCOMPARE(model.Lines(), (Lines{"Macintosh", "Microsoft Symbol"}));
        QCOMPARE(dialog.List()->currentItem()->text(), QStringLiteral("Microsoft Symbol"));
        // The names move to (3, 0) with the same count, and the subtable is renamed with as many
        // mappings. Its first code lies at 0xF000 or above, in the symbol area.
        QCOMPARE(CountNames(*model.Names(), 3, 0), names);
        QCOMPARE(model.Cmap()->FindEncoding(3, 1), 0);
        QCOMPARE(model.Cmap()->GetMappingCount(3, 0), mappings);
        QVERIFY(model.Cmap()->GetEncoding(model.Cmap()->FindEncoding(3, 0))->Mappings[0].Code >=
                0xF000);
        QVERIFY(messages_.entries.empty()); // no (3, 10) subtable, no question
        dialog.accept();
        const auto image = qlrtest::SaveImage(*font);
        std::string log;
        QVERIFY2(qlrtest::OtsAccepts(image, log), log.c_str());
        // fontTools must find (3, 0), no (3, 1), and read name ID 1 under (3, 0) with language
        // 1033 as the family name.
        const qlrtest::ProcessResult check = dialogtest::FontToolsCheck(
            image, "assert font['cmap'].getcmap(3, 0) is not None\n"
                   "assert font['cmap'].getcmap(3, 1) is None\n"
                   "assert font['name'].getName(1, 3, 0, 1033).toUnicode() == "
                   "'Liberation Sans'\n");
        QVERIFY2(check.exitCode == 0, (check.out + check.err).c_str());

        // And back: the names return with their bytes; the codes were renumbered.
        TPlatformDlg back(*font);
        SelectLine(back, "Microsoft Symbol");
        back.ChangeButton()->click();
        QCOMPARE(back.Model().Lines(), (Lines{"Macintosh", "Microsoft Unicode"}));
        // Changing back restores the original name records exactly.
        QVERIFY(back.Model().Names()->Records() == records);
        back.accept();
        // Each accepted dialog is one undo step, so two undos give the original bytes.
        QVERIFY(font->UndoStore.Undo());
        QVERIFY(font->UndoStore.Undo());
        QCOMPARE(qlrtest::SaveImage(*font), original);
    }

    // Three cases. LiberationSans given a (3, 0) subtable first is refused because the target
    // exists. DejaVuSans's (3, 10) question is answered No. Answering Yes reaches a refusal
    // because there are too many codes for the symbol area.
    void changeIsRefusedOrAsked_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("symbolSubtable"); // give the font a (3, 0) subtable first
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("message");
        QTest::newRow("the target key exists in the cmap")
            << "LiberationSans-Regular.ttf" << true << QStringList{}
            << "has Microsoft Symbol entries already";
        QTest::newRow("a (3, 10) subtable stays: No")
            << "DejaVuSans.ttf" << false << QStringList{"No"} << "stays as it is";
        QTest::newRow("too many codes for the symbol area")
            << "DejaVuSans.ttf" << false << QStringList{"Yes"} << "cannot be changed";
    }

    void changeIsRefusedOrAsked() {
        QFETCH(QString, file);
        QFETCH(bool, symbolSubtable);
        QFETCH(QStringList, answers);
        QFETCH(QString, message);
        Font font = dialogtest::LoadSystemFont(file.toStdString());
        if (!font)
            QSKIP("font not installed");
        if (symbolSubtable)
            QVERIFY(font->Cmap->AddEncoding(3, 0, 4, 0));
        // Answers are queued in order, one per question the Change button asks.
        for (const QString& a : answers)
            messages_.queuedAnswers.push_back(a == "Yes" ? qlr::MessageAnswer::Yes
                                                         : qlr::MessageAnswer::No);
        TPlatformDlg dialog(*font);
        SelectLine(dialog, "Microsoft Unicode");
        const auto names = dialog.Model().Names()->Records();
        const auto encodings = dialog.Model().Cmap()->Encodings();
        dialog.ChangeButton()->click();
        // Whatever the case, the expected message appears, names and subtables stay as they were,
        // and accept reports no change.
        QVERIFY(messages_.Contains(message.toStdString()));
        QVERIFY(dialog.Model().Names()->Records() == names);
        QVERIFY(dialog.Model().Cmap()->Encodings() == encodings);
        dialog.accept();
        QVERIFY(!dialog.FontChanged());
    }
};

QTEST_MAIN(PlatformDialogTest)
#include "platform_dialog_qtest.moc"

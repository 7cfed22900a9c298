// The character mapping dialog on real fonts in memory: DejaVuSans (formats 4,
// 6 and 12, a Macintosh subtable), DroidSansFallbackFull (49,382 glyphs), and
// DejaVuSans with a cmap that holds variation sequences and a format 2
// subtable, which are shown but not edited.
#include "dialog_test_fonts.h"
#include "dialogs/mapping_dialog.h"
#include "font/byte_order.h"
#include "font/character_code.h"
#include "font/cmap_subtable.h"
#include "platform/user_messages.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

using Font = std::unique_ptr<qlr::TFTfont>;

// Returns the position of a subtable's display line among the model's subtable lines, or -1 when
// no line matches, so that callers can check the result before using it as a list row.
int SubtableIndex(const TMappingModel& model, const std::string& line) {
    const auto lines = model.SubtableLines();
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : int(it - lines.begin());
}

// The 0-based glyph a code maps to in (3, 1).
int GlyphOf(const qlr::TFTfont& font, uint32_t code) {
    // FindCharacter gives a position inside the (3, 1) subtable, not a glyph, so that position is
    // passed to GetMapping together with the subtable's index from FindEncoding; a negative
    // position means the code is unmapped and -1 is returned.
    const int64_t at = font.Cmap->FindCharacter(3, 1, code);
    if (at < 0)
        return -1;
    return font.Cmap->GetMapping(font.Cmap->FindEncoding(3, 1), uint32_t(at)).Glyph;
}

// Gathers the codes of the model's lines in their listed order, so that tests can compare both the
// contents and the order, as {0x41, 0x42} after an add.
std::vector<uint32_t> Codes(const TMappingModel& model) {
    std::vector<uint32_t> codes;
    for (const TMappingLine& l : model.Lines())
        codes.push_back(l.Code);
    return codes;
}

void ChooseSubtable(TMappingDlg& dialog, const std::string& line) {
    // The subtable row is set on the list widget, as a click would set it, and the model must
    // follow at once: the last check fails if the selection did not reach the model.
    const int index = SubtableIndex(dialog.Model(), line);
    QVERIFY(index >= 0);
    dialog.Subtables()->setCurrentRow(index);
    QCOMPARE(dialog.Model().SelectedSubtable(), index);
}

// Shows the dialog as the active window, so that focus moves as for a user.
void ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    // Without an active window, setFocus on the code entry does not take effect, so the focus-out
    // that reformats the entry would never happen.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

void Type(QLineEdit* edit, const QString& text) {
    // Selecting everything and pressing Backspace empties the entry first; the text then arrives
    // one key at a time, so the entry's checks see each keystroke. In hex, "1G" stops at "1",
    // which is shown as "0001".
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// A format 2 subtable: every byte a single-byte code, glyph = code mod 7.
std::vector<uint8_t> Format2Subtable() {
    qlr::BinaryWriter w;
    // The table starts with its format number, then its byte length, then its language, each as 16
    // bits.
    w.U16(2);
    w.U16(0); // length, patched below
    w.U16(0);
    // All 256 subHeaderKeys are 0, so every high byte selects subheader 0, which makes every byte
    // a complete single-byte code.
    for (int k = 0; k < 256; ++k)
        w.U16(0);
    // Subheader 0 has firstCode 0, entryCount 256, idDelta 0 and idRangeOffset 2. That offset
    // counts from its own field, so it points at the glyph array written directly after it.
    for (uint16_t v : {0, 256, 0, 2})
        w.U16(v);
    // Glyph array: code k maps to k mod 7. For example 'A' (65) maps to glyph 2.
    for (int k = 0; k < 256; ++k)
        w.U16(uint16_t(k % 7));
    // The length field at byte 2 receives the full size: 6 header bytes + 512 key bytes + 8
    // subheader bytes + 512 glyph bytes = 1038.
    w.PatchU16(2, uint16_t(w.size()));
    return w.Take();
}

// A cmap with (0, 3) and (3, 1) mapping 'A' to 'C' to glyphs 36 to 38, a
// variation subtable (0, 5) and a format 2 subtable (3, 3).
std::vector<uint8_t> CmapWithReadOnlySubtables() {
    namespace sub = qlr::cmap_subtable;
    // The same format 4 bytes serve both (0, 3) and (3, 1), so both map 'A', 'B' and 'C' to glyphs
    // 36, 37 and 38.
    const std::vector<qlr::TCmapMapping> abc = {{0x41, 36}, {0x42, 37}, {0x43, 38}};
    // A single selector, FE00, with empty first braces and a second list that pairs 'A' with glyph
    // 38; the dialog opened at glyph 38 is expected to show it as "0041 + FE00".
    const std::vector<qlr::TUvsSelector> selectors = {{0xFE00, {}, {{0x41, 38}}}};
    // The records are listed by platform ID and then encoding ID, the order the cmap table
    // requires for its encoding records.
    const std::vector<std::pair<std::pair<uint16_t, uint16_t>, std::vector<uint8_t>>> records = {
        {{0, 3}, sub::WriteFormat4(abc, 0)},
        {{0, 5}, sub::WriteFormat14(selectors)},
        {{3, 1}, sub::WriteFormat4(abc, 0)},
        {{3, 3}, Format2Subtable()}};
    qlr::BinaryWriter w;
    // cmap header: version 0 followed by the record count.
    w.U16(0);
    w.U16(uint16_t(records.size()));
    // The first subtable starts after the 4-byte header and the 8-byte encoding records: with four
    // records that is 4 + 32 = 36.
    uint32_t offset = uint32_t(4 + 8 * records.size());
    // Each record gets the running offset, which then grows by the size of its subtable; this
    // holds because the subtables are written back to back, in the same order, below.
    for (const auto& [ids, bytes] : records) {
        w.U16(ids.first);
        w.U16(ids.second);
        w.U32(offset);
        offset += uint32_t(bytes.size());
    }
    for (const auto& r : records)
        w.Bytes(r.second);
    return w.Take();
}

} // namespace

class MappingDialogTest : public QObject {
    Q_OBJECT

private:
    // messages_ records every message the dialog shows and supplies the queued answers to its
    // questions; scope_ puts it in use for one test.
    qlr::RecordingMessages messages_;
    std::unique_ptr<qlr::ScopedMessages> scope_;

private slots:
    void init() {
        // Resetting before installing a new scope means each test starts with no recorded entries
        // and no queued answers.
        messages_ = {};
        scope_ = std::make_unique<qlr::ScopedMessages>(messages_);
    }
    void cleanup() { scope_.reset(); }

    // Each row picks a subtable and a base and types some text. "shown" is what the entry holds
    // while typing, "code" is the model's value, and "left" is the entry after focus moves away.
    // Each subtable caps the code at its own maximum: FFFF for format 4, 10FFFF for format 12, FF
    // for Macintosh. In decimal mode a "U+" or "0x" prefix is read as hex and rewritten in decimal
    // on leaving, so U+1F600 becomes 128512.
    void codeEntryFollowsTheBaseAndTheSubtable_data() {
        QTest::addColumn<QString>("subtable");
        QTest::addColumn<bool>("hex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // while typing
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("left"); // after leaving the entry
        QTest::newRow("G is no hex digit") << "Microsoft Unicode" << true << "1G"
                                           << "0001" << 1u << "0001";
        QTest::newRow("letters in decimal") << "Microsoft Unicode" << false << "12a"
                                            << "12" << 12u << "12";
        QTest::newRow("format 4 stops at FFFF") << "Microsoft Unicode" << true << "1FFFF"
                                                << "FFFF" << 0xFFFFu << "FFFF";
        QTest::newRow("format 12 goes on") << "Microsoft 10" << true << "1FFFF"
                                           << "1FFFF" << 0x1FFFFu << "1FFFF";
        QTest::newRow("format 12 stops at 10FFFF") << "Microsoft 10" << true << "110000"
                                                   << "10FFFF" << 0x10FFFFu << "10FFFF";
        QTest::newRow("U+ in decimal mode") << "Microsoft 10" << false << "U+1F600"
                                            << "U+1F600" << 0x1F600u << "128512";
        QTest::newRow("0x prefix") << "Microsoft Unicode" << false << "0x41"
                                   << "0x41" << 0x41u << "65";
        QTest::newRow("Macintosh codes are single bytes") << "Macintosh" << true << "100"
                                                          << "00FF" << 0xFFu << "00FF";
    }

    void codeEntryFollowsTheBaseAndTheSubtable() {
        QFETCH(QString, subtable);
        QFETCH(bool, hex);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(uint, code);
        QFETCH(QString, left);
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        TMappingDlg dialog(*font);
        ShowActive(dialog);
        ChooseSubtable(dialog, subtable.toStdString());
        (hex ? dialog.HexButton() : dialog.DecimalButton())->click();
        // The base is chosen before typing, so the typed text is read in that base.
        QCOMPARE(dialog.Model().Hexadecimal(), hex);
        Type(dialog.CodeEdit(), typed);
        QCOMPARE(dialog.CodeEdit()->text(), shown);
        QCOMPARE(dialog.Model().Code(), uint32_t(code));
        // Moving the focus to the subtables list triggers the focus-out that rewrites the entry in
        // the canonical form.
        dialog.Subtables()->setFocus(); // leaves the entry
        QCOMPARE(dialog.CodeEdit()->text(), left);
        // The other base shows the same code.
        (hex ? dialog.DecimalButton() : dialog.HexButton())->click();
        // After the other base is chosen, the expected text comes from std::to_string when that
        // base is decimal, or from FormatCharacterCode when it is hex.
        QCOMPARE(dialog.CodeEdit()->text().toStdString(),
                 hex ? std::to_string(code) : qlr::FormatCharacterCode(code, true));
    }

    void addAndDeleteWithTheQuestions() {
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // The codes of 'A' and 'B' give two distinct glyphs in (3, 1); the dialog opens on A's
        // glyph, so only that glyph's mappings are listed.
        const int a = GlyphOf(*font, 0x41);
        const int b = GlyphOf(*font, 0x42);
        QVERIFY(a > 0 && b > 0);
        TMappingDlg dialog(*font, a);
        dialog.show();
        TMappingModel& model = dialog.Model();
        ChooseSubtable(dialog, "Microsoft Unicode");
        // The scroll bar's value is the glyph index, and the group title names that index followed
        // by the character.
        QCOMPARE(dialog.GlyphScrollBar()->value(), a);
        QVERIFY(dialog.GlyphGroup()->title().startsWith(QStringLiteral(" Glyph: [%1] A").arg(a)));
        QCOMPARE(Codes(model), std::vector<uint32_t>{0x41});
        QVERIFY(dialog.DeleteButton()->isEnabled());

        // Already mapped here: told so, nothing changes.
        Type(dialog.CodeEdit(), "41");
        // With 41 typed for a code this glyph already has, Add only reports it.
        dialog.AddButton()->click();
        QCOMPARE(messages_.entries.back().text, std::string("Is already mapped to this glyph."));
        // Mapped to another glyph: No keeps both mappings, Yes moves the code.
        Type(dialog.CodeEdit(), "42");
        // 0x42 belongs to glyph b. Answering No leaves the list unchanged; answering Yes moves
        // 0x42 to glyph a, so glyph b is left with no codes and Delete is disabled there.
        messages_.queuedAnswers = {qlr::MessageAnswer::No};
        dialog.AddButton()->click();
        QCOMPARE(messages_.entries.back().text, std::string("Already exists, remove old one ?"));
        QCOMPARE(Codes(model), std::vector<uint32_t>{0x41});
        messages_.queuedAnswers = {qlr::MessageAnswer::Yes};
        dialog.AddButton()->click();
        QCOMPARE(Codes(model), (std::vector<uint32_t>{0x41, 0x42}));
        dialog.GlyphScrollBar()->setValue(b);
        QVERIFY(Codes(model).empty());
        QVERIFY(!dialog.DeleteButton()->isEnabled());
        dialog.GlyphScrollBar()->setValue(a);

        // Delete puts the code into the entry, so Add brings it back; the
        // keys do the same in the list.
        dialog.Mappings()->setCurrentIndex(dialog.Mappings()->model()->index(1, 0));
        // Row 1 is 0x42. Deleting it puts the code back into the entry as "0042" and moves the
        // current line to 0.
        dialog.DeleteButton()->click();
        QCOMPARE(Codes(model), std::vector<uint32_t>{0x41});
        QCOMPARE(dialog.CodeEdit()->text(), QStringLiteral("0042"));
        QCOMPARE(dialog.CurrentLine(), 0);
        dialog.Mappings()->setFocus();
        // Insert in the list acts as Add with the entry's code, so 0x42 returns.
        QTest::keyClick(dialog.Mappings(), Qt::Key_Insert);
        QCOMPARE(Codes(model), (std::vector<uint32_t>{0x41, 0x42}));
        QTest::keyClick(dialog.Mappings(), Qt::Key_Delete, Qt::ShiftModifier); // not with Shift
        QCOMPARE(Codes(model).size(), size_t(2));
        // Delete on row 0 removes 0x41 and leaves "0041" in the entry, ready to be added again.
        dialog.Mappings()->setCurrentIndex(dialog.Mappings()->model()->index(0, 0));
        QTest::keyClick(dialog.Mappings(), Qt::Key_Delete);
        QCOMPARE(Codes(model), std::vector<uint32_t>{0x42});
        QCOMPARE(dialog.CodeEdit()->text(), QStringLiteral("0041"));

        // None of it reached the font before OK.
        QCOMPARE(GlyphOf(*font, 0x41), a);
        // The image taken before OK is what Undo must restore byte for byte.
        QCOMPARE(GlyphOf(*font, 0x42), b);
        const auto original = qlrtest::SaveImage(*font);
        // OK applies every change as one undo step named "Character Mapping": 0x41 is now unmapped
        // and 0x42 points to glyph a.
        dialog.findChild<QPushButton*>("OKButton")->click();
        QVERIFY(dialog.FontChanged());
        QCOMPARE(font->UndoStore.GetUndoName(), std::string("Character Mapping"));
        QCOMPARE(GlyphOf(*font, 0x41), -1);
        QCOMPARE(GlyphOf(*font, 0x42), a);
        QVERIFY(font->UndoStore.Undo());
        QCOMPARE(qlrtest::SaveImage(*font), original);
    }

    // Two refusals. A Macintosh subtable holds glyphs 0 to 255 only, so glyph 300 is refused. A
    // code typed under format 12 and kept when format 4 is chosen lies outside format 4's range.
    void codesOutsideTheSubtableAreRefused_data() {
        QTest::addColumn<QString>("subtable");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a Macintosh glyph above 255") << "Macintosh" << 300 << "41"
                                                     << "glyphs 0 to 255";
        QTest::newRow("a 32-bit code kept after switching to format 4")
            << "Microsoft 10" << 5 << "1F600"
            << "outside the range";
    }

    void codesOutsideTheSubtableAreRefused() {
        QFETCH(QString, subtable);
        QFETCH(int, glyph);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        TMappingDlg dialog(*font, glyph);
        dialog.show();
        ChooseSubtable(dialog, subtable.toStdString());
        Type(dialog.CodeEdit(), typed);
        // The switch happens only after typing, so the entry still holds 1F600 when the format 4
        // subtable becomes current.
        if (subtable == "Microsoft 10")
            ChooseSubtable(dialog, "Microsoft Unicode");
        // The snapshot of the encodings proves that a refused Add leaves the model's table
        // untouched.
        const auto encodings = dialog.Model().Table().Encodings();
        dialog.AddButton()->click();
        QVERIFY(messages_.Contains(refusal.toStdString()));
        QVERIFY(dialog.Model().Table().Encodings() == encodings);
    }

    void variationAndFormat2SubtablesAreShownOnly() {
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        auto cmap = std::make_unique<qlr::TFTcmap>();
        // The built cmap must load before it replaces the font's own, or the rest of the test
        // would run on the original table.
        QVERIFY(cmap->LoadFromBuffer(CmapWithReadOnlySubtables()));
        font->Cmap = std::move(cmap);
        // The image is taken after the replacement, so the final comparison checks only what the
        // dialog itself writes.
        const auto original = qlrtest::SaveImage(*font);
        TMappingDlg dialog(*font, 38);
        dialog.show();
        // One list line for each of the four encoding records of the built cmap.
        QCOMPARE(dialog.Subtables()->count(), 4);
        // The (0, 5) format 14 subtable is listed but cannot be edited: Add, Delete and the code
        // entry are disabled, and its one line shows the base code together with the selector.
        ChooseSubtable(dialog, "Apple Unicode 5");
        QVERIFY(!dialog.Model().Editable());
        QVERIFY(!dialog.AddButton()->isEnabled());
        QVERIFY(!dialog.DeleteButton()->isEnabled());
        QVERIFY(!dialog.CodeEdit()->isEnabled());
        QVERIFY(dialog.ReadOnlyNote()->text().contains("format 14"));
        QCOMPARE(dialog.Mappings()->model()->rowCount(), 1);
        QCOMPARE(dialog.Mappings()->model()->index(0, 0).data().toString(),
                 QStringLiteral("0041 + FE00"));
        // The (3, 3) format 2 subtable is shown as read-only as well; the Insert key that follows
        // must not add anything, as the unchanged image at the end confirms.
        ChooseSubtable(dialog, "Microsoft Big5");
        QVERIFY(!dialog.Model().Editable());
        QVERIFY(dialog.ReadOnlyNote()->text().contains("format 2"));
        QTest::keyClick(dialog.Mappings(), Qt::Key_Insert);
        ChooseSubtable(dialog, "Microsoft Unicode");
        QVERIFY(dialog.Model().Editable());
        QVERIFY(dialog.ReadOnlyNote()->isHidden());
        // In (3, 1), glyph 38 has only 'C', even though the variation subtable also sends 'A' to
        // it.
        QCOMPARE(Codes(dialog.Model()), std::vector<uint32_t>{0x43});
        // Accepting without edits reports no change and leaves the font's bytes as they were.
        dialog.accept();
        QVERIFY(!dialog.FontChanged());
        QCOMPARE(qlrtest::SaveImage(*font), original);
    }

    void aCodeAboveFFFFReachesTheFile() {
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        const int glyph = GlyphOf(*font, 0x263A); // WHITE SMILING FACE
        QVERIFY(glyph > 0);
        TMappingDlg dialog(*font, glyph);
        dialog.show();
        // "Microsoft 10" is the (3, 10) subtable, whose codes go past FFFF.
        ChooseSubtable(dialog, "Microsoft 10");
        // A private-use code of plane 15, which DejaVuSans leaves free.
        Type(dialog.CodeEdit(), "U+F0041");
        dialog.AddButton()->click();
        // The new code is appended as the last line of the glyph's list.
        QCOMPARE(dialog.Model().Lines().back().Code, 0xF0041u);
        dialog.accept();
        QVERIFY(dialog.FontChanged());
        const auto image = qlrtest::SaveImage(*font);
        std::string log;
        // The saved font must pass the OTS sanitizer; its log becomes the failure message.
        QVERIFY2(qlrtest::OtsAccepts(image, log), log.c_str());
        qlr::TNameFormat2 name;
        // GetGlyphName is passed glyph + 1, whereas GlyphOf returns 0-based glyphs.
        QVERIFY(font->Post && font->Post->GetGlyphName(glyph + 1, name));
        // fontTools' getcmap(3, 10).cmap maps codes to glyph names; the script asserts that both
        // codes name the same glyph, and the trailing m.get(...) is the assertion's message.
        const qlrtest::ProcessResult check =
            dialogtest::FontToolsCheck(image, "m = font['cmap'].getcmap(3, 10).cmap\n"
                                              "assert m[0xF0041] == m[0x263A] == '" +
                                                  name.Text + "', m.get(0xF0041)\n");
        QVERIFY2(check.exitCode == 0, (check.out + check.err).c_str());
    }

    void aLargeFontOpensAtOnce() {
        Font font = dialogtest::LoadSystemFont("DroidSansFallbackFull.ttf");
        if (!font)
            QSKIP("DroidSansFallbackFull.ttf is not installed");
        TMappingDlg dialog(*font);
        dialog.show();
        // The scroll bar covers every glyph, from 0 to the count minus one, and moves 10 glyphs
        // per page.
        const int last = font->GetNumGlyphs() - 1;
        QCOMPARE(dialog.GlyphScrollBar()->maximum(), last);
        QCOMPARE(dialog.GlyphScrollBar()->pageStep(), 10);
        // Jumping to the last glyph updates both the model's current glyph and the group title.
        dialog.GlyphScrollBar()->setValue(last);
        QCOMPARE(dialog.Model().CurrentGlyph(), last);
        QVERIFY(dialog.GlyphGroup()->title().startsWith(QStringLiteral(" Glyph: [%1]").arg(last)));
        ChooseSubtable(dialog, "Microsoft 10");
        // The format 12 subtable allows codes up to 10FFFF.
        QCOMPARE(dialog.Model().MaxCode(), 0x10FFFFu);
        // Closing with reject adds no undo step.
        dialog.reject();
        QVERIFY(!font->UndoStore.CanUndo());
    }

    void thePreviewShowsTheGlyph() {
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        const auto inked = [&](int glyph) {
            // A pixel counts as inked when its gray level is below 128. A glyph such as 'A' must
            // ink more than 200 pixels, while the space must ink none.
            const QImage image = TMappingDlg::RenderGlyph(*font, glyph, QSize(137, 129));
            int black = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    black += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            return black;
        };
        QVERIFY(inked(GlyphOf(*font, 0x41)) > 200);
        QCOMPARE(inked(GlyphOf(*font, 0x20)), 0);
        TMappingDlg dialog(*font, GlyphOf(*font, 0x41));
        // Constructing the dialog is enough to set the preview pixmap; show is not needed.
        QVERIFY(!dialog.Preview()->pixmap().isNull());
    }

    void withoutSubtablesTheGroupsAreDisabled() {
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // An empty cmap gives a model that cannot be used, and the groups holding the subtable
        // list and the Add button are disabled.
        font->Cmap = std::make_unique<qlr::TFTcmap>();
        TMappingDlg empty(*font);
        QVERIFY(!empty.Model().Usable());
        QVERIFY(!empty.Subtables()->parentWidget()->isEnabled());
        QVERIFY(!empty.AddButton()->parentWidget()->isEnabled());
        // With no cmap at all, AddClicked called directly must do nothing, and accepting must
        // change nothing.
        font->Cmap = nullptr;
        font->HasCmap = false;
        TMappingDlg none(*font);
        QVERIFY(!none.Model().Usable());
        none.AddClicked();
        none.accept();
        QVERIFY(!none.FontChanged());
    }

    void cancelLeavesTheFontAsItWas() {
        Font font = dialogtest::LoadSystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // Modified is cleared first, so the test can see whether the dialog sets it.
        font->Modified = false;
        const auto original = qlrtest::SaveImage(*font);
        TMappingDlg dialog(*font, 3);
        dialog.show();
        ChooseSubtable(dialog, "Microsoft Unicode");
        const size_t lines = dialog.Model().Lines().size();
        // "E000" is typed in the default hex base, and the added line shows up in the model only.
        Type(dialog.CodeEdit(), "E000");
        dialog.AddButton()->click();
        QCOMPARE(dialog.Model().Lines().size(), lines + 1);
        // Escape rejects the dialog, so the added line never reaches the font and Modified stays
        // false.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.FontChanged());
        QVERIFY(!font->Modified);
        QCOMPARE(qlrtest::SaveImage(*font), original);
    }
};

QTEST_MAIN(MappingDialogTest)
#include "mapping_dialog_qtest.moc"

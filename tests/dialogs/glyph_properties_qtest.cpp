// The glyph properties dialog on copies of DejaVuSans (post format 2.0, cmap
// subtables of formats 4, 6 and 12) and of the small hand-made font (post
// format 3.0, a composite).
#include "controls/spin_edit.h"
#include "dialogs/glyph_dialog_support.h"
#include "dialogs/glyph_properties_dialog.h"
#include "font/font.h"
#include "platform/user_messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using qlr::TFTfont;

namespace {

using Edit = std::function<void(TGlyphPropertiesForm&)>;

// Looks up a dialog button by its object name, such as OKButton or CancelButton. findChild gives
// null when no child has that name, and callers click the result without checking it.
QPushButton* Button(QWidget& form, const char* name) {
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

// setEditText alone does not emit editingFinished, so the signal is emitted by hand. That makes
// the form handle the typed name as it does when the user leaves the field. The tests below expect
// the font's post record to change at once.
void TypeName(TGlyphPropertiesForm& form, const QString& text) {
    form.NameBox()->setEditText(text);
    emit form.NameBox()->lineEdit()->editingFinished();
}

// setCurrentIndex does not emit activated, so it is emitted here to run the form's handling of a
// chosen list name. standardAndOwnNames relies on that signal to see the record change.
void ChooseName(TGlyphPropertiesForm& form, int item) {
    form.NameBox()->setCurrentIndex(item);
    emit form.NameBox()->activated(item);
}

// Subtables of DejaVuSans, in table order.
enum { kUnicodeBmp, kUnicodeFull, kMacRoman, kWindowsBmp, kWindowsFull };

// Collects each row's text in row order, so a whole mapping list can be compared with one
// QCOMPARE. An empty list gives an empty QStringList.
QStringList Lines(QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// The subtable row is selected first because the code field and Add act on the current subtable.
// The code text is passed as typed: the tests use decimal, 0x hex and U+ forms.
void AddCode(TGlyphPropertiesForm& form, int subtable, const QString& code) {
    form.Subtables()->setCurrentRow(subtable);
    form.CodeEdit()->setText(code);
    form.AddButton()->click();
}

// Reads the glyph's post name record straight from the font rather than from the form. Callers
// pass the form's glyph number plus one (a + 1), which is the numbering the font's tables use
// here.
qlr::TNameFormat2 Record(const TFTfont& font, int glyph) {
    qlr::TNameFormat2 name;
    font.Post->GetGlyphName(glyph, name);
    return name;
}

} // namespace

// Each test opens TGlyphPropertiesForm on its own font copy. All user messages go to a
// RecordingMessages, so a test can count warnings and questions and answer Yes/No questions from
// queuedAnswers without a real message box.
class GlyphPropertiesTest : public QObject {
    Q_OBJECT
    qlr::RecordingMessages* messages_ = nullptr;
    // While alive, routes user messages to *messages_. It is reset before messages_ is deleted, so
    // the sink never outlives the recorder it points to.
    std::unique_ptr<qlr::ScopedMessages> scope_;
    // Owns the DejaVuSans copy from the last LoadDejaVu call. Each call replaces it, so no edit
    // carries over to the next test.
    std::unique_ptr<TFTfont> font_;

    // A fresh copy of DejaVuSans; glyph numbers below are 0-based.
    int LoadDejaVu(const char* glyphName) {
        font_ = glyphtest::DejaVu();
        // Gives -1 when the copy cannot be loaded. Otherwise it returns GlyphNamed's number minus
        // one, which is the form's numbering; the font's own tables take the number without the
        // minus one.
        return font_ ? glyphtest::GlyphNamed(*font_, glyphName) - 1 : -1;
    }

private slots:
    void initTestCase() {
        // QSKIP here skips every test function, including the ones that use only the small
        // hand-made font.
        if (!glyphtest::DejaVu())
            QSKIP("DejaVuSans.ttf is not installed");
    }
    // Runs before each test function and before each data row. The old scope is reset before the
    // old recorder is deleted, and every test starts with no entries and no queued answers.
    void init() {
        scope_.reset();
        delete messages_;
        messages_ = new qlr::RecordingMessages;
        scope_ = std::make_unique<qlr::ScopedMessages>(*messages_);
    }
    void cleanupTestCase() {
        // Same order as in init: first the scope, then the recorder it uses.
        scope_.reset();
        delete messages_;
    }

    // Rows cover glyphs 0 to 3 of the small hand-made font, one of each kind the form tells apart.
    // The empty glyph shows an empty count label.
    void kindsAndCounts_data() {
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("count");
        QTest::newRow("simple") << 0 << "Simple glyph"
                                << "Number of contours : 1";
        QTest::newRow("used by a composite") << 1 << "Simple glyph with dependancy"
                                             << "Number of contours : 1";
        QTest::newRow("empty") << 2 << "Empty glyph"
                               << "";
        QTest::newRow("composite") << 3 << "Composite glyph"
                                   << "Number of glyphs : 1";
    }
    // The form takes the glyph number directly. The count label gives contours for a simple glyph
    // and component glyphs for a composite.
    void kindsAndCounts() {
        QFETCH(int, glyph);
        QFETCH(QString, kind);
        QFETCH(QString, count);
        auto font = qlrtest::FontFromImage(qlrtest::MinimalFont());
        QVERIFY(font);
        TGlyphPropertiesForm form(*font, glyph);
        QCOMPARE(form.TypeLabel()->text(), kind);
        QCOMPARE(form.CountLabel()->text(), count);
    }

    // Checks what a fresh form shows for A. The metrics and box are read from the font at a + 1.
    // Box labels 0 to 3 hold XMin, YMin, XMax and YMax in that order. All five subtables are
    // listed with the first selected, and in each checked subtable A maps only to code 65.
    void showsNameMetricsBoxAndMappings() {
        const int a = LoadDejaVu("A");
        QVERIFY(a >= 0);
        TGlyphPropertiesForm form(*font_, a);
        QCOMPARE(form.windowTitle(), QStringLiteral("Properties [A]"));
        QCOMPARE(form.NameBox()->currentIndex(), 36); // A's standard index
        QCOMPARE(form.Pages()->currentIndex(), 0);
        const uint32_t metric = font_->Hmtx->GetMetric(size_t(a + 1));
        QCOMPARE(int(form.LeftSideBearingEdit()->Value()), int(qlr::MetricLeftSideBearing(metric)));
        QCOMPARE(int(form.AdvanceWidthEdit()->Value()), int(qlr::MetricAdvance(metric)));
        const qlr::TIntBox box = font_->Glyf->GetGlyphBounds(a + 1);
        QCOMPARE(form.BoxLabel(0)->text(), QString::number(box.XMin));
        QCOMPARE(form.BoxLabel(1)->text(), QString::number(box.YMin));
        QCOMPARE(form.BoxLabel(2)->text(), QString::number(box.XMax));
        QCOMPARE(form.BoxLabel(3)->text(), QString::number(box.YMax));
        QCOMPARE(form.Subtables()->count(), 5);
        QCOMPARE(form.Subtables()->currentRow(), 0);
        QCOMPARE(Lines(form.Mappings()), QStringList{"65"});
        QVERIFY(form.DeleteButton()->isEnabled());
        form.Subtables()->setCurrentRow(kMacRoman);
        QCOMPARE(Lines(form.Mappings()), QStringList{"65"});
        form.Subtables()->setCurrentRow(kWindowsFull);
        QCOMPARE(Lines(form.Mappings()), QStringList{"65"});
    }

    void aFontWithoutSubtablesDisablesTheMappingGroups() {
        auto font = qlrtest::FontFromImage(qlrtest::MinimalFont());
        QVERIFY(font);
        // Both the flag and the table object are cleared, so the font has no mapping table at all
        // while the form opens on glyph 1.
        font->HasCmap = false;
        font->Cmap.reset();
        TGlyphPropertiesForm form(*font, 1);
        QVERIFY(!form.TablesGroup()->isEnabled());
        QVERIFY(!form.MappingsGroup()->isEnabled());
        QVERIFY(!form.DeleteButton()->isEnabled());
        QCOMPARE(form.Mappings()->count(), 0);
        // Name and metrics need no mapping table.
        QVERIFY(form.PropertiesGroup()->isEnabled());
    }

    // Variation sequences (format 14) are listed for the glyph but cannot be
    // edited here.
    void variationSequencesAreReadOnly() {
        // The directory and both files are removed when dir goes out of scope at the end of the
        // test.
        QTemporaryDir dir;
        const std::string in = dir.filePath("in.ttf").toStdString();
        const std::string out = dir.filePath("out.ttf").toStdString();
        QVERIFY(qlrtest::WriteFile(in, qlrtest::MinimalFont()));
        // Uses fontTools in python3 to append a format 14 subtable. It holds one variation
        // sequence: base 0x41 with selector 0xFE00, mapped to the name of glyph 1 in the glyph
        // order. The two paths arrive as sys.argv[1] and sys.argv[2].
        const qlrtest::ProcessResult r = qlrtest::RunProcess(
            "/usr/bin/python3", {"-c",
                                 "import sys\n"
                                 "from fontTools.ttLib import TTFont\n"
                                 "from fontTools.ttLib.tables._c_m_a_p import CmapSubtable\n"
                                 "font = TTFont(sys.argv[1])\n"
                                 "t = CmapSubtable.newSubtable(14)\n"
                                 "t.platformID, t.platEncID, t.language, t.cmap = 0, 5, 0, {}\n"
                                 "t.uvsDict = {0xFE00: [(0x41, font.getGlyphOrder()[1])]}\n"
                                 "font['cmap'].tables.append(t)\n"
                                 "font.save(sys.argv[2])\n",
                                 in, out});
        // On failure, the script's stderr is shown as the message.
        QVERIFY2(r.exitCode == 0, r.err.c_str());
        auto font = qlrtest::FontFromImage(qlrtest::ReadFile(out));
        QVERIFY(font);
        // Bytes taken before the form opens, so that OK with nothing edited can be checked to
        // leave them equal.
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
        TGlyphPropertiesForm form(*font, 1);
        int variations = -1;
        // The format 14 row is found by its label rather than by a fixed row number, because it is
        // the one subtable added by the script.
        for (int i = 0; i < form.Subtables()->count(); ++i)
            if (form.Subtables()->item(i)->text().contains(QStringLiteral("format 14")))
                variations = i;
        QVERIFY(variations >= 0);
        form.Subtables()->setCurrentRow(variations);
        // A variation line shows the base code and the selector, both in U+ form.
        QCOMPARE(Lines(form.Mappings()), QStringList{"U+0041 U+FE00"});
        QVERIFY(!form.AddButton()->isEnabled());
        QVERIFY(!form.DeleteButton()->isEnabled());
        QVERIFY(!form.CodeEdit()->isEnabled());
        QVERIFY(form.ReadOnlyNote()->text().contains(QStringLiteral("Variation sequences")));
        Button(form, "OKButton")->click();
        QVERIFY(!form.FontChanged());
        QVERIFY(qlrtest::SaveImage(*font) == original);
    }

    void standardAndOwnNames() {
        const int space = LoadDejaVu("space");
        const int a = glyphtest::GlyphNamed(*font_, "A") - 1;
        // The index the post table will give the next own name. It is read before any edit so the
        // later records can be compared with it.
        const uint16_t next = font_->Post->GetNextNameIndex();
        {
            // The form writes a chosen name into the font while it is open, and the title follows
            // it. Leaving the block destroys the form without OK, which puts back A's standard
            // index 36.
            TGlyphPropertiesForm form(*font_, a);
            ChooseName(form, 3);
            QCOMPARE(Record(*font_, a + 1).NameIndex, uint16_t(3));
            QCOMPARE(form.windowTitle(), QStringLiteral("Properties [space]"));
        }
        // Cancelled: A is A again.
        QCOMPARE(Record(*font_, a + 1).NameIndex, uint16_t(36));

        // Space already has standard index 3. Typing "blank" gives it the new own index next.
        // Typing "blank.alt" afterwards reuses that same index with new text instead of taking
        // another. No messages are recorded.
        TGlyphPropertiesForm form(*font_, space);
        QCOMPARE(Record(*font_, space + 1).NameIndex, uint16_t(3));
        TypeName(form, QStringLiteral("blank"));
        QCOMPARE(Record(*font_, space + 1).NameIndex, next);
        QCOMPARE(Record(*font_, space + 1).Text, std::string("blank"));
        TypeName(form, QStringLiteral("blank.alt"));
        QCOMPARE(Record(*font_, space + 1).NameIndex, next);
        QCOMPARE(Record(*font_, space + 1).Text, std::string("blank.alt"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Properties [blank.alt]"));
        QVERIFY(messages_->entries.empty());
    }

    // 63 characters are stored and 64 are refused. A space, a non-ASCII letter, a slash and an
    // empty name are each refused.
    void namesReadersRejectAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        QTest::newRow("63 characters") << QString(63, 'x') << true;
        QTest::newRow("64 characters") << QString(64, 'x') << false;
        QTest::newRow("a space") << "two words" << false;
        QTest::newRow("accented") << QString::fromUtf8("caf\u00e9") << false;
        QTest::newRow("a delimiter") << "a/b" << false;
        QTest::newRow("empty") << "" << false;
    }
    void namesReadersRejectAreRefused() {
        QFETCH(QString, name);
        QFETCH(bool, stored);
        const int a = LoadDejaVu("A");
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font_);
        TGlyphPropertiesForm form(*font_, a);
        TypeName(form, name);
        // On refusal the record keeps the name "A", and exactly one message is recorded.
        QCOMPARE(QString::fromStdString(Record(*font_, a + 1).Text), stored ? name : "A");
        QCOMPARE(messages_->entries.size(), size_t(stored ? 0 : 1));
        if (stored)
            return;
        QCOMPARE(messages_->entries[0].icon, qlr::MessageIcon::Warning);
        // OK with the refused name still in the box stays open.
        form.show();
        Button(form, "OKButton")->click();
        QVERIFY(form.isVisible());
        // No undo step is recorded, and reject followed by a byte comparison shows the refused
        // name was never applied.
        QVERIFY(!font_->UndoStore.CanUndo());
        form.reject();
        QVERIFY(qlrtest::SaveImage(*font_) == original);
    }

    // The hand-made font's post table (format 3.0) stores no names.
    void aFontWithoutOwnNamesIsAskedFirst() {
        auto font = qlrtest::FontFromImage(qlrtest::MinimalFont());
        QVERIFY(font);
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
        {
            // The question comes when the name is typed, so the answer is queued before the form
            // opens.
            messages_->queuedAnswers = {qlr::MessageAnswer::No};
            TGlyphPropertiesForm form(*font, 1);
            // The title still shows uni0041 even though a format 3.0 post table stores no names.
            QCOMPARE(form.windowTitle(), QStringLiteral("Properties [uni0041]"));
            TypeName(form, QStringLiteral("Abox"));
            // Answering No gives one Yes/No question that mentions format 3.0. The post version
            // stays format 3, the name box returns to uni0041, and OK finds nothing to keep.
            QCOMPARE(messages_->entries.size(), size_t(1));
            QCOMPARE(messages_->entries[0].buttons, qlr::MessageButtons::YesNo);
            QVERIFY(messages_->Contains("format 3.0"));
            QCOMPARE(font->Post->Version, qlr::TFTpost::kFormat3);
            QCOMPARE(form.NameBox()->currentText(), QStringLiteral("uni0041"));
            Button(form, "OKButton")->click();
            QVERIFY(!form.FontChanged());
        }
        QVERIFY(!font->UndoStore.CanUndo());
        QVERIFY(qlrtest::SaveImage(*font) == original);

        // Answering Yes turns the post table into format 2 and stores the typed name. OK then
        // reports a change.
        messages_->queuedAnswers = {qlr::MessageAnswer::Yes};
        {
            TGlyphPropertiesForm form(*font, 1);
            TypeName(form, QStringLiteral("Abox"));
            Button(form, "OKButton")->click();
            QVERIFY(form.FontChanged());
        }
        QCOMPARE(font->Post->Version, qlr::TFTpost::kFormat2);
        // The script reads the saved image as font. In the glyph order only glyph 1 is renamed,
        // and the others keep their uniXXXX names.
        const qlrtest::ProcessResult r =
            glyphtest::FontTools(qlrtest::SaveImage(*font), "print(font.getGlyphOrder())\n");
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromStdString(r.out).trimmed(),
                 QStringLiteral("['.notdef', 'Abox', 'uni0020', 'uni0042']"));
        // One Undo brings back the exact original bytes, format 3.0 post table included.
        QVERIFY(font->UndoStore.Undo());
        QVERIFY(qlrtest::SaveImage(*font) == original);
    }

    void addingACodeOfAnotherGlyphAsks_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    // B is opened and code 65 is added to the Windows BMP subtable, where A already holds it. This
    // gives one Yes/No question with the exact text below.
    void addingACodeOfAnotherGlyphAsks() {
        QFETCH(bool, yes);
        const int b = LoadDejaVu("B");
        const int a = glyphtest::GlyphNamed(*font_, "A") - 1;
        messages_->queuedAnswers = {yes ? qlr::MessageAnswer::Yes : qlr::MessageAnswer::No};
        TGlyphPropertiesForm form(*font_, b);
        AddCode(form, kWindowsBmp, QStringLiteral("65"));
        QCOMPARE(messages_->entries.size(), size_t(1));
        QCOMPARE(QString::fromStdString(messages_->entries[0].text),
                 QStringLiteral("Already exists, remove old one ?"));
        QCOMPARE(messages_->entries[0].buttons, qlr::MessageButtons::YesNo);
        // FindCharacter returns the code's position in the (3,1) subtable, and a value above zero
        // means it was found. GetMapping counts subtables from one, hence kWindowsBmp + 1.
        const int64_t at = font_->Cmap->FindCharacter(3, 1, 65);
        QVERIFY(at > 0);
        QCOMPARE(int(font_->Cmap->GetMapping(kWindowsBmp + 1, uint32_t(at)).Glyph), yes ? b : a);
        // Yes moves code 65 to B, listed before B's own 66. No leaves the mapping with A and B's
        // list unchanged.
        QCOMPARE(Lines(form.Mappings()), yes ? QStringList({"65", "66"}) : QStringList({"66"}));
    }

    void addingACodeOfThisGlyphOnlyInforms() {
        const int a = LoadDejaVu("A");
        TGlyphPropertiesForm form(*font_, a);
        // 0x41 is 65, which already maps to A. This gives one Information message instead of a
        // question, and the list stays the same.
        AddCode(form, kWindowsBmp, QStringLiteral("0x41"));
        QCOMPARE(messages_->entries.size(), size_t(1));
        QCOMPARE(messages_->entries[0].icon, qlr::MessageIcon::Information);
        QCOMPARE(QString::fromStdString(messages_->entries[0].text),
                 QStringLiteral("Is already mapped to this glyph."));
        QCOMPARE(Lines(form.Mappings()), QStringList{"65"});
    }

    void deleteLeavesTheCodeForAdd() {
        const int a = LoadDejaVu("A");
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font_);
        TGlyphPropertiesForm form(*font_, a);
        form.Subtables()->setCurrentRow(kWindowsBmp);
        // U+E000 is 57344. It is listed after 65, in ascending order.
        AddCode(form, kWindowsBmp, QStringLiteral("U+E000"));
        QCOMPARE(Lines(form.Mappings()), QStringList({"65", "57344"}));
        form.Mappings()->setCurrentRow(0);
        // Deleting the selected row puts its code back into the code field, so Add can restore it.
        // The code is removed from the font's (3,1) subtable at once.
        form.DeleteButton()->click();
        QCOMPARE(form.CodeEdit()->text(), QStringLiteral("65"));
        QCOMPARE(Lines(form.Mappings()), QStringList{"57344"});
        QVERIFY(font_->Cmap->FindCharacter(3, 1, 65) <= 0);
        form.Mappings()->setCurrentRow(0);
        form.DeleteButton()->click();
        // With the list empty there is no row to delete, so Delete is disabled.
        QVERIFY(!form.DeleteButton()->isEnabled());
        form.CodeEdit()->setText(QStringLiteral("65"));
        form.AddButton()->click();
        QCOMPARE(Lines(form.Mappings()), QStringList{"65"});
        // The font now matches the state the form opened with. OK compares the two, records
        // nothing and leaves the bytes equal.
        Button(form, "OKButton")->click();
        // Back as it was: nothing to keep.
        QVERIFY(!form.FontChanged());
        QVERIFY(qlrtest::SaveImage(*font_) == original);
    }

    // The code field follows the subtable's format.
    void codesEachSubtableHolds_data() {
        QTest::addColumn<int>("subtable");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line"); // empty: refused
        // U+1F300 is 127744. 1114111 is 0x10FFFF, the last Unicode code point, while 0x110000 is
        // one past it.
        QTest::newRow("format 12, U+") << int(kWindowsFull) << "U+1F300"
                                       << "127744";
        QTest::newRow("format 12, decimal") << int(kUnicodeFull) << "1114111"
                                            << "1114111";
        QTest::newRow("format 12, past Unicode") << int(kWindowsFull) << "0x110000"
                                                 << "";
        // The format 4 subtable holds codes up to 0xFFFF (65535). The Macintosh format 6 subtable
        // takes 240 but refuses 256.
        QTest::newRow("format 4, above 0xFFFF") << int(kWindowsBmp) << "U+1F300"
                                                << "";
        QTest::newRow("format 4, 0xFFFF") << int(kWindowsBmp) << "0xFFFF"
                                          << "65535";
        QTest::newRow("format 6 Macintosh, 240") << int(kMacRoman) << "240"
                                                 << "240";
        QTest::newRow("format 6 Macintosh, 256") << int(kMacRoman) << "256"
                                                 << "";
        QTest::newRow("letters") << int(kWindowsBmp) << "abc"
                                 << "";
        QTest::newRow("negative") << int(kWindowsBmp) << "-1"
                                  << "";
    }
    void codesEachSubtableHolds() {
        QFETCH(int, subtable);
        QFETCH(QString, code);
        QFETCH(QString, line);
        const int glyph = LoadDejaVu("A");
        TGlyphPropertiesForm form(*font_, glyph);
        form.Subtables()->setCurrentRow(subtable);
        // Taken after the subtable is selected, so it is the list of that same subtable.
        const QStringList before = Lines(form.Mappings());
        AddCode(form, subtable, code);
        // A refused code gives exactly one message and leaves the list as it was. An accepted code
        // gives no message and exactly one more line.
        if (line.isEmpty()) {
            QCOMPARE(messages_->entries.size(), size_t(1));
            QCOMPARE(Lines(form.Mappings()), before);
        } else {
            QVERIFY2(messages_->entries.empty(),
                     messages_->entries.empty() ? "" : messages_->entries[0].text.c_str());
            QVERIFY(Lines(form.Mappings()).contains(line));
            QCOMPARE(Lines(form.Mappings()).size(), before.size() + 1);
        }
    }

    void aCodeAboveTheBmpSurvivesASave() {
        const int a = LoadDejaVu("A");
        {
            TGlyphPropertiesForm form(*font_, a);
            // kWindowsFull is the (3,10) subtable checked below. A code above 0xFFFF is added only
            // there.
            AddCode(form, kWindowsFull, QStringLiteral("U+1F300"));
            Button(form, "OKButton")->click();
            QVERIFY(form.FontChanged());
        }
        const std::vector<uint8_t> image = qlrtest::SaveImage(*font_);
        std::string log;
        // The saved image must pass OTS, and OTS's log is shown on failure.
        QVERIFY2(qlrtest::OtsAccepts(image, log), log.c_str());
        const qlrtest::ProcessResult r =
            glyphtest::FontTools(image, "print(font['cmap'].getcmap(3, 10).cmap.get(0x1F300))\n"
                                        "print(font['cmap'].getcmap(3, 1).cmap.get(0x1F300))\n");
        QCOMPARE(r.exitCode, 0);
        // fontTools finds 0x1F300 mapped to A in (3,10) and absent from (3,1).
        QCOMPARE(QString::fromStdString(r.out).trimmed(), QStringLiteral("A\nNone"));
    }

    void metricsRangesAndPlacement() {
        const int a = LoadDejaVu("A");
        const qlr::TIntBox box = font_->Glyf->GetGlyphBounds(a + 1);
        TGlyphPropertiesForm form(*font_, a);
        form.show();
        form.activateWindow();
        // The window must be active so that the focus changes below reach the width field.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // A width past its range is held to it when the field is left.
        form.AdvanceWidthEdit()->setFocus();
        form.AdvanceWidthEdit()->setText(QStringLiteral("70000"));
        form.NameBox()->setFocus();
        // 70000 is clamped to 65535 when focus leaves the field.
        QCOMPARE(form.AdvanceWidthEdit()->text(), QStringLiteral("65535"));
        // A bearing past its range stops OK and stores nothing.
        form.LeftSideBearingEdit()->SetValue(40000);
        Button(form, "OKButton")->click();
        QVERIFY(form.isVisible());
        QCOMPARE(messages_->entries.size(), size_t(1));
        QCOMPARE(messages_->entries[0].icon, qlr::MessageIcon::Warning);
        QVERIFY(!font_->UndoStore.CanUndo());
        // The bearing moves the origin; the outline stays.
        form.LeftSideBearingEdit()->SetValue(-20);
        form.AdvanceWidthEdit()->SetValue(900);
        Button(form, "OKButton")->click();
        QVERIFY(!form.isVisible());
        const uint32_t metric = font_->Hmtx->GetMetric(size_t(a + 1));
        QCOMPARE(int(qlr::MetricLeftSideBearing(metric)), -20);
        QCOMPARE(int(qlr::MetricAdvance(metric)), 900);
        // XMin and XMax are unchanged, so a new bearing moves the origin and not the points.
        const qlr::TIntBox after = font_->Glyf->GetGlyphBounds(a + 1);
        QCOMPARE(after.XMin, box.XMin);
        QCOMPARE(after.XMax, box.XMax);
        // The saved font keeps the bearing typed.
        const auto saved = qlrtest::FontFromImage(qlrtest::SaveImage(*font_));
        QVERIFY(saved);
        QCOMPARE(int(qlr::MetricLeftSideBearing(saved->Hmtx->GetMetric(size_t(a + 1)))), -20);
    }

    // Aacute takes A's metrics: a new width of A is Aacute's too, in the
    // same step.
    void compositesFollowANewWidth() {
        const int a = LoadDejaVu("A");
        // Used on Hmtx directly, so it is not reduced by one like the form's numbers.
        const int aacute = glyphtest::GlyphNamed(*font_, "Aacute");
        const uint32_t before = font_->Hmtx->GetMetric(size_t(aacute));
        {
            TGlyphPropertiesForm form(*font_, a);
            form.AdvanceWidthEdit()->SetValue(1001);
            Button(form, "OKButton")->click();
        }
        QCOMPARE(int(qlr::MetricAdvance(font_->Hmtx->GetMetric(size_t(aacute)))), 1001);
        // One Undo restores Aacute's metric together with A's, which shows both changed in a
        // single step.
        QVERIFY(font_->UndoStore.Undo());
        QCOMPARE(font_->Hmtx->GetMetric(size_t(aacute)), before);
    }

    // Each row is an edit made on a form opened for A. The last row combines a name, a width, an
    // added code above the BMP and a deletion in another subtable.
    void okCancelAndUndoLeaveExactBytes_data() {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("name typed")
            << Edit([](TGlyphPropertiesForm& f) { TypeName(f, QStringLiteral("Aalt")); });
        QTest::newRow("standard name chosen")
            << Edit([](TGlyphPropertiesForm& f) { ChooseName(f, 40); });
        QTest::newRow("width") << Edit(
            [](TGlyphPropertiesForm& f) { f.AdvanceWidthEdit()->SetValue(1000); });
        QTest::newRow("bearing") << Edit(
            [](TGlyphPropertiesForm& f) { f.LeftSideBearingEdit()->SetValue(5); });
        QTest::newRow("mapping added") << Edit(
            [](TGlyphPropertiesForm& f) { AddCode(f, kWindowsBmp, QStringLiteral("0xE001")); });
        QTest::newRow("mapping deleted") << Edit([](TGlyphPropertiesForm& f) {
            f.Subtables()->setCurrentRow(kUnicodeBmp);
            f.DeleteButton()->click();
        });
        QTest::newRow("everything") << Edit([](TGlyphPropertiesForm& f) {
            TypeName(f, QStringLiteral("Aalt"));
            f.AdvanceWidthEdit()->SetValue(1000);
            AddCode(f, kWindowsFull, QStringLiteral("U+1F301"));
            f.Subtables()->setCurrentRow(kMacRoman);
            f.DeleteButton()->click();
        });
    }
    void okCancelAndUndoLeaveExactBytes() {
        QFETCH(Edit, edit);
        const int a = LoadDejaVu("A");
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font_);
        // Cleared first so the check after the loop shows that neither Cancel nor Escape set it.
        font_->Modified = false;
        // Each edit is made twice: once left with Cancel and once with Escape. Neither way may
        // change the font or record a step.
        for (bool escape : {false, true}) {
            TGlyphPropertiesForm form(*font_, a);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            edit(form);
            if (escape)
                QTest::keyClick(&form, Qt::Key_Escape);
            else
                Button(form, "CancelButton")->click();
            QVERIFY(!form.isVisible());
            QVERIFY(!form.FontChanged());
        }
        QVERIFY(!font_->Modified);
        QVERIFY(!font_->UndoStore.CanUndo());
        QVERIFY(qlrtest::SaveImage(*font_) == original);

        {
            // The same edit with OK must set Modified and add exactly one step named Glyph
            // Properties. The result must pass OTS, Undo must give back the original bytes
            // exactly, and Redo the edited bytes.
            TGlyphPropertiesForm form(*font_, a);
            edit(form);
            Button(form, "OKButton")->click();
            QVERIFY(form.FontChanged());
        }
        QVERIFY(font_->Modified);
        QCOMPARE(QString::fromStdString(font_->UndoStore.GetUndoName()),
                 QStringLiteral("Glyph Properties"));
        const std::vector<uint8_t> edited = qlrtest::SaveImage(*font_);
        QVERIFY(edited != original);
        std::string log;
        QVERIFY2(qlrtest::OtsAccepts(edited, log), log.c_str());
        QVERIFY(font_->UndoStore.Undo());
        QVERIFY(!font_->UndoStore.CanUndo()); // one step
        QVERIFY(qlrtest::SaveImage(*font_) == original);
        QVERIFY(font_->UndoStore.Redo());
        QVERIFY(qlrtest::SaveImage(*font_) == edited);
    }

    void entryRefusesGlyphsOutsideTheFont() {
        LoadDejaVu("A");
        // The entry refuses -1 and GetNumGlyphs(), one past the last valid number, and returns
        // false. It records no undo step; no parent widget is needed for this.
        QVERIFY(!ShowGlyphPropertiesDialog(nullptr, *font_, -1));
        QVERIFY(!ShowGlyphPropertiesDialog(nullptr, *font_, font_->GetNumGlyphs()));
        QVERIFY(!font_->UndoStore.CanUndo());
    }
};

// QTEST_MAIN creates the application and runs each private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(GlyphPropertiesTest)
#include "glyph_properties_qtest.moc"

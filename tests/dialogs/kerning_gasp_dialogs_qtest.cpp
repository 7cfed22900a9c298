// The kerning and grayscale dialogs on copies of real fonts: their lists,
// edits in the subtable or range a line came from, the tables they create and
// remove, and the tables they leave alone.
#include "controls/spin_edit.h"
#include "dialogs/gasp_dialog.h"
#include "dialogs/glyph_preview.h"
#include "dialogs/kerning_dialog.h"
#include "dialogs/kerning_pair_list.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"
#include "table_dialog_fixtures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

using dialogtest::EditedFont;
using dialogtest::KernTable;
using dialogtest::SystemFont;
using qlr::TFTfont;
using qlr::TqlrKerningPair;

namespace {

// Loads a copy of DejaVuSans with its table under tag replaced by these bytes; tests pass empty
// bytes to get a font without that table, as their HasKern and HasGasp checks show.
std::unique_ptr<TFTfont> DejaVuWith(const char* tag, const qlrtest::Bytes& table) {
    return EditedFont("DejaVuSans.ttf", [&](qlrtest::SfntTables& t) { t[tag] = table; });
}

// A version and a range count, then 4 bytes per range: its upper ppem limit and its behavior
// flags; GaspTable(0, {{65535, 3}}) is 8 bytes.
qlrtest::Bytes GaspTable(uint16_t version, const std::vector<std::pair<int, int>>& ranges) {
    qlrtest::Bytes b;
    qlrtest::PutU16(b, version);
    qlrtest::PutU16(b, uint32_t(ranges.size()));
    for (auto [limit, behavior] : ranges) {
        qlrtest::PutU16(b, uint32_t(limit));
        qlrtest::PutU16(b, uint32_t(behavior));
    }
    return b;
}

// The bytes of a kern table whose one subtable holds count pairs; a save
// writes more than 10920 pairs as several subtables.
qlrtest::Bytes ManyPairs(int count) {
    qlr::TFTkern kern;
    auto sub = std::make_unique<qlr::TKerningSubTable>();
    std::vector<TqlrKerningPair> pairs;
    for (int i = 0; i < count; ++i)
        pairs.push_back({uint16_t(1 + i / 50), uint16_t(1 + i % 50), int16_t(-(i % 100))});
    sub->SetPairs(std::move(pairs));
    kern.AddSubTable(std::move(sub));
    return kern.SaveToBuffer();
}

void TypeInto(TtwkExtendedSpinEdit* spin, const QString& text) {
    spin->setFocus();
    // Selecting all first makes the keystrokes replace the current text instead of adding to it.
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

QString Cell(QTreeView* view, int row, int column) {
    // Reads the text the list shows, as formatted by its model, not the pair data behind it.
    return view->model()->index(row, column).data().toString();
}

bool HasDarkPixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// True when the font kept its kern table only as raw bytes among the tables it did not parse.
bool KeptKern(const TFTfont& font) {
    for (const qlr::TFTunknown& t : font.UnknownTables)
        if (t.Tag == qlr::StringToTag("kern"))
            return true;
    return false;
}

} // namespace

// Each private slot is one QtTest case. WhenShown arranges code to run inside a dialog of the
// given type once it is shown and sets the bool it is given, which the tests check after the Show
// call returns.
class KerningGaspDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Every case opens DejaVuSans, so skipping here skips them all.
        if (qlrtest::SystemFont("DejaVuSans.ttf").empty())
            QSKIP("DejaVuSans.ttf is not installed");
    }

    void kerningListsEveryPairWithItsNames() {
        auto font = SystemFont("DejaVuSans.ttf");
        TKerningForm form(*font);
        // The count is compared with the first subtable alone, so the font's kern table is
        // expected to hold only that one.
        QCOMPARE(form.Model().LineCount(), font->Kern->GetSubTable(0)->GetPairCount());
        // The font also kerns through GPOS, so the GPOS note appears; its kern table was read, so
        // there is no read-only note.
        QVERIFY(form.findChild<QLabel*>("lbGposNote"));
        QVERIFY(!form.findChild<QLabel*>("lbReadOnlyNote"));
        QCOMPARE(form.SelectedLine(), 0);
        const TqlrKerningPair first = form.Model().Pair(0);
        const QString name = QString::fromStdString(form.Model().GlyphName(first.Left));
        QVERIFY(!name.isEmpty());
        // Glyph cell: index right-aligned in 5 places, two spaces, then the name; the value cell
        // is right-aligned in 6. With an empty name the two spaces are left out, so GlyphCell(3,
        // "") is four spaces and 3.
        QCOMPARE(Cell(form.PairList(), 0, 0), QString::asprintf("%5d  ", first.Left) + name);
        QCOMPARE(Cell(form.PairList(), 0, 2), QString::asprintf("%6d", first.Value));
        QCOMPARE(form.ValueEdit()->text(), QString::number(first.Value));
        QVERIFY(form.DeleteButton()->isEnabled());
        QCOMPARE(TKerningPairList::GlyphCell(3, ""), QString("    3"));
        QCOMPARE(TKerningPairList::ValueCell(-50), QString("   -50"));
    }

    void kerningAddCreatesTheTableAndDeleteRemovesIt() {
        auto font = DejaVuWith("kern", {});
        QVERIFY(font && !font->HasKern);
        const auto without = qlrtest::SaveImage(*font);
        bool seen = false, addSeen = false;
        // The add-pair handler is registered before AddClicked so it is in place when the add form
        // shows inside the kerning dialog.
        dialogtest::WhenShown<TKerningForm>(
            [&addSeen](TKerningForm* d) {
                QCOMPARE(d->Model().LineCount(), 0);
                QVERIFY(!d->DeleteButton()->isEnabled());
                QVERIFY(!d->ValueEdit()->isEnabled());
                dialogtest::WhenShown<TAddKerningPairForm>(
                    [](TAddKerningPairForm* add) {
                        TypeInto(add->LeftEdit(), "36");
                        TypeInto(add->RightEdit(), "57");
                        TypeInto(add->ValueEdit(), "80");
                        add->OkClicked();
                    },
                    &addSeen);
                d->AddClicked();
                QCOMPARE(d->Model().LineCount(), 1);
                QCOMPARE(d->SelectedLine(), 0);
                d->accept();
            },
            &seen);
        QVERIFY(ShowKerningDialog(nullptr, *font));
        QVERIFY(seen && addSeen);
        QVERIFY(font->HasKern);
        // Adding to a font without a kern table creates one subtable with coverage 1 and records
        // an undo step named Kerning.
        QCOMPARE(font->Kern->GetSubTableCount(), 1);
        QCOMPARE(font->Kern->GetSubTable(0)->GetPair(0), (TqlrKerningPair{36, 57, 80}));
        QCOMPARE(font->Kern->GetSubTable(0)->Coverage(), uint16_t(1));
        QCOMPARE(font->UndoStore.GetUndoName(), std::string("Kerning"));

        // Reopens the dialog on the table just made and deletes its only pair.
        dialogtest::WhenShown<TKerningForm>(
            [](TKerningForm* d) {
                d->SelectLine(0);
                d->DeleteClicked();
                QCOMPARE(d->Model().LineCount(), 0);
                d->accept();
            },
            &seen);
        QVERIFY(ShowKerningDialog(nullptr, *font));
        // With no pairs left the table is dropped, and the saved bytes match the font from before
        // the pair was added.
        QVERIFY(!font->HasKern && !font->Kern);
        QVERIFY(qlrtest::SaveImage(*font) == without);
    }

    void kerningAddRefusesAPairOfAnySubtable() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages scope(messages);
        auto font = DejaVuWith("kern", KernTable({{{3, 36, -50}}, {{40, 3, 10}}}));
        TKerningForm form(*font);
        QCOMPARE(form.Model().LineCount(), 2);
        // The pair lives in the first subtable, pairs are added to the last.
        QVERIFY(!form.AddPair({3, 36, -99}));
        // The refusal is reported through the recorded messages, and the listed pair keeps its
        // -50.
        QVERIFY(messages.Contains("already"));
        QCOMPARE(form.Model().Pair(0), (TqlrKerningPair{3, 36, -50}));

        TAddKerningPairForm add(*font, form.Model());
        TypeInto(add.LeftEdit(), "3");
        TypeInto(add.RightEdit(), "36");
        // The add form refuses the same duplicate on OK: it is not accepted, a second message is
        // recorded, and the model is unchanged.
        add.OkClicked();
        QVERIFY(add.result() != QDialog::Accepted);
        QCOMPARE(messages.entries.size(), size_t(2));
        QVERIFY(!form.Model().Changed());
    }

    void kerningEditsAndDeletesInTheSubtableOfTheLine() {
        // A table of 12,000 pairs is written as two subtables; the first
        // subtable's pairs are edited where they are.
        auto font = DejaVuWith("kern", ManyPairs(12000));
        // 12000 pairs exceed the 10920 one subtable takes, so the font reads back with two.
        QCOMPARE(font->Kern->GetSubTableCount(), 2);
        const int firstCount = font->Kern->GetSubTable(0)->GetPairCount();
        TKerningForm form(*font);
        // Lines run on across subtables: line firstCount + 1 is the second pair of the second
        // subtable.
        QCOMPARE(form.Model().LineCount(), 12000);
        form.show();
        form.SelectLine(5);
        const TqlrKerningPair pair = form.Model().Pair(5);
        // A lone "-" is no number for the spin edit: the sign goes in front.
        TypeInto(form.ValueEdit(), "40");
        QTest::keyClick(form.ValueEdit(), Qt::Key_Home);
        QTest::keyClicks(form.ValueEdit(), "-");
        // Typing changes the pair in the model and its list cell at once, with no separate commit.
        QCOMPARE(form.Model().Pair(5).Value, int16_t(-40));
        QCOMPARE(Cell(form.PairList(), 5, 2), QString("   -40"));
        form.SelectLine(firstCount + 1);
        const TqlrKerningPair second = form.Model().Pair(firstCount + 1);
        form.DeleteClicked();
        QCOMPARE(form.Model().LineCount(), 11999);
        // After the delete the selection keeps its line number, which now holds the next pair.
        QCOMPARE(form.SelectedLine(), firstCount + 1);

        // The table edit is created before Apply and committed after it under the undo name
        // Kerning.
        qlr::TTableEdit edit(*font, {qlr::kTagKern});
        form.Model().Apply(*font);
        QVERIFY(edit.Commit("Kerning"));
        auto saved = qlrtest::FontFromImage(qlrtest::SaveImage(*font));
        TKerningModel reread(*saved);
        QCOMPARE(reread.LineCount(), 11999);
        // The reread font is searched by glyph pair rather than by line, since the delete shifts
        // lines; the deleted pair gives -1.
        QCOMPARE(reread.Pair(reread.LineOf(pair.Left, pair.Right)).Value, int16_t(-40));
        QCOMPARE(reread.LineOf(second.Left, second.Right), -1);
    }

    void kerningListOfTwentyThousandPairs() {
        auto font = DejaVuWith("kern", ManyPairs(20000));
        TKerningForm form(*font);
        form.show();
        QCOMPARE(form.PairList()->model()->rowCount(), 20000);
        form.SelectLine(19999);
        // The last line is the last pair built, {400, 50, -99}, as worked out in ManyPairs.
        QCOMPARE(form.Model().Pair(19999), (TqlrKerningPair{400, 50, -99}));
        QVERIFY(form.AddPair({1, 60, 5}));
        // After adding, the selection moves to the new pair wherever it is placed.
        QCOMPARE(form.Model().Pair(form.SelectedLine()), (TqlrKerningPair{1, 60, 5}));
    }

    void kerningKeptAsReadIsReadOnly() {
        auto font = DejaVuWith("kern", dialogtest::AppleKernTable());
        // This kern table is not parsed: HasKern stays false and its bytes are kept as they were
        // read.
        QVERIFY(!font->HasKern && KeptKern(*font));
        const auto before = qlrtest::SaveImage(*font);
        bool seen = false;
        dialogtest::WhenShown<TKerningForm>(
            [](TKerningForm* d) {
                QVERIFY(d->Model().ReadOnly());
                QVERIFY(d->findChild<QLabel*>("lbReadOnlyNote"));
                QVERIFY(!d->AddButton()->isEnabled());
                QVERIFY(!d->AddPair({1, 2, 3}));
                // Delete All in read-only mode must leave the kept bytes alone.
                d->DeleteAllClicked();
                d->accept();
            },
            &seen);
        // Even after accept the dialog reports no change, and the saved font is byte for byte the
        // same.
        QVERIFY(!ShowKerningDialog(nullptr, *font));
        QVERIFY(seen);
        QVERIFY(!font->HasKern);
        QVERIFY(qlrtest::SaveImage(*font) == before);
    }

    void kerningSubtablesOfOtherFormatsStay() {
        // The one subtable here is format 2, as checked below, and contributes no lines.
        auto font = DejaVuWith("kern", KernTable({{}}));
        QVERIFY(font->HasKern);
        TKerningForm form(*font);
        QCOMPARE(form.Model().LineCount(), 0);
        QVERIFY(form.AddPair({10, 20, -30}));
        form.Model().Apply(*font);
        // The added pair goes into a new subtable placed after the format 2 one.
        QCOMPARE(font->Kern->GetSubTableCount(), 2);
        QCOMPARE(int(font->Kern->GetSubTable(0)->SubtableFormat), 2);
        QCOMPARE(font->Kern->GetSubTable(1)->GetPair(0), (TqlrKerningPair{10, 20, -30}));

        // Delete All takes the pairs; the format 2 subtable keeps the table.
        TKerningForm again(*font);
        again.DeleteAllClicked();
        again.Model().Apply(*font);
        QVERIFY(font->HasKern);
        // Delete All removes only the pair subtable, leaving the format 2 one.
        QCOMPARE(font->Kern->GetSubTableCount(), 1);
    }

    void kerningDeleteAllRemovesTheTable() {
        auto font = DejaVuWith("kern", KernTable({{{3, 36, -50}}, {{40, 3, 10}}}));
        TKerningForm form(*font);
        form.DeleteAllClicked();
        QCOMPARE(form.Model().LineCount(), 0);
        QVERIFY(!form.DeleteButton()->isEnabled());
        form.Model().Apply(*font);
        // With both pair subtables emptied and nothing else left, the table is gone.
        QVERIFY(!font->HasKern);
    }

    void kerningPreviewsShowThePairAtItsDistance() {
        auto font = SystemFont("DejaVuSans.ttf");
        TKerningModel model(*font);
        TAddKerningPairForm add(*font, model);
        // An index past the font's glyphs is shown as the last glyph, in caption and name.
        TypeInto(add.LeftEdit(), "99999");
        const int last = font->GetNumGlyphs() - 1;
        QCOMPARE(add.Previews().LeftBox()->title(),
                 GlyphPreviewCaption(last, QString::fromStdString(model.GlyphName(last))));
        const QSize size(250, 105);
        // Glyph 36 is "A" in DejaVuSans.
        const int plain = PairPreviewDistance(*font, 36, 36, 0, size);
        QVERIFY(plain > 0);
        // Kerning of -300 draws the pair closer than zero kerning does.
        QVERIFY(PairPreviewDistance(*font, 36, 36, -300, size) < plain);
        QVERIFY(HasDarkPixel(PairPreview(*font, 36, 36, -300, size)));
        QVERIFY(HasDarkPixel(GlyphPreview(*font, 36, QSize(125, 105))));
        QVERIFY(!HasDarkPixel(GlyphPreview(*font, 3, QSize(125, 105)))); // space
    }

    void kerningCancelChangesNothing() {
        auto font = SystemFont("DejaVuSans.ttf");
        const auto before = qlrtest::SaveImage(*font);
        bool seen = false;
        dialogtest::WhenShown<TKerningForm>(
            [](TKerningForm* d) {
                d->DeleteClicked();
                d->AddPair({1, 2, 3});
                d->reject();
            },
            &seen);
        // Edits made in the dialog stay in its model; reject discards them, so the font's bytes
        // and undo store are untouched.
        QVERIFY(!ShowKerningDialog(nullptr, *font));
        QVERIFY(seen);
        QVERIFY(qlrtest::SaveImage(*font) == before);
        QVERIFY(!font->UndoStore.CanUndo());
    }

    void gaspInsertIntoAFontWithoutGaspEndsTheTable() {
        auto font = DejaVuWith("gasp", {});
        QVERIFY(!font->HasGasp);
        bool seen = false, addSeen = false;
        dialogtest::WhenShown<TGaspForm>(
            [&addSeen](TGaspForm* d) {
                QVERIFY(!d->DeleteButton()->isEnabled());
                dialogtest::WhenShown<TAddGaspForm>(
                    [](TAddGaspForm* add) {
                        // With no gasp table the first range must close it, so its limit is fixed
                        // at 65535 and cannot be edited.
                        QVERIFY(!add->LimitEdit()->isEnabled());
                        QCOMPARE(add->Limit(), uint16_t(65535));
                        // Box 0 sets behavior bit 1, giving the range {65535, 1}.
                        add->Boxes().Boxes[0]->setChecked(true);
                        add->accept();
                    },
                    &addSeen);
                d->InsertClicked();
                // OK from inside the handler closes the dialog, and Show then reports the change.
                d->OkClicked();
            },
            &seen);
        QVERIFY(ShowGaspDialog(nullptr, *font));
        QVERIFY(seen && addSeen);
        QVERIFY(font->HasGasp);
        QCOMPARE(font->Gasp->GetRangeCount(), 1);
        QCOMPARE(font->Gasp->GetRange(0), (qlr::TqlrGaspRange{65535, 1}));
        QCOMPARE(font->UndoStore.GetUndoName(), std::string("Grayscale"));
    }

    void gaspSelectionStateAndLimits() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages scope(messages);
        auto font = DejaVuWith("gasp", GaspTable(0, {{8, 2}, {16, 0}, {65535, 3}}));
        TGaspForm form(*font);
        form.show();
        // Behavior 0 shows an empty description; limits are right-aligned in 5 places.
        QCOMPARE(form.RangeList()->topLevelItem(1)->text(1), QString());
        QCOMPARE(form.RangeList()->topLevelItem(0)->text(0), QString("    8"));
        QCOMPARE(form.RangeList()->topLevelItem(2)->text(1),
                 QString("Gridfitting and grayscale rendering"));
        form.SelectLine(2);
        // While other ranges exist, the closing 65535 range can have neither its limit edited nor
        // itself deleted.
        QVERIFY(!form.LimitEdit()->isEnabled());
        QVERIFY(!form.DeleteButton()->isEnabled());
        form.SelectLine(1);
        QVERIFY(!form.Boxes().Boxes[0]->isChecked() && !form.Boxes().Boxes[1]->isChecked());
        form.SelectLine(0);
        QVERIFY(form.LimitEdit()->isEnabled());
        QVERIFY(form.DeleteButton()->isEnabled());
        // Version 0 has no symmetric bits to set.
        QVERIFY(!form.Boxes().Boxes[2]->isEnabled());

        // 8 -> 16 would make two ranges with one limit: refused.
        TypeInto(form.LimitEdit(), "16");
        // The refusal names the clashing limit and puts the edit back to the old value.
        QVERIFY(!form.CommitLimit());
        QVERIFY(messages.Contains("16"));
        QCOMPARE(form.LimitEdit()->text(), QString("8"));
        QCOMPARE(form.Model().Range(0).MaxPPEM, uint16_t(8));

        // 8 -> 20 sorts the list again; the selection follows the range.
        TypeInto(form.LimitEdit(), "20");
        // Range 8 becomes 20 and sorts after 16, so the list reads 16, 20, 65535.
        QVERIFY(form.CommitLimit());
        QCOMPARE(form.Model().Range(0).MaxPPEM, uint16_t(16));
        QCOMPARE(form.Model().Range(1), (qlr::TqlrGaspRange{20, 2}));
        QCOMPARE(form.SelectedLine(), 1);

        // Inserting a limit that exists changes only its flags.
        QCOMPARE(form.InsertRange(16, 3), 0);
        // InsertRange returns the range's line: 16 is first, so 0, and the count stays 3.
        QCOMPARE(form.Model().Count(), 3);
        QCOMPARE(form.Model().Range(0), (qlr::TqlrGaspRange{16, 3}));
        QCOMPARE(form.InsertRange(12, 1), 0);
        QCOMPARE(form.Model().Count(), 4);

        form.Model().Apply(*font);
        const auto saved = qlrtest::FontFromImage(qlrtest::SaveImage(*font));
        QCOMPARE(saved->Gasp->GetRangeCount(), 4);
        // The saved limits stay strictly ascending: 12, 16, 20, 65535.
        for (int i = 0; i + 1 < 4; ++i)
            QVERIFY(saved->Gasp->GetRange(i).MaxPPEM < saved->Gasp->GetRange(i + 1).MaxPPEM);
    }

    void gaspOkWithAPendingDuplicateLimitStaysOpen() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages scope(messages);
        auto font = DejaVuWith("gasp", GaspTable(0, {{8, 2}, {16, 0}, {65535, 3}}));
        TGaspForm form(*font);
        form.show();
        form.SelectLine(1);
        TypeInto(form.LimitEdit(), "8");
        // OK first commits the pending limit 8, which already exists; the refusal keeps the dialog
        // open with one message and the model unchanged.
        form.OkClicked();
        QVERIFY(form.result() != QDialog::Accepted);
        QCOMPARE(messages.entries.size(), size_t(1));
        QVERIFY(!form.Model().Changed());
    }

    void gaspVersion1KeepsAndShowsTheSymmetricBits() {
        // Version 1 with flags 0x10F: bits 0 to 3 have names and the unnamed bit 8 is shown as bit
        // 8.
        auto font = DejaVuWith("gasp", GaspTable(1, {{65535, 15 | 0x100}}));
        TGaspForm form(*font);
        QCOMPARE(form.RangeList()->topLevelItem(0)->text(1),
                 QString("Gridfitting and grayscale rendering, symmetric gridfitting, "
                         "symmetric smoothing, bit 8"));
        QVERIFY(form.Boxes().Boxes[2]->isEnabled() && form.Boxes().Boxes[2]->isChecked());
        // Box 0 clears bit 1 and box 3 clears bit 8 of the low four, so 0x10F becomes 0x106; bit 8
        // stays although no box shows it.
        form.Boxes().Boxes[0]->click();
        form.Boxes().Boxes[3]->click();
        QCOMPARE(form.Model().Range(0).Behavior, uint16_t(2 | 4 | 0x100));
        QCOMPARE(form.RangeList()->topLevelItem(0)->text(1),
                 QString("Grayscale rendering, symmetric gridfitting, bit 8"));
    }

    void gaspDeletingTheOnlyRangeRemovesTheTable() {
        auto font = DejaVuWith("gasp", GaspTable(0, {{65535, 3}}));
        TGaspForm form(*font);
        // As the sole range, the 65535 range can be deleted, unlike when others stand beside it.
        QVERIFY(form.DeleteButton()->isEnabled());
        QTest::keyClick(form.RangeList(), Qt::Key_Delete);
        QCOMPARE(form.Model().Count(), 0);
        qlr::TTableEdit edit(*font, {qlr::kTagGasp});
        form.Model().Apply(*font);
        QVERIFY(edit.Commit("Grayscale"));
        // Deleting the last range removes the gasp table from the font and from the saved image.
        QVERIFY(!font->HasGasp);
        const auto saved = qlrtest::FontFromImage(qlrtest::SaveImage(*font));
        QVERIFY(!saved->HasGasp);
    }

    void gaspKeptAsReadIsReadOnly() {
        // Five ranges announced, one there: the table cannot be read.
        qlrtest::Bytes cut = GaspTable(1, {{65535, 3}});
        // Overwrites the range count at byte 2, so the table claims four ranges more than it
        // holds.
        dialogtest::PutU16At(cut, 2, 5);
        auto font = DejaVuWith("gasp", cut);
        QVERIFY(!font->HasGasp);
        const auto before = qlrtest::SaveImage(*font);
        bool seen = false;
        dialogtest::WhenShown<TGaspForm>(
            [](TGaspForm* d) {
                QVERIFY(d->Model().ReadOnly());
                QVERIFY(d->findChild<QLabel*>("lbReadOnlyNote"));
                QVERIFY(!d->InsertButton()->isEnabled());
                // A refused insert returns -1 instead of a line.
                QCOMPARE(d->InsertRange(8, 1), -1);
                d->OkClicked();
            },
            &seen);
        // OK in read-only mode reports no change and leaves the bytes as they were.
        QVERIFY(!ShowGaspDialog(nullptr, *font));
        QVERIFY(seen);
        QVERIFY(qlrtest::SaveImage(*font) == before);
    }
};

// QTEST_MAIN supplies main and the application the widgets need; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(KerningGaspDialogsTest)
#include "kerning_gasp_dialogs_qtest.moc"

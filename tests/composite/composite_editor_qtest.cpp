// The composite glyph editor on copies of DejaVuSans (Aacute is A with the
// accent "Acute" above it) and of the small hand-made font.
#include "composite/add_glyph_dialog.h"
#include "composite/composite_editor.h"
#include "composite/up_down_edit.h"
#include "dialogs/glyph_dialog_support.h"
#include "dialogs/glyph_preview.h"
#include "font/font.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>
#include <functional>

using qlr::TFTfont;

namespace {

using Edit = std::function<void(TGlyphEditCompositeForm&)>;

// setText alone does not emit editingFinished, so the signal is emitted by hand to make the form
// take the value as if the user had left the field.
void TypeInto(TUpDownEdit* edit, const QString& text) {
    edit->Edit()->setText(text);
    emit edit->Edit()->editingFinished();
}

// Finds a button by its object name, such as "OKButton".
QPushButton* Button(QWidget& form, const char* name) {
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

// How many pixels of a column of the picture are not white.
int InkInColumn(const QImage& image, int x, int fromY, int toY) {
    // Rows fromY up to but not including toY are counted; any colour other than pure white counts,
    // so grey anti-aliased pixels are ink too.
    int ink = 0;
    for (int y = fromY; y < toY; ++y)
        ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    return ink;
}

// The first column from `from` on with ink; -1 when there is none.
int LeftmostInk(const QImage& image, int from = 0) {
    for (int x = from; x < image.width(); ++x)
        if (InkInColumn(image, x, 0, image.height()) > 0)
            return x;
    return -1;
}

// The hand-made font, its composite without the use-my-metrics flag, with a
// device metrics table kept as read.
std::unique_ptr<TFTfont> MinimalWithHdmx() {
    // The composite is built without the use-my-metrics flag, and an hdmx table is added to the
    // image before FontFromImage loads it.
    qlrtest::MinimalFontOptions options;
    options.useMyMetrics = false;
    options.extraTables.push_back({"hdmx", qlrtest::Bytes(20, 0)});
    return qlrtest::FontFromImage(qlrtest::MinimalFont(options));
}

bool HasKeptTable(const TFTfont& font, const char* tag) {
    // Tables are matched by the four-byte tag made from the first four characters of `tag`.
    for (const qlr::TFTunknown& t : font.UnknownTables)
        if (t.Tag == qlr::MakeTag(tag[0], tag[1], tag[2], tag[3]))
            return true;
    return false;
}

} // namespace

class CompositeEditorTest : public QObject {
    Q_OBJECT
    qlr::RecordingMessages* messages_ = nullptr;
    std::unique_ptr<qlr::ScopedMessages> scope_;
    std::unique_ptr<TFTfont> font_;
    // These are glyph numbers as Glyf and Hmtx calls take them; the glyph index a component stores
    // is one less, so A appears in a component as a_ - 1.
    int aacute_ = 0, a_ = 0, acute_ = 0;

    // A fresh copy of DejaVuSans with Aacute's glyph numbers.
    void LoadDejaVu() {
        font_ = glyphtest::DejaVu();
        QVERIFY(font_);
        aacute_ = glyphtest::GlyphNamed(*font_, "Aacute");
        a_ = glyphtest::GlyphNamed(*font_, "A");
        acute_ = glyphtest::GlyphNamed(*font_, "Acute");
        // Each lookup must succeed, which here means a number above zero.
        QVERIFY(aacute_ > 0 && a_ > 0 && acute_ > 0);
    }

private slots:
    void initTestCase() {
        // The font is loaded once only to see whether it is available; without it the whole case
        // is skipped.
        if (!glyphtest::DejaVu())
            QSKIP("DejaVuSans.ttf is not installed");
    }
    void init() {
        // Each test function gets a new recorder, so beep counts and message entries start from
        // zero.
        scope_.reset();
        delete messages_;
        messages_ = new qlr::RecordingMessages;
        scope_ = std::make_unique<qlr::ScopedMessages>(*messages_);
    }
    void cleanupTestCase() {
        scope_.reset();
        delete messages_;
    }

    void opensOnTheFirstComponent() {
        LoadDejaVu();
        TGlyphEditCompositeForm form(*font_, aacute_, QStringLiteral("font.ttf Aacute"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("font.ttf Aacute"));
        // Aacute has two components, A and then Acute; the scroll bar counts them from 1, and the
        // form starts on the first.
        QCOMPARE(form.CountLabel()->text(), QStringLiteral("1 of 2 glyphs"));
        QCOMPARE(form.ScrollBar()->minimum(), 1);
        QCOMPARE(form.ScrollBar()->maximum(), 2);
        QCOMPARE(form.ScrollBar()->value(), 1);
        QCOMPARE(form.XOffsetEdit()->Edit()->text(), QStringLiteral("0"));
        QCOMPARE(form.XScaleEdit()->Edit()->text(), QStringLiteral("1000"));
        QVERIFY(form.RotationNone()->isChecked());
        // The base A carries the use-my-metrics flag, and the accent does not, as checked after
        // scrolling.
        QVERIFY(form.UseMyMetricsBox()->isChecked());
        QVERIFY(form.DeleteButton()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.AddButton()));
        QCOMPARE(form.Model().Working().GlyphIndex, a_ - 1);
        QVERIFY(LeftmostInk(form.ComponentPreview()->Image()) >= 0);

        form.ScrollBar()->setValue(2);
        QCOMPARE(form.CountLabel()->text(), QStringLiteral("2 of 2 glyphs"));
        // These are the accent's offsets as stored in the font: 1212 across and 373 up.
        QCOMPARE(form.XOffsetEdit()->Edit()->text(), QStringLiteral("1212"));
        QCOMPARE(form.YOffsetEdit()->Edit()->text(), QStringLiteral("373"));
        QVERIFY(!form.UseMyMetricsBox()->isChecked());
        QCOMPARE(form.Model().Working().GlyphIndex, acute_ - 1);
        form.reject();
        // Closing with reject after only scrolling leaves no undo step.
        QVERIFY(!font_->UndoStore.CanUndo());
    }

    void quarterTurnsAndBack() {
        LoadDejaVu();
        TGlyphEditCompositeForm form(*font_, aacute_);
        form.ScrollBar()->setValue(2);
        // A quarter turn stores a two-by-two matrix with XScale 0, Scale01 -1 and Scale10 1, and
        // it disables the scale fields while it is set.
        form.Rotation90()->click();
        // The form writes its changes into the glyph's components while it is open, so this
        // reference shows the effect of each later click.
        const qlr::TComponent& c = font_->Glyf->GetComponents(aacute_)[1];
        QVERIFY(c.TwoByTwo);
        QCOMPARE(c.Scale01, -1.0);
        QCOMPARE(c.Scale10, 1.0);
        QCOMPARE(c.XScale, 0.0);
        QVERIFY(!form.ScaleGroup()->isEnabled());
        QVERIFY(form.Rotation90()->isChecked());

        form.Rotation270()->click();
        QCOMPARE(c.Scale01, 1.0);
        QCOMPARE(c.Scale10, -1.0);
        QVERIFY(form.Rotation270()->isChecked());

        // Turning back to no rotation clears the matrix to plain scales of 1.0, shown as 1000 in
        // the fields.
        form.RotationNone()->click();
        QVERIFY(!c.TwoByTwo);
        QCOMPARE(c.XScale, 1.0);
        QCOMPARE(c.YScale, 1.0);
        QVERIFY(form.ScaleGroup()->isEnabled());
        QCOMPARE(form.XScaleEdit()->Edit()->text(), QStringLiteral("1000"));
        QCOMPARE(form.YScaleEdit()->Edit()->text(), QStringLiteral("1000"));
        // Back where it started: OK keeps nothing.
        QVERIFY(!form.Model().Finish(true));
        QVERIFY(!font_->UndoStore.CanUndo());
    }

    void offsetAndScaleFields_data() {
        QTest::addColumn<bool>("scale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        // A valid number is taken as typed. Text that is not a whole number, including an empty
        // field or "12x", is refused with one beep, and the field shows the previous value again.
        // An out-of-range number is held to the limit without a beep, so 40000 becomes 32767.
        QTest::newRow("offset") << false << "1300"
                                << "1300" << 0;
        QTest::newRow("letters") << false << "abc"
                                 << "1212" << 1;
        QTest::newRow("number then letters") << false << "12x"
                                             << "1212" << 1;
        QTest::newRow("empty") << false << ""
                               << "1212" << 1;
        QTest::newRow("held to the range") << false << "40000"
                                           << "32767" << 0;
        QTest::newRow("negative") << false << "-150"
                                  << "-150" << 0;
        // Scale fields are in thousandths: 750 means a factor of 0.75, 2500 is held to 1999, and
        // "big" falls back to the shown 1000.
        QTest::newRow("scale") << true << "750"
                               << "750" << 0;
        QTest::newRow("scale held to the range") << true << "2500"
                                                 << "1999" << 0;
        QTest::newRow("scale letters") << true << "big"
                                       << "1000" << 1;
    }
    void offsetAndScaleFields() {
        QFETCH(bool, scale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        LoadDejaVu();
        TGlyphEditCompositeForm form(*font_, aacute_);
        form.ScrollBar()->setValue(2);
        TUpDownEdit* edit = scale ? form.XScaleEdit() : form.XOffsetEdit();
        TypeInto(edit, typed);
        QCOMPARE(edit->Edit()->text(), shown);
        QCOMPARE(messages_->beeps, beeps);
        const qlr::TComponent& c = font_->Glyf->GetComponents(aacute_)[1];
        if (scale)
            QCOMPARE(qRound(c.XScale * 1000), shown.toInt());
        else
            QCOMPARE(int(c.XOffset), shown.toInt());
        // Editing the X field leaves the accent's Y offset at its stored 373.
        QCOMPARE(int(c.YOffset), 373); // the other field stays
    }

    void upDownStepsByAHundred() {
        LoadDejaVu();
        TGlyphEditCompositeForm form(*font_, aacute_);
        form.ScrollBar()->setValue(2);
        // One step is 100 font units: StepUp takes Y from 373 to 473, and the Down key in the X
        // field takes 1212 to 1112.
        form.YOffsetEdit()->StepUp();
        QCOMPARE(int(font_->Glyf->GetComponents(aacute_)[1].YOffset), 473);
        QTest::keyClick(form.XOffsetEdit()->Edit(), Qt::Key_Down);
        QCOMPARE(int(font_->Glyf->GetComponents(aacute_)[1].XOffset), 1112);
        QCOMPARE(form.XOffsetEdit()->Edit()->text(), QStringLiteral("1112"));
    }

    void useMyMetricsMovesToTheOtherComponent() {
        LoadDejaVu();
        TGlyphEditCompositeForm form(*font_, aacute_);
        // MetricsGlyph is the glyph whose metrics the composite uses. It is A while A has the
        // flag, the accent once the flag moves to it, and Aacute itself once no component has it.
        QCOMPARE(form.Model().MetricsGlyph(), a_);
        form.ScrollBar()->setValue(2);
        form.UseMyMetricsBox()->click();
        const auto components = font_->Glyf->GetComponents(aacute_);
        // Checking the box on the accent also clears it on A, so only one component holds the
        // flag.
        QVERIFY(!components[0].UseMyMetrics);
        QVERIFY(components[1].UseMyMetrics);
        QCOMPARE(form.Model().MetricsGlyph(), acute_);
        // The glyph takes the accent's advance width at once.
        QCOMPARE(qlr::MetricAdvance(font_->Hmtx->GetMetric(size_t(aacute_))),
                 qlr::MetricAdvance(font_->Hmtx->GetMetric(size_t(acute_))));
        form.UseMyMetricsBox()->click();
        QCOMPARE(form.Model().MetricsGlyph(), aacute_);
    }

    void deletingTheOnlyComponentEmptiesTheGlyphOnOk() {
        // Glyph 4 of the hand-made font is a composite with one component.
        auto font = qlrtest::FontFromImage(qlrtest::MinimalFont());
        QVERIFY(font);
        {
            TGlyphEditCompositeForm form(*font, 4);
            QCOMPARE(form.CountLabel()->text(), QStringLiteral("1 of 1 glyphs"));
            // With no components left, the label reads "0 glyphs", every editing control is
            // disabled and the preview is blank.
            form.DeleteButton()->click();
            QCOMPARE(form.CountLabel()->text(), QStringLiteral("0 glyphs"));
            QVERIFY(!form.DeleteButton()->isEnabled());
            QVERIFY(!form.PositionGroup()->isEnabled());
            QVERIFY(!form.ScaleGroup()->isEnabled());
            QVERIFY(!form.RotationGroup()->isEnabled());
            QVERIFY(!form.UseMyMetricsBox()->isEnabled());
            QCOMPARE(form.ComponentPreview()->Image().pixelColor(0, 0), QColor(Qt::white));
            // OK with no components leaves glyph 4 empty; undo brings back the composite with its
            // single component.
            Button(form, "OKButton")->click();
            QVERIFY(form.FontChanged());
        }
        QCOMPARE(font->Glyf->GetGlyphType(4), qlr::kGlyphEmpty);
        QVERIFY(font->UndoStore.Undo());
        QCOMPARE(font->Glyf->GetGlyphType(4), qlr::kGlyphComposite);
        QCOMPARE(font->Glyf->GetComponentCount(4), 1);
    }

    void deleteStepsBackToThePreviousComponent() {
        LoadDejaVu();
        TGlyphEditCompositeForm form(*font_, aacute_);
        // AddGlyph appends the component as the third one and selects it.
        form.AddGlyph(0);
        QCOMPARE(form.CountLabel()->text(), QStringLiteral("3 of 3 glyphs"));
        form.ScrollBar()->setValue(2);
        // Deleting the second of three selects the one before it, the first; deleting the first
        // keeps the first place selected, now holding the added component with index 0.
        form.DeleteButton()->click();
        QCOMPARE(form.CountLabel()->text(), QStringLiteral("1 of 2 glyphs"));
        QCOMPARE(form.ScrollBar()->maximum(), 2);
        form.DeleteButton()->click();
        // The first stays the first.
        QCOMPARE(form.CountLabel()->text(), QStringLiteral("1 of 1 glyphs"));
        QCOMPARE(form.Model().Working().GlyphIndex, 0);
    }

    void addRefusesTheGlyphAndWhatIsBuiltFromIt_data() {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("message");
        QTest::newRow("the glyph itself") << "Aacute"
                                          << "You can't use the source glyph";
        QTest::newRow("built from it") << "Acircumflex"
                                       << "it is built from the source glyph";
        QTest::newRow("two levels down") << "Agrave"
                                         << "it is built from the source glyph";
        QTest::newRow("the first glyph") << ".notdef"
                                         << "";
        QTest::newRow("another composite") << "Adieresis"
                                           << "";
    }
    void addRefusesTheGlyphAndWhatIsBuiltFromIt() {
        QFETCH(QString, added);
        QFETCH(QString, message);
        LoadDejaVu();
        // Agrave is built from Acircumflex, which is built from Aacute.
        const int circumflex = glyphtest::GlyphNamed(*font_, "Acircumflex");
        const int grave = glyphtest::GlyphNamed(*font_, "Agrave");
        QVERIFY(circumflex > 0 && grave > 0);
        // The first components are rewired into a chain, Agrave → Acircumflex → Aacute, so both
        // glyphs are built from Aacute, one directly and one through the other.
        font_->Glyf->GetComponents(circumflex)[0].GlyphIndex = uint16_t(aacute_ - 1);
        font_->Glyf->GetComponents(grave)[0].GlyphIndex = uint16_t(circumflex - 1);
        // .notdef is glyph number 1, so its component index is 0.
        const int glyph =
            added == ".notdef" ? 1 : glyphtest::GlyphNamed(*font_, added.toStdString());
        QVERIFY(glyph > 0);

        TGlyphEditCompositeForm form(*font_, aacute_);
        form.AddGlyph(glyph - 1);
        // An accepted glyph is appended and selected with no message; a refused one gives a single
        // information message, and the count stays at 2.
        if (message.isEmpty()) {
            QVERIFY(messages_->entries.empty());
            QCOMPARE(font_->Glyf->GetComponentCount(aacute_), 3);
            QCOMPARE(form.CountLabel()->text(), QStringLiteral("3 of 3 glyphs"));
            QCOMPARE(form.Model().Working().GlyphIndex, glyph - 1);
        } else {
            QCOMPARE(messages_->entries.size(), size_t(1));
            QCOMPARE(messages_->entries[0].icon, qlr::MessageIcon::Information);
            QVERIFY(messages_->Contains(message.toStdString()));
            QCOMPARE(font_->Glyf->GetComponentCount(aacute_), 2);
        }
    }

    void doubleClicksStepTheZoomRound() {
        LoadDejaVu();
        TGlyphEditCompositeForm form(*font_, aacute_);
        const auto checked = [&form] {
            for (QAction* a : form.ZoomMenu()->actions())
                if (a->isChecked())
                    return a->text();
            return QString();
        };
        QCOMPARE(checked(), QStringLiteral("Normal"));
        const QImage normal = form.Preview()->Image();
        // Each double click steps Normal 1.0 → Small 0.5 → Tiny 0.25 → Normal 1.0, so after three
        // clicks the picture matches the first one.
        const double zooms[] = {0.5, 0.25, 1.0};
        const char* names[] = {"Small", "Tiny", "Normal"};
        for (int i = 0; i < 3; ++i) {
            QTest::mouseDClick(form.Preview(), Qt::LeftButton);
            QCOMPARE(form.Model().Zoom(), zooms[i]);
            QCOMPARE(checked(), QString::fromLatin1(names[i]));
        }
        QCOMPARE(form.Preview()->Image(), normal);
        // The third zoom menu action is Tiny, at 0.25.
        form.ZoomMenu()->actions()[2]->trigger();
        QCOMPARE(form.Model().Zoom(), 0.25);
        QCOMPARE(checked(), QStringLiteral("Tiny"));
    }

    // The metric lines stand where the rasterizer puts the glyph's origin
    // and advance, at every zoom.
    void metricLinesMeetTheDrawnGlyph() {
        LoadDejaVu();
        TGlyphEditCompositeForm form(*font_, aacute_);
        for (double zoom : {1.0, 0.5, 0.25}) {
            form.ZoomChosen(zoom);
            const QImage image = form.Preview()->Image();
            const TPreviewPlacement p =
                CompositePreviewPlacement(image.width(), image.height(), zoom);
            const uint16_t upem = font_->Head->UnitsPerEm;
            const qlr::TIntBox box = font_->Glyf->GetGlyphBounds(aacute_);
            const uint32_t metric = font_->Hmtx->GetMetric(size_t(aacute_));
            // In font units the origin is xMin minus the left side bearing, and the advance line
            // lies one advance width further right; PreviewColumn maps both to image columns for
            // this zoom and units per em.
            const int origin =
                PreviewColumn(p, box.XMin - qlr::MetricLeftSideBearing(metric), upem);
            const int advance = PreviewColumn(
                p, box.XMin - qlr::MetricLeftSideBearing(metric) + qlr::MetricAdvance(metric),
                upem);
            // Dotted lines: about every other pixel of the column is inked.
            QVERIFY2(InkInColumn(image, origin, 0, image.height()) > image.height() / 3,
                     qPrintable(QString::number(zoom)));
            QVERIFY(InkInColumn(image, advance, 0, image.height()) > image.height() / 3);
            QCOMPARE(InkInColumn(image, origin + 3, 0, 20), 0);
            // The glyph's left edge (A's foot at xMin) right of the origin.
            const int left = PreviewColumn(p, box.XMin, upem);
            // The first ink right of the origin line must be within one pixel of the column where
            // xMin maps, which allows for rounding.
            QVERIFY(std::abs(LeftmostInk(image, origin + 1) - left) <= 1);
        }
    }

    void okCancelAndUndoLeaveExactBytes_data() {
        // Each row holds one edit to apply to an open form; the same edit runs twice, once ending
        // with Cancel and once with OK.
        QTest::addColumn<Edit>("edit");
        QTest::newRow("accent moved") << Edit([](TGlyphEditCompositeForm& f) {
            f.ScrollBar()->setValue(2);
            TypeInto(f.XOffsetEdit(), QStringLiteral("1300"));
        });
        QTest::newRow("accent turned") << Edit([](TGlyphEditCompositeForm& f) {
            f.ScrollBar()->setValue(2);
            f.Rotation270()->click();
        });
        QTest::newRow("base scaled") << Edit(
            [](TGlyphEditCompositeForm& f) { TypeInto(f.XScaleEdit(), QStringLiteral("800")); });
        QTest::newRow("metrics from the accent") << Edit([](TGlyphEditCompositeForm& f) {
            f.ScrollBar()->setValue(2);
            f.UseMyMetricsBox()->click();
        });
        // AddGlyph(3) appends the glyph with component index 3.
        QTest::newRow("component added") << Edit([](TGlyphEditCompositeForm& f) { f.AddGlyph(3); });
        QTest::newRow("accent deleted") << Edit([](TGlyphEditCompositeForm& f) {
            f.ScrollBar()->setValue(2);
            f.DeleteButton()->click();
        });
    }
    void okCancelAndUndoLeaveExactBytes() {
        QFETCH(Edit, edit);
        LoadDejaVu();
        // Both passes compare against these saved bytes and this cleared Modified flag.
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font_);
        font_->Modified = false;
        {
            TGlyphEditCompositeForm form(*font_, aacute_);
            edit(form);
            // Cancel must put back the exact bytes, leave Modified unset and store no undo step,
            // whatever the edit was.
            Button(form, "CancelButton")->click();
            QVERIFY(!form.FontChanged());
        }
        QVERIFY(!font_->Modified);
        QVERIFY(!font_->UndoStore.CanUndo());
        QVERIFY(qlrtest::SaveImage(*font_) == original);

        {
            TGlyphEditCompositeForm form(*font_, aacute_);
            edit(form);
            // OK keeps the edit as one undo step named "Edit Composite". One Undo gives back the
            // original bytes with nothing left to undo, and Redo gives the edited bytes again.
            Button(form, "OKButton")->click();
            QVERIFY(form.FontChanged());
        }
        QVERIFY(font_->Modified);
        QCOMPARE(QString::fromStdString(font_->UndoStore.GetUndoName()),
                 QStringLiteral("Edit Composite"));
        const std::vector<uint8_t> edited = qlrtest::SaveImage(*font_);
        QVERIFY(edited != original);
        QVERIFY(font_->UndoStore.Undo());
        QVERIFY(!font_->UndoStore.CanUndo()); // one step
        QVERIFY(qlrtest::SaveImage(*font_) == original);
        QVERIFY(font_->UndoStore.Redo());
        QVERIFY(qlrtest::SaveImage(*font_) == edited);
    }

    void escapeAndClosingCancel() {
        LoadDejaVu();
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font_);
        font_->Modified = false;
        // Escape and closing the window both act as Cancel, so the added component is dropped in
        // both passes.
        for (bool escape : {true, false}) {
            TGlyphEditCompositeForm form(*font_, aacute_);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.AddGlyph(3);
            if (escape)
                QTest::keyClick(&form, Qt::Key_Escape);
            else
                form.close();
            QVERIFY(!form.isVisible());
            QVERIFY(!form.FontChanged());
        }
        QVERIFY(!font_->Modified);
        QVERIFY(!font_->UndoStore.CanUndo());
        QVERIFY(qlrtest::SaveImage(*font_) == original);
    }

    // Moving the base right moves the glyph's box and its bearing by as much:
    // the origin (xMin - lsb) stays, so the move shows in every renderer.
    void componentMovesKeepTheOrigin() {
        LoadDejaVu();
        // Recomputes the origin, xMin minus the left side bearing, from the font's current data.
        const auto origin = [this] {
            return font_->Glyf->GetGlyphBounds(aacute_).XMin -
                   qlr::MetricLeftSideBearing(font_->Hmtx->GetMetric(size_t(aacute_)));
        };
        const int before = origin();
        const int xMin = font_->Glyf->GetGlyphBounds(aacute_).XMin;
        TGlyphEditCompositeForm form(*font_, aacute_);
        // The form opens on the base A, so this moves A right by 100 units: xMin rises by 100 and
        // the bearing by as much, so the origin stays the same. Moving to -300 keeps it too.
        TypeInto(form.XOffsetEdit(), QStringLiteral("100"));
        QCOMPARE(font_->Glyf->GetGlyphBounds(aacute_).XMin, xMin + 100);
        QCOMPARE(origin(), before);
        TypeInto(form.XOffsetEdit(), QStringLiteral("-300"));
        QCOMPARE(origin(), before);
        Button(form, "OKButton")->click();
        // Saving and loading again checks that the bearing written out keeps the same origin.
        const auto saved = qlrtest::FontFromImage(qlrtest::SaveImage(*font_));
        QVERIFY(saved);
        QCOMPARE(saved->Glyf->GetGlyphBounds(aacute_).XMin -
                     qlr::MetricLeftSideBearing(saved->Hmtx->GetMetric(size_t(aacute_))),
                 before);
    }

    // hdmx holds the advance widths; a change of the glyph's width drops it
    // in the same step, a change that keeps the width keeps it.
    void deviceMetricsGoWithAChangedAdvance() {
        // Each pass uses a fresh font. Taking the component's metrics changes the advance from 700
        // to 600 and drops hdmx in the same step; moving the component up by 50 keeps 700 and
        // keeps hdmx. In either pass, Undo restores hdmx and the original bytes.
        for (bool takeMetrics : {true, false}) {
            auto font = MinimalWithHdmx();
            QVERIFY(font);
            QVERIFY(HasKeptTable(*font, "hdmx"));
            const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
            QCOMPARE(qlr::MetricAdvance(font->Hmtx->GetMetric(4)), 700);
            {
                TGlyphEditCompositeForm form(*font, 4);
                // With the flag, the composite takes its component's 600 instead of 700.
                if (takeMetrics)
                    form.UseMyMetricsBox()->click();
                else
                    TypeInto(form.YOffsetEdit(), QStringLiteral("50"));
                Button(form, "OKButton")->click();
                QVERIFY(form.FontChanged());
            }
            QCOMPARE(qlr::MetricAdvance(font->Hmtx->GetMetric(4)), takeMetrics ? 600 : 700);
            QCOMPARE(HasKeptTable(*font, "hdmx"), !takeMetrics);
            QVERIFY(font->UndoStore.Undo());
            QVERIFY(HasKeptTable(*font, "hdmx"));
            QVERIFY(qlrtest::SaveImage(*font) == original);
        }
    }

    // The empty glyph dialog's "Composite Glyph": the glyph stays empty unless
    // OK keeps a component.
    void anEmptyGlyphBecomesCompositeOnlyWithAComponent() {
        auto font = qlrtest::FontFromImage(qlrtest::MinimalFont());
        QVERIFY(font);
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
        font->Modified = false;
        // Glyph 3 of the hand-made font is empty. While the form is open it counts as a composite
        // with no components; OK or Cancel with none leaves it empty, with no change flag, no undo
        // step and the same bytes.
        for (bool ok : {false, true}) {
            TGlyphEditCompositeForm form(*font, 3);
            QVERIFY(form.Model().Valid());
            QCOMPARE(form.CountLabel()->text(), QStringLiteral("0 glyphs"));
            QCOMPARE(font->Glyf->GetGlyphType(3), qlr::kGlyphComposite);
            Button(form, ok ? "OKButton" : "CancelButton")->click();
            QVERIFY(!form.FontChanged());
            QCOMPARE(font->Glyf->GetGlyphType(3), qlr::kGlyphEmpty);
        }
        QVERIFY(!font->Modified);
        QVERIFY(!font->UndoStore.CanUndo());
        QVERIFY(qlrtest::SaveImage(*font) == original);

        {
            TGlyphEditCompositeForm form(*font, 3);
            // Adding the component with index 1 and moving it 25 right gives OK a real composite
            // to keep.
            form.AddGlyph(1);
            TypeInto(form.XOffsetEdit(), QStringLiteral("25"));
            Button(form, "OKButton")->click();
            QVERIFY(form.FontChanged());
        }
        QCOMPARE(font->Glyf->GetGlyphType(3), qlr::kGlyphComposite);
        // A glyph that had no outline starts at x = 0: its bearing is its xMin.
        QCOMPARE(int(qlr::MetricLeftSideBearing(font->Hmtx->GetMetric(3))),
                 font->Glyf->GetGlyphBounds(3).XMin);
        // Undo turns the glyph back into the empty one with the original bytes.
        QVERIFY(font->UndoStore.Undo());
        QCOMPARE(font->Glyf->GetGlyphType(3), qlr::kGlyphEmpty);
        QVERIFY(qlrtest::SaveImage(*font) == original);
    }

    void otherKindsOfGlyphDoNotOpen() {
        LoadDejaVu();
        // A is not a composite and numGlyphs + 1 is past the last glyph, so neither call opens an
        // editor, and neither leaves an undo step.
        QVERIFY(!ShowCompositeEditor(nullptr, *font_, a_));
        QVERIFY(!ShowCompositeEditor(nullptr, *font_, font_->GetNumGlyphs() + 1));
        QVERIFY(!font_->UndoStore.CanUndo());
    }

    void savedAccentMoveIsWhatValidatorsRead() {
        LoadDejaVu();
        {
            TGlyphEditCompositeForm form(*font_, aacute_);
            // Moves the accent to 1300, 400 and keeps the change with OK.
            form.ScrollBar()->setValue(2);
            TypeInto(form.XOffsetEdit(), QStringLiteral("1300"));
            TypeInto(form.YOffsetEdit(), QStringLiteral("400"));
            Button(form, "OKButton")->click();
        }
        const std::vector<uint8_t> image = qlrtest::SaveImage(*font_);
        std::string log;
        // The saved bytes must pass OtsAccepts, whose log is shown when they do not.
        QVERIFY2(qlrtest::OtsAccepts(image, log), log.c_str());
        // A fontTools script reads the saved file and prints Aacute's components with their
        // offsets and whether its advance equals A's; the True shows the advance still matches A's
        // after the accent moved.
        const qlrtest::ProcessResult r = glyphtest::FontTools(
            image, "g = font['glyf']['Aacute']\n"
                   "print([(c.glyphName, c.x, c.y) for c in g.components])\n"
                   "print(font['hmtx']['Aacute'][0] == font['hmtx']['A'][0])\n");
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromStdString(r.out).trimmed(),
                 QStringLiteral("[('A', 0, 0), ('Acute', 1300, 400)]\nTrue"));
    }

    void addGlyphFormStepsThroughTheGlyphs() {
        LoadDejaVu();
        // The add-glyph form starts at glyph index 0. Its scroll bar runs over component indexes 0
        // to numGlyphs - 1 in pages of 10, and its group title shows the current index.
        TCompAddGlyphForm form(*font_, 0);
        QCOMPARE(form.Glyph(), 0);
        QCOMPARE(form.Group()->title(), QStringLiteral(" Glyph: 0 "));
        QCOMPARE(form.ScrollBar()->maximum(), font_->GetNumGlyphs() - 1);
        QCOMPARE(form.ScrollBar()->pageStep(), 10);
        form.ScrollBar()->setValue(a_ - 1);
        QCOMPARE(form.Group()->title(), QStringLiteral(" Glyph: %1 ").arg(a_ - 1));
        QVERIFY(LeftmostInk(form.Preview()->Image()) >= 0);
        // The Down key on the scroll bar moves one glyph on, from a_ - 1 to a_.
        QTest::keyClick(form.ScrollBar(), Qt::Key_Down);
        QCOMPARE(form.Glyph(), a_);
    }
};

QTEST_MAIN(CompositeEditorTest)
#include "composite_editor_qtest.moc"

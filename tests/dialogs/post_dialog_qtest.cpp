// The glyph names dialog ("Post Dialog") on copies of DejaVuSans and of the
// small hand-made font (post format 3.0); and every glyph dialog opened and
// closed with OK on a real font file, which must save exactly as before.
#include "composite/composite_editor.h"
#include "dialogs/glyph_dialog_support.h"
#include "dialogs/glyph_preview.h"
#include "dialogs/glyph_properties_dialog.h"
#include "dialogs/post_dialog.h"
#include "font/font.h"
#include "platform/user_messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using qlr::TFTfont;

namespace {

using Edit = std::function<void(TPostForm&)>;

// Looks up a push button of the form by its object name; findChild gives null if there is none.
QPushButton* Button(QWidget& form, const char* name) {
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Emitting editingFinished acts as leaving the box, which is what stores the typed name. Setting
// the text alone only updates the display.
void TypeName(TPostForm& form, const QString& text) {
    form.NameBox()->setEditText(text);
    emit form.NameBox()->lineEdit()->editingFinished();
}

// Takes a 1-based glyph number, so callers pass the 0-based form index plus one.
qlr::TNameFormat2 Record(const TFTfont& font, int glyph) {
    qlr::TNameFormat2 name;
    font.Post->GetGlyphName(glyph, name);
    return name;
}

// True as soon as any pixel is not pure white, meaning the preview drew something.
bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

} // namespace

class PostDialogTest : public QObject {
    Q_OBJECT
    qlr::RecordingMessages* messages_ = nullptr;
    std::unique_ptr<qlr::ScopedMessages> scope_;
    std::unique_ptr<TFTfont> font_;
    // Set from GlyphNamed's 1-based result minus one, to match the scroll bar and the form.
    int a_ = 0; // 0-based

    // Each test gets a fresh DejaVuSans, so edits and undo history never leak between tests.
    void LoadDejaVu() {
        font_ = glyphtest::DejaVu();
        QVERIFY(font_);
        a_ = glyphtest::GlyphNamed(*font_, "A") - 1;
        QVERIFY(a_ >= 0);
    }

private slots:
    // Skips the whole class when DejaVuSans cannot be loaded.
    void initTestCase() {
        if (!glyphtest::DejaVu())
            QSKIP("DejaVuSans.ttf is not installed");
    }
    // The scope is dropped before the recorder it refers to is deleted, and a new recorder gives
    // every test empty entries and answers.
    void init() {
        scope_.reset();
        delete messages_;
        messages_ = new qlr::RecordingMessages;
        scope_ = std::make_unique<qlr::ScopedMessages>(*messages_);
    }
    // Same order as in init: scope first, then recorder.
    void cleanupTestCase() {
        scope_.reset();
        delete messages_;
    }

    // The name box lists the 258 standard Macintosh glyph names. The scroll bar spans every glyph,
    // with a page of 10.
    void stepsThroughTheGlyphs() {
        LoadDejaVu();
        TPostForm form(*font_);
        QCOMPARE(form.windowTitle(), QStringLiteral("Post Dialog"));
        QCOMPARE(form.Group()->title(), QStringLiteral(" Glyph: [0] notdef "));
        QCOMPARE(form.NameBox()->count(), 258);
        QCOMPARE(form.NameBox()->currentIndex(), 0);
        QCOMPARE(form.ScrollBar()->minimum(), 0);
        QCOMPARE(form.ScrollBar()->maximum(), font_->GetNumGlyphs() - 1);
        QCOMPARE(form.ScrollBar()->pageStep(), 10);

        form.ScrollBar()->setValue(a_);
        QCOMPARE(form.Glyph(), a_);
        QCOMPARE(form.Group()->title(), QStringLiteral(" Glyph: [%1] A ").arg(a_));
        // A is standard name 36, so the box selects it, and the preview matches GlyphPreview for
        // the same size.
        QCOMPARE(form.NameBox()->currentIndex(), 36);
        QVERIFY(HasInk(form.Preview()->Image()));
        QCOMPARE(form.Preview()->Image(), GlyphPreview(*font_, a_, form.Preview()->Image().size()));

        // A glyph with its own name shows the text.
        const int amacron = glyphtest::GlyphNamed(*font_, "Amacron") - 1;
        form.ScrollBar()->setValue(amacron);
        // A name index of 258 or more means the font's own text. No list entry matches, so the
        // index is -1 and the text is shown as typed.
        QVERIFY(Record(*font_, amacron + 1).NameIndex >= 258);
        QCOMPARE(form.NameBox()->currentIndex(), -1);
        QCOMPARE(form.NameBox()->currentText(), QStringLiteral("Amacron"));
        QVERIFY(messages_->entries.empty());
        QVERIFY(!font_->UndoStore.CanUndo());
    }

    // The title follows typing at once, but the record keeps index 36 until the scroll bar moves.
    // Moving it stores the text under the font's next free name index.
    void typingShowsAtOnceAndStepsStoreIt() {
        LoadDejaVu();
        TPostForm form(*font_, a_);
        form.NameBox()->setEditText(QStringLiteral("Alpha.alt"));
        QCOMPARE(form.Group()->title(), QStringLiteral(" Glyph: [%1] Alpha.alt ").arg(a_));
        // Nothing stored until the box is left.
        QCOMPARE(Record(*font_, a_ + 1).NameIndex, uint16_t(36));
        const uint16_t next = font_->Post->GetNextNameIndex();
        form.ScrollBar()->setValue(a_ + 1);
        QCOMPARE(Record(*font_, a_ + 1).NameIndex, next);
        QCOMPARE(Record(*font_, a_ + 1).Text, std::string("Alpha.alt"));
        QCOMPARE(form.NameBox()->currentText(), QStringLiteral("B"));
        form.ScrollBar()->setValue(a_);
        QCOMPARE(form.NameBox()->currentText(), QStringLiteral("Alpha.alt"));
        // A standard name chosen from the list goes in as its index.
        form.NameBox()->setCurrentIndex(36);
        emit form.NameBox()->activated(36);
        QCOMPARE(Record(*font_, a_ + 1).NameIndex, uint16_t(36));
    }

    // A name stored as the font's own text that reads like a standard name:
    // stepping over it and OK rewrite nothing.
    void namesLeftAsShownAreNotRewritten() {
        LoadDejaVu();
        // Gives A its own text "A" under a new index, then clears Modified so that any rewrite
        // would show.
        QVERIFY(font_->Post->SetGlyphName(a_ + 1, {font_->Post->GetNextNameIndex(), "A"}));
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font_);
        font_->Modified = false;
        TPostForm form(*font_, a_ - 1);
        for (int glyph = a_ - 1; glyph <= a_ + 1; ++glyph)
            form.ScrollBar()->setValue(glyph);
        form.ScrollBar()->setValue(a_);
        Button(form, "OKButton")->click();
        QVERIFY(!form.FontChanged());
        QVERIFY(!font_->Modified);
        QVERIFY(qlrtest::SaveImage(*font_) == original);
    }

    // A name with a space is refused when OK is pressed. The dialog stays open and keeps the text;
    // a valid name then lets OK close it and store the name.
    void aRefusedNameKeepsTheDialogOpen() {
        LoadDejaVu();
        TPostForm form(*font_, a_);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.NameBox()->setEditText(QStringLiteral("two words"));
        Button(form, "OKButton")->click();
        QVERIFY(form.isVisible());
        QVERIFY(messages_->Contains("printable ASCII"));
        QCOMPARE(form.NameBox()->currentText(), QStringLiteral("two words"));
        TypeName(form, QStringLiteral("two_words"));
        Button(form, "OKButton")->click();
        QVERIFY(!form.isVisible());
        QVERIFY(form.FontChanged());
        QCOMPARE(Record(*font_, a_ + 1).Text, std::string("two_words"));
    }

    // The minimal font has post format 3.0, which holds no names. The queue answers the first
    // question No and the second Yes.
    void aFontWithoutOwnNamesIsAskedFirst() {
        auto font = qlrtest::FontFromImage(qlrtest::MinimalFont());
        QVERIFY(font);
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font);
        messages_->queuedAnswers = {qlr::MessageAnswer::No, qlr::MessageAnswer::Yes};
        TPostForm form(*font);
        form.ScrollBar()->setValue(3);
        QCOMPARE(form.Group()->title(), QStringLiteral(" Glyph: [3] uni0042 "));
        TypeName(form, QStringLiteral("Bcomposite"));
        // After No, one question has been asked, the format stays 3.0, and the box falls back to
        // uni0042.
        QCOMPARE(messages_->entries.size(), size_t(1));
        QCOMPARE(font->Post->Version, qlr::TFTpost::kFormat3);
        QCOMPARE(form.NameBox()->currentText(), QStringLiteral("uni0042"));
        TypeName(form, QStringLiteral("Bcomposite"));
        // After Yes, the font has moved to format 2.0 and the name is stored. fontTools then
        // reports format 2.0 and the new glyph order.
        QCOMPARE(messages_->entries.size(), size_t(2));
        QCOMPARE(font->Post->Version, qlr::TFTpost::kFormat2);
        Button(form, "OKButton")->click();
        QVERIFY(form.FontChanged());
        const std::vector<uint8_t> named = qlrtest::SaveImage(*font);
        std::string log;
        QVERIFY2(qlrtest::OtsAccepts(named, log), log.c_str());
        const qlrtest::ProcessResult r =
            glyphtest::FontTools(named, "print(font['post'].formatType, font.getGlyphOrder())\n");
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(QString::fromStdString(r.out).trimmed(),
                 QStringLiteral("2.0 ['.notdef', 'uni0041', 'uni0020', 'Bcomposite']"));
        // One undo covers both the format change and the name, giving back the original bytes.
        QVERIFY(font->UndoStore.Undo());
        QVERIFY(qlrtest::SaveImage(*font) == original);
    }

    // Each row is an edit run before the dialog closes. The last row types a name but never leaves
    // the box.
    void okCancelAndUndoLeaveExactBytes_data() {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("one name") << Edit([](TPostForm& f) {
            f.ScrollBar()->setValue(5);
            TypeName(f, QStringLiteral("five"));
        });
        QTest::newRow("names of several glyphs") << Edit([](TPostForm& f) {
            for (int glyph : {3, 4, 200}) {
                f.ScrollBar()->setValue(glyph);
                f.NameBox()->setEditText(QStringLiteral("g%1").arg(glyph));
            }
            f.ScrollBar()->setValue(0);
        });
        QTest::newRow("standard name chosen") << Edit([](TPostForm& f) {
            f.ScrollBar()->setValue(200);
            f.NameBox()->setCurrentIndex(3);
            emit f.NameBox()->activated(3);
        });
        QTest::newRow("typed and not yet left") << Edit([](TPostForm& f) {
            f.ScrollBar()->setValue(7);
            f.NameBox()->setEditText(QStringLiteral("seven"));
        });
    }
    void okCancelAndUndoLeaveExactBytes() {
        QFETCH(Edit, edit);
        LoadDejaVu();
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font_);
        font_->Modified = false;
        // Both Escape and Cancel must drop every edit, whether it was stored by stepping or still
        // in the box, leaving the font unmodified and with nothing to undo.
        for (bool escape : {false, true}) {
            TPostForm form(*font_);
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
            TPostForm form(*font_);
            edit(form);
            // OK keeps every row's edit, even text not yet left, because the edited bytes must
            // differ from the original.
            Button(form, "OKButton")->click();
            QVERIFY(form.FontChanged());
        }
        QVERIFY(font_->Modified);
        QCOMPARE(QString::fromStdString(font_->UndoStore.GetUndoName()),
                 QStringLiteral("Glyph Names"));
        const std::vector<uint8_t> edited = qlrtest::SaveImage(*font_);
        QVERIFY(edited != original);
        QVERIFY(font_->UndoStore.Undo());
        // The whole dialog is one undo step named Glyph Names. Undo returns the original bytes and
        // redo the edited ones.
        QVERIFY(!font_->UndoStore.CanUndo()); // one step
        QVERIFY(qlrtest::SaveImage(*font_) == original);
        QVERIFY(font_->UndoStore.Redo());
        QVERIFY(qlrtest::SaveImage(*font_) == edited);
    }

    // Each glyph dialog opened on a font read from its file and closed with
    // OK without an edit: the font saves to the very same file bytes.
    void okWithoutEditsSavesTheSameFile() {
        // The font is copied into a temporary directory, and the baseline is the font saved as
        // loaded, so only what the dialogs do is compared.
        QTemporaryDir dir;
        const std::string source = qlrtest::SystemFont("DejaVuSans.ttf");
        const std::string path = dir.filePath("DejaVuSans.ttf").toStdString();
        QVERIFY(qlrtest::WriteFile(path, qlrtest::ReadFile(source)));
        TFTfont font;
        QVERIFY(font.LoadFromFile(path));
        const std::string before = dir.filePath("before.ttf").toStdString();
        QVERIFY(font.SaveToFile(before));
        font.Modified = false;
        const int aacute = glyphtest::GlyphNamed(font, "Aacute");
        const int a = glyphtest::GlyphNamed(font, "A");
        {
            // The composite form steps to glyph 2, the properties form visits every subtable row,
            // and each closes with OK.
            TGlyphEditCompositeForm form(font, aacute);
            form.ScrollBar()->setValue(2);
            Button(form, "OKButton")->click();
            QVERIFY(!form.FontChanged());
        }
        {
            TGlyphPropertiesForm form(font, a - 1);
            for (int subtable = 0; subtable < form.Subtables()->count(); ++subtable)
                form.Subtables()->setCurrentRow(subtable);
            Button(form, "OKButton")->click();
            QVERIFY(!form.FontChanged());
        }
        {
            TPostForm form(font);
            // The glyph names form steps every 97th glyph and then the last one. Each step passes
            // over stored names that must not be rewritten.
            for (int glyph = 0; glyph < font.GetNumGlyphs(); glyph += 97)
                form.ScrollBar()->setValue(glyph);
            form.ScrollBar()->setValue(form.ScrollBar()->maximum());
            Button(form, "OKButton")->click();
            QVERIFY(!form.FontChanged());
        }
        QVERIFY(!font.Modified);
        QVERIFY(!font.UndoStore.CanUndo());
        const std::string after = dir.filePath("after.ttf").toStdString();
        QVERIFY(font.SaveToFile(after));
        // After all three forms, the saved bytes equal the baseline and no message was shown.
        QVERIFY(qlrtest::ReadFile(after) == qlrtest::ReadFile(before));
        QVERIFY(messages_->entries.empty());
    }
};

QTEST_MAIN(PostDialogTest)
#include "post_dialog_qtest.moc"

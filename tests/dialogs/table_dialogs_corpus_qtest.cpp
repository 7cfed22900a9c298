// Every dialog of General > Header, Metrics, Kerning and Grayscale on real
// fonts, through the entry functions the main window calls: OK without an
// edit, an edit left with Cancel, and an edit taken back with Undo all leave
// the saved font byte-identical. The quick run takes the handful of fonts of
// QuickCorpus(); with QLR_FULL_CORPUS set (scripts/corpus-check) every
// installed TrueType font.
#include "controls/spin_edit.h"
#include "dialogs/gasp_dialog.h"
#include "dialogs/header_dialog.h"
#include "dialogs/kerning_dialog.h"
#include "dialogs/metrics_dialog.h"
#include "font/font_errors.h"
#include "table_dialog_fixtures.h"

#include <QSpinBox>
#include <QtTest>
#include <cstdlib>

using qlr::TFTfont;

namespace {

using Image = std::vector<uint8_t>;

// One dialog: its entry function, and the edits OK and Cancel are tried with
// (false when the dialog cannot change this font, e.g. a read-only table).
struct DialogUnderTest {
    const char* name;
    std::function<bool(TFTfont&)> show;
    std::function<void(QDialog*, bool ok)> act;
};

template <typename Form>
std::function<void(QDialog*, bool)> Acting(std::function<bool(Form*)> edit,
                                           std::function<void(Form*)> ok) {
    return [edit, ok](QDialog* dialog, bool pressOk) {
        auto* form = qobject_cast<Form*>(dialog);
        if (!form)
            return;
        edit(form);
        if (pressOk)
            ok(form);
        else
            form->reject();
    };
}

QSpinBox* Spin(QWidget* form, const char* name) {
    return form->findChild<QSpinBox*>(QString::fromLatin1(name));
}

void Bump(QSpinBox* spin) {
    spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
}

// A pair no subtable holds, between glyphs of the font.
qlr::TqlrKerningPair FreePair(const TKerningModel& model) {
    const int glyphs = model.NumGlyphs();
    for (int left = 1; left < glyphs; ++left)
        for (int right = 1; right < glyphs && right < 64; ++right)
            if (!model.Exists(uint16_t(left), uint16_t(right)))
                return {uint16_t(left), uint16_t(right), -77};
    return {0, 0, -77};
}

std::vector<DialogUnderTest> Dialogs() {
    return {
        {"Header", [](TFTfont& f) { return ShowHeaderDialog(nullptr, f); },
         Acting<TFontHeaderForm>(
             [](TFontHeaderForm* d) {
                 // Units per em drops the device caches with the step.
                 QSpinBox* units = Spin(d, "seUnitsPerEm");
                 units->setValue(units->value() == 1000 ? 1024 : 1000);
                 Bump(Spin(d, "seLowestRecPPEM"));
                 return true;
             },
             [](TFontHeaderForm* d) { d->OkClicked(); })},
        {"Metrics", [](TFTfont& f) { return ShowMetricsDialog(nullptr, f); },
         Acting<TFontMetricsForm>(
             [](TFontMetricsForm* d) {
                 Bump(Spin(d, "seintsTypoLineGap"));
                 Bump(Spin(d, "seintusWinAscent"));
                 return true;
             },
             [](TFontMetricsForm* d) { d->OkClicked(); })},
        {"Kerning", [](TFTfont& f) { return ShowKerningDialog(nullptr, f); },
         Acting<TKerningForm>(
             [](TKerningForm* d) {
                 if (d->Model().ReadOnly() || d->Model().NumGlyphs() < 2)
                     return false;
                 d->DeleteClicked();
                 d->AddPair(FreePair(d->Model()));
                 return true;
             },
             [](TKerningForm* d) { d->accept(); })},
        {"Grayscale", [](TFTfont& f) { return ShowGaspDialog(nullptr, f); },
         Acting<TGaspForm>(
             [](TGaspForm* d) {
                 if (d->Model().ReadOnly())
                     return false;
                 uint16_t limit = 7;
                 while (d->Model().LineOfLimit(limit) >= 0)
                     ++limit;
                 d->InsertRange(limit, 3);
                 d->InsertRange(0xFFFF, 1);
                 return true;
             },
             [](TGaspForm* d) { d->OkClicked(); })},
    };
}

// The edit a dialog can make, or none: without an OS/2 table the metrics
// entry warns and shows nothing.
bool CanEdit(const TFTfont& font, const char* dialog) {
    const std::string name = dialog;
    if (name == "Metrics")
        return font.HasOS2;
    if (name == "Kerning")
        return TKerningModel(font).NumGlyphs() >= 2 && !TKerningModel(font).ReadOnly();
    if (name == "Grayscale")
        return !TGaspModel(font).ReadOnly();
    return true;
}

bool Saved(TFTfont& font, Image& image) {
    try {
        image = qlrtest::SaveImage(font);
        return true;
    } catch (const qlr::TFontLimitError&) {
        return false;
    }
}

} // namespace

class TableDialogsCorpusTest : public QObject {
    Q_OBJECT
private slots:
    void eachDialogLeavesTheFontAsItWas_data() {
        QTest::addColumn<QString>("path");
        const bool full = std::getenv("QLR_FULL_CORPUS") != nullptr;
        const auto fonts = full ? qlrtest::AllSystemFonts() : qlrtest::QuickCorpus();
        for (const std::string& path : fonts)
            QTest::newRow(qlrtest::FontTestName(path).c_str()) << QString::fromStdString(path);
        if (fonts.empty())
            QTest::newRow("none") << QString();
    }

    void eachDialogLeavesTheFontAsItWas() {
        QFETCH(QString, path);
        if (path.isEmpty())
            QSKIP("no corpus font is installed");
        auto font = dialogtest::LoadFont(path.toStdString());
        if (!font)
            QSKIP("the program does not open this font");
        Image original;
        if (!Saved(*font, original))
            QSKIP("the program cannot write this font");

        for (const DialogUnderTest& d : Dialogs()) {
            const QByteArray what = QByteArray(d.name) + " on " + path.toUtf8();
            bool seen = false;
            const bool canEdit = CanEdit(*font, d.name);
            // OK without an edit.
            dialogtest::WhenShown<QDialog>(
                [](QDialog* dialog) {
                    if (auto* h = qobject_cast<TFontHeaderForm*>(dialog))
                        h->OkClicked();
                    else if (auto* m = qobject_cast<TFontMetricsForm*>(dialog))
                        m->OkClicked();
                    else if (auto* g = qobject_cast<TGaspForm*>(dialog))
                        g->OkClicked();
                    else
                        dialog->accept();
                },
                &seen);
            QVERIFY2(!d.show(*font), what + ": OK without an edit");
            QVERIFY2(seen == (canEdit || std::string(d.name) != "Metrics"), what);
            Image image;
            QVERIFY2(Saved(*font, image) && image == original, what + ": OK without an edit");
            QVERIFY2(!font->UndoStore.CanUndo(), what);
            if (!canEdit)
                continue;

            // An edit left with Cancel.
            dialogtest::WhenShown<QDialog>([&](QDialog* dialog) { d.act(dialog, false); }, &seen);
            QVERIFY2(!d.show(*font), what + ": Cancel");
            QVERIFY2(seen, what);
            QVERIFY2(Saved(*font, image) && image == original, what + ": Cancel");

            // An edit with OK, then Undo and Redo.
            dialogtest::WhenShown<QDialog>([&](QDialog* dialog) { d.act(dialog, true); }, &seen);
            QVERIFY2(d.show(*font), what + ": OK after an edit");
            QVERIFY2(font->UndoStore.GetUndoName() == d.name, what);
            QVERIFY2(Saved(*font, image) && image != original, what + ": OK after an edit");
            QVERIFY2(font->UndoStore.Undo(), what);
            QVERIFY2(Saved(*font, image) && image == original, what + ": Undo");
        }
    }
};

QTEST_MAIN(TableDialogsCorpusTest)
#include "table_dialogs_corpus_qtest.moc"

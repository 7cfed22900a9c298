// The naming dialog, its Advanced form and the add-language form on copies
// of real fonts in memory: DejaVuSans (American English and Macintosh names),
// FreeSans (29 Windows languages), IPAGothic (Japanese Macintosh names).
#include "controls/extended_edit.h"
#include "dialog_test_fonts.h"
#include "dialogs/add_language_dialog.h"
#include "dialogs/advanced_naming_dialog.h"
#include "dialogs/locale_languages.h"
#include "dialogs/name_field_row.h"
#include "dialogs/naming_dialog.h"
#include "font/name_text.h"
#include "platform/user_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <QtTest>

namespace {

using Font = std::unique_ptr<qlr::TFTfont>;

// Position of a platform and encoding line among the model's pair lines, or -1 when it is not
// listed.
int PairIndex(const TNamingModel& model, const std::string& line) {
    const auto lines = model.PairLines();
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : int(it - lines.begin());
}

// Position of a language line within the currently selected pair, or -1 when it is not listed.
int LanguageIndex(const TNamingModel& model, const std::string& line) {
    const auto lines = model.LanguageLines();
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : int(it - lines.begin());
}

bool Select(TNamingModel& model, const std::string& pair, const std::string& language) {
    // Drives the model without widgets. The language is looked up only after the pair is selected,
    // because the language lines belong to that pair. The result is false when either selection is
    // refused, as happens while a refused text stands.
    return model.SelectPair(PairIndex(model, pair)) &&
           model.SelectLanguage(LanguageIndex(model, language));
}

// The text of a record of the table, or nullopt.
std::optional<std::string> Text(const qlr::TFTname& name, uint16_t p, uint16_t e, uint16_t l,
                                uint16_t id) {
    // Records are numbered from 1 to the count. The first record matching all four IDs wins, and
    // nullopt tells a missing record apart from one with empty text.
    for (int i = 1; i <= name.GetRecordCount(); ++i) {
        const qlr::TOneRec r = name.GetRecord(i);
        if (r.PlatformID == p && r.EncodingID == e && r.LanguageID == l && r.NameID == id)
            return r.Text;
    }
    return std::nullopt;
}

// Chooses the lines in the dialog's lists, as a click does.
void Choose(TNamingDlg& dialog, const std::string& pair, const std::string& language) {
    const int p = PairIndex(dialog.Model(), pair);
    QVERIFY(p >= 0);
    // The language row is looked up only after the pair's row is set, since the language list
    // changes with the pair; each step checks that the model followed the widget.
    dialog.Platforms()->setCurrentIndex(dialog.Platforms()->model()->index(p, 0));
    QCOMPARE(dialog.Model().SelectedPair(), p);
    const int l = LanguageIndex(dialog.Model(), language);
    QVERIFY(l >= 0);
    dialog.Languages()->setCurrentIndex(dialog.Languages()->model()->index(l, 0));
    QCOMPARE(dialog.Model().SelectedLanguage(), l);
}

// Types any text, as an input method would (QTest's key clicks take Latin-1 only).
void TypeText(QWidget* edit, const QString& text) {
    for (const QChar c : text) {
        // Each character goes in as the text of a key press with Key_unknown, so the edit inserts
        // it whatever the key map says; the texts used here, such as " Łódź", lie outside Latin-1.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

QStringList Lines(const QListView* list) {
    // The dialog's lists are read through a QStringListModel, giving the lines exactly as
    // displayed.
    return static_cast<QStringListModel*>(list->model())->stringList();
}

// Runs f on the modal dialog of type T as soon as it shows.
template <typename T, typename F>
void WhenShown(F f) {
    // A zero timer runs once the event loop is free, which is after the modal dialog has started,
    // so f receives that dialog; f is copied into the lambda.
    QTimer::singleShot(0, [f] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        f(*dialog);
    });
}

} // namespace

class NamingDialogTest : public QObject {
    Q_OBJECT

private:
    qlr::RecordingMessages messages_;
    std::unique_ptr<qlr::ScopedMessages> scope_;

    Font Load(const char* file) {
        // Only warns when the font is missing; the caller decides whether to skip.
        Font font = dialogtest::LoadSystemFont(file);
        if (!font)
            qWarning("%s is not installed", file);
        return font;
    }

private slots:
    void init() {
        messages_ = {};
        scope_ = std::make_unique<qlr::ScopedMessages>(messages_);
    }
    void cleanup() { scope_.reset(); }

    // "languages" holds the expected first lines of the language list, checked as a prefix. add,
    // remove and advanced are the expected button states, and editable is false when the read-only
    // note must show. DejaVuSans has only American English under Windows, so a language can be
    // added but none removed. FreeSans lists a language ID it cannot name as "Unknown [1057]". The
    // Japanese Macintosh names are shown but locked.
    void pairsAndLanguages_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("languages"); // the first lines
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("editable");
        QTest::newRow("American English only")
            << "DejaVuSans.ttf"
            << "Microsoft Unicode"
            << "English, American" << QStringList{"English, American"} << true << false << true
            << true;
        QTest::newRow("Macintosh") << "DejaVuSans.ttf"
                                   << "Macintosh"
                                   << "0" << QStringList{"0"} << false << false << false << true;
        QTest::newRow("another Windows language")
            << "FreeSans.ttf"
            << "Microsoft Unicode"
            << "German, German (Standard)" << QStringList{"Bulgarian",
                                                          "Catalan",
                                                          "Czech",
                                                          "Danish",
                                                          "German, German (Standard)",
                                                          "Greek",
                                                          "English, American"}
            << true << true << false << true;
        QTest::newRow("a language the table does not name")
            << "FreeSans.ttf"
            << "Microsoft Unicode"
            << "Unknown [1057]" << QStringList{"Bulgarian"} << true << true << false << true;
        QTest::newRow("Japanese Macintosh names are kept")
            << "ipag.ttf"
            << "Macintosh 1"
            << "11" << QStringList{"11"} << false << false << false << false;
    }

    void pairsAndLanguages() {
        QFETCH(QString, file);
        QFETCH(QString, pair);
        QFETCH(QString, language);
        QFETCH(QStringList, languages);
        QFETCH(bool, add);
        QFETCH(bool, remove);
        QFETCH(bool, advanced);
        QFETCH(bool, editable);
        // The file name goes to Load as UTF-8 bytes.
        Font font = Load(file.toUtf8().constData());
        if (!font)
            QSKIP("font not installed");
        TNamingDlg dialog(*font);
        TNamingModel& model = dialog.Model();
        // A new dialog starts on the first pair and its first language.
        QCOMPARE(model.SelectedPair(), 0);
        QCOMPARE(model.SelectedLanguage(), 0);
        Choose(dialog, pair.toStdString(), language.toStdString());
        // Only as many leading lines as the row gives are compared, so the rest of a long list
        // does not matter.
        QCOMPARE(Lines(dialog.Languages()).mid(0, languages.size()), languages);
        QCOMPARE(model.CanAdd(), add);
        QCOMPARE(model.CanDelete(), remove);
        QCOMPARE(model.CanAdvanced(), advanced);
        QCOMPARE(model.Editable(), editable);
        QCOMPARE(dialog.AddButton()->isEnabled(), add);
        QCOMPARE(dialog.DeleteButton()->isEnabled(), remove);
        QCOMPARE(dialog.AdvancedButton()->isEnabled(), advanced);
        QCOMPARE(dialog.ReadOnlyNote()->isHidden(), editable);
        // Each of the rows shows the model field's check state and its Shown() text. In a locked
        // pair both the box and the edit are disabled, and the model refuses to toggle the box.
        for (int row = 0; row < kNamingRows; ++row) {
            const TNameField& f = model.Field(row);
            QCOMPARE(dialog.Row(row).Box()->isChecked(), f.Checked);
            QCOMPARE(dialog.Row(row).Edit()->text().toStdString(), f.Shown());
            if (!editable) {
                QVERIFY(!dialog.Row(row).Box()->isEnabled());
                QVERIFY(!dialog.Row(row).Edit()->isEnabled());
                QVERIFY(!model.SetChecked(row, !f.Checked));
            }
        }
        if (!editable) {
            // Locked rows still show what was read: the family row is checked and holds text.
            QVERIFY(model.Field(1).Checked); // the Japanese family name is shown
            QVERIFY(!model.Field(1).Text.empty());
        }
        // Accepting without edits reports no change, adds no undo step and leaves the font's bytes
        // identical.
        const auto before = qlrtest::SaveImage(*font);
        dialog.accept();
        QVERIFY(!dialog.FontChanged());
        QVERIFY(!font->UndoStore.CanUndo());
        QCOMPARE(qlrtest::SaveImage(*font), before);
    }

    void americanEnglishFixesItsThreeNames() {
        Font font = Load("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // Without a subfamily the row is checked over an empty text, which
        // is written only when the user types it.
        for (int i = font->Name->GetRecordCount(); i >= 1; --i) {
            // The loop counts down so that deleting a record does not shift the records still to
            // be visited; every Windows subfamily record is removed.
            const qlr::TOneRec r = font->Name->GetRecord(i);
            if (r.PlatformID == 3 && r.NameID == 2)
                font->Name->DeleteRecord(i);
        }
        const auto before = qlrtest::SaveImage(*font);
        TNamingDlg dialog(*font);
        TNamingModel& model = dialog.Model();
        Choose(dialog, "Microsoft Unicode", "English, American");
        // Family, subfamily and full name are fixed: always checked, with a disabled box, but
        // their text can still be edited.
        for (int row : {1, 2, 4}) {
            QVERIFY(dialog.Row(row).Box()->isChecked());
            QVERIFY(!dialog.Row(row).Box()->isEnabled());
            QVERIFY(dialog.Row(row).Edit()->isEnabled());
        }
        QCOMPARE(dialog.Row(1).Edit()->text(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(dialog.Row(2).Edit()->text(), QString());
        QVERIFY(!model.SetChecked(1, false)); // fixed
        // The empty subfamily is not written on accept, so the font stays byte-identical.
        dialog.accept();
        QVERIFY(!dialog.FontChanged());
        QCOMPARE(qlrtest::SaveImage(*font), before);

        TNamingDlg typed(*font);
        typed.show();
        Choose(typed, "Microsoft Unicode", "English, American");
        // Typing into the subfamily edit of a second dialog is enough for accept to write the (3,
        // 1, 1033) subfamily record.
        QTest::keyClicks(typed.Row(2).Edit(), "Book");
        typed.accept();
        QVERIFY(typed.FontChanged());
        QCOMPARE(Text(*font->Name, 3, 1, 1033, 2), std::optional<std::string>("Book"));
    }

    void checkingABoxStartsAnEmptyName() {
        Font font = Load("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        TNamingDlg dialog(*font);
        dialog.show();
        TNamingModel& model = dialog.Model();
        Choose(dialog, "Microsoft Unicode", "English, American");
        const TNameFieldRow& trademark = dialog.Row(7);
        // A missing name shows the text "not included." in a disabled edit.
        QCOMPARE(trademark.Edit()->text(), QStringLiteral("not included."));
        QVERIFY(!trademark.Edit()->isEnabled());

        trademark.Box()->click();
        // Checking the box enables and clears the edit and puts an empty record into the model's
        // table at once.
        QVERIFY(trademark.Edit()->isEnabled());
        QCOMPARE(trademark.Edit()->text(), QString());
        QCOMPARE(Text(model.Table(), 3, 1, 1033, 7), std::optional<std::string>(""));
        // Typed text reaches the table only through WriteBack.
        QTest::keyClicks(trademark.Edit(), "DejaVu is a trademark");
        QVERIFY(model.WriteBack());
        QCOMPARE(Text(model.Table(), 3, 1, 1033, 7),
                 std::optional<std::string>("DejaVu is a trademark"));

        // Unchecking removes the record at once; the font has not changed yet.
        dialog.Row(0).Box()->click();
        QVERIFY(!Text(model.Table(), 3, 1, 1033, 0));
        // The font's own name table keeps the record until accept applies the model's table.
        QVERIFY(Text(*font->Name, 3, 1, 1033, 0));
        dialog.accept();
        QVERIFY(dialog.FontChanged());
        QVERIFY(!Text(*font->Name, 3, 1, 1033, 0));
        // Applying the names creates an undo step called "Names".
        QCOMPARE(font->UndoStore.GetUndoName(), std::string("Names"));
    }

    // An empty refusal means the text must be accepted. Mac Roman takes é, ©, ™ and ﬁ but not Ł or
    // ź; the family row allows 31 characters; and 40000 characters stored as UTF-16 take 80000
    // bytes, more than a 16-bit length can describe, hence the "64 KB" refusal.
    void textsThatDoNotFitAreRefused_data() {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::newRow("Mac Roman lacks the letters")
            << "Macintosh"
            << "0" << 0 << QStringLiteral("Łódź") << "cannot be stored for Macintosh";
        QTest::newRow("Mac Roman has these") << "Macintosh"
                                             << "0" << 0 << QStringLiteral("Café © ™ ﬁ") << "";
        QTest::newRow("any character under Unicode")
            << "Microsoft Unicode"
            << "English, American" << 0 << QStringLiteral("漢字 😀") << "";
        QTest::newRow("family of 32 characters")
            << "Microsoft Unicode"
            << "English, American" << 1 << QString(32, 'f') << "at most 31 characters";
        QTest::newRow("family of 31 characters")
            << "Microsoft Unicode"
            << "English, American" << 1 << QString(31, 'f') << "";
        QTest::newRow("more than the table holds")
            << "Microsoft Unicode"
            << "English, American" << 0 << QString(40000, 'x') << "64 KB";
    }

    void textsThatDoNotFitAreRefused() {
        QFETCH(QString, pair);
        QFETCH(QString, language);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        Font font = Load("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // A model on its own, without a dialog, so SetText and WriteBack are called directly.
        TNamingModel model(*font);
        QVERIFY(Select(model, pair.toStdString(), language.toStdString()));
        // The records and the key are captured before the edit, so a refusal can be checked
        // against the records and an acceptance can be checked under the same key.
        const auto records = model.Table().Records();
        const TNameKey key = model.CurrentKey();
        model.SetText(row, text.toStdString());
        const bool written = model.WriteBack();
        QCOMPARE(written, refusal.isEmpty());
        if (!written) {
            // The refusal names the reason and the row's subject, and the table is left as it was.
            QVERIFY(messages_.Contains(refusal.toStdString()));
            QVERIFY(messages_.Contains(model.Field(row).Subject));
            QCOMPARE(model.Table().Records(), records);
            // The selection stays until the text is mended; OK applies nothing.
            QVERIFY(!model.SelectPair(model.SelectedPair() == 0 ? 1 : 0));
            // While the text is refused, Apply also refuses and no undo step appears.
            QVERIFY(!model.Apply(*font));
            QVERIFY(!font->UndoStore.CanUndo());
            return;
        }
        bool changed = false;
        // Apply reports through its out-parameter whether the font changed.
        QVERIFY(model.Apply(*font, &changed));
        QVERIFY(changed);
        QCOMPARE(Text(*font->Name, key.PlatformID, key.EncodingID, key.LanguageID,
                      model.Field(row).NameID),
                 std::optional<std::string>(text.toStdString()));
        if (key.PlatformID == 1) { // stored as Mac OS Roman bytes
            const auto& r = font->Name->Records();
            const auto it = std::find_if(r.begin(), r.end(), [](const qlr::TNameRecord& x) {
                return x.PlatformID == 1 && x.NameID == 0;
            });
            QVERIFY(it != r.end());
            // One Mac Roman byte per character: "Café © ™ ﬁ" is 10 characters and 10 bytes.
            QCOMPARE(it->Bytes, qlr::Utf8ToMacRoman(text.toStdString()));
            QCOMPARE(it->Bytes.size(), size_t(text.size()));
        }
    }

    void namesLongerThanTheEditsAreKeptAsRead() {
        Font font = Load("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // A family of 40 characters, longer than the edit's 31-character limit, is stored directly
        // in the font.
        const std::string family(40, 'F');
        QVERIFY(font->Name->SetMicrosoftName(1, 1033, family));
        TNamingDlg dialog(*font);
        dialog.show();
        Choose(dialog, "Microsoft Unicode", "English, American");
        // The edit still shows all 40 characters it read.
        QCOMPARE(dialog.Row(1).Edit()->text().toStdString(), family);
        // Editing another row gives OK something to write, and the untouched family must come back
        // as read, not cut to fit.
        QTest::keyClicks(dialog.Row(5).Edit(), "!");
        dialog.accept();
        QVERIFY(dialog.FontChanged());
        std::string kept;
        QVERIFY(font->Name->GetMicrosoftName(1, 1033, kept));
        QCOMPARE(kept, family);
        // A new family name keeps to the limit of the edit.
        TNamingDlg again(*font);
        Choose(again, "Macintosh", "0");
        QCOMPARE(again.Row(1).Edit()->maxLength(), 31);
    }

    void deleteLeavesALanguageThatHasMoreNames() {
        Font font = Load("FreeSans.ttf");
        if (!font)
            QSKIP("FreeSans.ttf is not installed");
        // A German designer record (name ID 9) lies outside the dialog's rows.
        QVERIFY(font->Name->SetRecord({3, 1, 1031, 9, "Entwerfer"}));
        TNamingModel model(*font);
        QVERIFY(Select(model, "Microsoft Unicode", "German, German (Standard)"));
        // Deleting German removes its row names, but the language stays listed because the
        // designer record is still there.
        QVERIFY(model.DeleteLanguage());
        QVERIFY(LanguageIndex(model, "German, German (Standard)") >= 0);
        QVERIFY(!Text(model.Table(), 3, 1, 1031, 2));
        QCOMPARE(Text(model.Table(), 3, 1, 1031, 9), std::optional<std::string>("Entwerfer"));
        QVERIFY(Select(model, "Microsoft Unicode", "Czech"));
        // Czech has nothing else left, so it disappears from the list and the selection falls back
        // to the first language.
        QVERIFY(model.DeleteLanguage());
        QCOMPARE(LanguageIndex(model, "Czech"), -1);
        QCOMPARE(model.SelectedLanguage(), 0);
        // American English cannot be deleted.
        QVERIFY(Select(model, "Microsoft Unicode", "English, American"));
        // Deleting American English is refused.
        QVERIFY(!model.DeleteLanguage());
    }

    void addLanguageAddsEightEmptyNames() {
        Font font = Load("FreeSans.ttf");
        if (!font)
            QSKIP("FreeSans.ttf is not installed");
        TNamingDlg dialog(*font);
        TNamingModel& model = dialog.Model();
        Choose(dialog, "Microsoft Unicode", "Danish");
        const auto offered = model.LanguagesToAdd();
        QCOMPARE(offered.size(), LocaleLanguages.size() - 26); // three of the 29 are unknown
        // Languages the table already has, such as Danish, are not offered; the offered list
        // starts at Albanian.
        QVERIFY(std::find(offered.begin(), offered.end(), "Danish") == offered.end());
        QCOMPARE(offered.front(), std::string("Albanian"));

        // Nothing chosen: nothing added.
        WhenShown<TAddLocalLanguageDataForm>([](TAddLocalLanguageDataForm& form) {
            // Accepting the form with nothing selected adds nothing: the model's records still
            // equal the font's.
            QCOMPARE(form.List()->count(), 24);
            form.accept();
        });
        dialog.AddClicked();
        QCOMPARE(model.Table().Records(), font->Name->Records());

        WhenShown<TAddLocalLanguageDataForm>([](TAddLocalLanguageDataForm& form) {
            // The form's entry is spelled "English, Britsh", and the lookup must match it exactly.
            const auto found = form.List()->findItems("English, Britsh", Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            form.List()->setCurrentItem(found.first());
            form.accept();
        });
        dialog.AddClicked();
        // The new language gets eight records, name IDs 0 to 7, each with empty text, under
        // language ID 2057.
        for (uint16_t id = 0; id < 8; ++id)
            QCOMPARE(Text(model.Table(), 3, 1, 2057, id), std::optional<std::string>(""));
        // The selection goes back to the first platform and its first language.
        QCOMPARE(model.SelectedPair(), 0);
        // Both the model and the platform list go back to row 0, which is why the new language is
        // not found until the Windows pair is selected again.
        QCOMPARE(model.SelectedLanguage(), 0);
        QCOMPARE(dialog.Platforms()->currentIndex().row(), 0);
        QVERIFY(LanguageIndex(model, "English, Britsh") < 0); // listed under Windows only
        QVERIFY(Select(model, "Microsoft Unicode", "English, Britsh"));
        // Every row of the new language is checked and empty.
        for (int row = 0; row < kNamingRows; ++row) {
            QVERIFY(model.Field(row).Checked);
            QCOMPARE(model.Field(row).Text, std::string());
        }
        dialog.accept();
        QVERIFY(dialog.FontChanged());
        // On accept the empty records reach the font.
        QCOMPARE(Text(*font->Name, 3, 1, 2057, 4), std::optional<std::string>(""));
    }

    void advancedShowsAndWritesOnlyTheSelectedLanguage() {
        Font font = Load("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // The German designer and a Macintosh record with name ID 12 are added, to show that the
        // Advanced form touches only the selected language.
        QVERIFY(font->Name->SetRecord({3, 1, 1031, 9, "Entwerfer"}));
        QVERIFY(font->Name->SetRecord({1, 0, 0, 12, "mac.example"}));
        const auto original = font->Name->Records();
        TNamingDlg dialog(*font);
        TNamingModel& model = dialog.Model();
        QVERIFY(Select(model, "Microsoft Unicode", "English, American"));

        // OK without edits writes nothing.
        {
            // The form's first field shows name ID 8 of the selected language, and rows missing in
            // that language are unchecked with the "not included." text.
            TAdvancedNamingForm form(model);
            QCOMPARE(form.Fields()[0].Text, *Text(*font->Name, 3, 1, 1033, 8));
            QVERIFY(!form.Fields()[1].Checked); // not the German designer
            QCOMPARE(form.Row(1).Edit()->text(), QStringLiteral("not included."));
            QVERIFY(!form.Fields()[4].Checked); // not the Macintosh link
            // The Advanced edits allow up to 1024 characters.
            QCOMPARE(form.Row(0).Edit()->maxLength(), 1024);
            form.accept();
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QCOMPARE(model.Table().Records(), original);
        }
        // A designer of 1025 characters is refused and the form stays open.
        {
            // Checking a box clears its edit but leaves the model's table alone while the form is
            // open.
            TAdvancedNamingForm form(model);
            form.Row(1).Box()->click();
            QCOMPARE(form.Row(1).Edit()->text(), QString());
            QVERIFY(model.Table().Records() == original); // nothing while open
            // A designer of 1025 characters is refused on accept: the form stays open, a message
            // names the limit, and the table is unchanged. At 1024 characters it is accepted.
            EditNameField(form.Fields()[1], std::string(1025, 'd'));
            form.accept();
            QVERIFY(form.result() != QDialog::Accepted);
            QVERIFY(messages_.Contains("at most 1024 characters"));
            QCOMPARE(model.Table().Records(), original);
            EditNameField(form.Fields()[1], std::string(1024, 'd'));
            form.accept();
            QCOMPARE(form.result(), int(QDialog::Accepted));
        }
        // Only the selected language's designer changed; the German designer and both Macintosh
        // records still hold what they held.
        QCOMPARE(Text(model.Table(), 3, 1, 1033, 9),
                 std::optional<std::string>(std::string(1024, 'd')));
        QCOMPARE(Text(model.Table(), 3, 1, 1031, 9), std::optional<std::string>("Entwerfer"));
        QCOMPARE(Text(model.Table(), 1, 0, 0, 12), std::optional<std::string>("mac.example"));
        QCOMPARE(Text(model.Table(), 1, 0, 0, 8), Text(*font->Name, 1, 0, 0, 8));
        // Cancel writes nothing.
        {
            TAdvancedNamingForm form(model);
            form.Row(0).Box()->click();
            form.reject();
        }
        // The unchecked name ID 8 is still in the table after Cancel.
        QVERIFY(Text(model.Table(), 3, 1, 1033, 8));
    }

    void copyAndPasteAcrossLanguages() {
        Font font = Load("FreeSans.ttf");
        if (!font)
            QSKIP("FreeSans.ttf is not installed");
        TNamingDlg dialog(*font);
        TNamingModel& model = dialog.Model();
        // Paste is disabled until something has been copied.
        QVERIFY(!dialog.PasteButton()->isEnabled());
        QVERIFY(Select(model, "Microsoft Unicode", "English, American"));
        const TNamingFields english = model.Fields();
        model.Copy();
        QVERIFY(model.CanPaste());
        QVERIFY(Select(model, "Microsoft Unicode", "Danish"));
        // Pasting English into Danish (1030) copies every checked row's text and removes the
        // records of the unchecked rows; each row index is used as the name ID.
        QVERIFY(model.Paste());
        for (int row = 0; row < kNamingRows; ++row) {
            QCOMPARE(model.Field(row).Checked, english[size_t(row)].Checked);
            if (english[size_t(row)].Checked)
                QCOMPARE(*Text(model.Table(), 3, 1, 1030, uint16_t(row)),
                         english[size_t(row)].Text);
            else
                QVERIFY(!Text(model.Table(), 3, 1, 1030, uint16_t(row)));
        }
        // Danish has only a subfamily: pasted over American English, the fixed
        // rows keep their names and take the subfamily, never the placeholder.
        QVERIFY(Select(model, "Microsoft Unicode", "Greek"));
        // The Greek subfamily must exist, since it is dereferenced; it becomes the expected
        // subfamily after the paste.
        const std::string greek = *Text(model.Table(), 3, 1, 1032, 2);
        model.Copy();
        QVERIFY(Select(model, "Microsoft Unicode", "English, American"));
        QVERIFY(model.Paste());
        // The family (1) and full name (4) of American English keep their own texts, while the
        // subfamily (2) takes the Greek text.
        QCOMPARE(Text(model.Table(), 3, 1, 1033, 1), Text(*font->Name, 3, 1, 1033, 1));
        QCOMPARE(Text(model.Table(), 3, 1, 1033, 4), Text(*font->Name, 3, 1, 1033, 4));
        QCOMPARE(Text(model.Table(), 3, 1, 1033, 2), std::optional<std::string>(greek));
        QVERIFY(!Text(model.Table(), 3, 1, 1033, 0)); // unchecked in Greek
        // No record may contain the "not included." text.
        for (const qlr::TNameRecord& r : model.Table().Records())
            QVERIFY(qlr::TFTname::DecodeText(r.PlatformID, r.EncodingID, r.Bytes) !=
                    "not included.");

        // What Macintosh Roman cannot store is refused on paste.
        QVERIFY(Select(model, "Microsoft Unicode", "English, American"));
        // © exists in Mac Roman but 漢字 does not, so pasting onto Macintosh is refused with a
        // message and leaves the table unchanged.
        model.SetText(0, "© 漢字");
        QVERIFY(model.WriteBack());
        model.Copy();
        const auto records = model.Table().Records();
        QVERIFY(Select(model, "Macintosh", "0"));
        QVERIFY(!model.Paste());
        QVERIFY(messages_.Contains("cannot be stored for Macintosh"));
        QCOMPARE(model.Table().Records(), records);
    }

    void okCancelAndUndo() {
        Font font = Load("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // Modified is cleared so the test can tell whether OK or Cancel sets it.
        font->Modified = false;
        const auto original = qlrtest::SaveImage(*font);
        {
            TNamingDlg dialog(*font);
            dialog.show();
            // Without a Choose call the edit belongs to the first pair and language the dialog
            // opens on.
            QTest::keyClicks(dialog.Row(0).Edit(), " edited");
            dialog.Row(7).Box()->click();
            dialog.reject();
        }
        QVERIFY(!font->Modified);
        QVERIFY(!font->UndoStore.CanUndo());
        QCOMPARE(qlrtest::SaveImage(*font), original);

        TNamingDlg dialog(*font);
        dialog.show();
        QTest::keyClicks(dialog.Row(0).Edit(), " edited");
        dialog.findChild<QPushButton*>("OKButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.FontChanged());
        QVERIFY(font->Modified);
        QCOMPARE(font->UndoStore.GetUndoName(), std::string("Names"));
        const auto edited = qlrtest::SaveImage(*font);
        // fontTools' getName takes name ID, platform, encoding and language: name ID 0 under (1,
        // 0, 0), where the test expects the edit typed into row 0 of the opening selection to
        // land.
        const qlrtest::ProcessResult check = dialogtest::FontToolsCheck(
            edited, "name = font['name'].getName(0, 1, 0, 0).toUnicode()\n"
                    "assert name.endswith(' edited'), name\n");
        QVERIFY2(check.exitCode == 0, check.err.c_str());
        std::string log;
        // The edited font must pass the OTS sanitizer, and Undo must then restore the original
        // bytes.
        QVERIFY2(qlrtest::OtsAccepts(edited, log), log.c_str());
        QVERIFY(font->UndoStore.Undo());
        QCOMPARE(qlrtest::SaveImage(*font), original);
    }

    void okNamesARefusedTextOnceAndStaysOpen() {
        Font font = Load("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        const auto original = qlrtest::SaveImage(*font);
        TNamingDlg dialog(*font);
        dialog.show();
        // An active window is needed for focus changes to produce the focus-out that checks the
        // text.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        Choose(dialog, "Macintosh", "0");
        dialog.Row(0).Edit()->setFocus();
        // TypeText is used because Ł and ź are beyond Latin-1; Mac Roman cannot store them.
        TypeText(dialog.Row(0).Edit(), QStringLiteral(" Łódź"));
        // Clicking OK moves the focus out of the edit and presses OK: one message.
        QTest::mouseClick(dialog.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        // Exactly one message: the focus-out and the OK press must not each report the refusal.
        QCOMPARE(messages_.entries.size(), size_t(1));
        QVERIFY(messages_.Contains("copyright notice cannot be stored for Macintosh"));
        // The dialog stays open and nothing is applied.
        QVERIFY(dialog.isVisible());
        QVERIFY(!font->UndoStore.CanUndo());
        // Leaving for another row names it too; Cancel then drops the edit silently.
        dialog.Row(0).Edit()->setFocus();
        TypeText(dialog.Row(0).Edit(), QStringLiteral("!"));
        // Leaving row 0 for row 5 reports the refused text again, which makes the second message.
        dialog.Row(5).Edit()->setFocus();
        QCOMPARE(messages_.entries.size(), size_t(2));
        // Cancel reports nothing, closes the dialog and leaves the font's bytes unchanged.
        QTest::mouseClick(dialog.findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
        QCOMPARE(messages_.entries.size(), size_t(2));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(qlrtest::SaveImage(*font), original);
    }

    void aFontWithoutNamesDisablesTheGroups() {
        Font font = Load("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // Always deleting record 1 empties the table whatever the count is.
        while (font->Name->GetRecordCount() > 0)
            font->Name->DeleteRecord(1);
        TNamingDlg dialog(*font);
        // With no records there are no pairs, so the groups, Add and the row boxes are disabled,
        // and accepting changes nothing.
        QVERIFY(!dialog.Model().HasPairs());
        QVERIFY(!dialog.Platforms()->parentWidget()->isEnabled());
        QVERIFY(!dialog.AddButton()->isEnabled());
        QVERIFY(!dialog.Row(0).Box()->isEnabled());
        dialog.accept();
        QVERIFY(!dialog.FontChanged());
    }
};

QTEST_MAIN(NamingDialogTest)
#include "naming_dialog_qtest.moc"

// The three table dialogs of the names, mappings and platforms on real fonts:
// OK without edits and Cancel after edits leave the saved font byte-identical;
// OK after edits gives a font that ots-sanitize accepts and fontTools reads
// with the new names and mappings, and Undo takes it back byte for byte.
// The quick run takes the fixed handful of fonts; with QLR_DIALOG_CORPUS set
// (scripts/corpus-check) every installed TrueType font.
#include "dialog_test_fonts.h"
#include "dialogs/mapping_dialog.h"
#include "dialogs/naming_dialog.h"
#include "dialogs/platform_dialog.h"
#include "font/character_code.h"
#include "platform/user_messages.h"
#include "support/sfnt_tables.h"

#include <QtTest>
#include <cstdlib>

namespace {

using Font = std::unique_ptr<qlr::TFTfont>;

// The edit each dialog makes, and the fontTools check of its result.
struct TEdit {
    bool made = false;
    std::string check; // Python, run on the saved font
};

// A Python expression for a UTF-8 text, whatever characters it holds.
std::string PyString(const std::string& utf8) {
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : utf8) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return "bytes.fromhex('" + hex + "').decode('utf-8')";
}

// Appends to the copyright notice (or adds one) of the first Windows pair
// whose names are edited, else of the first other one.
TEdit EditNames(TNamingModel& model) {
    TEdit edit;
    std::vector<int> order;
    const auto lines = model.PairLines();
    for (int windows : {1, 0})
        for (int pair = 0; pair < int(lines.size()); ++pair)
            if ((lines[size_t(pair)].rfind("Microsoft", 0) == 0) == (windows == 1))
                order.push_back(pair);
    for (int pair : order) {
        if (!model.SelectPair(pair) || !model.Editable() || model.LanguageLines().empty())
            continue;
        const TNameKey key = model.CurrentKey();
        const std::string text =
            (model.Field(0).Checked ? model.Field(0).Text + " " : std::string()) + "(edited)";
        if (!model.Field(0).Checked && !model.SetChecked(0, true))
            return edit;
        model.SetText(0, text);
        if (!model.WriteBack())
            return edit;
        edit.made = true;
        edit.check = "r = font['name'].getName(0, " + std::to_string(key.PlatformID) + ", " +
                     std::to_string(key.EncodingID) + ", " + std::to_string(key.LanguageID) +
                     ")\nassert r is not None and r.toUnicode() == " + PyString(text) + ", r\n";
        return edit;
    }
    return edit;
}

// Maps a free code near the top of an editable subtable's range (above
// 0xFFFF where the subtable takes it) to glyph 1.
TEdit EditMappings(TMappingModel& model) {
    TEdit edit;
    const auto lines = model.SubtableLines();
    int chosen = -1;
    for (int k = 0; k < int(lines.size()); ++k) {
        model.SelectSubtable(k);
        if (!model.Editable())
            continue;
        if (chosen < 0 || model.MaxCode() > 0xFFFF)
            chosen = k;
    }
    if (chosen < 0 || model.GlyphCount() < 2)
        return edit;
    model.SelectSubtable(chosen);
    model.SetCurrentGlyph(1);
    const qlr::TCmapEncoding& enc = *model.Table().GetEncoding(chosen + 1);
    uint32_t code = model.MaxCode() - 2;
    while (code > 0 && std::any_of(enc.Mappings.begin(), enc.Mappings.end(),
                                   [code](const qlr::TCmapMapping& m) { return m.Code == code; }))
        --code;
    model.EntryEdited("U+" + qlr::FormatCharacterCode(code, true));
    if (model.Code() != code)
        return edit;
    model.Add(0);
    edit.made = true;
    edit.check = "m = font['cmap'].getcmap(" + std::to_string(enc.PlatformID) + ", " +
                 std::to_string(enc.EncodingID) + ").cmap\nassert m.get(" + std::to_string(code) +
                 ") == font.getGlyphOrder()[1], m.get(" + std::to_string(code) + ")\n";
    return edit;
}

// Deletes the Macintosh pair when another pair has a family name; otherwise
// adds "Apple Unicode 2.0" when offered.
TEdit EditPlatforms(TPlatformModel& model) {
    TEdit edit;
    const auto lines = model.Lines();
    const auto mac = std::find(lines.begin(), lines.end(), "Macintosh");
    const bool windowsFamily =
        model.Names() &&
        std::any_of(model.Names()->Records().begin(), model.Names()->Records().end(),
                    [](const qlr::TNameRecord& r) { return r.PlatformID == 3 && r.NameID == 1; });
    if (mac != lines.end() && windowsFamily) {
        model.Select(int(mac - lines.begin()));
        if (!model.Delete(false))
            return edit;
        edit.made = true;
        edit.check = "assert font['cmap'].getcmap(1, 0) is None\n"
                     "assert not [r for r in font['name'].names\n"
                     "           if (r.platformID, r.platEncID) == (1, 0)]\n";
        return edit;
    }
    const auto offered = model.AddCandidates();
    if (std::find(offered.begin(), offered.end(), "Apple Unicode 2.0") == offered.end() ||
        !model.Add("Apple Unicode 2.0"))
        return edit;
    edit.made = true;
    edit.check = "assert font['cmap'].getcmap(0, 3) is not None\n"
                 "assert font['name'].getName(2, 0, 3, 0) is not None\n";
    return edit;
}

void CheckEdited(const std::vector<uint8_t>& image, const std::string& checks) {
    std::string log;
    QVERIFY2(qlrtest::OtsAccepts(image, log), log.c_str());
    const qlrtest::ProcessResult check = dialogtest::FontToolsCheck(image, checks);
    QVERIFY2(check.exitCode == 0, (check.out + check.err).c_str());
}

} // namespace

class TableDialogsRoundTripTest : public QObject {
    Q_OBJECT

private:
    qlr::RecordingMessages messages_;
    std::unique_ptr<qlr::ScopedMessages> scope_;

private slots:
    void init() {
        messages_ = {};
        messages_.AnswerAlways(qlr::MessageAnswer::Yes);
        scope_ = std::make_unique<qlr::ScopedMessages>(messages_);
    }
    void cleanup() { scope_.reset(); }

    void dialogsKeepOrChangeExactly_data() {
        QTest::addColumn<QString>("path");
        const char* corpus = std::getenv("QLR_DIALOG_CORPUS");
        const std::vector<std::string> fonts =
            corpus && *corpus ? qlrtest::AllSystemFonts() : qlrtest::QuickCorpus();
        for (const std::string& path : fonts)
            QTest::newRow(qlrtest::FontTestName(path).c_str()) << QString::fromStdString(path);
        if (fonts.empty())
            QTest::newRow("none") << QString();
    }

    void dialogsKeepOrChangeExactly() {
        QFETCH(QString, path);
        Font font = dialogtest::LoadFont(path.toStdString());
        if (!font)
            QSKIP("font not installed or not loaded");
        font->Modified = false;
        const std::vector<uint8_t> original = qlrtest::SaveImage(*font);

        // OK without edits.
        {
            TNamingDlg names(*font);
            names.accept();
            QVERIFY(!names.FontChanged());
            TMappingDlg mappings(*font);
            mappings.accept();
            QVERIFY(!mappings.FontChanged());
            TPlatformDlg platforms(*font);
            platforms.accept();
            QVERIFY(!platforms.FontChanged());
        }
        QVERIFY(!font->Modified);
        QVERIFY(!font->UndoStore.CanUndo());

        // Edits, then Cancel.
        {
            TNamingDlg names(*font);
            EditNames(names.Model());
            names.reject();
            TMappingDlg mappings(*font);
            EditMappings(mappings.Model());
            mappings.reject();
            TPlatformDlg platforms(*font);
            EditPlatforms(platforms.Model());
            platforms.reject();
        }
        QVERIFY(!font->Modified);
        QVERIFY(!font->UndoStore.CanUndo());
        QVERIFY(qlrtest::SaveImage(*font) == original);

        // Edits, then OK: each one step; one save shows all three; then Undo.
        int steps = 0;
        std::string checks;
        const auto stepped = [&](bool changed, const TEdit& edit, const char* name) {
            QCOMPARE(changed, edit.made);
            if (!edit.made)
                return;
            ++steps;
            QCOMPARE(font->UndoStore.GetUndoName(), std::string(name));
            checks += edit.check;
        };
        {
            TNamingDlg names(*font);
            const TEdit edit = EditNames(names.Model());
            names.accept();
            stepped(names.FontChanged(), edit, "Names");
        }
        {
            TMappingDlg mappings(*font);
            const TEdit edit = EditMappings(mappings.Model());
            mappings.accept();
            stepped(mappings.FontChanged(), edit, "Character Mapping");
        }
        {
            TPlatformDlg platforms(*font);
            const TEdit edit = EditPlatforms(platforms.Model());
            platforms.accept();
            stepped(platforms.FontChanged(), edit, "Platforms");
        }
        // Every font has names and mappings to edit; not every one a platform.
        QVERIFY(steps >= 2);
        QVERIFY(font->Modified);
        CheckEdited(qlrtest::SaveImage(*font), checks);
        for (int k = 0; k < steps; ++k)
            QVERIFY(font->UndoStore.Undo());
        QVERIFY(!font->UndoStore.CanUndo());
        QVERIFY(qlrtest::SaveImage(*font) == original);
    }
};

QTEST_MAIN(TableDialogsRoundTripTest)
#include "table_dialogs_roundtrip_qtest.moc"

// The header and metrics dialogs with the Unicode and code page range
// dialogs, on copies of real fonts: what each control shows, what OK writes,
// what it keeps, and what it refuses.
#include "dialogs/header_dialog.h"
#include "dialogs/metrics_dialog.h"
#include "dialogs/metrics_lists.h"
#include "dialogs/range_dialogs.h"
#include "dialogs/range_names.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"
#include "table_dialog_fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QtTest>

using dialogtest::EditedFont;
using dialogtest::SystemFont;
using qlr::TFTfont;

namespace {

// findChild returns null when no descendant has that name and type. Callers use the result without
// a check, so each name must match the form's object name.
template <typename T>
T* Child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// QSpinBox::setValue clamps to the box's range. A case that reads the value back therefore also
// shows the range holds it, such as the negative minor revision.
void SetNumber(QWidget* form, const char* name, int value) {
    Child<QSpinBox>(form, name)->setValue(value);
}

// Picks the combo box item with the text, as the user does.
bool Pick(QWidget* form, const char* name, const QString& text) {
    // findText needs an exact match. When no item matches, false is returned, so the caller can
    // QVERIFY it.
    auto* combo = Child<QComboBox>(form, name);
    const int index = combo->findText(text);
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is emitted by hand to run the form's handling
    // of a user's pick.
    emit combo->activated(index);
    return true;
}

QString Shown(QWidget* form, const char* name) {
    // For a stored value with no list item, the tests below expect its number as the shown text.
    return Child<QComboBox>(form, name)->currentText();
}

std::unique_ptr<TFTfont> DejaVu() {
    // Each call returns a new font object. A check can therefore compare with an untouched
    // DejaVuSans, as the units per em case does with GetMetric(37).
    return SystemFont("DejaVuSans.ttf");
}

// DejaVuSans with an hdmx table, which depends on units per em.
std::unique_ptr<TFTfont> DejaVuWithHdmx() {
    return EditedFont("DejaVuSans.ttf", [](qlrtest::SfntTables& t) {
        // An hdmx table of version 0 with zero records and a record size of 0. HasKept looks for
        // it among the tables the font keeps unparsed.
        qlrtest::Bytes hdmx;
        qlrtest::PutU16(hdmx, 0);
        qlrtest::PutU16(hdmx, 0);
        qlrtest::PutU32(hdmx, 0);
        t["hdmx"] = hdmx;
    });
}

bool HasKept(const TFTfont& font, const char* tag) {
    // Tags are compared as numbers produced by StringToTag.
    for (const qlr::TFTunknown& t : font.UnknownTables)
        if (t.Tag == qlr::StringToTag(tag))
            return true;
    return false;
}

// A missing setup is skipped. edit runs on the open form and may check what it shows. check runs
// on the font after OK and returns false on a mismatch.
struct HeaderCase {
    const char* name;
    std::function<std::unique_ptr<TFTfont>()> font;
    std::function<void(TFTfont&)> setup;
    std::function<void(TFontHeaderForm&)> edit;
    std::function<bool(const TFTfont&)> check;
};

// Same roles as HeaderCase, but setup and check work on the font's OS/2 table.
struct MetricsCase {
    const char* name;
    std::function<std::unique_ptr<TFTfont>()> font;
    std::function<void(qlr::TFTos_2&)> setup;
    std::function<void(TFontMetricsForm&)> edit;
    std::function<bool(const qlr::TFTos_2&)> check;
};

constexpr int64_t kSecondsTo2020 = 3660681600; // 2020-01-01 00:00 since 1904

} // namespace

class HeaderMetricsDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Skips every test function when DejaVuSans is absent. The NotoSans case does its own skip
        // later.
        if (qlrtest::SystemFont("DejaVuSans.ttf").empty())
            QSKIP("DejaVuSans.ttf is not installed");
    }

    void headerShowsAndWritesEachField() {
        // 98304 = 1 * 65536 + 32768, so major 1 and minor 32768. Minor 0 then gives 65536. For
        // -65537 the parts are -1 and -1: -1 * 65536 - 1.
        const std::vector<HeaderCase> cases = {
            {"revision 98304 shows 1 and 32768; minor 0 gives 65536", DejaVu,
             [](TFTfont& f) { f.Head->FontRevision = 98304; },
             [](TFontHeaderForm& d) {
                 QCOMPARE(Child<QSpinBox>(&d, "seFontRevisionMajorVersion")->value(), 1);
                 QCOMPARE(Child<QSpinBox>(&d, "seFontRevisionMinorVersion")->value(), 32768);
                 SetNumber(&d, "seFontRevisionMinorVersion", 0);
             },
             [](const TFTfont& f) { return f.Head->FontRevision == 65536; }},
            {"a negative revision shows a negative minor and comes back", DejaVu,
             [](TFTfont& f) { f.Head->FontRevision = -65537; },
             [](TFontHeaderForm& d) {
                 QCOMPARE(Child<QSpinBox>(&d, "seFontRevisionMajorVersion")->value(), -1);
                 QCOMPARE(Child<QSpinBox>(&d, "seFontRevisionMinorVersion")->value(), -1);
             },
             [](const TFTfont& f) { return f.Head->FontRevision == -65537; }},
            {"flag bits without a box are kept", DejaVu, [](TFTfont& f) { f.Head->Flags = 0x2A1F; },
             [](TFontHeaderForm& d) { Child<QCheckBox>(&d, "cbFlags1")->setChecked(false); },
             [](const TFTfont& f) { return f.Head->Flags == 0x2A1E; }},
            {"left side bearing box is the user's wish", DejaVu,
             [](TFTfont& f) { f.Head->Flags = 0; },
             [](TFontHeaderForm& d) { Child<QCheckBox>(&d, "cbFlags2")->setChecked(true); },
             [](const TFTfont& f) { return f.Head->Flags == 2; }},
            {"mac style bits without a box are kept", DejaVu,
             [](TFTfont& f) { f.Head->MacStyle = 0x0021; },
             [](TFontHeaderForm& d) {
                 Child<QCheckBox>(&d, "cbMacStyleBold")->setChecked(false);
                 Child<QCheckBox>(&d, "cbMacStyleItalic")->setChecked(true);
             },
             [](const TFTfont& f) { return f.Head->MacStyle == 0x0022; }},
            {"a direction hint the list lacks selects nothing and stays", DejaVu,
             [](TFTfont& f) { f.Head->FontDirectionHint = 5; },
             [](TFontHeaderForm& d) {
                 for (QRadioButton* b : d.findChildren<QRadioButton*>())
                     QVERIFY(!b->isChecked());
             },
             [](const TFTfont& f) { return f.Head->FontDirectionHint == 5; }},
            {"direction item 3 is -1",
             DejaVu,
             {},
             [](TFontHeaderForm& d) {
                 QVERIFY(Child<QRadioButton>(&d, "rbFontDirectionHint2")->isChecked());
                 Child<QRadioButton>(&d, "rbFontDirectionHint3")->setChecked(true);
             },
             [](const TFTfont& f) { return f.Head->FontDirectionHint == -1; }},
            {"units per em changes the field only and drops hdmx",
             DejaVuWithHdmx,
             {},
             [](TFontHeaderForm& d) {
                 QVERIFY(Child<QLabel>(&d, "lbUnitsPerEmNote")->text().contains("not scaled"));
                 SetNumber(&d, "seUnitsPerEm", 1000);
             },
             [](const TFTfont& f) {
                 return f.Head->UnitsPerEm == 1000 && !HasKept(f, "hdmx") &&
                        // Advance widths are not scaled with it.
                        f.Hmtx->GetMetric(37) == DejaVu()->Hmtx->GetMetric(37);
             }},
            {"unchanged units per em keeps hdmx",
             DejaVuWithHdmx,
             {},
             [](TFontHeaderForm& d) { SetNumber(&d, "seAscender", 1900); },
             [](const TFTfont& f) { return HasKept(f, "hdmx") && f.Hhea->Ascender == 1900; }},
            {"hhea fields",
             DejaVu,
             {},
             [](TFontHeaderForm& d) {
                 SetNumber(&d, "seAscender", -5);
                 SetNumber(&d, "seDescender", 32767);
                 SetNumber(&d, "seLineGap", -32768);
                 SetNumber(&d, "seLowestRecPPEM", 65535);
             },
             [](const TFTfont& f) {
                 return f.Hhea->Ascender == -5 && f.Hhea->Descender == 32767 &&
                        f.Hhea->LineGap == -32768 && f.Head->LowestRecPPEM == 65535;
             }},
            {"created from the date and time pickers",
             DejaVu,
             {},
             [](TFontHeaderForm& d) {
                 Child<QDateEdit>(&d, "dtCreatedDate")->setDate(QDate(2020, 1, 2));
                 Child<QTimeEdit>(&d, "dtCreatedTime")->setTime(QTime(3, 4, 5));
             },
             [](const TFTfont& f) {
                 return SecondsOfDate(f.Head->CreatedDate) ==
                            kSecondsTo2020 + 86400 + 3 * 3600 + 4 * 60 + 5 &&
                        f.Head->ModifiedDate == DejaVu()->Head->ModifiedDate;
             }},
        };
        // A QCOMPARE that fails inside an edit lambda only leaves the lambda. The test is still
        // marked failed, and c.name in the later checks shows which case it was.
        for (const HeaderCase& c : cases) {
            auto font = c.font();
            QVERIFY2(font, c.name);
            if (c.setup)
                c.setup(*font);
            TFontHeaderForm form(*font);
            c.edit(form);
            form.OkClicked();
            QVERIFY2(form.result() == QDialog::Accepted, c.name);
            QVERIFY2(c.check(*font), c.name);
        }
    }

    void headerRefusesWhatDoesNotFitAndAppliesNothing() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages scope(messages);
        auto font = DejaVu();
        const auto before = qlrtest::SaveImage(*font);
        TFontHeaderForm form(*font);
        // Ascender is set first. It is a valid field before the bad one, and the byte comparison
        // then shows nothing was applied at all.
        SetNumber(&form, "seAscender", 100); // a good field before the bad one
        // -32768 * 65536 - 1 = -2147483649, one below the smallest 32-bit value. So the revision
        // cannot be stored.
        SetNumber(&form, "seFontRevisionMajorVersion", -32768);
        SetNumber(&form, "seFontRevisionMinorVersion", -1);
        form.OkClicked();
        QVERIFY(form.result() != QDialog::Accepted);
        QCOMPARE(messages.entries.size(), size_t(1));
        QVERIFY(messages.Contains("font revision"));
        QVERIFY(qlrtest::SaveImage(*font) == before);

        // The model names the field; a units per em outside the range passes
        // only when it is the font's own value.
        THeaderFields fields = form.Original();
        fields.UnitsPerEm = 20000;
        QVERIFY(QString::fromStdString(CheckHeaderFields(fields, form.Original()))
                    .contains("Units per em"));
        THeaderFields odd = form.Original();
        odd.UnitsPerEm = 10;
        QVERIFY(CheckHeaderFields(odd, odd).empty());
        // 40000 is beyond the largest signed 16-bit value of 32767, even when units per em is
        // accepted.
        odd.Ascender = 40000;
        QVERIFY(QString::fromStdString(CheckHeaderFields(odd, odd)).contains("Ascender"));
    }

    void headerKeepsDatesItCannotShow() {
        // Created at the largest second count, modified before 1904 by its
        // sign: neither fits a picker, and OK keeps both bit for bit.
        auto font = EditedFont("DejaVuSans.ttf", [](qlrtest::SfntTables& t) {
            qlrtest::Bytes& head = t["head"];
            // In the head table, bytes 20 to 27 are the created date and byte 28 starts the
            // modified date. Setting its top bit to 0x80 makes that value negative.
            for (size_t i = 20; i < 28; ++i)
                head[i] = 0xFF;
            head[28] = 0x80;
        });
        QVERIFY(font);
        const auto before = qlrtest::SaveImage(*font);
        TFontHeaderForm form(*font);
        // OK is clicked with nothing edited, and the saved image must match byte for byte.
        form.OkClicked();
        QVERIFY(form.result() == QDialog::Accepted);
        QVERIFY(qlrtest::SaveImage(*font) == before);
    }

    void headerEntryIsOneUndoableStep() {
        auto font = DejaVuWithHdmx();
        const auto before = qlrtest::SaveImage(*font);
        bool seen = false;
        // The callback runs when the entry function shows a TFontHeaderForm and sets seen.
        dialogtest::WhenShown<TFontHeaderForm>(
            [](TFontHeaderForm* d) {
                SetNumber(d, "seUnitsPerEm", 1024);
                d->OkClicked();
            },
            &seen);
        // The entry returns true after OK, records one step named Header and drops hdmx because
        // units per em changed. One Undo brings hdmx and every other byte back.
        QVERIFY(ShowHeaderDialog(nullptr, *font));
        QVERIFY(seen);
        QCOMPARE(font->UndoStore.GetUndoName(), std::string("Header"));
        QVERIFY(!HasKept(*font, "hdmx"));
        QVERIFY(font->UndoStore.Undo());
        QVERIFY(qlrtest::SaveImage(*font) == before);

        dialogtest::WhenShown<TFontHeaderForm>(
            [](TFontHeaderForm* d) {
                SetNumber(d, "seUnitsPerEm", 1024);
                d->reject();
            },
            &seen);
        // After reject the entry returns false and the bytes stay as before.
        QVERIFY(!ShowHeaderDialog(nullptr, *font));
        QVERIFY(seen);
        QVERIFY(qlrtest::SaveImage(*font) == before);
    }

    void metricsShowsAndWritesEachField() {
        // NotoSans-Regular has an OS/2 table of version 4, and this case needs one.
        const auto os2v4 = [] { return SystemFont("NotoSans-Regular.ttf"); };
        // fsType 260 is 256 + 4, and 264 is 256 + 8, so bit 8 survives a pick. fsSelection 0x03C0
        // minus bit 6 plus bit 0 is 0x0381. Family class 2063 is 8 * 256 + 15, and 0x1403 is class
        // 20 with subclass 3.
        const std::vector<MetricsCase> cases = {
            {"weight 450 is shown as its number and kept", DejaVu,
             [](qlr::TFTos_2& t) { t.UsWeightClass = 450; },
             [](TFontMetricsForm& d) { QCOMPARE(Shown(&d, "cbusWeightClass"), QString("450")); },
             [](const qlr::TFTos_2& t) { return t.UsWeightClass == 450; }},
            {"weight 450 becomes 700 when Bold is picked", DejaVu,
             [](qlr::TFTos_2& t) { t.UsWeightClass = 450; },
             [](TFontMetricsForm& d) { QVERIFY(Pick(&d, "cbusWeightClass", "Bold")); },
             [](const qlr::TFTos_2& t) { return t.UsWeightClass == 700; }},
            {"weight 1000 and width 10 kept", DejaVu,
             [](qlr::TFTos_2& t) {
                 t.UsWeightClass = 1000;
                 t.UsWidthClass = 10;
             },
             [](TFontMetricsForm& d) {
                 QCOMPARE(Shown(&d, "cbusWeightClass"), QString("1000"));
                 QCOMPARE(Shown(&d, "cbusWidthClass"), QString("10"));
             },
             [](const qlr::TFTos_2& t) { return t.UsWeightClass == 1000 && t.UsWidthClass == 10; }},
            {"width Condensed",
             DejaVu,
             {},
             [](TFontMetricsForm& d) {
                 QCOMPARE(Shown(&d, "cbusWidthClass"), QString("Medium (normal)"));
                 QVERIFY(Pick(&d, "cbusWidthClass", "Condensed"));
             },
             [](const qlr::TFTos_2& t) { return t.UsWidthClass == 3; }},
            {"fsType 260 shows Preview & Print and keeps bit 8", DejaVu,
             [](qlr::TFTos_2& t) { t.FsType = 260; },
             [](TFontMetricsForm& d) {
                 QCOMPARE(Shown(&d, "cbfsType"), QString("Preview & Print"));
             },
             [](const qlr::TFTos_2& t) { return t.FsType == 260; }},
            {"fsType 260 to Editable keeps bit 8", DejaVu, [](qlr::TFTos_2& t) { t.FsType = 260; },
             [](TFontMetricsForm& d) { QVERIFY(Pick(&d, "cbfsType", "Editable")); },
             [](const qlr::TFTos_2& t) { return t.FsType == 264; }},
            {"fsType bits 1 to 3 of 6 show as the number", DejaVu,
             [](qlr::TFTos_2& t) { t.FsType = 6; },
             [](TFontMetricsForm& d) { QCOMPARE(Shown(&d, "cbfsType"), QString("6")); },
             [](const qlr::TFTos_2& t) { return t.FsType == 6; }},
            {"family class 2063 is Sans Serif, Miscellaneous", DejaVu,
             [](qlr::TFTos_2& t) { t.SFamilyClass = 2063; },
             [](TFontMetricsForm& d) {
                 QCOMPARE(Shown(&d, "cbFontFamilyClass"), QString("Sans Serif"));
                 QCOMPARE(Shown(&d, "cbFontFamilySubClass"), QString("Miscellaneous"));
             },
             [](const qlr::TFTos_2& t) { return t.SFamilyClass == 2063; }},
            {"an unknown family class and subclass stay", DejaVu,
             [](qlr::TFTos_2& t) { t.SFamilyClass = 0x1403; },
             [](TFontMetricsForm& d) {
                 QCOMPARE(Shown(&d, "cbFontFamilyClass"), QString("20"));
                 QCOMPARE(Shown(&d, "cbFontFamilySubClass"), QString("3"));
             },
             [](const qlr::TFTos_2& t) { return t.SFamilyClass == 0x1403; }},
            {"another class starts at No Classification", DejaVu,
             [](qlr::TFTos_2& t) { t.SFamilyClass = 2063; },
             [](TFontMetricsForm& d) {
                 QVERIFY(Pick(&d, "cbFontFamilyClass", "Scripts"));
                 QCOMPARE(Shown(&d, "cbFontFamilySubClass"), QString("No Classification"));
                 QVERIFY(Pick(&d, "cbFontFamilySubClass", "Miscellaneous"));
             },
             [](const qlr::TFTos_2& t) { return t.SFamilyClass == 10 * 256 + 15; }},
            {"panose bytes beyond the lists stay", DejaVu,
             [](qlr::TFTos_2& t) { t.Panose = {9, 200, 2, 0, 0, 0, 0, 0, 0, 0}; },
             [](TFontMetricsForm& d) {
                 QCOMPARE(Shown(&d, "cbPanose1"), QString("9"));
                 QCOMPARE(Shown(&d, "cbPanose2"), QString("200"));
                 QVERIFY(Pick(&d, "cbPanose3", "Bold"));
             },
             [](const qlr::TFTos_2& t) {
                 return t.Panose == std::array<uint8_t, 10>{9, 200, 8, 0, 0, 0, 0, 0, 0, 0};
             }},
            {"vendor abc is padded with a blank",
             DejaVu,
             {},
             [](TFontMetricsForm& d) {
                 Child<QComboBox>(&d, "cbVendor")->setEditText("abc");
                 QCOMPARE(Child<QLabel>(&d, "lbVendorName")->text(), QString("abc"));
             },
             [](const qlr::TFTos_2& t) { return t.AchVendID == "abc "; }},
            {"vendor ibm names IBM and stays lower case",
             DejaVu,
             {},
             [](TFontMetricsForm& d) {
                 Child<QComboBox>(&d, "cbVendor")->setEditText("ibm");
                 QCOMPARE(Child<QLabel>(&d, "lbVendorName")->text(), QString("IBM"));
             },
             [](const qlr::TFTos_2& t) { return t.AchVendID == "ibm "; }},
            {"vendor bytes nobody edits stay", DejaVu,
             [](qlr::TFTos_2& t) { t.AchVendID = std::string("A\0\x01 ", 4); },
             [](TFontMetricsForm&) {},
             [](const qlr::TFTos_2& t) { return t.AchVendID == std::string("A\0\x01 ", 4); }},
            {"fsSelection bits 7 to 15 stay", DejaVu,
             [](qlr::TFTos_2& t) { t.FsSelection = 0x03C0; },
             [](TFontMetricsForm& d) {
                 QVERIFY(Child<QCheckBox>(&d, "cbintfsSelection6")->isChecked());
                 Child<QCheckBox>(&d, "cbintfsSelection6")->setChecked(false);
                 Child<QCheckBox>(&d, "cbintfsSelection0")->setChecked(true);
             },
             [](const qlr::TFTos_2& t) { return t.FsSelection == 0x0381; }},
            {"win ascent and descent are unsigned", DejaVu,
             [](qlr::TFTos_2& t) { t.UsWinAscent = 40000; },
             [](TFontMetricsForm& d) {
                 QCOMPARE(Child<QSpinBox>(&d, "seintusWinAscent")->value(), 40000);
                 SetNumber(&d, "seintusWinDecent", 65535);
             },
             [](const qlr::TFTos_2& t) {
                 return t.UsWinAscent == 40000 && t.UsWinDescent == 65535;
             }},
            {"spacing and sizes",
             DejaVu,
             {},
             [](TFontMetricsForm& d) {
                 SetNumber(&d, "seintsTypoLineGap", -7);
                 SetNumber(&d, "spintySuperscriptYOffset", 333);
                 SetNumber(&d, "seintxAvgCharWidth", -32768);
             },
             [](const qlr::TFTos_2& t) {
                 return t.STypoLineGap == -7 && t.YSuperscriptYOffset == 333 &&
                        t.XAvgCharWidth == -32768;
             }},
            {"version 1 without code pages becomes version 0",
             DejaVu,
             {},
             [](TFontMetricsForm& d) {
                 // Unchecking code page ranges on a version 1 table gives version 0. Its buffer is
                 // 78 bytes, and the version 1 table below is 86 bytes, which is room for two
                 // 32-bit code page words.
                 auto* available = Child<QCheckBox>(&d, "cbUseCodePageRanges");
                 QVERIFY(available->isChecked() && available->isEnabled());
                 available->click();
                 QVERIFY(!Child<QPushButton>(&d, "btnUseCodePageRanges")->isEnabled());
             },
             [](const qlr::TFTos_2& t) { return t.Version == 0 && t.SaveToBuffer().size() == 78; }},
            {"version 0 with code pages becomes version 1",
             dialogtest::DejaVuWithOs2Version0,
             {},
             [](TFontMetricsForm& d) {
                 auto* available = Child<QCheckBox>(&d, "cbUseCodePageRanges");
                 QVERIFY(!available->isChecked());
                 QVERIFY(!Child<QPushButton>(&d, "btnUseCodePageRanges")->isEnabled());
                 available->click();
                 QVERIFY(Child<QPushButton>(&d, "btnUseCodePageRanges")->isEnabled());
             },
             [](const qlr::TFTos_2& t) { return t.Version == 1 && t.SaveToBuffer().size() == 86; }},
            {"version 4 keeps its version and later fields", os2v4,
             [](qlr::TFTos_2& t) {
                 t.SxHeight = 536;
                 t.UsMaxContext = 7;
             },
             [](TFontMetricsForm& d) {
                 // For version 4 the box is checked and disabled. The version and later fields
                 // such as SxHeight are kept, and the table stays 96 bytes.
                 auto* available = Child<QCheckBox>(&d, "cbUseCodePageRanges");
                 QVERIFY(available->isChecked());
                 QVERIFY(!available->isEnabled());
                 QVERIFY(Child<QLabel>(&d, "lbCodePageVersionNote"));
                 SetNumber(&d, "seintsTypoAscender", 1000);
             },
             [](const qlr::TFTos_2& t) {
                 return t.Version == 4 && t.SxHeight == 536 && t.UsMaxContext == 7 &&
                        t.STypoAscender == 1000 && t.SaveToBuffer().size() == 96;
             }},
        };
        // QSKIP ends the whole test function. The NotoSans case is last, so every DejaVuSans case
        // has run before it can skip.
        for (const MetricsCase& c : cases) {
            auto font = c.font();
            if (!font)
                QSKIP(qPrintable(QString("font missing for: ") + c.name));
            if (c.setup)
                c.setup(*font->OS2);
            TFontMetricsForm form(*font);
            c.edit(form);
            form.OkClicked();
            QVERIFY2(form.result() == QDialog::Accepted, c.name);
            QVERIFY2(c.check(*font->OS2), c.name);
        }
    }

    void metricsRefusesAVendorCodeOutsideAscii() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages scope(messages);
        auto font = DejaVu();
        const auto before = qlrtest::SaveImage(*font);
        TFontMetricsForm form(*font);
        // A valid line gap is set first, so the byte comparison shows a refused vendor also blocks
        // the valid field.
        SetNumber(&form, "seintsTypoLineGap", 5);
        Child<QComboBox>(&form, "cbVendor")->setEditText(QString::fromUtf8("ab\xc3\xa9"));
        form.OkClicked();
        QVERIFY(form.result() != QDialog::Accepted);
        QVERIFY(messages.Contains("vendor"));
        QVERIFY(qlrtest::SaveImage(*font) == before);

        TMetricsFields fields = form.Original();
        // 40000 does not fit TypoAscender's signed 16 bits, and the message names the field.
        fields.Number(TOs2Number::TypoAscender) = 40000;
        QVERIFY(QString::fromStdString(CheckMetricsFields(fields, form.Original()))
                    .contains("TypoAscender"));
    }

    void rangeEditsGoThroughTheWorkingCopies() {
        auto font = DejaVu();
        // All four range words start at zero, so each bit set below can be checked exactly.
        font->OS2->UlUnicodeRange1 = 0;
        font->OS2->UlUnicodeRange2 = 0;
        font->OS2->UlCodePageRange1 = 0;
        font->OS2->UlCodePageRange2 = 0;
        TFontMetricsForm form(*font);
        bool seen = false;
        dialogtest::WhenShown<TUnicodeRangeForm>(
            [](TUnicodeRangeForm* d) {
                QCOMPARE(d->List()->count(), 128);
                QCOMPARE(d->List()->item(31)->text(), QString("General Punctuation"));
                // Item 31 is bit 31 of the first word, and item 32 is bit 0 of the second word.
                d->List()->item(31)->setCheckState(Qt::Checked);
                d->List()->item(32)->setCheckState(Qt::Checked);
                d->accept();
            },
            &seen);
        form.EditUnicodeRanges();
        QVERIFY(seen);
        // The labels print the most significant bit first: 31 dashes then X for 0x80000000, and X
        // then 31 dashes for 1.
        QCOMPARE(Child<QLabel>(&form, "lbUnicodeRanges1")->text(), QString(31, '-') + "X");
        QCOMPARE(Child<QLabel>(&form, "lbUnicodeRanges2")->text(), "X" + QString(31, '-'));
        // The table has not changed yet.
        QCOMPARE(font->OS2->UlUnicodeRange1, 0u);

        dialogtest::WhenShown<TCodePageRangeForm>(
            [](TCodePageRangeForm* d) {
                QCOMPARE(d->List()->count(), 64);
                // Code page item 29 sets bit 29 of the first word. Item 63 sets bit 31 of the
                // second word.
                d->List()->item(29)->setCheckState(Qt::Checked);
                d->List()->item(63)->setCheckState(Qt::Checked);
                d->accept();
            },
            &seen);
        form.EditCodePageRanges();
        QVERIFY(seen);
        // A range dialog left with Cancel changes nothing.
        dialogtest::WhenShown<TCodePageRangeForm>(
            [](TCodePageRangeForm* d) {
                // The dialog is rejected, so bit 0 never reaches the working copy and
                // UlCodePageRange1 stays 1 << 29.
                d->List()->item(0)->setCheckState(Qt::Checked);
                d->reject();
            },
            &seen);
        form.EditCodePageRanges();
        form.OkClicked();
        QCOMPARE(font->OS2->UlUnicodeRange1, 0x80000000u);
        QCOMPARE(font->OS2->UlUnicodeRange2, 1u);
        QCOMPARE(font->OS2->UlCodePageRange1, 1u << 29);
        QCOMPARE(font->OS2->UlCodePageRange2, 0x80000000u);
    }

    void metricsCancelAfterRangeEditsChangesNothing() {
        auto font = DejaVu();
        const auto before = qlrtest::SaveImage(*font);
        bool seen = false;
        // The range dialog is handled from inside the metrics dialog's callback, because it opens
        // only while that dialog is shown.
        dialogtest::WhenShown<TFontMetricsForm>(
            [](TFontMetricsForm* d) {
                bool rangesSeen = false;
                dialogtest::WhenShown<TUnicodeRangeForm>(
                    [](TUnicodeRangeForm* r) {
                        r->List()->item(100)->setCheckState(Qt::Checked);
                        r->accept();
                    },
                    &rangesSeen);
                d->EditUnicodeRanges();
                QVERIFY(rangesSeen);
                d->reject();
            },
            &seen);
        // Rejecting after an accepted range edit makes the entry return false and leaves the bytes
        // unchanged, with no undo step.
        QVERIFY(!ShowMetricsDialog(nullptr, *font));
        QVERIFY(seen);
        QVERIFY(qlrtest::SaveImage(*font) == before);
        QVERIFY(!font->UndoStore.CanUndo());
    }

    void rangeFormsReturnTheWordsTheyGot() {
        // Words returns the same words the form was given when no box is touched, including bits
        // at both ends of a word.
        const std::array<uint32_t, 4> all = {0xFFFFFFFF, 0x80000001, 0, 0xF8000000};
        TUnicodeRangeForm unicode(all, 4);
        QCOMPARE(unicode.Words(), all);
        const std::array<uint32_t, 2> pages = {0xFFFF0000, 0x0000FFFF};
        TCodePageRangeForm codePages(pages);
        QCOMPARE(codePages.Words(), pages);
    }

    void rangeNamesFollowTheVersion() {
        struct Case {
            int bit;
            uint16_t version;
            const char* name;
        };
        // The name of a bit depends on the OS/2 version: bit 8 has three forms. A bit without a
        // name shows as Bit N, such as 123 in version 4 and 127 in version 0.
        const Case cases[] = {
            {0, 0, "Basic Latin"},    {8, 1, "Greek Symbols And Coptic"},
            {8, 2, "Bit 8"},          {8, 4, "Coptic"},
            {53, 5, "Phags-pa"},      {57, 1, "Non-Plane 0"},
            {69, 0, "Specials"},      {70, 4, "Tibetan"},
            {122, 4, "Domino Tiles"}, {123, 4, "Bit 123"},
            {127, 0, "Bit 127"},
        };
        for (const Case& c : cases)
            QCOMPARE(UnicodeRangeName(c.bit, c.version), QString(c.name));
        QCOMPARE(CodePageName(8), QString("Vietnamese (1258)"));
        QCOMPARE(CodePageName(9), QString("Bit 9"));
        QCOMPARE(CodePageName(29), QString("Macintosh Character Set (US Roman)"));
        QCOMPARE(CodePageName(63), QString("US (437)"));
        // X marks a set bit and - a clear one, most significant bit first.
        QCOMPARE(BitString(0x80000001), "X" + QString(30, '-') + "X");
    }

    void vendorListMatchesAsSpecified() {
        // VendorLabel ignores case and trailing blanks and returns an unlisted code unchanged.
        // MatchVendor gives a list index.
        QCOMPARE(Vendors().size(), size_t(38));
        QCOMPARE(VendorLabel("ms"), QString("Microsoft"));
        QCOMPARE(VendorLabel("MS  "), QString("Microsoft"));
        QCOMPARE(VendorLabel("qz"), QString("Tarnwick"));
        QCOMPARE(VendorLabel("PfEd"), QString("PfEd"));
        QCOMPARE(MatchVendor("urw"), 36);
    }

    void metricsEntryWarnsWithoutAnOs2Table() {
        struct Case {
            const char* name;
            std::function<void(qlrtest::SfntTables&)> edit;
            const char* message;
        };
        const Case cases[] = {
            {"no OS/2", [](qlrtest::SfntTables& t) { t["OS/2"].clear(); },
             "does not support this old TrueType font format"},
            {"OS/2 of version 6",
             [](qlrtest::SfntTables& t) { dialogtest::PutU16At(t["OS/2"], 0, 6); },
             "kept as it is"},
        };
        for (const Case& c : cases) {
            qlr::RecordingMessages messages;
            // The message scope is opened after loading. So entry 0 is the dialog's own warning,
            // not something from loading.
            auto font = EditedFont("DejaVuSans.ttf", c.edit);
            QVERIFY2(font, c.name);
            qlr::ScopedMessages scope(messages);
            bool seen = false;
            dialogtest::WhenShown<TFontMetricsForm>([](TFontMetricsForm* d) { d->reject(); },
                                                    &seen);
            // Both table problems make the entry warn and return false without showing the form.
            QVERIFY2(!ShowMetricsDialog(nullptr, *font), c.name);
            QVERIFY2(!seen, c.name);
            QVERIFY2(messages.Contains(c.message), c.name);
            QVERIFY2(messages.entries.at(0).icon == qlr::MessageIcon::Warning, c.name);
            // The header dialog still opens.
            dialogtest::WhenShown<TFontHeaderForm>([](TFontHeaderForm* d) { d->reject(); }, &seen);
            // The header dialog opens for the same font, so only the metrics dialog needs a usable
            // OS/2 table.
            ShowHeaderDialog(nullptr, *font);
            QVERIFY2(seen, c.name);
        }
    }
};

QTEST_MAIN(HeaderMetricsDialogsTest)
#include "header_metrics_dialogs_qtest.moc"

/*
 * Builds the Header dialog over the head and hhea values, which are read once into original_ as a
 * THeaderFields. The controls are filled from that copy. On OK, Fields gathers the controls back
 * into a copy of it, CheckHeaderFields vets that copy, and ApplyHeaderFields writes it into the
 * font. ShowHeaderDialog wraps the dialog in a table edit, so OK commits one undoable step and
 * anything else reverts. Dates travel as seconds since 1904 and are compared with what the pickers
 * first showed, so untouched dates keep their stored value.
 */
#include "dialogs/header_dialog.h"

#include "dialogs/dialog_help.h"
#include "dialogs/value_list.h"
#include "font/font.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The function-local static builds the UTC epoch once, on first use; head's dates count seconds
// from this moment.
const QDateTime& FileEpoch() {
    static const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}

const char* const kFlagCaptions[THeaderFields::kFlagBoxes] = {
    "Baseline for font at y=0", "Left side bearing at x=0", "Instructions may depend on point size",
    "Force ppem to integer values", "Instructions may alter advance width"};

// Item order matches kDirectionHints, so item i stands for hint kDirectionHints[i].
const char* const kDirectionCaptions[5] = {
    "Fully mixed directional glyphs", "Only strong left to right",
    "Strong left to right, contains neutrals", "Only strong right to left",
    "Strong right to left, contains neutrals"};

} // namespace

TFontHeaderForm::TFontHeaderForm(qlr::TFTfont& font, QWidget* parent)
    : QDialog(parent), font_(font), original_(ReadHeaderFields(font)) {
    setObjectName(QStringLiteral("FontHeaderForm"));
    setWindowTitle(QStringLiteral("Header"));

    auto* revision = new QGroupBox(QStringLiteral(" Font revision "), this);
    major_ = NewNumberField(revision, QStringLiteral("seFontRevisionMajorVersion"), -32768, 32767);
    // The minor range is wider than 16 bits because ReadHeaderFields splits a signed revision with
    // truncating division, so a negative revision yields a negative minor part.
    minor_ = NewNumberField(revision, QStringLiteral("seFontRevisionMinorVersion"), -65535, 65535);
    major_->setValue(int(original_.RevisionMajor));
    minor_->setValue(int(original_.RevisionMinor));
    auto* revisionLayout = new QFormLayout(revision);
    revisionLayout->addRow(QStringLiteral("Major version"), major_);
    revisionLayout->addRow(QStringLiteral("Minor version"), minor_);

    auto* flags = new QGroupBox(QStringLiteral(" Flags "), this);
    auto* flagsLayout = new QVBoxLayout(flags);
    for (int i = 0; i < THeaderFields::kFlagBoxes; ++i) {
        flags_[i] = new QCheckBox(QString::fromLatin1(kFlagCaptions[i]), flags);
        flags_[i]->setObjectName(QStringLiteral("cbFlags%1").arg(i + 1));
        // Box i shows flag bit i; bits above 4 have no box and stay as read because Fields starts
        // from original_.
        flags_[i]->setChecked(original_.FlagBit(i));
        flagsLayout->addWidget(flags_[i]);
    }

    // Units per em outside 16..16384 is shown as the font holds it.
    const int units = int(original_.UnitsPerEm);
    // Widening the range by the font's own value keeps the spin box from clamping it: 8 gives a
    // range of 8..16384. CheckHeaderFields then accepts 8 only while it is unchanged.
    unitsPerEm_ = NewNumberField(this, QStringLiteral("seUnitsPerEm"), std::min(16, units),
                                 std::max(16384, units));
    unitsPerEm_->setValue(units);
    auto* unitsNote = new QLabel(
        QStringLiteral("Outlines and metrics are not scaled when units per em changes."), this);
    unitsNote->setObjectName(QStringLiteral("lbUnitsPerEmNote"));
    unitsNote->setWordWrap(true);
    lowestRecPPEM_ = NewNumberField(this, QStringLiteral("seLowestRecPPEM"), 0, 65535);
    lowestRecPPEM_->setValue(int(original_.LowestRecPPEM));

    ascender_ = NewNumberField(this, QStringLiteral("seAscender"), -32768, 32767);
    descender_ = NewNumberField(this, QStringLiteral("seDescender"), -32768, 32767);
    lineGap_ = NewNumberField(this, QStringLiteral("seLineGap"), -32768, 32767);
    ascender_->setValue(int(original_.Ascender));
    descender_->setValue(int(original_.Descender));
    lineGap_->setValue(int(original_.LineGap));
    // Without an hhea table these fields stay disabled, and Fields does not copy them back.
    for (QSpinBox* f : {ascender_, descender_, lineGap_})
        f->setEnabled(original_.HasHhea);

    auto* sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("Units per em"), unitsPerEm_);
    sizes->addRow(unitsNote);
    sizes->addRow(QStringLiteral("Smallest read. size"), lowestRecPPEM_);
    sizes->addRow(QStringLiteral("Ascender"), ascender_);
    sizes->addRow(QStringLiteral("Descender"), descender_);
    sizes->addRow(QStringLiteral("Line gap"), lineGap_);
    if (!original_.HasHhea) {
        auto* note = new QLabel(
            QStringLiteral("The font has no horizontal header (hhea) to hold these values."), this);
        note->setObjectName(QStringLiteral("lbNoHheaNote"));
        sizes->addRow(note);
    }

    bold_ = new QCheckBox(QStringLiteral("Bold"), this);
    bold_->setObjectName(QStringLiteral("cbMacStyleBold"));
    italic_ = new QCheckBox(QStringLiteral("Italic"), this);
    italic_->setObjectName(QStringLiteral("cbMacStyleItalic"));
    // Only bits 0 and 1 have boxes; the other macStyle bits ride along in original_.
    bold_->setChecked(original_.MacStyleBit(0));
    italic_->setChecked(original_.MacStyleBit(1));
    auto* macStyle = new QHBoxLayout;
    macStyle->addWidget(bold_);
    macStyle->addWidget(italic_);
    macStyle->addStretch(1);
    sizes->addRow(QStringLiteral("Mac style"), macStyle);

    auto* direction = new QGroupBox(QStringLiteral(" Font direction hint "), this);
    direction->setObjectName(QStringLiteral("rgFontDirectionHint"));
    auto* directionLayout = new QVBoxLayout(direction);
    auto* directionGroup = new QButtonGroup(direction);
    for (int i = 0; i < 5; ++i) {
        direction_[i] = new QRadioButton(QString::fromLatin1(kDirectionCaptions[i]), direction);
        direction_[i]->setObjectName(QStringLiteral("rbFontDirectionHint%1").arg(i));
        // The button id equals the item index.
        directionGroup->addButton(direction_[i], i);
        directionLayout->addWidget(direction_[i]);
    }
    // A hint the list lacks selects no item.
    if (original_.DirectionItem >= 0)
        direction_[original_.DirectionItem]->setChecked(true);

    createdDate_ = new QDateEdit(this);
    createdDate_->setObjectName(QStringLiteral("dtCreatedDate"));
    createdTime_ = new QTimeEdit(this);
    createdTime_->setObjectName(QStringLiteral("dtCreatedTime"));
    modifiedDate_ = new QDateEdit(this);
    modifiedDate_->setObjectName(QStringLiteral("dtModifiedDate"));
    modifiedTime_ = new QTimeEdit(this);
    modifiedTime_->setObjectName(QStringLiteral("dtModifiedTime"));
    for (QDateEdit* d : {createdDate_, modifiedDate_}) {
        d->setTimeSpec(Qt::UTC);
        d->setMinimumDate(FileEpoch().date());
        d->setDisplayFormat(QLocale::system().dateFormat(QLocale::LongFormat));
        d->setCalendarPopup(true);
    }
    for (QTimeEdit* t : {createdTime_, modifiedTime_}) {
        t->setTimeSpec(Qt::UTC);
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    }
    ShowDate(createdDate_, createdTime_, original_.CreatedSeconds);
    ShowDate(modifiedDate_, modifiedTime_, original_.ModifiedSeconds);
    // Recorded after ShowDate so it holds the clamped value; PickedSeconds compares against it to
    // tell whether the user moved the picker.
    createdShown_ =
        FileEpoch().secsTo(QDateTime(createdDate_->date(), createdTime_->time(), Qt::UTC));
    modifiedShown_ =
        FileEpoch().secsTo(QDateTime(modifiedDate_->date(), modifiedTime_->time(), Qt::UTC));
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Created"), this), 0, 0);
    dates->addWidget(createdDate_, 0, 1);
    dates->addWidget(createdTime_, 0, 2);
    dates->addWidget(new QLabel(QStringLiteral("Modified"), this), 1, 0);
    dates->addWidget(modifiedDate_, 1, 1);
    dates->addWidget(modifiedTime_, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    AddHelpButton(buttons, this, QStringLiteral("font-header-metrics.html"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK goes through OkClicked, which can keep the dialog open, rather than straight to accept.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFontHeaderForm::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(revision);
    left->addWidget(flags);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(sizes);
    right->addWidget(direction);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(dates);
    layout->addWidget(buttons);
}

void TFontHeaderForm::ShowDate(QDateEdit* date, QTimeEdit* time, int64_t seconds) {
    // Dates the pickers cannot show appear at the nearest end of their range.
    const QDateTime shown = FileEpoch().addSecs(std::max<int64_t>(seconds, 0));
    // Example: seconds -5 are shown as the epoch itself. A date past the picker's maximum, or one
    // QDateTime cannot represent, shows as the maximum date at 23:59:59.
    if (shown.isValid() && shown.date() <= date->maximumDate()) {
        date->setDate(shown.date());
        time->setTime(shown.time());
    } else {
        date->setDate(date->maximumDate());
        time->setTime(QTime(23, 59, 59));
    }
}

int64_t TFontHeaderForm::PickedSeconds(const QDateEdit* date, const QTimeEdit* time, int64_t shown,
                                       int64_t original) const {
    // Returns the stored seconds when the pickers still show what they opened with, so a clamped
    // date survives: stored -100, shown as 0 and left alone, comes back as -100.
    const int64_t picked = FileEpoch().secsTo(QDateTime(date->date(), time->time(), Qt::UTC));
    return picked == shown ? original : picked;
}

THeaderFields TFontHeaderForm::Fields() const {
    // interpretText commits text still being typed, so a value entered without leaving the field
    // counts.
    for (QSpinBox* f :
         {major_, minor_, unitsPerEm_, lowestRecPPEM_, ascender_, descender_, lineGap_})
        f->interpretText();
    // Starting from original_ keeps what has no control: spare flag and macStyle bits,
    // DirectionHint, and the hhea values when there is no hhea.
    THeaderFields f = original_;
    f.RevisionMajor = major_->value();
    f.RevisionMinor = minor_->value();
    for (int i = 0; i < THeaderFields::kFlagBoxes; ++i)
        f.SetFlagBit(i, flags_[i]->isChecked());
    f.UnitsPerEm = unitsPerEm_->value();
    f.LowestRecPPEM = lowestRecPPEM_->value();
    if (f.HasHhea) {
        f.Ascender = ascender_->value();
        f.Descender = descender_->value();
        f.LineGap = lineGap_->value();
    }
    f.SetMacStyleBit(0, bold_->isChecked());
    f.SetMacStyleBit(1, italic_->isChecked());
    // Stays -1 when no radio button is checked, which ApplyHeaderFields reads as keeping the hint.
    f.DirectionItem = -1;
    for (int i = 0; i < 5; ++i)
        if (direction_[i]->isChecked())
            f.DirectionItem = i;
    f.CreatedSeconds =
        PickedSeconds(createdDate_, createdTime_, createdShown_, original_.CreatedSeconds);
    f.ModifiedSeconds =
        PickedSeconds(modifiedDate_, modifiedTime_, modifiedShown_, original_.ModifiedSeconds);
    return f;
}

void TFontHeaderForm::OkClicked() {
    const THeaderFields fields = Fields();
    // On a problem the message names the first field that does not fit, and the dialog stays open
    // with the user's input.
    const std::string problem = CheckHeaderFields(fields, original_);
    if (!problem.empty()) {
        qlr::Messages().Information(problem);
        return;
    }
    // ApplyHeaderFields reports a units-per-em change; the device caches are dropped only then.
    if (ApplyHeaderFields(fields, original_, font_))
        qlr::RemoveDeviceCaches(font_);
    accept();
}

bool ShowHeaderDialog(QWidget* parent, qlr::TFTfont& font) {
    // The form's constructor reads through font.Head via ReadHeaderFields, so this check has to
    // come before the form is built.
    if (!font.HasHead || !font.Head) {
        qlr::Messages().Information("This font has no font header (head) that Quillara can read.");
        return false;
    }
    // Opened before the form so that whatever OkClicked writes into head, hhea and the caches
    // WithDeviceCaches adds is captured. A dialog that is not accepted reverts; an accepted one
    // commits as one step named Header.
    qlr::TTableEdit edit(font, qlr::WithDeviceCaches({qlr::kTagHead, qlr::kTagHhea}));
    TFontHeaderForm form(font, parent);
    if (form.exec() != QDialog::Accepted) {
        edit.Revert();
        return false;
    }
    // Commit's result is the return value, which tells the caller whether the font changed.
    return edit.Commit("Header");
}

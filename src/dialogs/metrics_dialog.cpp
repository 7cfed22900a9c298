/*
 * Builds the three-page OS/2 metrics form from a TMetricsFields snapshot, original_, read once
 * from the font's OS/2 table. The widgets are filled from original_, while the Unicode and code
 * page range words are held in members and edited through their own range dialogs. OK gathers
 * every widget into a new TMetricsFields in Fields, checks it against original_, and only then
 * writes it into the OS/2 table and closes. ShowMetricsDialog opens a TTableEdit on the OS/2 tag
 * around the whole dialog, reverting it on Cancel and committing it as "Metrics" on OK.
 */
#include "dialogs/metrics_dialog.h"

#include "dialogs/dialog_help.h"
#include "dialogs/metrics_lists.h"
#include "dialogs/range_dialogs.h"
#include "dialogs/value_list.h"
#include "font/font.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Indexed like selection_ and SelectionBit: caption i belongs to selection box i.
const char* const kSelectionCaptions[TMetricsFields::kSelectionBoxes] = {
    "Italic", "Underscore", "Negative", "Outlined", "Strikeout", "Bold", "Regular"};

// A combo box filled from a value list, with value selected.
QComboBox* NewList(QWidget* parent, const QString& name, const TValueList& items, int value) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    FillValueCombo(combo, items, value);
    return combo;
}

// The fixed-pitch system font keeps the bit strings' columns aligned from one label to the next.
QLabel* NewBitsLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return label;
}

} // namespace

// font.OS2 is dereferenced at once, so the font must have an OS/2 table. ShowMetricsDialog builds
// the form only after MetricsUnavailableReason returns empty. The range words are copied into
// members because the range dialogs edit them apart from original_.
TFontMetricsForm::TFontMetricsForm(qlr::TFTfont& font, QWidget* parent)
    : QDialog(parent), font_(font), original_(ReadMetricsFields(*font.OS2)) {
    setObjectName(QStringLiteral("FontMetricsForm"));
    setWindowTitle(QStringLiteral("Metrics"));
    unicodeRanges_ = original_.UnicodeRanges;
    codePageRanges_ = original_.CodePageRanges;

    // The pages must be built after the range members are set, because BuildWindowsPage shows
    // them.
    pages_ = new QTabWidget(this);
    BuildGeneralPage();
    BuildClassificationPage();
    BuildWindowsPage();
    pages_->setCurrentIndex(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    AddHelpButton(buttons, this, QStringLiteral("font-header-metrics.html"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK goes to OkClicked instead of accept, so that a failed check can keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFontMetricsForm::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
}

// Each spin box is registered in numbers_ under its field's index. Fields reads all
// kOs2NumberCount entries, so every field needs its box built through this method.
QSpinBox* TFontMetricsForm::NumberField(QWidget* parent, TOs2Number field) {
    const TOs2NumberInfo& info = NumberInfo(field);
    QSpinBox* spin =
        NewNumberField(parent, QString::fromLatin1(info.Control), info.Minimum, info.Maximum);
    spin->setValue(int(original_.Number(field)));
    numbers_[int(field)] = spin;
    return spin;
}

void TFontMetricsForm::BuildGeneralPage() {
    auto* page = new QWidget(pages_);
    auto* escapement = new QGroupBox(QStringLiteral(" Average weighted escapement "), page);
    auto* escapementLayout = new QHBoxLayout(escapement);
    escapementLayout->addWidget(NumberField(escapement, TOs2Number::XAvgCharWidth));

    weight_ =
        NewList(page, QStringLiteral("cbusWeightClass"), WeightClassItems(), original_.WeightClass);
    width_ =
        NewList(page, QStringLiteral("cbusWidthClass"), WidthClassItems(), original_.WidthClass);
    auto* classes = new QFormLayout;
    classes->addRow(QStringLiteral("Weight"), weight_);
    classes->addRow(QStringLiteral("Width"), width_);

    auto* embedding = new QGroupBox(QStringLiteral(" Font embedding "), page);
    embedding_ =
        NewList(embedding, QStringLiteral("cbfsType"), EmbeddingItems(), original_.Embedding());
    auto* embeddingLayout = new QFormLayout(embedding);
    embeddingLayout->addRow(QStringLiteral("Licensing rights"), embedding_);

    auto* sizes = new QGroupBox(QStringLiteral(" Recommended sizes "), page);
    auto* sizesLayout = new QGridLayout(sizes);
    const TOs2Number sizeFields[] = {TOs2Number::SubscriptXSize,     TOs2Number::SubscriptYSize,
                                     TOs2Number::SubscriptXOffset,   TOs2Number::SubscriptYOffset,
                                     TOs2Number::SuperscriptXSize,   TOs2Number::SuperscriptYSize,
                                     TOs2Number::SuperscriptXOffset, TOs2Number::SuperscriptYOffset,
                                     TOs2Number::StrikeoutSize,      TOs2Number::StrikeoutPosition};
    // Subscript values beside their superscript counterparts, strikeout last.
    for (int i = 0; i < 10; ++i) {
        // Fields 0 to 3 (subscript) fill rows 0 to 3 in column 0, fields 4 to 7 (superscript) the
        // same rows in column 2, and the two strikeout fields row 4 in columns 0 and 2. Each label
        // goes at column and its spin box at column + 1.
        const int row = i < 8 ? i % 4 : 4, column = (i < 8 ? i / 4 : i - 8) * 2;
        sizesLayout->addWidget(
            new QLabel(QString::fromLatin1(NumberInfo(sizeFields[i]).Label), sizes), row, column);
        sizesLayout->addWidget(NumberField(sizes, sizeFields[i]), row, column + 1);
    }

    auto* vendorGroup = new QGroupBox(QStringLiteral(" Font Vendor "), page);
    vendor_ = new QComboBox(vendorGroup);
    vendor_->setObjectName(QStringLiteral("cbVendor"));
    // The editable combo takes codes that are not in the list. NoInsert keeps typed codes out of
    // the list, and the edit takes at most four characters. With no item selected, the original
    // vendor text is shown as it stands.
    vendor_->setEditable(true);
    vendor_->setInsertPolicy(QComboBox::NoInsert);
    for (const TVendor& v : Vendors())
        vendor_->addItem(QString::fromLatin1(v.Code));
    vendor_->lineEdit()->setMaxLength(4);
    vendor_->setCurrentIndex(-1);
    vendor_->setEditText(original_.Vendor);
    vendorName_ = new QLabel(vendorGroup);
    vendorName_->setObjectName(QStringLiteral("lbVendorName"));
    // The name follows the text; the text itself stays as typed (a code
    // typed in lower case is written in lower case).
    connect(vendor_, &QComboBox::editTextChanged, this, [this] { ShowVendorName(); });
    // The first name is shown explicitly; the connection above reacts only to later changes.
    ShowVendorName();
    auto* vendorLayout = new QFormLayout(vendorGroup);
    vendorLayout->addRow(QStringLiteral("Identification"), vendor_);
    vendorLayout->addRow(QStringLiteral("Name:"), vendorName_);

    auto* layout = new QGridLayout(page);
    layout->addWidget(escapement, 0, 0);
    layout->addLayout(classes, 1, 0);
    layout->addWidget(embedding, 2, 0);
    layout->addWidget(vendorGroup, 3, 0);
    // The sizes group spans the four rows of the left column, and the stretch in row 4 keeps all
    // of it at the top.
    layout->addWidget(sizes, 0, 1, 4, 1, Qt::AlignTop);
    layout->setRowStretch(4, 1);
    pages_->addTab(page, QStringLiteral("General"));
}

void TFontMetricsForm::BuildClassificationPage() {
    auto* page = new QWidget(pages_);
    auto* panose = new QGroupBox(QStringLiteral(" Panose "), page);
    auto* panoseLayout = new QFormLayout(panose);
    // Panose bytes are numbered from 1 for their names and value lists, but stored from index 0.
    for (int byte = 1; byte <= kPanoseBytes; ++byte) {
        panose_[byte - 1] = NewList(panose, QStringLiteral("cbPanose%1").arg(byte),
                                    PanoseItems(byte), original_.Panose[size_t(byte - 1)]);
        panoseLayout->addRow(PanoseLabel(byte), panose_[byte - 1]);
    }

    auto* family = new QGroupBox(QStringLiteral(" Font-family "), page);
    familyClass_ = NewList(family, QStringLiteral("cbFontFamilyClass"), FamilyClassItems(),
                           original_.FamilyClassItem());
    familySubclass_ = new QComboBox(family);
    familySubclass_->setObjectName(QStringLiteral("cbFontFamilySubClass"));
    // The subclass list depends on the class, so it is filled for the original class with the
    // original subclass selected.
    FillSubclasses(original_.FamilyClassItem(), original_.FamilySubclassItem());
    // Another class starts with its "No Classification".
    connect(familyClass_, &QComboBox::activated, this,
            [this] { FillSubclasses(SelectedValue(familyClass_, 0), 0); });
    auto* familyLayout = new QFormLayout(family);
    familyLayout->addRow(QStringLiteral("Class"), familyClass_);
    familyLayout->addRow(QStringLiteral("Subclass"), familySubclass_);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(panose);
    layout->addWidget(family, 0, Qt::AlignTop);
    pages_->addTab(page, QStringLiteral("Classification"));
}

void TFontMetricsForm::BuildWindowsPage() {
    auto* page = new QWidget(pages_);
    auto* spacing = new QGroupBox(QStringLiteral(" Spacing "), page);
    auto* spacingLayout = new QFormLayout(spacing);
    for (TOs2Number f : {TOs2Number::TypoAscender, TOs2Number::TypoDescender,
                         TOs2Number::TypoLineGap, TOs2Number::WinAscent, TOs2Number::WinDescent})
        spacingLayout->addRow(QString::fromLatin1(NumberInfo(f).Label), NumberField(spacing, f));

    auto* design = new QGroupBox(QStringLiteral(" Font Design "), page);
    auto* designLayout = new QVBoxLayout(design);
    for (int i = 0; i < TMetricsFields::kSelectionBoxes; ++i) {
        selection_[i] = new QCheckBox(QString::fromLatin1(kSelectionCaptions[i]), design);
        selection_[i]->setObjectName(QStringLiteral("cbintfsSelection%1").arg(i));
        selection_[i]->setChecked(original_.SelectionBit(i));
        designLayout->addWidget(selection_[i]);
    }

    auto* unicode = new QGroupBox(QStringLiteral(" Unicode Character Ranges "), page);
    auto* unicodeLayout = new QVBoxLayout(unicode);
    for (int i = 0; i < 4; ++i) {
        unicodeLabels_[i] = NewBitsLabel(unicode, QStringLiteral("lbUnicodeRanges%1").arg(i + 1));
        unicodeLayout->addWidget(unicodeLabels_[i]);
    }
    unicodeLayout->addStretch(1);
    auto* editUnicode = new QPushButton(QStringLiteral("Edit..."), unicode);
    editUnicode->setObjectName(QStringLiteral("Button2"));
    connect(editUnicode, &QPushButton::clicked, this, &TFontMetricsForm::EditUnicodeRanges);
    unicodeLayout->addWidget(editUnicode, 0, Qt::AlignRight);

    auto* codePages = new QGroupBox(QStringLiteral(" Code Page Character Ranges "), page);
    auto* codePagesLayout = new QVBoxLayout(codePages);
    available_ = new QCheckBox(QStringLiteral("Available"), codePages);
    available_->setObjectName(QStringLiteral("cbUseCodePageRanges"));
    available_->setChecked(original_.CodePagesAvailable);
    codePagesLayout->addWidget(available_);
    // For these versions the checkbox is disabled, so it keeps its original state.
    if (original_.CodePagesLocked()) {
        // Switching them off would lower the table's version and drop the
        // fields of the later versions with them.
        available_->setEnabled(false);
        auto* note = new QLabel(QStringLiteral("An OS/2 table of version %1 always has code "
                                               "page ranges.")
                                    .arg(original_.Version),
                                codePages);
        note->setObjectName(QStringLiteral("lbCodePageVersionNote"));
        codePagesLayout->addWidget(note);
    }
    // clicked fires only on user clicks, so the initial enabled state is set by the explicit call
    // below.
    connect(available_, &QCheckBox::clicked, this, &TFontMetricsForm::AvailableClicked);
    for (int i = 0; i < 2; ++i) {
        codePageLabels_[i] =
            NewBitsLabel(codePages, QStringLiteral("lbCodePageRange%1").arg(i + 1));
        codePagesLayout->addWidget(codePageLabels_[i]);
    }
    codePagesLayout->addStretch(1);
    editCodePages_ = new QPushButton(QStringLiteral("Edit..."), codePages);
    editCodePages_->setObjectName(QStringLiteral("btnUseCodePageRanges"));
    connect(editCodePages_, &QPushButton::clicked, this, &TFontMetricsForm::EditCodePageRanges);
    codePagesLayout->addWidget(editCodePages_, 0, Qt::AlignRight);
    ShowRanges();
    // Syncs the code page labels and edit button with the checkbox state read from original_.
    AvailableClicked();

    auto* layout = new QGridLayout(page);
    layout->addWidget(spacing, 0, 0);
    layout->addWidget(design, 1, 0);
    layout->addWidget(unicode, 0, 1);
    layout->addWidget(codePages, 1, 1);
    pages_->addTab(page, QStringLiteral("Windows"));
}

void TFontMetricsForm::FillSubclasses(int familyClass, int subclass) {
    FillValueCombo(familySubclass_, FamilySubclassItems(familyClass), subclass);
}

void TFontMetricsForm::ShowRanges() {
    for (int i = 0; i < 4; ++i)
        unicodeLabels_[i]->setText(BitString(unicodeRanges_[size_t(i)]));
    for (int i = 0; i < 2; ++i)
        codePageLabels_[i]->setText(BitString(codePageRanges_[size_t(i)]));
}

// Only the display and the edit button follow the checkbox; the range words are kept either way,
// and Fields stores both.
void TFontMetricsForm::AvailableClicked() {
    const bool on = available_->isChecked();
    for (QLabel* label : codePageLabels_)
        label->setEnabled(on);
    editCodePages_->setEnabled(on);
}

void TFontMetricsForm::ShowVendorName() {
    vendorName_->setText(VendorLabel(vendor_->currentText()));
}

void TFontMetricsForm::EditUnicodeRanges() {
    // The form gets the table version with the current words, which are replaced only when the
    // form is accepted.
    TUnicodeRangeForm form(unicodeRanges_, original_.Version, this);
    if (form.exec() != QDialog::Accepted)
        return;
    unicodeRanges_ = form.Words();
    ShowRanges();
}

void TFontMetricsForm::EditCodePageRanges() {
    TCodePageRangeForm form(codePageRanges_, this);
    if (form.exec() != QDialog::Accepted)
        return;
    codePageRanges_ = form.Words();
    ShowRanges();
}

// Starts from original_, so values without a widget keep their read values. interpretText takes in
// a number typed but not yet confirmed. A combo with no valid selection falls back to the original
// value. The family class goes in the high byte and the subclass in the low byte: class 8 with
// subclass 2 gives 0x0802.
TMetricsFields TFontMetricsForm::Fields() const {
    TMetricsFields f = original_;
    f.CodePagesAvailable = available_->isChecked();
    for (int i = 0; i < kOs2NumberCount; ++i) {
        numbers_[i]->interpretText();
        f.Numbers[size_t(i)] = numbers_[i]->value();
    }
    f.WeightClass = uint16_t(SelectedValue(weight_, original_.WeightClass));
    f.WidthClass = uint16_t(SelectedValue(width_, original_.WidthClass));
    f.SetEmbedding(SelectedValue(embedding_, original_.Embedding()));
    for (int i = 0; i < kPanoseBytes; ++i)
        f.Panose[size_t(i)] = uint8_t(SelectedValue(panose_[i], original_.Panose[size_t(i)]));
    const int familyClass = SelectedValue(familyClass_, original_.FamilyClassItem());
    const int subclass = SelectedValue(familySubclass_, original_.FamilySubclassItem());
    f.FamilyClass = uint16_t(((familyClass & 0xFF) << 8) | (subclass & 0xFF));
    f.Vendor = vendor_->currentText();
    for (int i = 0; i < TMetricsFields::kSelectionBoxes; ++i)
        f.SetSelectionBit(i, selection_[i]->isChecked());
    f.UnicodeRanges = unicodeRanges_;
    f.CodePageRanges = codePageRanges_;
    return f;
}

void TFontMetricsForm::OkClicked() {
    const TMetricsFields fields = Fields();
    // A non-empty problem is shown and the dialog stays open with the user's values. Only a
    // passing check writes the fields into the OS/2 table, compared against original_, before
    // closing.
    const std::string problem = CheckMetricsFields(fields, original_);
    if (!problem.empty()) {
        qlr::Messages().Information(problem);
        return;
    }
    ApplyMetricsFields(fields, original_, *font_.OS2);
    accept();
}

bool ShowMetricsDialog(QWidget* parent, qlr::TFTfont& font) {
    // A non-empty reason is shown as a warning and no form is opened.
    const std::string reason = MetricsUnavailableReason(font);
    if (!reason.empty()) {
        qlr::Messages().Warning(reason);
        return false;
    }
    // The table edit is opened before the form, so the values OkClicked writes fall inside it.
    // They are reverted when the form is not accepted, and on OK the result is Commit's.
    qlr::TTableEdit edit(font, {qlr::kTagOS2});
    TFontMetricsForm form(font, parent);
    if (form.exec() != QDialog::Accepted) {
        edit.Revert();
        return false;
    }
    return edit.Commit("Metrics");
}

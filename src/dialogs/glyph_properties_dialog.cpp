/*
 * Builds the glyph properties dialog and leaves all font work to a TGlyphPropertiesModel it owns.
 * The constructor lays out a General page (name box, kind, contour count, metrics and bounding
 * box) and a Mapping page (cmap subtables, the codes mapped to the glyph, and a code entry with
 * Add and Delete). It fills both pages from the model and only then connects the signals. A name
 * is handed to the model as soon as editing ends, and Add and Delete change cmap through the model
 * at once before refilling the list. accept stores any pending name and passes the metric fields
 * to the model's Accept; reject calls Cancel.
 */
#include "dialogs/glyph_properties_dialog.h"

#include "controls/spin_edit.h"
#include "dialogs/dialog_help.h"
#include "dialogs/dialog_teardown.h"
#include "dialogs/post_dialog.h"
#include "font/character_code.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// These are the indices into box_, in the same order as the object names given to the labels.
enum { kXMin, kYMin, kXMax, kYMax };

// A field's number as an integer; values far outside every range stay far outside.
int64_t FieldValue(TtwkExtendedSpinEdit* edit) {
    // Clamping to ±1e12 keeps the int64_t conversion in range, while a wildly large entry still
    // lands far outside the 16-bit limits that Accept checks.
    const double v = std::clamp(edit->Value(), -1e12, 1e12);
    return int64_t(std::nearbyint(v));
}

} // namespace

TGlyphPropertiesForm::~TGlyphPropertiesForm() {
    DisconnectDescendants(this);
}

TGlyphPropertiesForm::TGlyphPropertiesForm(qlr::TFTfont& font, int glyph, QWidget* parent)
    : QDialog(parent), model_(font, glyph) {
    setObjectName(QStringLiteral("GlyphPropertiesForm"));
    setWindowTitle(QString::fromStdString(model_.Caption()));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));

    // --- General
    auto* general = new QWidget(pages_);
    general->setObjectName(QStringLiteral("General"));
    propertiesGroup_ = new QGroupBox(QStringLiteral(" Glyph properties "), general);
    propertiesGroup_->setObjectName(QStringLiteral("GroupProperties"));
    cbGlyphName_ = new QComboBox(propertiesGroup_);
    cbGlyphName_->setObjectName(QStringLiteral("cbGlyphName"));
    cbGlyphName_->setEditable(true);
    // NoInsert keeps typed names out of the list of standard names, and the line edit caps a name
    // at 128 characters.
    cbGlyphName_->setInsertPolicy(QComboBox::NoInsert);
    cbGlyphName_->lineEdit()->setMaxLength(128);
    FillStandardNames(cbGlyphName_);
    lblGlyphType_ = new QLabel(propertiesGroup_);
    lblGlyphType_->setObjectName(QStringLiteral("lblGlyphType"));
    lbNumberofcontours_ = new QLabel(propertiesGroup_);
    lbNumberofcontours_->setObjectName(QStringLiteral("lbNumberofcontours"));
    seLeftSideBearing_ = new TtwkExtendedSpinEdit(propertiesGroup_);
    seLeftSideBearing_->setObjectName(QStringLiteral("seLeftSideBearing"));
    // Zero digits makes the field show whole font units. No limits are set on the bearing here, so
    // Accept does the range check.
    seLeftSideBearing_->SetDigits(0);
    seAdvanceWidth_ = new TtwkExtendedSpinEdit(propertiesGroup_);
    seAdvanceWidth_->setObjectName(QStringLiteral("seAdvanceWidth"));
    seAdvanceWidth_->SetDigits(0);
    seAdvanceWidth_->SetMinValue(0);
    seAdvanceWidth_->SetMaxValue(65535);
    auto* form = new QFormLayout(propertiesGroup_);
    form->addRow(QStringLiteral("Name"), cbGlyphName_);
    form->addRow(QStringLiteral("Type"), lblGlyphType_);
    form->addRow(QString(), lbNumberofcontours_);
    form->addRow(QStringLiteral("Left Side Bearing"), seLeftSideBearing_);
    form->addRow(QStringLiteral("Advance Width"), seAdvanceWidth_);

    auto* boxFrame = new QFrame(general);
    boxFrame->setObjectName(QStringLiteral("BoundingBox"));
    boxFrame->setFrameShape(QFrame::Box);
    boxFrame->setToolTip(QStringLiteral("Bounding box"));
    auto* boxGrid = new QGridLayout(boxFrame);
    const char* names[] = {"lblXMin", "lblYMin", "lblXMax", "lblYMax"};
    for (int edge = 0; edge < 4; ++edge) {
        box_[edge] = new QLabel(boxFrame);
        box_[edge]->setObjectName(QString::fromLatin1(names[edge]));
    }
    // Each edge sits on its own side of a 3x3 grid: yMax top centre, xMin left, xMax right and
    // yMin bottom.
    boxGrid->addWidget(box_[kYMax], 0, 1, Qt::AlignHCenter | Qt::AlignTop);
    boxGrid->addWidget(box_[kXMin], 1, 0, Qt::AlignLeft | Qt::AlignVCenter);
    boxGrid->addWidget(box_[kXMax], 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    boxGrid->addWidget(box_[kYMin], 2, 1, Qt::AlignHCenter | Qt::AlignBottom);
    // The middle column takes the spare width, which pushes xMin and xMax out to the frame's
    // sides.
    boxGrid->setColumnStretch(1, 1);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(propertiesGroup_);
    generalLayout->addWidget(boxFrame, 1);
    pages_->addTab(general, QStringLiteral("General"));

    // --- Mapping
    auto* mapping = new QWidget(pages_);
    mapping->setObjectName(QStringLiteral("Mapping"));
    tablesGroup_ = new QGroupBox(QStringLiteral(" Mapping tables "), mapping);
    tablesGroup_->setObjectName(QStringLiteral("GroupTables"));
    listBox1_ = new QListWidget(tablesGroup_);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    auto* tablesLayout = new QVBoxLayout(tablesGroup_);
    tablesLayout->addWidget(listBox1_);
    mappingsGroup_ = new QGroupBox(QStringLiteral(" Mappings "), mapping);
    mappingsGroup_->setObjectName(QStringLiteral("GroupMappings"));
    listBox2_ = new QListWidget(mappingsGroup_);
    listBox2_->setObjectName(QStringLiteral("ListBox2"));
    edCode_ = new QLineEdit(mappingsGroup_);
    edCode_->setObjectName(QStringLiteral("edCode"));
    edCode_->setToolTip(
        QStringLiteral("Character code: decimal, or hexadecimal as 0x41 or U+0041"));
    bitBtn1_ = new QPushButton(QStringLiteral("Add"), mappingsGroup_);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    // With autoDefault off, a focused Add or Delete button does not take the Enter key away from
    // OK.
    bitBtn1_->setAutoDefault(false);
    bitBtn2_ = new QPushButton(QStringLiteral("Delete"), mappingsGroup_);
    bitBtn2_->setObjectName(QStringLiteral("BitBtn2"));
    bitBtn2_->setAutoDefault(false);
    readOnly_ = new QLabel(mappingsGroup_);
    readOnly_->setObjectName(QStringLiteral("lblReadOnly"));
    readOnly_->setWordWrap(true);
    auto* entry = new QHBoxLayout;
    entry->addWidget(edCode_, 1);
    entry->addWidget(bitBtn1_);
    entry->addWidget(bitBtn2_);
    auto* mappingsLayout = new QVBoxLayout(mappingsGroup_);
    mappingsLayout->addWidget(listBox2_, 1);
    mappingsLayout->addLayout(entry);
    mappingsLayout->addWidget(readOnly_);
    auto* mappingLayout = new QVBoxLayout(mapping);
    mappingLayout->addWidget(tablesGroup_);
    mappingLayout->addWidget(mappingsGroup_, 1);
    pages_->addTab(mapping, QStringLiteral("Mapping"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    AddHelpButton(buttons, this, QStringLiteral("glyph-commands.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TGlyphPropertiesForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TGlyphPropertiesForm::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);
    resize(300, 360);

    // --- Contents
    ShowName();
    lblGlyphType_->setText(QString::fromStdString(model_.KindText()));
    lbNumberofcontours_->setText(QString::fromStdString(model_.CountText()));
    seLeftSideBearing_->SetValue(model_.LeftSideBearing());
    seAdvanceWidth_->SetValue(model_.AdvanceWidth());
    const qlr::TIntBox b = model_.Box();
    box_[kXMin]->setText(QString::number(b.XMin));
    box_[kYMin]->setText(QString::number(b.YMin));
    box_[kXMax]->setText(QString::number(b.XMax));
    box_[kYMax]->setText(QString::number(b.YMax));
    // Row i of the subtable list is subtable i (0-based); the model adds 1 when it asks cmap.
    for (int i = 0; i < model_.SubtableCount(); ++i)
        listBox1_->addItem(QString::fromStdString(model_.SubtableText(i)));
    // Name and metrics need no mapping table; only the mapping groups do.
    propertiesGroup_->setEnabled(model_.Valid());
    // An invalid model disables everything, and a font without subtables disables only the two
    // mapping groups.
    const bool mappings = model_.Valid() && model_.SubtableCount() > 0;
    tablesGroup_->setEnabled(mappings);
    mappingsGroup_->setEnabled(mappings);

    connect(cbGlyphName_->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { StorePendingName(); });
    // activated covers picking a standard name from the list; editingFinished covers typing one.
    connect(cbGlyphName_, &QComboBox::activated, this, [this] { StorePendingName(); });
    connect(listBox1_, &QListWidget::currentRowChanged, this,
            &TGlyphPropertiesForm::SubtableChosen);
    connect(bitBtn1_, &QPushButton::clicked, this, &TGlyphPropertiesForm::AddClicked);
    connect(bitBtn2_, &QPushButton::clicked, this, &TGlyphPropertiesForm::DeleteClicked);
    // The signals are connected first on purpose: moving from row -1 to row 0 fires
    // currentRowChanged, which fills the mappings. With no subtables, FillMappings(-1) is called
    // directly so that Add, Delete and the code field are disabled.
    if (mappings)
        listBox1_->setCurrentRow(0);
    else
        FillMappings(-1);
    pages_->setCurrentIndex(0);
    ok->setFocus();
}

void TGlyphPropertiesForm::ShowName() {
    ShowNameInBox(cbGlyphName_, model_.NameIndex(), QString::fromStdString(model_.NameText()));
    // The title holds the name, so it is refreshed whenever the name box is.
    setWindowTitle(QString::fromStdString(model_.Caption()));
}

TNameStoreResult TGlyphPropertiesForm::StorePendingName() {
    // A call that arrives while a store is running returns Unchanged instead of storing the name a
    // second time.
    if (storing_)
        return TNameStoreResult::Unchanged;
    storing_ = true;
    const TNameStoreResult result = model_.StoreName(cbGlyphName_->currentText().toStdString());
    storing_ = false;
    // After Stored or Declined, the box and the title show the model's name; after Refused, the
    // typed text stays for the user to correct.
    if (result == TNameStoreResult::Stored || result == TNameStoreResult::Declined)
        ShowName();
    return result;
}

void TGlyphPropertiesForm::SubtableChosen(int) {
    // A newly chosen subtable always starts at its first mapping.
    FillMappings(0);
}

void TGlyphPropertiesForm::FillMappings(int line) {
    const int subtable = listBox1_->currentRow();
    listBox2_->clear();
    // Add, Delete and the code field are enabled only when the model allows editing the current
    // subtable.
    const bool editable = subtable >= 0 && model_.SubtableEditable(subtable);
    if (subtable >= 0)
        for (const std::string& text : model_.MappingLines(subtable))
            listBox2_->addItem(QString::fromStdString(text));
    if (listBox2_->count() > 0)
        listBox2_->setCurrentRow(std::clamp(line, 0, listBox2_->count() - 1));
    bitBtn1_->setEnabled(editable);
    bitBtn2_->setEnabled(editable && listBox2_->count() > 0);
    edCode_->setEnabled(editable);
    if (editable)
        edCode_->setPlaceholderText(QStringLiteral("0 to %1").arg(model_.MaxCode(subtable)));
    readOnly_->setText(subtable >= 0 ? QString::fromStdString(model_.ReadOnlyText(subtable))
                                     : QString());
    // The note takes space only when the model gives a reason the subtable is read-only.
    readOnly_->setVisible(!readOnly_->text().isEmpty());
}

void TGlyphPropertiesForm::AddClicked() {
    const int subtable = listBox1_->currentRow();
    if (subtable < 0)
        return;
    // The current row is kept so the refill can select it again. AddMapping's result is not needed
    // here, because the refill shows the outcome either way.
    const int line = listBox2_->currentRow();
    model_.AddMapping(subtable, edCode_->text().trimmed().toStdString());
    FillMappings(line);
}

void TGlyphPropertiesForm::DeleteClicked() {
    const int subtable = listBox1_->currentRow();
    const int line = listBox2_->currentRow();
    uint32_t code = 0;
    if (subtable < 0 || line < 0 || !model_.DeleteMapping(subtable, line, code))
        return;
    // The deleted code stays at hand, so Add puts it back.
    edCode_->setText(QString::number(code));
    // The same row index now selects the code that followed the deleted one, or the new last code
    // when the deleted one was last.
    FillMappings(line);
}

void TGlyphPropertiesForm::accept() {
    // A refused name keeps the dialog open on General with the focus in the name box, and the
    // metrics are not touched.
    if (StorePendingName() == TNameStoreResult::Refused) {
        pages_->setCurrentIndex(0);
        cbGlyphName_->setFocus();
        return;
    }
    bool changed = false;
    // Accept returns false only after warning about a metric out of range; the dialog then stays
    // open on General.
    if (!model_.Accept(FieldValue(seLeftSideBearing_), FieldValue(seAdvanceWidth_), changed)) {
        pages_->setCurrentIndex(0);
        return;
    }
    fontChanged_ = changed;
    QDialog::accept();
}

void TGlyphPropertiesForm::reject() {
    // Cancel reverts every change made while the dialog was open, including names stored and
    // mappings added or deleted.
    model_.Cancel();
    QDialog::reject();
}

bool ShowGlyphPropertiesDialog(QWidget* parent, qlr::TFTfont& font, int glyph) {
    TGlyphPropertiesForm form(font, glyph, parent);
    // For a glyph outside the font nothing is shown and the result is false.
    if (!form.Model().Valid())
        return false;
    // exec's result is not used: FontChanged is set only on the accept path.
    form.exec();
    return form.FontChanged();
}

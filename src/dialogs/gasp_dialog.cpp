/*
 * Implements the grayscale (gasp) dialogs and their entry point. TGaspBehaviorBoxes ties four
 * check boxes to bits 0 to 3 of a range's behaviour. TAddGaspForm collects a limit and behaviour
 * for a new range. TGaspForm shows a TGaspModel's ranges and edits the selected one through a
 * limit field and those boxes; each edit goes to the model first, then the list is rebuilt or
 * patched from it. The showing_ flag mutes signal handlers while the form writes into its own
 * widgets, and committing_ stops CommitLimit from re-entering itself. ShowGaspDialog applies the
 * model to the font only on OK with changes.
 */
#include "dialogs/gasp_dialog.h"

#include "controls/spin_edit.h"
#include "dialogs/dialog_help.h"
#include "font/font.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Whole numbers from 0 to 65535 only, matching the range of a 16-bit ppem limit. The edit starts
// at 0.
TtwkExtendedSpinEdit* NewLimitEdit(QWidget* parent, const QString& name) {
    auto* spin = new TtwkExtendedSpinEdit(parent);
    spin->setObjectName(name);
    spin->SetDigits(0);
    spin->SetMinValue(0);
    spin->SetMaxValue(65535);
    spin->SetValue(0);
    return spin;
}

// Entry i belongs to bit 1 << i, the same order as kGridfit, kGrayscale, kSymmetricGridfit and
// kSymmetricSmoothing.
const char* const kBoxCaptions[4] = {"Gridfitting", "Grayscale rendering", "Symmetric gridfitting",
                                     "Symmetric smoothing"};
const char* const kBoxNames[4] = {"cbGridfitting", "cbGrayscaleRendering", "cbSymmetricGridfitting",
                                  "cbSymmetricSmoothing"};

} // namespace

void TGaspBehaviorBoxes::Create(QWidget* parent) {
    for (int i = 0; i < 4; ++i) {
        Boxes[i] = new QCheckBox(QString::fromLatin1(kBoxCaptions[i]), parent);
        Boxes[i]->setObjectName(QString::fromLatin1(kBoxNames[i]));
    }
}

// A checked box i sets bit i. For example, with the first and third boxes checked the result is 1
// | 4 = 5.
uint16_t TGaspBehaviorBoxes::Bits() const {
    uint16_t bits = 0;
    for (int i = 0; i < 4; ++i)
        if (Boxes[i]->isChecked())
            bits = uint16_t(bits | (1u << i));
    return bits;
}

// Bits above 3 are ignored here. For example, 0x000A checks boxes 1 and 3 and clears boxes 0 and
// 2.
void TGaspBehaviorBoxes::Show(uint16_t behavior) {
    for (int i = 0; i < 4; ++i)
        Boxes[i]->setChecked((behavior >> i) & 1);
}

// The two symmetric boxes also need a version 1 table.
void TGaspBehaviorBoxes::Enable(bool on, bool version1) {
    Boxes[0]->setEnabled(on);
    Boxes[1]->setEnabled(on);
    Boxes[2]->setEnabled(on && version1);
    Boxes[3]->setEnabled(on && version1);
}

TAddGaspForm::TAddGaspForm(bool forcedLimit, bool version1, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AddGaspForm"));
    setWindowTitle(QStringLiteral("Add Gasp"));
    limit_ = NewLimitEdit(this, QStringLiteral("twkExtendedSpinEditRange"));
    if (forcedLimit) {
        // The first range ends the table.
        limit_->SetValue(65535);
        limit_->setEnabled(false);
    }
    boxes_.Create(this);
    boxes_.Enable(true, version1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    AddHelpButton(buttons, this, QStringLiteral("kerning-grayscale.html"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(QStringLiteral("Upper limit:"), this));
    limitRow->addWidget(limit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(limitRow);
    for (QCheckBox* box : boxes_.Boxes)
        layout->addWidget(box);
    layout->addWidget(buttons);
}

// Clamp is applied to the field's value before it is narrowed to uint16_t.
uint16_t TAddGaspForm::Limit() const {
    return uint16_t(limit_->Clamp(limit_->Value()));
}

// model_ is loaded from the font here. Nothing is written back to the font until ShowGaspDialog
// calls Apply.
TGaspForm::TGaspForm(qlr::TFTfont& font, QWidget* parent) : QDialog(parent), model_(font) {
    setObjectName(QStringLiteral("GaspForm"));
    setWindowTitle(QStringLiteral("Grayscale dialog"));

    auto* rangesGroup = new QGroupBox(QStringLiteral(" Gasp Ranges "), this);
    lvGaspRanges_ = new QTreeWidget(rangesGroup);
    lvGaspRanges_->setObjectName(QStringLiteral("lvGaspRanges"));
    lvGaspRanges_->setRootIsDecorated(false);
    lvGaspRanges_->setHeaderLabels({QStringLiteral("Limit"), QStringLiteral("Flags")});
    lvGaspRanges_->setColumnWidth(0, 54);
    lvGaspRanges_->setColumnWidth(1, 268);
    lvGaspRanges_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvGaspRanges_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A fixed-width font keeps the right-aligned five-character limits from LimitText lined up in
    // a column.
    lvGaspRanges_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Routes the list's key presses through eventFilter, so the Delete and Insert keys act like
    // the buttons.
    lvGaspRanges_->installEventFilter(this);
    connect(lvGaspRanges_, &QTreeWidget::itemSelectionChanged, this, &TGaspForm::SelectionChanged);
    btnAdd_ = new QPushButton(QStringLiteral("Insert"), rangesGroup);
    btnAdd_->setObjectName(QStringLiteral("btnAdd"));
    btnDelete_ = new QPushButton(QStringLiteral("Delete"), rangesGroup);
    btnDelete_->setObjectName(QStringLiteral("btnDelete"));
    connect(btnAdd_, &QPushButton::clicked, this, &TGaspForm::InsertClicked);
    connect(btnDelete_, &QPushButton::clicked, this, &TGaspForm::DeleteClicked);
    auto* rangeButtons = new QHBoxLayout;
    rangeButtons->addWidget(btnAdd_);
    rangeButtons->addWidget(btnDelete_);
    rangeButtons->addStretch(1);
    auto* rangesLayout = new QVBoxLayout(rangesGroup);
    rangesLayout->addWidget(lvGaspRanges_);
    rangesLayout->addLayout(rangeButtons);

    auto* rangeGroup = new QGroupBox(QStringLiteral(" Range "), this);
    limit_ = NewLimitEdit(rangeGroup, QStringLiteral("twkExtendedSpinEditValue"));
    limit_->SetClearTextWhileDisabled(true);
    // A finished edit (Return or loss of focus) commits the typed limit to the selected range.
    connect(limit_, &QLineEdit::editingFinished, this, [this] { CommitLimit(); });
    boxes_.Create(rangeGroup);
    for (QCheckBox* box : boxes_.Boxes)
        connect(box, &QCheckBox::clicked, this, &TGaspForm::BehaviorClicked);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(QStringLiteral("Upper limit:"), rangeGroup));
    limitRow->addWidget(limit_);
    auto* rangeLayout = new QVBoxLayout(rangeGroup);
    rangeLayout->addLayout(limitRow);
    for (QCheckBox* box : boxes_.Boxes)
        rangeLayout->addWidget(box);
    rangeLayout->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    AddHelpButton(buttons, this, QStringLiteral("kerning-grayscale.html"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TGaspForm::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columns = new QHBoxLayout;
    columns->addWidget(rangesGroup, 1);
    columns->addWidget(rangeGroup);
    auto* layout = new QVBoxLayout(this);
    if (model_.ReadOnly()) {
        auto* note = new QLabel(QString::fromStdString(model_.ReadOnlyReason()), this);
        note->setObjectName(QStringLiteral("lbReadOnlyNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addLayout(columns);
    layout->addWidget(buttons);

    resize(600, 300);
    // Insert depends only on read-only state. Delete, the limit field and the boxes are set per
    // selection in SelectionChanged.
    btnAdd_->setEnabled(!model_.ReadOnly());
    // Selects the first range when there is one; otherwise -1 clears the selection.
    Refill(model_.Count() > 0 ? 0 : -1);
}

// With single selection, the first selected item is the only one. The result is -1 when nothing is
// selected.
int TGaspForm::SelectedLine() const {
    const QList<QTreeWidgetItem*> rows = lvGaspRanges_->selectedItems();
    return rows.isEmpty() ? -1 : lvGaspRanges_->indexOfTopLevelItem(rows.first());
}

// A line outside the list, such as -1, finds no item and leaves the list with no selection.
void TGaspForm::SelectLine(int line) {
    QTreeWidgetItem* item = lvGaspRanges_->topLevelItem(line);
    if (!item) {
        lvGaspRanges_->clearSelection();
        return;
    }
    lvGaspRanges_->setCurrentItem(item);
    item->setSelected(true);
}

// showing_ is set during clear and refill, so the selection signals those calls emit do not reach
// SelectionChanged while the list is half built. The explicit call at the end updates the widgets
// even when selecting emits nothing, as when the list stays empty.
void TGaspForm::Refill(int selectLine) {
    showing_ = true;
    lvGaspRanges_->clear();
    for (int i = 0; i < model_.Count(); ++i) {
        const qlr::TqlrGaspRange range = model_.Range(i);
        new QTreeWidgetItem(lvGaspRanges_,
                            {QString::fromStdString(TGaspModel::LimitText(range.MaxPPEM)),
                             QString::fromStdString(TGaspModel::BehaviorText(range.Behavior))});
    }
    showing_ = false;
    SelectLine(selectLine);
    SelectionChanged();
}

void TGaspForm::SelectionChanged() {
    if (showing_)
        return;
    const int line = SelectedLine();
    // While the field and boxes are rewritten, showing_ makes CommitLimit and BehaviorClicked
    // return early, so displaying a range never writes it back.
    showing_ = true;
    const bool selected = line >= 0 && !model_.ReadOnly();
    boxes_.Enable(selected, model_.Version() == 1);
    // Both checks are false for -1, so with no selection the Delete button and field are disabled.
    // The last range's limit stays fixed at all times.
    btnDelete_->setEnabled(model_.CanDelete(line));
    limit_->setEnabled(model_.CanEditLimit(line));
    if (line >= 0) {
        const qlr::TqlrGaspRange range = model_.Range(line);
        limit_->SetValue(range.MaxPPEM);
        boxes_.Show(range.Behavior);
    } else {
        boxes_.Show(0);
    }
    showing_ = false;
}

// Returns true when there is nothing to commit, so callers carry on. Refill or the message box can
// move focus and emit editingFinished again; committing_ makes that nested call return true at
// once.
bool TGaspForm::CommitLimit() {
    int line = SelectedLine();
    if (committing_ || showing_ || !model_.CanEditLimit(line))
        return true;
    const uint16_t current = model_.Range(line).MaxPPEM;
    const auto typed = TtwkExtendedSpinEdit::Parse(limit_->text());
    // Text that is not a number, is fractional, or lies outside 0 to 65535 quietly restores the
    // range's limit and still counts as accepted. For example, "12.5" or "70000" lets OK close.
    if (!typed || *typed != std::floor(*typed) || *typed < 0 || *typed > 65535) {
        limit_->SetValue(current);
        return true;
    }
    const auto limit = uint16_t(*typed);
    committing_ = true;
    bool accepted = true;
    // SetLimit moves line to the range's new sorted place. For example, ranges 8, 16 and 65535
    // with 8 changed to 20 become 16, 20 and 65535, and line becomes 1, so Refill reselects the
    // edited range.
    switch (model_.SetLimit(line, limit)) {
    case TGaspModel::TResult::Done:
        Refill(line);
        break;
    // Returning false stops OkClicked and InsertClicked, so the dialog stays open with the old
    // limit shown.
    case TGaspModel::TResult::Duplicate:
        limit_->SetValue(current);
        qlr::Messages().Information("A range with the upper limit " + std::to_string(limit) +
                                    " exists already; two ranges cannot share a limit.");
        accepted = false;
        break;
    case TGaspModel::TResult::Refused:
        limit_->SetValue(current);
        break;
    }
    committing_ = false;
    return accepted;
}

// Sorting does not depend on behaviour, so only the Flags cell of that row is rewritten and the
// list is not rebuilt.
void TGaspForm::BehaviorClicked() {
    const int line = SelectedLine();
    if (showing_ || !model_.SetBehavior(line, boxes_.Bits()))
        return;
    if (QTreeWidgetItem* item = lvGaspRanges_->topLevelItem(line))
        item->setText(
            1, QString::fromStdString(TGaspModel::BehaviorText(model_.Range(line).Behavior)));
}

// The model may return an existing line when the limit is already used, or -1 when it is
// read-only. Refill then selects that line or clears the selection.
int TGaspForm::InsertRange(uint16_t limit, uint16_t behavior) {
    const int line = model_.Insert(limit, behavior);
    Refill(line);
    return line;
}

void TGaspForm::InsertClicked() {
    // A pending typed limit is committed first. If it is a duplicate, the add form is not opened
    // after the message.
    if (model_.ReadOnly() || !CommitLimit())
        return;
    // An empty table forces the new range's limit to 65535. The table's version decides whether
    // the symmetric boxes are enabled.
    TAddGaspForm form(model_.FirstRangeForced(), model_.Version() == 1, this);
    if (form.exec() == QDialog::Accepted)
        InsertRange(form.Limit(), form.Behavior());
}

void TGaspForm::DeleteClicked() {
    const int line = SelectedLine();
    if (!model_.Delete(line))
        return;
    Refill(std::min(line, model_.Count() - 1));
}

void TGaspForm::OkClicked() {
    if (CommitLimit())
        accept();
}

bool TGaspForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvGaspRanges_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The Delete key is consumed even when the button is disabled, so the list never handles
        // it itself.
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Delete) {
            if (btnDelete_->isEnabled())
                DeleteClicked();
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Insert) {
            // InsertClicked does its own read-only check, so the Insert key needs no enabled check
            // here.
            InsertClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowGaspDialog(QWidget* parent, qlr::TFTfont& font) {
    TGaspForm form(font, parent);
    // A cancelled or unchanged dialog returns false without touching the font.
    if (form.exec() != QDialog::Accepted || !form.Model().Changed())
        return false;
    // The edit is opened on the gasp tag before Apply changes the font. Commit then closes it
    // under the name "Grayscale", and its result is returned.
    qlr::TTableEdit edit(font, {qlr::kTagGasp});
    form.Model().Apply(font);
    return edit.Commit("Grayscale");
}

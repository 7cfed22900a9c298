/*
 * Builds the Kerning dialog and its Add Kerning Pair sub-dialog, both working on a TKerningModel.
 * TKerningPreviews has no layout of its own: it creates three preview boxes under a parent and
 * redraws them for a left glyph, a right glyph and a value. TKerningForm lists the model's pairs
 * through TKerningPairList, edits the selected pair's value in place, and adds or deletes pairs
 * through the model, refilling the list after each change. ShowKerningDialog applies the model to
 * the kern table as one undoable step, only after OK and only when the model reports a change.
 */
#include "dialogs/kerning_dialog.h"

#include "controls/spin_edit.h"
#include "dialogs/dialog_help.h"
#include "dialogs/glyph_preview.h"
#include "dialogs/kerning_pair_list.h"
#include "font/font.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace {

const QSize kGlyphImage(125, 105);
const QSize kPairImage(250, 105);

TtwkExtendedSpinEdit* NewSpin(QWidget* parent, const QString& name, int minimum, int maximum) {
    auto* spin = new TtwkExtendedSpinEdit(parent);
    spin->setObjectName(name);
    // Zero digits keeps the spin edit to whole numbers.
    spin->SetDigits(0);
    spin->SetMinValue(minimum);
    spin->SetMaxValue(maximum);
    spin->SetValue(0);
    return spin;
}

QLabel* NewImage(QWidget* parent, const QString& name, QSize size) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setFixedSize(size);
    return image;
}

QGroupBox* NewPreviewBox(QWidget* parent, const QString& name, QLabel* image) {
    auto* box = new QGroupBox(QStringLiteral(" Preview "), parent);
    box->setObjectName(name);
    // Reparenting puts the image inside the group box, where the layout below places it.
    image->setParent(box);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(image);
    return box;
}

QLabel* NewNote(QWidget* parent, const QString& name, const QString& text) {
    auto* note = new QLabel(text, parent);
    note->setObjectName(name);
    note->setWordWrap(true);
    return note;
}

// A value typed into a spin edit, when it is a whole number in its range.
std::optional<int> TypedValue(const TtwkExtendedSpinEdit* spin) {
    // Rejects text that does not parse, has a fraction, or lies outside the spin edit's range, so
    // "12.5" or "40000" in the value field yield no value.
    const auto v = TtwkExtendedSpinEdit::Parse(spin->text());
    if (!v || *v != std::floor(*v) || *v < spin->MinValue() || *v > spin->MaxValue())
        return std::nullopt;
    return int(*v);
}

} // namespace

TKerningPreviews::TKerningPreviews(const qlr::TFTfont& font, const TKerningModel& model,
                                   QWidget* parent)
    : QObject(parent), font_(font), model_(model) {
    // The widgets are parented to the dialog, not to this QObject; the dialog has to add LeftBox,
    // RightBox and PairBox to its own layout.
    leftImage_ = NewImage(parent, QStringLiteral("Image1"), kGlyphImage);
    rightImage_ = NewImage(parent, QStringLiteral("Image2"), kGlyphImage);
    pairImage_ = NewImage(parent, QStringLiteral("ImagePair"), kPairImage);
    left_ = NewPreviewBox(parent, QStringLiteral("GroupBoxLeft"), leftImage_);
    right_ = NewPreviewBox(parent, QStringLiteral("GroupBoxRight"), rightImage_);
    pair_ = NewPreviewBox(parent, QStringLiteral("GroupBoxPair"), pairImage_);
    pair_->setTitle(QStringLiteral(" Kerned pair "));
    Clear();
}

void TKerningPreviews::Show(int left, int right, int value) {
    // Both indexes go through PreviewGlyph first, so captions and images use the same glyph.
    left = PreviewGlyph(font_, left);
    right = PreviewGlyph(font_, right);
    left_->setTitle(GlyphPreviewCaption(left, QString::fromStdString(model_.GlyphName(left))));
    right_->setTitle(GlyphPreviewCaption(right, QString::fromStdString(model_.GlyphName(right))));
    // One device pixel ratio, taken from the pair image, renders all three previews.
    const qreal ratio = pairImage_->devicePixelRatioF();
    leftImage_->setPixmap(QPixmap::fromImage(GlyphPreview(font_, left, kGlyphImage, ratio)));
    rightImage_->setPixmap(QPixmap::fromImage(GlyphPreview(font_, right, kGlyphImage, ratio)));
    pairImage_->setPixmap(
        QPixmap::fromImage(PairPreview(font_, left, right, value, kPairImage, ratio)));
}

void TKerningPreviews::Clear() {
    left_->setTitle(QString());
    right_->setTitle(QString());
    for (QLabel* image : {leftImage_, rightImage_, pairImage_})
        image->clear();
}

TAddKerningPairForm::TAddKerningPairForm(const qlr::TFTfont& font, const TKerningModel& model,
                                         QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("AddKerningPairForm"));
    setWindowTitle(QStringLiteral("Add Kerning Pair"));
    // max keeps the range valid, at 0..0, when the font has no glyphs.
    const int last = std::max(0, model.NumGlyphs() - 1);
    auto* group = new QGroupBox(QStringLiteral(" Kerning Pairs "), this);
    left_ = NewSpin(group, QStringLiteral("twkExtendedSpinEditLeft"), 0, last);
    value_ = NewSpin(group, QStringLiteral("twkExtendedSpinEditValue"), -32768, 32767);
    right_ = NewSpin(group, QStringLiteral("twkExtendedSpinEditRight"), 0, last);
    auto* fields = new QHBoxLayout(group);
    fields->addWidget(new QLabel(QStringLiteral("Left:"), group));
    fields->addWidget(left_);
    fields->addWidget(new QLabel(QStringLiteral("Value:"), group));
    fields->addWidget(value_);
    fields->addWidget(new QLabel(QStringLiteral("Right:"), group));
    fields->addWidget(right_);

    previews_ = new TKerningPreviews(font, model, this);
    // Every text change redraws, half-typed text included.
    for (TtwkExtendedSpinEdit* spin : {left_, value_, right_})
        connect(spin, &QLineEdit::textChanged, this, &TAddKerningPairForm::Redraw);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    AddHelpButton(buttons, this, QStringLiteral("kerning-grayscale.html"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TAddKerningPairForm::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* glyphs = new QHBoxLayout;
    glyphs->addWidget(previews_->LeftBox());
    glyphs->addWidget(previews_->RightBox());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(glyphs);
    layout->addWidget(previews_->PairBox(), 0, Qt::AlignHCenter);
    layout->addWidget(buttons);
    Redraw();
}

qlr::TqlrKerningPair TAddKerningPairForm::Pair() const {
    // The last value is clamped to the field's range before narrowing, so the casts stay within
    // range.
    const auto read = [](TtwkExtendedSpinEdit* spin) { return int(spin->Clamp(spin->Value())); };
    return {uint16_t(read(left_)), uint16_t(read(right_)), int16_t(read(value_))};
}

void TAddKerningPairForm::Redraw() {
    const auto typed = [](const TtwkExtendedSpinEdit* spin) {
        const auto v = TtwkExtendedSpinEdit::Parse(spin->text());
        // Text that parses is clamped to ±1e6 before the conversion to int; text that does not
        // parse falls back to the last accepted value. Glyph indexes go on as typed, and the value
        // is clamped to the int16 range.
        return v ? int(std::clamp(*v, -1e6, 1e6)) : int(spin->LastValue());
    };
    previews_->Show(typed(left_), typed(right_), std::clamp(typed(value_), -32768, 32767));
}

void TAddKerningPairForm::OkClicked() {
    const qlr::TqlrKerningPair pair = Pair();
    // On a duplicate the dialog stays open so the user can change the pair.
    if (model_.Exists(pair.Left, pair.Right)) {
        qlr::Messages().Information("The pair of glyph " + std::to_string(pair.Left) +
                                    " and glyph " + std::to_string(pair.Right) +
                                    " is in the kerning table already.");
        return;
    }
    accept();
}

TKerningForm::TKerningForm(qlr::TFTfont& font, QWidget* parent)
    : QDialog(parent), font_(font), model_(font) {
    setObjectName(QStringLiteral("KerningForm"));
    setWindowTitle(QStringLiteral("Kerning dialog"));

    auto* group = new QGroupBox(QStringLiteral(" Kerning Pairs "), this);
    // pairs_ is the list model over model_, and lvKerningPairs_ shows it.
    pairs_ = new TKerningPairList(model_, this);
    lvKerningPairs_ = new QTreeView(group);
    lvKerningPairs_->setObjectName(QStringLiteral("lvKerningPairs"));
    lvKerningPairs_->setModel(pairs_);
    lvKerningPairs_->setRootIsDecorated(false);
    lvKerningPairs_->setItemsExpandable(false);
    lvKerningPairs_->setUniformRowHeights(true);
    lvKerningPairs_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvKerningPairs_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvKerningPairs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvKerningPairs_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lvKerningPairs_->header()->setStretchLastSection(false);
    lvKerningPairs_->setColumnWidth(0, 150);
    lvKerningPairs_->setColumnWidth(1, 150);
    lvKerningPairs_->setColumnWidth(2, 80);
    // The filter catches the Delete key; see eventFilter.
    lvKerningPairs_->installEventFilter(this);
    connect(lvKerningPairs_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TKerningForm::SelectionChanged);

    pmKerningPairs_ = new QMenu(this);
    pmKerningPairs_->setObjectName(QStringLiteral("pmKerningPairs"));
    QAction* deleteAll = pmKerningPairs_->addAction(QStringLiteral("&Delete All"));
    connect(deleteAll, &QAction::triggered, this, &TKerningForm::DeleteAllClicked);
    lvKerningPairs_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Read-only models get no Delete All menu.
    connect(lvKerningPairs_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (!model_.ReadOnly())
            pmKerningPairs_->popup(lvKerningPairs_->viewport()->mapToGlobal(at));
    });

    btnAdd_ = new QPushButton(QStringLiteral("Add..."), group);
    btnAdd_->setObjectName(QStringLiteral("btnAdd"));
    btnDelete_ = new QPushButton(QStringLiteral("Delete"), group);
    btnDelete_->setObjectName(QStringLiteral("btnDelete"));
    connect(btnAdd_, &QPushButton::clicked, this, &TKerningForm::AddClicked);
    connect(btnDelete_, &QPushButton::clicked, this, &TKerningForm::DeleteClicked);
    value_ = NewSpin(group, QStringLiteral("twkExtendedSpinEditValue"), -32768, 32767);
    // While disabled (no pair selected, or the model is read-only), the value field shows no text.
    value_->SetClearTextWhileDisabled(true);
    // Fires for every keystroke and also for the values SelectionChanged writes; showing_ tells
    // the two apart.
    connect(value_, &QLineEdit::textChanged, this, &TKerningForm::ValueEdited);

    auto* row = new QHBoxLayout;
    row->addWidget(btnAdd_);
    row->addWidget(btnDelete_);
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Value:"), group));
    row->addWidget(value_);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(lvKerningPairs_);
    groupLayout->addLayout(row);

    previews_ = new TKerningPreviews(font, model_, this);
    auto* glyphs = new QHBoxLayout;
    glyphs->addWidget(previews_->LeftBox());
    glyphs->addWidget(previews_->RightBox());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    AddHelpButton(buttons, this, QStringLiteral("kerning-grayscale.html"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    if (model_.ReadOnly())
        layout->addWidget(NewNote(this, QStringLiteral("lbReadOnlyNote"),
                                  QString::fromStdString(model_.ReadOnlyReason())));
    if (model_.KernsThroughGpos())
        layout->addWidget(NewNote(this, QStringLiteral("lbGposNote"),
                                  QStringLiteral("This font also kerns through its GPOS table, "
                                                 "which most programs use instead; this dialog "
                                                 "edits the kern table only.")));
    layout->addWidget(group, 1);
    layout->addLayout(glyphs);
    layout->addWidget(previews_->PairBox(), 0, Qt::AlignHCenter);
    layout->addWidget(buttons);
    resize(420, 640);

    // Adding needs a writable model and at least one glyph to pick.
    btnAdd_->setEnabled(!model_.ReadOnly() && model_.NumGlyphs() > 0);
    // Selects the first pair when there is one.
    Refill(model_.LineCount() > 0 ? 0 : -1);
}

int TKerningForm::SelectedLine() const {
    const QModelIndexList rows = lvKerningPairs_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TKerningForm::SelectLine(int line) {
    // An out-of-range line clears the selection. SelectionChanged is called directly because
    // clearing an already empty selection emits nothing.
    if (line < 0 || line >= model_.LineCount()) {
        lvKerningPairs_->selectionModel()->clearSelection();
        SelectionChanged();
        return;
    }
    const QModelIndex index = pairs_->index(line, 0);
    lvKerningPairs_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
    lvKerningPairs_->scrollTo(index);
}

void TKerningForm::Refill(int selectLine) {
    pairs_->Refill();
    SelectLine(selectLine);
    // Called again because the row at the selected index may now hold a different pair without any
    // selection signal coming.
    SelectionChanged();
}

void TKerningForm::SelectionChanged() {
    const int line = SelectedLine();
    const bool selected = line >= 0 && !model_.ReadOnly();
    btnDelete_->setEnabled(selected);
    // showing_ stays true while SetValue fires textChanged, so ValueEdited does not write the
    // shown value back into the model.
    showing_ = true;
    value_->setEnabled(selected);
    if (line >= 0) {
        const qlr::TqlrKerningPair pair = model_.Pair(line);
        value_->SetValue(pair.Value);
        previews_->Show(pair.Left, pair.Right, pair.Value);
    } else {
        previews_->Clear();
    }
    showing_ = false;
}

void TKerningForm::ValueEdited() {
    const int line = SelectedLine();
    // Ignores the form's own redraws, the no-selection case and read-only models, whose value
    // field is disabled.
    if (showing_ || line < 0 || !value_->isEnabled())
        return;
    const std::optional<int> value = TypedValue(value_);
    // Invalid or partial text leaves the model as it is until the text reads as a whole number in
    // range; a SetValue that fails is dropped too.
    if (!value || !model_.SetValue(line, int16_t(*value)))
        return;
    pairs_->ValueChanged(line);
    const qlr::TqlrKerningPair pair = model_.Pair(line);
    previews_->Show(pair.Left, pair.Right, pair.Value);
}

bool TKerningForm::AddPair(const qlr::TqlrKerningPair& pair) {
    switch (model_.Add(pair)) {
    case TKerningModel::TAddResult::Added:
        // The refilled list selects the new pair at the line LineOf reports.
        Refill(model_.LineOf(pair.Left, pair.Right));
        return true;
    case TKerningModel::TAddResult::Exists:
        qlr::Messages().Information("The pair of glyph " + std::to_string(pair.Left) +
                                    " and glyph " + std::to_string(pair.Right) +
                                    " is in the kerning table already.");
        return false;
    case TKerningModel::TAddResult::ReadOnly:
        // No message here, since Add is offered only while the model is writable.
        return false;
    }
    return false;
}

void TKerningForm::AddClicked() {
    if (model_.ReadOnly())
        return;
    // The sub-dialog only checks and returns the pair; AddPair makes the change.
    TAddKerningPairForm form(font_, model_, this);
    if (form.exec() == QDialog::Accepted)
        AddPair(form.Pair());
}

void TKerningForm::DeleteClicked() {
    const int line = SelectedLine();
    if (line < 0 || !model_.Delete(line))
        return;
    Refill(std::min(line, model_.LineCount() - 1));
}

void TKerningForm::DeleteAllClicked() {
    if (model_.ReadOnly() || model_.LineCount() == 0)
        return;
    model_.DeleteAll();
    // -1 leaves nothing selected.
    Refill(-1);
}

bool TKerningForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvKerningPairs_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Delete is taken, and it is consumed so the view does not also handle it.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            DeleteClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowKerningDialog(QWidget* parent, qlr::TFTfont& font) {
    TKerningForm form(font, parent);
    // On Cancel, or with no change, no table edit is opened and nothing is applied.
    if (form.exec() != QDialog::Accepted || !form.Model().Changed())
        return false;
    // Opened on kern just before Apply, so the write becomes one undoable step named Kerning;
    // Commit's result is the return value.
    qlr::TTableEdit edit(font, {qlr::kTagKern});
    form.Model().Apply(font);
    return edit.Commit("Kerning");
}

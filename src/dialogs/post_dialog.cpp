/*
 * Lets the user step through a font's glyphs with a scroll bar, see each one drawn and rename it
 * in an editable combo box whose first items are the standard post names. Every change goes
 * through a TTableEdit opened on the post table. Names are written to the font when the user
 * leaves the box, picks an item or moves to another glyph. The edit is committed on OK and
 * reverted on Cancel or on destruction without a finish. SetGlyph and Draw set updating_ so their
 * own changes to the scroll bar and the box are not taken for user input, while storing_ and
 * finished_ stop StorePendingName from running nested or after the dialog has closed.
 */
#include "dialogs/post_dialog.h"

#include "composite/composite_model.h"
#include "dialogs/dialog_help.h"
#include "dialogs/dialog_teardown.h"
#include "dialogs/glyph_preview.h"
#include "font/font.h"
#include "font/glyph_names.h"
#include "font/table_tags.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr QSize kImageSize(137, 129);

} // namespace

// Adds one item per index below kFirstCustomIndex, so each item's position in the box equals its
// standard name index, which ShowNameInBox relies on.
void FillStandardNames(QComboBox* box) {
    for (uint16_t i = 0; i < qlr::TFTpost::kFirstCustomIndex; ++i)
        box->addItem(QString::fromStdString(qlr::TFTpost::StandardName(i)));
}

void ShowNameInBox(QComboBox* box, int nameIndex, const QString& text) {
    // A standard index that the box has an item for selects that item. Any other index clears the
    // selection and puts the glyph's own text in the edit field, for example an index at or above
    // kFirstCustomIndex.
    if (nameIndex < qlr::TFTpost::kFirstCustomIndex && nameIndex < box->count()) {
        box->setCurrentIndex(nameIndex);
    } else {
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
    // Clearing the modified flag makes the shown text count as unedited until the user types.
    if (box->lineEdit())
        box->lineEdit()->setModified(false);
}

TPostForm::TPostForm(qlr::TFTfont& font, int startGlyph, QWidget* parent)
    : QDialog(parent), font_(font) {
    setObjectName(QStringLiteral("PostForm"));
    setWindowTitle(QStringLiteral("Post Dialog"));
    // The edit covers the post table only; Commit in accept and Revert in reject or the destructor
    // end it.
    edit_ = std::make_unique<qlr::TTableEdit>(font_, std::vector<uint32_t>{qlr::kTagPost});

    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("GroupBox1"));
    image1_ = new TGlyphPreviewImage(group_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(kImageSize);
    scrollBar1_ = new QScrollBar(Qt::Vertical, group_);
    scrollBar1_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollBar1_->setPageStep(10);
    scrollBar1_->setFocusPolicy(Qt::StrongFocus);
    cbGlyphName_ = new QComboBox(group_);
    cbGlyphName_->setObjectName(QStringLiteral("cbGlyphName"));
    cbGlyphName_->setEditable(true);
    cbGlyphName_->setInsertPolicy(QComboBox::NoInsert);
    cbGlyphName_->lineEdit()->setMaxLength(128);
    FillStandardNames(cbGlyphName_);
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(image1_);
    imageRow->addWidget(scrollBar1_);
    auto* groupLayout = new QVBoxLayout(group_);
    groupLayout->addLayout(imageRow);
    groupLayout->addWidget(cbGlyphName_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    AddHelpButton(buttons, this, QStringLiteral("glyph-commands.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TPostForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TPostForm::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const int count = font_.GetNumGlyphs();
    // With no glyphs the range becomes 0 to 0, current_ is 0 and the group is disabled below.
    scrollBar1_->setRange(0, std::max(0, count - 1));
    // A start glyph out of range is clamped: 500 in a font of 300 glyphs shows glyph 299.
    current_ = std::clamp(startGlyph, 0, std::max(0, count - 1));
    // setValue runs before the valueChanged connection is made, so it does not call SetGlyph.
    scrollBar1_->setValue(current_);
    connect(scrollBar1_, &QScrollBar::valueChanged, this, &TPostForm::SetGlyph);
    connect(cbGlyphName_->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { StorePendingName(); });
    connect(cbGlyphName_, &QComboBox::activated, this, [this] { StorePendingName(); });
    // Typed text updates the caption as it changes; text put in the box by Draw is skipped because
    // updating_ is set there.
    connect(cbGlyphName_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updating_)
            ShowCaption(text);
    });
    group_->setEnabled(count > 0);
    Draw();
}

TPostForm::~TPostForm() {
    DisconnectDescendants(this);
    // A form destroyed without accept or reject gives back every name it stored.
    if (!finished_)
        edit_->Revert();
}

void TPostForm::SetGlyph(int glyph) {
    if (updating_)
        return;
    // The name typed for the glyph left behind is kept first.
    StorePendingName();
    current_ = std::clamp(glyph, 0, scrollBar1_->maximum());
    // setValue would emit valueChanged and re-enter SetGlyph; with updating_ set that call returns
    // at once.
    updating_ = true;
    scrollBar1_->setValue(current_);
    updating_ = false;
    Draw();
}

void TPostForm::ShowCaption(const QString& text) {
    group_->setTitle(QStringLiteral(" Glyph: [%1] %2 ").arg(current_).arg(text));
}

void TPostForm::Draw() {
    // The name lookup and the preview take the glyph number one above the 0-based current_.
    const qlr::TNameFormat2 name = qlr::ShownGlyphName(font_, current_ + 1);
    const QString text = QString::fromStdString(name.Text);
    // updating_ stays set while the box text changes, so editTextChanged and StorePendingName
    // ignore those changes.
    updating_ = true;
    ShowCaption(text);
    const TPreviewPlacement p = GlyphPreviewPlacement(kImageSize.width(), kImageSize.height());
    // When the font has no glyphs, 0 is passed in place of a glyph number.
    image1_->SetImage(RenderGlyphPreview(font_, font_.GetNumGlyphs() > 0 ? current_ + 1 : 0,
                                         kImageSize, p.PointSize, p.OriginX, p.OriginY, -1,
                                         image1_->devicePixelRatioF()));
    ShowNameInBox(cbGlyphName_, name.NameIndex, text);
    updating_ = false;
}

TNameStoreResult TPostForm::StorePendingName() {
    // Nothing is stored in four cases: a nested call, a call during Draw or SetGlyph's own
    // updates, a call after the dialog has finished, or a font with no glyphs.
    if (storing_ || updating_ || finished_ || font_.GetNumGlyphs() == 0)
        return TNameStoreResult::Unchanged;
    // storing_ blocks a second store that a signal could start while StoreGlyphName runs.
    storing_ = true;
    const TNameStoreResult result =
        StoreGlyphName(font_, current_ + 1, cbGlyphName_->currentText().toStdString());
    storing_ = false;
    // The box shows what the glyph is called now; a refused name stays to
    // be mended.
    if (result == TNameStoreResult::Stored || result == TNameStoreResult::Declined)
        Draw();
    return result;
}

void TPostForm::accept() {
    if (StorePendingName() == TNameStoreResult::Refused)
        return; // the message said why; the text stays to be mended
    // finished_ is set before Commit so no later store or revert touches the committed edit.
    finished_ = true;
    fontChanged_ = edit_->Commit("Glyph Names");
    QDialog::accept();
}

void TPostForm::reject() {
    // The check keeps an edit that has already been committed or reverted from being reverted
    // again.
    if (!finished_) {
        finished_ = true;
        edit_->Revert();
    }
    QDialog::reject();
}

bool ShowPostDialog(QWidget* parent, qlr::TFTfont& font, int startGlyph) {
    TPostForm form(font, startGlyph, parent);
    // The result is read after exec returns and before the form is destroyed.
    form.exec();
    return form.FontChanged();
}

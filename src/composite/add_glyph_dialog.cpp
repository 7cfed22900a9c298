/*
 * Shows a single glyph preview whose glyph is picked by a vertical scroll bar. The scroll bar's
 * value is the 0-based glyph, and Draw redraws the preview and the group title whenever that value
 * changes. The range comes from the font's glyph count when the dialog is built, and Glyph reads
 * the chosen value back after OK.
 */
#include "composite/add_glyph_dialog.h"

#include "composite/composite_model.h"
#include "dialogs/dialog_help.h"
#include "dialogs/glyph_preview.h"
#include "font/font.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The preview image is fixed to this size, and GlyphPreviewPlacement is computed from it.
constexpr QSize kImageSize(233, 185);

} // namespace

TCompAddGlyphForm::TCompAddGlyphForm(const qlr::TFTfont& font, int startGlyph, QWidget* parent)
    : QDialog(parent), font_(font) {
    setObjectName(QStringLiteral("CompAddGlyphForm"));
    setWindowTitle(QStringLiteral("Add Glyph"));
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("GroupBox1"));
    image1_ = new TGlyphPreviewImage(group_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(kImageSize);
    scrollBar1_ = new QScrollBar(Qt::Vertical, group_);
    scrollBar1_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollBar1_->setPageStep(10);
    // The keyboard steps through the glyphs as well.
    scrollBar1_->setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(group_);
    row->addWidget(image1_);
    row->addWidget(scrollBar1_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    AddHelpButton(buttons, this, QStringLiteral("glyph-commands.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A font without a glyf table counts as 0 glyphs, which gives the range 0 to 0, so the only
    // value is 0.
    const int count = font_.HasGlyf && font_.Glyf ? font_.Glyf->GetGlyphCount() : 0;
    scrollBar1_->setRange(0, std::max(0, count - 1));
    // startGlyph is clamped into the range: with 10 glyphs, 25 gives 9 and -3 gives 0.
    scrollBar1_->setValue(std::clamp(startGlyph, 0, std::max(0, count - 1)));
    // The connection is made after setValue, so the starting value does not trigger Draw; Draw is
    // called once by hand instead.
    connect(scrollBar1_, &QScrollBar::valueChanged, this, &TCompAddGlyphForm::Draw);
    Draw();
    scrollBar1_->setFocus();
}

int TCompAddGlyphForm::Glyph() const {
    return scrollBar1_->value();
}

void TCompAddGlyphForm::SetGlyph(int glyph) {
    // QScrollBar clamps the value to its range and emits valueChanged only when the value differs,
    // and only then is the preview redrawn.
    scrollBar1_->setValue(glyph);
}

void TCompAddGlyphForm::Draw() {
    const int glyph = scrollBar1_->value();
    group_->setTitle(QStringLiteral(" Glyph: %1 ").arg(glyph));
    const TPreviewPlacement p = GlyphPreviewPlacement(kImageSize.width(), kImageSize.height());
    // The renderer is passed the 0-based scroll value plus one.
    image1_->SetImage(RenderGlyphPreview(font_, glyph + 1, kImageSize, p.PointSize, p.OriginX,
                                         p.OriginY, -1, image1_->devicePixelRatioF()));
}

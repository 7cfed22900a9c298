/*
 * Runs a modal dialog that edits a composite glyph's components through a TCompositeEditModel
 * built from the font and the glyph. A large preview shows the whole glyph with its metric lines,
 * a small one shows the current component, and a scroll bar picks the component (1-based). Each
 * control change goes to the model first, and then ShowCurrent or Draw refreshes the view from the
 * model. updating_ is set while ShowCurrent writes the controls, so their signals do not feed back
 * into the model. The model's Finish commits on accept and discards on reject or when the form is
 * destroyed, and ShowCompositeEditor reports whether the font changed.
 */
#include "composite/composite_editor.h"

#include "composite/add_glyph_dialog.h"
#include "composite/up_down_edit.h"
#include "dialogs/dialog_teardown.h"
#include "dialogs/glyph_preview.h"
#include "font/font.h"
#include "platform/user_messages.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr QSize kPreviewSize(400, 433);
constexpr QSize kComponentSize(158, 130);
// These are the ids of the three rotation buttons in rotation_; RotationClicked maps them to
// TCompositeRotation.
constexpr int kNone = 0, k90 = 1, k270 = 2;

// Builds a titled group with two labelled edits, one per grid row; addWidget moves the edits into
// the group.
QGroupBox* PairGroup(const QString& title, const QString& first, TUpDownEdit* a,
                     const QString& second, TUpDownEdit* b, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(new QLabel(first, group), 0, 0);
    grid->addWidget(a, 0, 1);
    grid->addWidget(new QLabel(second, group), 1, 0);
    grid->addWidget(b, 1, 1);
    return group;
}

} // namespace

TGlyphEditCompositeForm::TGlyphEditCompositeForm(qlr::TFTfont& font, int glyph,
                                                 const QString& caption, QWidget* parent)
    : QDialog(parent), model_(font, glyph) {
    setObjectName(QStringLiteral("GlyphEditCompositeForm"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Composite Glyph") : caption);

    image1_ = new TGlyphPreviewImage(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(kPreviewSize);
    image1_->setContextMenuPolicy(Qt::CustomContextMenu);
    zoomMenu_ = new QMenu(this);
    zoomMenu_->setObjectName(QStringLiteral("PopupMenuZoom"));
    zoomActions_ = new QActionGroup(this);
    zoomActions_->setExclusive(true);
    // Each action's data holds its zoom factor, which SyncZoomMenu compares with the model's zoom
    // to decide which action is checked; the exclusive group allows at most one checked action.
    for (const auto& [text, zoom] : {std::pair{"Normal", 1.0}, {"Small", 0.5}, {"Tiny", 0.25}}) {
        QAction* a = zoomMenu_->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(text));
        a->setCheckable(true);
        a->setData(zoom);
        zoomActions_->addAction(a);
        connect(a, &QAction::triggered, this, [this, zoom] { ZoomChosen(zoom); });
    }
    connect(image1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { zoomMenu_->exec(image1_->mapToGlobal(pos)); });
    connect(image1_, &TGlyphPreviewImage::DoubleClicked, this,
            &TGlyphEditCompositeForm::PreviewDoubleClicked);

    image2_ = new TGlyphPreviewImage(this);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setFixedSize(kComponentSize);
    scrollBar1_ = new QScrollBar(Qt::Vertical, this);
    scrollBar1_->setObjectName(QStringLiteral("ScrollBar1"));
    // Tab reaches the component list too; the arrow keys then step through it.
    scrollBar1_->setFocusPolicy(Qt::StrongFocus);
    // This starting range is replaced by ShowCurrent with 1 to max(1, count).
    scrollBar1_->setRange(1, 33000);
    labelNOG_ = new QLabel(QStringLiteral("0 glyphs"), this);
    labelNOG_->setObjectName(QStringLiteral("LabelNOG"));
    button3_ = new QPushButton(QStringLiteral("Add..."), this);
    button3_->setObjectName(QStringLiteral("Button3"));
    // With autoDefault off, Enter triggers OK, which is the default button, and not Add or Delete.
    button3_->setAutoDefault(false);
    button4_ = new QPushButton(QStringLiteral("Delete"), this);
    button4_->setObjectName(QStringLiteral("Button4"));
    button4_->setAutoDefault(false);

    editXOffset_ = new TUpDownEdit(-32768, 32767, 100);
    editXOffset_->setObjectName(QStringLiteral("EditXOffset"));
    editYOffset_ = new TUpDownEdit(-32768, 32767, 100);
    editYOffset_->setObjectName(QStringLiteral("EditYOffset"));
    positionGroup_ = PairGroup(QStringLiteral(" Position "), QStringLiteral("x offset:"),
                               editXOffset_, QStringLiteral("y offset:"), editYOffset_, this);
    positionGroup_->setObjectName(QStringLiteral("GroupPosition"));
    editXDirection_ = new TUpDownEdit(-2000, 1999, 100);
    editXDirection_->setObjectName(QStringLiteral("EditXDirection"));
    editYDirection_ = new TUpDownEdit(-2000, 1999, 100);
    editYDirection_->setObjectName(QStringLiteral("EditYDirection"));
    scaleGroup_ = PairGroup(QStringLiteral(" Scale (x1000) "), QStringLiteral("x direction:"),
                            editXDirection_, QStringLiteral("y direction:"), editYDirection_, this);
    scaleGroup_->setObjectName(QStringLiteral("GroupScale"));

    rotationGroup_ = new QGroupBox(QStringLiteral(" Rotation "), this);
    rotationGroup_->setObjectName(QStringLiteral("GroupRotation"));
    radioNone_ = new QRadioButton(QStringLiteral("None"), rotationGroup_);
    radioNone_->setObjectName(QStringLiteral("RadioButtonNone"));
    radio90_ = new QRadioButton(QStringLiteral("90 deg."), rotationGroup_);
    radio90_->setObjectName(QStringLiteral("RadioButton90"));
    radio270_ = new QRadioButton(QStringLiteral("270 deg."), rotationGroup_);
    radio270_->setObjectName(QStringLiteral("RadioButton270"));
    rotation_ = new QButtonGroup(this);
    rotation_->addButton(radioNone_, kNone);
    rotation_->addButton(radio90_, k90);
    rotation_->addButton(radio270_, k270);
    auto* rotationRow = new QHBoxLayout(rotationGroup_);
    rotationRow->setContentsMargins(6, 4, 6, 4);
    rotationRow->addWidget(radioNone_);
    rotationRow->addWidget(radio90_);
    rotationRow->addWidget(radio270_);
    checkBox1_ = new QCheckBox(QStringLiteral("Use this glyphs metrics"), this);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TGlyphEditCompositeForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TGlyphEditCompositeForm::reject);

    auto* componentRow = new QHBoxLayout;
    componentRow->addWidget(image2_);
    componentRow->addWidget(scrollBar1_);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(button3_);
    addRow->addWidget(button4_);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addLayout(componentRow);
    right->addWidget(labelNOG_);
    right->addLayout(addRow);
    right->addWidget(positionGroup_);
    right->addWidget(scaleGroup_);
    right->addWidget(rotationGroup_);
    right->addWidget(checkBox1_);
    right->addStretch(1);
    right->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(image1_);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab runs down the right column, from the component scroll bar through the edits, "None", the
    // check box, OK and then Cancel.
    setTabOrder(scrollBar1_, button3_);
    setTabOrder(button3_, button4_);
    setTabOrder(button4_, editXOffset_->Edit());
    setTabOrder(editXOffset_->Edit(), editYOffset_->Edit());
    setTabOrder(editYOffset_->Edit(), editXDirection_->Edit());
    setTabOrder(editXDirection_->Edit(), editYDirection_->Edit());
    setTabOrder(editYDirection_->Edit(), radioNone_);
    setTabOrder(radioNone_, checkBox1_);
    setTabOrder(checkBox1_, ok);
    setTabOrder(ok, cancel);

    // While ShowCurrent sets the range and value, valueChanged fires; without the updating_ check
    // that would call SetCurrent and ShowCurrent again from inside ShowCurrent.
    connect(scrollBar1_, &QScrollBar::valueChanged, this, [this](int value) {
        if (updating_)
            return;
        model_.SetCurrent(value);
        ShowCurrent();
    });
    connect(button3_, &QPushButton::clicked, this, &TGlyphEditCompositeForm::AddClicked);
    connect(button4_, &QPushButton::clicked, this, &TGlyphEditCompositeForm::DeleteClicked);
    // Offsets are taken both on a step and on leaving the edit, and both routes go through
    // OffsetEdited, which ignores values that did not change.
    for (TUpDownEdit* e : {editXOffset_, editYOffset_}) {
        connect(e, &TUpDownEdit::Stepped, this, &TGlyphEditCompositeForm::OffsetEdited);
        connect(e, &TUpDownEdit::Left, this, &TGlyphEditCompositeForm::OffsetEdited);
    }
    for (TUpDownEdit* e : {editXDirection_, editYDirection_}) {
        connect(e, &TUpDownEdit::Stepped, this, &TGlyphEditCompositeForm::ScaleEdited);
        connect(e, &TUpDownEdit::Left, this, &TGlyphEditCompositeForm::ScaleEdited);
    }
    connect(rotation_, &QButtonGroup::idClicked, this, &TGlyphEditCompositeForm::RotationClicked);
    connect(checkBox1_, &QCheckBox::clicked, this, &TGlyphEditCompositeForm::UseMyMetricsClicked);

    // The zoom check mark and the first display both come from the model's starting state.
    SyncZoomMenu();
    ShowCurrent();
    button3_->setFocus();
}

TGlyphEditCompositeForm::~TGlyphEditCompositeForm() {
    // Signals from the child widgets are cut first, so none reaches the handlers while the form is
    // being torn down.
    DisconnectDescendants(this);
    // Whatever closed the window without OK: the font goes back as it was.
    model_.Finish(false);
}

// Current 0 means no component is selected. Rotation and "use metrics" are then disabled, the
// scroll bar's value is left as it is, and with no components the range is still 1 to 1.
void TGlyphEditCompositeForm::ShowCurrent() {
    updating_ = true;
    const int count = model_.ComponentCount();
    const int current = model_.Current();
    const bool has = current > 0;
    labelNOG_->setText(QString::fromStdString(model_.Label()));
    button4_->setEnabled(count > 0);
    scrollBar1_->setRange(1, std::max(1, count));
    if (has)
        scrollBar1_->setValue(current);
    const qlr::TComponent& c = model_.Working();
    positionGroup_->setEnabled(model_.PositionEditable());
    // The tooltip appears only when a component is selected and its offsets cannot be edited.
    positionGroup_->setToolTip(has && !model_.PositionEditable()
                                   ? QStringLiteral("This component is placed by matching "
                                                    "points; offsets do not move it.")
                                   : QString());
    scaleGroup_->setEnabled(model_.ScaleEditable());
    rotationGroup_->setEnabled(has);
    checkBox1_->setEnabled(has);
    editXOffset_->SetPosition(c.XOffset);
    editYOffset_->SetPosition(c.YOffset);
    editXDirection_->SetPosition(model_.XScale1000());
    editYDirection_->SetPosition(model_.YScale1000());
    // A matrix that is no quarter turn shows no button checked.
    rotation_->setExclusive(false);
    const TCompositeRotation r = model_.Rotation();
    radioNone_->setChecked(r == TCompositeRotation::None);
    radio90_->setChecked(r == TCompositeRotation::Deg90);
    radio270_->setChecked(r == TCompositeRotation::Deg270);
    // Exclusivity comes back after the three buttons are set, so that clicks again select exactly
    // one.
    rotation_->setExclusive(true);
    checkBox1_->setChecked(c.UseMyMetrics);
    updating_ = false;
    Draw();
}

// The big preview shows the model's glyph, or 0 when the model is not valid, and its placement
// follows the model's zoom. The metric lines need a valid model and a head table for the units per
// em.
void TGlyphEditCompositeForm::Draw() {
    const qlr::TFTfont& font = model_.Font();
    const QSize size = image1_->size();
    const TPreviewPlacement p =
        CompositePreviewPlacement(size.width(), size.height(), model_.Zoom());
    QImage image = RenderGlyphPreview(font, model_.Valid() ? model_.Glyph() : 0, size, p.PointSize,
                                      p.OriginX, p.OriginY, -1, image1_->devicePixelRatioF());
    if (model_.Valid() && font.HasHead && font.Head) {
        int32_t origin = 0, advance = 0;
        model_.MetricLines(origin, advance);
        const uint16_t upem = font.Head->UnitsPerEm;
        // PreviewColumn turns the origin and the advance, in font units, into pixel columns of the
        // preview.
        const int x1 = PreviewColumn(p, origin, upem);
        const int x2 = PreviewColumn(p, advance, upem);
        QPainter painter(&image);
        // The lines invert what lies under them, as an inverting pen does.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        // When the origin and the advance fall on the same column, one solid line is drawn;
        // otherwise two dotted lines are drawn.
        QPen pen(Qt::black, 1, x1 == x2 ? Qt::SolidLine : Qt::DotLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        // The painter works in the image's logical pixels.
        const int height = size.height();
        painter.drawLine(x1, 0, x1, height);
        if (x2 != x1)
            painter.drawLine(x2, 0, x2, height);
    }
    image1_->SetImage(image);

    // The component preview is given 0 when no component is selected, otherwise the component's
    // glyph index plus one.
    const int component = model_.Current() > 0 ? model_.Working().GlyphIndex + 1 : 0;
    const TPreviewPlacement p2 =
        GlyphPreviewPlacement(kComponentSize.width(), kComponentSize.height());
    image2_->SetImage(RenderGlyphPreview(font, component, kComponentSize, p2.PointSize, p2.OriginX,
                                         p2.OriginY, -1, image2_->devicePixelRatioF()));
}

// The picker always starts at glyph 0, and cancelling it leaves the composite untouched.
void TGlyphEditCompositeForm::AddClicked() {
    if (!model_.Valid())
        return;
    TCompAddGlyphForm dialog(model_.Font(), 0, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    AddGlyph(dialog.Glyph());
}

void TGlyphEditCompositeForm::AddGlyph(int glyph) {
    // Any result other than Added shows the model's text for that refusal; ShowCurrent runs in
    // both cases, so the view always follows the model.
    const TAddComponentResult result = model_.Add(glyph);
    if (result != TAddComponentResult::Added)
        qlr::Messages().Information(TCompositeEditModel::RefusalText(result));
    ShowCurrent();
}

void TGlyphEditCompositeForm::DeleteClicked() {
    // The view is refreshed only when something was actually deleted.
    if (model_.DeleteCurrent())
        ShowCurrent();
}

// Both boxes are read together. If either text cannot be read, there is a beep and both boxes go
// back to their stored positions, so a pair with one bad value is never applied. When the result
// equals the working component's offsets, the model is not called and nothing is redrawn.
void TGlyphEditCompositeForm::OffsetEdited() {
    if (updating_ || model_.Current() == 0)
        return;
    int x = 0, y = 0;
    if (editXOffset_->ReadText(x) && editYOffset_->ReadText(y)) {
        editXOffset_->SetPosition(x);
        editYOffset_->SetPosition(y);
    } else {
        qlr::Messages().Beep();
        editXOffset_->SetPosition(editXOffset_->Position());
        editYOffset_->SetPosition(editYOffset_->Position());
    }
    const qlr::TComponent& c = model_.Working();
    if (c.XOffset == editXOffset_->Position() && c.YOffset == editYOffset_->Position())
        return;
    model_.SetOffsets(editXOffset_->Position(), editYOffset_->Position());
    Draw();
}

// The same steps as OffsetEdited, in thousandths, but this also stops when the model does not
// allow the scale to be edited.
void TGlyphEditCompositeForm::ScaleEdited() {
    if (updating_ || model_.Current() == 0 || !model_.ScaleEditable())
        return;
    int x = 0, y = 0;
    if (editXDirection_->ReadText(x) && editYDirection_->ReadText(y)) {
        editXDirection_->SetPosition(x);
        editYDirection_->SetPosition(y);
    } else {
        qlr::Messages().Beep();
        editXDirection_->SetPosition(editXDirection_->Position());
        editYDirection_->SetPosition(editYDirection_->Position());
    }
    // Nothing is sent to the model when both scales equal the ones it already has, so leaving an
    // unchanged box does not redraw.
    if (model_.XScale1000() == editXDirection_->Position() &&
        model_.YScale1000() == editYDirection_->Position())
        return;
    model_.SetScales(editXDirection_->Position(), editYDirection_->Position());
    Draw();
}

void TGlyphEditCompositeForm::RotationClicked(int id) {
    if (updating_)
        return;
    // Any id other than the 90 and 270 ones means no rotation.
    model_.SetRotation(id == k90    ? TCompositeRotation::Deg90
                       : id == k270 ? TCompositeRotation::Deg270
                                    : TCompositeRotation::None);
    // ShowCurrent, not Draw alone, so that every control is rewritten from the model after the
    // rotation and then redrawn.
    ShowCurrent();
}

void TGlyphEditCompositeForm::UseMyMetricsClicked(bool checked) {
    if (updating_)
        return;
    // As with rotation, the whole view is refreshed from the model, not just the preview.
    model_.SetUseMyMetrics(checked);
    ShowCurrent();
}

void TGlyphEditCompositeForm::ZoomChosen(double zoom) {
    model_.SetZoom(zoom);
    SyncZoomMenu();
    Draw();
}

void TGlyphEditCompositeForm::PreviewDoubleClicked() {
    model_.StepZoom();
    SyncZoomMenu();
    Draw();
}

void TGlyphEditCompositeForm::SyncZoomMenu() {
    for (QAction* a : zoomActions_->actions())
        a->setChecked(a->data().toDouble() == model_.Zoom());
}

void TGlyphEditCompositeForm::accept() {
    // A number typed but not yet taken (Enter on OK) counts.
    OffsetEdited();
    ScaleEdited();
    // Finish(true) comes first in the ||, so it always runs, and a change already recorded in
    // fontChanged_ stays true.
    fontChanged_ = model_.Finish(true) || fontChanged_;
    QDialog::accept();
}

void TGlyphEditCompositeForm::reject() {
    // The model discards the edits before the dialog closes; the destructor calls Finish(false)
    // once more.
    model_.Finish(false);
    QDialog::reject();
}

// When the model is not valid, the dialog is never shown and false is returned. Otherwise the
// result of exec is ignored: FontChanged alone decides, and the form's destructor runs
// Finish(false) on return.
bool ShowCompositeEditor(QWidget* parent, qlr::TFTfont& font, int glyph, const QString& caption) {
    TGlyphEditCompositeForm form(font, glyph, caption, parent);
    if (!form.Model().Valid())
        return false;
    form.exec();
    return form.FontChanged();
}

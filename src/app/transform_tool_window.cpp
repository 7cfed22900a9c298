/*
 * Builds the floating Transform window: a tab widget of six pages (Position, Rotation, Scale,
 * Mirror, Size, Skew), each a form with one Apply button under it. AddPage and AddSpinEdit record
 * every Apply button and spin edit in lists in creation order, and the constructor adds the check
 * boxes to a third list, so SetControlsEnabled can switch them all at once and Apply button 0 is
 * the Position page's. ShowState applies an editor's selection state to the controls, and Inputs
 * reads them back into a TTransformInputs. Spin edits are found again by object name, so the names
 * used in the constructor, ShowState and Inputs must agree.
 */
#include "app/transform_tool_window.h"

#include "controls/spin_edit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

TTransformToolWindow::TTransformToolWindow(QWidget* parent)
    : QDockWidget(QStringLiteral("Transform"), parent) {
    setObjectName(QStringLiteral("ToolbarWindowTransformation"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    // Allowed in no dock area, the window can only float.
    setAllowedAreas(Qt::NoDockWidgetArea);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("TransformPages"));
    setWidget(pages_);

    QWidget* position = AddPage(QStringLiteral("Position"), QStringLiteral("btnApplyPosition"));
    // AddPage returns the fields widget, whose layout is a QFormLayout, so this cast holds for
    // every page.
    auto* form = static_cast<QFormLayout*>(position->layout());
    // Only the two position edits allow an empty box, which PositionOf reads as no value for that
    // axis.
    positionX_ =
        AddSpinEdit(position, QStringLiteral("TwkExtendedSpinEditXValue"), 0, 0, 0, 0, true);
    form->addRow(QStringLiteral("X position"), positionX_);
    positionY_ =
        AddSpinEdit(position, QStringLiteral("TwkExtendedSpinEditYValue"), 0, 0, 0, 0, true);
    form->addRow(QStringLiteral("Y position"), positionY_);
    onCurve_ = new QCheckBox(QStringLiteral("On curve"), position);
    onCurve_->setObjectName(QStringLiteral("cbOnCurve"));
    onCurve_->setTristate(true); // grayed: the selected points differ, and stay as they are
    onCurve_->setCheckState(Qt::PartiallyChecked);
    // Listing the box in checkBoxes_ puts it under SetControlsEnabled.
    checkBoxes_ << onCurve_;
    form->addRow(onCurve_);
    auto* relative = new QCheckBox(QStringLiteral("Relative"), position);
    relative->setVisible(false);

    QWidget* rotation = AddPage(QStringLiteral("Rotation"), QStringLiteral("btnApplyRotation"));
    static_cast<QFormLayout*>(rotation->layout())
        ->addRow(
            QStringLiteral("Angle"),
            AddSpinEdit(rotation, QStringLiteral("TwkExtendedSpinEditRotation"), -360, 360, 0, 2));

    QWidget* scale = AddPage(QStringLiteral("Scale"), QStringLiteral("btnApplyScale"));
    form = static_cast<QFormLayout*>(scale->layout());
    form->addRow(
        QStringLiteral("H:"),
        AddSpinEdit(scale, QStringLiteral("TwkExtendedSpinEditHScale"), 0.01, 1000, 100, 2));
    form->addRow(
        QStringLiteral("V:"),
        AddSpinEdit(scale, QStringLiteral("TwkExtendedSpinEditVScale"), 0.01, 1000, 100, 2));

    QWidget* mirror = AddPage(QStringLiteral("Mirror"), QStringLiteral("btnApplyMirror"));
    form = static_cast<QFormLayout*>(mirror->layout());
    // The first pass stores its box in mirrorHorizontal_ and the second in mirrorVertical_: the
    // conditional after addRow picks mirrorHorizontal_ while that is still null.
    for (const auto& [name, text] : {std::pair{"cbMirrorHorizontal", "Horizontal"},
                                     std::pair{"cbMirrorVertical", "Vertical"}}) {
        auto* box = new QCheckBox(QString::fromLatin1(text), mirror);
        box->setObjectName(QString::fromLatin1(name));
        checkBoxes_ << box;
        form->addRow(box);
        (mirrorHorizontal_ ? mirrorVertical_ : mirrorHorizontal_) = box;
    }

    QWidget* size = AddPage(QStringLiteral("Size"), QStringLiteral("btnApplySize"));
    form = static_cast<QFormLayout*>(size->layout());
    // The sizes take whole numbers (0 digits) from 1 to 32767, and Inputs rounds them to int32.
    form->addRow(QStringLiteral("H:"),
                 AddSpinEdit(size, QStringLiteral("TwkExtendedSpinEditHSize"), 1, 32767, 100, 0));
    form->addRow(QStringLiteral("V:"),
                 AddSpinEdit(size, QStringLiteral("TwkExtendedSpinEditVSize"), 1, 32767, 100, 0));

    QWidget* skew = AddPage(QStringLiteral("Skew"), QStringLiteral("btnApplySkew"));
    form = static_cast<QFormLayout*>(skew->layout());
    form->addRow(QStringLiteral("H:"),
                 AddSpinEdit(skew, QStringLiteral("TwkExtendedSpinEditHSkew"), -1000, 1000, 0, 2));
    form->addRow(QStringLiteral("V:"),
                 AddSpinEdit(skew, QStringLiteral("TwkExtendedSpinEditVSkew"), -1000, 1000, 0, 2));

    // Everything starts disabled until SetControlsEnabled(true) or ShowState turns controls on.
    SetControlsEnabled(false);
}

// Each tab page holds the fields widget, a stretch and a right-aligned Apply button; the page's
// button is appended to applyButtons_ in tab order, so ApplyButton(i) and the indexes ShowState
// uses match the tabs. Callers get the fields widget, not the tab page, and add their rows to its
// form.
QWidget* TTransformToolWindow::AddPage(const QString& title, const QString& applyName) {
    auto* page = new QWidget(pages_);
    auto* outer = new QVBoxLayout(page);
    auto* fields = new QWidget(page);
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(fields);
    outer->addStretch(1);
    auto* apply = new QPushButton(QStringLiteral("Apply"), page);
    apply->setObjectName(applyName);
    outer->addWidget(apply, 0, Qt::AlignRight);
    applyButtons_ << apply;
    pages_->addTab(page, title);
    return fields;
}

// Each edit is added to spinEdits_, which SpinEdit searches by name and SetControlsEnabled and
// ShowState walk; the value is set last, after the limits, digits and empty-box setting.
TtwkExtendedSpinEdit* TTransformToolWindow::AddSpinEdit(QWidget* page, const QString& name,
                                                        double min, double max, double value,
                                                        int digits, bool allowEmpty) {
    auto* edit = new TtwkExtendedSpinEdit(page);
    edit->setObjectName(name);
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->SetDigits(digits);
    edit->SetAllowEmpty(allowEmpty);
    edit->SetValue(value);
    spinEdits_ << edit;
    return edit;
}

void TTransformToolWindow::SetControlsEnabled(bool enabled) {
    for (QPushButton* b : applyButtons_)
        b->setEnabled(enabled);
    for (TtwkExtendedSpinEdit* e : spinEdits_)
        e->setEnabled(enabled);
    for (QCheckBox* c : checkBoxes_)
        c->setEnabled(enabled);
}

bool TTransformToolWindow::ControlsEnabled() const {
    // The Position page's Apply button stands for the whole window; with no pages the answer is
    // false. Since ShowState can enable pages separately, this reflects only that first button.
    return !applyButtons_.isEmpty() && applyButtons_.first()->isEnabled();
}

std::optional<int32_t> TTransformToolWindow::PositionOf(TtwkExtendedSpinEdit* edit) {
    // The spin edit reads an empty box as 0, which would move the selection
    // to that axis: an empty box is no value at all here.
    if (edit->text().trimmed().isEmpty())
        return std::nullopt;
    // The value is rounded to the nearest whole unit (halves away from zero: 12.5 gives 13, -12.5
    // gives -13) and clamped to the int32 range before the cast, since casting an out-of-range
    // double to int32_t is undefined.
    const double v = std::round(edit->Value());
    return int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

std::optional<int32_t> TTransformToolWindow::PositionX() const {
    return PositionOf(positionX_);
}

std::optional<int32_t> TTransformToolWindow::PositionY() const {
    return PositionOf(positionY_);
}

TtwkExtendedSpinEdit* TTransformToolWindow::SpinEdit(const QString& name) const {
    for (TtwkExtendedSpinEdit* e : spinEdits_)
        if (e->objectName() == name)
            return e;
    return nullptr;
}

void TTransformToolWindow::ShowState(const qlr::TTransformToolbarState& state) {
    using S = qlr::TTransformToolbarState;
    // Index 0 is the Position page's Apply button, by the constructor's order.
    applyButtons_.value(0)->setEnabled(state.PositionEnabled);
    positionX_->setEnabled(state.PositionEnabled);
    positionY_->setEnabled(state.PositionEnabled);
    onCurve_->setEnabled(state.OnCurveEnabled);
    // Pages 1 onward (Rotation through Skew) all follow ContourPagesEnabled.
    for (int page = 1; page < applyButtons_.size(); ++page)
        applyButtons_[page]->setEnabled(state.ContourPagesEnabled);
    // Every spin edit except the two position boxes sits on a contour page.
    for (TtwkExtendedSpinEdit* e : spinEdits_)
        if (e != positionX_ && e != positionY_)
            e->setEnabled(state.ContourPagesEnabled);
    mirrorHorizontal_->setEnabled(state.ContourPagesEnabled);
    mirrorVertical_->setEnabled(state.ContourPagesEnabled);
    // A missing value empties the box, so PositionOf later reads it as no value instead of 0.
    const auto show = [](TtwkExtendedSpinEdit* edit, std::optional<int32_t> value) {
        if (value)
            edit->SetValue(*value);
        else
            edit->setText(QString());
    };
    // The defaults are found by object name; SpinEdit returns null for a name it does not know, so
    // these names must match the ones given in the constructor.
    if (state.ResetValues) {
        const std::pair<const char*, double> defaults[] = {
            {"TwkExtendedSpinEditHSkew", S::kDefaultSkew},
            {"TwkExtendedSpinEditVSkew", S::kDefaultSkew},
            {"TwkExtendedSpinEditHSize", S::kDefaultSize},
            {"TwkExtendedSpinEditVSize", S::kDefaultSize},
            {"TwkExtendedSpinEditHScale", S::kDefaultScale},
            {"TwkExtendedSpinEditVScale", S::kDefaultScale},
            {"TwkExtendedSpinEditRotation", S::kDefaultRotation}};
        for (const auto& [name, value] : defaults)
            SpinEdit(QString::fromLatin1(name))->SetValue(value);
        show(positionX_, state.X);
        show(positionY_, state.Y);
    }
    // When both flags are set, the position boxes are simply written twice with the same values.
    if (state.ShowPointValues) {
        show(positionX_, state.X);
        show(positionY_, state.Y);
        // Any state other than Checked or Unchecked shows as grayed.
        onCurve_->setCheckState(state.OnCurve == qlr::TCheckState::Checked ? Qt::Checked
                                : state.OnCurve == qlr::TCheckState::Unchecked
                                    ? Qt::Unchecked
                                    : Qt::PartiallyChecked);
    }
}

// Every page is read whichever Apply button was pressed, so the editor receives the whole set of
// values.
TTransformInputs TTransformToolWindow::Inputs() const {
    const auto value = [this](const char* name) {
        return SpinEdit(QString::fromLatin1(name))->Value();
    };
    TTransformInputs in;
    in.X = PositionX();
    in.Y = PositionY();
    const Qt::CheckState onCurve = onCurve_->checkState();
    // Grayed maps back to TCheckState::Grayed, so a partly checked box is passed on as grayed.
    in.OnCurve = onCurve == Qt::Checked     ? qlr::TCheckState::Checked
                 : onCurve == Qt::Unchecked ? qlr::TCheckState::Unchecked
                                            : qlr::TCheckState::Grayed;
    in.Rotation = value("TwkExtendedSpinEditRotation");
    in.HScale = value("TwkExtendedSpinEditHScale");
    in.VScale = value("TwkExtendedSpinEditVScale");
    in.MirrorHorizontal = mirrorHorizontal_->isChecked();
    in.MirrorVertical = mirrorVertical_->isChecked();
    // The sizes are rounded to the nearest whole number, halves away from zero: 99.5 gives 100.
    in.HSize = int32_t(std::lround(value("TwkExtendedSpinEditHSize")));
    in.VSize = int32_t(std::lround(value("TwkExtendedSpinEditVSize")));
    in.HSkew = value("TwkExtendedSpinEditHSkew");
    in.VSkew = value("TwkExtendedSpinEditVSkew");
    return in;
}

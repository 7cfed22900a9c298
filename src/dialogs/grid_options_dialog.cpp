/*
 * Lets the user pick a grid spacing from ten fixed steps on a slider, and whether the grid shows,
 * and packs both into one signed integer: the spacing, negated while the grid is hidden. The
 * constructor splits the incoming value into a slider position and a check box, and GridDistance
 * joins them again.
 */
#include "dialogs/grid_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {
constexpr std::array<int, 10> kDistances = {5, 10, 20, 25, 50, 100, 200, 400, 500, 1000};
}

// Only the first nine steps are searched; any other value, 1000 included, lands on position 9, so
// every unlisted spacing comes back from GridDistance as 1000.
int TChangeGridDistanceForm::PositionOfDistance(int distance) {
    for (int i = 0; i < 9; ++i)
        if (kDistances[size_t(i)] == distance)
            return i;
    return 9;
}

int TChangeGridDistanceForm::DistanceAtPosition(int position) {
    // Out-of-range positions are clamped to the ends, so -3 gives 5 and 12 gives 1000.
    return kDistances[size_t(std::clamp(position, 0, 9))];
}

TChangeGridDistanceForm::TChangeGridDistanceForm(int gridDistance, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ChangeGridDistanceForm"));
    setWindowTitle(QStringLiteral("Grid Options"));
    trackBar_ = new QSlider(Qt::Horizontal, this);
    trackBar_->setObjectName(QStringLiteral("TrackBar1"));
    trackBar_->setRange(0, 9);
    trackBar_->setTickPosition(QSlider::TicksBelow);
    trackBar_->setPageStep(1);
    auto* distanceLabel = new QLabel(this);
    const auto showDistance = [distanceLabel](int position) {
        distanceLabel->setText(
            QStringLiteral("Grid distance: %1 font units").arg(DistanceAtPosition(position)));
    };
    connect(trackBar_, &QSlider::valueChanged, this, showDistance);
    trackBar_->setValue(PositionOfDistance(std::abs(gridDistance)));
    // setValue emits no valueChanged when the position stays at 0 (spacing 5), so the label is
    // filled here by hand.
    showDistance(trackBar_->value());
    showGrid_ = new QCheckBox(QStringLiteral("Show grid"), this);
    showGrid_->setObjectName(QStringLiteral("cbShowGrid"));
    showGrid_->setChecked(gridDistance > 0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(distanceLabel);
    layout->addWidget(trackBar_);
    layout->addWidget(showGrid_);
    layout->addWidget(buttons);
}

int TChangeGridDistanceForm::GridDistance() const {
    const int distance = DistanceAtPosition(trackBar_->value());
    // Example: an incoming -50 becomes position 4 with the box unchecked, and comes back as -50 if
    // nothing is touched.
    return showGrid_->isChecked() ? distance : -distance;
}

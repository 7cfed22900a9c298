/*
 * Auto-repeating arrow buttons and the two-button spinner that drives a numeric edit. A press on
 * either button emits a step at once through Pressed. A timer on that button then emits Repeated
 * after 400 ms and every 100 ms until release, and each repeat is relayed as another step. Pressed
 * moves focus to the focus control before the first step. Space and the arrow keys reuse the
 * buttons through click(), so keyboard and mouse take the same path.
 */
#include "controls/spin_button.h"

#include <QKeyEvent>
#include <QTimer>

TtwkTimerSpeedButton::TtwkTimerSpeedButton(QWidget* parent)
    : QToolButton(parent), repeat_(new QTimer(this)) {
    // The button never takes the focus, so a click leaves it on the edit it steps.
    setFocusPolicy(Qt::NoFocus);
    // QToolButton's own auto-repeat clicks at the release, not at the press.
    connect(this, &QAbstractButton::pressed, repeat_, [this] { repeat_->start(kFirstRepeatMs); });
    connect(this, &QAbstractButton::released, repeat_, &QTimer::stop);
    connect(repeat_, &QTimer::timeout, this, [this] {
        // The first timeout comes after kFirstRepeatMs; from then on the running timer fires every
        // kRepeatMs until released stops it.
        repeat_->setInterval(kRepeatMs);
        // Held down but dragged off the button: no step until it is back on it.
        if (isDown())
            emit Repeated();
    });
}

TtwkSpinButton::TtwkSpinButton(QWidget* parent) : QWidget(parent) {
    up_ = new TtwkTimerSpeedButton(this);
    up_->setObjectName(QStringLiteral("UpButton"));
    up_->setArrowType(Qt::UpArrow);
    down_ = new TtwkTimerSpeedButton(this);
    down_->setObjectName(QStringLiteral("DownButton"));
    down_->setArrowType(Qt::DownArrow);
    // Until a button is pressed, Space steps up.
    current_ = up_;
    setMinimumWidth(kMinWidth);
    resize(20, 25);
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QAbstractButton::pressed, this, [this] { Pressed(up_); });
    connect(down_, &QAbstractButton::pressed, this, [this] { Pressed(down_); });
    connect(up_, &TtwkTimerSpeedButton::Repeated, this, &TtwkSpinButton::UpClick);
    connect(down_, &TtwkTimerSpeedButton::Repeated, this, &TtwkSpinButton::DownClick);
    Layout();
}

void TtwkSpinButton::Pressed(TtwkTimerSpeedButton* button) {
    current_ = button;
    // Focus goes to the focus control only if it accepts focus, is enabled and lacks it; otherwise
    // the spinner takes it itself, but only if its own policy allows Tab focus.
    if (focusControl_ && focusControl_->focusPolicy() != Qt::NoFocus &&
        focusControl_->isEnabled() && !focusControl_->hasFocus())
        focusControl_->setFocus(Qt::MouseFocusReason);
    else if (focusPolicy() & Qt::TabFocus)
        setFocus(Qt::MouseFocusReason);
    // The first step comes with the press, after the focus moved.
    if (button == up_)
        emit UpClick();
    else
        emit DownClick();
}

void TtwkSpinButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void TtwkSpinButton::Layout() {
    const int w = std::max(width(), kMinWidth);
    // The buttons overlap by one pixel so their borders meet. For height 25: up is at y 0, 12
    // high; down is at y 11, 14 high.
    const int upHeight = height() / 2;
    up_->setGeometry(0, 0, w, upHeight);
    down_->setGeometry(0, upHeight - 1, w, height() - upHeight + 1);
}

void TtwkSpinButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        // click() emits pressed, so the step goes through Pressed like a mouse press; pressed and
        // released come back to back, so no repeat starts.
        current_->click();
        return;
    case Qt::Key_Up:
        current_ = up_;
        up_->click();
        return;
    case Qt::Key_Down:
        current_ = down_;
        down_->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

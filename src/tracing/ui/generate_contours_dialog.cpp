/*
 * Builds the modal progress dialog: a step label, a 0..100 bar and a centred Cancel button. The
 * runner feeds ShowProgress from the tracer's progress. reject, reached by Cancel, Escape or
 * closing, only disables the button and emits CancelRequested; the dialog is closed elsewhere once
 * the worker stops.
 */
#include "tracing/ui/generate_contours_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TGenerateContoursCancelForm::TGenerateContoursCancelForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GenerateContoursCancelForm"));
    setWindowTitle(QStringLiteral("Generate Contours"));
    // CustomizeWindowHint with only the title hint drops the close, minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setCursor(Qt::WaitCursor);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("Label1"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Button1"));
    // The button itself is pressed with the ordinary arrow.
    cancel_->setCursor(Qt::ArrowCursor);
    // reject is overridden, so this click does not close the dialog by itself.
    connect(cancel_, &QPushButton::clicked, this, &TGenerateContoursCancelForm::reject);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(cancel_);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    layout->addLayout(buttonRow);
    resize(430, 130);
}

void TGenerateContoursCancelForm::ShowProgress(const QString& text, int position) {
    if (label_->text() != text)
        label_->setText(text);
    bar_->setValue(position);
}

QString TGenerateContoursCancelForm::StepText() const {
    return label_->text();
}

int TGenerateContoursCancelForm::Position() const {
    return bar_->value();
}

void TGenerateContoursCancelForm::reject() {
    // The dialog stays up until the worker has really stopped, so that nothing
    // can be edited while it winds down; the runner closes it then.
    cancel_->setEnabled(false);
    // Disabled first, so further presses cannot emit CancelRequested again.
    emit CancelRequested();
}

#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// "Generate Contours": the small modal dialog shown while the tracer runs,
// with the current step, a bar and Cancel. It has no title-bar buttons and
// shows the busy cursor.
class TGenerateContoursCancelForm : public QDialog {
    Q_OBJECT
public:
    explicit TGenerateContoursCancelForm(QWidget* parent = nullptr);

    // The tracer's progress: the label changes only when the text does.
    void ShowProgress(const QString& text, int position);

    QString StepText() const;
    int Position() const;
    QPushButton* CancelButton() const { return cancel_; }

signals:
    // The user asked to stop (Cancel, Escape or closing the window).
    void CancelRequested();

protected:
    void reject() override;

private:
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

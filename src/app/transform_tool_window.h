#pragma once

#include <QDockWidget>
#include <QList>

class QCheckBox;
class QPushButton;
class QTabWidget;
class TtwkExtendedSpinEdit;

// The floating "Transform" tool window: six pages of numbers, each with an
// Apply button, for the glyph editors. Its controls stay disabled until an
// editor that can apply them is active.
class TTransformToolWindow : public QDockWidget {
    Q_OBJECT
public:
    explicit TTransformToolWindow(QWidget* parent = nullptr);

    QTabWidget* Pages() const { return pages_; }
    // The Apply buttons, spin edits and check boxes.
    void SetControlsEnabled(bool enabled);
    bool ControlsEnabled() const;
    QPushButton* ApplyButton(int page) const { return applyButtons_.value(page); }

private:
    QWidget* AddPage(const QString& title, const QString& applyName);
    TtwkExtendedSpinEdit* AddSpinEdit(QWidget* page, const QString& name, double min, double max,
                                      double value, int digits, bool allowEmpty = false);

    QTabWidget* pages_ = nullptr;
    QList<QPushButton*> applyButtons_;
    QList<TtwkExtendedSpinEdit*> spinEdits_;
    QList<QCheckBox*> checkBoxes_;
};

#pragma once

#include <QDockWidget>
#include <QList>
#include <cstdint>
#include <optional>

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
    // The Position page's "X position" and "Y position" as whole font units;
    // nothing for an empty box, which leaves that axis where it is.
    std::optional<int32_t> PositionX() const;
    std::optional<int32_t> PositionY() const;

private:
    static std::optional<int32_t> PositionOf(TtwkExtendedSpinEdit* edit);
    QWidget* AddPage(const QString& title, const QString& applyName);
    TtwkExtendedSpinEdit* AddSpinEdit(QWidget* page, const QString& name, double min, double max,
                                      double value, int digits, bool allowEmpty = false);

    QTabWidget* pages_ = nullptr;
    QList<QPushButton*> applyButtons_;
    QList<TtwkExtendedSpinEdit*> spinEdits_;
    QList<QCheckBox*> checkBoxes_;
    TtwkExtendedSpinEdit* positionX_ = nullptr;
    TtwkExtendedSpinEdit* positionY_ = nullptr;
};

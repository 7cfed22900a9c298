#pragma once

#include "glyphedit/editor_host.h"
#include "glyphedit/model/transform_toolbar_state.h"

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

    // What the active glyph editor's selection asks for, control by control:
    // point mode offers only the Position page (with "On curve"), contour
    // mode every page but "On curve".
    void ShowState(const qlr::TTransformToolbarState& state);
    // The values the Apply buttons hand to the editor.
    TTransformInputs Inputs() const;
    QCheckBox* OnCurve() const { return onCurve_; }
    TtwkExtendedSpinEdit* SpinEdit(const QString& name) const;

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
    QCheckBox* onCurve_ = nullptr;
    QCheckBox* mirrorHorizontal_ = nullptr;
    QCheckBox* mirrorVertical_ = nullptr;
};

#pragma once

#include "controls/extended_edit.h"

#include <optional>

class TtwkSpinButton;

// A numeric edit: a real value with bounds, decimals, a step and an optional
// empty state, stepped by the arrow keys and an attached up/down button pair.
// Text that is not a number never stays: it falls back to the last good value.
class TtwkExtendedSpinEdit : public TtwkExtendedCustomEdit {
    Q_OBJECT
public:
    explicit TtwkExtendedSpinEdit(QWidget* parent = nullptr);

    // Reading may rewrite the text (see the class comment); hence not const.
    double Value();
    void SetValue(double v);
    double LastValue() const { return lastValue_; }

    double MinValue() const { return minValue_; }
    double MaxValue() const { return maxValue_; }
    void SetMinValue(double v) { minValue_ = v; }
    void SetMaxValue(double v) { maxValue_ = v; }
    int Digits() const { return digits_; }
    void SetDigits(int digits);
    unsigned Increment() const { return increment_; }
    void SetIncrement(unsigned step) { increment_ = step; }
    bool AllowEmpty() const { return allowEmpty_; }
    void SetAllowEmpty(bool on);
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool on) { editorEnabled_ = on; }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }

    TtwkSpinButton* SpinButton() const { return button_; }

    double Clamp(double x) const;
    QString Format(double x) const;
    // Format writes and Parse reads numbers with "." whatever the locale.
    // Parse: nullopt when the text is not a real number.
    static std::optional<double> Parse(const QString& text);

    void UpClick();
    void DownClick();

protected:
    void TextChanged() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Reformat();
    void PlaceButton();
    bool PasteAllowed() const { return editorEnabled_ && !isReadOnly(); }

    double minValue_ = 0;
    double maxValue_ = 0;
    double lastValue_ = 0;
    int digits_ = 2;
    unsigned increment_ = 1;
    bool allowEmpty_ = false;
    bool editorEnabled_ = true;
    bool autoSelect_ = true;
    TtwkSpinButton* button_ = nullptr;
};

#pragma once

#include <QColor>
#include <QLineEdit>

// A single-line edit whose background follows its enabled state and which can
// hide its text while disabled (giving it back when enabled again).
class TtwkExtendedCustomEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TtwkExtendedCustomEdit(QWidget* parent = nullptr);

    QColor ColorEnabled() const { return colorEnabled_; }
    QColor ColorDisabled() const { return colorDisabled_; }
    void SetColorEnabled(const QColor& c);
    void SetColorDisabled(const QColor& c);
    // Sets the background of the current state (and remembers it for that state).
    void SetColor(const QColor& c);

    bool ClearTextWhileDisabled() const { return clearTextWhileDisabled_; }
    void SetClearTextWhileDisabled(bool on);
    QString SavedText() const { return savedText_; }

protected:
    void changeEvent(QEvent* event) override;
    // Called for every change of the shown text, guarded against re-entry.
    virtual void TextChanged();
    void SetSavedText(const QString& text) { savedText_ = text; }
    // Replaces the shown text without running TextChanged.
    void SetTextQuietly(const QString& text);

private:
    void ApplyColor();
    void OnEnabledChanged();

    QColor colorEnabled_;
    QColor colorDisabled_;
    bool clearTextWhileDisabled_ = false;
    QString savedText_;
    bool inTextChange_ = false;
    bool wasEnabled_ = true;
};

// The plain extended edit: text set from code while hidden goes to the saved text.
class TtwkExtendedEdit : public TtwkExtendedCustomEdit {
    Q_OBJECT
public:
    using TtwkExtendedCustomEdit::TtwkExtendedCustomEdit;

protected:
    void TextChanged() override;
};

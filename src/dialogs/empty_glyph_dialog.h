#pragma once

#include <QDialog>

class QRadioButton;

// "Empty glyph options": what an empty glyph that is opened becomes.
class TEmptyGlyphForm : public QDialog {
    Q_OBJECT
public:
    explicit TEmptyGlyphForm(QWidget* parent = nullptr);

    // 0 "Simple glyph", 1 "Composite Glyph".
    int Choice() const;
    void SetChoice(int choice);

private:
    QRadioButton* simple_ = nullptr;
    QRadioButton* composite_ = nullptr;
};

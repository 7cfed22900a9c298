#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QPrinter;
class QSpinBox;
class QToolButton;

// "View current font": sample text in the font under test, with size, style
// buttons, the writing systems the face supports, and printing. The text is
// laid out by Qt's text engine, so the font's kerning and ligatures show.
class TViewCurrentForm : public QDialog {
    Q_OBJECT
public:
    TViewCurrentForm(QWidget* parent, const QString& family);

    // The sample text shown when no earlier text was kept.
    static QStringList DefaultLines();
    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    // The controls, for tests.
    QSpinBox* SizeEdit() const { return SpinEdit1_; }
    QToolButton* BoldButton() const { return BoldButton_; }
    QToolButton* ItalicButton() const { return ItalicButton_; }
    QToolButton* UnderlineButton() const { return UnderlineButton_; }
    QToolButton* StrikeOutButton() const { return StrikeOutButton_; }
    QComboBox* CharSetList() const { return cbCharSet_; }
    QPlainTextEdit* TextEdit() const { return moFontTest_; }

    // Prints the text with the document title "Quillara -- Testing font".
    void PrintTo(QPrinter& printer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyFont();
    void FillCharSets();
    void SpeedButton1Click();

    QString family_;
    QSpinBox* SpinEdit1_ = nullptr;
    QToolButton* BoldButton_ = nullptr;
    QToolButton* ItalicButton_ = nullptr;
    QToolButton* UnderlineButton_ = nullptr;
    QToolButton* StrikeOutButton_ = nullptr;
    QComboBox* cbCharSet_ = nullptr;
    QPlainTextEdit* moFontTest_ = nullptr;
};

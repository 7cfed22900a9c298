#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class TtwkSpinButton;

// An edit box with an up/down arrow pair beside it that holds a whole number
// within a range. On entering, the number is remembered; on leaving, text that
// is not a whole number gets the remembered number back, and a number outside
// the range moves to its nearer end. The arrows step the number by one.
//
// With whole-number rules off (SetWholeNumberRules(false)) the box keeps any
// text and the owner applies its own rules on Entered/Left and to the arrow
// steps that Stepped reports.
class TNumberEdit : public QWidget {
    Q_OBJECT
public:
    TNumberEdit(int minimum, int maximum, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return edit_; }
    TtwkSpinButton* Arrows() const { return arrows_; }

    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    // Changes the range; the position moves into it (the text stays).
    void SetRange(int minimum, int maximum);
    // The arrows' number.
    int Position() const { return position_; }
    void SetPosition(int value);
    // Sets position and text together.
    void SetValue(int value);
    // The number shown (after Commit, always a whole number within the range).
    int Value() const;
    QString Text() const;
    void SetText(const QString& text);
    void SetWholeNumberRules(bool on) { wholeNumberRules_ = on; }
    // The number the box held when it was last entered.
    int EnteredValue() const { return remembered_; }

    // Applies the leaving rules now (OK pressed with the focus still inside).
    void Commit();

signals:
    void Entered();
    // After leaving (or Commit); with whole-number rules, the number is settled.
    void Left();
    // An arrow step of +1 or -1 (with whole-number rules already taken).
    void Stepped(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int delta);

    QLineEdit* edit_;
    TtwkSpinButton* arrows_;
    int minimum_;
    int maximum_;
    int position_;
    int remembered_ = 0;
    bool wholeNumberRules_ = true;
};

// A whole number in decimal digits with an optional sign and blanks around it.
bool ParseWholeNumber(const QString& text, int& value);

#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

// The tips, one per line, shown in turn: the index moves on before every
// display, so the first tip shown is the second line; after the last line
// comes the first again.
class TTipList {
public:
    TTipList() = default;
    explicit TTipList(QStringList tips) : tips_(std::move(tips)) {}

    // The lines of a file; an empty list when it cannot be read.
    static TTipList FromFile(const QString& fileName);
    // The program's tips: "qlr.tip" of the shipped data folder, else the
    // copy built into the program.
    static TTipList ProgramTips();

    bool Empty() const { return tips_.isEmpty(); }
    int Count() const { return int(tips_.size()); }
    // Advances and returns the tip to show; empty for an empty list.
    QString Next();

private:
    QStringList tips_;
    int index_ = 0;
};

// "Tip of the day": a tip, the next-tip button and whether it shows at start.
class TTipOfTheDayForm : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, NewVersion };

    explicit TTipOfTheDayForm(TTipList tips, QWidget* parent = nullptr);

    Choice ResultChoice() const { return choice_; }
    QString CurrentTip() const;
    QCheckBox* ShowOnStartupBox() const { return cbShowOnStartup_; }
    QPushButton* NextTipButton() const { return btnNextTip_; }
    QPushButton* NewVersionButton() const { return btnNewVersion_; }

    void ShowNextTip();

protected:
    void done(int result) override;

private:
    TTipList tips_;
    Choice choice_ = Choice::None;
    QLabel* tipText_ = nullptr;
    QCheckBox* cbShowOnStartup_ = nullptr;
    QPushButton* btnNextTip_ = nullptr;
    QPushButton* btnNewVersion_ = nullptr;
};

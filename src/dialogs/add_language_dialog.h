#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

// "Add language and locale": picks one of the offered language names.
class TAddLocalLanguageDataForm : public QDialog {
    Q_OBJECT
public:
    TAddLocalLanguageDataForm(const std::vector<std::string>& languages, QWidget* parent = nullptr);

    QListWidget* List() const { return listBox1_; }
    // The selected name; empty when no line is selected.
    std::string Selected() const;

private:
    QListWidget* listBox1_ = nullptr;
};

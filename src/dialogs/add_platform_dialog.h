#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

// "Add Platform": picks one of the offered platform/encoding rows; OK is
// enabled once a line is selected.
class TAddPlatformForm : public QDialog {
    Q_OBJECT
public:
    TAddPlatformForm(const std::vector<std::string>& rows, QWidget* parent = nullptr);

    QListWidget* List() const { return listBox1_; }
    QPushButton* OkButton() const { return ok_; }
    std::string Selected() const;

private:
    QListWidget* listBox1_ = nullptr;
    QPushButton* ok_ = nullptr;
};

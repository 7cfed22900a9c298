#pragma once

#include "dialogs/platform_model.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace qlr {
class TFTfont;
}

// "Platform Dialog": the platform/encoding pairs of the font. Edits go to
// working copies of the name and cmap tables; OK makes them one undoable
// step "Platforms", Cancel leaves the font as it was.
class TPlatformDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPlatformDlg(qlr::TFTfont& font, QWidget* parent = nullptr);
    ~TPlatformDlg() override;

    TPlatformModel& Model() { return model_; }
    bool FontChanged() const { return fontChanged_; }

    QListWidget* List() const { return listBox1_; }
    QPushButton* AddButton() const { return bitBtn1_; }
    QPushButton* DeleteButton() const { return bitBtn2_; }
    QPushButton* ChangeButton() const { return btnChange_; }

    void accept() override;
    // "Add..." opens "Add Platform".
    void AddClicked();
    void DeleteClicked(bool askFirst);
    void ChangeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();

    qlr::TFTfont& font_;
    TPlatformModel model_;
    bool fontChanged_ = false;
    bool updating_ = false;
    QListWidget* listBox1_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    QPushButton* btnChange_ = nullptr;
};

// General > Platform: shows the platform dialog; true when OK changed the
// font (one undo step "Platforms", font marked modified).
bool ShowPlatformDialog(QWidget* parent, qlr::TFTfont& font);

#pragma once

#include "dialogs/naming_model.h"

#include <QDialog>
#include <memory>
#include <vector>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QStringListModel;
class TNameFieldRow;

namespace qlr {
class TFTfont;
}

// "Naming Dialog": the names of every platform, encoding and language of the
// font's naming table. Edits go to a working copy; OK makes them one
// undoable step "Names", Cancel leaves the font as it was.
class TNamingDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNamingDlg(qlr::TFTfont& font, QWidget* parent = nullptr);
    ~TNamingDlg() override;

    TNamingModel& Model() { return model_; }
    // Whether OK changed the font.
    bool FontChanged() const { return fontChanged_; }

    QListView* Platforms() const { return listBox1_; }
    QListView* Languages() const { return listBox2_; }
    const TNameFieldRow& Row(int row) const { return *rows_[size_t(row)]; }
    QPushButton* AddButton() const { return btnAdd_; }
    QPushButton* DeleteButton() const { return btnDelete_; }
    QPushButton* CopyButton() const { return button1_; }
    QPushButton* PasteButton() const { return btnPaste_; }
    QPushButton* AdvancedButton() const { return btnAdvanced_; }
    QLabel* ReadOnlyNote() const { return readOnly_; }

    void accept() override;
    void reject() override;

    // The buttons' actions ("Add..." and "Advanced..." open their forms).
    void AddClicked();
    void DeleteClicked();
    void AdvancedClicked();

private:
    void Refresh();
    void PairChosen(int row);
    void LanguageChosen(int row);
    void WriteBack();

    qlr::TFTfont& font_;
    TNamingModel model_;
    bool fontChanged_ = false;
    bool updating_ = false;
    bool writing_ = false;
    bool closing_ = false;

    QGroupBox* platformsGroup_ = nullptr;
    QGroupBox* languageGroup_ = nullptr;
    QGroupBox* namingGroup_ = nullptr;
    QListView* listBox1_ = nullptr;
    QListView* listBox2_ = nullptr;
    QStringListModel* pairLines_ = nullptr;
    QStringListModel* languageLines_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QPushButton* btnDelete_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* btnPaste_ = nullptr;
    QPushButton* btnAdvanced_ = nullptr;
    QLabel* readOnly_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    std::vector<std::unique_ptr<TNameFieldRow>> rows_;
};

// General > Name: shows the naming dialog for the font; true when OK changed
// the font (one undo step "Names", font marked modified).
bool ShowNamingDialog(QWidget* parent, qlr::TFTfont& font);

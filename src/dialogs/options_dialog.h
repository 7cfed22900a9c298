#pragma once

#include "dialogs/options_model.h"

#include <QDialog>
#include <QString>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TNumberEdit;

// "Preferences" (Edit > Options): the fonts folder, the .ttf association, the
// cell sizes of the overview and the samples strip, the caption colour, the
// delete policies, the undo limits, live redraw and the backups. OK stores
// everything in the settings file and the running settings; Cancel changes
// nothing. The caller then applies the undo limits and refreshes the windows.
class TQLROptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TQLROptionsForm(QWidget* parent = nullptr);

    // The choosers and the association, replaceable by tests. The folder
    // chooser returns a folder or an empty text; the file chooser gets the
    // current name and returns the chosen one or an empty text.
    struct TChoosers {
        std::function<QString(const QString& current)> folder;
        std::function<QString(const QString& current)> file;
        std::function<void(bool associate)> association;
    };
    TChoosers& Choosers() { return choosers_; }

    QTabWidget* Pages() const { return pages_; }
    TNumberEdit* NumberEdit(const QString& name) const;
    // The values as the controls show them now (the undo pair not on
    // show included).
    options_model::TOptionsValues Values();

    void accept() override;

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildViewPage();
    QWidget* BuildEditPage();
    QWidget* BuildSavePage();
    TNumberEdit* AddNumberEdit(const char* name, int minimum, int maximum, int value);
    void ShowUndoPair(int pair);
    void KeepUndoPair();
    void ChooseFolder();
    void ChooseSamplesFile();

    options_model::TOptionsValues values_;
    TChoosers choosers_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* fontsFolder_ = nullptr;
    QButtonGroup* association_ = nullptr;
    QRadioButton* associationItems_[2] = {};
    QList<TNumberEdit*> numberEdits_;
    QCheckBox* useColor_ = nullptr;
    QLineEdit* samplesFile_ = nullptr;
    QComboBox* deletePolicies_[6] = {};
    QComboBox* undoPair_ = nullptr;
    int shownUndoPair_ = 0;
    TNumberEdit* maxCount_ = nullptr;
    TNumberEdit* maxSize_ = nullptr;
    QCheckBox* redrawWhileMoving_ = nullptr;
    QCheckBox* createBackup_ = nullptr;
    QCheckBox* backupOriginal_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

// Shows the dialog modally; true when OK stored new settings.
bool ShowOptionsDialog(QWidget* parent);

#pragma once

#include "install/font_config.h"

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QListWidget;

// "Installed Fonts": the installed TrueType fonts by full name; the chosen
// line's file shows beside "Filename:". OK or a double-click chooses it.
class TFInstFo : public QDialog {
    Q_OBJECT
public:
    // Lists the system's installed fonts.
    explicit TFInstFo(QWidget* parent = nullptr);
    // Lists those of the given fonts that are offered (installed_fonts.h).
    TFInstFo(QWidget* parent, const std::vector<font_config::TInstalledFont>& installed);

    // The file of the line last clicked; empty when none was.
    QString ChosenFile() const { return chosen_; }
    QListWidget* List() const { return ListBox1_; }
    QLabel* FileLabel() const { return Label1_; }

private:
    void Fill(const std::vector<font_config::TInstalledFont>& installed);

    QListWidget* ListBox1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QString chosen_;
};

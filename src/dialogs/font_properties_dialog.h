#pragma once

#include <QDialog>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qlr {
class TFTfont;
}

// "Font Information": the font's figures, and its table list, from which a
// table the program only passes through can be removed.
class TFontPropertiesForm : public QDialog {
    Q_OBJECT
public:
    explicit TFontPropertiesForm(qlr::TFTfont& font, QWidget* parent = nullptr);

    QTabWidget* Pages() const { return pages_; }
    QTreeWidget* Properties() const { return lvProperties_; }
    QTreeWidget* Tables() const { return lvTables_; }
    // The double-click on a row of the table list.
    void TableRowActivated(QTreeWidgetItem* row);

private:
    void FillProperties();
    void FillTables();

    qlr::TFTfont& font_;
    QTabWidget* pages_ = nullptr;
    QTreeWidget* lvProperties_ = nullptr;
    QTreeWidget* lvTables_ = nullptr;
};

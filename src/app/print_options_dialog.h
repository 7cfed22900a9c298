#pragma once

#include "app/print_layout.h"

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class TNumberEdit;

namespace qlr {
class TFTfont;
}

// "Print Options": which glyphs, the glyph point size and, linked to it, how
// many cells fit across ("Rows") and down ("Columns") a page of the chosen
// printer, with the lines that say how many pages the sheet takes. "Print to
// PDF..." writes the sheet to a PDF file instead of the printer.
class TPrintingDlg : public QDialog {
    Q_OBJECT
public:
    TPrintingDlg(QPrinter& printer, const qlr::TFTfont& font, QWidget* parent = nullptr);

    // Replaceable by tests: the printer setup dialog (true when the printer
    // changed) and the PDF file chooser (an empty text for Cancel).
    struct TChoosers {
        std::function<bool(QPrinter&)> setup;
        std::function<QString()> pdfFile;
    };
    TChoosers& Choosers() { return choosers_; }

    bool PrintSelection() const;
    double PointSize() const { return pointSize_; }
    // The PDF file chosen with "Print to PDF..."; empty for the printer.
    QString PdfFile() const { return pdfFile_; }
    print_layout::TPage Page() const { return page_; }

    TNumberEdit* PointSizeEdit() const { return pointSizeEdit_; }
    TNumberEdit* RowsEdit() const { return rowsEdit_; }
    TNumberEdit* ColumnsEdit() const { return columnsEdit_; }
    QCheckBox* SelectionBox() const { return selectionBox_; }
    QPushButton* OkButton() const { return okButton_; }
    // lbMessage, lbTotal, Label2, Label3.
    QStringList ResultLines() const;

    // The printer's page as it reports it, then the arrows' limits at the
    // smallest size and the result lines ("Setup..." runs this too).
    void ReadPrinter();
    void UpdateResultLines();
    void Setup();
    void PrintToPdf();

    void accept() override;

private:
    void PointSizeTyped(const QString& text);
    void PointSizeLeft();
    void PointSizeStepped(int delta);
    void RowsChanged();
    void ColumnsChanged();
    void ShowPointSize(bool wholeAsInteger);
    void CommitEdits();

    QPrinter& printer_;
    const qlr::TFTfont& font_;
    TChoosers choosers_;
    print_layout::TPage page_;
    double pointSize_ = 24;
    double lastValidSize_ = 24;
    QString pdfFile_;
    QCheckBox* selectionBox_ = nullptr;
    TNumberEdit* pointSizeEdit_ = nullptr;
    TNumberEdit* rowsEdit_ = nullptr;
    TNumberEdit* columnsEdit_ = nullptr;
    QLabel* lines_[4] = {};
    QPushButton* okButton_ = nullptr;
    QPushButton* pdfButton_ = nullptr;
};

// A printer for glyph sheets: high resolution, the program's default page.
void PreparePrinter(QPrinter& printer);
// A PDF printer with the page and resolution of another printer, writing to a file.
void PreparePdfPrinter(QPrinter& pdf, const QPrinter& like, const QString& fileName);

// File > Print (and the "Print glyphs..." button) and Edit > Options: the
// glyph sheet of the active font, and the program's preferences.

#include "app/main_window.h"
#include "app/overview_window.h"
#include "app/print_options_dialog.h"
#include "app/print_progress_dialog.h"
#include "dialogs/options_dialog.h"
#include "font/font.h"

#include <QAction>
#include <QPrinter>

void TQLRMainForm::TPrinterDeleter::operator()(QPrinter* printer) const {
    delete printer;
}

QPrinter& TQLRMainForm::Printer() {
    // Made at the first print: asking the print system for its printers
    // can take a moment, and most runs never print.
    if (!printer_) {
        printer_.reset(new QPrinter(QPrinter::HighResolution));
        PreparePrinter(*printer_);
    }
    return *printer_;
}

void TQLRMainForm::ConnectPrintCommands() {
    const auto on = [this](const char* name, auto slot) {
        connect(Item(QString::fromLatin1(name)), &QAction::triggered, this, slot);
    };
    on("FilePrintItem", [this] { FilePrint(); });
    on("TBButtonPrint", [this] { FilePrint(); });
    on("mmEditOptionsItem", [this] { ShowOptions(); });
}

void TQLRMainForm::FilePrint() {
    TMDIChild* overview = ActiveOverview();
    if (!overview || !overview->Font())
        return;
    QPrinter& printer = Printer();
    TPrintingDlg dialog(printer, *overview->Font(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const qlr::TFTfont* font = overview->Loaded() ? overview->Font() : nullptr;
    if (dialog.PdfFile().isEmpty()) {
        PrintGlyphSheet(this, printer, font, overview->FileName(), dialog.PointSize(),
                        dialog.PrintSelection());
        return;
    }
    QPrinter pdf(QPrinter::HighResolution);
    PreparePdfPrinter(pdf, printer, dialog.PdfFile());
    PrintGlyphSheet(this, pdf, font, overview->FileName(), dialog.PointSize(),
                    dialog.PrintSelection());
}

void TQLRMainForm::ShowOptions() {
    if (!ShowOptionsDialog(this))
        return;
    UpdateAllUndoObjects();
    RefreshAllWindows();
}

/*
 * Lets the user pick the print options, with pointSize_ as the one value all the controls feed.
 * Typing, leaving or stepping the point-size box, and changing Rows or Columns, each set
 * pointSize_. UpdateResultLines then recomputes the geometry from page_ and writes the row and
 * column counts and the four result lines back, enabling OK and PDF only when a cell fits.
 * ReadPrinter takes page_ from the printer and limits the row and column boxes to the counts at
 * the smallest size. lastValidSize_ is the size restored when the box is left holding unparsable
 * text.
 */
#include "app/print_options_dialog.h"

#include "dialogs/dialog_help.h"
#include "dialogs/options_number_edit.h"
#include "font/font.h"
#include "platform/number_text.h"
#include "platform/user_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace print_layout;

void PreparePrinter(QPrinter& printer) {
    // With fullPage off, the width and height ReadPrinter reads are those of the printable area
    // inside the margins.
    printer.setFullPage(false);
}

void PreparePdfPrinter(QPrinter& pdf, const QPrinter& like, const QString& fileName) {
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // Copying the resolution, page layout and full-page flag makes the PDF's page metrics the same
    // as the printer's, so the geometry computed in the dialog still holds.
    pdf.setResolution(like.resolution());
    pdf.setPageLayout(like.pageLayout());
    pdf.setFullPage(like.fullPage());
    pdf.setOutputFileName(fileName);
}

TPrintingDlg::TPrintingDlg(QPrinter& printer, const qlr::TFTfont& font, QWidget* parent)
    : QDialog(parent), printer_(printer), font_(font) {
    setObjectName(QStringLiteral("PrintingDlg"));
    setWindowTitle(QStringLiteral("Print Options"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The return value reports acceptance, but Setup() rereads the printer either way.
    choosers_.setup = [this](QPrinter& p) {
        QPrintDialog dialog(&p, this);
        return dialog.exec() == QDialog::Accepted;
    };
    choosers_.pdfFile = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Print to PDF"), QString(),
                                            QStringLiteral("PDF files (*.pdf)"));
    };

    selectionBox_ = new QCheckBox(QStringLiteral("Print selected glyphs"), this);
    selectionBox_->setObjectName(QStringLiteral("CheckBoxPrintSelection"));
    // The box can only be ticked when the font has glyph data with a selection. PrintSelection()
    // also requires the box to be enabled, so a disabled box never selects.
    const bool hasSelection = font_.Glyf && font_.Glyf->GetSelectedCount() > 0;
    selectionBox_->setChecked(hasSelection);
    selectionBox_->setEnabled(hasSelection);
    connect(selectionBox_, &QCheckBox::toggled, this, &TPrintingDlg::UpdateResultLines);

    pointSizeEdit_ = new TNumberEdit(int(kMinPointSize), int(kMaxPointSize), this);
    pointSizeEdit_->setObjectName(QStringLiteral("UpDownPointSize"));
    pointSizeEdit_->Edit()->setObjectName(QStringLiteral("Edit1"));
    pointSizeEdit_->SetWholeNumberRules(false);
    pointSizeEdit_->SetValue(24);
    // Typing, leaving the box and pressing the arrows each have their own handler: typing applies
    // only sizes in range, leaving clamps, and the arrows step whole numbers.
    connect(pointSizeEdit_->Edit(), &QLineEdit::textEdited, this, &TPrintingDlg::PointSizeTyped);
    connect(pointSizeEdit_, &TNumberEdit::Left, this, &TPrintingDlg::PointSizeLeft);
    connect(pointSizeEdit_, &TNumberEdit::Stepped, this, &TPrintingDlg::PointSizeStepped);

    // The 1..1 ranges hold only until ReadPrinter sets the real maxima from the printer's page.
    rowsEdit_ = new TNumberEdit(1, 1, this);
    rowsEdit_->setObjectName(QStringLiteral("UpDownRows"));
    rowsEdit_->Edit()->setObjectName(QStringLiteral("EditRows"));
    columnsEdit_ = new TNumberEdit(1, 1, this);
    columnsEdit_->setObjectName(QStringLiteral("UpDownColumns"));
    columnsEdit_->Edit()->setObjectName(QStringLiteral("EditColumns"));
    connect(rowsEdit_, &TNumberEdit::Stepped, this, &TPrintingDlg::RowsChanged);
    connect(columnsEdit_, &TNumberEdit::Stepped, this, &TPrintingDlg::ColumnsChanged);
    // Leaving a box recomputes only when its number changed, so passing
    // through it keeps the point size typed before.
    connect(rowsEdit_, &TNumberEdit::Left, this, [this] {
        if (rowsEdit_->Value() != rowsEdit_->EnteredValue())
            RowsChanged();
    });
    connect(columnsEdit_, &TNumberEdit::Left, this, [this] {
        if (columnsEdit_->Value() != columnsEdit_->EnteredValue())
            ColumnsChanged();
    });

    // These names follow the order of TResultLines, and UpdateResultLines fills lines_ in the same
    // order: message, total, line2, line3.
    const char* const lineNames[4] = {"lbMessage", "lbTotal", "Label2", "Label3"};
    for (int i = 0; i < 4; ++i) {
        lines_[i] = new QLabel(this);
        lines_[i]->setObjectName(QString::fromLatin1(lineNames[i]));
    }

    auto* setup = new QPushButton(QStringLiteral("Setup..."), this);
    setup->setObjectName(QStringLiteral("Button1"));
    // Without auto-default, this button does not become the default when it has focus, so Enter
    // keeps reaching OK, which is set as default below.
    setup->setAutoDefault(false);
    connect(setup, &QPushButton::clicked, this, &TPrintingDlg::Setup);
    pdfButton_ = new QPushButton(QStringLiteral("Print to &PDF..."), this);
    pdfButton_->setObjectName(QStringLiteral("btnPrintToPdf"));
    pdfButton_->setAutoDefault(false);
    connect(pdfButton_, &QPushButton::clicked, this, &TPrintingDlg::PrintToPdf);

    auto* grid = new QGridLayout;
    grid->addWidget(selectionBox_, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Point size"), this), 1, 0);
    grid->addWidget(pointSizeEdit_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Rows"), this), 2, 0);
    grid->addWidget(rowsEdit_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Columns"), this), 3, 0);
    grid->addWidget(columnsEdit_, 3, 1);
    auto* lineBox = new QVBoxLayout;
    // The order on screen: how many fit a page, the total, then the split.
    lineBox->addWidget(lines_[0]);
    lineBox->addWidget(lines_[1]);
    lineBox->addWidget(lines_[2]);
    lineBox->addWidget(lines_[3]);
    lineBox->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addSpacing(16);
    top->addLayout(lineBox, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->addButton(setup, QDialogButtonBox::ActionRole);
    buttons->addButton(pdfButton_, QDialogButtonBox::ActionRole);
    AddHelpButton(buttons, this, QStringLiteral("index.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The dialog's size follows its layout, so each label is given room for five-digit counts up
    // front, which keeps the dialog from resizing as the texts change.
    for (QLabel* line : lines_)
        line->setMinimumWidth(
            fontMetrics().horizontalAdvance(QStringLiteral("00000 pages with each 00000 glyphs.")));

    // The text must be set before ReadPrinter, which takes pointSize_ by parsing this box.
    pointSizeEdit_->SetText(QStringLiteral("24"));
    ReadPrinter();
}

bool TPrintingDlg::PrintSelection() const {
    return selectionBox_->isEnabled() && selectionBox_->isChecked();
}

QStringList TPrintingDlg::ResultLines() const {
    QStringList lines;
    for (QLabel* line : lines_)
        lines << line->text();
    return lines;
}

void TPrintingDlg::ReadPrinter() {
    // Each call reads the printer again, which is how a change made in Setup lands in page_.
    page_ = {printer_.logicalDpiX(), printer_.width(), printer_.height()};
    const TGeometry smallest = Geometry(kMinPointSize, page_);
    // The smallest size gives the most cells, so its counts are the arrows' upper limits. std::max
    // keeps a valid 1..1 range when not even one cell fits.
    rowsEdit_->SetRange(1, std::max(1, smallest.across));
    columnsEdit_->SetRange(1, std::max(1, smallest.down));
    // Text that does not parse leaves the previous pointSize_ in place before clamping.
    if (const auto typed = qlr::ParseNumber(pointSizeEdit_->Text().toStdString()))
        pointSize_ = *typed;
    pointSize_ = std::clamp(pointSize_, kMinPointSize, kMaxPointSize);
    lastValidSize_ = pointSize_;
    UpdateResultLines();
}

void TPrintingDlg::UpdateResultLines() {
    // The count comes from the selection only when the selection box is in effect; otherwise it is
    // every glyph in the font.
    const int glyphs =
        PrintSelection() && font_.Glyf ? font_.Glyf->GetSelectedCount() : int(font_.GetNumGlyphs());
    const TGeometry g = Geometry(pointSize_, page_);
    // Both the position and the text are compared, so typed text that differs from the computed
    // count is overwritten even when the position already matches.
    if (rowsEdit_->Position() != g.across || rowsEdit_->Text().toInt() != g.across) {
        rowsEdit_->SetPosition(g.across);
        rowsEdit_->SetText(QString::number(g.across));
    }
    if (columnsEdit_->Position() != g.down || columnsEdit_->Text().toInt() != g.down) {
        columnsEdit_->SetPosition(g.down);
        columnsEdit_->SetText(QString::number(g.down));
    }
    const print_layout::TResultLines lines = print_layout::ResultLines(glyphs, g);
    // ResultLines sets printable only when at least one cell fits a page, so OK and PDF go grey
    // otherwise.
    okButton_->setEnabled(lines.printable);
    pdfButton_->setEnabled(lines.printable);
    lines_[0]->setText(QString::fromStdString(lines.message));
    lines_[1]->setText(QString::fromStdString(lines.total));
    lines_[2]->setText(QString::fromStdString(lines.line2));
    lines_[3]->setText(QString::fromStdString(lines.line3));
}

void TPrintingDlg::PointSizeTyped(const QString& text) {
    // Unparsable text only beeps and leaves pointSize_ unchanged.
    const auto number = qlr::ParseNumber(text.toStdString());
    if (!number) {
        qlr::Messages().Beep();
        return;
    }
    // Out-of-range numbers are left for PointSizeLeft to clamp, so typing "1" on the way to "100"
    // does not change the size.
    if (*number >= kMinPointSize && *number <= kMaxPointSize) {
        pointSize_ = *number;
        UpdateResultLines();
    }
}

void TPrintingDlg::PointSizeLeft() {
    // Example: "5000" becomes 2048, and "abc" goes back to lastValidSize_.
    if (const auto number = qlr::ParseNumber(pointSizeEdit_->Text().toStdString()))
        pointSize_ = std::clamp(*number, kMinPointSize, kMaxPointSize);
    else
        pointSize_ = lastValidSize_;
    // Passing false leaves the text to PointSizeText's formatting even for whole sizes.
    ShowPointSize(false);
    UpdateResultLines();
    // lastValidSize_ is updated last, after the clamped size has been shown and applied.
    lastValidSize_ = pointSize_;
}

void TPrintingDlg::PointSizeStepped(int delta) {
    // The arrows count on from the number in the box, rounded.
    int from = pointSizeEdit_->Position();
    if (const auto number = qlr::ParseNumber(pointSizeEdit_->Text().toStdString());
        number && std::isfinite(*number))
        from = RoundHalfEven(std::clamp(*number, kMinPointSize, kMaxPointSize));
    pointSizeEdit_->SetPosition(from + delta);
    // The size is read back from Position(), so it is whatever position the edit keeps after the
    // step.
    pointSize_ = pointSizeEdit_->Position();
    lastValidSize_ = pointSize_;
    ShowPointSize(true);
    UpdateResultLines();
}

void TPrintingDlg::ShowPointSize(bool wholeAsInteger) {
    // The arrows' position gets the rounded size, while the text shows the exact size.
    pointSizeEdit_->SetPosition(RoundHalfEven(pointSize_));
    pointSizeEdit_->SetText(QString::fromStdString(PointSizeText(pointSize_, wholeAsInteger)));
}

void TPrintingDlg::RowsChanged() {
    pointSize_ = PointSizeForAcross(rowsEdit_->Value(), page_);
    // UpdateResultLines runs before ShowPointSize, so when the size was clamped the Rows and
    // Columns boxes show the count that actually fits, not the one asked for.
    UpdateResultLines();
    ShowPointSize(true);
    lastValidSize_ = pointSize_;
}

void TPrintingDlg::ColumnsChanged() {
    pointSize_ = PointSizeForDown(columnsEdit_->Value(), page_);
    UpdateResultLines();
    ShowPointSize(true);
    lastValidSize_ = pointSize_;
}

void TPrintingDlg::Setup() {
    // ReadPrinter runs whether the setup dialog was accepted or cancelled.
    if (choosers_.setup)
        choosers_.setup(printer_);
    ReadPrinter();
}

void TPrintingDlg::CommitEdits() {
    // The box with the focus settles its text, as leaving it would.
    for (TNumberEdit* e : {pointSizeEdit_, rowsEdit_, columnsEdit_})
        if (e->Edit()->hasFocus())
            e->Commit();
}

void TPrintingDlg::PrintToPdf() {
    // Committing first means OK's enabled state already reflects a value still being typed.
    CommitEdits();
    if (!okButton_->isEnabled() || !choosers_.pdfFile)
        return;
    QString file = choosers_.pdfFile();
    if (file.isEmpty())
        return;
    // A suffix is added only when there is none: "sheet" becomes "sheet.pdf", while "sheet.txt" is
    // kept as it is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    pdfFile_ = file;
    // Goes straight to QDialog::accept because this class's accept() clears pdfFile_.
    QDialog::accept();
}

void TPrintingDlg::accept() {
    CommitEdits();
    if (!okButton_->isEnabled())
        return;
    // An empty PdfFile() after acceptance is what signals printing to the printer.
    pdfFile_.clear();
    QDialog::accept();
}

/*
 * Runs a TGlyphSheetJob behind a progress dialog. Once the dialog is shown, a timer calls Run. Run
 * begins the job on the printer and prints one glyph at a time, updating the labels and letting
 * events through so Cancel can set cancelled_. It then ends the job and closes with accept or
 * reject. PrintGlyphSheet refuses a second job through jobRunning, builds the glyph list, runs the
 * dialog modally and afterwards reports a cancel or a failed start.
 */
#include "app/print_progress_dialog.h"

#include "app/print_job.h"
#include "font/font.h"
#include "platform/user_messages.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Of(int k, int n) {
    return QStringLiteral("%1 of %2").arg(k).arg(n);
}

// One job at a time: a second print command while the first runs is refused.
bool jobRunning = false;

} // namespace

TFormPrintAbort::TFormPrintAbort(TGlyphSheetJob& job, QPrinter& printer, QWidget* parent)
    : QDialog(parent), job_(job), printer_(printer) {
    setObjectName(QStringLiteral("FormPrintAbort"));
    setWindowTitle(QStringLiteral("Printing"));
    // These flags leave the dialog without a close button, so Cancel and Escape are the only ways
    // out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    pageLabel_ = new QLabel(QStringLiteral("0"), this);
    pageLabel_->setObjectName(QStringLiteral("LabelPage"));
    glyphLabel_ = new QLabel(QStringLiteral("Initialising..."), this);
    glyphLabel_->setObjectName(QStringLiteral("LabelGlyph"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    cancelButton_->setDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, &TFormPrintAbort::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Page number:"), this), 0, 0);
    grid->addWidget(pageLabel_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Printing glyph:"), this), 1, 0);
    grid->addWidget(glyphLabel_, 1, 1);
    grid->setColumnMinimumWidth(1,
                                fontMetrics().horizontalAdvance(QStringLiteral("00000 of 00000")));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(cancelButton_);
    buttonRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    timer_ = new QTimer(this);
    // Run stops the timer first, so each show starts the job at most once.
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &TFormPrintAbort::Run);
}

void TFormPrintAbort::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The job starts from the timer, so the dialog is on screen first.
    if (!running_ && !event->spontaneous())
        timer_->start();
}

void TFormPrintAbort::reject() {
    // While the job runs, Cancel (and Escape) only asks it to stop; the job
    // closes the dialog after the glyph it is drawing.
    if (running_) {
        cancelled_ = true;
        return;
    }
    // Cancelled() is also true when the dialog is closed before the job ever ran.
    cancelled_ = true;
    QDialog::reject();
}

void TFormPrintAbort::ShowProgress(bool glyph, bool page) {
    if (page)
        pageLabel_->setText(Of(job_.Page(), job_.Pages()));
    if (glyph)
        glyphLabel_->setText(Of(job_.Printed(), job_.Count()));
    // This is the only point where events are processed during the loop, and it is where a Cancel
    // click reaches reject().
    QCoreApplication::processEvents();
}

void TFormPrintAbort::Run() {
    timer_->stop();
    // Guards against Run being entered again while a job is running.
    if (running_)
        return;
    running_ = true;
    glyphLabel_->setText(Of(0, job_.Count()));
    pageLabel_->setText(Of(0, job_.Pages()));
    QCoreApplication::processEvents();
    bool ok = job_.Begin(printer_);
    startFailed_ = !ok;
    if (ok) {
        ShowProgress(true, true);
        int page = job_.Page();
        // Cancel is noticed only after events have been processed, which happens at a page change,
        // every tenth glyph, or in the hook.
        while (!cancelled_ && job_.Printed() < job_.Count()) {
            job_.PrintNext();
            const int k = job_.Printed();
            if (job_.Page() != page) {
                page = job_.Page();
                ShowProgress(false, true);
            }
            // Example with 25 glyphs: the glyph label updates at 10, 20 and 25.
            if (k % 10 == 0 || k == job_.Count())
                ShowProgress(true, false);
            if (glyphHook_)
                glyphHook_(k);
        }
        job_.End(cancelled_);
        // A job that finished the loop but did not draw every glyph still ends as a failure.
        ok = !cancelled_ && job_.AllDrawn();
    }
    running_ = false;
    // A failure calls QDialog::reject directly; this class's reject() would set cancelled_ and
    // turn a failed start into an "aborted" message.
    if (ok)
        accept();
    else
        QDialog::reject();
}

std::vector<int> GlyphsToPrint(const qlr::TFTfont& font, bool selection) {
    if (selection && font.Glyf)
        return font.Glyf->GetSelection();
    // Without a selection the glyphs are numbered from 1: three glyphs give {1, 2, 3}.
    std::vector<int> all(font.GetNumGlyphs());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i + 1);
    return all;
}

bool PrintGlyphSheet(QWidget* parent, QPrinter& printer, const qlr::TFTfont* font,
                     const QString& fileName, double pointSize, bool selection,
                     const std::function<void(TFormPrintAbort&)>& onShow) {
    // A busy printer is reported as success, so the caller raises no further error.
    if (jobRunning || printer.printerState() == QPrinter::Active) {
        qlr::Messages().Information("Printer is busy.");
        return true;
    }
    if (!font)
        return false;
    // The flag is cleared right after exec returns, before any message is shown.
    jobRunning = true;
    TGlyphSheetJob job(*font, fileName, pointSize, GlyphsToPrint(*font, selection), selection);
    TFormPrintAbort dialog(job, printer, parent);
    if (onShow)
        onShow(dialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    jobRunning = false;
    QCoreApplication::processEvents();
    // A cancel is checked first, so a cancelled job reports only the abort.
    if (dialog.Cancelled())
        qlr::Messages().Information("Print job aborted.");
    else if (dialog.StartFailed())
        qlr::Messages().Error(printer.outputFileName().isEmpty()
                                  ? std::string("Could not start printing.")
                                  : "Could not write the file " +
                                        printer.outputFileName().toStdString());
    return ok;
}

#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QPrinter;
class QPushButton;
class QTimer;
class TGlyphSheetJob;

namespace qlr {
class TFTfont;
}

// "Printing": runs one glyph sheet job once it is on screen and shows the page
// and glyph it has reached. Cancel (also Escape and Enter) stops the job
// after the glyph being drawn. Ends with OK when every glyph drew.
class TFormPrintAbort : public QDialog {
    Q_OBJECT
public:
    TFormPrintAbort(TGlyphSheetJob& job, QPrinter& printer, QWidget* parent = nullptr);

    bool Cancelled() const { return cancelled_; }
    // The printer refused to start the document (no file written, no printer).
    bool StartFailed() const { return startFailed_; }
    QLabel* PageLabel() const { return pageLabel_; }
    QLabel* GlyphLabel() const { return glyphLabel_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    // Runs between every glyph while the job prints (tests press Cancel here).
    void SetGlyphHook(std::function<void(int printed)> hook) { glyphHook_ = std::move(hook); }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Run();
    void ShowProgress(bool glyph, bool page);

    TGlyphSheetJob& job_;
    QPrinter& printer_;
    QLabel* pageLabel_ = nullptr;
    QLabel* glyphLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTimer* timer_ = nullptr;
    std::function<void(int)> glyphHook_;
    bool running_ = false;
    bool cancelled_ = false;
    bool startFailed_ = false;
};

// The glyphs a sheet prints: the selected ones in ascending order, or all.
std::vector<int> GlyphsToPrint(const qlr::TFTfont& font, bool selection);

// The print command on one font: "Printer is busy." while the printer still
// prints (reported as success), false for a font not loaded yet; otherwise
// the progress dialog runs the job, and a cancelled job ends with "Print job
// aborted.". True when every glyph was printed.
bool PrintGlyphSheet(QWidget* parent, QPrinter& printer, const qlr::TFTfont* font,
                     const QString& fileName, double pointSize, bool selection,
                     const std::function<void(TFormPrintAbort&)>& onShow = {});

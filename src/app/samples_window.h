#pragma once

#include "app/overview_model.h"
#include "app/samples_fit.h"
#include "app/samples_font.h"

#include <QDockWidget>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <memory>

class QMainWindow;
class QMenu;
class QScrollBar;
class TSamplesImage;

namespace qlr {
class TFTfont;
}

// The samples strip (ToolbarWindowSamples, "Samples"): a tool window of the
// main window, docked at the left (its default) or the top, or floating, that
// shows the glyphs of the samples font in whole cells with a scroll bar at its
// right. A sample dragged from it onto a glyph editor carries the glyph's
// contours as a "QLR Glyph Contours" block.
class TSamplesWindow : public QDockWidget {
    Q_OBJECT
public:
    explicit TSamplesWindow(QMainWindow* mainWindow);
    ~TSamplesWindow() override;

    // Loads the font the "Samples Filename" setting names, or the built-in
    // samples, takes the cell settings, and fits and redraws the strip.
    void LoadSamplesFont();
    bool SamplesLoaded() const { return loaded_.font != nullptr; }
    TSamplesSource SamplesSource() const { return loaded_.source; }
    const qlr::TFTfont* SamplesFont() const { return loaded_.font.get(); }

    // Trims the strip to whole cells (the fit rules of samples_fit.h), keeps a
    // floating strip reachable, and redraws.
    void FitSamplesWindow();
    void DrawSamples();
    void UpdateSamplesScrollBar();

    TSamplesDock Dock() const;
    // The client area (image and scroll bar panel) and the image in it.
    QSize ClientSize() const;
    QSize ImageSize() const;
    // Asks for a new client size; docked, the main window's layout applies it.
    void SetClientSize(QSize size);
    int CellWidth() const { return model_.CellWidth(); }
    int CellHeight() const { return model_.CellHeight(); }

    // The pop-up menu's commands: n rows high, n columns wide.
    void ShowRows(int rows);
    void ShowColumns(int columns);

    // The sample (0-based glyph) under a point of the image, or -1.
    int SampleAt(QPoint p) const { return model_.HitTest(p.x(), p.y()); }
    int HoverSample() const { return hoverSample_; }
    QString ToolTipAt(QPoint p) const;
    const QImage& Picture() const { return picture_; }
    const TOverviewModel& Grid() const { return model_; }

    QWidget* Image() const;
    QScrollBar* ScrollBar() const { return scrollBar_; }
    QMenu* PopupMenu() const { return popup_; }

    // What the image widget reports.
    void ImageResized();
    void ImagePress(QPoint p, Qt::MouseButton button);
    void ImageMove(QPoint p, Qt::MouseButtons buttons);
    void ImageRelease(Qt::MouseButton button);
    void ImageWheel(int angleDelta);

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void BuildPopupMenu();
    void UpdatePopupMenu();
    void Docked(Qt::DockWidgetArea area);
    void KeepReachable();
    void StartDrag();

    QMainWindow* mainWindow_;
    TSamplesImage* image_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QMenu* popup_ = nullptr;
    TLoadedSamples loaded_;
    TOverviewModel model_;
    double glyphSize_ = 28;
    QImage picture_;
    int hoverSample_ = -1;
    bool pressed_ = false;
    QPoint pressAt_;
    bool fitting_ = false;
    // A floating strip moved by the user comes back into reach once it rests.
    QTimer reachTimer_;
};

/*
 * A dock widget for the samples strip: the TSamplesImage widget and a fixed-width scroll bar panel
 * sit side by side. TSamplesImage forwards painting, tool tips, resizes and mouse input to the
 * window. The TOverviewModel in model_ holds the font, cell size, image size and first row. A
 * resize flows ImageResized → FitSamplesWindow → SetClientSize, then the scroll bar is synced and
 * DrawSamples renders into picture_, which the image widget paints. The fitting_ flag stops
 * resizes made by the fit from fitting again while it runs.
 */
#include "app/samples_window.h"

#include "app/overview_scroll_bar.h"
#include "app/samples_renderer.h"
#include "font/font.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

// The image of sample cells: paints the strip's picture and hands its mouse
// events to the strip.
class TSamplesImage : public QWidget {
public:
    TSamplesImage(TSamplesWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setObjectName(QStringLiteral("SamplesImagePresentation"));
        // Tracking delivers moves with no button down, so hoverSample_ follows the pointer.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(1, 1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // The initial client minus the panel: 73 - 16 = 57 by 268.
    QSize sizeHint() const override { return kSamplesInitialClient - QSize(kSamplesPanelWidth, 0); }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const QString text = owner_.ToolTipAt(help->pos());
            // No sample under the point hides any tip; the event still counts as handled.
            if (text.isEmpty()) {
                QToolTip::hideText();
                e->ignore();
            } else {
                QToolTip::showText(help->globalPos(), text, this);
            }
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The face colour covers whatever the picture does not, including the whole widget when
        // the picture is null.
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.drawImage(0, 0, owner_.Picture());
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // Each resize refits the strip, which may resize this widget again.
        owner_.ImageResized();
    }
    void mousePressEvent(QMouseEvent* e) override {
        owner_.ImagePress(e->position().toPoint(), e->button());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        owner_.ImageMove(e->position().toPoint(), e->buttons());
    }
    void mouseReleaseEvent(QMouseEvent* e) override { owner_.ImageRelease(e->button()); }
    void wheelEvent(QWheelEvent* e) override { owner_.ImageWheel(e->angleDelta().y()); }
    void contextMenuEvent(QContextMenuEvent* e) override {
        owner_.PopupMenu()->exec(e->globalPos());
    }

private:
    TSamplesWindow& owner_;
};

TSamplesWindow::TSamplesWindow(QMainWindow* mainWindow)
    : QDockWidget(QStringLiteral("Samples"), mainWindow), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("ToolbarWindowSamples"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::TopDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("SamplesClient"));
    image_ = new TSamplesImage(*this, client);
    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("SamplesPanel"));
    panel->setFixedWidth(kSamplesPanelWidth);
    scrollBar_ = new QScrollBar(Qt::Vertical, panel);
    scrollBar_->setObjectName(QStringLiteral("SamplesScrollBar"));
    // The keyboard stays where the user works; the bar is for the mouse.
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    // ImageWheel checks this state, so the wheel does nothing while the bar is disabled.
    scrollBar_->setEnabled(false);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(scrollBar_);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the image all width beyond the panel, the same split SamplesImageSize
    // assumes.
    layout->addWidget(image_, 1);
    layout->addWidget(panel);
    setWidget(client);

    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int row) {
        // The bar's value is the model's first row.
        model_.SetFirstRow(row);
        DrawSamples();
    });
    // Dropped onto a dock after a drag: one row or one column to start with.
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        // Deferred so the dock area is settled. The check is repeated because the strip may float
        // again before the timer fires.
        if (!floating)
            QTimer::singleShot(0, this, [this] {
                if (!isFloating())
                    Docked(mainWindow_->dockWidgetArea(this));
            });
    });
    reachTimer_.setSingleShot(true);
    // Every move restarts this single-shot timer, so the clamp runs once moves have stopped for
    // 250 ms.
    reachTimer_.setInterval(250);
    connect(&reachTimer_, &QTimer::timeout, this, [this] { KeepReachable(); });
    BuildPopupMenu();
}

TSamplesWindow::~TSamplesWindow() = default;

QWidget* TSamplesWindow::Image() const {
    return image_;
}

void TSamplesWindow::BuildPopupMenu() {
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PMSamplesWindow"));
    const int counts[] = {1, 2, 3, 4, 6, 12};
    QMenu* rows = popup_->addMenu(QStringLiteral("&Rows"));
    rows->setObjectName(QStringLiteral("PMSamplesRows"));
    rows->menuAction()->setObjectName(QStringLiteral("PMSamplesRows"));
    for (const int n : counts) {
        QAction* a =
            rows->addAction(n == 1 ? QStringLiteral("&1 row") : QStringLiteral("&%1 rows").arg(n));
        a->setObjectName(QStringLiteral("PMSamplesRows%1").arg(n));
        connect(a, &QAction::triggered, this, [this, n] { ShowRows(n); });
    }
    QMenu* columns = popup_->addMenu(QStringLiteral("&Columns"));
    columns->setObjectName(QStringLiteral("PMSamplesColumns"));
    columns->menuAction()->setObjectName(QStringLiteral("PMSamplesColumns"));
    for (const int n : counts) {
        QAction* a = columns->addAction(n == 1 ? QStringLiteral("&1 column")
                                               : QStringLiteral("&%1 columns").arg(n));
        a->setObjectName(QStringLiteral("PMSamplesColumns%1").arg(n));
        connect(a, &QAction::triggered, this, [this, n] { ShowColumns(n); });
    }
    popup_->addSeparator();
    QAction* hideItem = popup_->addAction(QStringLiteral("&Hide"));
    hideItem->setObjectName(QStringLiteral("Hide1"));
    connect(hideItem, &QAction::triggered, this, [this] { hide(); });
    // Enabling is refreshed before every showing because the dock can change between showings.
    connect(popup_, &QMenu::aboutToShow, this, &TSamplesWindow::UpdatePopupMenu);
}

void TSamplesWindow::UpdatePopupMenu() {
    const TSamplesDock dock = Dock();
    // The lookup finds the submenus by their own object names.
    popup_->findChild<QMenu*>(QStringLiteral("PMSamplesRows"))
        ->menuAction()
        ->setEnabled(SamplesRowsEnabled(dock));
    popup_->findChild<QMenu*>(QStringLiteral("PMSamplesColumns"))
        ->menuAction()
        ->setEnabled(SamplesColumnsEnabled(dock));
}

void TSamplesWindow::LoadSamplesFont() {
    const qlr::Settings& s = qlr::CurrentSettings();
    // The model is cleared first because assigning loaded_ destroys the font the model still
    // points to.
    model_.SetFont(nullptr);
    loaded_ = ::LoadSamplesFont(QString::fromStdString(s.SamplesFilename));
    model_.SetFont(loaded_.font.get());
    // The cells have no caption strip: the model's smallest strip (one pixel)
    // comes out of the glyph area, so that a cell stays H pixels high.
    model_.SetCellSize(s.SamplesSingleWidth, s.SamplesSingleHeight - 1, 1);
    glyphSize_ = s.SamplesGlyphSize;
    // The old hover index may not exist in the new font.
    hoverSample_ = -1;
    FitSamplesWindow();
}

TSamplesDock TSamplesWindow::Dock() const {
    if (isFloating())
        return TSamplesDock::Floating;
    // Any docked area other than the top counts as Left.
    return mainWindow_->dockWidgetArea(const_cast<TSamplesWindow*>(this)) == Qt::TopDockWidgetArea
               ? TSamplesDock::Top
               : TSamplesDock::Left;
}

QSize TSamplesWindow::ClientSize() const {
    return widget()->size();
}

QSize TSamplesWindow::ImageSize() const {
    return image_->size();
}

void TSamplesWindow::SetClientSize(QSize size) {
    const QSize client = ClientSize();
    // The difference is applied to the dock widget's outer size, so the title bar and frame do not
    // enter into it. A client 73 wide asked to be 80 grows the widget by 7.
    const int dw = size.width() - client.width();
    const int dh = size.height() - client.height();
    if (dw == 0 && dh == 0)
        return;
    if (isFloating()) {
        resize(width() + dw, height() + dh);
        return;
    }
    if (dw != 0)
        mainWindow_->resizeDocks({this}, {width() + dw}, Qt::Horizontal);
    if (dh != 0)
        mainWindow_->resizeDocks({this}, {height() + dh}, Qt::Vertical);
}

void TSamplesWindow::FitSamplesWindow() {
    // SetClientSize triggers resizeEvent → ImageResized → FitSamplesWindow; the nested call
    // returns here, and this outer call resyncs and redraws afterwards.
    if (fitting_)
        return;
    // A hidden strip has no size of its own to fit; it is fitted when shown.
    if (isVisible()) {
        fitting_ = true;
        const QSize client = ClientSize();
        const QSize fitted = FitSamplesClient(Dock(), client, CellWidth(), CellHeight());
        if (fitted != client)
            SetClientSize(fitted);
        fitting_ = false;
        KeepReachable();
    }
    // The scroll bar and picture are synced even while hidden.
    UpdateSamplesScrollBar();
    DrawSamples();
}

void TSamplesWindow::Docked(Qt::DockWidgetArea area) {
    if (area != Qt::LeftDockWidgetArea && area != Qt::TopDockWidgetArea)
        return;
    // Called only when not floating, so Dock() here is Top or Left.
    SetClientSize(DockedSamplesClient(Dock(), ClientSize(), CellWidth(), CellHeight()));
    UpdateSamplesScrollBar();
    DrawSamples();
}

void TSamplesWindow::KeepReachable() {
    if (!isFloating() || !isVisible())
        return;
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect frame = frameGeometry();
    // Clamped against the full screen geometry; frameGeometry includes the title bar.
    const QPoint at = KeepSamplesReachable(frame, s->geometry());
    if (at != frame.topLeft())
        move(at);
}

void TSamplesWindow::moveEvent(QMoveEvent* event) {
    QDockWidget::moveEvent(event);
    if (isFloating())
        reachTimer_.start();
}

void TSamplesWindow::UpdateSamplesScrollBar() {
    const QSize size = ImageSize();
    // The image size goes into the model before SyncScrollBar, so the bar's range reflects the
    // current rows.
    model_.SetImageSize(size.width(), size.height());
    SyncScrollBar(*scrollBar_, model_);
}

void TSamplesWindow::DrawSamples() {
    const QSize size = ImageSize();
    model_.SetImageSize(size.width(), size.height());
    // No font or a zero-area image leaves a null picture, which paints as plain face colour.
    if (!SamplesLoaded() || size.isEmpty()) {
        picture_ = QImage();
        image_->update();
        return;
    }
    // Paired with restoreOverrideCursor below; there is no early return between them.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The picture is reused while its size is unchanged.
    if (picture_.size() != size)
        picture_ = QImage(size, QImage::Format_RGB32);
    TSamplesLook look;
    look.glyphSize = glyphSize_;
    // The face colour is read at each draw, so palette changes show at the next redraw.
    look.background = image_->palette().color(QPalette::Button);
    look.dpiX = image_->logicalDpiX();
    look.dpiY = image_->logicalDpiY();
    RenderSamples(picture_, model_, look);
    QGuiApplication::restoreOverrideCursor();
    image_->update();
}

void TSamplesWindow::ShowRows(int rows) {
    // Only the height changes. The resize that follows triggers the fit, which trims to whole
    // rows.
    SetClientSize(SamplesRowsClient(ClientSize(), rows, CellHeight()));
}

void TSamplesWindow::ShowColumns(int columns) {
    SetClientSize(SamplesColumnsClient(ClientSize(), columns, CellWidth()));
}

QString TSamplesWindow::ToolTipAt(QPoint p) const {
    const int sample = SampleAt(p);
    if (sample < 0 || !SamplesLoaded())
        return {};
    return SampleName(*loaded_.font, sample);
}

void TSamplesWindow::ImageResized() {
    FitSamplesWindow();
}

void TSamplesWindow::ImagePress(QPoint p, Qt::MouseButton button) {
    // Hover follows presses of any button, but only the left button arms a drag.
    hoverSample_ = SampleAt(p);
    if (button != Qt::LeftButton)
        return;
    pressed_ = true;
    pressAt_ = p;
}

void TSamplesWindow::ImageMove(QPoint p, Qt::MouseButtons buttons) {
    hoverSample_ = SampleAt(p);
    if (!pressed_ || !(buttons & Qt::LeftButton))
        return;
    // Once the pointer moves the platform's drag distance (Manhattan) from the press, StartDrag
    // clears pressed_, so one press gives at most one drag.
    if ((p - pressAt_).manhattanLength() >= QApplication::startDragDistance())
        StartDrag();
}

void TSamplesWindow::ImageRelease(Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    pressed_ = false;
    // Releasing the button returns activation to the main window.
    mainWindow_->activateWindow();
}

void TSamplesWindow::ImageWheel(int angleDelta) {
    if (scrollBar_->isEnabled())
        scrollBar_->setValue(scrollBar_->value() - angleDelta / 120);
}

void TSamplesWindow::StartDrag() {
    pressed_ = false;
    // The sample is taken at the press point, not the current pointer, so the pressed sample is
    // the one dragged.
    const int sample = SampleAt(pressAt_);
    QMimeData* data =
        SamplesLoaded() && sample >= 0 ? SampleMimeData(*loaded_.font, sample) : nullptr;
    // An empty or composite sample has no contours to give.
    if (!data)
        return;
    auto* drag = new QDrag(image_);
    drag->setMimeData(data);
    // The drag image is the cell's part of the picture. The hot spot keeps the grab point under
    // the cursor: a press at (70, 10) in a cell at (64, 0) gives (6, 10).
    const QRect cell(model_.CellLeft(sample), model_.CellTop(sample), CellWidth(), CellHeight());
    if (!picture_.isNull()) {
        drag->setPixmap(QPixmap::fromImage(picture_.copy(cell)));
        drag->setHotSpot(pressAt_ - cell.topLeft());
    }
    // This blocks until the drop or cancel; only a copy is offered.
    drag->exec(Qt::CopyAction);
    // The user goes on working in the window the sample went to.
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

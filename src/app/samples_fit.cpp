/*
 * Size arithmetic for the samples strip, with no window and no shared state. Every rule starts
 * from SamplesImageSize, which is the client area minus the scroll bar panel. FitSamplesClient
 * trims or grows the sides to whole cells. DockedSamplesClient and the menu sizes set one side to
 * a cell count. KeepSamplesReachable clamps a floating frame's position.
 */
#include "app/samples_fit.h"

QSize SamplesImageSize(QSize client) {
    return QSize(client.width() - kSamplesPanelWidth, client.height());
}

namespace {

// The new length of one side of the client area whose image side is imageLength.
int FitSide(int clientLength, int imageLength, int cell) {
    // A cell size below 1 leaves the side as it is, which also avoids a modulo by zero.
    if (cell < 1)
        return clientLength;
    // Grows a too-small image to exactly one cell: client 73, image 57, cell 64 gives 73 + 64 - 57
    // = 80.
    if (imageLength < cell)
        return clientLength + cell - imageLength;
    // Drops the partial cell: image 150 with cell 64 has remainder 22, so the client shrinks by 22
    // and the image becomes 128, two cells.
    return clientLength - imageLength % cell;
}

} // namespace

QSize FitSamplesClient(TSamplesDock dock, QSize client, int cellWidth, int cellHeight) {
    const QSize image = SamplesImageSize(client);
    QSize fitted = client;
    // Left keeps the height and fits the width, Top keeps the width and fits the height, and
    // Floating fits both.
    if (dock != TSamplesDock::Left)
        fitted.setHeight(FitSide(client.height(), image.height(), cellHeight));
    if (dock != TSamplesDock::Top)
        fitted.setWidth(FitSide(client.width(), image.width(), cellWidth));
    return fitted;
}

QSize DockedSamplesClient(TSamplesDock dock, QSize client, int cellWidth, int cellHeight) {
    const QSize image = SamplesImageSize(client);
    QSize docked = client;
    // The image height equals the client height, so a strip docked at the top ends up exactly
    // cellHeight high. At the left the width becomes cellWidth plus the panel.
    if (dock == TSamplesDock::Top)
        docked.setHeight(client.height() + cellHeight - image.height());
    else if (dock == TSamplesDock::Left)
        docked.setWidth(client.width() + cellWidth - image.width());
    return docked;
}

QSize SamplesRowsClient(QSize client, int rows, int cellHeight) {
    return QSize(client.width(), rows * cellHeight);
}

QSize SamplesColumnsClient(QSize client, int columns, int cellWidth) {
    // The extra cell is room for the panel: 3 columns of 40 give 160, the image is 144, and
    // fitting trims 144 % 40 = 24 to leave 120, three columns.
    return QSize((columns + 1) * cellWidth, client.height());
}

bool SamplesRowsEnabled(TSamplesDock dock) {
    return dock != TSamplesDock::Left;
}

bool SamplesColumnsEnabled(TSamplesDock dock) {
    return dock != TSamplesDock::Top;
}

QPoint KeepSamplesReachable(const QRect& frame, const QRect& screen) {
    QPoint at = frame.topLeft();
    const int width = frame.width();
    // Positions relative to the screen, as the rule is stated.
    int left = at.x() - screen.left();
    int top = at.y() - screen.top();
    // Right edge nearer than 48 to the screen's left: width 200 at left -180 reaches only 20, so
    // left becomes 48 - 200 = -152.
    if (left + width < kSamplesKeepVisible)
        left = kSamplesKeepVisible - width;
    if (left >= screen.width() - kSamplesKeepVisible)
        left = screen.width() - kSamplesKeepVisible;
    // Only the bottom is limited here; a frame above the screen's top is left where it is.
    if (top >= screen.height() - kSamplesKeepVisible)
        top = screen.height() - kSamplesKeepVisible;
    return QPoint(screen.left() + left, screen.top() + top);
}

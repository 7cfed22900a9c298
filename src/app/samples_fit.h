#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The size rules of the samples strip, apart from any window. The strip's
// client area holds the image of sample cells and, at its right, the panel of
// the scroll bar; its cells are W x H pixels (the samples cell settings).

// Where the strip sits.
enum class TSamplesDock { Left, Top, Floating };

// The scroll bar panel at the right of the image.
inline constexpr int kSamplesPanelWidth = 16;
// How much of a floating strip always stays on screen.
inline constexpr int kSamplesKeepVisible = 48;
// The client area a new strip starts with.
inline constexpr QSize kSamplesInitialClient(73, 268);

// The image inside a client area of that size.
QSize SamplesImageSize(QSize client);

// The client size that shows whole cells only: unless docked at the left, the
// image height becomes at least one row and else a whole number of rows
// (shrinking); unless docked at the top, likewise the width in columns. The
// side along the dock keeps its length.
QSize FitSamplesClient(TSamplesDock dock, QSize client, int cellWidth, int cellHeight);

// The client size on docking: at the top one row high, at the left one column
// wide. A floating strip keeps its size.
QSize DockedSamplesClient(TSamplesDock dock, QSize client, int cellWidth, int cellHeight);

// The pop-up menu's sizes: n rows high, or room for n columns plus the scroll
// bar panel (a whole extra cell, which the fit rule then trims to n columns).
QSize SamplesRowsClient(QSize client, int rows, int cellHeight);
QSize SamplesColumnsClient(QSize client, int columns, int cellWidth);
// Rows are offered unless the strip is docked at the left, columns unless at the top.
bool SamplesRowsEnabled(TSamplesDock dock);
bool SamplesColumnsEnabled(TSamplesDock dock);

// Where a floating window of the given frame moves so that it can still be
// reached on the screen: at least 48 pixels of it right of the screen's left
// edge, its left and top edges at least 48 pixels before the right and bottom.
QPoint KeepSamplesReachable(const QRect& frame, const QRect& screen);

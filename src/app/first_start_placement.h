#pragma once

#include <QRect>

// The main window's geometry on a first start (no stored placement): about 80 %
// of the screen's available area, centred in it. A screen too small for the
// window's classic size of 668 x 474 gets as much of that as fits.
QRect FirstStartGeometry(const QRect& available);

/*
 * Computes the main window's first-start rectangle inside a screen's available area.
 */
#include "app/first_start_placement.h"

#include <algorithm>
#include <cmath>

QRect FirstStartGeometry(const QRect& available) {
    if (available.isEmpty())
        return QRect(0, 0, 668, 474);
    const auto part = [](int length, int classic) {
        // For a width of 1920, 80 % is 1536, which is above 668. For a width of 600, max gives 668
        // and min then caps it at 600.
        const int wanted = std::max(int(std::lround(length * 0.8)), classic);
        return std::min(wanted, length);
    };
    const int width = part(available.width(), 668);
    const int height = part(available.height(), 474);
    return QRect(available.x() + (available.width() - width) / 2,
                 available.y() + (available.height() - height) / 2, width, height);
}

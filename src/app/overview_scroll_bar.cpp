/*
 * Copies the model's scroll range onto a QScrollBar with the bar's signals blocked, then stores
 * the bar's resulting value as the model's first row.
 */
#include "app/overview_scroll_bar.h"

#include <QScrollBar>
#include <QSignalBlocker>

void SyncScrollBar(QScrollBar& bar, TOverviewModel& model) {
    const TOverviewModel::TScrollRange range = model.ScrollRange(bar.pageStep());
    const QSignalBlocker block(&bar);
    bar.setPageStep(range.largeChange);
    if (range.enabled) {
        bar.setMaximum(range.maximum);
        bar.setEnabled(true);
    } else {
        bar.setValue(0);
        bar.setMaximum(0);
        bar.setEnabled(false);
    }
    model.SetFirstRow(bar.value());
}

#pragma once

#include "app/overview_model.h"

class QScrollBar;

// Sets a grid's scroll bar to the rows the model cannot show at once and takes
// the bar's position back as the first row shown; the overview and the samples
// strip scroll their grids the same way.
void SyncScrollBar(QScrollBar& bar, TOverviewModel& model);

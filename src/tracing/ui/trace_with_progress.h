#pragma once

#include "tracing/bitmap_to_contours.h"

#include <functional>
#include <memory>

class QWidget;
class TGenerateContoursCancelForm;

// How a trace behind the progress dialog ended.
enum class TTraceRunEnd {
    Completed, // Contours holds the result (possibly no contour)
    Cancelled, // the user pressed Cancel: no result
    Refused,   // the image was too large; the user was told
    Failed,    // the tracer ended by an error; the user was told
};

struct TTraceRun {
    TTraceRunEnd End = TTraceRunEnd::Cancelled;
    qlr::TTracedContours Contours;
};

// Traces image with settings on the tracer's worker thread while the modal
// "Generate Contours" dialog shows its progress; Cancel asks the tracer to
// stop. Returns once the worker has ended, so the image is free to go then
// (it is also kept alive by the shared pointer until that point).
//
// onDialog, when given, is called with the progress dialog just before it is
// shown (tests use it to press Cancel).
TTraceRun TraceWithProgress(QWidget* parent, std::shared_ptr<const qlr::TTraceImage> image,
                            const qlr::TTraceSettings& settings,
                            const std::function<void(TGenerateContoursCancelForm&)>& onDialog = {});

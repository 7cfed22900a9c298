#pragma once

#include "tracing/curve_fit.h"
#include "tracing/trace_image.h"
#include "tracing/trace_settings.h"
#include "tracing/traced_contour.h"
#include "tracing/tracer_points.h"

#include <atomic>
#include <functional>
#include <string>

namespace qlr {

// The most pixels an image may have to be traced (4096 x 4096, say). The
// grid, the boundary points and the curve fit's working copy all grow with
// the pixel count; this keeps a trace of the worst image (a checkerboard
// traced into millions of four-point contours) within about 1.5 GB.
constexpr long long kMaxTracePixels = 1LL << 24;

enum class TTraceOutcome {
    Completed, // the result was delivered (also for an empty image)
    Cancelled, // Terminate() came first: no result
    Refused,   // the image is too large; an empty result was delivered
};

// Turns a bitmap into closed glyph contours. Execute() runs the whole pipeline
// on the calling thread (the shell runs it on a worker thread); Terminate()
// may be called from any thread and is polled before each step and at the
// start of every curve fit.
class TBitmapToContours {
public:
    // The source image; not owned, must stay alive and unchanged during Execute().
    const TTraceImage* Bitmap = nullptr;
    // The tracer's own defaults; the glyph editor uses PastedBitmapTraceSettings().
    TTraceSettings Settings;
    // (step text, position 0..100), called on the thread that runs Execute()
    // and only while not terminated.
    TTraceProgress OnProgress;
    // The result, called at the end of Execute() unless terminated.
    std::function<void(const TTracedContours&)> OnContoursReady;

    TTraceOutcome Execute();

    // Binarises, clears the border, erodes or dilates and classifies (without
    // starting a trace) and paints the grid: ink black, the rest white. An
    // image that is too large gives an empty image and a RefusalMessage().
    TRgbImage BuildPreview();

    void Terminate() { terminated_.store(true); }
    bool Terminated() const { return terminated_.load(); }

    // The contours of the last Execute() in font units.
    const TTracedContours& Contours() const { return contours_; }
    // Why the last Execute() or BuildPreview() refused the image; empty otherwise.
    const std::string& RefusalMessage() const { return refusal_; }

    // Why an image of this size cannot be traced; empty when it can.
    static std::string CheckImageSize(int width, int height);

private:
    void RunPipeline();
    void Report(const std::string& text, int position);

    TTracedContours contours_;
    std::string refusal_;
    std::atomic<bool> terminated_{false};
};

} // namespace qlr

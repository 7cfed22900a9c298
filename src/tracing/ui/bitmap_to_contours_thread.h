#pragma once

#include "tracing/bitmap_to_contours.h"

#include <QMetaType>
#include <QString>
#include <QThread>
#include <memory>

Q_DECLARE_METATYPE(qlr::TTracedContours)

// Runs the bitmap tracer on a worker thread. Its progress and its result
// reach receivers on their own (the user interface) thread through queued
// signals; the worker touches no widget.
//
// Configure Tracer() (source image and settings) before start(). The source
// image must stay alive and unchanged until finished(); SetSource() makes the
// thread object keep it alive itself.
class TBitmapToContoursThread final : public QThread {
    Q_OBJECT
public:
    explicit TBitmapToContoursThread(QObject* parent = nullptr);
    // Cancels a run still going and waits for it.
    ~TBitmapToContoursThread() override;

    qlr::TBitmapToContours& Tracer() { return tracer_; }
    // Sets the tracer's source and keeps it alive as long as this object.
    void SetSource(std::shared_ptr<const qlr::TTraceImage> image);
    // Asks the run to stop; neither the remaining steps nor ContoursReady
    // follow. Safe from any thread.
    void Cancel() { tracer_.Terminate(); }

signals:
    // Each step of the run: its text and the bar position 0..100.
    void Progress(const QString& text, int position);
    // The traced contours (possibly none); not sent after Cancel().
    void ContoursReady(const qlr::TTracedContours& contours);
    // The run was cancelled before its result.
    void Cancelled();
    // The image is too large to trace; sent before an empty ContoursReady. The
    // thread object also shows the message through qlr::Messages().
    void Refused(const QString& message);
    // The run ended by an error instead of a result (no ContoursReady); the
    // thread object also shows the message through qlr::Messages().
    void Failed(const QString& message);

protected:
    void run() override;

private:
    std::shared_ptr<const qlr::TTraceImage> source_;
    qlr::TBitmapToContours tracer_;
};

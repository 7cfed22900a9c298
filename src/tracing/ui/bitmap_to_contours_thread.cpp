/*
 * Bridges the tracer to Qt. run() turns the tracer's progress and result callbacks into signals
 * emitted on the worker, and the constructor shows Refused and Failed messages on the object's own
 * thread. The destructor cancels and waits, so the tracer and its source never go while a run
 * still uses them.
 */
#include "tracing/ui/bitmap_to_contours_thread.h"

#include "platform/user_messages.h"

#include <exception>

TBitmapToContoursThread::TBitmapToContoursThread(QObject* parent) : QThread(parent) {
    // Registered so that queued signals can copy the contours across threads.
    qRegisterMetaType<qlr::TTracedContours>();
    // Refusals and errors are reported on this object's (the user interface) thread.
    connect(this, &TBitmapToContoursThread::Refused, this,
            [](const QString& message) { qlr::Messages().Warning(message.toStdString()); });
    connect(this, &TBitmapToContoursThread::Failed, this,
            [](const QString& message) { qlr::Messages().Error(message.toStdString()); });
}

TBitmapToContoursThread::~TBitmapToContoursThread() {
    Cancel();
    wait();
}

void TBitmapToContoursThread::SetSource(std::shared_ptr<const qlr::TTraceImage> image) {
    source_ = std::move(image);
    tracer_.Bitmap = source_.get();
}

void TBitmapToContoursThread::run() {
    tracer_.OnProgress = [this](const std::string& text, int position) {
        emit Progress(QString::fromStdString(text), position);
    };
    tracer_.OnContoursReady = [this](const qlr::TTracedContours& contours) {
        // Refused goes out first, so a receiver learns why the list is empty before it gets the
        // list.
        if (!tracer_.RefusalMessage().empty())
            emit Refused(QString::fromStdString(tracer_.RefusalMessage()));
        emit ContoursReady(contours);
    };
    // An exception must not leave the thread's body; the user is told and
    // nothing is imported.
    try {
        if (tracer_.Execute() == qlr::TTraceOutcome::Cancelled)
            emit Cancelled();
    } catch (const std::exception& e) {
        emit Failed(QStringLiteral("The image could not be traced: %1").arg(e.what()));
    } catch (...) {
        emit Failed(QStringLiteral("The image could not be traced."));
    }
}

#include "tracing/ui/bitmap_to_contours_thread.h"

#include "platform/user_messages.h"

TBitmapToContoursThread::TBitmapToContoursThread(QObject* parent) : QThread(parent) {
    qRegisterMetaType<qlr::TTracedContours>();
    // A refused image is reported on this object's (the user interface) thread.
    connect(this, &TBitmapToContoursThread::Refused, this,
            [](const QString& message) { qlr::Messages().Warning(message.toStdString()); });
}

TBitmapToContoursThread::~TBitmapToContoursThread() {
    Cancel();
    wait();
}

void TBitmapToContoursThread::run() {
    tracer_.OnProgress = [this](const std::string& text, int position) {
        emit Progress(QString::fromStdString(text), position);
    };
    tracer_.OnContoursReady = [this](const qlr::TTracedContours& contours) {
        if (!tracer_.RefusalMessage().empty())
            emit Refused(QString::fromStdString(tracer_.RefusalMessage()));
        emit ContoursReady(contours);
    };
    if (tracer_.Execute() == qlr::TTraceOutcome::Cancelled)
        emit Cancelled();
}

#include "tracing/ui/trace_with_progress.h"

#include "tracing/ui/bitmap_to_contours_thread.h"
#include "tracing/ui/generate_contours_dialog.h"

TTraceRun TraceWithProgress(QWidget* parent, std::shared_ptr<const qlr::TTraceImage> image,
                            const qlr::TTraceSettings& settings,
                            const std::function<void(TGenerateContoursCancelForm&)>& onDialog) {
    TTraceRun run;
    TBitmapToContoursThread thread;
    thread.SetSource(std::move(image));
    thread.Tracer().Settings = settings;

    TGenerateContoursCancelForm form(parent);
    bool ready = false, refused = false, failed = false, ended = false;
    QObject::connect(&thread, &TBitmapToContoursThread::Progress, &form,
                     &TGenerateContoursCancelForm::ShowProgress);
    QObject::connect(&thread, &TBitmapToContoursThread::ContoursReady, &form,
                     [&](const qlr::TTracedContours& contours) {
                         run.Contours = contours;
                         ready = true;
                     });
    QObject::connect(&thread, &TBitmapToContoursThread::Refused, &form, [&] { refused = true; });
    QObject::connect(&thread, &TBitmapToContoursThread::Failed, &form, [&] { failed = true; });
    QObject::connect(&form, &TGenerateContoursCancelForm::CancelRequested, &form,
                     [&] { thread.Cancel(); });
    // The worker's signals are queued in order: its result (if any) has
    // arrived when finished does.
    QObject::connect(&thread, &QThread::finished, &form, [&] {
        ended = true;
        form.done(ready ? QDialog::Accepted : QDialog::Rejected);
    });
    thread.start();
    if (onDialog)
        onDialog(form);
    // A very short trace may have ended already, its signals delivered.
    if (!ended)
        form.exec();
    // The dialog only closes on finished; waiting is the formality that
    // makes the thread object safe to destroy.
    thread.wait();
    if (refused)
        run.End = TTraceRunEnd::Refused;
    else if (failed)
        run.End = TTraceRunEnd::Failed;
    else if (ready)
        run.End = TTraceRunEnd::Completed;
    else
        run.End = TTraceRunEnd::Cancelled;
    if (run.End != TTraceRunEnd::Completed)
        run.Contours.clear();
    return run;
}

/*
 * Runs TBitmapToContoursThread on real tracing work and checks what it hands back. Progress and
 * the contour result arrive on the test's own thread. A Cancel made from inside a Progress step
 * gives Cancelled instead of ContoursReady. Destroying a running thread returns, and an image that
 * is too large gives one warning and an empty result. Each test sets Tracer().Bitmap, and usually
 * Settings, before start(). It then waits for the worker and calls DeliverQueued, so queued
 * signals reach their slots before anything is checked.
 */
#include "platform/user_messages.h"
#include "tracing/ui/bitmap_to_contours_thread.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>

namespace {

// After the worker has ended, delivers what it queued for this thread.
void DeliverQueued() {
    // Signals sent from the worker to slots on this thread are posted as events, and the test
    // never returns to an event loop. Without these two calls the lambdas and spies would not have
    // run when the checks look at them.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A ring, so that the fit has two contours to work through.
qlr::TRgbImage Ring() {
    qlr::TRgbImage image(160, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            // Points whose distance from the centre (80, 80) lies between 30 and 70 are inked.
            // This gives a band 40 pixels wide with a hole inside, so the tracer finds an outer
            // boundary and an inner one.
            const double d = std::hypot(x - 80.0, y - 80.0);
            if (d < 70 && d > 30)
                image.SetPixel(x, y, {0, 0, 0});
        }
    return image;
}

// Only the size of this image matters: 30000 x 30000 is refused as too large before any row is
// read, and ReadRow leaves the row untouched.
class THugeImage final : public qlr::TTraceImage {
public:
    int Width() const override { return 30000; }
    int Height() const override { return 30000; }
    void ReadRow(int, qlr::TRgb*) const override {}
};

} // namespace

class BitmapToContoursThreadTest : public QObject {
    Q_OBJECT
private slots:
    void progressAndResultArriveOnTheCallersThread() {
        const qlr::TRgbImage image = Ring();
        TBitmapToContoursThread thread;
        thread.Tracer().Bitmap = &image;
        thread.Tracer().Settings = qlr::PastedBitmapTraceSettings();
        QList<QString> texts;
        int lastPosition = -1;
        bool allOnThisThread = true;
        qlr::TTracedContours result;
        int results = 0;
        // The context object is this, which lives on the test thread while the signal is emitted
        // on the worker, so the call is queued; allOnThisThread stays true only if every call ran
        // on the test object's thread.
        connect(&thread, &TBitmapToContoursThread::Progress, this,
                [&](const QString& text, int position) {
                    allOnThisThread &= QThread::currentThread() == this->thread();
                    texts << text;
                    lastPosition = position;
                });
        connect(&thread, &TBitmapToContoursThread::ContoursReady, this,
                [&](const qlr::TTracedContours& contours) {
                    allOnThisThread &= QThread::currentThread() == this->thread();
                    result = contours;
                    ++results;
                });
        QSignalSpy cancelled(&thread, &TBitmapToContoursThread::Cancelled);
        thread.start();
        // wait returns false if the worker is still running after 60 s, which fails the test
        // instead of hanging it.
        QVERIFY(thread.wait(60000));
        DeliverQueued();
        QVERIFY(allOnThisThread);
        QCOMPARE(results, 1);
        // Two contours: the ring's outer edge and its hole.
        QCOMPARE(int(result.size()), 2);
        QCOMPARE(cancelled.count(), 0);
        QCOMPARE(texts.first(), QStringLiteral("Start Generating"));
        QCOMPARE(texts.last(), QStringLiteral("Calculate Glyph Coordinates"));
        QCOMPARE(lastPosition, 100);
    }

    void cancellingDuringTheCurveFitDeliversNoResult() {
        const qlr::TRgbImage image = Ring();
        // Cancel as the fit begins, and as it finishes its first contour.
        for (const QString& step : {QStringLiteral("Finding The Contour Points"),
                                    QStringLiteral("Converted 1 Contours Out Off 2")}) {
            TBitmapToContoursThread thread;
            thread.Tracer().Bitmap = &image;
            thread.Tracer().Settings = qlr::PastedBitmapTraceSettings();
            // Direct: runs on the worker the moment the step is reported, the way
            // a user's Cancel could arrive at any time.
            connect(
                &thread, &TBitmapToContoursThread::Progress, &thread,
                [&thread, step](const QString& text, int) {
                    // This lambda runs on the worker because of the direct connection, so Cancel
                    // is set before the tracer reports anything further.
                    if (text == step)
                        thread.Cancel();
                },
                Qt::DirectConnection);
            QStringList texts;
            // This second connection is queued to the test thread. After DeliverQueued,
            // texts.last() equal to the step shows that no further progress was reported after the
            // cancel.
            connect(&thread, &TBitmapToContoursThread::Progress, this,
                    [&](const QString& text, int) { texts << text; });
            QSignalSpy ready(&thread, &TBitmapToContoursThread::ContoursReady);
            QSignalSpy cancelled(&thread, &TBitmapToContoursThread::Cancelled);
            thread.start();
            QVERIFY(thread.wait(60000));
            DeliverQueued();
            QCOMPARE(ready.count(), 0);
            QCOMPARE(cancelled.count(), 1);
            QCOMPARE(texts.last(), step);
        }
    }

    void destroyingARunningThreadStopsIt() {
        const qlr::TRgbImage image = Ring();
        auto thread = std::make_unique<TBitmapToContoursThread>();
        thread->Tracer().Bitmap = &image;
        thread->Tracer().Settings = qlr::PastedBitmapTraceSettings();
        // A high attempt count with no error allowed keeps the fit busy, so the worker is still
        // running when reset() runs 20 ms later.
        thread->Tracer().Settings.MaxAttempts = 2000; // long fits
        thread->Tracer().Settings.MaxErrorDistance = 0;
        thread->start();
        QTest::qWait(20);
        thread.reset(); // cancels and waits
        // The test passes by reaching here: reset() returned without hanging or crashing.
        QVERIFY(true);
    }

    void aTooLargeImageIsReportedAndGivesAnEmptyResult() {
        qlr::RecordingMessages messages;
        // While scope lives, user messages are recorded in messages, so the warning can be checked
        // instead of being shown.
        qlr::ScopedMessages scope(messages);
        const THugeImage image;
        TBitmapToContoursThread thread;
        thread.Tracer().Bitmap = &image;
        QSignalSpy ready(&thread, &TBitmapToContoursThread::ContoursReady);
        thread.start();
        QVERIFY(thread.wait(60000));
        DeliverQueued();
        QCOMPARE(ready.count(), 1);
        // The refusal still ends with one ContoursReady, carrying empty contours, and not with
        // Cancelled.
        QVERIFY(ready.first().first().value<qlr::TTracedContours>().empty());
        QVERIFY(messages.Contains("too large"));
        QCOMPARE(messages.entries.size(), size_t(1));
        QCOMPARE(messages.entries[0].icon, qlr::MessageIcon::Warning);
    }
};

QTEST_MAIN(BitmapToContoursThreadTest)
#include "bitmap_to_contours_thread_qtest.moc"

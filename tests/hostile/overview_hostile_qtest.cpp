// A screen of the overview over fonts made to cost time: a glyph that all of
// Unicode maps to (its caption would run to millions of characters), and
// composites of a 65535-point glyph. The paint finishes within the time and
// memory tests/hostile/hostile.cmake allows it.
#include "app/overview_model.h"
#include "app/overview_renderer.h"
#include "font/font.h"
#include "platform/user_messages.h"

#include <QImage>
#include <QtTest>

namespace {

QString Fixture(const char* name) {
    return QString(QLR_HOSTILE_DIR) + "/" + name;
}

// Three rows of sixteen cells, as the overview paints them.
bool PaintScreen(qlr::TFTfont& font, TCaptionType captions, TOverviewModel& model) {
    model.SetFont(&font);
    model.SetCellSize(52, 52, 14);
    model.SetImageSize(16 * 52, 3 * 66);
    QImage image(16 * 52, 3 * 66, QImage::Format_RGB32);
    TOverviewLook look;
    look.captionType = captions;
    return RenderOverview(image, model, look);
}

} // namespace

class OverviewHostileTest : public QObject {
    Q_OBJECT

    qlr::RecordingMessages messages_;
    qlr::ScopedMessages scoped_{messages_};

private slots:
    void aMillionCodesOfOneGlyphMakeOneShortCaption() {
        qlr::TFTfont font;
        QVERIFY(font.LoadFromFile(Fixture("caption-codes.ttf").toStdString()));
        TOverviewModel model;
        QVERIFY(PaintScreen(font, TCaptionType::MicrosoftMappings, model));
        const QString caption = model.Caption(1, TCaptionType::MicrosoftMappings, true);
        QVERIFY(caption.startsWith("0-1-2-3-"));
        QVERIFY(caption.size() <= kMaxCaptionLength + 16);
        // The cut of a caption longer than the cap, with a measure that counts.
        int measured = 0;
        const auto width = [&measured](const QString& t) {
            ++measured;
            return int(t.size()) * 6;
        };
        const TFittedCaption fitted = FitCaption(caption, 52, width);
        QCOMPARE(fitted.text, caption.left(3) + "...");
        QVERIFY(measured <= 12);
    }

    void compositesOfAHugeGlyphPaintAScreen() {
        qlr::TFTfont font;
        QVERIFY(font.LoadFromFile(Fixture("composite-multiplied.ttf").toStdString()));
        TOverviewModel model;
        // The composite that uses the glyph 512 times is the one red cell.
        QVERIFY(!PaintScreen(font, TCaptionType::PostscriptName, model));
    }
};

QTEST_MAIN(OverviewHostileTest)
#include "overview_hostile_qtest.moc"

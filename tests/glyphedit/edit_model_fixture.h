#pragma once
// A font in memory with glyphs whose outlines a test sets, and editors opened on them.

#include "font/font.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/sfnt_builder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qlrtest {

using Contour = std::vector<qlr::TGlyphPoint>;

inline qlr::TGlyphPoint On(double x, double y) {
    return {1, x, y};
}
inline qlr::TGlyphPoint Off(double x, double y) {
    return {0, x, y};
}

// A square contour from (x, y) with side s, anticlockwise in font units.
inline Contour Square(double x, double y, double s) {
    return {On(x, y), On(x + s, y), On(x + s, y + s), On(x, y + s)};
}

inline qlr::TGlyphOutline OutlineOf(const std::vector<Contour>& contours,
                                    std::vector<uint8_t> instructions = {}) {
    qlr::TGlyphOutline o;
    for (const Contour& c : contours) {
        o.Points.insert(o.Points.end(), c.begin(), c.end());
        o.EndPoints.push_back(uint16_t(o.Points.size() - 1));
    }
    o.Instructions = std::move(instructions);
    return o;
}

// The minimal test font (glyph 2 is a simple glyph the tests reshape) with
// optional extra tables, and the shared settings an editor reads.
class EditFontFixture : public ::testing::Test {
protected:
    void SetUp() override { LoadFont({}); }

    void LoadFont(std::vector<TableSpec> extraTables) {
        MinimalFontOptions options;
        options.extraTables = std::move(extraTables);
        font = std::make_unique<qlr::TFTfont>();
        ASSERT_TRUE(font->LoadFromMemory(MinimalFont(options)));
        qlr::CurrentSettings().UndoOptionSimpleEditMaxCount = 0;
        qlr::CurrentSettings().UndoOptionSimpleEditMaxSize = 0;
    }

    // Gives glyph `glyph` the contours and opens an editor of width x height
    // pixels at zoom 1000 (one pixel per font unit) with font (0, 0) in the middle.
    qlr::TGlyphEditModel& Open(const std::vector<Contour>& contours, int glyph = 2,
                               std::vector<uint8_t> instructions = {}, int32_t width = 400,
                               int32_t height = 400) {
        const uint32_t metric = font->Hmtx->GetMetric(size_t(glyph));
        font->Glyf->SetGlyphOutline(glyph, OutlineOf(contours, std::move(instructions)));
        model = std::make_unique<qlr::TGlyphEditModel>(*font, glyph, guides);
        model->SetViewSize(width, height);
        model->SetZoom(1000);
        model->ScrollTo(0, 0);
        model->RedrawGlyph();
        // The redraw kept the glyph's origin, moving its bearing with the new
        // outline; the tests place the metric lines by the file's metrics
        // instead, away from the outlines they click.
        font->Hmtx->SetMetric(size_t(glyph), metric);
        return *model;
    }

    std::vector<qlr::TGlyphPoint> Points() const { return model->Outline().Points; }
    std::vector<uint16_t> Ends() const { return model->Outline().EndPoints; }

    std::unique_ptr<qlr::TFTfont> font;
    qlr::TGuideLines guides;
    std::unique_ptr<qlr::TGlyphEditModel> model;
    qlr::RecordingMessages messages;
    qlr::ScopedMessages scoped{messages};
};

inline void ExpectNear(const std::vector<qlr::TGlyphPoint>& actual,
                       const std::vector<qlr::TGlyphPoint>& expected, double tolerance = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].OnCurve, expected[i].OnCurve) << "point " << i + 1;
        EXPECT_NEAR(actual[i].X, expected[i].X, tolerance) << "point " << i + 1;
        EXPECT_NEAR(actual[i].Y, expected[i].Y, tolerance) << "point " << i + 1;
    }
}

} // namespace qlrtest

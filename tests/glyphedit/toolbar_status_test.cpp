/*
 * Checks how the transform toolbar state follows the edit mode and the selection.
 * UpdateTransformToolbar is read after each selection change: enable flags, whether values are
 * reset, and the x, y and on-curve values the selected points share after rounding. The selection
 * status text of the edit model is also checked. The drag-feedback texts must keep a dot decimal
 * separator under a comma locale and stay within kMaxStatusText.
 */
#include "edit_model_fixture.h"
#include "glyphedit/model/status_texts.h"
#include "glyphedit/model/transform_toolbar_state.h"

#include <clocale>
#include <gtest/gtest.h>
#include <numbers>

namespace qlrtest {
namespace {

using qlr::TCheckState;
using qlr::TTransformToolbarState;

class ToolbarTest : public EditFontFixture {
protected:
    // Contour 1's points round to (10,20) on, (10,20) off and (10,22) on. Contour 2 is a square
    // whose first point, number 4, lies at (100,100).
    qlr::TGlyphEditModel& OpenPoints() {
        return Open({{On(10.4, 20), Off(9.6, 20), On(10, 21.6)}, Square(100, 100, 10)});
    }
};

// With nothing selected, every control is disabled and the values are reset to 0. In contour mode
// a selection enables the contour pages and the position, but never the on-curve box.
TEST_F(ToolbarTest, ContourModeEnablesEverythingButOnCurveWithASelection) {
    qlr::TGlyphEditModel& m = OpenPoints();
    TTransformToolbarState s = qlr::UpdateTransformToolbar(m);
    EXPECT_FALSE(s.ContourPagesEnabled);
    EXPECT_FALSE(s.PositionEnabled);
    EXPECT_FALSE(s.OnCurveEnabled);
    EXPECT_TRUE(s.ResetValues);
    EXPECT_EQ(s.X, 0);
    m.SelectContour(2);
    s = qlr::UpdateTransformToolbar(m);
    EXPECT_TRUE(s.ContourPagesEnabled);
    EXPECT_TRUE(s.PositionEnabled);
    EXPECT_FALSE(s.OnCurveEnabled);
    EXPECT_FALSE(s.ResetValues);
    EXPECT_FALSE(s.ShowPointValues);
}

// A value shows only when all selected points share it after rounding: points 1 and 3 share x 10
// but not y (20 vs 22). Mixed on-curve flags give Grayed, and an empty selection gives Grayed with
// no values.
TEST_F(ToolbarTest, PointModeShowsWhatTheSelectedPointsShare) {
    qlr::TGlyphEditModel& m = OpenPoints();
    m.SetEditMode(false);
    struct Case {
        std::vector<uint16_t> points;
        std::optional<int32_t> x, y;
        TCheckState onCurve;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt, TCheckState::Grayed},
        {{1}, 10, 20, TCheckState::Checked},
        {{2}, 10, 20, TCheckState::Unchecked},
        {{1, 2}, 10, 20, TCheckState::Grayed}, // the same once rounded
        {{1, 3}, 10, std::nullopt, TCheckState::Checked},
        {{1, 4}, std::nullopt, std::nullopt, TCheckState::Checked},
    };
    for (const Case& c : cases) {
        m.SetPointSelection(c.points);
        const TTransformToolbarState s = qlr::UpdateTransformToolbar(m);
        EXPECT_TRUE(s.ShowPointValues);
        EXPECT_EQ(s.PositionEnabled, !c.points.empty());
        EXPECT_EQ(s.OnCurveEnabled, !c.points.empty());
        EXPECT_FALSE(s.ContourPagesEnabled);
        EXPECT_EQ(s.X, c.x) << c.points.size();
        EXPECT_EQ(s.Y, c.y) << c.points.size();
        EXPECT_EQ(s.OnCurve, c.onCurve) << c.points.size();
    }
}

TEST_F(ToolbarTest, SelectionStatusTexts) {
    qlr::TGlyphEditModel& m = OpenPoints();
    EXPECT_EQ(m.SelectionStatusText(), "");
    m.SelectContour(2);
    EXPECT_EQ(m.SelectionStatusText(), "Contour : [2] with 4 Points");
    m.SelectContour(1);
    EXPECT_EQ(m.SelectionStatusText(), "2 contours selected");
    m.SetEditMode(false);
    m.SelectPoint(2);
    EXPECT_EQ(m.SelectionStatusText(), "Point off Curve: [10,20]");
    m.SelectPoint(3);
    EXPECT_EQ(m.SelectionStatusText(), "2 points selected");
    m.ClearPointSelection();
    m.SelectPoint(3);
    EXPECT_EQ(m.SelectionStatusText(), "Point on Curve: [10,22]");
}

TEST(StatusTexts, DragFeedbackWithOneDecimalWhateverTheLocale) {
    // The locale name is copied at once, because the pointer setlocale returns may be overwritten
    // by a later setlocale call.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // a comma locale, if installed
    EXPECT_EQ(qlr::ScaleStatusText(1.5, 0.25), "Scale: (150.0 , 25.0)");
    EXPECT_EQ(qlr::RotationStatusText(-std::numbers::pi / 4), "rotating: -45.0 degrees");
    EXPECT_EQ(qlr::SkewStatusText(12.25), "stretch: 12.2");
    // The locale is restored before the length and count checks, so the remaining checks run under
    // the saved locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_LE(qlr::ScaleStatusText(1e300, 1e300).size(), qlr::kMaxStatusText);
    EXPECT_EQ(qlr::ContoursSelectedText(32767), "32767 contours selected");
}

} // namespace
} // namespace qlrtest

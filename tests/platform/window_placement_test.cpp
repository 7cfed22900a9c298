/*
 * Checks ParseWindowPlacement, which reads a comma-separated text of visible, maximise, left, top,
 * width and height, against a table of texts and expected fields. It then checks that
 * FormatWindowPlacement writes the expected text, and that parsing that text gives the placement
 * back. Whether a maximised window may stay maximised is passed to both calls, and it decides
 * whether the geometry fields are read or written at all.
 */
#include "platform/window_placement.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

using Field = std::optional<int32_t>;
// An expected field that the parser leaves empty.
constexpr Field none = std::nullopt;

TEST(ParseWindowPlacement, TakesFieldsByTheFrontOfTheText) {
    struct Case {
        const char* text;
        bool maximisedAllowed;
        Field visible;
        bool maximise;
        Field left, top, width, height;
    };
    // Read across the rows. Each field is read from the front of the remaining text, and a missing
    // comma leaves the last field to be read again. An extra field is ignored. An unreadable
    // geometry field is empty on its own, while an unreadable visible or maximise field leaves
    // every later field empty too.
    const Case cases[] = {
        {"1,0,10,20,300,400", true, 1, false, 10, 20, 300, 400},
        {"0,0,10,20,300,400", true, 0, false, 10, 20, 300, 400},
        {"1,0,-8,-8,1296,1000", false, 1, false, -8, -8, 1296, 1000},
        {"1,1", true, 1, true, none, none, none, none},
        // Maximised but not allowed: the geometry fields follow, and with no
        // comma left the last field is read again for each of them.
        {"1,1", false, 1, false, 1, 1, 1, 1},
        {"1,1,5,6,7,8", false, 1, false, 5, 6, 7, 8},
        {"1", true, 1, true, none, none, none, none},
        {"1", false, 1, false, 1, 1, 1, 1},
        {"1,0,10,20,300", true, 1, false, 10, 20, 300, 300},
        {"1,0,10,20,300,400,500", true, 1, false, 10, 20, 300, 400},
        // A text that starts with a comma gives an empty field and stays.
        {"1,0,10,,300,400", true, 1, false, 10, none, none, none},
        {"1,0,,20,300,400", true, 1, false, none, none, none, none},
        {",1,0,10,20,300,400", true, none, false, none, none, none, none},
        {"1,0,x,20,300,400", true, 1, false, none, 20, 300, 400},
        {"1,0,1 0,20,+30,400", true, 1, false, none, 20, 30, 400},
        {"1,0,99999999999,20,300,400", true, 1, false, none, 20, 300, 400},
        {"1,x,10,20,300,400", true, 1, false, none, none, none, none},
        {"yes,0,10,20,300,400", true, none, false, none, none, none, none},
        {"", true, none, false, none, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.maximisedAllowed ? " allowed" : ""));
        const StoredWindowPlacement p = ParseWindowPlacement(c.text, c.maximisedAllowed);
        EXPECT_EQ(p.visible, c.visible);
        EXPECT_EQ(p.maximise, c.maximise);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.top, c.top);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
    }
}

TEST(FormatWindowPlacement, WritesMaximisedOnlyWhenAllowedAndReadsBack) {
    struct Case {
        WindowPlacement placement;
        bool maximisedAllowed;
        const char* text;
    };
    // Only a maximised placement with maximising allowed is written short. The last row keeps its
    // geometry and writes 0 for maximise.
    const Case cases[] = {
        {{true, false, 10, 20, 300, 400}, true, "1,0,10,20,300,400"},
        {{false, false, -4, 0, 640, 480}, true, "0,0,-4,0,640,480"},
        {{true, true, 10, 20, 300, 400}, true, "1,1"},
        {{true, true, 10, 20, 300, 400}, false, "1,0,10,20,300,400"},
    };
    for (const Case& c : cases) {
        const std::string text = FormatWindowPlacement(c.placement, c.maximisedAllowed);
        EXPECT_EQ(text, c.text);
        const StoredWindowPlacement back = ParseWindowPlacement(text, c.maximisedAllowed);
        EXPECT_EQ(back.visible, c.placement.visible ? 1 : 0);
        // When the text read back says maximised it holds no geometry to compare, as in the "1,1"
        // row.
        if (back.maximise)
            continue;
        EXPECT_EQ(back.left, c.placement.left);
        EXPECT_EQ(back.top, c.placement.top);
        EXPECT_EQ(back.width, c.placement.width);
        EXPECT_EQ(back.height, c.placement.height);
    }
}

} // namespace
} // namespace qlr

#include "trace_fixtures.h"
#include "tracing/dynamic_array.h"
#include "tracing/pixel_steps.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace qlr {
namespace {

using Rows = std::vector<std::string>;

// The ink of a grid as text: '#' ink, '.' not.
Rows InkRows(const TDynamicArray& grid) {
    Rows rows;
    for (int y = 0; y < grid.Height(); ++y) {
        std::string row;
        for (int x = 0; x < grid.Width(); ++x)
            row += (grid.Cell(x, y) & pixel_code::kInk) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TDynamicArray GridOf(const Rows& rows) {
    const TRgbImage image = qlrtest::AsciiBitmap(rows);
    TDynamicArray grid(image.Width(), image.Height());
    Binarise(image, 128, false, grid);
    return grid;
}

TEST(DynamicArray, CellOutsideTheGridIsRefusedWithItsMessage) {
    TDynamicArray grid(3, 2);
    grid.Cell(2, 1) = 7;
    EXPECT_EQ(grid.Cell(2, 1), 7);
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        try {
            grid.Cell(x, y);
            ADD_FAILURE() << x << "," << y;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Wrong Row, Column pair!");
        }
    }
}

TEST(Binarise, BrightnessIsTheRootMeanSquareOfTheChannels) {
    struct Case {
        TRgb colour;
        uint8_t threshold;
        bool negative;
        bool ink;
    } cases[] = {
        {{100, 100, 100}, 100, false, true},  // exactly at the threshold
        {{101, 100, 100}, 100, false, false}, // sqrt(10067) > 100
        {{255, 0, 0}, 148, false, true},      // sqrt(65025 / 3) = 147.2...
        {{255, 0, 0}, 147, false, false},
        {{0, 0, 255}, 147, false, false},
        {{120, 140, 160}, 141, false, true}, // sqrt(59600 / 3) = 140.9...
        {{120, 140, 160}, 140, false, false},
        {{0, 0, 0}, 0, false, true},
        {{255, 255, 255}, 255, false, true},
        {{100, 100, 100}, 100, true, false}, // negative: ink only above the threshold
        {{101, 100, 100}, 100, true, true},
    };
    for (const Case& c : cases) {
        TRgbImage image(1, 1, c.colour);
        TDynamicArray grid(1, 1);
        Binarise(image, c.threshold, c.negative, grid);
        EXPECT_EQ(grid.Cell(0, 0), c.ink ? 1 : 0)
            << int(c.colour.R) << "," << int(c.colour.G) << "," << int(c.colour.B) << " t "
            << int(c.threshold) << (c.negative ? " negative" : "");
    }
}

// A grey image that offers its rows as grey levels as well.
class TGreyRamp final : public TTraceImage {
public:
    int Width() const override { return 256; }
    int Height() const override { return 1; }
    void ReadRow(int, TRgb* out) const override {
        for (int g = 0; g < 256; ++g)
            out[g] = {uint8_t(g), uint8_t(g), uint8_t(g)};
    }
    const uint8_t* GreyRow(int) const override { return levels_; }

private:
    uint8_t levels_[256] = {};

public:
    TGreyRamp() {
        for (int g = 0; g < 256; ++g)
            levels_[g] = uint8_t(g);
    }
};

TEST(Binarise, GreyRowsGiveWhatTheirColoursGive) {
    const TGreyRamp grey;
    TRgbImage colour(256, 1);
    grey.ReadRow(0, colour.Row(0));
    for (int threshold : {0, 1, 63, 128, 254, 255})
        for (bool negative : {false, true}) {
            TDynamicArray a(256, 1), b(256, 1);
            Binarise(grey, uint8_t(threshold), negative, a);
            Binarise(colour, uint8_t(threshold), negative, b);
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(a.Cell(x, 0), b.Cell(x, 0)) << x << " " << threshold << " " << negative;
        }
}

TEST(ClearBorder, EmptiesTheOuterRowsAndColumnsOnly) {
    TDynamicArray grid = GridOf({"####", "####", "####", "####"});
    ClearBorder(grid);
    EXPECT_EQ(InkRows(grid), (Rows{"....", ".##.", ".##.", "...."}));
}

TEST(ErodeDilate, GrowAndShrinkPasses) {
    struct Case {
        int passes;
        Rows before, after;
    } cases[] = {
        {0, {"....", ".#..", "...."}, {"....", ".#..", "...."}},
        // One grow pass: the eight neighbours join.
        {1,
         {".....", ".....", "..#..", ".....", "....."},
         {".....", ".###.", ".###.", ".###.", "....."}},
        {2,
         {".....", ".....", "..#..", ".....", "....."},
         {"#####", "#####", "#####", "#####", "#####"}},
        // One shrink pass: ink next to background goes ...
        {-1,
         {".....", ".###.", ".###.", ".###.", "....."},
         {".....", ".....", "..#..", ".....", "....."}},
        // ... while a lone hole inside ink fills and clears its neighbours.
        {-1,
         {"#####", "#####", "##.##", "#####", "#####"},
         {"#####", "#...#", "#.#.#", "#...#", "#####"}},
        // Outside the image counts as neither ink nor background.
        {-1, {"###", "###"}, {"###", "###"}},
    };
    for (const Case& c : cases) {
        TDynamicArray grid = GridOf(c.before);
        ErodeDilate(grid, c.passes);
        EXPECT_EQ(InkRows(grid), c.after) << c.passes;
    }
}

TEST(ClassifyCorners, CodesCarryTheBoundaryCorners) {
    using namespace pixel_code;
    // A pixel with every neighbour empty has all four corners; a pixel inside
    // a block has none.
    {
        TDynamicArray grid = GridOf({"...", ".#.", "..."});
        ClassifyCorners(grid, true);
        EXPECT_EQ(grid.Cell(1, 1), kInk | kTL | kTR | kBR | kBL);
        EXPECT_EQ(grid.Cell(0, 0), 0);
    }
    {
        TDynamicArray grid = GridOf({".....", ".###.", ".###.", ".###.", "....."});
        ClassifyCorners(grid, true);
        EXPECT_EQ(grid.Cell(2, 2), kInk);
        EXPECT_EQ(grid.Cell(1, 1), kInk | kTL | kTR | kBL); // top-left of the block
        EXPECT_EQ(grid.Cell(2, 3), kInk | kBR | kBL);       // bottom middle
    }
    // Two pixels touching at a corner: inner bits only with diagonals.
    for (bool diagonals : {true, false}) {
        TDynamicArray grid = GridOf({"....", ".#..", "..#.", "...."});
        ClassifyCorners(grid, diagonals);
        const uint16_t corners = kInk | kTL | kTR | kBR | kBL;
        EXPECT_EQ(grid.Cell(1, 1), diagonals ? corners | kBRInner : corners);
        EXPECT_EQ(grid.Cell(2, 2), diagonals ? corners | kTLInner : corners);
    }
    // A neighbour outside the image is not empty: a pixel on the edge has no
    // corner on that side.
    {
        TDynamicArray grid = GridOf({"##", "##"});
        ClassifyCorners(grid, true);
        EXPECT_EQ(grid.Cell(0, 0), kInk);
    }
}

} // namespace
} // namespace qlr

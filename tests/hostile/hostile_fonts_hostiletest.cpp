// Fonts made to cost gigabytes or hours, and files that are no fonts at all:
// each opens (or is refused), draws a screen of glyphs and saves within the
// time and memory its CTest entry allows (tests/hostile/hostile.cmake).
// make_hostile_fonts.py writes the fonts before these tests run.
#include "font/byte_order.h"
#include "font/font.h"
#include "font/sfnt_directory.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/file_io.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "raster/canvas.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"
#include "tracing/traced_contour.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Fixture(const std::string& name) {
    return std::string(QLR_HOSTILE_DIR) + "/" + name;
}

// A bitmap that takes the fills and forgets them.
class NullBitmap final : public qlr::TBitmapCanvas {
public:
    qlr::TPolyFillMode SetPolyFillMode(qlr::TPolyFillMode mode) override { return mode; }
    void SetBrushColor(qlr::TColor) override {}
    qlr::TColor PenColor() const override { return qlr::kColorBlack; }
    bool Polygon(std::span<const qlr::TDevicePoint>) override { return true; }
    bool PolyPolygon(std::span<const qlr::TDevicePoint>, std::span<const int32_t>) override {
        return true;
    }
    int32_t Width() const override { return 52; }
    int32_t Height() const override { return 66; }
};

// The cells of a part of the overview (three rows of 16 cells), as the
// overview draws them; the number of cells that could not be drawn. (A whole
// screen costs ten times as much; the time limits are for the sanitizers.)
int DrawScreen(const qlr::TFTfont& font) {
    NullBitmap cell;
    int failed = 0;
    const int count = std::min(font.Glyf ? font.Glyf->GetGlyphCount() : 0, 3 * 16);
    for (int g = 1; g <= count; ++g)
        failed += font.DrawGlyphBitmap(g, cell, 9, 30, 13, 26.0) ? 0 : 1;
    return failed;
}

class HostileFonts : public ::testing::Test {
protected:
    void SetUp() override { qlr::CurrentSettings().CreateBackup = false; }

    // Loads a fixture; the messages it showed are in `messages`.
    bool Load(const std::string& name) { return font.LoadFromFile(Fixture(name)); }

    const qlr::TLoadProblem* Problem(const std::string& tag) const {
        for (const qlr::TLoadProblem& p : font.LoadProblems)
            if (p.Tag == tag)
                return &p;
        return nullptr;
    }

    qlr::RecordingMessages messages;
    qlr::ScopedMessages scoped{messages};
    qlr::TFTfont font;
};

TEST_F(HostileFonts, CompositesOfAHugeGlyphDrawAsFailedAndKeepTheirBoxes) {
    ASSERT_TRUE(Load("composite-multiplied.ttf"));
    ASSERT_TRUE(font.HasGlyf);
    // Glyph 2 uses the 65535-point glyph 512 times: far past what one glyph may resolve.
    NullBitmap cell;
    EXPECT_FALSE(font.DrawGlyphBitmap(2, cell, 9, 30, 13, 26.0));
    EXPECT_FALSE(font.Glyf->RecomputeGlyphBounds(2));
    // Glyph 3 uses it once: it draws.
    EXPECT_TRUE(font.DrawGlyphBitmap(3, cell, 9, 30, 13, 26.0));
    EXPECT_EQ(DrawScreen(font), 1);
    font.UpdateBeforeSave();
    const std::vector<uint8_t> image = font.BuildFontImage();
    qlr::TFTfont again;
    EXPECT_TRUE(again.LoadFromMemory(image));
    EXPECT_EQ(again.GetNumGlyphs(), font.GetNumGlyphs());
}

TEST_F(HostileFonts, CompositesOfAThousandComponentsDrawInLinearTime) {
    ASSERT_TRUE(Load("many-components.ttf"));
    EXPECT_EQ(DrawScreen(font), 0);
}

TEST_F(HostileFonts, GlyphsOfTooManyPointsForTheFileSizeKeepTheGlyphTableAsRead) {
    ASSERT_TRUE(Load("points-per-glyph.ttf"));
    EXPECT_FALSE(font.HasGlyf);
    const qlr::TLoadProblem* problem = Problem("glyf");
    ASSERT_NE(problem, nullptr);
    EXPECT_NE(problem->Reason.find("more memory than the size of the file justifies"),
              std::string::npos)
        << problem->Reason;
    // Written back byte for byte.
    const std::vector<uint8_t> original = qlrtest::ReadFile(Fixture("points-per-glyph.ttf"));
    EXPECT_EQ(qlrtest::TableBytes(font.BuildFontImage(), "glyf"),
              qlrtest::TableBytes(original, "glyf"));
}

TEST_F(HostileFonts, NameRecordsThatCopyAGigabyteKeepTheNameTableAsRead) {
    ASSERT_TRUE(Load("name-copies.ttf"));
    EXPECT_FALSE(font.HasName);
    ASSERT_NE(Problem("name"), nullptr);
    EXPECT_NE(Problem("name")->Reason.find("copy"), std::string::npos);
}

TEST_F(HostileFonts, NameStringsThatCannotBeLaidOutAgainAreKeptNotLost) {
    ASSERT_TRUE(Load("name-overlap.ttf"));
    EXPECT_FALSE(font.HasName);
    ASSERT_NE(Problem("name"), nullptr);
    EXPECT_NE(Problem("name")->Reason.find("64 KB"), std::string::npos);
    const std::string saved = qlrtest::OutputPath("hostile-name-overlap.ttf");
    ASSERT_TRUE(font.SaveToFile(saved));
    EXPECT_EQ(qlrtest::TableBytes(qlrtest::ReadFile(saved), "name"),
              qlrtest::TableBytes(qlrtest::ReadFile(Fixture("name-overlap.ttf")), "name"));
}

TEST_F(HostileFonts, DirectoryRecordsRepeatingOneMegabyteAreRefused) {
    EXPECT_FALSE(Load("directory-repeats.ttf"));
    EXPECT_TRUE(messages.Contains("far more memory than the size of the file justifies"));
}

TEST_F(HostileFonts, ThousandsOfCmapSubtablesSaveInLinearTime) {
    ASSERT_TRUE(Load("cmap-subtables.ttf"));
    ASSERT_TRUE(font.HasCmap);
    EXPECT_EQ(font.Cmap->GetEncodingCount(), 65535);
    font.UpdateBeforeSave();
    const std::vector<uint8_t> image = font.BuildFontImage();
    qlr::TFTfont again;
    ASSERT_TRUE(again.LoadFromMemory(image));
    EXPECT_EQ(again.Cmap->Encodings(), font.Cmap->Encodings());
}

TEST_F(HostileFonts, AGlyphOfAMillionCodesLoadsAndSaves) {
    ASSERT_TRUE(Load("caption-codes.ttf"));
    EXPECT_EQ(font.Cmap->GetMappingCount(3, 10), 0x110000u);
    font.UpdateBeforeSave();
    EXPECT_FALSE(font.BuildFontImage().empty());
}

TEST_F(HostileFonts, AFormat12SubtableWithoutGroupsSavesTheSameBytesTwice) {
    ASSERT_TRUE(Load("empty-format12.ttf"));
    font.UpdateBeforeSave();
    const std::vector<uint8_t> first = font.BuildFontImage();
    qlr::TFTfont again;
    ASSERT_TRUE(again.LoadFromMemory(first));
    again.UpdateBeforeSave();
    EXPECT_EQ(again.BuildFontImage(), first);
    EXPECT_EQ(again.OS2->UsFirstCharIndex, font.OS2->UsFirstCharIndex);
}

TEST_F(HostileFonts, TwelveZeroBytesAreNoFont) {
    EXPECT_FALSE(Load("zero-version.ttf"));
    EXPECT_TRUE(messages.Contains("This file is not a TrueType font: \n"));
}

// The file layer: what is no regular file, or too large, is refused before it
// is read; only the header and the directory are read before they are checked.

TEST_F(HostileFonts, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
    const std::string fifo = qlrtest::OutputPath("hostile.fifo");
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(font.LoadFromFile(fifo));
    EXPECT_TRUE(
        messages.Contains("This file cannot be read: \n" + fifo + "\nIt is not a regular file."));
    ::unlink(fifo.c_str());
}

// A sparse file of the given size holding `head` at its start.
bool SparseFile(const std::string& path, uint64_t size, const std::vector<uint8_t>& head) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, head.data(), head.size()) == ssize_t(head.size()) &&
                    ::ftruncate(fd, off_t(size)) == 0;
    ::close(fd);
    return ok;
}

TEST_F(HostileFonts, AFileOfMoreThanFourGigabytesIsRefusedUnread) {
    const std::string path = qlrtest::OutputPath("hostile-5g.ttf");
    ASSERT_TRUE(SparseFile(path, uint64_t(5) << 30, qlrtest::MinimalFont()));
    EXPECT_FALSE(font.LoadFromFile(path));
    EXPECT_TRUE(messages.Contains("This file is larger than the 4 GB a TrueType font can hold"));
    ::unlink(path.c_str());
}

TEST_F(HostileFonts, ABadDirectoryIsRefusedBeforeTheRestOfTheFileIsRead) {
    // Three gigabytes, most of them a hole, whose directory puts a table past
    // the end: reading it all first would take the memory the test does not have.
    std::vector<uint8_t> head = qlrtest::MinimalFont();
    qlrtest::SetRecord(head, 0, 0xFFFFFF00u, 0x1000);
    const std::string path = qlrtest::OutputPath("hostile-3g.ttf");
    ASSERT_TRUE(SparseFile(path, uint64_t(3) << 30, head));
    EXPECT_FALSE(font.LoadFromFile(path));
    EXPECT_TRUE(messages.Contains("Corrupted TrueType Font File: "));
    ::unlink(path.c_str());
}

// Traced contours join the glyph in one pass.
TEST(HostileImport, SixteenThousandTracedContoursJoinInLinearTime) {
    qlr::RecordingMessages messages;
    qlr::ScopedMessages scoped(messages);
    qlr::TFTfont font;
    ASSERT_TRUE(font.LoadFromMemory(qlrtest::MinimalFont()));
    qlr::TGuideLines guides;
    qlr::TGlyphEditModel model(font, 2, guides);
    model.SetViewSize(400, 400);
    qlr::TTracedContours traced(16000);
    for (size_t k = 0; k < traced.size(); ++k) {
        const double x = double(k % 100) * 10, y = double(k / 100) * 10;
        traced[k].Points = {{1, x, y}, {1, x + 5, y}, {1, x + 5, y + 5}, {1, x, y + 5}};
    }
    const int before = model.ContourCount();
    model.ImportContours(traced);
    EXPECT_EQ(model.ContourCount(), before + 16000);
    EXPECT_EQ(model.SelectedContours().Count(), 16000u);
    model.UndoEdit();
    EXPECT_EQ(model.ContourCount(), before);
}

} // namespace

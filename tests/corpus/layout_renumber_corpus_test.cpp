// Every installed font with GSUB or GPOS: a glyph inserted in the middle and
// deleted again, and a glyph that layout rules use deleted. Each result
// passes ots-sanitize and undoes to the font's bytes; layout_compare.py then
// checks the layout tables through the glyph numbers: after the insertion
// they map back to the original exactly and shape every test string the same
// (hb-shape), after the insertion and deletion they equal the original, and
// after the deletion they do what fontTools' subsetter makes of them (the
// intended differences are printed, lines starting "intended:").
#include "font/byte_order.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/glyph_ops_support.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/sfnt_tables.h"
#include "support/test_paths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>

namespace {

namespace fs = std::filesystem;
using qlrtest::Bytes;

std::string Compare() {
    return (fs::path(qlrtest::DataPath("")).parent_path().parent_path() / "corpus" /
            "layout_compare.py")
        .string();
}

qlrtest::ProcessResult Python(const std::vector<std::string>& args) {
    std::vector<std::string> all = {Compare()};
    all.insert(all.end(), args.begin(), args.end());
    return qlrtest::RunProcess("/usr/bin/python3", all);
}

void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string FontName(const ::testing::TestParamInfo<std::string>& info) {
    return qlrtest::FontTestName(info.param);
}

class LayoutRenumberCorpus : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        saved_ = qlr::CurrentSettings();
        qlr::Settings& s = qlr::CurrentSettings();
        s.DeleteSimpleGlyphType = s.DeleteSimpleGlyphDepType = 0;
        s.DeleteCompositeGlyphType = s.DeleteCompositeGlyphDepType = 0;
        s.DeleteEmptyGlyphType = s.DeleteEmptyGlyphDepType = 0;
        messages.AnswerAlways(qlr::MessageAnswer::Ok);
    }
    void TearDown() override { qlr::CurrentSettings() = saved_; }

    // Reports the question of an operation: a layout table named in it fell
    // back to removal.
    void ReportQuestions(const char* operation) {
        for (const auto& m : messages.entries)
            for (const char* tag : {"GSUB", "GPOS", "GDEF"})
                if (m.text.find(std::string(tag) + " (") != std::string::npos)
                    std::cout << "layout fallback (" << operation << "): " << m.text << "\n";
        messages.entries.clear();
    }
    void ExpectSane(const Bytes& image, const char* what) {
        std::string log;
        EXPECT_TRUE(qlrtest::OtsAccepts(image, log)) << what << ": " << log;
    }
    void ExpectUndoRedo(qlr::TFTfont& font, const Bytes& before, const Bytes& after,
                        const char* what) {
        ASSERT_TRUE(font.UndoStore.Undo()) << what;
        EXPECT_TRUE(qlrtest::SaveImage(font) == before) << what << ": undo";
        ASSERT_TRUE(font.UndoStore.Redo()) << what;
        EXPECT_TRUE(qlrtest::SaveImage(font) == after) << what << ": redo";
    }
    void ExpectCompared(const std::vector<std::string>& args) {
        const auto r = Python(args);
        std::cout << r.out;
        EXPECT_EQ(r.exitCode, 0) << args[0] << ":\n" << r.out << r.err;
    }

    qlr::RecordingMessages messages;
    qlr::ScopedMessages scope{messages};

private:
    qlr::Settings saved_;
};

TEST_P(LayoutRenumberCorpus, InsertAndDeleteKeepTheLayout) {
    const std::string& path = GetParam();
    const Bytes file = qlrtest::ReadFile(path);
    if (file.size() < 4 || qlr::ReadU32(file.data()) != 0x00010000)
        GTEST_SKIP() << "not a TrueType font the program edits";
    if (qlrtest::TableBytes(file, "GSUB").empty() && qlrtest::TableBytes(file, "GPOS").empty())
        GTEST_SKIP() << "no GSUB or GPOS";
    auto font = qlrtest::FontFromImage(file);
    if (!font || !font->HasGlyf || !font->HasHmtx || !font->HasMaxp ||
        font->Glyf->GetGlyphCount() != font->Maxp->NumGlyphs)
        GTEST_SKIP() << "not a font whose glyphs the program inserts and deletes";
    const std::string stem = qlrtest::FontTestName(path);
    const std::string originalPath = qlrtest::OutputPath(stem + "-layout-original.ttf");
    const Bytes original = qlrtest::SaveImage(*font);
    Write(originalPath, original);

    // A glyph in the middle, and the same glyph deleted again.
    const int middle = font->Glyf->GetGlyphCount() / 2 + 1;
    const std::string index = std::to_string(middle - 1);
    font->Glyf->SetSelection(std::vector<int>{middle});
    ASSERT_TRUE(font->InsertGlyphs(3, 1));
    ReportQuestions("insert");
    const Bytes inserted = qlrtest::SaveImage(*font);
    ExpectSane(inserted, "insert");
    ExpectUndoRedo(*font, original, inserted, "insert");
    const std::string insertedPath = qlrtest::OutputPath(stem + "-layout-inserted.ttf");
    Write(insertedPath, inserted);
    ExpectCompared({"insert", originalPath, insertedPath, "--inserted", index});
    ExpectCompared({"shape", originalPath, insertedPath, "--inserted", index});

    font->Glyf->SetSelection(std::vector<int>{middle});
    ASSERT_TRUE(font->DeleteGlyphs());
    ReportQuestions("delete the inserted glyph");
    const Bytes back = qlrtest::SaveImage(*font);
    ExpectSane(back, "delete the inserted glyph");
    const std::string backPath = qlrtest::OutputPath(stem + "-layout-back.ttf");
    Write(backPath, back);
    ExpectCompared({"same", originalPath, backPath});

    // Glyphs that layout rules use, against the subsetter.
    const auto picked = Python({"pick", originalPath});
    ASSERT_EQ(picked.exitCode, 0) << picked.err;
    const std::string glyphs = picked.out.substr(0, picked.out.find('\n'));
    if (glyphs == "None")
        return;
    std::vector<int> selection;
    for (size_t at = 0; at < glyphs.size(); at = glyphs.find(',', at) + 1) {
        selection.push_back(std::stoi(glyphs.substr(at)) + 1);
        if (glyphs.find(',', at) == std::string::npos)
            break;
    }
    auto again = qlrtest::FontFromImage(original);
    ASSERT_TRUE(again);
    again->Glyf->SetSelection(selection);
    ASSERT_TRUE(again->DeleteGlyphs());
    ReportQuestions("delete a used glyph");
    const Bytes deleted = qlrtest::SaveImage(*again);
    ExpectSane(deleted, "delete a used glyph");
    ExpectUndoRedo(*again, original, deleted, "delete a used glyph");
    const std::string deletedPath = qlrtest::OutputPath(stem + "-layout-deleted.ttf");
    const std::string subsetPath = qlrtest::OutputPath(stem + "-layout-subset.ttf");
    Write(deletedPath, deleted);
    ExpectCompared({"delete", originalPath, deletedPath, subsetPath, "--deleted", glyphs});
}

INSTANTIATE_TEST_SUITE_P(Installed, LayoutRenumberCorpus,
                         ::testing::ValuesIn(qlrtest::AllSystemFonts()), FontName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LayoutRenumberCorpus);

} // namespace

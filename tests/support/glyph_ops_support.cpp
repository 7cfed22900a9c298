/*
 * Drives a font through random glyph-level edits. Each step draws an Op (insert, delete, clear,
 * paste or undo+redo) with a random selection, queued answers and delete policies, applies it
 * through Apply, then saves the image. With compareUnbatched, a second copy with batching off gets
 * the same ops and must ask the same questions and save the same bytes. With sanitizeEachStep,
 * every image must pass ots-sanitize. Finally each font is fully undone, and must save as the
 * original, then fully redone, and must save as the last image. SettingsRestorer puts back the
 * settings afterwards.
 */
#include "support/glyph_ops_support.h"

#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <unistd.h>

namespace qlrtest {

using namespace qlr;

// Builds the image only after UpdateBeforeSave has run on the font.
std::vector<uint8_t> SaveImage(TFTfont& font) {
    font.UpdateBeforeSave();
    return font.BuildFontImage();
}

bool OtsAccepts(const std::vector<uint8_t>& image, std::string& log) {
    // The process id and an atomic counter give each call its own file names, even across threads
    // and parallel test processes.
    static std::atomic<int> counter{0};
    const std::string base =
        OutputPath("ots-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    const std::string in = base + ".ttf", out = base + "-out.ttf";
    if (!WriteFile(in, image)) {
        log = "cannot write " + in;
        return false;
    }
    // Only the exit code decides acceptance; both output streams go to the log, and both files are
    // removed whatever the result.
    const ProcessResult r = RunProcess("/usr/bin/ots-sanitize", {in, out});
    log = r.out + r.err;
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    return r.exitCode == 0;
}

std::unique_ptr<TFTfont> FontFromImage(const std::vector<uint8_t>& image) {
    auto font = std::make_unique<TFTfont>();
    if (!font->LoadFromMemory(image))
        return nullptr;
    return font;
}

namespace {

enum class OpKind { Insert, Delete, Clear, Paste, UndoRedo };

// mode is 1 to 4, and six policies of 0 to 2 go into the delete settings in the order Apply sets
// them. Eight answers are queued for any questions.
struct Op {
    OpKind kind = OpKind::Insert;
    std::vector<int> selection;
    std::vector<int> copied; // paste: the glyphs copied first
    int mode = 1, count = 1;
    std::vector<MessageAnswer> answers;
    std::array<int32_t, 6> policies{};
};

// Three shapes: 50 % pick up to 5 random 1-based glyphs (duplicates collapse in the set), 30 % a
// run of 1 to 30 from a random start cut at the last glyph, and 20 % every 5th to 44th glyph. A
// larger result is thinned evenly: 10 chosen with a maximum of 4 keep the entries at positions 0,
// 2, 5 and 7.
std::vector<int> RandomSelection(std::mt19937& rng, int glyphs, size_t maxSelected) {
    std::set<int> chosen;
    const int shape = int(rng() % 10);
    if (shape < 5) {
        const int n = 1 + int(rng() % 5);
        for (int i = 0; i < n; ++i)
            chosen.insert(1 + int(rng() % uint32_t(glyphs)));
    } else if (shape < 8) {
        const int length = 1 + int(rng() % 30);
        const int first = 1 + int(rng() % uint32_t(glyphs));
        for (int g = first; g < first + length && g <= glyphs; ++g)
            chosen.insert(g);
    } else {
        // Spread over the whole font.
        const uint32_t every = 5 + rng() % 40;
        for (int g = 1 + int(rng() % every); g <= glyphs; g += int(every))
            chosen.insert(g);
    }
    std::vector<int> selection(chosen.begin(), chosen.end());
    if (maxSelected > 0 && selection.size() > maxSelected) {
        std::vector<int> kept;
        for (size_t k = 0; k < maxSelected; ++k)
            kept.push_back(selection[k * selection.size() / maxSelected]);
        selection = std::move(kept);
    }
    return selection;
}

// The roll splits into 25 % insert, 30 % delete, 15 % clear, 20 % paste and 10 % undo+redo. Counts
// are 1 to 40 one time in five, otherwise 1 to 3. Paste draws a second selection only half the
// time, so the number of draws varies per op.
Op RandomOp(std::mt19937& rng, int glyphs, size_t maxSelected) {
    Op op;
    const uint32_t roll = rng() % 100;
    op.kind = roll < 25   ? OpKind::Insert
              : roll < 55 ? OpKind::Delete
              : roll < 70 ? OpKind::Clear
              : roll < 90 ? OpKind::Paste
                          : OpKind::UndoRedo;
    op.selection = RandomSelection(rng, glyphs, maxSelected);
    if (op.kind == OpKind::Paste)
        op.copied = rng() % 2 ? op.selection : RandomSelection(rng, glyphs, maxSelected);
    op.mode = 1 + int(rng() % 4);
    op.count = rng() % 5 == 0 ? 1 + int(rng() % 40) : 1 + int(rng() % 3);
    for (int i = 0; i < 8; ++i)
        op.answers.push_back(rng() % 3 == 0 ? MessageAnswer::Cancel : MessageAnswer::Ok);
    for (int32_t& p : op.policies)
        p = int32_t(rng() % 3);
    return op;
}

// Writes the op's policies and answers before running it, so each op sees only its own settings.
// Returns the texts of the messages this op produced, those after the count taken beforehand.
std::vector<std::string> Apply(TFTfont& font, const Op& op, RecordingMessages& messages) {
    Settings& s = CurrentSettings();
    s.DeleteSimpleGlyphType = op.policies[0];
    s.DeleteSimpleGlyphDepType = op.policies[1];
    s.DeleteCompositeGlyphType = op.policies[2];
    s.DeleteCompositeGlyphDepType = op.policies[3];
    s.DeleteEmptyGlyphType = op.policies[4];
    s.DeleteEmptyGlyphDepType = op.policies[5];
    messages.queuedAnswers = op.answers;
    const size_t before = messages.entries.size();
    switch (op.kind) {
    case OpKind::Insert:
        font.Glyf->SetSelection(op.selection);
        font.InsertGlyphs(op.mode, op.count);
        break;
    case OpKind::Delete:
        font.Glyf->SetSelection(op.selection);
        font.DeleteGlyphs();
        break;
    case OpKind::Clear:
        font.Glyf->SetSelection(op.selection);
        font.ClearGlyphs();
        break;
    case OpKind::Paste: {
        // Copies from one selection and pastes over another, which may be the same.
        font.Glyf->SetSelection(op.copied);
        const std::vector<uint8_t> block = font.CopyGlyphs();
        font.Glyf->SetSelection(op.selection);
        font.PasteGlyphs(block);
        break;
    }
    case OpKind::UndoRedo:
        // Redo is called only when Undo succeeded, so the pair should leave the font as it was.
        if (font.UndoStore.Undo())
            font.UndoStore.Redo();
        break;
    }
    std::vector<std::string> texts;
    for (size_t i = before; i < messages.entries.size(); ++i)
        texts.push_back(messages.entries[i].text);
    return texts;
}

const char* KindName(OpKind kind) {
    switch (kind) {
    case OpKind::Insert:
        return "insert";
    case OpKind::Delete:
        return "delete";
    case OpKind::Clear:
        return "clear";
    case OpKind::Paste:
        return "paste";
    case OpKind::UndoRedo:
        return "undo+redo";
    }
    return "?";
}

// Copies the settings on construction and writes them back on destruction, which also happens when
// an ASSERT leaves the test early.
class SettingsRestorer {
public:
    SettingsRestorer() : saved_(CurrentSettings()) {}
    ~SettingsRestorer() { CurrentSettings() = saved_; }

private:
    Settings saved_;
};

} // namespace

void RunRandomGlyphOperations(const std::string& fontPath, const GlyphOpsRunOptions& options) {
    SettingsRestorer restorer;
    RecordingMessages messages;
    ScopedMessages scope(messages);
    const std::vector<uint8_t> file = ReadFile(fontPath);
    auto font = FontFromImage(file);
    ASSERT_TRUE(font && font->HasGlyf) << fontPath;
    std::unique_ptr<TFTfont> plain;
    // The unbatched copy is loaded from the same bytes, so both fonts start equal.
    if (options.compareUnbatched) {
        plain = FontFromImage(file);
        ASSERT_TRUE(plain);
        plain->SetGlyphBatching(false);
    }
    // The plain copy is saved too, so both fonts have been through the same calls before the first
    // op.
    const std::vector<uint8_t> original = SaveImage(*font);
    if (plain)
        SaveImage(*plain);

    std::mt19937 rng(options.seed);
    std::string trail;
    for (int step = 0; step < options.steps; ++step) {
        // The glyph count is read on every step, since inserts and deletes change it.
        const Op op = RandomOp(rng, font->Glyf->GetGlyphCount(), options.maxSelected);
        trail += std::string(KindName(op.kind)) + "(" + std::to_string(op.selection.size()) +
                 " selected, mode " + std::to_string(op.mode) + ", count " +
                 std::to_string(op.count) + ") ";
        const std::vector<std::string> asked = Apply(*font, op, messages);
        const std::vector<uint8_t> image = SaveImage(*font);
        if (plain) {
            // Both fonts record into the same message recorder; Apply reads only the entries added
            // during its own call, so the two lists stay separate.
            ASSERT_EQ(asked, Apply(*plain, op, messages)) << trail;
            ASSERT_TRUE(image == SaveImage(*plain))
                << "gathered and one-by-one glyph changes differ after " << trail;
        }
        if (options.sanitizeEachStep) {
            std::string log;
            ASSERT_TRUE(OtsAccepts(image, log)) << log << "\nafter " << trail;
        }
    }
    const std::vector<uint8_t> changed = SaveImage(*font);

    // Undo and redo are checked on both fonts; the null plain font is skipped when no comparison
    // was asked for.
    for (TFTfont* f : {font.get(), plain.get()}) {
        if (!f)
            continue;
        while (f->UndoStore.CanUndo())
            ASSERT_TRUE(f->UndoStore.Undo());
        EXPECT_TRUE(SaveImage(*f) == original) << "undo all after " << trail;
        while (f->UndoStore.CanRedo())
            ASSERT_TRUE(f->UndoStore.Redo());
        EXPECT_TRUE(SaveImage(*f) == changed) << "redo all after " << trail;
    }
}

} // namespace qlrtest

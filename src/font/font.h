#pragma once

#include "font/cmap.h"
#include "font/gasp.h"
#include "font/glyf.h"
#include "font/head.h"
#include "font/hhea.h"
#include "font/hmtx.h"
#include "font/kern.h"
#include "font/maxp.h"
#include "font/name.h"
#include "font/os2.h"
#include "font/post.h"
#include "font/sfnt_directory.h"
#include "font/unknown.h"
#include "undo/undo_store.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qlr {

class TGlyphBatch;
class TDecodeBudget;
struct TGlyphOps;

// A table the font could not take apart and keeps byte for byte instead, and
// why; the window says so when the font opens.
struct TLoadProblem {
    std::string Tag;    // the table's four characters ("glyf" also stands for loca)
    std::string Reason; // a sentence without the tag, e.g. "glyph 12: its record is malformed."
    bool operator==(const TLoadProblem&) const = default;
};

// The in-memory font: one object per table it takes apart, a byte-for-byte copy
// of every other table, and the table list of the file as read. Glyph numbers
// are 1-based (glyph 1 is the file's glyph 0).
class TFTfont {
public:
    TFTfont();
    ~TFTfont();
    TFTfont(const TFTfont&) = delete;
    TFTfont& operator=(const TFTfont&) = delete;

    // Size of the file just read, and after BuildFontImage the size of the image.
    int64_t FileSize = 0;
    uint32_t SfntVersion = kSfntVersionTrueType;
    // Tables the next save writes; BuildFontImage sets it to the count it wrote.
    uint16_t NumTables = 0;
    // Tables kept as read, in directory order.
    std::vector<TFTunknown> UnknownTables;
    bool Modified = false;
    // One line per directory record of the file as read. TableSupported is
    // "True" for a record whose table was taken apart, "False" for one kept as
    // read, and "Del" once the font info dialog removed it.
    std::vector<std::string> TableTags, TableDescriptions, TableLengths, TableSupported;
    // The tables of the file as read that are kept as read although the model
    // knows them, in the order they were tried. Their bytes are written back
    // unchanged; editing what they hold is not possible.
    std::vector<TLoadProblem> LoadProblems;

    bool HasCmap = false, HasGasp = false, HasGlyf = false, HasHead = false, HasHhea = false,
         HasHmtx = false, HasKern = false, HasMaxp = false, HasName = false, HasPost = false,
         HasOS2 = false;

    std::unique_ptr<TFTos_2> OS2;
    std::unique_ptr<TFTcmap> Cmap;
    std::unique_ptr<TFTGasp> Gasp;
    std::unique_ptr<TFTglyf> Glyf;
    std::unique_ptr<TFThead> Head;
    std::unique_ptr<TFThhea> Hhea;
    std::unique_ptr<TFThmtx> Hmtx;
    std::unique_ptr<TFTkern> Kern;
    std::unique_ptr<TFTmaxp> Maxp;
    std::unique_ptr<TFTname> Name;
    std::unique_ptr<TFTpost> Post;

    // Made from a template, no file name yet; the overview window asks for
    // one on its first save and clears the flag once the font is written.
    bool Untitled = false;

    // The undo store of the glyph overview; the glyph operations below record
    // into it, each as one action.
    TtwkUndoRedoRepeat UndoStore;

    // Reads, validates and parses a file; false after showing a message.
    bool LoadFromFile(const std::string& fileName);
    // Parses a complete font image held by the caller; false when the image is
    // refused (a message names it by displayName when one is given).
    bool LoadFromMemory(std::span<const uint8_t> image, const std::string& displayName = {});

    // Backup, recomputation and write to the given file, also for an untitled
    // font (the caller chooses the name); false after showing a message. The
    // previous file stays intact unless the new one was written completely.
    bool SaveToFile(const std::string& fileName);
    // Recomputes the values derived from the glyphs. Throws TFontLimitError when
    // one does not fit the format.
    void UpdateBeforeSave();
    // The complete file image. Throws TFontLimitError when the font cannot be
    // written as a valid file.
    std::vector<uint8_t> BuildFontImage();

    uint16_t GetNumGlyphs() const;
    size_t UnknownTableCount() const { return UnknownTables.size(); }
    // 1-based index of the first directory record (file as read) with the tag; 0 if none.
    uint16_t FindTable(const std::string& tag) const;
    static std::string GetTableDescription(const std::string& tag);
    static bool IsSupportedTable(const std::string& tag);
    void AddTable(const std::string& tag);
    void RemoveTable(const std::string& tag);

    // The directory of the file as read.
    const std::vector<TTableRecord>& Directory() const { return directory_; }

    // Glyph drawing (1-based glyph numbers) with head's unitsPerEm; TFTglyf
    // describes both. False when the font has no glyph table or no header.
    bool DrawGlyph(int glyph, TCanvas& canvas, const TIntRect& clip, int32_t originX,
                   int32_t originY, double pointSize, TDpi dpi = {}) const;
    bool DrawGlyphBitmap(int glyph, TBitmapCanvas& bitmap, int32_t originX, int32_t originY,
                         int32_t clipTop, double pointSize, TDpi dpi = {}) const noexcept;

    // Gives every composite glyph whose component carries the use-my-metrics
    // flag that component's advance width (1-based glyph).
    void ApplyUseMyMetrics(size_t glyph);
    void ApplyUseMyMetricsAll();

    // Font-wide glyph operations on the selected glyphs, each one undoable
    // action that keeps every table referring to glyph numbers consistent.
    // Insert: mode 1 at the top, 2 after the last glyph, 3 before and 4 after
    // each selected glyph; count 1 to 256. False when refused or cancelled.
    bool InsertGlyphs(int mode, int count);
    // False when no glyph is selected or the user cancels.
    bool DeleteGlyphs();
    bool ClearGlyphs();
    // Edit > Copy: the "QLR Glyph Selection" block of the selected glyphs,
    // for the shell to put on the clipboard.
    std::vector<uint8_t> CopyGlyphs() const;
    // Edit > Paste of a "QLR Glyph Selection" block; false, and nothing
    // changes, for a block that is not a valid one.
    bool PasteGlyphs(std::span<const uint8_t> block);
    // Removes a glyph's kerning pairs; the kern table goes with its last subtable.
    void RemoveGlyphFromKerning(int glyph);
    // Glyph changes gathered by undo steps are applied when the undo store's
    // command ends; this applies them at once (nothing when none wait).
    void FlushGlyphChanges();
    // Off: every glyph of an undo step is applied on its own (tests compare both ways).
    void SetGlyphBatching(bool on);

    // The data of one undo entry.
    struct TUndoArgs {
        std::span<const uint8_t> Block1, Block2, Block3;
    };

private:
    friend struct TGlyphOps;
    using TFontAction = void (TFTfont::*)(const TUndoArgs&);

    // Undo actions: each restores one piece of state and records what takes
    // it back for the opposite direction.
    void UndoRestorePoints(const TUndoArgs& args);
    void UndoRestoreEndPoints(const TUndoArgs& args);
    void UndoRestoreInstructions(const TUndoArgs& args);
    void UndoRestoreGlyphHeader(const TUndoArgs& args);
    void UndoMakeSimpleGlyph(const TUndoArgs& args);
    void ClearSimpleGlyph(const TUndoArgs& args);
    void UndoRestoreCompositeData(const TUndoArgs& args);
    void UndoMakeCompositeGlyph(const TUndoArgs& args);
    void ClearCompositeGlyph(const TUndoArgs& args);
    void UndoRestoreComponents(const TUndoArgs& args);
    void UndoRestoreGlyphName(const TUndoArgs& args);
    void UndoRestoreMetric(const TUndoArgs& args);
    void UndoRestoreMappings(const TUndoArgs& args);
    void UndoRestoreKerning(const TUndoArgs& args);
    void UndoReinsertGlyph(const TUndoArgs& args);
    void DeleteSimpleGlyph(const TUndoArgs& args);
    void DeleteCompositeGlyph(const TUndoArgs& args);
    void DeleteEmptyGlyph(const TUndoArgs& args);
    void InsertGlyphsAt(const TUndoArgs& args);
    void RemoveInsertedGlyphs(const TUndoArgs& args);
    void RestoreSelection(const TUndoArgs& args);
    void RecordRestoreSelection(const TUndoArgs& args);
    void ClearSelection(const TUndoArgs& args);
    void RecordClearSelection(const TUndoArgs& args);
    void RemoveLayoutTables(const TUndoArgs& args);
    void UndoRestoreLayoutTables(const TUndoArgs& args);
    void UndoRestoreTableData(const TUndoArgs& args);
    void ConvertPostToFormat2(const TUndoArgs& args);
    void UndoRestorePostFormat1(const TUndoArgs& args);

    // Records an action with its blocks; Call runs one now.
    void Record(TFontAction action, std::span<const uint8_t> block1 = {},
                std::span<const uint8_t> block2 = {}, std::span<const uint8_t> block3 = {});
    void Call(TFontAction action, std::span<const uint8_t> block1 = {},
              std::span<const uint8_t> block2 = {}, std::span<const uint8_t> block3 = {});

    bool LoadImage(std::span<const uint8_t> image, const std::string& displayName);
    static void ShowDirectoryProblem(TDirectoryStatus status, const std::string& displayName);
    // False when the tables kept as read take more than the budget allows.
    bool ParseTables(std::span<const uint8_t> image, TDecodeBudget& budget);
    // Steps 1-5 of UpdateBeforeSave: boxes, maxima, metrics.
    void UpdateFromGlyphs();
    void BuildTableInfoLists();

    std::vector<TTableRecord> directory_;
    std::unique_ptr<TGlyphBatch> batch_;
};

// The backup name of a font file: the extension replaced by ".~tf" (or ".~tf"
// appended); files of the fonts folder back up into the user data folder.
std::string BackupFileName(const std::string& fileName);

} // namespace qlr

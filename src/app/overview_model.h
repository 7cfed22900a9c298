#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qlr {
class TFTfont;
}

// What a caption strip shows (setting "GlyphCaptionType").
enum class TCaptionType {
    PostscriptName = 0,
    AppleMappings = 1,
    MacMappings = 2,
    MicrosoftMappings = 3,
    IsoMappings = 4,
    None = 5,
};
TCaptionType CaptionTypeFromSetting(int32_t value);

// The kind of a glyph as its caption marker shows it.
enum class TGlyphKind {
    Empty = 0,
    EmptyUsed = 1,
    Simple = 2,
    SimpleUsed = 3,
    Composite = 4,
    CompositeUsed = 5,
};
// "Simple glyph:" and so on.
const char* GlyphKindHint(TGlyphKind kind);
// 0x00RRGGBB of the kind's marker.
uint32_t GlyphKindColor(TGlyphKind kind);

// A caption shortened to fit its cell, and where it starts (before the
// marker's 9 pixels).
struct TFittedCaption {
    QString text;
    int x = 0;
};
// Captions longer than this are never shown whole: no cell is that many pixels
// wide. Longer mapping captions are built only this far.
inline constexpr qsizetype kMaxCaptionLength = 1024;

// Fits text into a cell of cellWidth pixels, measuring with textWidth: a text
// too wide loses characters from its end and gets "..." until it fits. The
// cut is found with a few measurements, however long the text.
TFittedCaption FitCaption(const QString& text, int cellWidth,
                          const std::function<int(const QString&)>& textWidth);

// The overview's grid, hit test, captions and glyph kinds over one font,
// without a window. Glyph indices given to and returned by the model are
// 0-based (the cell number); glyph numbers of the font are index + 1.
//
// The per-glyph questions (is it mapped, which codes map to it, does a
// composite use it) are answered from reverse indexes built in one pass over
// the cmap and the composites. Invalidate() after the font changed; the
// indexes are rebuilt at the next question.
class TOverviewModel {
public:
    struct TScrollRange {
        bool enabled = false;
        int maximum = 0;
        int largeChange = 1;
    };

    void SetFont(qlr::TFTfont* font);
    qlr::TFTfont* Font() const { return font_; }
    void Invalidate() { indexed_ = false; }

    // Cell width, glyph area height ("SingleHeight") and caption height.
    void SetCellSize(int cellWidth, int singleHeight, int captionHeight);
    void SetImageSize(int width, int height);
    int CellWidth() const { return cellWidth_; }
    int SingleHeight() const { return singleHeight_; }
    int CaptionHeight() const { return captionHeight_; }
    int CellHeight() const { return singleHeight_ + captionHeight_; }
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    int Columns() const;
    int VisibleRows() const;

    int GlyphCount() const;

    // The scroll bar for the current size and glyph count; largeChange is
    // the one the bar had (kept when no row is visible).
    TScrollRange ScrollRange(int largeChange) const;
    // The first row shown.
    int FirstRow() const { return firstRow_; }
    void SetFirstRow(int row) { firstRow_ = row < 0 ? 0 : row; }

    // The glyph index under a point of the image, or -1.
    int HitTest(int x, int y) const;
    // The glyph indices that a render of the current view draws, in order.
    void VisibleRange(int& firstIndex, int& lastIndex) const;
    // Where a glyph's cell stands on the image (top may be negative or past the image).
    int CellLeft(int index) const;
    int CellTop(int index) const;

    // Builds the indexes the queries below need for a caption type; after
    // that (until Invalidate) the queries only read, from any thread.
    void PrepareIndexes(TCaptionType type);

    TGlyphKind Kind(int index) const;
    bool IsMapped(int index) const;
    bool IsUsedInComposite(int index) const;
    // The glyph's name as the post table stores it; empty when it stores none.
    QString PostName(int index) const;
    // A name for a glyph the font stores none for, as fontTools makes one up:
    // "uniXXXX" or "uXXXXX" from the lowest code point a Unicode encoding maps
    // to the glyph (".altN" added when an earlier glyph took that name),
    // ".notdef" for an unmapped glyph 0, else "glyph" and the 5-digit index.
    // Only shown, never written to the font.
    QString DerivedName(int index) const;
    // The caption text of the type: the post name (a derived one, with
    // *derived set, when the font stores none), the codes mapped to the glyph
    // in the first encoding of the type's platform (hexadecimal or decimal,
    // joined by "-"), or nothing.
    QString Caption(int index, TCaptionType type, bool hex, bool* derived = nullptr) const;
    // The status-bar hint of a glyph, or empty for -1.
    QString Hint(int index) const;

    bool IsSelected(int index) const;
    int SelectedCount() const;
    // Flips one glyph's selection.
    void ToggleSelection(int index);
    // Sets every glyph's selection; returns the indices that changed.
    std::vector<int> SelectAll(bool selected);

    // Selecting with the mouse and keys. The anchor is the glyph last clicked
    // without Shift; Shift selects the range from it to the cursor, the other
    // end. Each returns the indices whose selection changed.
    int Anchor() const { return ValidOr(anchor_); }
    int Cursor() const { return ValidOr(cursor_); }
    // A left click on a glyph (-1: no glyph). Plain: just that glyph; Ctrl:
    // that glyph flips; Shift: the range from the anchor (with Ctrl, added to
    // the selection). Without an anchor Shift acts as a plain click.
    std::vector<int> Click(int index, bool ctrl, bool shift);
    // The button still down after Click, over glyph index: the range from the
    // anchor, added to what was selected after the press when Ctrl was held.
    std::vector<int> DragTo(int index);
    // Shift with a movement key: the cursor goes to index (kept inside the
    // font) and the range from the anchor is the selection (see StartRange).
    std::vector<int> ExtendTo(int index);
    // The cursor a key moves from; without an anchor, the first selected
    // glyph (or the first glyph) becomes anchor and cursor. -1 without glyphs.
    int StartRange();
    // The glyph a drag points at: the cell under a point taken inside the
    // grid, the last glyph past the end; -1 without glyphs.
    int NearestGlyph(int x, int y) const;

private:
    void EnsureIndexes() const;
    void BuildCaptionIndex(int platform) const;
    void BuildDerivedNames() const;
    int ValidOr(int index) const { return index >= 0 && index < GlyphCount() ? index : -1; }
    std::vector<uint8_t> SelectionSnapshot() const;
    // Makes the selection base plus the glyphs from a to b; returns the changes.
    std::vector<int> SelectRange(const std::vector<uint8_t>& base, int a, int b);

    qlr::TFTfont* font_ = nullptr;
    int cellWidth_ = 52;
    int singleHeight_ = 52;
    int captionHeight_ = 14;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int firstRow_ = 0;

    mutable bool indexed_ = false;
    mutable std::vector<uint8_t> mapped_;          // by 0-based glyph
    mutable std::vector<uint8_t> usedInComposite_; // by 0-based glyph
    // Codes mapped to each glyph in the first encoding of platform p, in code
    // order: codes_[p][codeStart_[p][g] .. codeStart_[p][g + 1]).
    mutable std::array<bool, 4> captionBuilt_{};
    mutable std::array<std::vector<uint32_t>, 4> codeStart_;
    mutable std::array<std::vector<uint32_t>, 4> codes_;
    // By 0-based glyph: the lowest Unicode code point mapped to it (or
    // kNoCode), and how many earlier glyphs have the same one.
    static constexpr uint32_t kNoCode = 0xFFFFFFFF;
    mutable bool derivedBuilt_ = false;
    mutable std::vector<uint32_t> lowestCode_;
    mutable std::vector<uint32_t> codeUses_;

    int anchor_ = -1;
    int cursor_ = -1;
    // What a drag adds its range to (empty: the range alone).
    std::vector<uint8_t> dragBase_;
};

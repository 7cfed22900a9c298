/*
 * Lays out a font's glyphs as a scrolling grid of cells and answers what the overview window needs
 * to know: cell geometry, hit tests, visible ranges, captions, hints and glyph kinds. Per-glyph
 * facts derived from the cmap and glyf tables are built lazily into caches behind mutable flags:
 * EnsureIndexes first, then one caption index per platform and the derived PostScript names.
 * Selection lives in the font's glyf table, which numbers glyphs from 1, while every index here
 * starts at 0. Click, DragTo, StartRange and ExtendTo keep an anchor, a cursor and a base
 * selection between calls for mouse and keyboard range selection.
 */
#include "app/overview_model.h"

#include "font/font.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace {

// The platform whose mappings a caption type shows; -1 for none.
int CaptionPlatform(TCaptionType type) {
    switch (type) {
    case TCaptionType::AppleMappings:
        return 0;
    case TCaptionType::MacMappings:
        return 1;
    case TCaptionType::IsoMappings:
        return 2;
    case TCaptionType::MicrosoftMappings:
        return 3;
    default:
        return -1;
    }
}

// The encodings whose codes are Unicode code points, as fontTools counts
// them: every Unicode-platform encoding and the Windows Symbol, BMP and full
// repertoire ones.
bool IsUnicodeEncoding(const qlr::TCmapEncoding& encoding) {
    return encoding.PlatformID == 0 ||
           (encoding.PlatformID == 3 &&
            (encoding.EncodingID == 0 || encoding.EncodingID == 1 || encoding.EncodingID == 10));
}

// rightJustified pads to the given digits but never cuts, so longer values keep all their digits.
QString HexUpper(uint32_t value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

} // namespace

// Stored values from 0 to 4 cast straight to the enum; any other value gives None.
TCaptionType CaptionTypeFromSetting(int32_t value) {
    return value >= 0 && value <= 4 ? TCaptionType(value) : TCaptionType::None;
}

const char* GlyphKindHint(TGlyphKind kind) {
    switch (kind) {
    case TGlyphKind::Empty:
        return "Empty glyph:";
    case TGlyphKind::EmptyUsed:
        return "Empty glyph with dependancy:";
    case TGlyphKind::Simple:
        return "Simple glyph:";
    case TGlyphKind::SimpleUsed:
        return "Simple glyph with dependancy:";
    case TGlyphKind::Composite:
        return "Composite glyph:";
    case TGlyphKind::CompositeUsed:
        return "Composite glyph with dependancy:";
    }
    return "";
}

uint32_t GlyphKindColor(TGlyphKind kind) {
    switch (kind) {
    // Yellow, fuchsia, green and red are darkened so that, as caption text,
    // they keep a contrast of 3:1 on the silver strip.
    case TGlyphKind::Empty:
        return 0x646400;
    case TGlyphKind::EmptyUsed:
        return 0xB000B0;
    case TGlyphKind::Simple:
        return 0x007000;
    case TGlyphKind::SimpleUsed:
        return 0xC80000;
    case TGlyphKind::Composite:
        return 0x0000FF;
    case TGlyphKind::CompositeUsed:
        return 0x800080;
    }
    return 0;
}

// A whole text fits when its centred x, (cellWidth - 10 - width) / 2 - 1, is at least 0. For
// example, a 60-pixel cell and a 30-pixel text give x = 9. A text that does not fit comes back
// cut, with x 0.
TFittedCaption FitCaption(const QString& text, int cellWidth,
                          const std::function<int(const QString&)>& textWidth) {
    // A text longer than the cap cannot fit any cell, so it is cut like one
    // that just does not fit: measuring all of it would only cost time.
    const bool capped = text.size() > kMaxCaptionLength;
    if (!capped) {
        const TFittedCaption whole{text, (cellWidth - 10 - textWidth(text)) / 2 - 1};
        if (whole.x >= 0)
            return whole;
    }
    // The longest n below the text's length whose first n characters with
    // "..." fit, as shortening one character at a time would find it, by
    // halving the range: the width grows with n.
    const auto fits = [&](qsizetype n) {
        // The test reduces to cellWidth - 10 - width >= 2, because integer division truncates
        // toward zero. For example, a 60-pixel cell takes a cut text up to 48 pixels wide.
        return (cellWidth - 10 - textWidth(text.left(n) + QStringLiteral("..."))) / 2 - 5 > -5;
    };
    // high starts one below the length, so a cut text always loses at least one character. If even
    // one character does not fit, low stays 0 and only "..." is returned.
    qsizetype low = 0, high = std::min<qsizetype>(text.size() - 1, kMaxCaptionLength);
    while (low < high) {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return {text.left(low) + QStringLiteral("..."), 0};
}

// A new font resets the scroll position, anchor, cursor and drag base, and drops the cached
// indexes.
void TOverviewModel::SetFont(qlr::TFTfont* font) {
    font_ = font;
    firstRow_ = 0;
    anchor_ = cursor_ = -1;
    dragBase_.clear();
    Invalidate();
}

void TOverviewModel::SetCellSize(int cellWidth, int singleHeight, int captionHeight) {
    // Sizes are kept at least 1 so that Columns, VisibleRows and HitTest never divide by zero.
    cellWidth_ = cellWidth > 0 ? cellWidth : 1;
    singleHeight_ = singleHeight > 0 ? singleHeight : 1;
    captionHeight_ = captionHeight > 0 ? captionHeight : 1;
}

void TOverviewModel::SetImageSize(int width, int height) {
    imageWidth_ = width > 0 ? width : 0;
    imageHeight_ = height > 0 ? height : 0;
}

int TOverviewModel::Columns() const {
    return imageWidth_ / cellWidth_;
}

int TOverviewModel::VisibleRows() const {
    return imageHeight_ / CellHeight();
}

int TOverviewModel::GlyphCount() const {
    return font_ ? int(font_->GetNumGlyphs()) : 0;
}

// For example, with 100 glyphs, 10 columns and 5 visible rows: extra = 99 / 10 - 5 = 4, so the bar
// is enabled with maximum 5 and a page step of 4. When all rows fit, extra is negative and the bar
// stays disabled.
TOverviewModel::TScrollRange TOverviewModel::ScrollRange(int largeChange) const {
    TScrollRange range;
    range.largeChange = largeChange;
    const int columns = Columns();
    if (columns < 1)
        return range;
    if (VisibleRows() > 0)
        range.largeChange = VisibleRows();
    const int extra = (GlyphCount() - 1) / columns - range.largeChange;
    if (range.largeChange > 1)
        --range.largeChange;
    if (extra >= 0) {
        range.enabled = true;
        range.maximum = extra + 1;
    }
    return range;
}

// Clicks right of the last full column, or past the last glyph, return -1.
int TOverviewModel::HitTest(int x, int y) const {
    const int columns = Columns();
    if (x < 0 || y < 0 || x >= columns * cellWidth_)
        return -1;
    const int64_t index = (int64_t(y / CellHeight()) + firstRow_) * columns + x / cellWidth_;
    return index < GlyphCount() ? int(index) : -1;
}

// For example, with firstRow_ 2, 10 columns, 3 visible rows and 100 glyphs, low = 20 and high =
// 60, which gives indexes 19 to 59. With no columns, lastIndex is -1, so the range is empty.
void TOverviewModel::VisibleRange(int& firstIndex, int& lastIndex) const {
    // Glyph numbers g (1-based) with first * columns <= g <= (first + rows + 1) * columns:
    // the rows in view, the row cut by the lower edge and one cell beyond.
    const int64_t columns = Columns();
    const int64_t low = std::max<int64_t>(int64_t(firstRow_) * columns, 1);
    const int64_t high =
        std::min<int64_t>((int64_t(firstRow_) + VisibleRows() + 1) * columns, GlyphCount());
    firstIndex = int(low - 1);
    lastIndex = columns < 1 ? -1 : int(high - 1);
}

int TOverviewModel::CellLeft(int index) const {
    const int columns = Columns();
    return columns < 1 ? 0 : (index % columns) * cellWidth_;
}

int TOverviewModel::CellTop(int index) const {
    const int columns = Columns();
    // Rows above the first visible row give negative tops.
    return columns < 1 ? 0 : (index / columns - firstRow_) * CellHeight();
}

// The flag is set before the tables are read. Resetting the caption and derived flags here makes
// them rebuild whenever the base index is rebuilt. Cmap and component glyph numbers are used as
// 0-based indexes, and any outside the glyph count are skipped.
void TOverviewModel::EnsureIndexes() const {
    if (indexed_)
        return;
    indexed_ = true;
    captionBuilt_.fill(false);
    derivedBuilt_ = false;
    const size_t count = size_t(GlyphCount());
    mapped_.assign(count, 0);
    usedInComposite_.assign(count, 0);
    if (!font_)
        return;
    if (font_->HasCmap && font_->Cmap) {
        for (const qlr::TCmapEncoding& encoding : font_->Cmap->Encodings()) {
            for (const qlr::TCmapMapping& m : encoding.Mappings)
                if (m.Glyph < count)
                    mapped_[m.Glyph] = 1;
            for (const qlr::TUvsSelector& selector : encoding.VariationSelectors)
                for (const qlr::TUvsMapping& m : selector.NonDefaultMappings)
                    if (m.Glyph < count)
                        mapped_[m.Glyph] = 1;
        }
    }
    if (font_->HasGlyf && font_->Glyf) {
        for (const qlr::TGlyphEntry& entry : font_->Glyf->Entries()) {
            if (entry.GlyphType != qlr::kGlyphComposite || !entry.Composite)
                continue;
            for (const qlr::TComponent& c : entry.Composite->Components)
                if (c.GlyphIndex < count)
                    usedInComposite_[c.GlyphIndex] = 1;
        }
    }
}

// Only the first encoding of the platform is indexed. The codes of glyph g are codes[start[g]] up
// to start[g + 1]. For example, with 4 glyphs and the mappings 65 to 3, 66 to 1 and 97 to 3, start
// becomes 0,0,1,1,3; glyph 1 holds 66 and glyph 3 holds 65 and 97.
void TOverviewModel::BuildCaptionIndex(int platform) const {
    EnsureIndexes();
    if (captionBuilt_[size_t(platform)])
        return;
    captionBuilt_[size_t(platform)] = true;
    const size_t count = size_t(GlyphCount());
    std::vector<uint32_t>& start = codeStart_[size_t(platform)];
    std::vector<uint32_t>& codes = codes_[size_t(platform)];
    start.assign(count + 1, 0);
    codes.clear();
    if (!font_ || !font_->HasCmap || !font_->Cmap)
        return;
    const qlr::TCmapEncoding* encoding = nullptr;
    for (const qlr::TCmapEncoding& e : font_->Cmap->Encodings())
        if (e.PlatformID == platform) {
            encoding = &e;
            break;
        }
    if (!encoding)
        return;
    // Counting sort by glyph; the mappings are in code order, so each glyph's
    // codes stay in code order.
    for (const qlr::TCmapMapping& m : encoding->Mappings)
        if (m.Glyph < count)
            ++start[m.Glyph + 1];
    for (size_t g = 0; g < count; ++g)
        start[g + 1] += start[g];
    codes.resize(start[count]);
    // next holds the write position for each glyph and starts at that glyph's start offset.
    std::vector<uint32_t> next(start.begin(), start.end() - 1);
    for (const qlr::TCmapMapping& m : encoding->Mappings)
        if (m.Glyph < count)
            codes[next[m.Glyph]++] = m.Code;
}

// lowestCode_ keeps kNoCode for glyphs that no Unicode encoding maps. codeUses_ numbers glyphs
// sharing a code point in glyph order, so the first of them gets 0 and no suffix.
void TOverviewModel::BuildDerivedNames() const {
    EnsureIndexes();
    if (derivedBuilt_)
        return;
    derivedBuilt_ = true;
    const size_t count = size_t(GlyphCount());
    lowestCode_.assign(count, kNoCode);
    codeUses_.assign(count, 0);
    if (!font_ || !font_->HasCmap || !font_->Cmap)
        return;
    // Every Unicode encoding counts, not just the first: a glyph is named
    // after the lowest code point any of them maps to it.
    for (const qlr::TCmapEncoding& encoding : font_->Cmap->Encodings()) {
        if (!IsUnicodeEncoding(encoding))
            continue;
        for (const qlr::TCmapMapping& m : encoding.Mappings)
            if (m.Glyph < count && m.Code < lowestCode_[m.Glyph])
                lowestCode_[m.Glyph] = m.Code;
    }
    // Two glyphs named after the same code point (each through its own
    // encoding): the later ones are told apart by ".alt1", ".alt2" ...
    std::unordered_map<uint32_t, uint32_t> uses;
    for (size_t g = 0; g < count; ++g)
        if (lowestCode_[g] != kNoCode)
            codeUses_[g] = uses[lowestCode_[g]]++;
}

// Builds ahead of time only the indexes the given caption type will read.
void TOverviewModel::PrepareIndexes(TCaptionType type) {
    EnsureIndexes();
    if (const int platform = CaptionPlatform(type); platform >= 0)
        BuildCaptionIndex(platform);
    if (type == TCaptionType::PostscriptName)
        BuildDerivedNames();
}

// The glyf table is asked with the 1-based number. The arithmetic puts each kind's Used variant
// one above it, so the enum must keep Empty, EmptyUsed, Simple, SimpleUsed, Composite and
// CompositeUsed consecutive from 0.
TGlyphKind TOverviewModel::Kind(int index) const {
    int16_t type = qlr::kGlyphEmpty;
    if (font_ && font_->HasGlyf && font_->Glyf)
        type = font_->Glyf->GetGlyphType(index + 1);
    const int used = IsUsedInComposite(index) ? 1 : 0;
    switch (type) {
    case qlr::kGlyphSimple:
        return TGlyphKind(2 + used);
    case qlr::kGlyphComposite:
        return TGlyphKind(4 + used);
    default:
        return TGlyphKind(0 + used);
    }
}

bool TOverviewModel::IsMapped(int index) const {
    EnsureIndexes();
    return index >= 0 && size_t(index) < mapped_.size() && mapped_[size_t(index)];
}

bool TOverviewModel::IsUsedInComposite(int index) const {
    EnsureIndexes();
    return index >= 0 && size_t(index) < usedInComposite_.size() && usedInComposite_[size_t(index)];
}

// Returns an empty string when there is no post table, for glyphs outside format 1.0's standard
// order, or when the table has no name for the glyph.
QString TOverviewModel::PostName(int index) const {
    if (!font_ || !font_->HasPost || !font_->Post || index < 0)
        return {};
    const qlr::TFTpost& post = *font_->Post;
    // Format 1.0 names the glyphs of the standard order by their position.
    if (post.Version == qlr::TFTpost::kFormat1)
        return index < qlr::TFTpost::kFirstCustomIndex
                   ? QString::fromStdString(qlr::TFTpost::StandardName(uint16_t(index)))
                   : QString();
    qlr::TNameFormat2 name;
    if (post.GetGlyphName(index + 1, name))
        return QString::fromStdString(name.Text);
    return {};
}

// For example, code 0x41 gives "uni0041", code 0x1F600 gives "u1F600", and an unmapped glyph 7
// gives "glyph00007". A second glyph on the same code point gets ".alt1" added.
QString TOverviewModel::DerivedName(int index) const {
    if (index < 0 || index >= GlyphCount())
        return {};
    BuildDerivedNames();
    const uint32_t code = lowestCode_[size_t(index)];
    if (code == kNoCode)
        return index == 0 ? QStringLiteral(".notdef")
                          : QStringLiteral("glyph") + QString::number(index).rightJustified(5, '0');
    QString name = code <= 0xFFFF ? QStringLiteral("uni") + HexUpper(code, 4)
                                  : QStringLiteral("u") + HexUpper(code, 5);
    if (const uint32_t uses = codeUses_[size_t(index)]; uses > 0)
        name += QStringLiteral(".alt") + QString::number(uses);
    return name;
}

// PostScript captions fall back to a derived name when the post table gives none, and report the
// fallback through derived when it is given. Mapping captions join the glyph's codes with '-'. For
// example, codes 65 and 97 give "65-97", or "41-61" in hex; to_chars writes lowercase hex digits.
QString TOverviewModel::Caption(int index, TCaptionType type, bool hex, bool* derived) const {
    if (derived)
        *derived = false;
    if (type == TCaptionType::PostscriptName) {
        QString name = PostName(index);
        if (!name.isEmpty() || index < 0 || index >= GlyphCount())
            return name;
        if (derived)
            *derived = true;
        return DerivedName(index);
    }
    const int platform = CaptionPlatform(type);
    if (platform < 0 || index < 0 || index >= GlyphCount())
        return {};
    BuildCaptionIndex(platform);
    const std::vector<uint32_t>& start = codeStart_[size_t(platform)];
    const std::vector<uint32_t>& codes = codes_[size_t(platform)];
    // Sixteen characters hold any 32-bit value in decimal or hex.
    char text[16];
    QString caption;
    // Thousands of codes may map to one glyph; what is longer than the cap is
    // never shown.
    for (uint32_t k = start[size_t(index)];
         k < start[size_t(index) + 1] && caption.size() <= kMaxCaptionLength; ++k) {
        const auto end = std::to_chars(text, text + sizeof text, codes[k], hex ? 16 : 10).ptr;
        if (!caption.isEmpty())
            caption += QLatin1Char('-');
        caption += QLatin1String(text, end - text);
    }
    return caption;
}

QString TOverviewModel::Hint(int index) const {
    if (index < 0 || index >= GlyphCount())
        return {};
    // The glyph's kind, then its post name. A glyph that no cmap encoding maps gets " <unused>"
    // added.
    QString hint = QLatin1String(GlyphKindHint(Kind(index))) + QLatin1Char(' ') + PostName(index);
    if (!IsMapped(index))
        hint += QStringLiteral(" <unused>");
    return hint;
}

bool TOverviewModel::IsSelected(int index) const {
    return font_ && font_->HasGlyf && font_->Glyf && font_->Glyf->IsSelected(index + 1);
}

int TOverviewModel::SelectedCount() const {
    return font_ && font_->HasGlyf && font_->Glyf ? font_->Glyf->GetSelectedCount() : 0;
}

void TOverviewModel::ToggleSelection(int index) {
    if (!font_ || !font_->HasGlyf || !font_->Glyf || index < 0 ||
        index >= font_->Glyf->GetGlyphCount())
        return;
    font_->Glyf->SetSelected(index + 1, !font_->Glyf->IsSelected(index + 1));
}

// Returns the 0-based indexes whose state changed, so the caller can redraw just those cells.
std::vector<int> TOverviewModel::SelectAll(bool selected) {
    std::vector<int> changed;
    if (!font_ || !font_->HasGlyf || !font_->Glyf)
        return changed;
    qlr::TFTglyf& glyf = *font_->Glyf;
    const int count = std::min(glyf.GetGlyphCount(), GlyphCount());
    for (int g = 1; g <= count; ++g)
        if (glyf.IsSelected(g) != selected) {
            glyf.SetSelected(g, selected);
            changed.push_back(g - 1);
        }
    return changed;
}

// ---------------------------------------------------------------------------
// Selecting with the mouse and keys

std::vector<uint8_t> TOverviewModel::SelectionSnapshot() const {
    std::vector<uint8_t> selected(size_t(GlyphCount()), 0);
    for (int i = 0; i < GlyphCount(); ++i)
        selected[size_t(i)] = IsSelected(i) ? 1 : 0;
    return selected;
}

// The new selection is the range from a to b joined with base; every other glyph is deselected.
// Only the glyphs that changed are returned.
std::vector<int> TOverviewModel::SelectRange(const std::vector<uint8_t>& base, int a, int b) {
    std::vector<int> changed;
    if (!font_ || !font_->HasGlyf || !font_->Glyf)
        return changed;
    qlr::TFTglyf& glyf = *font_->Glyf;
    const int low = std::min(a, b), high = std::max(a, b);
    const int count = std::min(glyf.GetGlyphCount(), GlyphCount());
    for (int i = 0; i < count; ++i) {
        const bool wanted =
            (i >= low && i <= high) || (size_t(i) < base.size() && base[size_t(i)] != 0);
        if (glyf.IsSelected(i + 1) != wanted) {
            glyf.SetSelected(i + 1, wanted);
            changed.push_back(i);
        }
    }
    return changed;
}

// Shift with an anchor selects the range from the anchor; with Ctrl as well, the current selection
// is kept as the base, so the range is added to it. Ctrl alone toggles one glyph and keeps the
// result as the base for a later drag. A plain click selects only that glyph.
std::vector<int> TOverviewModel::Click(int index, bool ctrl, bool shift) {
    index = ValidOr(index);
    dragBase_.clear();
    if (index < 0) {
        // Empty space: a plain click clears, with a modifier nothing changes.
        anchor_ = cursor_ = -1;
        return ctrl || shift ? std::vector<int>{} : SelectAll(false);
    }
    if (shift && Anchor() >= 0) {
        cursor_ = index;
        if (ctrl)
            dragBase_ = SelectionSnapshot();
        return SelectRange(dragBase_, anchor_, index);
    }
    anchor_ = cursor_ = index;
    if (ctrl) {
        ToggleSelection(index);
        dragBase_ = SelectionSnapshot();
        return {index};
    }
    std::vector<int> changed = SelectRange({}, index, index);
    return changed;
}

// Uses the base that the last Click left, so a drag started with Ctrl adds to the earlier
// selection. Repeated moves over the same cell change nothing.
std::vector<int> TOverviewModel::DragTo(int index) {
    index = ValidOr(index);
    if (index < 0 || Anchor() < 0 || index == cursor_)
        return {};
    cursor_ = index;
    return SelectRange(dragBase_, anchor_, index);
}

// Without an anchor, it anchors on the first selected glyph, or on glyph 0 when none is selected.
// The loop stops at the last glyph, so first is always a valid index.
int TOverviewModel::StartRange() {
    const int count = GlyphCount();
    if (count == 0)
        return -1;
    if (Anchor() < 0) {
        int first = 0;
        while (first < count - 1 && !IsSelected(first))
            ++first;
        anchor_ = cursor_ = IsSelected(first) ? first : 0;
    } else if (Cursor() < 0) {
        cursor_ = anchor_;
    }
    return cursor_;
}

// Keyboard extension replaces the selection with the range from the anchor to the clamped index.
std::vector<int> TOverviewModel::ExtendTo(int index) {
    if (StartRange() < 0)
        return {};
    cursor_ = std::clamp(index, 0, GlyphCount() - 1);
    return SelectRange({}, anchor_, cursor_);
}

// Points outside the grid snap to the nearest column. A y above the grid takes the row before
// firstRow_, but never a row below 0. The result is clamped to the last glyph, so with glyphs
// present it never returns -1.
int TOverviewModel::NearestGlyph(int x, int y) const {
    const int columns = Columns();
    const int count = GlyphCount();
    if (columns < 1 || count == 0)
        return -1;
    const int column = std::clamp(x, 0, columns * cellWidth_ - 1) / cellWidth_;
    const int64_t row = std::max<int64_t>(int64_t(firstRow_) + (y < 0 ? -1 : y / CellHeight()), 0);
    return int(std::min<int64_t>(row * columns + column, count - 1));
}

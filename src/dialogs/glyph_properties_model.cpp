/*
 * Holds the font-side logic of the glyph properties dialog for one 0-based glyph. Font tables are
 * read with glyph_ + 1, while cmap mappings compare and store glyph_ itself. The constructor opens
 * a TTableEdit over post, cmap and hmtx through WithDeviceCaches, so every later change goes
 * straight into the font. Accept then commits all of it as one step, or Cancel reverts it; the
 * destructor calls Cancel. valid_ stays false for a glyph outside the font and makes every change
 * a no-op, and finished_ ensures only one of Accept or Cancel takes effect.
 */
#include "dialogs/glyph_properties_model.h"

#include "font/character_code.h"
#include "font/font.h"
#include "font/glyph_names.h"
#include "font/name.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <cstdio>

using qlr::TCmapEncoding;

namespace {

// This is cmap platform ID 1, Macintosh, whose subtables are limited to codes and glyphs 0 to 255
// below.
constexpr uint16_t kMacintosh = 1;

std::string HexCode(uint32_t code) {
    char text[16];
    // Gives at least four hex digits: 0x41 becomes "U+0041" and 0x1F600 becomes "U+1F600".
    std::snprintf(text, sizeof text, "U+%04X", unsigned(code));
    return text;
}

} // namespace

TGlyphPropertiesModel::TGlyphPropertiesModel(qlr::TFTfont& font, int glyph)
    : font_(font), glyph_(glyph) {
    // Left invalid here, edit_ stays null; every member that uses edit_ first checks valid_.
    if (glyph < 0 || glyph >= font_.GetNumGlyphs())
        return;
    edit_ = std::make_unique<qlr::TTableEdit>(
        font_, qlr::WithDeviceCaches({qlr::kTagPost, qlr::kTagCmap, qlr::kTagHmtx}));
    // The width is read before ApplyUseMyMetrics runs inside the edit, so Accept compares against
    // the width at opening and Cancel undoes that call as well.
    advanceBefore_ = AdvanceWidth();
    font_.ApplyUseMyMetrics(size_t(glyph_ + 1));
    valid_ = true;
}

TGlyphPropertiesModel::~TGlyphPropertiesModel() {
    // A model destroyed without Accept leaves the font as it was, however the dialog was closed.
    Cancel();
}

std::string TGlyphPropertiesModel::Caption() const {
    return "Properties [" + NameText() + "]";
}

uint16_t TGlyphPropertiesModel::NameIndex() const {
    return qlr::ShownGlyphName(font_, glyph_ + 1).NameIndex;
}

std::string TGlyphPropertiesModel::NameText() const {
    return qlr::ShownGlyphName(font_, glyph_ + 1).Text;
}

TNameStoreResult TGlyphPropertiesModel::StoreName(const std::string& text) {
    // Once Accept or Cancel has run, names are no longer stored.
    if (!valid_ || finished_)
        return TNameStoreResult::Unchanged;
    return StoreGlyphName(font_, glyph_ + 1, text);
}

std::string TGlyphPropertiesModel::KindText() const {
    if (!font_.HasGlyf || !font_.Glyf)
        return "Empty glyph";
    switch (font_.Glyf->GetGlyphType(glyph_ + 1)) {
    case qlr::kGlyphSimple:
        // A simple glyph that a composite uses as a component gets its own label.
        return font_.Glyf->IsUsedInComposite(glyph_ + 1) ? "Simple glyph with dependancy"
                                                         : "Simple glyph";
    case qlr::kGlyphComposite:
        return "Composite glyph";
    default:
        return "Empty glyph";
    }
}

std::string TGlyphPropertiesModel::CountText() const {
    // Empty text leaves the dialog's contour row blank when there is no glyf table or no entry.
    if (!font_.HasGlyf || !font_.Glyf)
        return {};
    const qlr::TGlyphEntry* entry = font_.Glyf->Entry(glyph_ + 1);
    if (!entry)
        return {};
    if (entry->GlyphType == qlr::kGlyphSimple && entry->Simple)
        return "Number of contours : " + std::to_string(entry->Simple->NumberOfContours());
    if (entry->GlyphType == qlr::kGlyphComposite && entry->Composite)
        return "Number of glyphs : " + std::to_string(entry->Composite->ComponentCount());
    return {};
}

int16_t TGlyphPropertiesModel::LeftSideBearing() const {
    return font_.HasHmtx && font_.Hmtx
               ? qlr::MetricLeftSideBearing(font_.Hmtx->GetMetric(size_t(glyph_ + 1)))
               : 0;
}

uint16_t TGlyphPropertiesModel::AdvanceWidth() const {
    return font_.HasHmtx && font_.Hmtx
               ? qlr::MetricAdvance(font_.Hmtx->GetMetric(size_t(glyph_ + 1)))
               : 0;
}

qlr::TIntBox TGlyphPropertiesModel::Box() const {
    return font_.HasGlyf && font_.Glyf ? font_.Glyf->GetGlyphBounds(glyph_ + 1) : qlr::TIntBox{};
}

int TGlyphPropertiesModel::SubtableCount() const {
    // Zero subtables makes the dialog disable its mapping groups.
    return font_.HasCmap && font_.Cmap ? font_.Cmap->GetEncodingCount() : 0;
}

const TCmapEncoding* TGlyphPropertiesModel::Encoding(int subtable) const {
    // subtable is 0-based and cmap encodings are 1-based.
    return font_.HasCmap && font_.Cmap ? font_.Cmap->GetEncoding(subtable + 1) : nullptr;
}

std::string TGlyphPropertiesModel::SubtableText(int subtable) const {
    const TCmapEncoding* enc = Encoding(subtable);
    if (!enc)
        return {};
    return qlr::PlatformEncodingName(enc->PlatformID, enc->EncodingID) + " (format " +
           std::to_string(enc->Format) + ")";
}

bool TGlyphPropertiesModel::SubtableEditable(int subtable) const {
    // The null check is needed because ReadOnlyText also returns empty text for a missing
    // subtable.
    return ReadOnlyText(subtable).empty() && Encoding(subtable) != nullptr;
}

std::string TGlyphPropertiesModel::ReadOnlyText(int subtable) const {
    const TCmapEncoding* enc = Encoding(subtable);
    if (!enc)
        return {};
    if (enc->Format == 14)
        return "Variation sequences (format 14) are shown here but not edited.";
    if (!enc->HoldsMappings())
        return "This subtable (format " + std::to_string(enc->Format) +
               ") is kept as it was read; it cannot be edited.";
    // Mappings are addressed by platform and encoding: only the first
    // subtable with a pair can be reached.
    if (font_.Cmap->FindEncoding(enc->PlatformID, enc->EncodingID) != subtable + 1)
        return "An earlier subtable has the same platform and encoding; this one cannot be "
               "edited.";
    return {};
}

uint32_t TGlyphPropertiesModel::MaxCode(int subtable) const {
    const TCmapEncoding* enc = Encoding(subtable);
    if (!enc)
        return 0;
    const uint32_t max = qlr::MaxCodeOfCmapFormat(enc->Format);
    // A Macintosh subtable is capped at 255 even when its format allows more.
    return enc->PlatformID == kMacintosh ? std::min<uint32_t>(max, 0xFF) : max;
}

std::vector<uint32_t> TGlyphPropertiesModel::Codes(int subtable) const {
    std::vector<uint32_t> codes;
    const TCmapEncoding* enc = Encoding(subtable);
    if (!enc || !enc->HoldsMappings())
        return codes;
    for (const qlr::TCmapMapping& m : enc->Mappings)
        if (m.Glyph == glyph_)
            codes.push_back(m.Code);
    return codes;
}

std::vector<std::string> TGlyphPropertiesModel::MappingLines(int subtable) const {
    std::vector<std::string> lines;
    const TCmapEncoding* enc = Encoding(subtable);
    if (!enc)
        return lines;
    // Format 14 lists each non-default variation mapping to this glyph as "base selector", for
    // example "U+0041 U+FE00". It is answered here, before Codes is reached.
    if (enc->Format == 14) {
        for (const qlr::TUvsSelector& selector : enc->VariationSelectors)
            for (const qlr::TUvsMapping& m : selector.NonDefaultMappings)
                if (m.Glyph == glyph_)
                    lines.push_back(HexCode(m.Unicode) + " " + HexCode(selector.VarSelector));
        return lines;
    }
    for (uint32_t code : Codes(subtable))
        lines.push_back(std::to_string(code));
    return lines;
}

TGlyphPropertiesModel::TAddResult TGlyphPropertiesModel::AddMapping(int subtable,
                                                                    const std::string& codeText) {
    const TCmapEncoding* enc = Encoding(subtable);
    if (!valid_ || finished_ || !enc)
        return TAddResult::Refused;
    if (!SubtableEditable(subtable)) {
        // The refusal is explained with the same note the dialog shows under the list.
        qlr::Messages().Information(ReadOnlyText(subtable));
        return TAddResult::Refused;
    }
    const uint32_t max = MaxCode(subtable);
    const qlr::TParsedCode parsed = qlr::ParseCharacterCode(codeText, false, max);
    if (parsed.status == qlr::TCodeParse::TooLarge) {
        qlr::Messages().Information(
            "This subtable holds character codes up to " + std::to_string(max) + " (" +
            qlr::FormatCharacterCode(max, true) + "); " + codeText + " does not fit.");
        return TAddResult::Refused;
    }
    if (parsed.status != qlr::TCodeParse::Ok) {
        qlr::Messages().Information("\"" + codeText +
                                    "\" is no character code: type a decimal number, or a "
                                    "hexadecimal one as 0x41 or U+0041.");
        return TAddResult::Refused;
    }
    // A Macintosh subtable stores glyphs in one byte, so glyphs above 255 are refused even when
    // the code fits.
    if (enc->PlatformID == kMacintosh && glyph_ > 0xFF) {
        qlr::Messages().Information("A Macintosh subtable can only map to the glyphs 0 to 255.");
        return TAddResult::Refused;
    }
    const uint16_t platform = enc->PlatformID, encoding = enc->EncodingID;
    const uint32_t code = parsed.code;
    TAddResult result = TAddResult::Added;
    // A positive position means the code is already mapped. Only the first subtable with this
    // platform and encoding is editable, so indexing it as subtable + 1 reads the same mapping
    // that FindCharacter found.
    const int64_t position = font_.Cmap->FindCharacter(platform, encoding, code);
    if (position > 0) {
        const qlr::TCmapMapping m = font_.Cmap->GetMapping(subtable + 1, uint32_t(position));
        if (m.Glyph == glyph_) {
            qlr::Messages().Information("Is already mapped to this glyph.");
            // Mapping a code to the glyph it already maps to changes nothing.
            return TAddResult::AlreadyThisGlyph;
        }
        // Glyph 0 is what format 0 and 6 tables hold for codes without a
        // glyph: taking such a code takes nothing from anyone.
        if (m.Glyph != 0) {
            if (!qlr::Messages().Confirm(qlr::MessageIcon::Confirmation,
                                         "Already exists, remove old one ?",
                                         qlr::MessageButtons::YesNo))
                return TAddResult::Kept;
            result = TAddResult::Replaced;
        }
        // The old entry is removed first in both cases: a glyph 0 placeholder and an accepted
        // replacement.
        font_.Cmap->DeleteMapping(platform, encoding, code);
    }
    // A false result here is reported as a full subtable.
    if (!font_.Cmap->AddMapping(platform, encoding, code, uint16_t(glyph_))) {
        qlr::Messages().Information("This subtable holds as many mappings as it can.");
        return TAddResult::Refused;
    }
    return result;
}

bool TGlyphPropertiesModel::DeleteMapping(int subtable, int line, uint32_t& code) {
    if (!valid_ || finished_ || !SubtableEditable(subtable))
        return false;
    // Rows come from Codes in the same order MappingLines lists them, so the dialog's row picks
    // the code shown; format 14 never gets this far, because it is not editable.
    const std::vector<uint32_t> codes = Codes(subtable);
    if (line < 0 || size_t(line) >= codes.size())
        return false;
    const TCmapEncoding* enc = Encoding(subtable);
    // The code is handed back so the dialog can put it into the code field.
    code = codes[size_t(line)];
    return font_.Cmap->DeleteMapping(enc->PlatformID, enc->EncodingID, code);
}

bool TGlyphPropertiesModel::Accept(int64_t leftSideBearing, int64_t advanceWidth, bool& changed) {
    // changed is false on every early return.
    changed = false;
    if (!valid_ || finished_)
        return true;
    // These are the int16 and uint16 limits of the hmtx fields; the spin edit limits only the
    // advance, so both are checked here.
    if (leftSideBearing < -32768 || leftSideBearing > 32767) {
        qlr::Messages().Warning("The left side bearing must lie between -32768 and 32767.");
        return false;
    }
    if (advanceWidth < 0 || advanceWidth > 65535) {
        qlr::Messages().Warning("The advance width must lie between 0 and 65535.");
        return false;
    }
    if (font_.HasHmtx && font_.Hmtx) {
        // The bearing moves the glyph's origin; the outline stays where it is.
        font_.Hmtx->SetMetric(size_t(glyph_ + 1),
                              qlr::MakeMetric(uint16_t(advanceWidth), int16_t(leftSideBearing)));
        // Only a changed advance re-applies use-my-metrics and drops the device caches: 600 to 650
        // does, while a change to the bearing alone does not.
        if (uint16_t(advanceWidth) != advanceBefore_) {
            // Composites that take this glyph's metrics follow it in the
            // same step; device metrics hold the advance widths the font had.
            font_.ApplyUseMyMetricsAll();
            qlr::RemoveDeviceCaches(font_);
        }
    }
    // finished_ is set before the commit so that the destructor's Cancel does nothing afterwards.
    finished_ = true;
    changed = edit_->Commit("Glyph Properties");
    return true;
}

void TGlyphPropertiesModel::Cancel() {
    // The guard makes Cancel idempotent: a second call, or the destructor's call after Accept,
    // does nothing.
    if (!valid_ || finished_)
        return;
    finished_ = true;
    edit_->Revert();
}

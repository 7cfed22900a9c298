#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qlr {

class TFTfont;

// The fonts built into the program: File > New starts from the Unicode or the
// Symbol template; the samples window falls back to the samples font.
enum class TTemplateFont { Unicode, Symbol, Samples };

// Builds a template with the font model itself and returns its file image.
// tools/make-templates writes these into resources/builtin and the embedded
// data; a test checks that what is committed is what this builds.
std::vector<uint8_t> BuildTemplateFontImage(TTemplateFont which);

// The file name of a template under resources/builtin.
std::string TemplateFontFileName(TTemplateFont which);

// Stored data: a one-byte length 63, a 63-character banner that names the
// storing component and holds the marker, then the font.
std::vector<uint8_t> MakeResourceInline(std::span<const uint8_t> font);
// The font of stored data; false, with data holding "Corrupt resource data.",
// when the length byte or the marker is not there.
bool ReadResourceInline(std::span<const uint8_t> stored, std::vector<uint8_t>& data);

// The stored data compiled into the program.
std::span<const uint8_t> StoredTemplateFont(TTemplateFont which);

// Loads a built-in template into an empty font (LoadFromMemory); false after
// a message when the stored data is damaged.
bool LoadTemplateFont(TFTfont& font, TTemplateFont which);

} // namespace qlr

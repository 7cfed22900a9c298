#pragma once

// Fonts and helpers the Qt tests of the header, metrics, kerning and
// grayscale dialogs share: copies of real fonts, some with one table
// changed byte for byte, and a way to act on a dialog an entry function shows.
#include "font/byte_order.h"
#include "font/font.h"
#include "support/glyph_ops_support.h"
#include "support/sfnt_builder.h"
#include "support/sfnt_tables.h"
#include "support/test_paths.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace dialogtest {

using qlrtest::Bytes;

inline std::unique_ptr<qlr::TFTfont> LoadFont(const std::string& path) {
    if (path.empty())
        return nullptr;
    auto font = std::make_unique<qlr::TFTfont>();
    if (!font->LoadFromFile(path))
        return nullptr;
    return font;
}

inline std::unique_ptr<qlr::TFTfont> SystemFont(const std::string& name) {
    return LoadFont(qlrtest::SystemFont(name));
}

// A font made from the tables of an installed one after edit changed them
// (a table set to no bytes is left out); nullptr when the font is missing.
inline std::unique_ptr<qlr::TFTfont>
EditedFont(const std::string& name, const std::function<void(qlrtest::SfntTables&)>& edit) {
    const std::string path = qlrtest::SystemFont(name);
    if (path.empty())
        return nullptr;
    qlrtest::SfntTables tables = qlrtest::ReadSfntTables(path);
    edit(tables);
    std::vector<qlrtest::TableSpec> specs;
    for (auto& [tag, data] : tables)
        if (!data.empty())
            specs.push_back({tag, data});
    return qlrtest::FontFromImage(qlrtest::BuildSfnt(specs));
}

inline void PutU16At(Bytes& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
}

// DejaVuSans with an OS/2 table of version 0 (its first 78 bytes).
inline std::unique_ptr<qlr::TFTfont> DejaVuWithOs2Version0() {
    return EditedFont("DejaVuSans.ttf", [](qlrtest::SfntTables& t) {
        Bytes& os2 = t["OS/2"];
        os2.resize(78);
        PutU16At(os2, 0, 0);
    });
}

// Apple's kern table: a 32-bit version and one format 0 subtable of one pair.
inline Bytes AppleKernTable() {
    Bytes b;
    qlrtest::PutU32(b, 0x00010000);
    qlrtest::PutU32(b, 1);
    qlrtest::PutU32(b, 8 + 8 + 6); // subtable length
    qlrtest::PutU16(b, 0);         // coverage: horizontal, format 0
    qlrtest::PutU16(b, 0);         // tuple index
    for (uint32_t v : {1u, 6u, 0u, 0u})
        qlrtest::PutU16(b, v);
    for (uint32_t v : {36u, 57u, uint32_t(uint16_t(-80))})
        qlrtest::PutU16(b, v);
    return b;
}

// A kern table of 16-bit version with the given subtables, each a list of
// (left, right, value); a subtable of format 2 when its list is empty.
inline Bytes KernTable(const std::vector<std::vector<std::array<int, 3>>>& subtables) {
    Bytes b;
    qlrtest::PutU16(b, 0);
    qlrtest::PutU16(b, uint32_t(subtables.size()));
    for (const auto& pairs : subtables) {
        if (pairs.empty()) {
            // A format 2 subtable: its header, then rowWidth and the three
            // offsets of an empty class kerning body.
            for (uint32_t v : {0u, 14u, 0x0201u, 0u, 0u, 0u, 0u})
                qlrtest::PutU16(b, v);
            continue;
        }
        const auto n = uint32_t(pairs.size());
        for (uint32_t v : {0u, 14u + 6u * n, 1u, n, 0u, 0u, 0u})
            qlrtest::PutU16(b, v);
        for (const auto& p : pairs)
            for (int v : p)
                qlrtest::PutU16(b, uint32_t(uint16_t(v)));
    }
    return b;
}

// Runs act on the dialog of type D that the next modal loop shows (an
// entry function's exec). act must close it. *seen tells whether it came.
template <typename D>
void WhenShown(std::function<void(D*)> act, bool* seen) {
    *seen = false;
    QTimer::singleShot(0, [act = std::move(act), seen] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *seen = true;
        act(dialog);
    });
}

} // namespace dialogtest

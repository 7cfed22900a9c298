/*
 * Moves whole selected glyphs between a font and the system clipboard under one private MIME
 * format. Copying asks the font for a byte block of its selection and stores those bytes on the
 * clipboard; pasting reads the bytes back and hands them to the font, which decides whether the
 * block is valid. The format name comes from one helper, so the writer and both readers use the
 * same string.
 */
#include "app/glyph_commands.h"

#include "font/font.h"
#include "font/glyf.h"
#include "font/glyph_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <span>

namespace glyph_commands {

namespace {
QString GlyphSelectionFormat() {
    return QLatin1String(qlr::kGlyphSelectionFormat);
}
} // namespace

void CopyGlyphsToClipboard(qlr::TFTfont& font) {
    // Nothing selected: what the clipboard holds is worth more than nothing.
    if (!font.HasGlyf || !font.Glyf || font.Glyf->GetSelectedCount() == 0)
        return;
    // CopyGlyphs builds the block from the current selection; its size is cast to qsizetype
    // because QByteArray takes that type.
    const std::vector<uint8_t> block = font.CopyGlyphs();
    auto* data = new QMimeData;
    data->setData(GlyphSelectionFormat(), QByteArray(reinterpret_cast<const char*>(block.data()),
                                                     static_cast<qsizetype>(block.size())));
    // The clipboard takes ownership of the QMimeData, which is why it is created with new and
    // never deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

bool PasteGlyphsFromClipboard(qlr::TFTfont& font) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(GlyphSelectionFormat()))
        return false;
    const QByteArray block = data->data(GlyphSelectionFormat());
    // The span only views the QByteArray's bytes; block lives until PasteGlyphs returns, so the
    // view stays valid for the whole call.
    return font.PasteGlyphs(std::span(reinterpret_cast<const uint8_t*>(block.constData()),
                                      static_cast<size_t>(block.size())));
}

bool ClipboardHasGlyphs() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(GlyphSelectionFormat());
}

} // namespace glyph_commands

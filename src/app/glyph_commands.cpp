#include "app/glyph_commands.h"

#include "font/font.h"
#include "font/glyf.h"
#include "font/glyph_clipboard.h"
#include "font/template_fonts.h"
#include "undo/undo_store.h"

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

bool InsertGlyphs(qlr::TFTfont& font, int mode, int count) {
    return font.InsertGlyphs(mode, count);
}

bool DeleteGlyphs(qlr::TFTfont& font) {
    return font.DeleteGlyphs();
}

bool ClearGlyphs(qlr::TFTfont& font) {
    return font.ClearGlyphs();
}

QByteArray CopyGlyphs(qlr::TFTfont& font) {
    const std::vector<uint8_t> block = font.CopyGlyphs();
    return QByteArray(reinterpret_cast<const char*>(block.data()),
                      static_cast<qsizetype>(block.size()));
}

bool PasteGlyphs(qlr::TFTfont& font, const QByteArray& block) {
    return font.PasteGlyphs(std::span(reinterpret_cast<const uint8_t*>(block.constData()),
                                      static_cast<size_t>(block.size())));
}

qlr::TtwkUndoRedoRepeat& UndoStore(qlr::TFTfont& font) {
    return font.UndoStore;
}

bool LoadTemplate(qlr::TFTfont& font, TTemplate which) {
    return qlr::LoadTemplateFont(font, which == TTemplate::Symbol ? qlr::TTemplateFont::Symbol
                                                                  : qlr::TTemplateFont::Unicode);
}

void CopyGlyphsToClipboard(qlr::TFTfont& font) {
    // Nothing selected: what the clipboard holds is worth more than nothing.
    if (!font.HasGlyf || !font.Glyf || font.Glyf->GetSelectedCount() == 0)
        return;
    auto* data = new QMimeData;
    data->setData(GlyphSelectionFormat(), CopyGlyphs(font));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool PasteGlyphsFromClipboard(qlr::TFTfont& font) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(GlyphSelectionFormat()))
        return false;
    return PasteGlyphs(font, data->data(GlyphSelectionFormat()));
}

bool ClipboardHasGlyphs() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(GlyphSelectionFormat());
}

} // namespace glyph_commands

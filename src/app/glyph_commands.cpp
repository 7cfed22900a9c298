#include "app/glyph_commands.h"

#include "font/font.h"
#include "undo/undo_store.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <map>

// TEMPORARY: stand-ins until the font's glyph operations are merged.
namespace glyph_commands {

bool InsertGlyphs(qlr::TFTfont&, int, int) {
    return false;
}
bool DeleteGlyphs(qlr::TFTfont&) {
    return false;
}
bool ClearGlyphs(qlr::TFTfont&) {
    return false;
}
QByteArray CopyGlyphs(qlr::TFTfont&) {
    return {};
}
void PasteGlyphs(qlr::TFTfont&, const QByteArray&) {}
qlr::TtwkUndoRedoRepeat& UndoStore(qlr::TFTfont& font) {
    static std::map<qlr::TFTfont*, qlr::TtwkUndoRedoRepeat> stores;
    return stores[&font];
}
bool LoadTemplate(qlr::TFTfont&, TTemplate) {
    return false;
}

void CopyGlyphsToClipboard(qlr::TFTfont& font) {
    auto* data = new QMimeData;
    data->setData(QLatin1String(kGlyphSelectionFormat), CopyGlyphs(font));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool PasteGlyphsFromClipboard(qlr::TFTfont& font) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(QLatin1String(kGlyphSelectionFormat)))
        return false;
    PasteGlyphs(font, data->data(QLatin1String(kGlyphSelectionFormat)));
    return true;
}

bool ClipboardHasGlyphs() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QLatin1String(kGlyphSelectionFormat));
}

} // namespace glyph_commands

/*
 * Maps command object names to icons through one static table, preferring the desktop icon theme
 * and falling back to SVG drawings in the Qt resources. CommandIcon finds a name by a linear walk
 * and builds its icon. ApplyCommandIcons walks the same table and sets icons on the matching
 * actions of a name-keyed hash. The table is built on the first call and shared by both.
 */
#include "app/app_icons.h"

#include <QAction>

namespace app_icons {

namespace {

// For example, "repeat" becomes ":/icons/repeat.svg".
QString BundledPath(const char* name) {
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

} // namespace

// The list is a function-local static: it is built once on first use, and every call returns a
// reference to that same list.
const QList<TCommandIcon>& CommandIcons() {
    // Commands with a standard freedesktop name take the desktop's icon; what no
    // icon theme knows (font installation, editor modes and displays) is ours only,
    // so the drawing toolbar looks the same on every desktop.
    static const QList<TCommandIcon> icons = {
        {"TBButtonNew", "document-new", "document-new"},
        {"FileNewItem", "document-new", "document-new"},
        {"TBButtonOpenInstalledFont", "", "font-installed"},
        {"FileInstalledFontItem", "", "font-installed"},
        {"TBButtonOpenFontFile", "document-open", "document-open"},
        {"FileFontFileItem", "document-open", "document-open"},
        {"TBButtonClose", "document-close", "document-close"},
        {"FileCloseItem", "document-close", "document-close"},
        {"TBButtonSave", "document-save", "document-save"},
        {"FileSaveItem", "document-save", "document-save"},
        {"FileSaveAsItem", "document-save-as", "document-save"},
        {"TBButtonSaveAll", "document-save-all", "document-save-all"},
        {"FileSaveAllItem", "document-save-all", "document-save-all"},
        {"TBButtonPrint", "", "print-glyphs"},
        {"FilePrintItem", "", "print-glyphs"},
        {"FileExitItem", "application-exit", ""},
        {"TBButtonCut", "edit-cut", "edit-cut"},
        {"CutItem", "edit-cut", "edit-cut"},
        {"TBButtonCopy", "edit-copy", "edit-copy"},
        {"CopyItem", "edit-copy", "edit-copy"},
        {"TBButtonPaste", "edit-paste", "edit-paste"},
        {"PasteItem", "edit-paste", "edit-paste"},
        {"TBButtonUndo", "edit-undo", "edit-undo"},
        {"UndoItem", "edit-undo", "edit-undo"},
        {"TBButtonRedo", "edit-redo", "edit-redo"},
        {"RedoItem", "edit-redo", "edit-redo"},
        {"TBButtonRepeat", "", "repeat"},
        {"RepeatItem", "", "repeat"},
        {"mmEditOptionsItem", "preferences-system", ""},
        {"TBButtonTestInstallFont", "", "font-test"},
        {"FontTestItem", "", "font-test"},
        {"TBButtonPermanentInstallFont", "", "font-install"},
        {"FontInstallItem", "", "font-install"},
        {"Properties1", "document-properties", ""},
        {"GlyphDeleteItem", "edit-delete", ""},
        {"GlyphSelectAll", "edit-select-all", ""},
        {"ContoursImportImageItem", "insert-image", ""},
        {"TBRedrawOverviews", "view-refresh", "view-refresh"},
        {"ViewUpdateWindowsItem", "view-refresh", "view-refresh"},
        {"TBZoomIn", "zoom-in", "zoom-in"},
        {"TBZoomOut", "zoom-out", "zoom-out"},
        {"TBCenter", "", "center-glyph"},
        {"TBShowGrid", "", "grid"},
        {"TBSnapToGrid", "", "snap"},
        {"TBShowBearings", "", "bearings"},
        {"TBContour", "", "contour-mode"},
        {"TBPoint", "", "point-mode"},
        {"TBShowAllPoints", "", "all-points"},
        {"TBShowOnPoints", "", "on-points"},
        {"Contents1", "help-contents", ""},
        {"About1", "help-about", ""},
    };
    return icons;
}

QIcon CommandIcon(const QString& itemName) {
    // The first entry with a matching name wins; a name not in the table gives a null icon.
    for (const TCommandIcon& entry : CommandIcons()) {
        if (itemName != QLatin1String(entry.item))
            continue;
        // An empty string marks a missing part, so testing the first character treats "" as
        // absent. Without a bundled drawing the fallback is a null icon.
        const QIcon bundled = entry.bundled[0] ? QIcon(BundledPath(entry.bundled)) : QIcon();
        if (!entry.theme[0])
            return bundled;
        // fromTheme gives the theme's icon when the current theme has that name, else the
        // fallback. For "FileExitItem", which has no drawing, a theme without "application-exit"
        // yields a null icon.
        return QIcon::fromTheme(QString::fromLatin1(entry.theme), bundled);
    }
    return {};
}

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/icons/quillara.svg"));
}

void ApplyCommandIcons(const QHash<QString, QAction*>& items) {
    for (const TCommandIcon& entry : CommandIcons()) {
        // Table entries missing from the hash are skipped; actions that have no table entry are
        // never touched.
        QAction* action = items.value(QString::fromLatin1(entry.item), nullptr);
        if (!action)
            continue;
        // The lookup uses the action's objectName, not the hash key, so an action stored under a
        // different key gets the icon of its own object name.
        const QIcon icon = CommandIcon(action->objectName());
        // A null icon leaves the action's existing icon in place.
        if (!icon.isNull())
            action->setIcon(icon);
    }
}

} // namespace app_icons

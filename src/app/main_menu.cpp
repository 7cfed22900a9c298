/*
 * Holds the main window's whole menu bar as one constant table and gives names to the separators
 * between items. Each row names its parent by object name, so the rows form a tree: top-level
 * menus have an empty parent, and submenus such as Open, Reopen, General and Toolbars are rows
 * with isMenu set that other rows name as their parent. In the table every parent row comes before
 * its children, and rows follow display order within each menu. SeparatorNameBefore gives a
 * separator a name derived from the item that follows it, with one fixed exception.
 */
#include "app/main_menu.h"

namespace {
// The columns are: object name, parent name, caption, shortcut, status hint, separator before, and
// is-menu. The '&' in a caption marks the accelerator letter, so "Sa&ve All" uses v and "E&xit"
// uses x. Ctrl+O sits on Installed Font..., an item inside the Open submenu, not on Open itself.
// The Reopen menu has no child rows here. Each true separatorBefore flag starts a new group in its
// menu, for example before Print... and Exit. Several hints are empty strings, and such items have
// no status-bar text.
const std::vector<MenuItemSpec> kItems = {
    {"File1", "", "&File", "", "File related commands such as Open and Save", false, true},
    {"FileNewItem", "File1", "&New...", "Ctrl+N", "Create a new file...", false, false},
    {"FileOpenItem", "File1", "&Open", "", "Open an existing font", false, true},
    {"FileInstalledFontItem", "FileOpenItem", "&Installed Font...", "Ctrl+O",
     "Open an installed font", false, false},
    {"FileFontFileItem", "FileOpenItem", "&Font File...", "", "Open an existing font file", false,
     false},
    {"RecentClosedFilesMenuItem", "File1", "&Reopen", "", "Reopen a font file", false, true},
    {"FileSaveItem", "File1", "&Save", "Ctrl+S", "Save current file", false, false},
    {"FileSaveAsItem", "File1", "Save &As...", "", "Save current file as...", false, false},
    {"FileSaveAllItem", "File1", "Sa&ve All", "", "Save all files", false, false},
    {"FileCloseItem", "File1", "&Close", "", "Close current font file", false, false},
    {"FileCloseAllItem", "File1", "C&lose All", "", "Close all files", false, false},
    {"FilePrintItem", "File1", "&Print...", "Ctrl+P", "Print glyphs...", true, false},
    {"FileExitItem", "File1", "E&xit", "", "Exit the application", true, false},

    {"Edit1", "", "&Edit", "", "Edit related commands", false, true},
    {"UndoItem", "Edit1", "&Undo", "Ctrl+Z", "", false, false},
    {"RedoItem", "Edit1", "&Redo", "Ctrl+Y", "", false, false},
    {"RepeatItem", "Edit1", "Repea&t", "Ctrl+R", "", false, false},
    {"CutItem", "Edit1", "Cu&t", "Ctrl+X", "Cut to clipboard", true, false},
    {"CopyItem", "Edit1", "&Copy", "Ctrl+C", "Copy to clipboard", false, false},
    {"PasteItem", "Edit1", "&Paste", "Ctrl+V", "Paste from clipboard", false, false},
    {"mmEditPasteSpecialItem", "Edit1", "Paste &Special...", "", "Paste special from clipboard",
     false, false},
    {"mmEditOptionsItem", "Edit1", "&Options...", "", "The quillara options", true, false},

    {"Font1", "", "Fon&t", "", "Font related commands", false, true},
    {"FontTestItem", "Font1", "&Test...", "", "Test current font", false, false},
    {"FontInstallItem", "Font1", "&Install...", "", "Install current font", false, false},
    {"Properties1", "Font1", "&Info...", "", "View font info", true, false},
    {"Advanced1", "Font1", "Ge&neral", "", "Advanced commands", false, true},
    {"mmHeaderItem", "Advanced1", "&Header..", "", "Header specific information", false, false},
    {"mmGeneralMetricsItem", "Advanced1", "&Metrics...", "", "Metrics specific information", false,
     false},
    {"AdvancedPlatformItem", "Advanced1", "&Platform...", "", "Platform options", false, false},
    {"AdvancedNameItem", "Advanced1", "&Name...", "", "Font name and other info", false, false},
    {"AdvancedPostItem", "Advanced1", "P&ost...", "", "Postscript glyph names", false, false},
    {"AdvancedCmapItem", "Advanced1", "&Cmap...", "", "Mapping characters to glyphs", false, false},
    {"mmGeneralKerningItem", "Advanced1", "&Kerning...", "", "Change distance between glyphs",
     false, false},
    {"mmGeneralGrayscaleItem", "Advanced1", "&Grayscale...", "", "", false, false},

    {"Glyph1", "", "&Glyph", "", "Glyph related commands", false, true},
    {"GlyphInsertItem", "Glyph1", "&Insert...", "", "Insert glyphs", false, false},
    {"GlyphDeleteItem", "Glyph1", "&Delete", "", "Delete selected glyphs", false, false},
    {"GlyphClearItem", "Glyph1", "&Clear", "", "Clear selected glyphs", false, false},
    {"GlyphSelectAll", "Glyph1", "Select &All", "Ctrl+A", "Select all glyphs", true, false},
    {"GlyphClearSelection", "Glyph1", "Clear &Selection", "", "Delete the selected glyphs", false,
     false},
    {"mmGlyphMakeSimpleItem", "Glyph1", "&Make Simple", "",
     "Change composite glyphs to simple glyphs", true, false},

    {"mmModeItem", "", "&Mode", "", "Mode related commands", false, true},
    {"mmModeContourItem", "mmModeItem", "&Contour", "", "Contour Mode", false, false},
    {"mmModePointItem", "mmModeItem", "&Point", "", "Point Mode", false, false},

    {"Contours1", "", "&Contours", "", "Contour related commands", false, true},
    {"ContoursNewUserDefinedItem", "Contours1", "&New...", "", "", false, false},
    {"ContoursDeleteItem", "Contours1", "&Delete", "", "Delete selected Contour(s)", false, false},
    {"ContoursChangeDirectionItem", "Contours1", "&Change Direction", "",
     "Change the direction of the selected contour(s)", false, false},
    {"ContoursImportImageItem", "Contours1", "&Import Image...", "", "", true, false},

    {"Points1", "", "&Points", "", "Point related commands", false, true},
    {"PointsAddItem", "Points1", "&Add", "", "Add Points between selected Points", false, false},
    {"PointsDeleteItem", "Points1", "&Delete", "", "Delete selected Points", false, false},
    {"PointsOnCurveItem", "Points1", "&On Curve", "", "Set selected Points On Curve", false, false},
    {"PointsOffCurveItem", "Points1", "O&ff Curve", "", "Set selected Points Off Curve", false,
     false},

    {"View1", "", "&View", "", "View related commands", false, true},
    {"Toolbars1", "View1", "&Toolbars", "", "All available toolbars", false, true},
    {"ViewTBMenuItem", "Toolbars1", "&Menu", "", "The menu toolbar", false, false},
    {"ViewTBDrawingItem", "Toolbars1", "&Drawing", "", "The drawing toolbar", false, false},
    {"ViewTBSamplesItem", "Toolbars1", "&Samples", "", "The samples toolbar", false, false},
    {"ViewTBTransformationItem", "Toolbars1", "&Transformation", "", "The transformation toolbar",
     false, false},
    {"ViewStatusBar", "View1", "Statusbar", "", "The statusbar", true, false},
    {"ViewOverviewItem", "View1", "&Overview...", "", "", true, false},
    {"GridItem", "View1", "&Grid Options...", "", "Change grid options", true, false},
    {"ViewUpdateWindowsItem", "View1", "&Refresh", "F5", "Repaint all windows", true, false},

    {"Utilities1", "", "&Utilities", "", "", false, true},
    {"UtilitiesFixMappingsItem", "Utilities1", "&Fix Mappings", "", "", false, false},

    {"Window1", "", "&Window", "", "Window related commands such as Tile and Cascade", false, true},
    {"WindowCascadeItem", "Window1", "&Cascade", "", "Arrange windows to overlap", false, false},
    {"WindowTileItem", "Window1", "&Tile", "", "Arrange windows without overlap", false, false},
    {"WindowArrangeItem", "Window1", "&Arrange Icons", "",
     "Arrange window icons at bottom of main window", false, false},
    {"WindowMinimizeItem", "Window1", "&Minimize All", "", "Minimize all windows", false, false},

    {"Help2", "", "&Help", "", "Help commands", false, true},
    {"TipoftheDay1", "Help2", "&Tip of the Day...", "", "Read those great tips!", false, false},
    {"Contents1", "Help2", "&Contents", "", "Show helpfile", true, false},
    {"SearchforHelpOn1", "Help2", "&Search for Help On", "", "Search in helpfile", false, false},
    {"NewVersion1", "Help2", "&New Version...", "", "Get your free update...", true, false},
    {"About1", "Help2", "&About QLR...", "", "Show about box", true, false},
};
} // namespace

// The table is a static object, so the reference and its char pointers stay valid for the whole
// program run.
const std::vector<MenuItemSpec>& MainMenuItems() {
    return kItems;
}

// Builds the name a separator gets from the item it precedes, so code that shows or hides an item
// can find its separator.
QString SeparatorNameBefore(const QString& itemName) {
    // The separator before Make Simple keeps the fixed name "mmN11", so any lookup of that
    // separator must use this name and not the derived one.
    if (itemName == QLatin1String("mmGlyphMakeSimpleItem"))
        return QStringLiteral("mmN11");
    // For example, "FilePrintItem" gives "sep_FilePrintItem".
    return QStringLiteral("sep_") + itemName;
}

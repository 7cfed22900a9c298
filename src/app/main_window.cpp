/*
 * Builds the main window's frame: the MDI area, a menu bar made from the table of menu item specs,
 * two toolbars, a two-panel status bar and two floating tool windows, then connects commands to
 * them. Menu items and toolbar buttons are stored under their object names in items_, and submenus
 * in menus_, so later steps reach them by name with Item and Menu. This makes the build order
 * matter: the reopen items need the submenu, the undo drop-downs need the toolbar buttons, and the
 * commands need all of them. The View menu and the toolbar popup re-read bar visibility each time
 * they open, and the Window menu rebuilds its window list each time it opens.
 */
#include "app/main_window.h"

#include "app/document_window.h"
#include "app/main_editor_host.h"
#include "app/main_menu.h"
#include "app/transform_tool_window.h"
#include "platform/settings.h"
#include "platform/settings_store.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <utility>

// The steps run in dependency order: the drop-downs, connections and reopen list below look up
// actions that the Build steps registered by name.
TQLRMainForm::TQLRMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("QLRMainForm"));
    setWindowTitle(QStringLiteral(QLR_PRODUCT_NAME) + QLatin1Char(' ') +
                   QStringLiteral(QLR_PRODUCT_VERSION));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    // The dark palette brush gives the empty MDI area its background.
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);
    resize(668, 354 + 120);

    BuildMenus();
    BuildToolbars();
    BuildStatusBar();
    // Tool windows must exist before ConnectCommands, which wires the transformation toggle to
    // transformWindow_.
    BuildToolWindows();
    editorHost_ = new TMainEditorHost(*this);
    // Needs the RecentClosedFilesMenuItem submenu made by BuildMenus.
    BuildReopenItems();
    // Needs the TBButtonUndo and TBButtonRedo buttons made by BuildToolbars.
    BuildUndoDropDowns();

    // Items the program never offers.
    for (const char* hidden : {"mmEditPasteSpecialItem", "mmN11", "mmGlyphMakeSimpleItem"})
        if (QAction* a = Item(QString::fromLatin1(hidden)))
            a->setVisible(false);

    // The connection helpers use the Item lookups directly, so every name they use must have been
    // registered by the Build steps above.
    ConnectCommands();
    ConnectEditorCommands();
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TQLRMainForm::SubWindowActivated);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TQLRMainForm::ClipboardChanged);

    // The stored list is loaded only after the reopen items exist, so RebuildReopenMenu has
    // actions to fill; UpdateMenuItems then sets the first enabled states.
    reopenList_.Load(qlr::CurrentSettingsStore());
    RebuildReopenMenu();
    UpdateMenuItems();
}

TQLRMainForm::~TQLRMainForm() {
    // State is stored while the windows and bars it may read still exist.
    StoreStateAtExit();
    // The windows go first, while every member they may reach is still here,
    // and without activation signals reaching a half-destroyed window.
    disconnect(mdiArea_, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    // Windows that report while they go find no active window.
    QMdiArea* area = std::exchange(mdiArea_, nullptr);
    // Deleting the area destroys its sub-windows as Qt children before the QMainWindow base
    // destructor deletes the other children.
    delete area;
}

QAction* TQLRMainForm::Item(const QString& name) const {
    // Unknown names give null, not an entry added to the hash.
    return items_.value(name, nullptr);
}

QMenu* TQLRMainForm::Menu(const QString& name) const {
    return menus_.value(name, nullptr);
}

// Only indexes 0 and 1 exist; any other index gives null.
QLabel* TQLRMainForm::StatusPanel(int index) const {
    return index >= 0 && index < 2 ? statusPanels_[size_t(index)] : nullptr;
}

// Specs are taken in table order, and a parent is looked up in menus_ as it is built, so each
// spec's parent menu must come earlier in the table. A non-menu spec needs a parent, because its
// action is added to that menu.
void TQLRMainForm::BuildMenus() {
    for (const MenuItemSpec& spec : MainMenuItems()) {
        const QString name = QString::fromLatin1(spec.name);
        const QString parentName = QString::fromLatin1(spec.parent);
        QMenu* parentMenu = parentName.isEmpty() ? nullptr : menus_.value(parentName);
        // Only items inside a menu get a separator; a top-level menu has nowhere to put one. The
        // separator is registered by name too, so it can be found with Item.
        if (spec.separatorBefore && parentMenu) {
            QAction* sep = parentMenu->addSeparator();
            sep->setObjectName(SeparatorNameBefore(name));
            items_.insert(sep->objectName(), sep);
        }
        QAction* action = nullptr;
        if (spec.isMenu) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(QString::fromUtf8(spec.caption))
                                     : menuBar()->addMenu(QString::fromUtf8(spec.caption));
            menu->setObjectName(name);
            menus_.insert(name, menu);
            // A submenu's own action is registered under the same name as the menu, so Item(name)
            // and Menu(name) both reach it.
            action = menu->menuAction();
        } else {
            action = parentMenu->addAction(QString::fromUtf8(spec.caption));
            // An empty shortcut text means the item has no shortcut.
            if (spec.shortcut[0])
                action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
        }
        action->setObjectName(name);
        // The hint becomes a status tip, which event() routes to status panel 0.
        action->setStatusTip(QString::fromUtf8(spec.hint));
        items_.insert(name, action);
    }
    // These View items show whether a bar is visible; UpdateViewChecks sets their checks.
    for (const char* toggle : {"ViewTBMenuItem", "ViewTBDrawingItem", "ViewTBSamplesItem",
                               "ViewTBTransformationItem", "ViewStatusBar"})
        Item(QString::fromLatin1(toggle))->setCheckable(true);
    for (const char* mode : {"mmModeContourItem", "mmModePointItem"})
        Item(QString::fromLatin1(mode))->setCheckable(true);
}

QAction* TQLRMainForm::AddToolButton(QToolBar* bar, const QString& name, const QString& text,
                                     const QString& hint, bool checkable) {
    QAction* a = bar->addAction(text);
    a->setObjectName(name);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    a->setCheckable(checkable);
    items_.insert(name, a);
    return a;
}

void TQLRMainForm::BuildToolbars() {
    toolbarMenu_ = addToolBar(QStringLiteral("Menu"));
    toolbarMenu_->setObjectName(QStringLiteral("ToolbarMenu"));
    struct Button {
        const char* name;
        const char* text;
        const char* hint;
        bool separatorAfter;
    };
    // separatorAfter puts a separator after that button, which splits the bar into file, print,
    // clipboard, history and font groups.
    const Button menuButtons[] = {
        {"TBButtonNew", "New", "Create a new file...", false},
        {"TBButtonOpenInstalledFont", "Installed", "Open an installed font...", false},
        {"TBButtonOpenFontFile", "Open", "Open an existing font file...", false},
        {"TBButtonClose", "Close", "Close current font file", false},
        {"TBButtonSave", "Save", "Save current font file", false},
        {"TBButtonSaveAll", "Save All", "Save all font files", true},
        {"TBButtonPrint", "Print", "Print glyphs...", true},
        {"TBButtonCut", "Cut", "Cut to clipboard", false},
        {"TBButtonCopy", "Copy", "Copy to clipboard", false},
        {"TBButtonPaste", "Paste", "Paste from clipboard", true},
        {"TBButtonUndo", "Undo", "undo...", false},
        {"TBButtonRedo", "Redo", "redo...", false},
        {"TBButtonRepeat", "Repeat", "repeat...", true},
        {"TBButtonTestInstallFont", "Test", "Test current font", false},
        {"TBButtonPermanentInstallFont", "Install", "Install current font", false},
        {"TBRedrawOverviews", "Refresh", "Repaint all windows", false},
    };
    for (const Button& b : menuButtons) {
        AddToolButton(toolbarMenu_, QString::fromLatin1(b.name), QString::fromLatin1(b.text),
                      QString::fromLatin1(b.hint));
        if (b.separatorAfter)
            toolbarMenu_->addSeparator();
    }

    // The break puts the drawing toolbar on its own row below the menu toolbar.
    addToolBarBreak();
    toolbarDrawing_ = addToolBar(QStringLiteral("Drawing"));
    toolbarDrawing_->setObjectName(QStringLiteral("ToolbarDrawing"));
    // Zoom in is checkable, so it stays pressed until it is released again.
    AddToolButton(toolbarDrawing_, QStringLiteral("TBZoomIn"), QStringLiteral("Zoom in"),
                  QStringLiteral("Zoom in"), true);
    AddToolButton(toolbarDrawing_, QStringLiteral("TBZoomOut"), QStringLiteral("Zoom out"),
                  QStringLiteral("Zoom out"));
    toolbarDrawing_->addSeparator();
    zoomBox_ = new QLineEdit(QStringLiteral("20.00"), toolbarDrawing_);
    zoomBox_->setObjectName(QStringLiteral("TBEditZoomFactor"));
    zoomBox_->setToolTip(QStringLiteral("Current zooming factor in percentage"));
    zoomBox_->setMaximumWidth(60);
    // The action holding the line edit is named but is not stored in items_.
    QAction* zoomAction = toolbarDrawing_->addWidget(zoomBox_);
    zoomAction->setObjectName(QStringLiteral("TBEditZoomFactorAction"));
    toolbarDrawing_->addSeparator();
    AddToolButton(toolbarDrawing_, QStringLiteral("TBCenter"), QStringLiteral("Center"),
                  QStringLiteral("Center Glyph"));
    AddToolButton(toolbarDrawing_, QStringLiteral("TBShowGrid"), QStringLiteral("Grid"),
                  QStringLiteral("Show Grid"), true);
    AddToolButton(toolbarDrawing_, QStringLiteral("TBSnapToGrid"), QStringLiteral("Snap"),
                  QStringLiteral("Snap to userdefined gridlines"), true);
    // Bearings starts switched on.
    AddToolButton(toolbarDrawing_, QStringLiteral("TBShowBearings"), QStringLiteral("Bearings"),
                  QStringLiteral("Show bearings"), true)
        ->setChecked(true);
    toolbarDrawing_->addSeparator();
    // A QActionGroup is exclusive by default, so exactly one of Contour and Point stays checked;
    // Contour is checked at start.
    auto* modes = new QActionGroup(this);
    modes
        ->addAction(AddToolButton(toolbarDrawing_, QStringLiteral("TBContour"),
                                  QStringLiteral("Contour"), QStringLiteral("Contour Mode"), true))
        ->setChecked(true);
    modes->addAction(AddToolButton(toolbarDrawing_, QStringLiteral("TBPoint"),
                                   QStringLiteral("Point"), QStringLiteral("Point Mode"), true));
    toolbarDrawing_->addSeparator();
    // In the same way, All and On-curve points exclude each other, with All checked at start.
    auto* display = new QActionGroup(this);
    display
        ->addAction(AddToolButton(toolbarDrawing_, QStringLiteral("TBShowAllPoints"),
                                  QStringLiteral("All"), QStringLiteral("Show All Points"), true))
        ->setChecked(true);
    display->addAction(AddToolButton(toolbarDrawing_, QStringLiteral("TBShowOnPoints"),
                                     QStringLiteral("On"), QStringLiteral("Show on curve Points"),
                                     true));

    // The toolbars' own popup: which bars are shown.
    toolbarsPopup_ = new QMenu(this);
    toolbarsPopup_->setObjectName(QStringLiteral("PMToolbars"));
    // Each bar asks for a custom context menu. The handler refreshes the popup's checks first, so
    // they match the bars' current visibility, and then runs the popup at the click point mapped
    // to screen coordinates.
    for (QToolBar* bar : {toolbarMenu_, toolbarDrawing_}) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint& pos) {
            UpdateViewChecks();
            toolbarsPopup_->exec(bar->mapToGlobal(pos));
        });
    }
}

void TQLRMainForm::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // Panel 0 has a minimum width of 400 and no stretch. Panel 1 has a minimum width of 50 and
    // stretch 1, so it takes the rest of the bar's width.
    for (size_t i = 0; i < 2; ++i) {
        statusPanels_[i] = new QLabel(this);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanels_[i]->setMinimumWidth(i == 0 ? 400 : 50);
        statusBar()->addWidget(statusPanels_[i], i == 0 ? 0 : 1);
    }
}

bool TQLRMainForm::event(QEvent* event) {
    // The hint of the menu item or button under the mouse goes to the first
    // panel, and the empty hint sent when the mouse leaves it (or its menu
    // closes) clears the panel again. The status bar's own temporary message
    // would hide both panels.
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        // Accepting the event here stops QMainWindow from showing the tip as a temporary status
        // message.
        return true;
    }
    return QMainWindow::event(event);
}

void TQLRMainForm::BuildToolWindows() {
    transformWindow_ = new TTransformToolWindow(this);
    addDockWidget(Qt::RightDockWidgetArea, transformWindow_);
    // The transformation window starts floating and hidden; the View toggle shows it.
    transformWindow_->setFloating(true);
    transformWindow_->hide();

    newContourWindow_ = new QDockWidget(QStringLiteral("New Contour"), this);
    newContourWindow_->setObjectName(QStringLiteral("TWApplyCancel"));
    // The window can be moved and floated but has no close feature, and it allows no dock area, so
    // it can only float.
    newContourWindow_->setFeatures(QDockWidget::DockWidgetMovable |
                                   QDockWidget::DockWidgetFloatable);
    newContourWindow_->setAllowedAreas(Qt::NoDockWidgetArea);
    auto* buttons = new QWidget(newContourWindow_);
    auto* row = new QHBoxLayout(buttons);
    // Makes one fixed-size 61×22 button in the row; the call order below sets the left-to-right
    // order Apply, Back, Cancel.
    const auto button = [buttons, row](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), buttons);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(61, 22);
        row->addWidget(b);
        return b;
    };
    newContourApply_ = button("ToolbarButton972", "Apply");
    newContourBack_ = button("ToolbarButton973", "Back");
    newContourCancel_ = button("ToolbarButton971", "Cancel");
    newContourWindow_->setWidget(buttons);
    // It is added to a dock area first and only then made floating and hidden, in the same way as
    // the transformation window.
    addDockWidget(Qt::RightDockWidgetArea, newContourWindow_);
    newContourWindow_->setFloating(true);
    newContourWindow_->hide();
}

void TQLRMainForm::BuildReopenItems() {
    QMenu* reopen = Menu(QStringLiteral("RecentClosedFilesMenuItem"));
    // One hidden action is made for each possible list entry. Each action reads its file name from
    // its data at the moment it is clicked, so RebuildReopenMenu only has to change texts, data
    // and visibility, with no reconnecting.
    for (size_t i = 0; i < reopenItems_.size(); ++i) {
        QAction* a = reopen->addAction(QString());
        a->setObjectName(QStringLiteral("ReopenItem%1").arg(i));
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, a] { ReopenFile(a->data().toString()); });
        reopenItems_[i] = a;
    }
}

void TQLRMainForm::BuildUndoDropDowns() {
    // The undo and redo buttons drop down the names of the actions they would
    // take back; picking the n-th takes back the first n together.
    for (bool redo : {false, true}) {
        QAction* button =
            Item(redo ? QStringLiteral("TBButtonRedo") : QStringLiteral("TBButtonUndo"));
        auto* list = new QMenu(this);
        list->setObjectName(redo ? QStringLiteral("RedoList") : QStringLiteral("UndoList"));
        // The list is cleared and refilled each time it is about to open, so it always shows the
        // active window's current history.
        connect(list, &QMenu::aboutToShow, this, [this, list, redo] {
            list->clear();
            const QStringList names = UndoListNames(redo);
            for (int i = 0; i < names.size(); ++i) {
                QAction* entry = list->addAction(names[i]);
                // Entry i counts from zero, so picking it takes i + 1 steps; for example, picking
                // the third entry undoes three actions.
                connect(entry, &QAction::triggered, this, [this, redo, i] {
                    if (redo)
                        RedoMultiple(i + 1);
                    else
                        UndoMultiple(i + 1);
                });
            }
        });
        button->setMenu(list);
        // MenuButtonPopup keeps a click on the button's main part as a single undo or redo, while
        // its arrow opens the list.
        if (auto* tool = qobject_cast<QToolButton*>(toolbarMenu_->widgetForAction(button)))
            tool->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void TQLRMainForm::ConnectCommands() {
    // Connects the triggered signal of the action registered under a name. Menu items and their
    // toolbar buttons are wired separately to the same command.
    const auto on = [this](const char* name, auto slot) {
        connect(Item(QString::fromLatin1(name)), &QAction::triggered, this, slot);
    };
    on("FileNewItem", [this] { FileNew(); });
    on("TBButtonNew", [this] { FileNew(); });
    on("FileFontFileItem", [this] { FileOpen(); });
    on("TBButtonOpenFontFile", [this] { FileOpen(); });
    on("FileSaveItem", [this] { FileSave(); });
    on("TBButtonSave", [this] { FileSave(); });
    on("FileSaveAsItem", [this] { FileSaveAs(); });
    on("FileSaveAllItem", [this] { FileSaveAll(); });
    on("TBButtonSaveAll", [this] { FileSaveAll(); });
    on("FileCloseItem", [this] { FileClose(); });
    on("TBButtonClose", [this] { FileClose(); });
    on("FileCloseAllItem", [this] { FileCloseAll(); });
    on("FileExitItem", [this] { close(); });

    on("UndoItem", [this] { EditUndo(); });
    on("TBButtonUndo", [this] { EditUndo(); });
    on("RedoItem", [this] { EditRedo(); });
    on("TBButtonRedo", [this] { EditRedo(); });
    on("RepeatItem", [this] { EditRepeat(); });
    on("TBButtonRepeat", [this] { EditRepeat(); });
    on("CutItem", [this] { EditCut(); });
    on("TBButtonCut", [this] { EditCut(); });
    on("CopyItem", [this] { EditCopy(); });
    on("TBButtonCopy", [this] { EditCopy(); });
    on("PasteItem", [this] { EditPaste(); });
    on("TBButtonPaste", [this] { EditPaste(); });

    on("Properties1", [this] { ShowFontInfo(); });
    on("GlyphInsertItem", [this] { GlyphInsert(); });
    on("GlyphDeleteItem", [this] { GlyphDelete(); });
    // Deleting contours runs the same delete command as deleting glyphs; the active window decides
    // what it removes.
    on("ContoursDeleteItem", [this] { GlyphDelete(); });
    on("GlyphClearItem", [this] { GlyphClear(); });
    on("GlyphSelectAll", [this] { GlyphSelectAll(true); });
    on("GlyphClearSelection", [this] { GlyphSelectAll(false); });
    on("UtilitiesFixMappingsItem", [this] { FixMappings(); });
    ConnectTableCommands();
    ConnectLooksCommands();
    ConnectPrintCommands();
    ConnectInstallCommands();

    on("ViewOverviewItem", [this] { ShowOverviewSettings(); });
    on("GridItem", [this] { ShowGridOptions(); });
    on("ViewUpdateWindowsItem", [this] { RefreshAllWindows(); });
    on("TBRedrawOverviews", [this] { RefreshAllWindows(); });
    on("TBShowGrid", [this] { ToggleGrid(); });
    on("TBSnapToGrid", [this] {
        // The button is on only while an editor is active.
        if (ActiveDocument())
            qlr::CurrentSettings().SnapToGridlines =
                Item(QStringLiteral("TBSnapToGrid"))->isChecked();
    });

    on("WindowCascadeItem", [this] { mdiArea_->cascadeSubWindows(); });
    on("WindowTileItem", [this] { mdiArea_->tileSubWindows(); });
    on("WindowArrangeItem", [this] { ArrangeIcons(); });
    on("WindowMinimizeItem", [this] {
        for (QMdiSubWindow* w : mdiArea_->subWindowList())
            w->showMinimized();
    });

    on("TipoftheDay1", [this] { ShowTipOfTheDay(); });
    on("Contents1", [this] { ShowHelp(); });
    on("SearchforHelpOn1", [this] { ShowHelpSearch(); });
    on("About1", [this] { ShowAbout(); });
    ConnectUpdateCommands();

    // View: the bars and their menu items.
    struct Toggle {
        const char* item;
        QWidget* bar;
    };
    // Each toggle flips its bar's visibility from its current hidden state instead of trusting the
    // action's check, which UpdateViewChecks sets separately before the menus show.
    for (const Toggle& t :
         {Toggle{"ViewTBMenuItem", toolbarMenu_}, Toggle{"ViewTBDrawingItem", toolbarDrawing_},
          Toggle{"ViewTBTransformationItem", transformWindow_},
          Toggle{"ViewStatusBar", statusBar()}}) {
        QAction* item = Item(QString::fromLatin1(t.item));
        QWidget* bar = t.bar;
        connect(item, &QAction::triggered, this, [bar] { bar->setVisible(bar->isHidden()); });
        // The status bar gets no popup entry in this loop; it gets its own entry below the
        // separator, with a different caption.
        if (t.bar != statusBar()) {
            QAction* popupItem = toolbarsPopup_->addAction(item->text());
            popupItem->setCheckable(true);
            // The "PM" prefix lets UpdateViewChecks find the popup's twin of each View item with
            // findChild.
            popupItem->setObjectName(QStringLiteral("PM") + QString::fromLatin1(t.item));
            connect(popupItem, &QAction::triggered, this,
                    [bar] { bar->setVisible(bar->isHidden()); });
        }
    }
    toolbarsPopup_->addSeparator();
    QAction* statusItem = toolbarsPopup_->addAction(QStringLiteral("Statusbar"));
    statusItem->setCheckable(true);
    statusItem->setObjectName(QStringLiteral("PMViewStatusBar"));
    // Unlike the toggles above, this entry sets visibility straight from its check state.
    connect(statusItem, &QAction::triggered, this,
            [this](bool on) { statusBar()->setVisible(on); });
    // View's checks are refreshed and the Window list rebuilt each time the menu is about to open.
    connect(Menu(QStringLiteral("View1")), &QMenu::aboutToShow, this,
            &TQLRMainForm::UpdateViewChecks);
    connect(Menu(QStringLiteral("Window1")), &QMenu::aboutToShow, this,
            &TQLRMainForm::RebuildWindowMenu);
    ConnectSamplesCommands();
}

void TQLRMainForm::UpdateViewChecks() {
    const std::pair<const char*, QWidget*> bars[] = {{"ViewTBMenuItem", toolbarMenu_},
                                                     {"ViewTBDrawingItem", toolbarDrawing_},
                                                     {"ViewTBTransformationItem", transformWindow_},
                                                     {"ViewStatusBar", statusBar()}};
    for (const auto& [name, bar] : bars) {
        const QString item = QString::fromLatin1(name);
        // A bar counts as shown whenever it is not hidden; the popup twin, where one exists, gets
        // the same check.
        Item(item)->setChecked(!bar->isHidden());
        if (QAction* p = toolbarsPopup_->findChild<QAction*>(QStringLiteral("PM") + item))
            p->setChecked(!bar->isHidden());
    }
}

void TQLRMainForm::ToggleGrid() {
    // The sign of gridDistance_ shows whether the grid is on (positive) or off (negative), and its
    // size is the distance. For example, the start value -50 becomes 50 when the button is
    // checked, and goes back to -50 when it is unchecked.
    const int distance = gridDistance_ < 0 ? -gridDistance_ : gridDistance_;
    gridDistance_ = Item(QStringLiteral("TBShowGrid"))->isChecked() ? distance : -distance;
    if (TDocumentWindow* active = ActiveDocument())
        active->Redraw();
}

void TQLRMainForm::RebuildWindowMenu() {
    // The window list below the Window commands, as an MDI frame shows it.
    QMenu* menu = Menu(QStringLiteral("Window1"));
    // The old list entries are removed and deleted later, not at once, because this runs inside
    // the menu's own aboutToShow signal.
    for (QAction* a : windowListItems_) {
        menu->removeAction(a);
        a->deleteLater();
    }
    windowListItems_.clear();
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    windowListItems_ << menu->addSeparator();
    int number = 1;
    for (QMdiSubWindow* w : windows) {
        QString title = w->windowTitle();
        // Doubling '&' keeps a window title from being read as a menu mnemonic.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Only windows 1 to 9 get a digit accelerator; from 10 on the number is plain text.
        QAction* a = menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                                 : QStringLiteral("%1 %2").arg(number).arg(title));
        a->setCheckable(true);
        // The check marks the MDI area's current sub-window.
        a->setChecked(w == mdiArea_->currentSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { mdiArea_->setActiveSubWindow(w); });
        windowListItems_ << a;
        ++number;
    }
}

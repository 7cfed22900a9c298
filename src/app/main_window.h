#pragma once

#include "app/document_window.h"
#include "app/menu_state.h"
#include "app/reopen_list.h"
#include "app/single_instance.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QPushButton;
class QToolBar;
class TDocumentWindow;
class TMainEditorHost;
class TMDIChild;
class TSamplesWindow;
class TTransformToolWindow;

namespace qlr {
class TFTfont;
class TtwkUndoRedoRepeat;
} // namespace qlr

// The main window: menus, toolbars, tool windows, status bar and the MDI area
// holding one overview window per open font and the glyph editors. It owns no
// font; commands find the active font through the window numbers (tags).
class TQLRMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TQLRMainForm(QWidget* parent = nullptr);
    ~TQLRMainForm() override;

    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QLabel* StatusPanel(int index) const;
    QMdiArea* MdiArea() const { return mdiArea_; }
    QToolBar* ToolbarMenu() const { return toolbarMenu_; }
    QToolBar* ToolbarDrawing() const { return toolbarDrawing_; }
    TTransformToolWindow* TransformToolWindow() const { return transformWindow_; }
    QDockWidget* NewContourToolWindow() const { return newContourWindow_; }
    QLineEdit* ZoomBox() const { return zoomBox_; }
    TSamplesWindow* SamplesWindow() const { return samplesWindow_; }
    // What the glyph editors ask of the main window.
    TMainEditorHost* EditorHost() const { return editorHost_; }

    // The file dialogs, replaceable by tests. open returns the chosen file or
    // an empty text; save gets the proposed name and returns false on Cancel
    // (without one, the save dialog the platform installed asks).
    struct TFileDialogs {
        std::function<QString()> open;
        std::function<bool(QString& fileName)> save;
    };
    TFileDialogs& FileDialogs() { return fileDialogs_; }

    // Start-up: names from other instances are taken only once ready.
    bool Ready() const { return ready_; }
    void SetReady(bool ready) { ready_ = ready; }
    // Restores the stored placement and shows the window.
    void RestorePlacement();
    // Without a stored placement the window fills most of its screen, centred.
    void ApplyFirstStartPlacement();
    // The first idle moment: opens the first argument, then the tip of the day.
    void FirstIdle(const QStringList& arguments);
    bool FirstIdlePending() const { return firstIdle_; }
    // A file name handed over by a second start of the program.
    void ReceiveHandOver(const single_instance::TMessage& message);

    // Window numbering and the document windows (document_window.h).
    static int TagOf(const QWidget* child);
    QList<QWidget*> Children() const; // in creation order
    QWidget* ActiveChild() const;
    // The document window of a child, of the active child, and of every child
    // in creation order; null for a widget that is none.
    TDocumentWindow* DocumentOf(const QWidget* child) const;
    TDocumentWindow* ActiveDocument() const;
    QList<TDocumentWindow*> Documents() const;
    // The overview window of the active font (found by the window numbers).
    TMDIChild* ActiveOverview() const;
    QList<TMDIChild*> Overviews() const;
    // Adds a glyph editor window of a font (tag = its overview's tag + 1).
    QMdiSubWindow* AddEditorWindow(TDocumentWindow& editor, int tag);
    // The editor windows (tags not a multiple of 100) of the font of a tag.
    QList<TDocumentWindow*> GlyphEditorsOf(int tag) const;
    int CountGlyphEditors(int tag) const;
    // Before a font-wide glyph operation of the active overview: offers to
    // close the font's editors; false when the user keeps them.
    bool ConfirmCloseGlyphEditors();
    void CloseGlyphEditors(int tag);
    // The font of a tag got a new file name: every window of it follows.
    void FontFileNameChanged(int tag, const QString& fileName);

    // Menu and toolbar states.
    void UpdateMenuItems();
    void UpdateAllUndoObjects();
    // Status panel 0; an empty text clears it.
    void ShowHint(const QString& text);
    bool ClipboardHasGlyphSelection() const;

    // Reopen list.
    const TReopenList& ReopenList() const { return reopenList_; }
    void AddToReopenList(const QString& fileName);
    void RemoveFromReopenList(const QString& fileName);

    // File commands.
    bool OpenFontFile(const QString& fileName);
    TMDIChild* CreateOverviewWindow(const QString& fileName);
    void FileNew();
    void FileOpen();
    void ReopenFile(const QString& fileName);
    bool FileSave();
    bool FileSaveAs();
    void FileSaveAll();
    void FileClose();
    void FileCloseAll();

    // Edit and glyph commands, routed to the active window.
    void RunEditCommand(TEditCommand command);
    void EditUndo();
    void EditRedo();
    void EditRepeat();
    void EditCut();
    void EditCopy();
    void EditPaste();
    QStringList UndoListNames(bool redo);
    void UndoMultiple(int count);
    void RedoMultiple(int count);
    void GlyphDelete();
    void GlyphClear();
    void GlyphInsert();
    void GlyphSelectAll(bool selected);
    void FixMappings();
    // The General menu's table dialogs on the active window's font. A dialog
    // returns true when its OK changed the font (one undoable step).
    void RunTableDialog(bool (*dialog)(QWidget*, qlr::TFTfont&));
    void ConnectTableCommands();
    // The program's icon on its windows and the commands' icons.
    void ConnectLooksCommands();
    // Font > Test, Font > Install and File > Open > Installed Font.
    void ConnectInstallCommands();
    void FontTest();
    void FontInstall();
    void FileInstalledFont();
    void RefreshAllWindows();
    void ConnectSamplesCommands();
    // Reloads the samples font (its file name may have changed) and redraws the strip.
    void RefreshSamples();

    // File > Print and Edit > Options (main_window_print.cpp). The printer
    // keeps the user's printer and page choices for the whole run.
    void ConnectPrintCommands();
    void FilePrint();
    void ShowOptions();
    QPrinter& Printer();

    // Dialogs and help.
    void ShowFontInfo();
    void ShowOverviewSettings();
    void ShowGridOptions();
    void ShowTipOfTheDay();
    // Help > New Version: the update check.
    void NewVersion();
    void ConnectUpdateCommands();
    void ShowAbout();
    void ShowHelp(const QString& page = QString());
    void ShowHelpSearch();

    int GridDistance() const { return gridDistance_; }
    QString LastZoomText() const { return lastZoomText_; }

    // The drawing toolbar's zoom box: entering, leaving and Enter.
    void ZoomBoxEntered();
    void ZoomBoxLeft();
    void ZoomBoxReturn();
    // Releases "Zoom in" and shows the active editor's zoom and point display.
    void ResetZoomInButton();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbars();
    void BuildStatusBar();
    void BuildToolWindows();
    void BuildReopenItems();
    void BuildUndoDropDowns();
    void ConnectCommands();
    void RebuildReopenMenu();
    void RebuildWindowMenu();
    void UpdateViewChecks();
    void ClipboardChanged();
    void SubWindowActivated();
    void StoreStateAtExit();
    QAction* AddToolButton(QToolBar* bar, const QString& name, const QString& text,
                           const QString& hint, bool checkable = false);
    TMenuItemStates CurrentItemStates() const;
    void ApplyItemStates(const TMenuItemStates& states);
    // Several undo or redo steps in the active window's store with one redraw.
    void RunHistorySteps(int count, bool (qlr::TtwkUndoRedoRepeat::*step)());
    void ArrangeIcons();
    void ToggleGrid();
    // Adds a child to the MDI area and remembers its document window.
    QMdiSubWindow* AddChild(QWidget* widget, TDocumentWindow& document);
    void ConnectEditorCommands();
    void RunEditorCommand(TEditorCommand command);

    QMdiArea* mdiArea_ = nullptr;
    // The document window of every child widget, and which of them are overviews.
    QHash<const QWidget*, TDocumentWindow*> documents_;
    QHash<const QWidget*, TMDIChild*> overviews_;
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    std::array<QLabel*, 2> statusPanels_{};
    QToolBar* toolbarMenu_ = nullptr;
    QToolBar* toolbarDrawing_ = nullptr;
    QLineEdit* zoomBox_ = nullptr;
    TTransformToolWindow* transformWindow_ = nullptr;
    TMainEditorHost* editorHost_ = nullptr;
    QDockWidget* newContourWindow_ = nullptr;
    QPushButton* newContourApply_ = nullptr;
    QPushButton* newContourBack_ = nullptr;
    QPushButton* newContourCancel_ = nullptr;
    QMenu* toolbarsPopup_ = nullptr;
    TSamplesWindow* samplesWindow_ = nullptr;
    std::array<QAction*, TReopenList::kMaxEntries> reopenItems_{};
    QList<QAction*> windowListItems_;

    TFileDialogs fileDialogs_;
    struct TPrinterDeleter {
        void operator()(QPrinter* printer) const;
    };
    std::unique_ptr<QPrinter, TPrinterDeleter> printer_;
    TReopenList reopenList_;
    bool ready_ = false;
    bool firstIdle_ = true;
    bool stateStored_ = false;
    int gridDistance_ = -50;
    QString lastZoomText_;
};

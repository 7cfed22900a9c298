#pragma once

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// The program's MDI frame: menu bar, docking toolbars, status bar and the
// area that holds the font overview and glyph editor windows.
class TQLRMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TQLRMainForm(QWidget* parent = nullptr);

    // The menu item or toolbar action with this object name (nullptr if none).
    QAction* Item(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QMdiArea* MdiArea() const { return mdiArea_; }
    QLabel* StatusPanel(int index) const;

private:
    void BuildMenus();
    void BuildToolbars();
    void BuildStatusBar();
    QAction* AddToolButton(QToolBar* bar, const QString& name, const QString& text,
                           const QString& hint, bool checkable = false);
    void DisableUnbuiltFeatures();

    QMdiArea* mdiArea_ = nullptr;
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QLabel* statusPanels_[2] = {nullptr, nullptr};
    QToolBar* toolbarMenu_ = nullptr;
    QToolBar* toolbarDrawing_ = nullptr;
};

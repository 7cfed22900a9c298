#include "app/main_window.h"

#include "app/main_menu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

TQLRMainForm::TQLRMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("QLRMainForm"));
    setWindowTitle(QStringLiteral(QLR_PRODUCT_NAME) + QLatin1Char(' ') +
                   QStringLiteral(QLR_PRODUCT_VERSION));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);
    resize(668, 354 + 120);

    BuildMenus();
    BuildToolbars();
    BuildStatusBar();

    // Items the program never offers.
    for (const char* hidden : {"mmEditPasteSpecialItem", "mmN11", "mmGlyphMakeSimpleItem"})
        if (QAction* a = Item(QString::fromLatin1(hidden)))
            a->setVisible(false);

    DisableUnbuiltFeatures();

    connect(Item(QStringLiteral("FileExitItem")), &QAction::triggered, this, &QWidget::close);
    connect(Item(QStringLiteral("ViewStatusBar")), &QAction::toggled, statusBar(),
            &QWidget::setVisible);
    connect(Item(QStringLiteral("ViewTBMenuItem")), &QAction::toggled, toolbarMenu_,
            &QWidget::setVisible);
    connect(Item(QStringLiteral("ViewTBDrawingItem")), &QAction::toggled, toolbarDrawing_,
            &QWidget::setVisible);
}

QAction* TQLRMainForm::Item(const QString& name) const {
    return items_.value(name, nullptr);
}

QMenu* TQLRMainForm::Menu(const QString& name) const {
    return menus_.value(name, nullptr);
}

QLabel* TQLRMainForm::StatusPanel(int index) const {
    return index >= 0 && index < 2 ? statusPanels_[index] : nullptr;
}

void TQLRMainForm::BuildMenus() {
    for (const MenuItemSpec& spec : MainMenuItems()) {
        const QString name = QString::fromLatin1(spec.name);
        const QString parentName = QString::fromLatin1(spec.parent);
        QMenu* parentMenu = parentName.isEmpty() ? nullptr : menus_.value(parentName);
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
            action = menu->menuAction();
        } else {
            action = parentMenu->addAction(QString::fromUtf8(spec.caption));
            if (spec.shortcut[0])
                action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
        }
        action->setObjectName(name);
        action->setStatusTip(QString::fromUtf8(spec.hint));
        items_.insert(name, action);
    }
    for (const char* toggle : {"ViewTBMenuItem", "ViewTBDrawingItem", "ViewTBSamplesItem",
                               "ViewTBTransformationItem", "ViewStatusBar"}) {
        QAction* a = Item(QString::fromLatin1(toggle));
        a->setCheckable(true);
        a->setChecked(true);
    }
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

    addToolBarBreak();
    toolbarDrawing_ = addToolBar(QStringLiteral("Drawing"));
    toolbarDrawing_->setObjectName(QStringLiteral("ToolbarDrawing"));
    AddToolButton(toolbarDrawing_, QStringLiteral("TBZoomIn"), QStringLiteral("Zoom in"),
                  QStringLiteral("Zoom in"), true);
    AddToolButton(toolbarDrawing_, QStringLiteral("TBZoomOut"), QStringLiteral("Zoom out"),
                  QStringLiteral("Zoom out"));
    toolbarDrawing_->addSeparator();
    auto* zoomBox = new QLineEdit(QStringLiteral("20.00"), toolbarDrawing_);
    zoomBox->setObjectName(QStringLiteral("TBEditZoomFactor"));
    zoomBox->setToolTip(QStringLiteral("Current zooming factor in percentage"));
    zoomBox->setMaximumWidth(60);
    QAction* zoomAction = toolbarDrawing_->addWidget(zoomBox);
    zoomAction->setObjectName(QStringLiteral("TBEditZoomFactorAction"));
    items_.insert(zoomAction->objectName(), zoomAction);
    toolbarDrawing_->addSeparator();
    AddToolButton(toolbarDrawing_, QStringLiteral("TBCenter"), QStringLiteral("Center"),
                  QStringLiteral("Center Glyph"));
    AddToolButton(toolbarDrawing_, QStringLiteral("TBShowGrid"), QStringLiteral("Grid"),
                  QStringLiteral("Show Grid"), true);
    AddToolButton(toolbarDrawing_, QStringLiteral("TBSnapToGrid"), QStringLiteral("Snap"),
                  QStringLiteral("Snap to userdefined gridlines"), true);
    AddToolButton(toolbarDrawing_, QStringLiteral("TBShowBearings"), QStringLiteral("Bearings"),
                  QStringLiteral("Show bearings"), true)
        ->setChecked(true);
    toolbarDrawing_->addSeparator();
    AddToolButton(toolbarDrawing_, QStringLiteral("TBContour"), QStringLiteral("Contour"),
                  QStringLiteral("Contour Mode"), true)
        ->setChecked(true);
    AddToolButton(toolbarDrawing_, QStringLiteral("TBPoint"), QStringLiteral("Point"),
                  QStringLiteral("Point Mode"), true);
    toolbarDrawing_->addSeparator();
    AddToolButton(toolbarDrawing_, QStringLiteral("TBShowAllPoints"), QStringLiteral("All"),
                  QStringLiteral("Show All Points"), true)
        ->setChecked(true);
    AddToolButton(toolbarDrawing_, QStringLiteral("TBShowOnPoints"), QStringLiteral("On"),
                  QStringLiteral("Show on curve Points"), true);
}

void TQLRMainForm::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < 2; ++i) {
        statusPanels_[i] = new QLabel(this);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanels_[i]->setMinimumWidth(i == 0 ? 400 : 50);
        statusBar()->addWidget(statusPanels_[i], i == 0 ? 0 : 1);
    }
    // The hint of the item under the mouse goes to the first panel.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            statusPanels_[0]->setText(text);
    });
}

void TQLRMainForm::DisableUnbuiltFeatures() {
    // Until their features exist, every command is present but disabled; menus
    // themselves, the view toggles of existing bars and Exit stay usable.
    static const QStringList alwaysEnabled = {
        QStringLiteral("FileExitItem"), QStringLiteral("ViewTBMenuItem"),
        QStringLiteral("ViewTBDrawingItem"), QStringLiteral("ViewStatusBar")};
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        QAction* a = it.value();
        if (a->isSeparator() || a->menu() || alwaysEnabled.contains(it.key()))
            continue;
        a->setEnabled(false);
    }
    if (auto* zoomBox = findChild<QLineEdit*>(QStringLiteral("TBEditZoomFactor")))
        zoomBox->setEnabled(false);
}

// The samples strip in the main window: created docked at the left with the
// samples font loaded, shown and hidden by View > Toolbars > "&Samples" and
// the toolbars' pop-up, reloaded whenever every window is refreshed.

#include "app/main_window.h"
#include "app/samples_window.h"

#include <QAction>
#include <QMenu>

void TQLRMainForm::ConnectSamplesCommands() {
    samplesWindow_ = new TSamplesWindow(this);
    addDockWidget(Qt::LeftDockWidgetArea, samplesWindow_);
    resizeDocks({samplesWindow_}, {kSamplesInitialClient.width()}, Qt::Horizontal);
    samplesWindow_->LoadSamplesFont();

    const auto toggle = [this] { samplesWindow_->setVisible(samplesWindow_->isHidden()); };
    QAction* item = Item(QStringLiteral("ViewTBSamplesItem"));
    connect(item, &QAction::triggered, this, toggle);

    // In the toolbars' pop-up the strip stands between the toolbars and the
    // transformation window, as in the View menu.
    auto* popupItem = new QAction(item->text(), toolbarsPopup_);
    popupItem->setObjectName(QStringLiteral("PMViewTBSamplesItem"));
    popupItem->setCheckable(true);
    connect(popupItem, &QAction::triggered, this, toggle);
    QAction* before =
        toolbarsPopup_->findChild<QAction*>(QStringLiteral("PMViewTBTransformationItem"));
    toolbarsPopup_->insertAction(before, popupItem);

    const auto check = [this, item, popupItem] {
        item->setChecked(!samplesWindow_->isHidden());
        popupItem->setChecked(!samplesWindow_->isHidden());
    };
    connect(Menu(QStringLiteral("View1")), &QMenu::aboutToShow, this, check);
    connect(toolbarsPopup_, &QMenu::aboutToShow, this, check);
}

void TQLRMainForm::RefreshSamples() {
    if (samplesWindow_)
        samplesWindow_->LoadSamplesFont();
}

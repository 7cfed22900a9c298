// The General and Utilities menus: the dialogs that edit a font's tables.
// Each dialog works on a copy and applies its OK as one undoable step, so
// the main window only picks the font and shows the result.

#include "app/main_window.h"
#include "app/overview_window.h"
#include "dialogs/gasp_dialog.h"
#include "dialogs/header_dialog.h"
#include "dialogs/kerning_dialog.h"
#include "dialogs/mapping_dialog.h"
#include "dialogs/metrics_dialog.h"
#include "dialogs/naming_dialog.h"
#include "dialogs/platform_dialog.h"
#include "dialogs/post_dialog.h"
#include "font/fix_mappings.h"
#include "font/font.h"
#include "platform/user_messages.h"

#include <QAction>
#include <QMenu>
#include <string>

void TQLRMainForm::ConnectTableCommands() {
    const auto on = [this](const char* name, auto slot) {
        connect(Item(QString::fromLatin1(name)), &QAction::triggered, this, slot);
    };
    on("mmHeaderItem", [this] { RunTableDialog(&ShowHeaderDialog); });
    on("mmGeneralMetricsItem", [this] { RunTableDialog(&ShowMetricsDialog); });
    on("mmGeneralKerningItem", [this] { RunTableDialog(&ShowKerningDialog); });
    on("mmGeneralGrayscaleItem", [this] { RunTableDialog(&ShowGaspDialog); });
    on("AdvancedNameItem", [this] { RunTableDialog(&ShowNamingDialog); });
    on("AdvancedPlatformItem", [this] { RunTableDialog(&ShowPlatformDialog); });
    on("AdvancedCmapItem", [this] {
        RunTableDialog(
            [](QWidget* parent, qlr::TFTfont& font) { return ShowMappingDialog(parent, font, 0); });
    });
    on("AdvancedPostItem", [this] {
        RunTableDialog(
            [](QWidget* parent, qlr::TFTfont& font) { return ShowPostDialog(parent, font, 0); });
    });

    // The dialogs that list glyphs have nothing to show in a font without any.
    if (QMenu* general = Item(QStringLiteral("Advanced1"))->menu())
        connect(general, &QMenu::aboutToShow, this, [this] {
            TMDIChild* overview = ActiveOverview();
            if (!overview || !overview->Font())
                return;
            const bool glyphs = overview->Font()->GetNumGlyphs() > 0;
            for (const char* name :
                 {"AdvancedPostItem", "AdvancedCmapItem", "mmGeneralKerningItem"})
                Item(QString::fromLatin1(name))->setEnabled(glyphs);
        });
}

void TQLRMainForm::RunTableDialog(bool (*dialog)(QWidget*, qlr::TFTfont&)) {
    TMDIChild* overview = ActiveOverview();
    if (!overview || !overview->Font())
        return;
    if (!dialog(this, *overview->Font()))
        return;
    // Units per em, metrics and mappings show in every window of the font.
    RefreshAllWindows();
    UpdateMenuItems();
}

void TQLRMainForm::FixMappings() {
    TMDIChild* overview = ActiveOverview();
    if (!overview || !overview->Font())
        return;
    const uint32_t fixed = qlr::FixMappings(*overview->Font());
    if (fixed == 0) {
        qlr::Messages().Information("All mappings are valid.");
        return;
    }
    overview->RedrawOverview();
    UpdateMenuItems();
    qlr::Messages().Information("Fixed " + std::to_string(fixed) + " mappings");
}

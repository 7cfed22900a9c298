// Help > New Version and the tip of the day's "New Version...": the update
// check's window, after noting the day of the check.

#include "app/main_window.h"
#include "platform/day_number.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"
#include "update/ui/new_version_form.h"

#include <QAction>

void TQLRMainForm::ConnectUpdateCommands() {
    connect(Item(QStringLiteral("NewVersion1")), &QAction::triggered, this,
            [this] { NewVersion(); });
}

void TQLRMainForm::NewVersion() {
    const int32_t today = qlr::TodayDayNumber();
    qlr::CurrentSettings().LatestVersion = today;
    qlr::CurrentSettingsStore().WriteSettingInt(qlr::SettingKeys::LiveUpdate, "LatestVersion",
                                                today);
    TNewVersionForm form([this](const QString& text) { ShowHint(text); }, this);
    form.exec();
}

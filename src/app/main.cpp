#include "app/main_window.h"
#include "platform/qt/message_box_messages.h"
#include "platform/qt/program_settings.h"
#include "platform/qt/qsettings_store.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(QLR_PRODUCT_NAME));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(QLR_PRODUCT_VERSION));

    MessageBoxMessages messages;
    qlr::ScopedMessages installMessages(messages);

    // The settings are in place before any window reads them.
    QSettingsStore settingsStore;
    qlr::ScopedSettingsStore installSettings(settingsStore);
    LoadProgramSettings(settingsStore, qlr::CurrentSettings());

    int result = 0;
    {
        TQLRMainForm mainForm;
        mainForm.show();
        result = app.exec();
    }
    qlr::SaveSettingsAtExit(settingsStore, qlr::CurrentSettings());
    return result;
}

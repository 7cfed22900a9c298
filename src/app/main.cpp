#include "app/main_window.h"
#include "app/single_instance.h"
#include "platform/qt/message_box_messages.h"
#include "platform/qt/program_settings.h"
#include "platform/qt/qsettings_store.h"
#include "platform/qt/save_file_prompt.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(QLR_PRODUCT_NAME));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(QLR_PRODUCT_VERSION));
    const QStringList arguments = QApplication::arguments().mid(1);

    // A start with one file name while another instance started with one file
    // name runs: hand the name over and end.
    std::unique_ptr<single_instance::TInstanceServer> instance;
    if (arguments.size() == 1) {
        instance = std::make_unique<single_instance::TInstanceServer>();
        if (!instance->Claim()) {
            // The receiver runs in another folder: the name goes over in full.
            single_instance::SendFileName(single_instance::SocketPath(),
                                          QFileInfo(arguments.first()).absoluteFilePath());
            return 0;
        }
    }

    MessageBoxMessages messages;
    qlr::ScopedMessages installMessages(messages);
    InstallSaveFileNamePrompt();

    // The settings are in place before any window reads them.
    QSettingsStore settingsStore;
    qlr::ScopedSettingsStore installSettings(settingsStore);
    LoadProgramSettings(settingsStore, qlr::CurrentSettings());

    int result = 0;
    {
        TQLRMainForm mainForm;
        mainForm.RestorePlacement();
        if (instance) {
            QObject::connect(instance.get(), &single_instance::TInstanceServer::MessageReceived,
                             &mainForm, &TQLRMainForm::ReceiveHandOver);
            instance->Listen();
        }
        mainForm.SetReady(true);
        QTimer::singleShot(0, &mainForm, [&mainForm, arguments] { mainForm.FirstIdle(arguments); });
        result = app.exec();
    }
    qlr::SaveSettingsAtExit(settingsStore, qlr::CurrentSettings());
    return result;
}

#include "app/app_icons.h"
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
    // Desktops match the running program to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillara"));
    QApplication::setWindowIcon(app_icons::ProgramIcon());
    const QStringList arguments = QApplication::arguments().mid(1);

    // A start with one file name while another instance started with one file
    // name runs: hand the name over and end. Without a private runtime folder
    // there is no hand-over at all.
    std::unique_ptr<single_instance::TInstanceServer> instance;
    const QString runtimeFolder = single_instance::RuntimeFolder();
    if (arguments.size() == 1 && !runtimeFolder.isEmpty()) {
        instance = std::make_unique<single_instance::TInstanceServer>(runtimeFolder);
        if (!instance->Claim()) {
            // The receiver runs in another folder: the name goes over in full.
            // A name it cannot take whole, or does not take, is opened here.
            if (single_instance::SendFileName(single_instance::SocketPath(runtimeFolder),
                                              QFileInfo(arguments.first()).absoluteFilePath()))
                return 0;
            instance.reset();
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
            instance->SetAcceptance([&mainForm](const single_instance::TMessage& message) {
                return mainForm.Ready() && message.marker == single_instance::kMarker;
            });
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

#include "app/main_window.h"
#include "platform/qt/message_box_messages.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(QLR_PRODUCT_NAME));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(QLR_PRODUCT_VERSION));

    MessageBoxMessages messages;
    qlr::ScopedMessages installMessages(messages);

    TQLRMainForm mainForm;
    mainForm.show();
    return app.exec();
}

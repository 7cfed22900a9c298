#include "dialogs/dialog_help.h"

#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>

void AddHelpButton(QDialogButtonBox* buttons, QWidget* dialog, const QString& page) {
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpButton"));
    // A modal dialog blocks every window but its own children, so the page
    // opens in a help window of the dialog's, closed with it.
    QObject::connect(help, &QPushButton::clicked, dialog, [dialog, page] {
        auto* window = new THelpWindow(dialog);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->ShowPage(page);
    });
}

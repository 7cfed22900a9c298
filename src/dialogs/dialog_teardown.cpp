/*
 * Cuts every descendant's connections into the dialog, whatever signal or slot.
 */
#include "dialogs/dialog_teardown.h"

#include <QObject>

void DisconnectDescendants(QObject* dialog) {
    for (QObject* child : dialog->findChildren<QObject*>())
        QObject::disconnect(child, nullptr, dialog, nullptr);
}

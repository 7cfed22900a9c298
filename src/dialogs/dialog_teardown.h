#pragma once

class QObject;

// Disconnects every signal of the dialog's descendants from the dialog. A
// dialog calls it first thing in its destructor: the widgets torn down after
// it (an edit losing the focus, a list losing its rows) must not reach the
// handlers of a dialog that is half destroyed.
void DisconnectDescendants(QObject* dialog);

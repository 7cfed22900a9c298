#pragma once

#include <QString>

class QDialogButtonBox;
class QWidget;

// Adds the "&Help" button of a dialog; it opens the program's help at the page
// that explains the dialog ("overview.html").
void AddHelpButton(QDialogButtonBox* buttons, QWidget* dialog, const QString& page);

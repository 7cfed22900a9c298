// How the main window looks: the program's own icon, which its MDI children and
// dialogs inherit, and the icons of the menu items and toolbar buttons.

#include "app/app_icons.h"
#include "app/main_window.h"

void TQLRMainForm::ConnectLooksCommands() {
    setWindowIcon(app_icons::ProgramIcon());
    app_icons::ApplyCommandIcons(items_);
}

#pragma once

#include "platform/settings_store.h"

#include <string_view>

class QWidget;

// Writes the form's placement text (visibility, maximised state or position
// and size) under the key and name.
bool SaveWindowPlacement(const QWidget& form, qlr::SettingsStore& store, std::string_view key,
                         std::string_view name, bool maximisedAllowed);

// Applies a stored placement to the form and shows or hides it as stored;
// without a stored value (or with one whose visibility field is not a number)
// the form is simply shown. Pending events are processed afterwards.
void LoadWindowPlacement(QWidget& form, qlr::SettingsStore& store, std::string_view key,
                         std::string_view name, bool maximisedAllowed);

#pragma once

#include <functional>
#include <string>

namespace qlr {

// Asks the user for the name of a file to save to. filter is in the form
// "Font files|*.ttf"; fileName holds the proposed name and receives the chosen
// one. False when the user cancels.
using SaveFileNamePrompt = std::function<bool(const std::string& filter, std::string& fileName)>;

// The shell installs its save dialog; without one (tools, tests, fuzzing) every
// question is answered with Cancel. An empty function restores that default.
void SetSaveFileNamePrompt(SaveFileNamePrompt prompt);
bool AskSaveFileName(const std::string& filter, std::string& fileName);

} // namespace qlr

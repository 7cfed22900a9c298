#pragma once

#include <functional>
#include <string>

namespace qlr {

// Asks the user for the name of a file to save to. filter is in the form
// "Font files|*.ttf"; fileName holds the proposed name and receives the chosen
// one. False when the user cancels.
using SaveFileNamePrompt = std::function<bool(const std::string& filter, std::string& fileName)>;

// The program installs its save dialog at start; without one (tools, tests)
// every question is answered with Cancel. An empty function restores that
// default. The overview window asks through it when it saves under a new name.
void SetSaveFileNamePrompt(SaveFileNamePrompt prompt);
bool AskSaveFileName(const std::string& filter, std::string& fileName);

} // namespace qlr

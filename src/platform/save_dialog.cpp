/*
 * Keeps one program-wide save prompt in a function-local static, created on first use, which
 * installing replaces by move.
 */
#include "platform/save_dialog.h"

namespace qlr {

namespace {
SaveFileNamePrompt& CurrentPrompt() {
    static SaveFileNamePrompt prompt;
    return prompt;
}
} // namespace

void SetSaveFileNamePrompt(SaveFileNamePrompt prompt) {
    CurrentPrompt() = std::move(prompt);
}

bool AskSaveFileName(const std::string& filter, std::string& fileName) {
    const SaveFileNamePrompt& prompt = CurrentPrompt();
    // An empty std::function tests false, so it answers as Cancel.
    return prompt ? prompt(filter, fileName) : false;
}

} // namespace qlr

#pragma once

#include "platform/user_messages.h"

#include <cstdio>
#include <string>

// Prints the core's messages to stderr, one line each, and declines every question
// unless the command has said otherwise.
class StderrMessages final : public qlr::UserMessages {
public:
    bool acceptQuestions = false;
    // Put before every line ("qlr info: ").
    std::string prefix;

    qlr::MessageAnswer Show(qlr::MessageIcon, const std::string& text,
                            qlr::MessageButtons buttons) override {
        std::string oneLine = prefix;
        for (char c : text)
            oneLine += (c == '\n' || c == '\r') ? ' ' : c;
        std::fprintf(stderr, "%s\n", oneLine.c_str());
        if (buttons == qlr::MessageButtons::Ok)
            return qlr::MessageAnswer::Ok;
        if (acceptQuestions)
            return buttons == qlr::MessageButtons::OkCancel ? qlr::MessageAnswer::Ok
                                                            : qlr::MessageAnswer::Yes;
        return qlr::DecliningAnswer(buttons);
    }
};

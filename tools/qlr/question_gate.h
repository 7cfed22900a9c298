#pragma once

#include "platform/user_messages.h"

#include <cstdio>
#include <string>

// For the commands that run the font's glyph operations: every message goes
// to stderr on one line; questions are answered Yes/OK with --yes, and
// otherwise declined, the first of them kept so that the command can name it
// when it refuses.
class QuestionGate final : public qlr::UserMessages {
public:
    explicit QuestionGate(bool yes) : yes_(yes) {}

    qlr::MessageAnswer Show(qlr::MessageIcon, const std::string& text,
                            qlr::MessageButtons buttons) override {
        std::string oneLine;
        for (char c : text)
            oneLine += (c == '\n' || c == '\r') ? ' ' : c;
        if (buttons == qlr::MessageButtons::Ok) {
            std::fprintf(stderr, "%s\n", oneLine.c_str());
            return qlr::MessageAnswer::Ok;
        }
        if (yes_) {
            std::fprintf(stderr, "%s [answered %s]\n", oneLine.c_str(),
                         buttons == qlr::MessageButtons::OkCancel ? "OK" : "Yes");
            return buttons == qlr::MessageButtons::OkCancel ? qlr::MessageAnswer::Ok
                                                            : qlr::MessageAnswer::Yes;
        }
        if (firstDeclined_.empty())
            firstDeclined_ = oneLine;
        return qlr::DecliningAnswer(buttons);
    }
    // The first question declined; empty when none was asked (or --yes answered all).
    const std::string& FirstDeclined() const { return firstDeclined_; }

private:
    bool yes_;
    std::string firstDeclined_;
};

#include "platform/user_messages.h"

namespace qlr {

namespace {
SilentMessages silentSink;
UserMessages* currentSink = nullptr;
} // namespace

MessageAnswer DecliningAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    }
    return MessageAnswer::Cancel;
}

MessageAnswer RecordingMessages::Show(MessageIcon icon, const std::string& text,
                                      MessageButtons buttons) {
    entries.push_back({icon, text, buttons});
    if (!queuedAnswers.empty()) {
        const MessageAnswer a = queuedAnswers.front();
        queuedAnswers.erase(queuedAnswers.begin());
        return a;
    }
    return hasDefaultAnswer ? defaultAnswer : DecliningAnswer(buttons);
}

bool RecordingMessages::Contains(const std::string& fragment) const {
    for (const Entry& e : entries)
        if (e.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

UserMessages& Messages() {
    return currentSink ? *currentSink : silentSink;
}

UserMessages* SetMessages(UserMessages* sink) {
    UserMessages* previous = currentSink;
    currentSink = sink;
    return previous;
}

} // namespace qlr

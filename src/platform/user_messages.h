#pragma once

#include <string>
#include <vector>

namespace qlr {

// How a message box looks and which buttons it offers. The core only says
// what to ask; the shell, the command-line tool and the tests decide how.
enum class MessageIcon { Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual MessageAnswer Show(MessageIcon icon, const std::string& text,
                               MessageButtons buttons) = 0;
    // The system beep; nothing by default.
    virtual void Beep() {}

    void Information(const std::string& text) {
        Show(MessageIcon::Information, text, MessageButtons::Ok);
    }
    void Warning(const std::string& text) { Show(MessageIcon::Warning, text, MessageButtons::Ok); }
    void Error(const std::string& text) { Show(MessageIcon::Error, text, MessageButtons::Ok); }
    // True when the user chose OK (or Yes).
    bool Confirm(MessageIcon icon, const std::string& text,
                 MessageButtons buttons = MessageButtons::OkCancel) {
        const MessageAnswer a = Show(icon, text, buttons);
        return a == MessageAnswer::Ok || a == MessageAnswer::Yes;
    }
};

// The answer a user who declines would give: Cancel where offered, else No, else OK.
MessageAnswer DecliningAnswer(MessageButtons buttons);

// Answers every question by declining and shows nothing; the default sink, so a
// core operation run without a user (fuzzing, batch tools) never destroys data.
class SilentMessages final : public UserMessages {
public:
    MessageAnswer Show(MessageIcon, const std::string&, MessageButtons buttons) override {
        return DecliningAnswer(buttons);
    }
};

// Keeps every message and answers from a queue (then with a fixed answer); for tests.
class RecordingMessages final : public UserMessages {
public:
    struct Entry {
        MessageIcon icon;
        std::string text;
        MessageButtons buttons;
    };
    std::vector<Entry> entries;
    std::vector<MessageAnswer> queuedAnswers;
    // Used when the queue is empty; unset means "decline".
    bool hasDefaultAnswer = false;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;

    int beeps = 0;

    MessageAnswer Show(MessageIcon icon, const std::string& text, MessageButtons buttons) override;
    void Beep() override { ++beeps; }
    void AnswerAlways(MessageAnswer a) {
        hasDefaultAnswer = true;
        defaultAnswer = a;
    }
    bool Contains(const std::string& fragment) const;
};

// The sink every core operation reports through. Never null.
UserMessages& Messages();
// Installs a sink (nullptr restores the silent default). Returns the previous one.
UserMessages* SetMessages(UserMessages* sink);

// Installs a sink for the lifetime of a scope; tests use it.
class ScopedMessages {
public:
    explicit ScopedMessages(UserMessages& sink) : previous_(SetMessages(&sink)) {}
    ~ScopedMessages() { SetMessages(previous_); }
    ScopedMessages(const ScopedMessages&) = delete;
    ScopedMessages& operator=(const ScopedMessages&) = delete;

private:
    UserMessages* previous_;
};

} // namespace qlr

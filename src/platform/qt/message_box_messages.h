#pragma once

#include "platform/user_messages.h"

// Shows the core's messages as modal message boxes.
class MessageBoxMessages final : public qlr::UserMessages {
public:
    qlr::MessageAnswer Show(qlr::MessageIcon icon, const std::string& text,
                            qlr::MessageButtons buttons) override;
    void Beep() override;
};

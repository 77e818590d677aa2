#pragma once

#include "platform/sys/message_port.h"

namespace ui {

// The program's message port: real message boxes, application-modal, over the
// window that asks.
class MessageBoxPort final : public sys::MessagePort {
public:
    sys::Answer show(const sys::Message& message) override;
};

// A box its caller left untitled takes the title of the window it comes from
// (titleOfWindowInFront): every program that shows windows sets this as it starts.
void titleBoxesByTheirWindow();

} // namespace ui

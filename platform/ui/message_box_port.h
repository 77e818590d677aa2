#pragma once

#include "platform/sys/message_port.h"

namespace ui {

// The program's message port: real message boxes, application-modal, over the
// active window.
class MessageBoxPort final : public sys::MessagePort {
public:
    sys::Answer show(const sys::Message& message) override;
};

} // namespace ui

#pragma once

#include "platform/sys/message_port.h"

namespace ui {

// The program's message port: real message boxes, application-modal, over the
// window that asks.
class MessageBoxPort final : public sys::MessagePort {
public:
    sys::Answer show(const sys::Message& message) override;
};

} // namespace ui

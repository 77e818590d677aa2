#pragma once

#include "platform/sys/message_port.h"

#include <QString>

namespace ui {

// The program's message port: real message boxes, application-modal, over the
// window that asks.
class MessageBoxPort final : public sys::MessagePort {
public:
    sys::Answer show(const sys::Message& message) override;
};

// The text a box shows for a message's text: "|" starts a new line, and a line that
// is a file's or a folder's path alone is kept whole on one line (the box would
// break it after any "/" or blank), so that it reads as the name it is.
QString boxText(const QString& messageText);

// A box its caller left untitled takes the title of the window it comes from
// (titleOfWindowInFront): the program's application object (ui::Application) sets
// this as it is made.
void titleBoxesByTheirWindow();

} // namespace ui

#include "message_port.h"

#include "termination.h"

#include <cstdio>

namespace sys {
namespace {

class StandardErrorPort final : public MessagePort {
public:
    Answer show(const Message& message) override
    {
        QString text = message.text;
        text.replace(QLatin1Char('|'), QLatin1Char('\n'));
        std::fprintf(stderr, "%s%s%s\n", qPrintable(message.caption),
                     message.caption.isEmpty() ? "" : ": ", qPrintable(text));
        return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
};

StandardErrorPort standardErrorPort;
MessagePort* installedPort = nullptr;

} // namespace

MessagePort& messagePort()
{
    // A program asked to end waits for nobody: what it still has to say is written down.
    if (leaving())
        return standardErrorPort;
    return installedPort ? *installedPort : standardErrorPort;
}

void setMessagePort(MessagePort* port)
{
    installedPort = port;
}

void notify(const QString& text, const QString& caption, Icon icon)
{
    messagePort().show({text, caption, icon, Buttons::Ok});
}

bool ask(const QString& text, const QString& caption, Icon icon)
{
    return messagePort().show({text, caption, icon, Buttons::YesNo}) == Answer::Yes;
}

bool askDefaultingToNo(const QString& text, const QString& caption, Icon icon)
{
    return messagePort().show({text, caption, icon, Buttons::YesNo, true}) == Answer::Yes;
}

} // namespace sys

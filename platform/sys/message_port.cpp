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
int showing = 0;
void (*afterLastMessage)() = nullptr;

// Every message goes through it on its way to the port in force, so that the
// windows know one is showing.
class ShowingPort final : public MessagePort {
public:
    Answer show(const Message& message) override
    {
        // A program asked to end waits for nobody: what it still has to say is written down.
        MessagePort& port = leaving() || !installedPort ? static_cast<MessagePort&>(standardErrorPort) : *installedPort;
        ++showing;
        const Answer answer = port.show(message);
        if (--showing == 0 && afterLastMessage)
            afterLastMessage();
        return answer;
    }
};

ShowingPort showingPort;

} // namespace

MessagePort& messagePort()
{
    return showingPort;
}

int messagesShowing()
{
    return showing;
}

void setAfterMessages(void (*afterMessages)())
{
    afterLastMessage = afterMessages;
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

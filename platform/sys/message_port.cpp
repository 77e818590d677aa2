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
CaptionSource captionSource = nullptr;
int showing = 0;
void (*afterLastMessage)() = nullptr;

// The door every box passes: what the caller left untitled gets its title here,
// whichever port shows it, and the windows know that a box is showing.
class TitlingPort final : public MessagePort {
public:
    Answer show(const Message& message) override
    {
        // A program asked to end waits for nobody: what it still has to say is written down.
        MessagePort& port = leaving() || !installedPort ? standardErrorPort : *installedPort;
        Message titled = message;
        if (titled.caption.isEmpty())
            titled.caption = untitledCaption();
        ++showing;
        const Answer answer = port.show(titled);
        if (--showing == 0 && afterLastMessage)
            afterLastMessage();
        return answer;
    }
};

TitlingPort titlingPort;

} // namespace

MessagePort& messagePort()
{
    return titlingPort;
}

int messagesShowing()
{
    return showing;
}

void setAfterMessages(void (*afterMessages)())
{
    afterLastMessage = afterMessages;
}

void setCaptionSource(CaptionSource source)
{
    captionSource = source;
}

QString untitledCaption()
{
    const QString caption = captionSource ? captionSource().trimmed() : QString();
    return caption.isEmpty() ? QStringLiteral("Dalmora") : caption;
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

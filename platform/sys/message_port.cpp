/*
 * Routes messages and questions through one lasting front port, which picks the real port at each
 * call and fills in a missing title. notify(), ask() and askDefaultingToNo() build a Message and
 * send it that way; the installed port shows it, or standard error when there is none or the
 * program is leaving.
 */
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
        // No is the answer nobody gave, so ask() returns false when the question could only be
        // written down.
        return message.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
};

StandardErrorPort standardErrorPort;
MessagePort* installedPort = nullptr;
CaptionSource captionSource = nullptr;

// The door every box passes: what the caller left untitled gets its title here,
// whichever port shows it.
class TitlingPort final : public MessagePort {
public:
    Answer show(const Message& message) override
    {
        // A program asked to end waits for nobody: what it still has to say is written down.
        MessagePort& port = leaving() || !installedPort ? standardErrorPort : *installedPort;
        if (!message.caption.isEmpty())
            return port.show(message);
        Message titled = message;
        titled.caption = untitledCaption();
        return port.show(titled);
    }
};

TitlingPort titlingPort;

} // namespace

MessagePort& messagePort()
{
    return titlingPort;
}

void setCaptionSource(CaptionSource source)
{
    captionSource = source;
}

QString untitledCaption()
{
    // Trimmed first, so a source that answers only blanks counts as naming no window.
    const QString caption = captionSource ? captionSource().trimmed() : QString();
    return caption.isEmpty() ? QStringLiteral("Dalmora") : caption;
}

void setMessagePort(MessagePort* port)
{
    // Only the pointer is kept and it is read at each show(), so the port must live until another,
    // or nullptr, replaces it.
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

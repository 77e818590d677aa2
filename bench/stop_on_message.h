#pragma once

// The rows a benchmark writes pass the same rules as a user's. A refused row (or any
// other message of the program) means the benchmark would measure less than it
// says: the run stops with the message instead of printing figures for work that
// was not done.
#include "platform/sys/level.h"
#include "platform/sys/message_port.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

class StopOnMessage final : public sys::MessagePort {
public:
    StopOnMessage() { sys::setMessagePort(this); }
    ~StopOnMessage() override { sys::setMessagePort(nullptr); }
    StopOnMessage(const StopOnMessage&) = delete;
    StopOnMessage& operator=(const StopOnMessage&) = delete;

    sys::Answer show(const sys::Message& message) override
    {
        QString text = message.text;
        text.replace(QLatin1Char('|'), QLatin1Char(' '));
        std::fprintf(stderr, "benchmark stopped: the program said \"%s%s%s\"\n", qPrintable(message.caption),
                     message.caption.isEmpty() ? "" : ": ", qPrintable(text));
        std::exit(1);
    }
};

// A write the program does not report itself when refused (a commit, the Try
// forms) stops the run the same way.
inline void mustHold(bool held)
{
    if (held)
        return;
    std::fprintf(stderr, "benchmark stopped: a write was refused\n");
    std::exit(1);
}
inline void mustHold(sys::Level level)
{
    mustHold(level == sys::Benign);
}

} // namespace bench

/*
 * Turns a termination signal into a Qt signal: the handler raises a flag and writes to a
 * process-wide socket pair, whose other end wakes a notifier that emits requested(). Long work can
 * poll the flag through endAsked() meanwhile.
 */
#include "termination.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace sys {

namespace {
bool programLeaving = false;
}

bool leaving()
{
    return programLeaving;
}

void setLeaving(bool leaving)
{
    programLeaving = leaving;
}

#ifdef Q_OS_UNIX
namespace {

// A signal handler may do almost nothing: it writes one byte, which the event loop
// reads.
int wakeUp[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t asked = 0;

void onSignal(int)
{
    // Raised before the write, so endAsked() holds even if the write fails.
    asked = 1;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp[0], &byte, 1);
}

} // namespace
#endif

bool endAsked()
{
#ifdef Q_OS_UNIX
    return programLeaving || asked != 0;
#else
    return programLeaving;
#endif
}

TerminationRequests::TerminationRequests(QObject* parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    // With the pair already open, or not obtainable, this instance stays inert and notifier_ stays
    // null.
    if (wakeUp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeUp) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto read = ::read(wakeUp[1], &byte, 1);
        emit requested();
    });
    // Handlers come after the socket pair, so onSignal never finds wakeUp at -1.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
#endif
}

TerminationRequests::~TerminationRequests()
{
#ifdef Q_OS_UNIX
    // An inert instance must not tear down another's handlers and sockets.
    if (!notifier_)
        return;
    // Default handlers return first, so no later signal writes to a closed descriptor.
    for (int signal : kSignals)
        ::signal(signal, SIG_DFL);
    delete notifier_;
    ::close(wakeUp[0]);
    ::close(wakeUp[1]);
    wakeUp[0] = wakeUp[1] = -1;
#endif
}

} // namespace sys

#pragma once

#include <QObject>

class QSocketNotifier;

namespace sys {

// Once the program has been asked to end, nothing more waits for a person: the
// chains and modal loops running give way (a procedure called answers cancelled,
// a process stops, a message goes to standard error, a question is answered No),
// so that the program closes as from an idle frame. Set by whoever takes the
// request (ui::endProgram); put back by the tests.
bool leaving();
void setLeaving(bool leaving);

// Whether the system has asked the program to end, though the event loop has not
// yet taken the request: work that runs long without giving the loop its turn (a
// sweep of what a killed program left) looks, and stops where it may go on later.
bool endAsked();

// The system asking the program to end (SIGTERM as the session ends or the machine
// shuts down; SIGINT and SIGHUP from a terminal) arrives as requested() on the
// thread of the event loop, so that the program ends through its normal close: its
// windows cancelled, its database closed. One at a time; the default handlers come
// back when it goes.
class TerminationRequests : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequests(QObject* parent = nullptr);
    ~TerminationRequests() override;

signals:
    void requested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace sys

#pragma once

#include "platform/sys/message_port.h"

#include <QList>

namespace test {

// The tests' message port: records every message box and answers the questions
// from a script, one answer per question, in order. A question with no answer left
// is answered No and counted, so a test notices a question it did not expect. A
// box without a title fails the running test.
class RecordingPort final : public sys::MessagePort {
public:
    sys::Answer show(const sys::Message& message) override;

    void answer(std::initializer_list<bool> yesNo);   // true: Yes
    void answerYes() { answer({true}); }
    void answerNo() { answer({false}); }

    const QList<sys::Message>& messages() const { return messages_; }
    QStringList texts() const;
    QStringList captions() const;
    const sys::Message& last() const { return messages_.last(); }
    bool isEmpty() const { return messages_.isEmpty(); }
    int unexpectedQuestions() const { return unexpected_; }
    int pendingAnswers() const { return int(answers_.size()); }
    void clear();

    // Called for every message as it is shown, before it is answered (a test can
    // look at the windows behind it).
    std::function<void(const sys::Message&)> onMessage;

private:
    QList<sys::Message> messages_;
    QList<bool> answers_;
    int unexpected_ = 0;
};

} // namespace test

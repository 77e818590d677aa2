#include "recording_port.h"

#include <QTest>

namespace test {

sys::Answer RecordingPort::show(const sys::Message& message)
{
    // Every box of every test passes here: one that reached the port with an
    // empty title bar fails the test that showed it.
    if (message.caption.trimmed().isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("a message box with no title: ") + message.text), nullptr, 0);
    messages_.append(message);
    if (onMessage)
        onMessage(message);
    if (message.buttons != sys::Buttons::YesNo)
        return sys::Answer::Ok;
    if (answers_.isEmpty()) {
        ++unexpected_;
        return sys::Answer::No;
    }
    return answers_.takeFirst() ? sys::Answer::Yes : sys::Answer::No;
}

void RecordingPort::answer(std::initializer_list<bool> yesNo)
{
    for (bool b : yesNo)
        answers_.append(b);
}

QStringList RecordingPort::texts() const
{
    QStringList out;
    for (const sys::Message& m : messages_)
        out << m.text;
    return out;
}

QStringList RecordingPort::captions() const
{
    QStringList out;
    for (const sys::Message& m : messages_)
        out << m.caption;
    return out;
}

void RecordingPort::clear()
{
    messages_.clear();
    answers_.clear();
    unexpected_ = 0;
}

} // namespace test

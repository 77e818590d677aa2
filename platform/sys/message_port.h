#pragma once

#include <QString>

namespace sys {

enum class Icon { None, Information, Exclamation, Warning, Question };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct Message {
    QString text;      // "|" breaks lines
    QString caption;   // empty: the title of the window it comes from (untitledCaption)
    Icon icon = Icon::Exclamation;
    Buttons buttons = Buttons::Ok;
    // A question whose Enter answers No: one that would do much at once (turning a
    // plan into the voyage under way) does it only when the user chooses Yes.
    bool defaultsToNo = false;
};

// Every message box and Yes/No question of the program goes through one port, so
// that the program shows real boxes and the tests answer them from a script.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual Answer show(const Message& message) = 0;
};

// The port in force. Until one is installed, messages go to standard error and
// questions are answered No, so nothing destructive happens unattended. Every box
// reaches the port through here with a title: one given none takes untitledCaption().
MessagePort& messagePort();
// Installs a port (nullptr puts back the standard-error port). The caller keeps ownership.
void setMessagePort(MessagePort* port);

// A box with an empty title bar says nothing of where it comes from: such a box
// takes the title of the window it comes from, as the source set here tells it
// (the windows' layer sets one), or the program's name, "Dalmora", where there is
// no source or it names no window.
using CaptionSource = QString (*)();
void setCaptionSource(CaptionSource source);
QString untitledCaption();

// Shortcuts used by windows for their own messages.
void notify(const QString& text, const QString& caption = {}, Icon icon = Icon::Exclamation);
bool ask(const QString& text, const QString& caption = {}, Icon icon = Icon::Question);
// The same question with No as the default answer.
bool askDefaultingToNo(const QString& text, const QString& caption = {}, Icon icon = Icon::Question);

} // namespace sys

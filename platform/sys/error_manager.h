#pragma once

#include "level.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace sys {

enum class MessageKind { Notice, Question, Fatal };

struct MessageDefinition {
    int number;
    MessageKind kind;
    const char* title;
    const char* text;   // with the placeholders %File, %Field, %Message, %ErrorText
};

// Raised instead of ending the process while a fatal handler that throws is installed
// (the tests install one, so that a fatal message can be asserted on).
class FatalError : public std::runtime_error {
public:
    FatalError(int number, const QString& text);
    int number() const { return number_; }
private:
    int number_;
};

// Holds the table of numbered data-layer messages and raises them: fills the
// placeholders from what the caller set just before, shows the message through the
// message port and answers the level the caller goes on with.
class ErrorManager {
public:
    ErrorManager();

    void setFile(const QString& displayName) { file_ = displayName; }
    void setField(const QString& shownAs) { field_ = shownAs; }
    void setMessage(const QString& text) { message_ = text; }
    void setErrorText(const QString& text) { errorText_ = text; }

    // Notice: Notify after OK. Question: Benign for Yes, Cancel for No.
    // Fatal: the program ends after OK (or FatalError, see setFatalHandler).
    Level raise(int number);
    Level raise(int number, const QString& message) { setMessage(message); return raise(number); }
    // The message with a line of its own after its text (what it is about, as the
    // user read it where he asked); none when `line` is empty.
    Level raiseWithLine(int number, const QString& line);
    // A fatal message whose cause passes (a table that a full disk keeps from being
    // made): shown as a notice, without the closing sentence, and the program goes on.
    Level raiseAsNotice(int number);

    // The text and title of a message as they would be shown now.
    QString text(int number) const;
    QString title(int number) const;

    static const MessageDefinition* find(int number);
    static const QList<MessageDefinition>& table();

    // What happens after a fatal message has been shown. The default ends the process.
    static void setFatalHandler(std::function<void(int number, const QString& text)> handler);

private:
    QString fill(const char* text) const;

    QString file_;
    QString field_;
    QString message_;
    QString errorText_;
};

// Appended to the text of every fatal message (two blanks before it).
inline constexpr const char* kFatalClosing = "  Pulse Aceptar para terminar el programa.";

} // namespace sys

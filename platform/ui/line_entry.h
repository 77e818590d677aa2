#pragma once

#include <QLineEdit>

#include <functional>

namespace ui {

// The one-line entry of a form's text field: it takes no more characters than its
// field holds, as a note does. A key that would go past the field is refused with a
// beep, and a character is never split (a letter outside the basic plane takes two
// places of the field, and goes in whole or not at all). A paste, a drop or the
// selection put in with the middle button that would go past it is refused whole,
// with the note's message (cutting it would drop its end unseen). A text read longer
// than the field can still be shortened.
class LineEntry : public QLineEdit {
public:
    explicit LineEntry(QWidget* parent = nullptr);

    // The characters the field holds; negative, no limit.
    void setLimit(int limit) { limit_ = limit; }
    int limit() const { return limit_; }

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class LengthCheck;
    friend class LengthCheck;
    // Whether the text the entry is about to take keeps to the limit, while a
    // change of the user's is being made; what it refused is kept to be told.
    bool admits(const QString& proposed) const;
    // Makes a change the user asked for (an event handled, the paste of the
    // menu), refusing what would pass the limit: a key with a beep, anything else
    // with the message.
    void asTheUsers(const std::function<void()>& change, bool typed);

    int limit_ = -1;
    // What the user's event found: the text before it, and the length of a text
    // refused meanwhile (0: none).
    struct Watch {
        bool on = false;
        qsizetype before = 0;
        qsizetype refused = 0;
    };
    mutable Watch watch_;
};

} // namespace ui

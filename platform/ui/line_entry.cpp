#include "line_entry.h"

#include "memo_edit.h"

#include "platform/sys/message_port.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

namespace ui {

// The line edit asks it of every change before taking it, whatever made it (a key,
// a paste, a drop, the middle button, the input method), and puts the text back as
// it was, whole, when it answers Invalid. A length limit of the line edit's own
// would instead cut what is pasted to the room left, and a character in two halves.
class LineEntry::LengthCheck final : public QValidator {
public:
    explicit LengthCheck(LineEntry* entry) : QValidator(entry), entry_(entry) {}
    State validate(QString& input, int&) const override { return entry_->admits(input) ? Acceptable : Invalid; }

private:
    LineEntry* entry_;
};

LineEntry::LineEntry(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new LengthCheck(this));
}

bool LineEntry::admits(const QString& proposed) const
{
    // What the window itself puts in (a value read) is not the user's to refuse.
    if (!watch_.on || limit_ < 0)
        return true;
    if (proposed.size() <= limit_ || proposed.size() <= watch_.before)
        return true;
    watch_.refused = proposed.size();
    return false;
}

void LineEntry::asTheUsers(const std::function<void()>& change, bool typed)
{
    // a message box shown while the change is made runs events of its own here
    const Watch outer = watch_;
    watch_ = {true, text().size(), 0};
    change();
    const qsizetype refused = watch_.refused;
    watch_ = outer;
    if (refused == 0)
        return;
    if (typed) {
        QApplication::beep();
        return;
    }
    sys::notify(MemoEdit::pastedTooLong(int(refused), limit_), MemoEdit::tooLongCaption());
    setFocus(Qt::OtherFocusReason);
}

bool LineEntry::event(QEvent* event)
{
    if (limit_ < 0 || isReadOnly())
        return QLineEdit::event(event);
    const bool typed = (event->type() == QEvent::KeyPress
                        && !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        || event->type() == QEvent::InputMethod;
    bool handled = false;
    asTheUsers([&] { handled = QLineEdit::event(event); }, typed);
    return handled;
}

// The menu pastes after the event that opened it is over: its paste is watched
// as a key's is.
void LineEntry::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt connects its paste by name in some versions and by pointer in others: either
    // connection is taken off, the action found by it
    for (QAction* action : menu->actions())
        if (disconnect(action, &QAction::triggered, this, &QLineEdit::paste)
            || disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this, [this] { asTheUsers([this] { paste(); }, false); });
    menu->popup(event->globalPos());
}

} // namespace ui

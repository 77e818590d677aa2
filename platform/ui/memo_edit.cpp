#include "memo_edit.h"

#include "picture.h"

#include "platform/sys/message_port.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>

namespace ui {
namespace {

// The characters a key puts into the text: Enter a line break, a printable key its
// text; keys that move, delete or ask for something else put in none.
qsizetype typedLength(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return 1;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier))
        return 0;
    const QString text = event->text();
    if (text.isEmpty() || text.front().category() == QChar::Other_Control)
        return 0;
    return text.size();
}

} // namespace

MemoEdit::MemoEdit(int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit)
{
}

QString MemoEdit::tooLong(int length, int limit)
{
    return textTooLong(length, limit);
}

QString MemoEdit::pastedTooLong(int after, int limit)
{
    return QStringLiteral("El texto pegado no cabe: el campo quedaría con %1 caracteres y guarda hasta %2.|"
                          "No se pegó nada. Acorte el texto en %3 caracteres y péguelo de nuevo.")
        .arg(after)
        .arg(limit)
        .arg(after - limit);
}

QString MemoEdit::tooLongCaption()
{
    return textTooLongCaption();
}

int MemoEdit::overflow(qsizetype inserted) const
{
    if (limit_ < 0 || inserted == 0)
        return 0;
    const QTextCursor cursor = textCursor();
    const qsizetype after = length() - (cursor.selectionEnd() - cursor.selectionStart()) + inserted;
    return after > limit_ && after > length() ? int(after) : 0;
}

void MemoEdit::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && overflow(typedLength(event))) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly() && overflow(event->commitString().size() - event->replacementLength())) {
        QApplication::beep();
        // what is being composed goes on showing; only the character that would
        // not fit stays out
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&kept);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MemoEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText()) {
        QString text = source->text();
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));   // one line break, as the editor keeps it
        if (const int after = overflow(text.size())) {
            sys::notify(pastedTooLong(after, limit_), tooLongCaption());
            setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace ui

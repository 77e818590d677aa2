#pragma once

#include <QPlainTextEdit>

namespace ui {

// The multi-line editor of a form's note: it takes no more characters than its
// field holds, as a one-line entry stops at its length. A key that would go past
// the field is refused with a beep; a paste or a drop that would is refused whole,
// with a message saying by how much (cutting it would drop its end unseen).
class MemoEdit : public QPlainTextEdit {
public:
    // limit: the characters the field holds; negative, no limit.
    explicit MemoEdit(int limit, QWidget* parent = nullptr);

    int limit() const { return limit_; }
    int length() const { return document()->characterCount() - 1; }
    bool fits() const { return limit_ < 0 || length() <= limit_; }

    // Why a text of `length` characters cannot be kept in a field of `limit`, as
    // the user reads it ("|" breaks lines), and the caption of that message.
    static QString tooLong(int length, int limit);
    static QString tooLongCaption();
    // Why a paste (a drop) refused whole left the text as it was: the field would
    // have been `after` characters long.
    static QString pastedTooLong(int after, int limit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The length the text would have with `inserted` characters in place of the
    // selection, when that goes past the limit and adds to the text (a text read
    // longer than its field can still be shortened); 0 otherwise.
    int overflow(qsizetype inserted) const;

    int limit_;
};

} // namespace ui

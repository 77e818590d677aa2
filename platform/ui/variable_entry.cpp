/*
 * Moves a value between a line edit and a variable, with the picture formatting it one way and
 * parsing it the other.
 */
#include "variable_entry.h"

#include "platform/db/field.h"
#include "platform/sys/message_port.h"

namespace ui {

VariableEntry::VariableEntry(db::Field& variable, const QString& picture, QWidget* parent)
    : QLineEdit(parent), variable_(&variable), picture_(picture)
{
    const int characters = qMax(picture_.width(), 4) + 1;
    setFixedWidth(fontMetrics().horizontalAdvance(QString(characters, u'0')) + 16);
    if (picture_.rightAligned())
        setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::editingFinished, this, &VariableEntry::take);
    load();
}

void VariableEntry::load()
{
    setText(picture_.formatForEntry(*variable_));
    setModified(false);
}

void VariableEntry::take()
{
    // Leaving an entry the user has not edited also ends up here, and must not rewrite the
    // variable.
    if (!isModified())
        return;
    setModified(false);
    const QString typed = text();
    const QString before = variable_->text();
    if (!picture_.take(typed, *variable_)) {
        load();
        sys::notify(picture_.refusal(typed, variable_), picture_.refusalCaption());
        setFocus();
        selectAll();
        return;
    }
    load();
    // Compares the stored values, not what was typed, so the same value typed another way
    // announces nothing.
    if (variable_->text() != before)
        emit accepted();
}

} // namespace ui

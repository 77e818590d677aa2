/*
 * Keeps two dates and the entries that show them in step. Typed text is parsed into its date when
 * editing finishes, a button's action may change either date, and both paths end by writing the
 * stored dates back into the entries. Listeners hear of it through changed(), while set() stays
 * silent and leaves any refresh to its caller.
 */
#include "period_entries.h"

#include "platform/sys/message_port.h"
#include "platform/ui/picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace expenses {

PeriodEntries::PeriodEntries(const QString& fromPrompt, const QString& fromPicture, const QString& toPrompt,
                             const QString& toPicture, QWidget* parent)
    : QWidget(parent), fromPicture_(fromPicture), toPicture_(toPicture)
{
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    fromEntry_ = addDate(fromPrompt, fromPicture, from_);
    toEntry_ = addDate(toPrompt, toPicture, to_);
}

// `date` must be one of the object's own members: the handler keeps a reference to it long after
// this returns. row_ must exist already.
QLineEdit* PeriodEntries::addDate(const QString& prompt, const QString& picture, db::Date& date)
{
    auto* label = new QLabel(prompt);
    auto* entry = new QLineEdit;
    label->setBuddy(entry);
    entry->setFixedWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    entry->setToolTip(QStringLiteral("Ingrese la fecha en formato ddmmaaaa"));
    row_->addWidget(label);
    row_->addWidget(entry);
    connect(entry, &QLineEdit::editingFinished, this, [this, entry, picture, &date] {
        // editingFinished also comes when focus leaves an untouched entry; just text the user
        // edited is parsed.
        if (!entry->isModified())
            return;
        entry->setModified(false);
        const ui::Picture p(picture);
        const qint32 before = qint32(date.get());
        if (!p.parse(entry->text(), date)) {
            // The message is made before showDates() overwrites the rejected text it is about.
            const QString why = p.refusal(entry->text());
            showDates();
            sys::notify(why, p.refusalCaption());
            entry->setFocus();
            entry->selectAll();
            return;
        }
        showDates();
        // Retyping the date already held redraws it but signals nothing.
        if (qint32(date.get()) != before)
            emit changed();
    });
    return entry;
}

void PeriodEntries::set(qint32 from, qint32 to)
{
    from_ = from;
    to_ = to;
    showDates();
}

void PeriodEntries::showDates()
{
    fromEntry_->setText(ui::Picture(fromPicture_).formatForEntry(from_));
    toEntry_->setText(ui::Picture(toPicture_).formatForEntry(to_));
    fromEntry_->setModified(false);
    toEntry_->setModified(false);
}

// The action is expected to set the dates; changed() follows even when they come out the same.
QPushButton* PeriodEntries::addButton(const QString& caption, std::function<void()> action)
{
    auto* button = new QPushButton(caption);
    button->setAutoDefault(false);
    row_->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        showDates();
        emit changed();
    });
    return button;
}

void PeriodEntries::addStretch()
{
    row_->addStretch(1);
}

} // namespace expenses

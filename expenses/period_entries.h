#pragma once

#include "platform/db/field.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace expenses {

// The two dates of a list's period, typed as ddmmaaaa beside their prompts, with
// buttons that set both. Every change (a date accepted or a button) calls back, so
// that the list reads its rows again; a date that is no date is refused with the
// picture's message and the entry keeps the date it had.
class PeriodEntries : public QWidget {
    Q_OBJECT
public:
    PeriodEntries(const QString& fromPrompt, const QString& fromPicture, const QString& toPrompt,
                  const QString& toPicture, QWidget* parent = nullptr);

    db::Date& from() { return from_; }
    db::Date& to() { return to_; }
    QLineEdit* fromEntry() const { return fromEntry_; }
    QLineEdit* toEntry() const { return toEntry_; }

    void set(qint32 from, qint32 to);
    QPushButton* addButton(const QString& caption, std::function<void()> action);
    void addStretch();

signals:
    void changed();

private:
    QLineEdit* addDate(const QString& prompt, const QString& picture, db::Date& date);
    void showDates();

    QHBoxLayout* row_;
    db::Date from_;
    db::Date to_;
    QLineEdit* fromEntry_;
    QLineEdit* toEntry_;
    QString fromPicture_;
    QString toPicture_;
};

} // namespace expenses

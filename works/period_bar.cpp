/*
 * Lets the user set the library's shared period by typing its two dates or pressing a button for a
 * ready-made one. The dates live in KELN4::MOD::DESDE and HASTA, and the entries only show them: a
 * button writes both variables, refreshes the entries and emits changed, while a typed date passes
 * through accept into its own variable. Setting the variables does not refresh the entries, so
 * showPeriod has to follow setPeriod or startYearSoFar once the bar exists.
 */
#include "period_bar.h"

#include "keln4.h"

#include "platform/db/calendar.h"
#include "platform/sys/message_port.h"
#include "platform/ui/picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace works {
namespace {

const ui::Picture& datePicture()
{
    static const ui::Picture picture(QStringLiteral("@d06"));
    return picture;
}

QLineEdit* dateEntry(const QString& tip)
{
    auto* e = new QLineEdit;
    e->setToolTip(tip);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return e;
}

db::Date& variableOf(bool first)
{
    return first ? KELN4::MOD::DESDE : KELN4::MOD::HASTA;
}

} // namespace

PeriodBar::PeriodBar(const QString& caption, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    from_ = dateEntry(QStringLiteral("Ingresar la fecha de inicio del período, en formato ddmmaaaa"));
    to_ = dateEntry(QStringLiteral("Ingresar la fecha de finalización del período, en formato ddmmaaaa"));
    auto* fromPrompt = new QLabel(caption);
    fromPrompt->setBuddy(from_);
    auto* toPrompt = new QLabel(QStringLiteral("y el:"));
    toPrompt->setBuddy(to_);
    lastYear_ = new QPushButton(QStringLiteral("En el último año"));
    lastThirtyDays_ = new QPushButton(QStringLiteral("En los últimos 30 días"));
    // In a dialog, an auto-default button could be pressed by Enter in a date entry and replace
    // the period being typed.
    for (QPushButton* b : {lastYear_, lastThirtyDays_})
        b->setAutoDefault(false);
    row->addWidget(fromPrompt);
    row->addWidget(from_);
    row->addWidget(toPrompt);
    row->addWidget(to_);
    row->addSpacing(12);
    row->addWidget(lastYear_);
    row->addWidget(lastThirtyDays_);
    row->addStretch(1);

    for (QLineEdit* e : {from_, to_})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // The signal also comes when focus leaves an untouched entry. The modified flag,
            // cleared whenever the code sets the text, limits parsing to what the user typed.
            if (e->isModified())
                accept(e, true);
        });
    connect(lastYear_, &QPushButton::clicked, this, [this] {
        setPeriod(lastYear(db::today()));
        showPeriod();
        emit changed();
    });
    connect(lastThirtyDays_, &QPushButton::clicked, this, [this] {
        setPeriod(lastThirtyDays(db::today()));
        showPeriod();
        emit changed();
    });
    showPeriod();
}

void PeriodBar::startYearSoFar()
{
    setPeriod(yearSoFar(db::today()));
}

void PeriodBar::setPeriod(const Period& period)
{
    KELN4::MOD::DESDE = period.from;
    KELN4::MOD::HASTA = period.to;
}

void PeriodBar::showPeriod()
{
    from_->setText(datePicture().formatDate(qint32(KELN4::MOD::DESDE.get())));
    to_->setText(datePicture().formatDate(qint32(KELN4::MOD::HASTA.get())));
    from_->setModified(false);
    to_->setModified(false);
}

bool PeriodBar::copyEntries()
{
    // Stops at the first refusal: a bad first date shows one message and leaves HASTA as it was.
    // The caller gets the result, not the changed signal.
    return accept(from_, false) && accept(to_, false);
}

bool PeriodBar::accept(QLineEdit* entry, bool announce)
{
    db::Date& variable = variableOf(entry == from_);
    const qint32 before = qint32(variable.get());
    // Parsed into a local date, so a refused text leaves the shared variable untouched.
    db::Date typed;
    if (!datePicture().parse(entry->text(), typed)) {
        sys::notify(datePicture().refusal(entry->text()), datePicture().refusalCaption());
        entry->setFocus();
        entry->selectAll();
        return false;
    }
    variable = typed.get();
    entry->setText(datePicture().formatDate(qint32(variable.get())));
    entry->setModified(false);
    // Typing the same date again changes nothing, so it is not announced.
    if (announce && variable.get() != before)
        emit changed();
    return true;
}

} // namespace works

#include "walk_numbers.h"

#include "recording_port.h"
#include "walk_controls.h"
#include "walk_windows.h"

#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/form_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/picture.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>

namespace test::walk {
namespace {

// The numbers a user types, and what each says: its thousands reading, and, for a
// point or comma before three digits, the reading of that separator as decimals.
struct Typed {
    const char* text;
    const char* number;      // what it says (the thousands, where it may say two things)
    const char* otherwise;   // the separator as the decimal point, or null
};
const Typed typed[] = {
    {"2.000", "2000", "2"},     {"150.000", "150000", "150"}, {"1,000", "1000", "1"}, {"1.450", "1450", "1.45"},
    {"45 000", "45000", nullptr}, {"12,5", "12.5", nullptr},    {"412,75", "412.75", nullptr},
};

const QLocale locales[] = {QLocale(QLocale::Spanish, QLocale::Argentina), QLocale(QLocale::Spanish, QLocale::Spain),
                           QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)};

// The tables whose hours are added as plain two-decimal numbers, not as hours and
// minutes: a secondary engine's counter and the hours of its uses (1.45 and 0.30
// make 1.75 there), where 75 is no minutes.
const char* const plainHours[] = {"MOTORSEC", "USOMOTSE"};

// The decimals an entry keeps, as the user sees them: those its picture shows, no
// more than its field has room for.
int decimalsKept(const ui::FieldControl& c)
{
    static const QRegularExpression number(QStringLiteral("^@[nN][$]?-?[0_*]?\\d+(?:\\.(\\d+))?"));
    const int shown = number.match(c.picture()->text()).captured(1).toInt();
    const db::Field& f = c.field();
    switch (f.type()) {
    case db::FieldType::Decimal: return qMin(shown, static_cast<const db::Decimal&>(f).places());
    case db::FieldType::String:
    case db::FieldType::Memo: return shown;
    default: return 0;
    }
}

// Whether the entry speaks of hours: its prompt, its tip or its field's name.
bool speaksOfHours(const ui::FieldControl& c)
{
    static const QRegularExpression words(QStringLiteral("\\bhoras?\\b|\\bhrs?\\b|\\bhs\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression names(QStringLiteral("^(HS|HRS|HORAS)|HRS$"));
    const db::Table* table = c.field().table();
    for (const char* plain : plainHours)
        if (table && table->label() == QLatin1String(plain))
            return false;
    return words.match(c.shownAs()).hasMatch() || words.match(c.widget()->toolTip()).hasMatch()
           || (table && names.match(c.field().name()).hasMatch());
}

} // namespace

QStringList typedNumbers(ui::FormWindow& form, test::RecordingPort& port, QStringList* hourEntries)
{
    QStringList problems;
    const ui::InRecordsOf own(&form);
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    for (ui::FieldControl* c : form.controls()) {
        auto* edit = qobject_cast<QLineEdit*>(c->widget());
        if (!edit || !c->picture() || c->picture()->kind() != ui::Picture::Kind::Number)
            continue;
        showTabOf(edit);   // where the user goes to type in it
        if (!editable(form, *c))
            continue;
        const int kept = decimalsKept(*c);
        const bool hours = kept == 2 && speaksOfHours(*c);
        const QString name = form.procedureName() + QStringLiteral(": ") + keyOf(form, *c);
        if (hours && hourEntries)
            *hourEntries << name;
        db::Field& field = c->field();
        db::Cell was;
        field.save(was);
        const QString shown = edit->text();
        for (const Typed& t : typed) {
            for (const QLocale& locale : locales) {
                QLocale::setDefault(locale);
                const QString text = QString::fromUtf8(t.text);
                const QString where = QStringLiteral("%1, «%2» (%3)").arg(name, text, locale.name());
                const db::Dec number = db::Dec::parse(QString::fromLatin1(t.number)).value();
                const bool twoReadings = t.otherwise != nullptr;
                const bool ask = twoReadings && kept >= 3;
                port.clear();
                if (ask)
                    port.answer({true});   // the thousands
                edit->setText(text);
                edit->setModified(true);
                const bool taken = c->store();
                const db::Dec now = field.number();
                const bool asked = !port.isEmpty() && port.messages().first().buttons != sys::Buttons::Ok;
                if (asked != ask)
                    problems << where + (ask ? QStringLiteral(": not asked which number it is")
                                             : QStringLiteral(": asked ") + port.messages().first().text);
                if (taken && now != number)
                    problems << where + QStringLiteral(": kept %1, not %2").arg(now.toString(), number.toString());
                if (!taken) {
                    db::Cell after;
                    field.save(after);
                    if (after != was)
                        problems << where + QStringLiteral(": refused, and the field changed all the same");
                    if (c->refusal().isEmpty())
                        problems << where + QStringLiteral(": refused without a reason");
                }
                // must be refused, and say why
                if (twoReadings && !ask && taken)
                    problems << where + QStringLiteral(": taken unasked, as %1").arg(now.toString());
                const bool minutesOver = hours && text == QLatin1String("412,75");
                if (minutesOver && (taken || !c->refusal().contains(QLatin1String("horas.minutos"))))
                    problems << where + QStringLiteral(": 75 minutes taken in an entry of hours (%1)").arg(c->refusal());
                if (!minutesOver && !taken && c->refusal().contains(QLatin1String("horas.minutos")))
                    problems << where + QStringLiteral(": refused as hours.minutes, and it speaks of no hours");
                // what the user typed and could not be taken otherwise is taken
                const bool fits = kept >= number.scale();
                if (!twoReadings && !minutesOver && fits && !taken
                    && !c->refusal().contains(QLatin1String("demasiado grande")))
                    problems << where + QStringLiteral(": refused (%1)").arg(c->refusal());
                field.restore(was);
                c->load();
            }
        }
        edit->setText(shown);
        edit->setModified(false);
    }
    port.clear();
    return problems;
}

} // namespace test::walk

/*
 * Turns the stored codes, numbers and sail area of a boat into the Spanish words a data sheet
 * prints. Each coded value first goes through one helper that trims and upper-cases it, so " d "
 * and "D" give the same word, and is then compared with the letters known for that value. A letter
 * has meaning only within its own function: "N" is new for a purchase but Nafta for a fuel.
 */
#include "boat_sheet_texts.h"
#include "plan_texts.h"

#include "platform/db/clipped.h"
#include "platform/ui/picture.h"

namespace plan {
namespace {

QString code(const QString& text)
{
    return text.trimmed().toUpper();
}

} // namespace

QString registrationText(const QString& registry, const QString& number)
{
    return db::clipped(registry) + QStringLiteral(" - ") + db::clipped(number);
}

QString commandText(const QString& doubleCommand)
{
    return code(doubleCommand) == QLatin1String("X") ? QStringLiteral("Doble") : QStringLiteral("Simple");
}

bool boughtNew(const QString& condition)
{
    // Whatever is not N, an empty condition included, counts as not new, so the sheet then reads
    // "Usado".
    return code(condition) == QLatin1String("N");
}

QString purchaseConditionText(const QString& condition)
{
    return boughtNew(condition) ? QStringLiteral("Nuevo") : QStringLiteral("Usado");
}

QString sailAreaText(const db::Dec& area, const QString& lengthUnit)
{
    // A negative area is treated like zero: the label is left out along with the figure.
    if (area.units() <= 0)
        return {};
    // the unit clipped, so that "m" reads "m2" rather than "m   2"
    return QStringLiteral("Sup. vélica: ") + ui::Picture(QStringLiteral("@n8.2")).formatWidening(area) +
        QLatin1Char(' ') + lengthUnit.trimmed() + QLatin1Char('2');
}

QString fuelText(const QString& c)
{
    const QString k = code(c);
    if (k == QLatin1String("E"))
        return QStringLiteral("Eléctrico");
    if (k == QLatin1String("N"))
        return QStringLiteral("Nafta");
    if (k == QLatin1String("D"))
        return QStringLiteral("Diesel");
    if (k == QLatin1String("G"))
        return QStringLiteral("Gas");
    return {};
}

QString propulsionText(const QString& c)
{
    const QString k = code(c);
    if (k == QLatin1String("I"))
        return QStringLiteral("Interna");
    if (k == QLatin1String("P"))
        return QStringLiteral("Interna con pata");
    if (k == QLatin1String("F"))
        return QStringLiteral("Fuera de borda");
    if (k == QLatin1String("V"))
        return QStringLiteral("Vela");
    return {};
}

} // namespace plan

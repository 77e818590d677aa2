/*
 * Decides and words the rules on works from plain values passed in, reading no record buffer and
 * writing nothing. The functions for a chosen object build a WorkObject with the ids of that
 * choice and 0 elsewhere. The others compare dates, due points and durations; dates travel as day
 * numbers with 0 for none. A check with nothing to say answers with an empty text or
 * DurationFault::None.
 */
#include "work_rules.h"

#include "platform/db/calendar.h"
#include "platform/ui/picture.h"

#include <QDate>
#include <QStringList>

namespace works {

WorkObject engineChosen(qint32 engine)
{
    // Members left out of the initialiser take their default of 0, which is how a choice clears
    // the other objects.
    return {.engine = engine};
}

WorkObject secondaryEngineChosen(qint32 secondaryEngine)
{
    return {.secondaryEngine = secondaryEngine};
}

WorkObject legChosen(qint32 leg, qint32 legsEngine)
{
    return {.engine = legsEngine, .leg = leg};
}

WorkObject partChosen(qint32 part, qint32 partsEngine, qint32 partsLeg, qint32 partsSecondaryEngine,
                      qint32 legsEngine)
{
    // A part that names engine 3 but sits on leg 7 of engine 5 gets engine 5. If that leg has no
    // engine the result is 0, not 3.
    return {.engine = partsLeg != 0 ? legsEngine : partsEngine,
            .secondaryEngine = partsSecondaryEngine,
            .leg = partsLeg,
            .part = part};
}

WorkObject accessoryChosen(qint32 accessory)
{
    return {.accessory = accessory};
}

WorkObject sectorChosen(qint32 sector)
{
    return {.sector = sector};
}

WorkObject equipmentChosen(qint32 equipment)
{
    return {.equipment = equipment};
}

qint32 idOf(const WorkObject& object, ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Engine: return object.engine;
    case ObjectKind::SecondaryEngine: return object.secondaryEngine;
    case ObjectKind::Leg: return object.leg;
    case ObjectKind::Part: return object.part;
    case ObjectKind::Accessory: return object.accessory;
    case ObjectKind::Sector: return object.sector;
    case ObjectKind::Equipment: return object.equipment;
    }
    return 0;
}

bool isLate(const DuePoint& due, const DoneAt& done)
{
    // One point passed is enough. With 250 hours due, work done at 250 is on time and at 251 late;
    // a reading left at 0 can never make it late.
    return (due.date > 0 && due.date < done.date) || (due.hours > 0 && due.hours < done.hours)
        || (due.distance >= 1 && due.distance < done.distance);
}

QString dueText(const DuePoint& due, const QString& distanceUnit)
{
    QString text;
    if (due.date > 0)
        text = QStringLiteral("El ") + db::dateOf(due.date).toString(QStringLiteral("dd/MM/yyyy"));
    // Whether `text` is still empty decides between opening the sentence and joining to it. No
    // date, 250 hours and 1500 mn give "A las 250 hrs. ó al llegar a 1500 mn".
    if (due.hours > 0)
        text = (text.isEmpty() ? QStringLiteral("A las ") : text + QStringLiteral(" ó a las "))
            + QString::number(due.hours) + QStringLiteral(" hrs.");
    if (due.distance > 0)
        text = (text.isEmpty() ? QStringLiteral("Al llegar a ") : text + QStringLiteral(" ó al llegar a "))
            + QString::number(due.distance) + QLatin1Char(' ') + distanceUnit.trimmed();
    return text.left(60);
}

DurationFault durationFault(qint64 hours, qint64 minutes)
{
    // Hours are tested first, so 25 hours with 70 minutes reports only the hours.
    if (hours > 24)
        return DurationFault::Hours;
    if (minutes > 60)
        return DurationFault::Minutes;
    return DurationFault::None;
}

QString durationMessage(DurationFault fault)
{
    switch (fault) {
    case DurationFault::Hours: return QStringLiteral("Cantidad de horas incorrecta, valores posibles: entre 0 y 24");
    case DurationFault::Minutes:
        return QStringLiteral("Cantidad de minutos incorrecta, valores posibles: entre 0 y 60");
    case DurationFault::None: break;
    }
    return {};
}

qint32 solutionDate(qint32 workDate, bool solvedByThisWork, qint32 latestOtherSolver)
{
    // With another solver on day 120, a work of day 100 that solved it gives 120 and one of day
    // 130 gives 130; one that did not solve it leaves 120.
    return solvedByThisWork ? qMax(workDate, latestOtherSolver) : latestOtherSolver;
}

QString solvedBeforeIncidentQuestion(qint32 workDate, qint32 incidentDate, const QString& description)
{
    if (workDate <= 0 || incidentDate <= 0 || workDate >= incidentDate)
        return {};
    const ui::Picture date(QStringLiteral("@d06"));
    const QString which =
        description.trimmed().isEmpty() ? QString() : QStringLiteral(" «%1»").arg(description.trimmed());
    // The three texts are put in by number in a single pass: %3 may stand before %2, and a "%1"
    // typed in a description is left as it is.
    return QStringLiteral("El trabajo es del %1, anterior al incidente o problema%3 que solucionó, ocurrido el %2.|"
                          "¿Es correcta la fecha del trabajo?")
        .arg(date.formatDate(workDate).trimmed(), date.formatDate(incidentDate).trimmed(), which);
}

QString otherIncidentsText(const QList<OtherIncident>& others)
{
    const ui::Picture date(QStringLiteral("@d06"));
    QStringList lines;
    for (const OtherIncident& other : others)
        lines << QStringLiteral("%1 %2, del %3")
                     .arg(other.solved ? QStringLiteral("También solucionó:") : QStringLiteral("También relacionada a:"),
                          other.description.trimmed(), date.formatDate(other.date).trimmed());
    return lines.join(QLatin1Char('\n'));
}

QString incidentAfterItsSolutionQuestion(qint32 incidentDate, qint32 solutionDate)
{
    // Incident on day 120 and solution on day 100 asks; both on the same day does not.
    if (incidentDate <= 0 || solutionDate <= 0 || incidentDate <= solutionDate)
        return {};
    const ui::Picture date(QStringLiteral("@d06"));
    return QStringLiteral("El incidente o problema es del %1, posterior al trabajo que lo solucionó, realizado el %2.|"
                          "¿Es correcta la fecha del incidente o problema?")
        .arg(date.formatDate(incidentDate).trimmed(), date.formatDate(solutionDate).trimmed());
}

} // namespace works

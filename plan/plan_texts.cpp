/*
 * Turns a plan row into the Spanish texts that lists, listings and task sheets show. The row is
 * first copied out of the PROGMANT buffer into plain values (Schedule, PlanComponents, LastDone),
 * and the text functions work on those copies, so the row must be loaded when the copies are
 * taken. Texts about when a task is due are built from the values alone. Texts about where it is
 * done read the component tables by id, through helpers that hold a KeptFile while they read.
 * Where several ids are set, the component tested last decides the line.
 */
#include "plan_texts.h"

#include "boats/attachments.h"
#include "boats/plan_list.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/clipped.h"
#include "platform/ui/picture.h"

namespace plan {

bool ticked(const db::String& flag)
{
    return flag == "X";
}

namespace {

// Reads one record of the register by its id; a record that is not there reads
// as a cleared buffer. The table's buffer and position are put back afterwards by
// the caller's KeptFile.
void readOrClear(db::Table& table, db::Long& id, qint32 value, db::Key& key)
{
    // The id goes into the key field first, because TryFetch(key) searches with the values in the
    // buffer.
    id = value;
    if (table.access().TryFetch(key) != sys::Benign) {
        table.clear();
        // Clearing the buffer also wiped the id, so it is put back and the buffer still says which
        // record was asked for.
        id = value;
    }
}

struct Engine {
    QString model;
    QString serial;
    QString brand;
};

Engine engine(qint32 id)
{
    const db::KeptFile kept(Access::MOTORES);
    readOrClear(MOTORES, MOT::CODIDENTMOT, id, MOT::PORCODINTERNO);
    // The values are copied into the result before `kept` goes out of scope and puts the old
    // MOTORES record back; reading the fields after that would give the wrong engine.
    return {db::clipped(MOT::MODELO.get()), db::clipped(MOT::NROSERIE.get()), db::clipped(MOT::MARCA.get())};
}

QString ofEngine(qint32 id)
{
    const Engine e = engine(id);
    return QStringLiteral("del motor ") + e.model + QStringLiteral(" N° serie: ") + e.serial;
}

// One shape for legs, secondary engines, accessories and parts, so that they can share the line
// builders. A leg leaves `kind` empty, and leg() is the only one that fills `engine`.
struct Component {
    QString kind;   // the class, for the components that have one
    QString brand;
    QString model;
    QString serial;
    qint32 engine = 0;   // the leg's engine
};

Component leg(qint32 id)
{
    const db::KeptFile kept(Access::PATAS);
    readOrClear(PATAS, PAT::CODIDENTPAT, id, PAT::PORCODINTERNO);
    // The engine id is carried along because the PATAS record is gone from the buffer on return,
    // and whereDone() and partLines() need it to name the leg's engine.
    return {{}, db::clipped(PAT::MARCA.get()), db::clipped(PAT::MODELO.get()), db::clipped(PAT::NROSERIE.get()),
            qint32(PAT::CODIDENTMOT.get())};
}

Component secondaryEngine(qint32 id)
{
    const db::KeptFile kept(Access::MOTORSEC);
    readOrClear(MOTORSEC, MTS::CODIDENTSEC, id, MTS::PORCODINTERNO);
    return {db::clipped(boats::accessoryClass(qint32(MTS::NROINTTIPACC.get()))), db::clipped(MTS::MARCA.get()),
            db::clipped(MTS::MODELO.get()), db::clipped(MTS::NROSERIE.get())};
}

Component accessory(qint32 id)
{
    const db::KeptFile kept(Access::ACCESORIOS);
    readOrClear(ACCESORIOS, ACC::CODIDENTACC, id, ACC::PORCODINTERNO);
    return {db::clipped(boats::accessoryClass(qint32(ACC::NROINTTIPACC.get()))), db::clipped(ACC::MARCA.get()),
            db::clipped(ACC::MODELO.get()), db::clipped(ACC::NROSERIE.get())};
}

QString partClass(qint32 id)
{
    const db::KeptFile kept(Access::TIPOSPAR);
    TPA::NROTIPPARTE = id;
    // A class that is not found gives an empty text at once, so the buffer need not be cleared as
    // in readOrClear(). When it is found, the description is copied before `kept` restores the
    // table.
    return Access::TIPOSPAR.TryFetch(TPA::PORNROINTTP) == sys::Benign ? db::clipped(TPA::DESCRIPCION.get()) : QString();
}

// "A realizar en <class> marca <brand> modelo <model> N° serie: <serial>"
QString doneOn(const QString& prefix, const Component& c)
{
    // The fixed words stay even when the values are blank: a record that is gone gives the prefix
    // followed by " marca  modelo  N° serie: ".
    return prefix + c.kind + QStringLiteral(" marca ") + c.brand + QStringLiteral(" modelo ") + c.model +
        QStringLiteral(" N° serie: ") + c.serial;
}

// A leg has no class, so its brand follows the prefix directly, without the word "marca" that
// doneOn() puts between them.
QString legLine(const QString& prefix, const Component& c)
{
    return prefix + c.brand + QStringLiteral(" modelo ") + c.model + QStringLiteral(" N° serie: ") + c.serial;
}

// A part and the components it is fitted to.
struct Part {
    Component part;
    qint32 engine = 0;
    qint32 secondaryEngine = 0;
    qint32 leg = 0;
};

Part part(qint32 id)
{
    const db::KeptFile kept(Access::PARTES);
    readOrClear(PARTES, PAR::CODIDENTPAR, id, PAR::PORCODINTERNO);
    // partClass() runs while the part is still in the PARTES buffer and keeps only TIPOSPAR, so
    // the fields read after it still belong to this part.
    return {{partClass(qint32(PAR::NROTIPPARTE.get())), db::clipped(PAR::MARCA.get()), db::clipped(PAR::MODELO.get()),
             db::clipped(PAR::NROSERIE.get())},
            qint32(PAR::CODIDENTMOT.get()),
            qint32(PAR::CODIDENTSEC.get()),
            qint32(PAR::CODIDENTPAT.get())};
}

void partLines(qint32 id, WhereLines& lines)
{
    const Part p = part(id);
    // From here on the name `part` means this component and hides the function part(), which is
    // why the call stands on the line before.
    const Component& part = p.part;
    const Part& owners = p;
    lines.first = doneOn(QStringLiteral("A realizar en "), part);
    // the part's owner, the last that applies of engine, secondary engine, leg
    if (owners.engine != 0)
        lines.second = ofEngine(owners.engine);
    if (owners.secondaryEngine != 0)
        lines.second = doneOn(QStringLiteral("En "), secondaryEngine(owners.secondaryEngine));
    // A leg replaces the second line and adds a third. For a part with engine 3 and leg 5, the
    // second line names engine 3 at first, then leg 5, and the third names the engine stored in
    // leg 5's own record, which need not be engine 3.
    if (owners.leg != 0) {
        const Component l = leg(owners.leg);
        lines.second = legLine(QStringLiteral("En pata "), l);
        lines.third = ofEngine(l.engine);
    }
}

} // namespace

Schedule scheduleOfPlanRow()
{
    // Designated initializers must follow the order in which Schedule declares its members, so a
    // new member goes in the same place in both.
    return {.annual = ticked(PRO::ANUAL),
            .semiannual = ticked(PRO::SEMESTRAL),
            .quarterly = ticked(PRO::TRIMESTRAL),
            .monthly = ticked(PRO::MENSUAL),
            .weekly = ticked(PRO::SEMANAL),
            .everyHours = PRO::PORHSUSO.get(),
            .everyDistance = PRO::PORKMUSO.get(),
            .nextDate = qint32(PRO::PROXFECHA.get()),
            .nextHours = PRO::PROXHSUSO.get(),
            .nextDistance = PRO::PROXKMUSO.get()};
}

PlanComponents componentsOfPlanRow()
{
    // The ids are matched by position: engine, leg, secondary engine, accessory, part. Two of them
    // swapped would still compile and send the lookup to the wrong table.
    return {qint32(PRO::CODIDENTMOT.get()), qint32(PRO::CODIDENTPAT.get()), qint32(PRO::CODIDENTSEC.get()),
            qint32(PRO::CODIDENTACC.get()), qint32(PRO::CODIDENTPAR.get())};
}

// Pads but never cuts: 100 in width 5 gives two blanks and "100", while 123456 keeps its six
// digits and pushes the rest of the text to the right.
QString rightAligned(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char(' '));
}

QString periodText(const Schedule& s)
{
    return boats::planPeriod(s.annual, s.semiannual, s.quarterly, s.monthly, s.weekly).left(kPeriodWidth);
}

// An interval of 0 or less is left out. With 100 hours, 500 of distance and the unit "mn" the
// joined text has 22 characters, so the default width of 20 cuts off the unit; a caller that wants
// it passes a larger width.
QString intervalText(const Schedule& s, const QString& distanceUnit, int width)
{
    const QString unit = db::clipped(distanceUnit);
    QString text;
    if (s.everyHours > 0)
        text = rightAligned(s.everyHours, 5) + QStringLiteral(" hrs.");
    if (s.everyDistance > 0) {
        const QString distance = rightAligned(s.everyDistance, 6) + QLatin1Char(' ') + unit;
        text = text.isEmpty() ? distance : db::clipped(text) + QStringLiteral(" ó ") + distance;
    }
    return text.left(width);
}

QString dueText(const Schedule& s, const QString& distanceUnit, int width)
{
    // A next date ends the matter: the hours and distance are then not mentioned, unlike in
    // sheetDueText(), which joins all that are set.
    if (s.nextDate > 0)
        return (QStringLiteral("El ") + ui::Picture(QStringLiteral("@d06")).formatDate(s.nextDate)).left(width);
    const QString unit = db::clipped(distanceUnit);
    QString text;
    // The interval decides whether a counter is shown, not the next value: every 100 hours with a
    // next value of 0 still gives a text, with the 0 right-aligned in nine places.
    if (s.everyHours > 0)
        text = QStringLiteral("A las ") + rightAligned(s.nextHours, 9) + QStringLiteral(" hrs.");
    if (s.everyDistance > 0) {
        const QString distance = rightAligned(s.nextDistance, 9) + QLatin1Char(' ') + unit;
        text = text.isEmpty() ? QStringLiteral("Al llegar a ") + distance
                              : db::clipped(text) + QStringLiteral(" ó al llegar a ") + distance;
    }
    return text.left(width);
}

// The tests run in a fixed order and each overwrites the first line, so a row with both an engine
// and a part is described by the part. With all ids 0 nothing is read and the lines stay blank.
WhereLines whereDone(const PlanComponents& c)
{
    WhereLines lines;
    if (c.engine != 0) {
        const Engine e = engine(c.engine);
        lines.first = QStringLiteral("A realizar en el motor ") + e.model + QStringLiteral(" N° serie: ") + e.serial;
    }
    if (c.leg != 0) {
        const Component l = leg(c.leg);
        lines.first = legLine(QStringLiteral("A realizar en la pata "), l);
        lines.second = ofEngine(l.engine);
    }
    if (c.secondaryEngine != 0)
        lines.first = doneOn(QStringLiteral("A realizar en "), secondaryEngine(c.secondaryEngine));
    if (c.accessory != 0)
        lines.first = doneOn(QStringLiteral("A realizar en "), accessory(c.accessory));
    if (c.part != 0)
        partLines(c.part, lines);
    // Cut only at the end, when the last component that applies has written its lines.
    lines.first = lines.first.left(kWhereWidth);
    lines.second = lines.second.left(kWhereWidth);
    lines.third = lines.third.left(kWhereWidth);
    return lines;
}

namespace {

// A number as its picture shows it in a text: right-aligned in the picture's width.
QString number(qint64 value, const char* picture)
{
    // The width comes from the picture, so 100 with "@n5" gives "  100", and "Cada " before it
    // makes "Cada   100".
    const ui::Picture p(QString::fromLatin1(picture));
    return p.formatWidening(db::Dec(value)).rightJustified(p.width(), QLatin1Char(' '));
}

QString date(qint32 day)
{
    return ui::Picture(QStringLiteral("@d06")).formatDate(day);
}

// A counter added to one of the overdue list's texts: its first form on a blank
// text, otherwise the text, a hyphen and its second form; cut at the text's width.
void addCounter(QString& text, qint64 value, const QString& first, const QString& second)
{
    // A counter of 0 or less leaves the text as it was, so a row without that counter gets no
    // stray hyphen.
    if (value <= 0)
        return;
    // For 100 hours a blank text becomes "Cada   100hr", while "Mensual" becomes "Mensual-
    // 100hr". The cut is made at each step, so the next counter is added to a text already within
    // the width.
    text = (text.isEmpty() ? first : db::clipped(text) + QLatin1Char('-') + second).left(kOverdueTextWidth);
}

// Where a listing says a task is done: "En Motor: brand Modelo: model Serie: serial".
QString engineLine(qint32 id)
{
    const Engine e = engine(id);
    return QStringLiteral("En Motor: ") + e.brand + QStringLiteral(" Modelo: ") + e.model + QStringLiteral(" Serie: ") +
        e.serial;
}

// Names the leg only; its engine, which whereDone() puts on a line of its own, is not shown in the
// listings.
QString legListingLine(qint32 id)
{
    const Component l = leg(id);
    return QStringLiteral("En Pata: ") + l.brand + QStringLiteral(" Modelo: ") + l.model + QStringLiteral(" Serie: ") +
        l.serial;
}

QString classedLine(const Component& c)
{
    return QStringLiteral("En ") + c.kind + QStringLiteral(" Marca: ") + c.brand + QStringLiteral(" Modelo: ") + c.model +
        QStringLiteral(" Serie: ") + c.serial;
}

} // namespace

LastDone lastDoneOfPlanRow()
{
    return {qint32(PRO::ULTFECHA.get()), PRO::HSUSOULT.get(), PRO::KMUSOULT.get()};
}

OverdueRowTexts overdueRowTexts(const Schedule& s, const LastDone& last, const QString& distanceUnit)
{
    // The unit carries its own leading blank, so it can be joined straight to a number.
    const QString unit = QLatin1Char(' ') + db::clipped(distanceUnit);
    OverdueRowTexts t;
    // The period word and the dates must be in place before the first addCounter(), which picks
    // its wording by whether the text is still blank. Hours go before distance for the same
    // reason: next values of 450 and 800 "kms." without a date give "A las   450 hrs.-      800
    // kms.".
    t.every = boats::planPeriod(s.annual, s.semiannual, s.quarterly, s.monthly, s.weekly);
    if (s.nextDate > 0)
        t.next = date(s.nextDate);
    if (last.date > 0)
        t.last = date(last.date);
    const QString hr = QStringLiteral("hr");
    addCounter(t.every, s.everyHours, QStringLiteral("Cada ") + number(s.everyHours, "@n5") + hr,
               number(s.everyHours, "@n5") + hr);
    addCounter(t.next, s.nextHours, QStringLiteral("A las ") + number(s.nextHours, "@n5") + QStringLiteral(" hrs."),
               number(s.nextHours, "@n5") + hr);
    addCounter(t.last, last.hours, QStringLiteral("Con ") + number(last.hours, "@n5") + hr,
               number(last.hours, "@n5") + hr);
    addCounter(t.every, s.everyDistance, QStringLiteral("Cada ") + number(s.everyDistance, "@n6") + unit,
               number(s.everyDistance, "@n5") + unit);
    addCounter(t.next, s.nextDistance, QStringLiteral("Al llegar a ") + number(s.nextDistance, "@n9") + unit,
               number(s.nextDistance, "@n9") + unit);
    addCounter(t.last, last.distance, QStringLiteral("Con ") + number(last.distance, "@n9") + unit,
               number(last.distance, "@n9") + unit);
    return t;
}

// The text is clipped only when something is added after it, so the blanks that pad the last unit
// survive: 100 hours and 500 "kms." give "Cada: 100 hrs. ó cada: 500 kms.  ".
QString listingPeriodText(const Schedule& s, const QString& distanceUnit, CounterWords words)
{
    // the unit in its whole width, its trailing blanks printed
    const QString unit = distanceUnit.leftJustified(6, QLatin1Char(' '), true);
    const bool ofUse = words == CounterWords::OfUse;
    QString text = boats::planPeriod(s.annual, s.semiannual, s.quarterly, s.monthly, s.weekly);
    // a value other than 0 counts, so that a negative interval is seen and mended
    const auto add = [&text](qint64 value, const QString& after) {
        if (value == 0)
            return;
        const QString part = QString::number(value) + after;
        text = text.isEmpty() ? QStringLiteral("Cada: ") + part
                              : db::clipped(text) + QStringLiteral(" ó cada: ") + part;
    };
    add(s.everyHours, ofUse ? QStringLiteral("hs. de uso") : QStringLiteral(" hrs."));
    add(s.everyDistance, QLatin1Char(' ') + unit + (ofUse ? QStringLiteral("de uso") : QString()));
    return text.left(kListingPeriodWidth);
}

// Goes by the next values alone and ignores the intervals. Date, hours and distance are joined in
// that order, and the first one present takes the opening wording.
QString sheetDueText(const Schedule& s, const QString& distanceUnit)
{
    const QString unit = db::clipped(distanceUnit);
    QString text;
    if (s.nextDate > 0)
        text = QStringLiteral("El ") + date(s.nextDate);
    if (s.nextHours > 0) {
        const QString hours = number(s.nextHours, "@n9") + QStringLiteral(" hrs.");
        text = text.isEmpty() ? QStringLiteral("A las ") + hours
                              : db::clipped(text) + QStringLiteral(" ó a las ") + hours;
    }
    if (s.nextDistance > 0) {
        const QString distance = number(s.nextDistance, "@n9") + QLatin1Char(' ') + unit;
        text = text.isEmpty() ? QStringLiteral("Al llegar a ") + distance
                              : db::clipped(text) + QStringLiteral(" ó al llegar a ") + distance;
    }
    return text.left(kSheetDueWidth);
}

ListingLines listingLines(const PlanComponents& c)
{
    ListingLines lines;
    if (c.engine != 0)
        lines.component = engineLine(c.engine);
    if (c.leg != 0)
        lines.component = legListingLine(c.leg);
    if (c.secondaryEngine != 0)
        lines.component = classedLine(secondaryEngine(c.secondaryEngine));
    if (c.accessory != 0)
        lines.component = classedLine(accessory(c.accessory));
    // The part gets its own line, and its host then replaces the component line. A part with
    // engine 3 and leg 5 ends with leg 5 there; a part with no host leaves the line as the row's
    // other ids made it.
    if (c.part != 0) {
        const Part p = part(c.part);
        lines.part = classedLine(p.part);
        // the part's own host, the last that applies of engine, secondary engine, leg
        if (p.engine != 0)
            lines.component = engineLine(p.engine);
        if (p.secondaryEngine != 0)
            lines.component = classedLine(secondaryEngine(p.secondaryEngine));
        if (p.leg != 0)
            lines.component = legListingLine(p.leg);
    }
    lines.component = lines.component.left(kComponentLineWidth);
    lines.part = lines.part.left(kPartLineWidth);
    return lines;
}

} // namespace plan

/*
 * Decides where a logbook entry may stand within its voyage and answers what an entry holds. The
 * moment tests compare values passed in, date first and then time, and touch no buffer. The
 * content tests read the VIAJESDET buffer as it stands, so the entry must be loaded there before
 * they are called. The two lookups fill a key in a file's own buffer and hold a db::KeptFile on
 * that file while they read.
 */
#include "voyage_entry_rules.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/picture.h"

namespace voyages {

namespace {
bool before(const Moment& a, const Moment& b)
{
    return a.date < b.date || (a.date == b.date && a.time < b.time);
}
} // namespace

bool insideVoyage(const Moment& start, const Moment& latestArrival, const Moment& entry)
{
    return before(start, entry) && before(entry, latestArrival);
}

QString shownMoment(const Moment& moment)
{
    return ui::Picture(QStringLiteral("@d06")).formatDate(moment.date) + u' ' +
           ui::Picture(QStringLiteral("@T01")).formatTime(moment.time);
}

QString outsideVoyageMessage(const Moment& start, const Moment& latestArrival)
{
    if (latestArrival.date == 0)
        return QStringLiteral("Ninguna singladura de la travesía ha arribado todavía: no hay momento de la travesía "
                              "en el que anotarlo!");
    return QStringLiteral("La fecha y la hora deben quedar dentro de la travesía: entre el %1 y el %2!")
        .arg(shownMoment(start), shownMoment(latestArrival));
}

// The start's own day passes whatever the time, since the time may still be to come: with a start
// on day 100 at 900, day 100 with time 0 passes here but insideVoyage refuses it.
bool dateInsideVoyage(const Moment& start, const Moment& latestArrival, qint32 date, qint32 timeSoFar)
{
    if (date < start.date || date > latestArrival.date)
        return false;
    return !(date == latestArrival.date && timeSoFar >= latestArrival.time);
}

bool entryHasConditions()
{
    for (const db::Field* text : {&VDT::CONDRIO, &VDT::CONDTIEMPO, &VDT::CONDVIENTO, &VDT::CUADVTO})
        if (!text->isEmpty())
            return true;
    for (const db::Decimal* measure : {&VDT::ALTRIO, &VDT::TEMPERATURA, &VDT::HUMEDAD, &VDT::PRESION, &VDT::VELVIENTO})
        if (!measure->get().isZero())
            return true;
    return false;
}

bool entryHasNotes()
{
    // Notes made up of blanks alone count as none.
    return !VDT::NOTAS.get().trimmed().isEmpty();
}

bool entryHasFiles(qint32 voyage, qint32 date, qint32 time, qint32 place)
{
    const db::KeptFile kept(Access::VIAJESFOT);
    VIAJESFOT.clear();
    VFT::CODIDENTVIAJE = voyage;
    VFT::FECHA = date;
    VFT::HORA = time;
    VFT::CODLUGAR = place;
    Access::VIAJESFOT.SetKeyFrom(VFT::PORVIAJEYLUGAR);
    // The read goes on from the key and may give a file of another entry or voyage, so all four
    // parts are compared again.
    return Access::VIAJESFOT.TryNext() == sys::Benign && VFT::CODIDENTVIAJE.get() == voyage &&
           VFT::FECHA.get() == date && VFT::HORA.get() == time && VFT::CODLUGAR.get() == place;
}

bool entryExists(qint32 voyage, qint32 date, qint32 time, qint32 place)
{
    const db::KeptFile kept(Access::DETAVIAJE);
    DETAVIAJE.clear();
    DET::CODIDENTVIAJE = voyage;
    DET::FECHA = date;
    DET::HORA = time;
    DET::CODLUGAR = place;
    return Access::DETAVIAJE.TryFetch(DET::PORVIAJE) == sys::Benign;
}

} // namespace voyages

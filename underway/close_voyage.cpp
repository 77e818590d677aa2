/*
 * Closes the leg under way, then ends the voyage or keeps it open, working through the shared
 * record buffers. closeLeg marks the leg done and carries its readings to the boat. finishVoyage
 * and keepVoyageOpen both go through writeNotes, which stores the notes and, when finishing, asks
 * voyageMayClose before the transaction and runs closeVoyageRecords inside it. After a failed
 * write the buffers saved at the start are put back.
 */
#include "close_voyage.h"

#include "departure.h"
#include "leg_stops.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"
#include "platform/sys/message_port.h"
#include "voyages/crew_on_board.h"
#include "voyages/leg_save.h"
#include "voyages/voyage_delete.h"

namespace underway {

namespace {

bool fetchHeader(qint32 voyage, db::VersionRead* kept = nullptr)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    db::VersionRead read;
    const bool found = Access::VIAJESCAB.Fetch(VCB::PORVIAJE, read) == sys::Benign;
    // The version is handed over even when the fetch fails, so the result must be tested before
    // anything is written over it.
    if (kept)
        *kept = read;
    return found;
}

} // namespace

bool voyageMayClose(qint32 voyage)
{
    // Stray changes come first because the user cannot agree them away: they end in a notice,
    // while unsailed legs lead to a question.
    const QString stray = voyages::strayChangesRefusal(voyage);
    if (!stray.isEmpty()) {
        sys::notify(stray);
        return false;
    }
    const QList<voyages::LegKey> never = voyages::legsNeverSailed(voyage);
    if (never.isEmpty())
        return true;
    QStringList named{QStringLiteral("Las singladuras planificadas que no se realizaron se eliminan al finalizar "
                                     "la travesía:")};
    {
        const db::KeptFile legs(Access::VIAJESTRA);
        for (const voyages::LegKey& leg : never) {
            VIAJESTRA.clear();
            voyages::putLegKey(leg);
            // A leg that cannot be fetched gets destination 0 and is still named, so the user sees
            // it in the list.
            const qint32 destination =
                Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) == sys::Benign ? qint32(VIA::CODLUGDESTINO.get()) : 0;
            named << voyages::legNamed(leg, destination);
        }
    }
    named << QStringLiteral("¿Finaliza la travesía?");
    // Heading, legs and question are joined with '|': two unsailed legs make four parts.
    return sys::ask(named.join(QLatin1Char('|')), QStringLiteral("Confirmación de finalización de la travesía"));
}

bool closeVoyageRecords(qint32 voyage)
{
    db::VersionRead header;
    // A failure in either step returns false, which makes the caller's whole transaction fail.
    if (!voyages::deleteLegsNeverSailed(voyage) || !fetchHeader(voyage, &header))
        return false;
    // the header, read again in the closing's transaction: its mark alone changes
    return Access::VIAJESCAB.RereadAndWrite(header, [] { VCB::MARACTU = voyages::kDone; }) == sys::Benign;
}

namespace {

// The leg's notes and, when asked, its current mark off; the header's mark off
// too when the voyage ends.
bool writeNotes(const voyages::LegKey& leg, QString notes, bool finishing, const db::VersionRead& read)
{
    const db::Record legAsBefore = VIAJESTRA.save();
    const db::Record headerAsBefore = VIAJESCAB.save();
    // The question is put before the transaction opens, so no transaction waits for the user's
    // answer.
    if (finishing && !voyageMayClose(leg.voyage))
        return false;
    const bool written = db::writeTogether({&Access::VIAJESTRA, &Access::VIAJESCAB}, [&] {
        if (!fetchLeg(leg))
            return false;
        // fetchLeg has just refilled the buffer from the stored row, so the notes, held by value,
        // must go in after it.
        VIA::OBSERV = notes;
        if (finishing)
            VIA::MARACTU = voyages::kDone;
        if (Access::VIAJESTRA.Update(read) != sys::Benign)
            return false;
        return !finishing || closeVoyageRecords(leg.voyage);
    });
    if (!written) {
        VIAJESTRA.restore(legAsBefore);
        VIAJESCAB.restore(headerAsBefore);
    }
    return written;
}

} // namespace

bool closeLeg(const voyages::LegKey& leg)
{
    const db::Record legAsBefore = VIAJESTRA.save();
    const db::Record headerAsBefore = VIAJESCAB.save();
    const db::Record boatAsBefore = BARCOS.save();
    const bool written = db::writeTogether(
        {&Access::VIAJESTRA, &Access::BARCOS, &Access::MOTORES, &Access::PATAS, &Access::VIAJESCAB}, [&] {
            db::VersionRead legRead;
            // The header is fetched for its boat number: VCB::CODIDENT picks the BARCOS row below.
            if (!fetchHeader(leg.voyage) || !fetchLeg(leg, &legRead))
                return false;
            // the leg read again in this transaction: its mark alone changes
            if (Access::VIAJESTRA.RereadAndWrite(legRead, [] { VIA::MARACTU = voyages::kDone; }) != sys::Benign)
                return false;
            BARCOS.clear();
            BAR::CODIDENT = VCB::CODIDENT.get();
            db::VersionRead boat;
            if (Access::BARCOS.Fetch(BAR::PORCODINTERNO, boat) != sys::Benign)
                return false;
            // the boat read again: its readings rise only where the leg's are higher
            return voyages::carryLegReadingsToBoatReadNow(boat);
        });
    if (!written) {
        VIAJESTRA.restore(legAsBefore);
        VIAJESCAB.restore(headerAsBefore);
        BARCOS.restore(boatAsBefore);
    }
    return written;
}

bool finishVoyage(const voyages::LegKey& leg, QString notes, const db::VersionRead& read)
{
    return writeNotes(leg, notes, true, read);
}

bool keepVoyageOpen(const voyages::LegKey& leg, QString notes, const db::VersionRead& read)
{
    return writeNotes(leg, notes, false, read);
}

} // namespace underway

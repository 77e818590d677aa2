#include "planned_carry_out.h"

#include "leg_save.h"
#include "shift_voyage_dates.h"
#include "voyage_records.h"
#include "voyage_write.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"

namespace voyages {
namespace {

const QString kTitle = QStringLiteral("Confirmar realización de la travesía");

bool confirmed(const QString& question)
{
    return sys::askDefaultingToNo(question, kTitle, sys::Icon::Exclamation);
}

bool readPlan(qint32 voyage, db::VersionRead* kept = nullptr)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    db::VersionRead read;
    const bool found = voyage > 0 && Access::VIAJESCAB.TryFetch(VCB::PORVIAJE, read) == sys::Benign;
    if (kept)
        *kept = read;
    return found;
}

// The voyage under way, of whichever boat: "description (boat)", or nothing; an
// empty text when it could not be read (the user has been told).
std::optional<QString> voyageUnderWay()
{
    const db::KeptFile keptVoyages(Access::VIAJESCAB);
    const db::KeptFile keptBoats(Access::BARCOS);
    VIAJESCAB.clear();
    VCB::MARACTU = kUnderWay;
    switch (Access::VIAJESCAB.TryFind(VCB::PORACTUAL)) {
    case db::Found::Yes: break;
    case db::Found::No: return std::nullopt;
    case db::Found::Unreadable: return QString();   // told; no second voyage under way beside it
    }
    const QString description = VCB::DESCRIPCION.get().trimmed();
    BARCOS.clear();
    BAR::CODIDENT = VCB::CODIDENT.get();
    const QString boat = Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign ? BAR::NOMBRE.get().trimmed()
                                                                                     : QString();
    return description + QStringLiteral(" (") + boat + QStringLiteral(")");
}

// Every leg leaves the plan as a voyage done, looking as legs recorded after the
// fact do (started and engines run at their departure). A voyage made the one
// under way has its first leg under way and keeps the others as the plan's legs
// still ahead: the live logbook sails them one by one, and closing the voyage
// takes away those it never sailed.
bool writeLegStates(qint32 voyage, const Moment& embarkation, PlanBecomes becomes)
{
    db::FileManager& legs = Access::VIAJESTRA;
    const db::KeptFile kept(legs);
    const auto rows = rowsWith(legs, VIA::PORVIAJE, {{&VIA::CODIDENTVIAJE, voyage}});
    for (const db::Position& p : rows) {
        db::VersionRead leg;
        if (legs.TryReget(p, leg) != sys::Benign)
            return false;
        // each leg of the plan, read again in the plan's transaction, takes its state
        const auto state = [&] {
            const bool first = Moment{qint32(VIA::FECHAPARTIDA.get()), qint32(VIA::HORAPARTIDA.get())} == embarkation;
            VIA::MARACTU = becomes == PlanBecomes::Done ? kDone : first ? kUnderWay : kPlanned;
            if (becomes == PlanBecomes::Done)
                resetLiveFields();
        };
        if (legs.RereadAndWrite(leg, state) != sys::Benign)
            return false;
    }
    return true;
}

} // namespace

bool writeCarriedOutPlan(qint32 voyage, PlanBecomes becomes, qint32 today)
{
    db::FileManager& voyages = Access::VIAJESCAB;
    return db::writeTogether({&voyages}, [&] {
        db::VersionRead plan;
        if (!readPlan(voyage, &plan) || VCB::MARACTU != kPlanned)
            return false;
        const Moment embarkation{qint32(VCB::FECHA.get()), qint32(VCB::HORA.get())};
        // the plan read again in this transaction takes its new state; the voyage
        // made now declares what its boat has now
        const auto carriedOut = [&] {
            VCB::MARACTU = becomes == PlanBecomes::Current ? kUnderWay : kDone;
            presetEquipmentOfBoat(qint32(VCB::CODIDENT.get()));
        };
        if (voyages.RereadAndWrite(plan, carriedOut) != sys::Benign || !writeLegStates(voyage, embarkation, becomes))
            return false;
        return becomes == PlanBecomes::Done || shiftVoyageDates(voyage, today - embarkation.date);
    });
}

bool carryOutPlan(qint32 voyage)
{
    if (!readPlan(voyage) || VCB::MARACTU != kPlanned)
        return false;
    if (!confirmed(QStringLiteral("Confirma la realización de esta travesía?")))
        return false;
    PlanBecomes becomes = PlanBecomes::Done;
    const std::optional<QString> underWay = voyageUnderWay();
    if (underWay && underWay->isEmpty())
        return false;   // what is under way could not be read
    if (underWay) {
        // Another voyage is being logged live: the plan can only be one done.
        if (!confirmed(QStringLiteral("Hay una travesía en curso: ") + *underWay +
                       QStringLiteral(".|¿Registrar esta travesía como realizada con sus fechas planificadas?")))
            return false;
    } else if (confirmed(QStringLiteral("Quiere que esta travesía sea la travesía actual?"))) {
        becomes = PlanBecomes::Current;
    }
    if (!writeCarriedOutPlan(voyage, becomes, db::today()))
        return false;
    sys::notify(QStringLiteral("Travesía lista para realizar, dejó de estar planificada!"));
    return true;
}

} // namespace voyages

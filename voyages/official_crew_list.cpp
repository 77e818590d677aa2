/*
 * Reads one leg of a voyage and turns what the database holds on it into the finished texts of a
 * crew list. composeOfficialCrewList drives the work: it finds the leg, then its rol row and its
 * voyage, and hands the voyage's boat to readBoatParticulars and the moment of the crew to
 * readCrew. Data travels through shared record buffers, so each read has to come before the fields
 * taken from it, and KeptFile guards stand over the files used. The small rules for address,
 * document, age, equipment and return touch no buffer.
 */
#include "official_crew_list.h"

#include "boats/mooring_club.h"

#include "crew_fields.h"
#include "crew_on_board.h"
#include "voyage_panel.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/ui/picture.h"

#include <QStringList>

namespace voyages {
namespace {

QString shown(const db::Field& field, const char* picture) { return ui::Picture(QString::fromLatin1(picture)).format(field).trimmed(); }

} // namespace

QString equipmentMark(const QString& voyageTick)
{
    // Whatever is not blank counts as a tick: "1" and "x" both give "SI", a few spaces give "NO".
    return voyageTick.trimmed().isEmpty() ? QStringLiteral("NO") : QStringLiteral("SI");
}

Moment expectedReturn(const Moment& estimate, const Moment& arrival)
{
    // Date and time come from the same moment: an hour entered without a date is dropped and the
    // whole arrival is used.
    return estimate.date > 0 ? estimate : arrival;
}

void readBoatParticulars(qint32 boat, OfficialCrewList& l)
{
    const db::KeptFile keptBoats(Access::BARCOS), keptTypes(Access::TIPBARCO);
    BARCOS.clear();
    BAR::CODIDENT = boat;
    // A boat not found leaves the list's fields as they were, which composeOfficialCrewList has
    // blanked beforehand.
    if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
        return;
    l.boatName = BAR::NOMBRE.get();
    l.registration = BAR::REGISTRO.get() + QStringLiteral(" - ") + BAR::NROREGISTRO.get();
    l.moorings = boats::mooringClub();
    l.owner = BAR::PROPIETARIO.get();
    l.material = BAR::MATERIAL.get();
    l.colours = BAR::COLORES.get();
    l.flag = BAR::BANDERA.get();
    l.length = shown(BAR::ESLORA, "@n7.2b");
    l.beam = shown(BAR::MANGA, "@n6.2b");
    l.depth = shown(BAR::PUNTAL, "@n6.2b");
    l.draught = shown(BAR::CALADO, "@n5.2b");
    l.tonnage = shown(BAR::DESPLAZAMIENTO, "@n10.2b");
    TIPBARCO.clear();
    // The key comes from the boat's record, so this read depends on the one above; an unknown type
    // leaves boatType untouched.
    TIP::CODINTERNO = BAR::TIPO;
    if (Access::TIPBARCO.TryFetch(TIP::PORCODINTERNO) == sys::Benign)
        l.boatType = TIP::DESCRIPCION.get();
}

namespace {

// The crew on board, in hierarchy order, with what the authority asks of each.
void readCrew(const LegKey& leg, const Moment& at, qint32 voyageDate, OfficialCrewList& l)
{
    QList<CrewMember> aboard = crewOnBoard(leg.voyage, at);
    sortByRank(aboard);
    for (const CrewMember& m : aboard) {
        // Fills the buffer that crewListLineOfPerson reads next, so the two calls must stay in
        // this order.
        readPerson(m.person);   // a person gone leaves a blank line
        l.crew.append(crewListLineOfPerson(m.positionName, voyageDate));
    }
}

} // namespace

CrewListLine crewListLineOfPerson(const QString& position, qint32 voyageDate)
{
    CrewListLine line;
    line.name = TRI::APEYNOMBRE.get();
    line.position = position;
    line.nationality = TRI::NACIONALIDAD.get();
    line.document = identityDocument(TRI::NRODNI.get(), TRI::NROPASAPORTE.get());
    line.address = addressOf(TRI::DOMICILIO.get(), TRI::LOCALIDAD.get(), TRI::PROVINCIA.get());
    line.age = ageOn(qint32(TRI::FECNAC.get()), voyageDate);
    return line;
}

QString addressOf(const QString& street, const QString& town, const QString& province)
{
    QStringList parts;
    // Street "Mitre 10", a blank town and province "Chubut" give "Mitre 10 - Chubut".
    for (const QString& part : {street, town, province})
        if (!db::clipped(part).isEmpty())
            parts << db::clipped(part);
    return parts.join(QStringLiteral(" - "));
}

QString identityDocument(qint64 identityNumber, const QString& passport)
{
    if (identityNumber > 0)
        return QStringLiteral("DU:") + QString::number(identityNumber);
    const QString clipped = passport.trimmed();
    // Comparing as text turns away both an empty passport and a lone "0", while "AB123" passes and
    // gives "PAS:AB123".
    if (clipped > QLatin1String("0"))
        return QStringLiteral("PAS:") + clipped;
    return {};
}

int ageOn(qint32 birth, qint32 day)
{
    if (birth == 0)
        return 0;
    // Born 20 May 1980, on 19 May 2020: the years give 40, the birthday is still a day off, so the
    // age is 39.
    int age = db::yearOf(day) - db::yearOf(birth);
    if (db::monthOf(day) < db::monthOf(birth) ||
        (db::monthOf(day) == db::monthOf(birth) && db::dayOf(day) < db::dayOf(birth)))
        --age;
    return age;
}

bool composeOfficialCrewList(const LegKey& leg, std::optional<Moment> crewAt, OfficialCrewList& l)
{
    const db::KeptFile keptLegs(Access::VIAJESTRA), keptRows(Access::VIAJESROL), keptVoyages(Access::VIAJESCAB),
        keptBoats(Access::BARCOS), keptTypes(Access::TIPBARCO), keptPersons(Access::TRIPULANTES);
    // Emptied before the search, so a leg not found leaves a blank list and not the values of an
    // earlier one.
    l = {};
    VIAJESTRA.clear();
    putLegKey(leg);
    if (Access::VIAJESTRA.TryFetch(VIA::PORVIAJE) != sys::Benign)
        return false;
    l.rolNumber = shown(VIA::NROROL, "@n_7b");
    const Moment departure = legDeparture();
    l.departed = legHasDeparted();
    l.date = ui::Picture(QStringLiteral("@d06")).formatDate(departure.date).trimmed();
    l.time = ui::Picture(QStringLiteral("@t01")).formatTime(departure.time).trimmed();
    const Moment arrival{qint32(VIA::FECHALLEGADA.get()), qint32(VIA::HORALLEGADA.get())};
    const qint64 destination = VIA::CODLUGDESTINO.get();

    VIAJESROL.clear();
    VIR::CODIDENTVIAJE = leg.voyage;
    VIR::CODLUGPARTIDA = leg.place;
    VIR::FECHAPARTIDA = leg.date;
    VIR::HORAPARTIDA = leg.time;
    // The rol row, when the leg has one, supplies its own wording of the places; without it the
    // place names stand in and both itineraries stay blank.
    if (Access::VIAJESROL.TryFetch(VIR::PORVIAJE) == sys::Benign) {
        l.embarkation = VIR::LUGEMBA.get();
        l.destination = VIR::LUGDEST.get();
        l.outward = VIR::ITIIDA.get();
        l.homeward = VIR::ITIVTA.get();
    } else {
        l.embarkation = placeName(leg.place);
        l.destination = placeName(destination);
    }

    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = leg.voyage;
    Access::VIAJESCAB.TryFetch(VCB::PORVIAJE);
    l.safetyCertificate = VCB::ELEMSEGU.get();
    l.certificateExpiry = shown(VCB::VTOELESEG, "@d06b");
    // what the skipper entered for this voyage, not what the boat says today
    l.vhf = equipmentMark(VCB::VHF.get());
    l.gps = equipmentMark(VCB::GPS.get());
    l.radar = equipmentMark(VCB::RADAR.get());
    const Moment returns =
        expectedReturn({qint32(VCB::FECREGEST.get()), qint32(VCB::HORREGEST.get())}, arrival);
    l.returnDate = ui::Picture(QStringLiteral("@d06b")).formatDate(returns.date).trimmed();
    l.returnTime = ui::Picture(QStringLiteral("@t1b")).formatTime(returns.time).trimmed();
    // Ages are counted on the voyage's date, not the leg's departure, so a person has the same age
    // on the list of each leg.
    const qint32 voyageDate = qint32(VCB::FECHA.get());
    readBoatParticulars(qint32(VCB::CODIDENT.get()), l);
    readCrew(leg, crewAt.value_or(departure), voyageDate, l);
    return true;
}

} // namespace voyages

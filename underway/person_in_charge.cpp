#include "person_in_charge.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"
#include "voyages/crew_fields.h"

namespace underway {
bool readPersonInCharge(qint32 voyage, db::VersionRead* kept)
{
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::NIVEL = 1;
    PAS::CARGO = 1;
    db::VersionRead read;
    const bool found = Access::VIAJESPASA.TryFetch(PAS::PORVIAJEYCARGO, read) == sys::Benign;
    if (kept)
        *kept = read;
    return found;
}

namespace {

// The boat's first default crew member in hierarchy order, and the description of
// that member's position.
PersonInCharge firstDefaultMember(qint32 boat, QString* position)
{
    PersonInCharge who;
    const db::KeptFile kept(Access::TRIPXDEF);
    TRIPXDEF.clear();
    TPF::CODIDENT = boat;
    Access::TRIPXDEF.SetKeyFrom(TPF::PORBARCOYCARGO);
    if (Access::TRIPXDEF.TryNext() != sys::Benign || TPF::CODIDENT.get() != boat)
        return who;
    {
        const db::KeptFile people(Access::TRIPULANTES);
        if (voyages::readPerson(TPF::CODIDENTTRIPU.get())) {
            who.person = qint32(TRI::CODIDENTTRIPU.get());
            who.name = TRI::APEYNOMBRE.get().trimmed();
            who.licence = TRI::HABINAU.get();
        }
    }
    const db::KeptFile positions(Access::CARGOS);
    if (voyages::readPosition(TPF::CARGO.get()))
        *position = CTP::DESCARGO.get();
    return who;
}

} // namespace

bool ensurePersonInCharge(qint32 voyage, qint32 boat, PersonInCharge* who)
{
    *who = {};
    if (readPersonInCharge(voyage)) {
        who->person = qint32(PAS::CODIDENTTRIPU.get());
        who->licence = PAS::HABINAU.get();
        const db::KeptFile people(Access::TRIPULANTES);
        if (voyages::readPerson(who->person))
            who->name = TRI::APEYNOMBRE.get().trimmed();
        else
            who->person = 0;
        return true;
    }
    QString position;
    *who = firstDefaultMember(boat, &position);
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::NIVEL = 1;
    PAS::CARGO = 1;
    PAS::HABINAU = who->licence;
    PAS::CODIDENTTRIPU = who->person;
    PAS::DESCCARGO = position;
    PAS::TAREASIG = QStringLiteral("Responsable de la embarcación");
    return Access::VIAJESPASA.Insert() == sys::Benign && readPersonInCharge(voyage);
}

bool writePersonInCharge(qint32 voyage, qint32 boat, qint32 person, const QString& licence,
                         const db::VersionRead& read, const FieldsAsRead& shown)
{
    if (readPersonInCharge(voyage)) {
        PAS::CODIDENTTRIPU = person;
        PAS::HABINAU = licence;
        if (!shown.changed({&PAS::CODIDENTTRIPU, &PAS::HABINAU}))
            return true;   // nothing of it to write
        return Access::VIAJESPASA.Update(read) == sys::Benign;
    }
    {
        // deleted from the crew meanwhile: added again, then given who was chosen
        PersonInCharge was;
        if (!ensurePersonInCharge(voyage, boat, &was))
            return false;
    }
    // the row just added in this transaction
    db::VersionRead added;
    if (!readPersonInCharge(voyage, &added))
        return false;
    return Access::VIAJESPASA.RereadAndWrite(added, [&] {
        PAS::CODIDENTTRIPU = person;
        PAS::HABINAU = licence;
    }) == sys::Benign;
}

PersonInChargeRow personInChargeAsStored(qint32 voyage)
{
    const db::KeptFile kept(Access::VIAJESPASA);
    PersonInChargeRow row;
    const bool found = readPersonInCharge(voyage, &row.version);
    if (found) {
        row.person = PAS::CODIDENTTRIPU.get();
        row.licence = PAS::HABINAU.get();
    }
    return row;
}

bool namesItsPersonInCharge(qint32 voyage)
{
    const PersonInChargeRow row = personInChargeAsStored(voyage);
    if (!row.version.found() || row.person <= 0)
        return false;
    const db::KeptFile people(Access::TRIPULANTES);
    return voyages::readPerson(row.person);
}

void followPersonInCharge(qint32 voyage, db::Long& person, db::String& licence, const PersonInChargeRow& before,
                          int ownWrites, db::VersionRead* read, FieldsAsRead* shown)
{
    const PersonInChargeRow now = personInChargeAsStored(voyage);
    if (now.version == before.version)
        return;   // the crew window left the row alone: what was typed stays
    // Only the crew window's own writes are the user's: a row another station wrote
    // meanwhile keeps what was typed here, and the OK says so (message 7).
    const bool byTheUserAlone = now.version.writesSince(before.version) == ownWrites;
    if (!byTheUserAlone && now.version.found())
        return;
    if (before.version == *read) {
        // the row as the window had it, changed by the user alone: its OK writes
        // over the row as that change left it
        *read = now.version;
        shown->note(PAS::CODIDENTTRIPU, db::Cell{now.person, {}});
        shown->note(PAS::HABINAU, db::Cell{0, now.licence});
    }
    if (!now.version.found())
        return;   // the OK adds it again
    if (now.person != before.person)
        person = now.person;
    if (now.licence != before.licence)
        licence = now.licence;
}

} // namespace underway

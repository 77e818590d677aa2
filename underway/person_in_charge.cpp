#include "person_in_charge.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"
#include "voyages/crew_fields.h"

namespace underway {
bool readPersonInCharge(qint32 voyage)
{
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::NIVEL = 1;
    PAS::CARGO = 1;
    return Access::VIAJESPASA.TryFetch(PAS::PORVIAJEYCARGO) == sys::Benign;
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
                         const db::VersionRead& read)
{
    if (readPersonInCharge(voyage)) {
        db::holdToVersionRead(Access::VIAJESPASA, read);
    } else {
        // deleted from the crew meanwhile: added again, then given who was chosen
        PersonInCharge was;
        if (!ensurePersonInCharge(voyage, boat, &was))
            return false;
    }
    PAS::CODIDENTTRIPU = person;
    PAS::HABINAU = licence;
    return Access::VIAJESPASA.Update() == sys::Benign;
}

void followPersonInCharge(qint32 voyage, db::Long& person, db::String& licence, db::VersionRead* read)
{
    const db::KeptFile kept(Access::VIAJESPASA);
    const bool found = readPersonInCharge(voyage);
    const db::VersionRead now = db::versionRead(Access::VIAJESPASA, found);
    if (now == *read)
        return;
    *read = now;
    if (!found)
        return;
    person = PAS::CODIDENTTRIPU.get();
    licence = PAS::HABINAU.get();
}

} // namespace underway

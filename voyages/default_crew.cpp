/*
 * Walks a boat's default crew in key order and inserts a crew row of the voyage for each member,
 * completed from the position and person records fetched on the way; the rules decide who gets a
 * licence and which rating.
 */
#include "default_crew.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

namespace voyages {

bool copyDefaultCrew(qint32 voyage, qint32 boat, CrewRules rules)
{
    db::FileManager& defaults = Access::TRIPXDEF;
    const db::KeptFile keptDefaults(defaults);
    const db::KeptFile keptPositions(Access::CARGOS);
    const db::KeptFile keptPersons(Access::TRIPULANTES);
    const db::KeptFile keptCrew(Access::VIAJESPASA);
    TRIPXDEF.clear();
    TPF::CODIDENT = boat;
    defaults.ClearKey(TPF::PORBARCOYCARGO, 2);
    defaults.SetKeyFrom(TPF::PORBARCOYCARGO);
    // The first row of another boat ends the walk; a boat without default crew inserts nothing and
    // gives true.
    while (defaults.TryNext() == sys::Benign && TPF::CODIDENT.get() == boat) {
        VIAJESPASA.clear();
        PAS::CODIDENTVIAJE = voyage;
        PAS::CODIDENTTRIPU = TPF::CODIDENTTRIPU;
        PAS::CARGO = TPF::CARGO;
        PAS::NIVEL = TPF::NIVEL;
        CARGOS.clear();
        CTP::CARGO = TPF::CARGO;
        const bool position = Access::CARGOS.TryFetch(CTP::PORCARGO) == sys::Benign;
        if (position)
            PAS::DESCCARGO = CTP::DESCARGO;
        // Under AfterTheFact a position of level 5 leaves the licence blank, one of level 4 has it
        // fetched.
        const qint64 level = position ? CTP::NIVEL.get() : 0;
        if (rules == CrewRules::Planned || level <= 4) {
            TRI::CODIDENTTRIPU = TPF::CODIDENTTRIPU;
            if (Access::TRIPULANTES.TryFetch(TRI::PORCODIGO) == sys::Benign)
                PAS::HABINAU = TRI::HABINAU;
        }
        PAS::PUNTAJE = rules == CrewRules::AfterTheFact ? 5 : 0;
        if (Access::VIAJESPASA.Insert() != sys::Benign)
            return false;
    }
    return true;
}

} // namespace voyages

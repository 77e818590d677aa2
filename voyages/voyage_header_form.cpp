/*
 * Voyage forms share this base, which deletes a voyage without a window, primes a new header and
 * declares which first-leg fields follow it.
 */
#include "voyage_header_form.h"

#include "leg_rekey.h"
#include "voyage_delete.h"
#include "voyage_records.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/derived_values.h"
#include "platform/sys/requests.h"

namespace voyages {

namespace {
const boats::CurrentBoatRecord newVoyage{
    "UpdateViajesCabNuevo", VIAJESCAB, VCB::CODIDENT,
    "a voyage is added to the current boat's voyages, the only boat's its list shows"};
const boats::CurrentBoatRecord newPlannedVoyage{
    "UpdateViajesProx", VIAJESCAB, VCB::CODIDENT,
    "a planned voyage is added to the current boat's plans, the only boat's its list shows"};
} // namespace

const db::Derivations& firstLegFollowsHeader()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        d.derives(VIA::FECHAPARTIDA, {&VCB::FECHA}, "the first leg departs when the voyage does");
        d.derives(VIA::HORAPARTIDA, {&VCB::HORA}, "the first leg departs when the voyage does");
        d.derives(VIA::CODLUGPARTIDA, {&VDT::CODLUGAR}, "the first leg departs from the embarkation");
        // The three fields above belong to the leg's key, so changing them re-keys the leg, and
        // what that writes counts as derived too.
        d.take(legRekeyDerivations());
        return d;
    }();
    return all;
}

VoyageHeaderForm::VoyageHeaderForm(const QString& procedureName, const char* newState)
    : FormWindow(procedureName, VIAJESCAB), newState_(newState)
{
}

bool VoyageHeaderForm::handledWithoutWindow()
{
    if (request() == sys::DeleteRecord) {
        // A deletion that fails answers as cancelled, still without opening the form.
        setResponse(deleteVoyage() ? sys::RequestCompleted : sys::RequestCancelled);
        return true;
    }
    return FormWindow::handledWithoutWindow();
}

// States are compared as text, since comparing the pointers would compare addresses.
void VoyageHeaderForm::primeFields()
{
    (QLatin1String(newState_) == QLatin1String(kPlanned) ? newPlannedVoyage : newVoyage).putInNewRecord();
    VCB::FECHA = db::today();
    VCB::HORA = db::clockTime();
    VCB::MARACTU = newState_;
    // Needs the boat code that putInNewRecord has just set.
    presetEquipmentOfBoat(qint32(VCB::CODIDENT.get()));
    // Drops the last entry read; a derived form sets its entry defaults after this call, or they
    // are lost.
    VIAJESDET.clear();
}

} // namespace voyages

#include "voyage_header_form.h"

#include "leg_rekey.h"
#include "voyage_delete.h"
#include "voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/derived_values.h"
#include "platform/sys/requests.h"

namespace voyages {

const db::Derivations& firstLegFollowsHeader()
{
    static const db::Derivations all = [] {
        db::Derivations d;
        d.derives(VIA::FECHAPARTIDA, {&VCB::FECHA}, "the first leg departs when the voyage does");
        d.derives(VIA::HORAPARTIDA, {&VCB::HORA}, "the first leg departs when the voyage does");
        d.derives(VIA::CODLUGPARTIDA, {&VDT::CODLUGAR}, "the first leg departs from the embarkation");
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
        setResponse(deleteVoyage() ? sys::RequestCompleted : sys::RequestCancelled);
        return true;
    }
    return FormWindow::handledWithoutWindow();
}

void VoyageHeaderForm::primeFields()
{
    VCB::CODIDENT = GLO::NROINTERNO;
    VCB::FECHA = db::today();
    VCB::HORA = db::clockTime();
    VCB::MARACTU = newState_;
    presetEquipmentOfBoat(qint32(VCB::CODIDENT.get()));
    VIAJESDET.clear();
}

} // namespace voyages

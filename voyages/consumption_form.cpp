#include "consumption_form.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

#include <QPushButton>

namespace voyages {

ConsumptionForm::ConsumptionForm(const QString& procedureName) : FormWindow(procedureName, GASTOS)
{
    setEnterMovesFocus(true);
}

void ConsumptionForm::aboutToShow()
{
    FormWindow::aboutToShow();
    shown_ = GASTOS.save();
}

void ConsumptionForm::setTitleFor(const QString& text)
{
    setWindowTitle(boats::titleNamingBoat(text, GSA::CODIDENT.get()));
}

bool ConsumptionForm::canClose()
{
    // (a form that never showed, as for a delete, has nothing typed to lose; nor
    // one whose boat is gone, where nothing typed could be kept)
    if (response() != sys::RequestCompleted && !discarding_ && !isView() && !shown_.isEmpty() && !recordsGone()) {
        storeControls();
        if (GASTOS.save() != shown_ && GASTOS.access().errors().raise(8) != sys::Benign)
            return false;
        // asked once: the close that follows the answer does not ask again
        discarding_ = true;
    }
    return FormWindow::canClose();
}

ui::Lookup& ConsumptionForm::addConceptRow(const QString& prompt, const QString& tip)
{
    ui::Lookup type;
    type.value = &GSA::TIPOGASTO;
    type.table = &CENTINFO;
    type.key = &CEN::PORTIPO;
    type.keyField = &CEN::TIPO;
    type.pickList = QStringLiteral("BrowseCenInfo");
    type.describe = [] { return CEN::DESCRIPCION.get(); };
    return addLookupRow(prompt, tip, type);
}

ui::Lookup& ConsumptionForm::addCrewRow(const QString& prompt, const QString& tip)
{
    ui::Lookup person;
    person.value = &GSA::CODIDENTTRIPU;
    person.table = &TRIPULANTES;
    person.key = &TRI::PORCODIGO;
    person.keyField = &TRI::CODIDENTTRIPU;
    person.picked = &PAS::CODIDENTTRIPU;
    person.pickList = QStringLiteral("BrowseViajesPasa");
    person.describe = [] { return TRI::APEYNOMBRE.get(); };
    // the crew list offered is the crew of the row's voyage
    person.beforePick = [] { readVoyageIntoBuffer(qint32(GSA::CODIDENTVIAJE.get())); };
    ui::Lookup& added = addLookupRow(prompt, tip, person);
    // the button first makes sure there is a voyage whose crew to offer
    disconnect(added.button, &QPushButton::clicked, this, nullptr);
    connect(added.button, &QPushButton::clicked, this, [this] { pickCrewMember(); });
    crew_ = &added;
    return added;
}

void ConsumptionForm::pickCrewMember()
{
    if (isView())
        return;
    storeControls();
    if (GSA::CODIDENTVIAJE.get() <= 0) {
        sys::notify(QStringLiteral("No hay travesía seleccionada"));
        return;
    }
    // as every lookup's button: the list opens on the person the row holds
    pick(*crew_);
}

bool readVoyageIntoBuffer(qint32 voyage)
{
    if (voyage > 0 && VCB::CODIDENTVIAJE.get() == voyage && !VIAJESCAB.isClear())
        return true;
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    if (voyage > 0 && Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) == sys::Benign)
        return true;
    VIAJESCAB.clear();
    return false;
}

} // namespace voyages

// With no voyage under way the owner chooses: one of the current boat's planned
// voyages, a new voyage, or nothing. The window answers the entry through the
// module variables and starts nothing itself.
#include "keln7.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "voyages/voyage_records.h"

#include <QPushButton>

namespace {

using namespace KELN7;

class VoyageChoice : public ui::ListWindow {
public:
    VoyageChoice() : ListWindow(QStringLiteral("VentanaSelecNuevaTravesia"), VIAJESCAB)
    {
        setWindowTitle(QStringLiteral("Elegir travesía planificada"));
        keepPositionIn(&KELN7::frame().ini());
        MOD::VIAJEPLANI = 0;
        // Closed by its close box, the window answers as "Cerrar": nothing starts
        // that the owner did not ask for.
        MOD::CODIDENTVIAJE = -1;
        boat_ = GLO::NROINTERNO.get();
        ui::BrowseList& l = list();
        l.setOrder(&VCB::PORBARCOFECHAVIAJE);
        l.setConditions([this](db::View& v) {
            v.addEquals(VCB::CODIDENT, boat_);
            v.addEquals(VCB::MARACTU, planned_);
        });
        l.setStepLocator(VCB::FECHA);
        l.addColumn(VCB::FECHA, QStringLiteral("para el"), QStringLiteral("@d06"), 50);
        l.addHeaderGroup(QStringLiteral("Planificada"), 0, 0);
        l.addColumn(VCB::DESCRIPCION, QStringLiteral("Descripción de la travesía"), QStringLiteral("@s50"), 200);
        l.addColumn(VCB::CODIDENTVIAJE, QStringLiteral("Cod Ident Viaje"), QStringLiteral("@n-14"), 0);
        setDisableWhenEmpty(false);
        addButtonOnRow(QStringLiteral("Realizar la travesía planificada"), [this] { carryOutPlan(); });
        addButton(QStringLiteral("Realizar una nueva travesía"), [this] {
            MOD::CODIDENTVIAJE = 0;
            finish(sys::RequestCompleted);
        });
        setCloseButton(QStringLiteral("Cerrar"));
    }

private:
    void carryOutPlan()
    {
        if (list().isEmpty())
            return;
        list().loadSelection();
        const qint64 voyage = VCB::CODIDENTVIAJE.get();
        if (voyage == 0)
            return;
        if (!sys::ask(QStringLiteral("Confirma la realización de esta travesía?"),
                      QStringLiteral("Confirmar realización de la travesía")))
            return;
        VCB::CODIDENTVIAJE = voyage;
        if (Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) == sys::Benign)
            MOD::VIAJEPLANI = VCB::CODIDENTVIAJE.get();
        MOD::CODIDENTVIAJE = 0;
        finish(sys::RequestCompleted);
    }

    db::Long boat_;
    db::String planned_{1, QString::fromLatin1(voyages::kPlanned)};
};

} // namespace

void VentanaSelecNuevaTravesia() { ui::run<VoyageChoice>(); }

KELN_PROCEDURE(VentanaSelecNuevaTravesia)

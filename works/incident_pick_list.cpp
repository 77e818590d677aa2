// The incidents a work form offers to link a work to: the current boat's, the
// pending ones first, then the solved ones by their solution date (a follow-up work
// may address an incident already solved). A list titled as the unsolved ones says
// which of its rows are solved: their solution date stands beside them.
#include "data/dictionary.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

namespace {

class PendingIncidentList : public ui::ListWindow {
public:
    PendingIncidentList() : ListWindow(QStringLiteral("SelectProbPend"), DETPROBL)
    {
        setWindowTitle(QStringLiteral("Lista de incidentes y problemas sin resolver"));
        boat_ = GLO::NROINTERNO.get();
        ui::BrowseList& l = list();
        l.setOrder(&DPB::PORPENDSOLU);
        l.setConditions([this](db::View& v) { v.addEquals(DPB::CODIDENT, boat_); });
        l.setStepLocator(DPB::FECSOLU);
        l.addColumn(DPB::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
        l.addColumn(DPB::DESCRIPROBL, QStringLiteral("Descripción del incidente / problema"), QStringLiteral("@s50"),
                    200);
        l.addColumn(DPB::FECSOLU, QStringLiteral("Solucionado el"), QStringLiteral("@d06b"), 56);
        l.addColumn(DPB::NROIDREPR, QString(), QStringLiteral("@n-14"), 0);
        l.addColumn(DPB::CODIDPROBL, QString(), QStringLiteral("@n-14"), 0);
        setSelectButton(QStringLiteral("&Elegir"));
        setCloseButton(QStringLiteral("Salir"));
    }

private:
    db::Long boat_;
};

} // namespace

void SelectProbPend() { ui::run<PendingIncidentList>(); }

KELN_PROCEDURE(SelectProbPend)

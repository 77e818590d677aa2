// The incidents a work form offers to link a work to: those of the work's boat that
// are still to solve, in the order they were recorded: a list titled as the
// unsolved ones lists no solved one, and a work is never linked to another boat's.
#include "boats/edited_boat.h"
#include "data/dictionary.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

namespace {

class PendingIncidentList : public ui::ListWindow {
public:
    PendingIncidentList() : ListWindow(QStringLiteral("SelectProbPend"), DETPROBL)
    {
        setWindowTitle(QStringLiteral("Lista de incidentes y problemas sin resolver"));
        boat_ = boats::boatOfPickLists();   // the work's, which its form declares
        ui::BrowseList& l = list();
        l.setOrder(&DPB::PORPENDSOLU);
        l.setConditions([this](db::View& v) {
            v.addEquals(DPB::CODIDENT, boat_);
            v.addEquals(DPB::FECSOLU, unsolved_);
        });
        l.setStepLocator(DPB::FECSOLU);
        l.addColumn(DPB::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
        l.addColumn(DPB::DESCRIPROBL, QStringLiteral("Descripción del incidente / problema"), QStringLiteral("@s50"),
                    200);
        l.addColumn(DPB::FECSOLU, QString(), QStringLiteral("@d06b"), 0);
        l.addColumn(DPB::NROIDREPR, QString(), QStringLiteral("@n-14"), 0);
        l.addColumn(DPB::CODIDPROBL, QString(), QStringLiteral("@n-14"), 0);
        setSelectButton(QStringLiteral("&Elegir"));
        setCloseButton(QStringLiteral("Salir"));
    }

private:
    db::Long boat_;
    db::Long unsolved_;   // a solution date of 0: pending
};

} // namespace

void SelectProbPend() { ui::run<PendingIncidentList>(); }

KELN_PROCEDURE(SelectProbPend)

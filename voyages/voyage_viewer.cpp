// The current boat's voyages, read-only: the voyages of a period with what each
// holds, the read-only views of its logbook, files and provisions, and its
// prints. It is also the pick list of a voyage.
#include "voyages_window.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/commands_follow.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace voyages {

VoyageViewer::VoyageViewer(const QString& procedureName, const PanelTexts& texts, VoyagesReach reach)
    : VoyagesWindow(procedureName, texts, reach)
{
    QLayout* logbookColumn = panel().logbookBox()->layout();
    QHBoxLayout* row = buttonRow(logbookColumn);
    row->addStretch(1);
    addVoyageButton(row, QStringLiteral("Bitácora"), [this] { callOnVoyage(QStringLiteral("VerViajesDet")); });
    addVoyageButton(row, QStringLiteral("Fotos y notas"), [this] { callOnVoyage(QStringLiteral("VerViajesFot")); });
    addVoyageButton(row, QStringLiteral(" Provisiones"), [this] { callOnVoyage(QStringLiteral("VerConsumosTrav")); });

    auto* prints = new QGroupBox(QStringLiteral("Imprimir"));
    prints->setObjectName(QStringLiteral("prints"));
    QHBoxLayout* printRow = buttonRow(new QVBoxLayout(prints));
    addVoyageButton(printRow, QStringLiteral("Bitácora"), [this] { callOnVoyage(QStringLiteral("ImprimirBitacoraNueva")); });
    addVoyageButton(printRow, QStringLiteral("Consumos"), [this] { callOnVoyage(QStringLiteral("ImprimirEstadTrav")); });
    addVoyageButton(printRow, QStringLiteral("Planilla de rol"),
                    [this] { callOnVoyage(QStringLiteral("ImprimirPlanilladeRolTravesia")); });
    addVoyageButton(printRow, QStringLiteral("Derrotero"), [this] { callOnVoyage(QStringLiteral("ImprimirDerroteroViaje")); });
    listColumn()->addWidget(prints);
    // they print the voyage under the cursor: within reach of its list
    ui::commandsFollowTheList(list().tableView(), printRow);
    setCloseButton(QStringLiteral("Cerrar"));
}

} // namespace voyages

namespace {

voyages::PanelTexts viewerTexts()
{
    voyages::PanelTexts texts;
    texts.crew = QStringLiteral("Nómina de los navegantes");
    texts.logbook = QStringLiteral("Detalles de bitácora");
    texts.wholeCrew = true;
    return texts;
}

// The current boat's voyages; also the pick list of a voyage.
class CurrentBoatVoyages : public voyages::VoyageViewer {
public:
    CurrentBoatVoyages() : VoyageViewer(QStringLiteral("VerViajesCab"), viewerTexts(), voyages::VoyagesReach::CurrentBoat)
    {
        setSelectButton(QStringLiteral("&Seleccionar"));
    }
};

} // namespace

void VerViajesCab() { ui::run<CurrentBoatVoyages>(); }

KELN_PROCEDURE(VerViajesCab)

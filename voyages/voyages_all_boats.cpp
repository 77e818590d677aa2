// The voyages of every boat the owner has sailed, read-only, and one voyage at a
// glance: its legs, crew, conditions and notes at embarkation, its logbook and
// the views and prints of it.
#include "voyages_window.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

voyages::PanelTexts allBoatsTexts()
{
    voyages::PanelTexts texts;
    texts.crew = QStringLiteral("Nómina de los navegantes");
    texts.logbook = QStringLiteral("Detalles de bitácora");
    texts.wholeCrew = true;
    return texts;
}

voyages::PanelTexts everyBoatTexts()
{
    voyages::PanelTexts texts = allBoatsTexts();
    texts.legs = QStringLiteral("Singladuras");
    texts.legFrom = QStringLiteral("Puerto de Embarque");
    texts.legTo = QStringLiteral("Destino");
    return texts;
}

// Every boat's voyages from "A partir del:" to the day the window opened, planned
// ones left out. No caller picks a voyage here: there is no select button.
class AllBoatsVoyages : public voyages::VoyageViewer {
public:
    AllBoatsVoyages()
        : VoyageViewer(QStringLiteral("VerViajesCabTodas"), everyBoatTexts(), voyages::VoyagesReach::AllBoats)
    {
    }

protected:
    QString title() const override { return QStringLiteral("Travesías realizadas con todas mis embarcaciones"); }
};

// The voyage in the VIAJESCAB buffer, whatever its boat and state.
class OneVoyage : public voyages::VoyageViewer {
public:
    OneVoyage() : VoyageViewer(QStringLiteral("VerDetaViajesCab"), oneVoyageTexts(), voyages::VoyagesReach::OneVoyage)
    {
        description_ = VCB::DESCRIPCION.get().trimmed();
        resize(1180, 700);
    }

protected:
    QString title() const override { return QStringLiteral("Detalle de ") + description_; }

private:
    static voyages::PanelTexts oneVoyageTexts()
    {
        voyages::PanelTexts texts = allBoatsTexts();
        texts.crewTotal = QStringLiteral("Total de tripulantes:");
        return texts;
    }

    QString description_;
};

} // namespace

void VerViajesCabTodas() { ui::run<AllBoatsVoyages>(); }
void VerDetaViajesCab() { ui::run<OneVoyage>(); }

KELN_PROCEDURE(VerViajesCabTodas)
KELN_PROCEDURE(VerDetaViajesCab)

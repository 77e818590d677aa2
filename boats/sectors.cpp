// The sectors of a boat: the places on board where its components, inventory,
// works and expenses are located.
#include "catalogue_windows.h"
#include "current_boat.h"
#include "edited_boat.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

// The boat a new sector belongs to: the boat of the list that asked for it.
qint32 newSectorBoat = 0;

class SectorList : public ui::ListWindow {
public:
    // The pick list offers the sectors of the boat being edited (or the current
    // boat) in order of creation; the menu's list those of the current boat by name.
    explicit SectorList(bool pickList)
        : ListWindow(pickList ? QStringLiteral("SelectSectores") : QStringLiteral("BrowseSectores"), SECTORES)
    {
        setWindowTitle(QStringLiteral("Sectores de la embarcación"));
        ui::BrowseList& l = list();
        if (pickList) {
            pickedBoat_ = boats::boatOfPickLists();
            boat_ = &pickedBoat_;
            l.setOrder(&SEC::PORBARCO);
            l.setStepLocator(SEC::CODIDENTSECTO);
        } else {
            l.setOrder(&SEC::PORDESCSECTO);
            l.setStepLocator(SEC::DESCRIPCION);
            boats::showsCurrentBoat(*this);
        }
        // read each time the rows are: the menu's list follows the current boat
        l.setConditions([this](db::View& v) { v.addEquals(SEC::CODIDENT, *boat_); });
        l.addColumn(SEC::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s30"), 120);
        l.addColumn(SEC::CODIDENTSECTO, QString(), QStringLiteral("@n-14"), 0);
        l.addColumn(SEC::CODIDENT, QString(), QStringLiteral("@n-14"), 0);
        setSelectButton(QStringLiteral("&Seleccionar"));
        setFormButtons(QStringLiteral("UpdateSectores"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }

    void callForm(int request) override
    {
        const qint32 outer = newSectorBoat;
        newSectorBoat = qint32(boat_->get());
        ListWindow::callForm(request);
        newSectorBoat = outer;
    }

private:
    db::Long pickedBoat_;
    const db::Long* boat_ = &GLO::NROINTERNO;
};

const boats::CatalogueForm sectorForm{
    .procedure = "UpdateSectores",
    .table = &SECTORES,
    .insertTitle = "Agregar ubicación en la embarcación",
    .changeTitle = "Cambiar ubicación",
    .description = &SEC::DESCRIPCION,
    .prompt = "Descripción:",
    .picture = "@s30",
    .tip = "Ingrese la descripción del sector",
};

class SectorForm : public boats::CatalogueFormWindow {
public:
    SectorForm() : CatalogueFormWindow(sectorForm) {}

protected:
    void primeFields() override
    {
        SEC::CODIDENT = newSectorBoat ? newSectorBoat : boats::boatOfPickLists();
    }
};

} // namespace

void SelectSectores() { ui::run<SectorList>(true); }
void BrowseSectores() { ui::run<SectorList>(false); }
void UpdateSectores() { ui::run<SectorForm>(); }

KELN_PROCEDURE(SelectSectores)
KELN_PROCEDURE(BrowseSectores)
KELN_PROCEDURE(UpdateSectores)

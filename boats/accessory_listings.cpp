// The printed lists of the current boat's installed accessories and equipment,
// with their valuation.
#include "register_listing.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

// An accessory has no description of its own, so the first column prints a text put together in
// `compose`.
class AccessoryListing : public boats::RegisterListing {
public:
    // After each heading come the column's start and width, with 2 units left between columns: 0 +
    // 90 ends at 90 and the next starts at 92. The detail fields take their place from
    // `column(n)`, so a column moved here moves its field too.
    AccessoryListing()
        : RegisterListing(QStringLiteral("PrintAccesorios"), ACCESORIOS, QStringLiteral("Listado de accesorios "),
                          {{"Descripción de los accesorios instalados", 0, 90}, {"Instalación", 92, 20},
                           {"Ubicación", 114, 44}, {"Precio", 160, 25, true}})
    {
        // The order of these fields matters: key by boat, boat, uninstall date, class, sector.
        readInstalled(ACC::POREMBARCACION, ACC::CODIDENT, ACC::FECBAJA, ACC::NROINTTIPACC, ACC::CODIDENTSECTO);

        ui::Band& d = detailLine();
        d.field(column(0).x, 0, column(0).width, PIEZA, QStringLiteral("@s130")).wrap();
        d.field(column(1).x, 0, column(1).width, ACC::FECINSTALA, QStringLiteral("@d06b"));
        d.field(column(2).x, 0, column(2).width, SEC::DESCRIPCION, QStringLiteral("@s30")).wrap();
        d.field(column(3).x, 0, column(3).width, ACC::PRECIO, QStringLiteral("@n11.2b"));
        setValuation(QStringLiteral("Valorización de los accesorios instalados:"), ACC::PRECIO, QStringLiteral("@n11.2b"));
    }

protected:
    // `PIEZA` is bound to the detail line once, in the constructor, so its text has to be renewed
    // here for the accessory being printed.
    void compose() override
    {
        // The form's class description, make, model and serial number take up to 50 + 20 + 20 + 30
        // characters, which with three spaces makes 123 of the 130 available. An empty field still
        // leaves its space.
        PIEZA = QStringList{TIA::DESCRIPCION.get(), ACC::MARCA.get(), ACC::MODELO.get(), ACC::NROSERIE.get()}.join(
            QLatin1Char(' '));
    }

private:
    db::String PIEZA{130};   // LOC:PIEZA: class, make, model and serial number
};

// Equipment carries its own description, so it is printed directly and no `compose` is needed. The
// column layout is the same as for accessories.
class EquipmentListing : public boats::RegisterListing {
public:
    EquipmentListing()
        : RegisterListing(QStringLiteral("PrintEquipamiento"), EQUIPAMIENTO,
                          QStringLiteral("Listado de elementos del armamento"),
                          {{"Descripción", 0, 90}, {"Instalación", 92, 20}, {"Ubicación", 114, 44},
                           {"Precio", 160, 25, true}})
    {
        readInstalled(EQU::PORBARCO, EQU::CODIDENT, EQU::FECBAJA, EQU::NROINTTIPACC, EQU::CODIDENTSECTO);

        ui::Band& d = detailLine();
        d.field(column(0).x, 0, column(0).width, EQU::DESCRIPCION, QStringLiteral("@s50")).wrap();
        d.field(column(1).x, 0, column(1).width, EQU::FECINSTALA, QStringLiteral("@d06b"));
        d.field(column(2).x, 0, column(2).width, SEC::DESCRIPCION, QStringLiteral("@s30")).wrap();
        d.field(column(3).x, 0, column(3).width, EQU::PRECIO, QStringLiteral("@n11.2b"));
        setValuation(QStringLiteral("Valorización de los elementos instalados:"), EQU::PRECIO, QStringLiteral("@n11.2"));
    }
};

} // namespace

void PrintAccesorios()
{
    AccessoryListing listing;
    listing.run();
}

void PrintEquipamiento()
{
    EquipmentListing listing;
    listing.run();
}

KELN_PROCEDURE(PrintAccesorios)
KELN_PROCEDURE(PrintEquipamiento)

// The printed list of the current boat's installed secondary engines and
// generators, with their valuation.
#include "register_listing.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

// The constructor declares the layout once. compose then puts the current engine's text in MOTOR,
// which the detail line prints as its second column.
class SecondaryEngineListing : public boats::RegisterListing {
public:
    SecondaryEngineListing()
        : RegisterListing(QStringLiteral("PrintMotorSec"), MOTORSEC, QStringLiteral("Listado de motores secundarios instalados"),
                          {{"Tipo de motor", 0, 45}, {"Descripción", 47, 88}, {"Instalación", 137, 20},
                           {"Precio", 160, 25, true}})
    {
        // The removal date is passed because it tells an installed engine from one taken off the
        // boat.
        readInstalled(MTS::POREMBARCACION, MTS::CODIDENT, MTS::FECBAJA, MTS::NROINTTIPACC, MTS::CODIDENTSECTO);
        setProgressField(MTS::NROINTTIPACC);

        ui::Band& d = detailLine();
        // Positions and widths come from the column table above, so a column moved there takes its
        // printed values along with its heading.
        d.field(column(0).x, 0, column(0).width, TIA::DESCRIPCION, QStringLiteral("@s50")).wrap();
        d.field(column(1).x, 0, column(1).width, MOTOR, QStringLiteral("@s90")).wrap();
        d.field(column(2).x, 0, column(2).width, MTS::FECINSTALA, QStringLiteral("@d06b"));
        d.field(column(3).x, 0, column(3).width, MTS::PRECIO, QStringLiteral("@n11.2b"));
        setValuation(QStringLiteral("Valorización de los motores instalados:"), MTS::PRECIO, QStringLiteral("@n11.2"));
    }

protected:
    void compose() override
    {
        // Brand A, model B, serial 12 and 40 of power give " Marca: A Modelo: B N/S: 12 Potencia:
        // 40". An empty field still leaves its label.
        MOTOR = QStringLiteral(" Marca: ") + MTS::MARCA.get() + QStringLiteral(" Modelo: ") + MTS::MODELO.get()
            + QStringLiteral(" N/S: ") + MTS::NROSERIE.get() + QStringLiteral(" Potencia: ")
            + QString::number(MTS::HP.get().toInt());
    }

private:
    // The length matches the @s90 picture of its column. The labels take 34 characters, which
    // leaves 56 for the values.
    db::String MOTOR{90};   // LOC:MOTOR, the engine described in one line
};

} // namespace

void PrintMotorSec()
{
    SecondaryEngineListing listing;
    listing.run();
}

KELN_PROCEDURE(PrintMotorSec)

// The printed inventory of the current boat, in alphabetical order or by the
// place where things are stowed; the alphabetical one also closes the boat's
// complete documentation.
#include "inventory_texts.h"

#include "boats/register_listing.h"
#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

enum class Order { Alphabetical, ByLocation };

class InventoryListing : public boats::RegisterListing {
public:
    explicit InventoryListing(Order order)
        : RegisterListing(order == Order::Alphabetical ? QStringLiteral("PrintInventarioAlfa")
                                                       : QStringLiteral("PrintInventarioxSec"),
                          STOCK,
                          order == Order::Alphabetical ? QStringLiteral("Listado alfabético de inventario")
                                                       : QStringLiteral("Listado de inventario x sector"),
                          {{"Descripción", 0, 95}, {"Ubicación", 97, 58}, {"Cantidad", 157, 28, true}}),
          partLine_(report().addBand(0))
    {
        db::View& v = view();
        if (order == Order::Alphabetical) {
            v.setOrder(&STK::PORBARCO);
        } else {
            // by the sector's name; the items of one sector as they were stored
            v.setOrder(&STK::PORBARCOSOLO);
            v.setThenBy({&SEC::DESCRIPCION});
        }
        v.addEquals(STK::CODIDENT, GLO::NROINTERNO);
        v.addJoin(SECTORES, SEC::PORCODINTERNO, {&STK::CODIDENTSECTO});
        v.addJoin(PARTES, PAR::PORCODINTERNO, {&STK::CODIDENTPAR});
        v.addJoin(TIPOSPAR, TPA::PORNROINTTP, {&PAR::NROTIPPARTE});

        ui::Band& d = detailLine();
        d.field(column(0).x, 0, column(0).width, STK::DESCRIPCION, QStringLiteral("@s50"));
        d.field(column(1).x, 0, column(1).width, SEC::DESCRIPCION, QStringLiteral("@s30"));
        d.field(column(2).x, 0, column(2).width, STK::CANTIDAD, QStringLiteral("@n10.2"));

        const ui::ReportFont f = ui::ReportFont::sized(7, false, true);
        partLine_.setFont(f);
        partLine_.setHeight(f.lineHeight() + 1);
        partLine_.field(5, 0, column(1).x + column(1).width - 5, PIEZA, QStringLiteral("@s100"));
    }

    // Runs the listing; the buffers of the tables it reads are as they were after.
    void runKeepingBuffers()
    {
        const QList<db::Record> kept = view().saveBuffers();
        run();
        view().restoreBuffers(kept);
    }

protected:
    bool takeRecord() override
    {
        PIEZA = plan::partInListing(plan::sparePartOfJoin());
        report().detail(detailLine());
        // an item that is no spare prints no part line at all
        if (!PIEZA.get().isEmpty())
            report().print(partLine_);
        return true;
    }

    // an inventory counts things of every kind: nothing adds up
    void endOfReport() override {}

private:
    ui::Band& partLine_;
    db::String PIEZA{100};   // LOC:PIEZA: the part the item is a spare of
};

} // namespace

void PrintInventarioAlfa()
{
    InventoryListing listing(Order::Alphabetical);
    listing.runKeepingBuffers();
}

void PrintInventarioxSec()
{
    InventoryListing listing(Order::ByLocation);
    listing.runKeepingBuffers();
}

KELN_PROCEDURE(PrintInventarioAlfa)
KELN_PROCEDURE(PrintInventarioxSec)

// The seas, rivers, lakes, lagoons and streams places lie on: the pick list the
// places windows choose a waterway from, and the form of one waterway. Deleting a
// waterway takes its charts and its places with it, through the relations, and is
// refused whole when a voyage still uses one of those places.
#include "waterways.h"

#include "data/dictionary.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

namespace places {

boats::CatalogueList waterwayList(const char* procedure)
{
    return {
        .procedure = procedure,
        .title = "Nómina de mares, ríos y arroyos",
        .table = &RIOS,
        .order = &RIO::PORNOMBRE,
        .description = &RIO::NOMBRE,
        .header = "Nombre del curso de agua",
        .id = &RIO::CODIDENTRIO,
        .select = "&Seleccionar",
        .form = "UpdateRios",
        .insert = "Agregar",
        .change = "Cambiar",
        .remove = "Eliminar",
        .close = "Cerrar",
        .picture = "@s40",
        .width = 160,
        .locatorTip = "Tipear las primeras letras del curso de agua deseado y presiona la tecla TAB",
    };
}

} // namespace places

namespace {

class WaterwayList : public boats::CatalogueListWindow {
public:
    WaterwayList() : CatalogueListWindow(places::waterwayList("SeleccionarRios")) { setEnterMovesFocus(true); }
};

class WaterwayForm : public ui::FormWindow {
public:
    WaterwayForm() : FormWindow(QStringLiteral("UpdateRios"), RIOS)
    {
        setTitles(QStringLiteral("Alta de curso de agua"), QStringLiteral("Cambiar curso de agua"));
        addEntry(RIO::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s40"),
                 QStringLiteral("Ingresar el nombre del curso de agua"));
        // 'L' and 'l' are two kinds: the letters are compared exactly.
        addRadios(RIO::TIPO, QStringLiteral("Tipo"),
                  {{QStringLiteral("Rio"), QStringLiteral("R")},
                   {QStringLiteral("Lago"), QStringLiteral("L")},
                   {QStringLiteral("Laguna"), QStringLiteral("l")},
                   {QStringLiteral("Mar"), QStringLiteral("M")},
                   {QStringLiteral("Arroyo"), QStringLiteral("A")}},
                  QStringLiteral("Seleccionar lo que corresponda"));
    }
};

} // namespace

void SeleccionarRios() { ui::run<WaterwayList>(); }
void UpdateRios() { ui::run<WaterwayForm>(); }

KELN_PROCEDURE(SeleccionarRios)
KELN_PROCEDURE(UpdateRios)

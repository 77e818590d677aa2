// The crew positions by hierarchy: the lowest level first. Positions are added,
// changed and removed through the position form of the crew, whose delete takes
// the position out of every boat's usual crew with it.
#include "data/dictionary.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

namespace {

class PositionList : public ui::ListWindow {
public:
    PositionList() : ListWindow(QStringLiteral("BrowseCargosDefinidos"), CARGOS)
    {
        setWindowTitle(QStringLiteral("Puestos y funciones "));
        setEnterMovesFocus(true);
        ui::BrowseList& l = list();
        l.setOrder(&CTP::PORJERARQUIA);
        l.setStepLocator(CTP::NIVEL);
        l.addColumn(CTP::NIVEL, QStringLiteral("Nivel"), QStringLiteral("@n_2"), 24).right();
        l.addColumn(CTP::CARGO, QStringLiteral("Código"), QStringLiteral("@n3b"), 28).right();
        l.addColumn(CTP::DESCARGO, QStringLiteral("Puesto / Función"), QStringLiteral("@s20"), 90);
        setSelectButton(QStringLiteral("&Elegir"));
        setFormButtons(QStringLiteral("Cargos:Ficha"), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                       QStringLiteral("&Borrar"));
        setCloseButton(QStringLiteral("Salir"));
        resize(480, 420);
    }
};

} // namespace

void BrowseCargosDefinidos() { ui::run<PositionList>(); }

KELN_PROCEDURE(BrowseCargosDefinidos)

#include "current_boat.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/ui/window.h"

namespace boats {

bool readCurrentBoat()
{
    BAR::CODIDENT = GLO::NROINTERNO.get();
    const db::Found found =
        GLO::NROINTERNO.isEmpty() ? db::Found::No : Access::BARCOS.TryFind(BAR::PORCODINTERNO);
    if (found == db::Found::Yes)
        return true;
    if (found == db::Found::Unreadable)
        return false;   // the boat may well be there: the read has said why it is not shown
    sys::notify(QStringLiteral("No hay una embarcación elegida para trabajar.|Elíjala en la lista de embarcaciones."));
    return false;
}

void showsCurrentBoat(ui::Window& window)
{
    window.showRecordsOf(BARCOS, GLO::NROINTERNO.get());
}

void makeBufferBoatCurrent()
{
    GLO::NROINTERNO = BAR::CODIDENT.get();
    GLO::NOMBRE = BAR::NOMBRE;
    GLO::PROPIETARIO = BAR::PROPIETARIO;
    GLO::IMAGEN = BAR::FOTO.isEmpty() ? QStringLiteral("dalmoralogo.jpg") : BAR::FOTO.get();
}

} // namespace boats

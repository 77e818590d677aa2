#include "current_boat.h"

#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/ui/window.h"

namespace boats {

bool readCurrentBoat()
{
    BAR::CODIDENT = GLO::NROINTERNO.get();
    if (!GLO::NROINTERNO.isEmpty() && Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign)
        return true;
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

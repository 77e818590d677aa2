/*
 * Chooses a place cell's text: an uninstall day number above 0 takes precedence over the sector.
 */
#include "accessory_place.h"

#include "platform/ui/picture.h"

namespace boats {

QString placeOnBoard(qint64 uninstalled, const QString& sector)
{
    if (uninstalled > 0)
        return QStringLiteral("Desintalado el ") + ui::Picture(QStringLiteral("@d06")).formatDate(qint32(uninstalled));
    return sector;
}

} // namespace boats

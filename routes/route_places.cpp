/*
 * Looks a place up by its number and answers its trimmed name, or blank when the fetch does not
 * succeed.
 */
#include "route_places.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

namespace routes {

QString placeName(qint64 place)
{
    if (place == 0)
        return QString();
    const db::KeptFile kept(Access::LUGARES);
    LUGARES.clear();
    LUG::CODINTLUG = place;
    return Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign ? LUG::NOMBRE.get().trimmed() : QString();
}

} // namespace routes

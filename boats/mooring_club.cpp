#include "mooring_club.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/names_held.h"

namespace boats {

QString mooringClub()
{
    const qint64 place = BAR::LUGAMARRA.get();
    if (place > 0) {
        const db::KeptFile kept(Access::LUGARES);
        LUGARES.clear();
        LUG::CODINTLUG = place;
        if (Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign)
            return LUG::NOMBRE.get().trimmed();
    }
    return BAR::CLUB.get().trimmed();
}

bool chooseMooringClub(const QString& club)
{
    const QString name = club.trimmed();
    BAR::CLUB = name;
    if (name.isEmpty()) {
        BAR::LUGAMARRA = 0;
        return true;
    }
    const db::KeptFile kept(Access::LUGARES);
    // the club is looked up as the name rule compares names (letter case, accents
    // and blanks not counting); of several places spelled as typed, the first
    const db::Found found = db::findByName(LUGARES, LUG::NOMBRE, name);
    if (found == db::Found::Unreadable)
        return false;
    if (found == db::Found::No) {
        LUGARES.clear();
        LUG::NOMBRE = name;
    }
    if (found == db::Found::No && Access::LUGARES.TryFetch(LUG::PORNOMBRE) != sys::Benign) {
        LUGARES.clear();
        LUG::NOMBRE = name;
        LUG::TIPOLUGAR = "C";
        LUG::LONGLETRA = "O";
        LUG::LATLETRA = "S";
        if (Access::LUGARES.Insert() != sys::Benign)
            return false;
    }
    // a club typed in other letters is the place's: kept as the place spells it
    BAR::CLUB = LUG::NOMBRE.get().trimmed();
    BAR::LUGAMARRA = LUG::CODINTLUG.get();
    return true;
}

} // namespace boats

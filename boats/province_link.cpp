#include "province_link.h"

#include "data/dictionary.h"
#include "platform/db/collation.h"
#include "platform/db/file_manager.h"

namespace boats {
namespace {

// The country of the province in the PROVINCIAS buffer into the PAISES buffer
// (cleared for a province without one).
bool readCountryOfProvince()
{
    PAISES.clear();
    if (EST::CODIDPAIS.isEmpty())
        return true;
    PAI::CODIDPAIS = EST::CODIDPAIS.get();
    if (Access::PAISES.TryFetch(PAI::PORCODIGO) == sys::Benign)
        return true;
    const bool failed = Access::PAISES.readFailed();
    PAISES.clear();
    return !failed;
}

} // namespace

db::Found findProvince(const QString& name, const QString& country)
{
    db::FileManager& countries = Access::PAISES;
    db::FileManager& provinces = Access::PROVINCIAS;
    if (!country.trimmed().isEmpty()) {
        PAISES.clear();
        PAI::NOMBRE = country;
        countries.SetKeyFrom(PAI::PORNOMBRE);
        while (countries.TryNext() == sys::Benign && db::compareText(PAI::NOMBRE.get(), country) == 0) {
            const db::Record ofCountry = PAISES.save();
            PROVINCIAS.clear();
            EST::CODIDPAIS = PAI::CODIDPAIS.get();
            EST::NOMBRE = name;
            const db::Found found = provinces.TryFind(EST::PORPAIS);
            if (found != db::Found::No) {
                PAISES.restore(ofCountry);
                return found;
            }
            PAISES.restore(ofCountry);
        }
        if (countries.readFailed())
            return db::Found::Unreadable;
    }
    PROVINCIAS.clear();
    EST::NOMBRE = name;
    provinces.SetKeyFrom(EST::PORNOMBRE);
    int named = 0;
    db::Record only;
    while (provinces.TryNext() == sys::Benign && db::compareText(EST::NOMBRE.get(), name) == 0 && named < 2) {
        only = PROVINCIAS.save();
        ++named;
    }
    if (provinces.readFailed())
        return db::Found::Unreadable;
    if (named != 1) {
        PROVINCIAS.clear();
        EST::NOMBRE = name;
        return db::Found::No;
    }
    PROVINCIAS.restore(only);
    return readCountryOfProvince() ? db::Found::Yes : db::Found::Unreadable;
}

} // namespace boats

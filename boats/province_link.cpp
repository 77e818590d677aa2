#include "province_link.h"

#include "data/dictionary.h"
#include "platform/db/collation.h"
#include "platform/db/file_manager.h"
#include "platform/db/names_held.h"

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
    // names are found as the name rule compares them, the country's first
    if (!db::foldedName(country).isEmpty()) {
        const db::Found ofCountry = db::findByName(PAISES, PAI::NOMBRE, country);
        if (ofCountry == db::Found::Unreadable)
            return ofCountry;
        if (ofCountry == db::Found::Yes) {
            const db::Record countryRead = PAISES.save();
            const db::Found found = db::findByName(PROVINCIAS, EST::NOMBRE, name, &EST::CODIDPAIS,
                                                   PAI::CODIDPAIS.get());
            if (found != db::Found::No) {
                PAISES.restore(countryRead);
                return found;
            }
        }
    }
    const db::Found found = db::findByName(PROVINCIAS, EST::NOMBRE, name);
    if (found == db::Found::No) {
        PROVINCIAS.clear();
        EST::NOMBRE = name;
    }
    if (found != db::Found::Yes)
        return found;
    return readCountryOfProvince() ? db::Found::Yes : db::Found::Unreadable;
}

} // namespace boats

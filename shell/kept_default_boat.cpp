#include "kept_default_boat.h"

#include "data/boat_tables.h"
#include "data/settings_tables.h"

#include "platform/db/clipped.h"
#include "platform/db/collation.h"

namespace shell {
namespace {

struct Boat {
    qint32 id = 0;
    QString name;
    QString owner;
};

bool sameText(const QString& a, const QString& b)
{
    return db::compareText(a, b) == 0;
}

} // namespace

bool keepDefaultBoatAmongTheNew(QString* problem)
{
    const QString unreadable = QStringLiteral("La tabla %1 de los datos copiados no se pudo leer");
    Access::INICIAL.SetRecordOrder();
    db::VersionRead settings;
    if (Access::INICIAL.TryNext(settings) != sys::Benign) {
        if (!Access::INICIAL.readFailed())
            return true;   // no settings record: the next start makes one
        *problem = unreadable.arg(INICIAL.displayName());
        return false;
    }
    const qint32 kept = INI::NROINTERNO.get();
    const QString name = db::clipped(INI::NOMBRE.get());
    const QString owner = db::clipped(INI::PROPIETARIO.get());
    if (kept == 0)
        return true;

    // The boats of that name: the one of the same owner (the same number first),
    // else the only one of that name.
    QList<Boat> named;
    if (!name.isEmpty()) {
        BARCOS.clear();
        BAR::NOMBRE = name;
        Access::BARCOS.SetKeyFrom(BAR::PORNOMBRE);
        while (Access::BARCOS.TryNext() == sys::Benign && sameText(BAR::NOMBRE.get(), name))
            named.append({qint32(BAR::CODIDENT.get()), db::clipped(BAR::NOMBRE.get()), db::clipped(BAR::PROPIETARIO.get())});
        if (Access::BARCOS.readFailed()) {
            *problem = unreadable.arg(BARCOS.displayName());
            return false;
        }
    }
    const Boat* found = nullptr;
    for (const Boat& boat : named)
        if (sameText(boat.owner, owner) && (!found || boat.id == kept))
            found = &boat;
    if (!found && named.size() == 1)
        found = &named.front();

    if (found && found->id == kept && found->name == name && found->owner == owner)
        return true;
    // the settings of the copied data, which no window shows: read again and written
    // in one transaction
    const auto nameTheBoat = [found] {
        INI::NROINTERNO = found ? found->id : 0;
        INI::NOMBRE = found ? found->name : QString();
        INI::PROPIETARIO = found ? found->owner : QString();
    };
    if (Access::INICIAL.RereadAndWrite(settings, nameTheBoat, db::FileManager::Refusal::Silent) == sys::Benign)
        return true;
    *problem = QStringLiteral("No se pudo grabar la embarcación predeterminada en los datos copiados");
    return false;
}

} // namespace shell

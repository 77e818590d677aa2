// The OK of a new boat on the boat form, as its form writes it (the boat, pre-added
// as the form opened, made the default boat of the settings, with a new mooring
// club and its picture row, in one transaction), in the data folder given; it
// kills itself at the n-th row it writes (the commit counts as one more): the
// tests look at what is left after the next start.
#include "boats/boat_save.h"
#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const int killAt = std::atoi(argv[2]);
    // tables are made before the kill counts the writes
    for (db::FileManager* access : {&Access::LUGARES, &Access::FOTOS, &Access::INICIAL})
        if (access->Open() != sys::Benign)
            return 1;
    BARCOS.clear();
    if (Access::BARCOS.PrimeAutoInc() != sys::Benign)
        return 1;
    BAR::NOMBRE = "Alondra";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "P";
    BAR::CLUB = "Club Nuevo";
    BAR::FOTO = "bitacora/alondra.jpg";

    test::killAtWrite(db::Store::instance().handle(), killAt);
    return boats::saveBoat({.isNew = true, .makeDefault = true, .asRead = {}, .read = {}, .club = QStringLiteral("Club Nuevo")}) ? 0 : 1;
}

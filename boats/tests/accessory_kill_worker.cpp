// The first OK of a new accessory with a picture, as its form writes it (the
// accessory, pre-added as the form opened, and its picture row in one
// transaction), in the data folder given; it kills itself at the n-th row it
// writes (the commit counts as one more): the tests look at what is left after the
// next start.
#include "boats/attachments.h"
#include "boats/picture_path.h"
#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const qint32 boat = std::atoi(argv[2]);
    const qint32 klass = std::atoi(argv[3]);
    const int killAt = std::atoi(argv[4]);
    Access::FOTOS.Open();
    Access::TIPOSACC.Open();
    ACCESORIOS.clear();
    ACC::CODIDENT = boat;
    if (Access::ACCESORIOS.PrimeAutoInc() != sys::Benign)
        return 1;
    ACC::NROINTTIPACC = klass;
    ACC::MARCA = "Furuno";
    ACC::FOTO = "bitacora/radar.jpg";

    test::killAtWrite(db::Store::instance().handle(), killAt);
    return boats::writeWithPictureRow(Access::ACCESORIOS, boats::accessoryPictureOwner(), ACC::FOTO,
                                      [] { return Access::ACCESORIOS.Insert() == sys::Benign; })
        ? 0
        : 1;
}

// Deletes one parent of the tests' dictionary, with all its children, in the data
// folder given: the relation tests kill it midway.
#include "platform/db/relation_manager.h"
#include "platform/sys/data_folder.h"
#include "testsupport/test_dictionary.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    ZPA::CODIGO = std::atoi(argv[2]);
    if (TDPADRES.access().Fetch(ZPA::PORCODIGO) != sys::Benign)
        return 1;
    std::printf("deleting\n");
    std::fflush(stdout);
    return TDPADRES.relate().Delete(false) == sys::Benign ? 0 : 1;
}

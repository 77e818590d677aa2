// Attaches the .jpg files of a folder to a voyage, copying them to the destination
// given, as "Agregar varias fotos simultáneamente" does once answered. It kills
// itself at its n-th step: a step is each file step of the copies (a copy, a flush,
// a rename...) and each row written (the commit counts as one more). The folder
// attach tests look at what is left once the next start has cleaned up.
#include "voyages/folder_attach.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"

#include <csignal>
#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>

namespace {

int left = 0;

void step()
{
    if (--left == 0)
        ::kill(::getpid(), SIGKILL);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6)
        return 2;
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const qint32 voyage = std::atoi(argv[2]);
    const QString source = QString::fromLocal8Bit(argv[3]);
    const QString destination = QString::fromLocal8Bit(argv[4]);
    left = std::atoi(argv[5]);
    if (db::Store::instance().open() != db::Store::OpenResult::Opened)
        return 1;
    sqlite3* handle = db::Store::instance().handle();
    sqlite3_update_hook(handle, [](void*, int, const char*, const char*, sqlite3_int64) { step(); }, nullptr);
    sqlite3_commit_hook(handle, [](void*) { step(); return 0; }, nullptr);
    sys::setFileStepListener([](const char*, const QString&) { step(); });
    VIAJESFOT.clear();
    voyages::FolderFiles files = voyages::prepareFolderFiles(voyage, source, QStringLiteral("jpg"), destination);
    return voyages::writeFolderRows(voyage, files) ? 0 : 1;
}

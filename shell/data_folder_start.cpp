#include "data_folder_start.h"
#include "data_versions.h"

#include "data/settings_tables.h"

#include "platform/db/database_copy.h"
#include "platform/db/database_reason.h"
#include "platform/db/schema_upgrade.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/file_set_replacement.h"
#include "platform/sys/own_files.h"
#include "platform/sys/message_port.h"
#include "platform/sys/single_instance.h"

#include <QDir>
#include <QFileInfo>

namespace shell {
namespace {
// How long a start waits for a program on the same folder that is still starting
// (it answers once its window shows).
constexpr int kStartingProgramPatienceMs = 5000;
}

bool refuseUnwritableFolder(const sys::SingleInstance& lock, const QString& folder)
{
    if (!lock.blocker().isEmpty()) {
        sys::notify(QStringLiteral("No se puede usar la carpeta de datos|%1|%2").arg(QDir::toNativeSeparators(folder), lock.blocker()),
                    QString::fromLatin1(kProgramCaption));
        return true;
    }
    if (lock.heldByAnother())
        return false;
    // the disk's state, when it explains the refusal (a full disk), comes first
    const QString cause = sys::diskCondition(folder);
    sys::notify(QStringLiteral("No se puede escribir en la carpeta de datos|%1|%2Verifique que la carpeta y el disco que "
                               "la contiene admitan escritura.")
                    .arg(QDir::toNativeSeparators(folder), cause.isEmpty() ? QString() : cause + QLatin1String(".|")),
                QString::fromLatin1(kProgramCaption));
    return true;
}

std::optional<int> takeDataFolder(const CommandLine& options, std::unique_ptr<sys::SingleInstance>& lock)
{
    if (!enterDataFolder(options))
        return 1;
    lock = std::make_unique<sys::SingleInstance>(sys::dataFolder());
    // A logbook in a folder that cannot be written (a disk mounted to be read, a
    // folder of another user's) is read as it is, as a logbook file that cannot be
    // written is: no program can write there, nor take the folder's lock.
    // A logbook on a disk that has filled up is read so too, and the owner learns
    // why: it can still be read, printed and backed up elsewhere.
    const bool logbook = QFileInfo::exists(sys::dataPath(QString::fromLatin1(db::Store::kDatabaseFile)));
    const bool full = logbook && sys::diskIsFull(sys::dataFolder());
    const bool onlyRead = logbook && (full || !db::Store::writable(sys::dataFolder()));
    db::Store::setReadOnlyFolder(full ? sys::dataFolder() : QString());
    // Where no lock file can be made, the folder is held by a name of this
    // computer's: a second start finds this program all the same.
    if (onlyRead && !lock->takeHold()) {
        if (lock->askRunningToShow(kStartingProgramPatienceMs))
            return 0;
        sys::notify(QStringLiteral("No se puede usar la carpeta de datos|%1|%2")
                        .arg(QDir::toNativeSeparators(sys::dataFolder()), lock->whyHeld()),
                    QString::fromLatin1(kProgramCaption));
        return 1;
    }
    if (!onlyRead && !lock->takeLock()) {
        if (refuseUnwritableFolder(*lock, sys::dataFolder()))
            return 1;
        // A program already works on this data folder: it comes to the front, and
        // this start touches nothing. One that is still starting answers once its
        // window shows.
        if (lock->askRunningToShow(kStartingProgramPatienceMs))
            return 0;
        // Nobody answers for the lock: the user learns who holds the folder (another
        // user of this computer, a program on another view of it) and by which file.
        sys::notify(QStringLiteral("No se puede usar la carpeta de datos|%1|%2")
                        .arg(QDir::toNativeSeparators(sys::dataFolder()), lock->whyHeld()),
                    QString::fromLatin1(kProgramCaption));
        return 1;
    }
    // A copy of data left half done is finished or undone, and said, before the
    // database opens; one that cannot be stops the start naming what to remove.
    if (!onlyRead && (!clearDataFolder() || !recoverInterruptedCopy()))
        return 1;
    // The database opens now, so that one that can only be read says so as the
    // program starts, not at the first record written; one that cannot be opened or
    // made ends the program (fatal messages 23 and 10). Data of a newer version are
    // said and left alone.
    db::Store& store = db::Store::instance();
    if (store.open() == db::Store::OpenResult::Newer) {
        sayNewerData(store.databasePath(), store.lastError());
        return 1;
    }
    // A disk that cannot hold a logbook (FAT through FUSE) is said so, in plain words,
    // rather than as a settings table that could not be opened.
    if (store.refusedByTheDisk()) {
        sys::notify(db::diskCannotHoldTheData(sys::dataFolder(), store.lastError()), QString::fromLatin1(kProgramCaption));
        return 1;
    }
    if (full && store.isReadOnly() && store.takeReadOnlyNotice())
        sys::notify(QStringLiteral("El disco de la carpeta de datos está lleno|%1|Sus datos se abren solo para leer: "
                                   "puede verlos, imprimirlos y hacer un resguardo en otro disco, pero no grabar "
                                   "nada.|Libere espacio en ese disco y vuelva a iniciar Dalmora para grabar.")
                        .arg(QDir::toNativeSeparators(sys::dataFolder())),
                    QString::fromLatin1(kProgramCaption));
    // A restore or a copy from another PC left half done where nothing may be
    // written now is finished or undone only once it can be: meanwhile the data are
    // read as it would leave them, and the user learns that it waits.
    if (store.replacementWaiting())
        sys::notify(QStringLiteral("En la carpeta de datos|%1|quedó sin terminar una copia de datos (una restauración o "
                                   "una copia desde otra PC), que se completará o se deshará cuando el disco admita "
                                   "escritura.|Mientras tanto sus datos se abren solo para leer, como quedarán.")
                        .arg(QDir::toNativeSeparators(sys::dataFolder())),
                    QString::fromLatin1(kProgramCaption), sys::Icon::Information);
    Access::INICIAL.UseFile();
    sayReplacementNews();
    return std::nullopt;
}

bool clearDataFolder()
{
    const sys::OwnNamesCheck check = sys::clearTheWay();
    if (!check.blocking.isEmpty()) {
        sys::notify(QStringLiteral("No se puede usar la carpeta de datos|%1|%2")
                        .arg(QDir::toNativeSeparators(sys::dataFolder()), check.message()),
                    QString::fromLatin1(kProgramCaption));
        return false;
    }
    // What stood at the name of a folder of the program's (where a copy keeps its
    // work and its safety copies) is said: the rest was the program's to remake.
    if (!check.setAside.isEmpty())
        sys::notify(QStringLiteral("En la carpeta de datos había algo que no era del programa en el lugar de sus "
                                   "carpetas, y se quitó sin tocar nada de lo que alcanzaba:|%1")
                        .arg(check.setAside.join(QStringLiteral(", "))),
                    QString::fromLatin1(kProgramCaption), sys::Icon::Information);
    // What replacements of a program killed before they ended left beside their files.
    sys::removeLeftoverTemporaries();
    return true;
}

bool refuseNewerData()
{
    const QString database = sys::dataPath(QString::fromLatin1(db::Store::kDatabaseFile));
    if (!QFileInfo::exists(database))
        return false;
    // What cannot be read is the copy's to tell, as it reads the data.
    const std::optional<int> version = db::dataVersion(database);
    const QString newer = version ? db::newerDataProblem(*version) : QString();
    if (newer.isEmpty())
        return false;
    sayNewerData(database, newer);
    return true;
}

bool recoverInterruptedCopy()
{
    sys::FileSetReplacement::Recovery recovery;
    if (!sys::FileSetReplacement::recover(sys::dataFolder(), &recovery)) {
        sys::notify(QStringLiteral("No se puede usar la carpeta de datos|%1|La copia de datos que quedó sin terminar en "
                                   "%2 no se puede completar ni deshacer: %3")
                        .arg(QDir::toNativeSeparators(sys::dataFolder()),
                             QDir::toNativeSeparators(QDir(sys::dataFolder()).filePath(sys::FileSetReplacement::workFolderName())),
                             recovery.problem),
                    QString::fromLatin1(kProgramCaption));
        return false;
    }
    sayReplacementNews(recovery);
    return true;
}

void sayReplacementNews()
{
    if (const std::optional<sys::FileSetReplacement::Recovery> news = db::Store::instance().takeReplacementNews())
        sayReplacementNews(*news);
}

void sayReplacementNews(const sys::FileSetReplacement::Recovery& recovery)
{
    const sys::FileSetReplacement::Recovery* news = &recovery;
    const QString caption = QString::fromLatin1(kProgramCaption);
    if (!news->setAside.isEmpty())
        sys::notify(QStringLiteral("En la carpeta de datos había algo que no era del programa donde guarda el trabajo "
                                   "de una copia de datos: %1.|Se quitó sin tocar nada de lo que alcanzaba.")
                        .arg(news->setAside),
                    caption, sys::Icon::Information);
    // A restore or a copy from another PC cut short has just been undone: the copy
    // the user asked for did not happen, and the data are what they were before it.
    // Each thing the undo moved is told: what came back, and what of the copy's
    // own it took away.
    if (!news->finished && news->movedAnything()) {
        QStringList said{news->note.isEmpty() ? QStringLiteral("La última copia de datos no llegó a terminar y se deshizo")
                                              : news->note};
        if (!news->cameBack.isEmpty())
            said << QStringLiteral("Volvieron a su lugar los archivos que había antes: %1")
                        .arg(news->cameBack.join(QStringLiteral(", ")));
        if (!news->removed.isEmpty())
            said << QStringLiteral("Se quitaron los archivos que la copia había puesto: %1")
                        .arg(news->removed.join(QStringLiteral(", ")));
        said << QStringLiteral("Sus datos están como estaban antes de esa copia.");
        sys::notify(said.join(QLatin1Char('|')), caption, sys::Icon::Information);
    }
    // One that had finished when its program died or was ended, before it could
    // say so: said now.
    if (news->finished)
        sys::notify(news->note.isEmpty() ? QStringLiteral("La última copia de datos se completó") : news->note, caption,
                    sys::Icon::Information);
}

} // namespace shell

// Fills a new data folder with the little logbook the pictures of the manual show,
// so that a new user can try the program on it (scripts/run --sample).
//   make_sample_logbook DATA_FOLDER
// A folder that already holds a logbook is refused (status 3): its data are never
// written over. A sample that cannot be written whole (a full disk, something at
// the name of its GPS file, a disk that cannot hold a logbook) leaves the folder as
// it was (status 1). The logbook is the file the program would open there, whatever the
// letter case of its name, and wherever a copy cut short had set it aside. A folder
// another program of the system has open is refused too (status 1).
#include "sample_logbook.h"

#include "shell/data_folder_start.h"
#include "shell/program.h"

#include "platform/db/database_reason.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/made_mark.h"
#include "platform/sys/own_files.h"
#include "platform/sys/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    // Only data are written: no window shows, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: make_sample_logbook CARPETA_DE_DATOS\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Dalmora"));
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const bool folderMade = !sys::foundAt(folder).any;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_sample_logbook: no se puede crear la carpeta %s\n", qPrintable(folder));
        return 1;
    }
    sys::setDataFolder(folder);
    // The folder is taken as a program of the system takes it, and what a copy cut
    // short left there put right first: a logbook it had set aside is back in its
    // place, and found below, before anything is written.
    sys::SingleInstance lock(folder);
    if (!lock.takeLock()) {
        std::fprintf(stderr, "make_sample_logbook: otro programa de Dalmora usa la carpeta %s\n", qPrintable(folder));
        return 1;
    }
    if (!shell::clearDataFolder() || !shell::recoverInterruptedCopy())
        return 1;
    const QString logbook = sys::dataPath(QString::fromLatin1(db::Store::kDatabaseFile));
    if (QFileInfo::exists(logbook) || QFileInfo(logbook).isSymLink()) {
        std::fprintf(stderr, "make_sample_logbook: %s ya tiene una bitácora (%s); no se escribe sobre ella\n",
                     qPrintable(folder), qPrintable(QFileInfo(logbook).fileName()));
        return 3;
    }
    // What the folder holds before: a sample that fails leaves it so.
    const QDir dir(folder);
    const auto entries = [&dir] {
        return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();
    const QString users = dir.filePath(QStringLiteral("bitacora"));
    const bool usersFolderMade = !sys::foundAt(users).any;
    const QString gps = QDir(users).filePath(QStringLiteral("waypoints.txt"));
    const bool gpsMade = !sys::foundAt(gps).any;
    int refused = 0;
    // A disk that cannot hold a logbook (FAT through FUSE keeps no shared index of
    // its log) is found as the logbook is made, before anything is written in it:
    // the libraries would end the program at the first table, leaving what it made.
    QString cannot;
    if (db::Store& store = db::Store::instance(); store.open() != db::Store::OpenResult::Opened) {
        cannot = store.refusedByTheDisk() ? db::diskCannotHoldTheData(folder, store.lastError()) : store.lastError();
        store.close();
        refused = 1;
    }
    if (refused == 0) {
        sys::ErrorManager errors;
        sys::IniManager ini(QStringLiteral("kelnmain.INI"));
        shell::startLibraries(&errors, &ini);
        shell::program() = shell::Program{&ini, false, {}};
        refused = manual::addSampleLogbook();
        if (refused == 0)
            refused = manual::addGpsFile();
        shell::endLibraries();
        db::Store::instance().close();
    }
    if (refused == 0)
        return 0;
    // the disk's state, when it explains the failure (a full disk), is said
    const QString cause = cannot.isEmpty() ? sys::diskCondition(folder) : cannot;
    // Taken away: the program's own files the sample made (its logbook, above all,
    // which would refuse the next try), and the folders it made, emptied of what
    // it put there; nothing else.
    for (const QString& name : entries())
        if (!before.contains(name) && sys::isOwnFileName(dir.filePath(name)) && !sys::foundAt(dir.filePath(name)).folder)
            QFile::remove(dir.filePath(name));
    if (gpsMade && sys::foundAt(gps).plainFile)
        QFile::remove(gps);
    if (usersFolderMade && sys::foundAt(users).folder)
        QDir().rmdir(users);
    lock.release();
    if (folderMade)
        QDir().rmdir(folder);
    std::fprintf(stderr, "make_sample_logbook: la bitácora de muestra no se pudo escribir en %s%s; la carpeta quedó "
                         "como estaba\n",
                 qPrintable(folder), qPrintable(cause.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cause)));
    return 1;
}

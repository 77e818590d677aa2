// Fills a new data folder with the little logbook the pictures of the manual show,
// so that a new user can try the program on it (scripts/run --sample).
//   make_sample_logbook DATA_FOLDER
// A folder that already holds a logbook is refused (status 3): its data are never
// written over. The logbook is the file the program would open there, whatever the
// letter case of its name, and wherever a copy cut short had set it aside. A folder
// another program of the system has open is refused too (status 1).
#include "sample_logbook.h"

#include "shell/data_folder_start.h"
#include "shell/program.h"

#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/single_instance.h"

#include <QApplication>
#include <QDir>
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
    sys::ErrorManager errors;
    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    shell::startLibraries(&errors, &ini);
    shell::program() = shell::Program{&ini, false, {}};
    int refused = manual::addSampleLogbook();
    refused += manual::addGpsFile();
    shell::endLibraries();
    db::Store::instance().close();
    return refused == 0 ? 0 : 1;
}

// Backs up a data folder holding a database of about 100 MB and restores it, as the
// backup window and the restore utility do (snapshot, integrity checks, flushes,
// the files replaced together). The database is ten seasons of a busy logbook:
// voyages with their legs, logbook entries, crew and GPS track points, the places
// they reached and their expenses, every row valid for the tables' rules. Prints
// every run. Target: each under 2 s. Beside them, what each step a restore takes
// before the files change places costs by itself: the backup's database copied
// and checked whole, and this PC's data written as a safety copy and checked whole
// (a restore does the two side by side).

#include "figure.h"
#include "stop_on_message.h"
#include "measure.h"
#include "hundred_megabytes.h"

#include "shell/data_copy.h"

#include "data/dictionary.h"
#include "platform/db/database_copy.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <map>

namespace {

using bench::databaseBytes;
using bench::kTargetBytes;
constexpr int kRuns = 5;

void report(const char* what, const std::vector<double>& runs)
{
    std::printf("%-8s", what);
    for (double ms : runs)
        std::printf(" %7.0f", ms);
    std::printf("   median %.0f ms (target under 2000)\n", bench::median(runs));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir data;
    QTemporaryDir volume;
    // BENCH_DATA keeps the data folder after the run (to look into it).
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : data.path());
    std::printf("building ten seasons of a logbook, about %lld MB...\n", kTargetBytes / (1024 * 1024));
    std::fflush(stdout);
    if (!bench::buildHundredMegabytes())
        return 1;
    db::Store::instance().close();
    std::printf("database of %.1f MB\n", double(databaseBytes()) / (1024 * 1024));

    const QString location = volume.path();
    std::vector<double> backups;
    std::vector<double> restores;
    bool ok = true;
    for (int run = 0; run < kRuns; ++run) {
        Access::INICIAL.Open();   // as in the program: the store is open while the backup runs
        backups.push_back(bench::millisecondsOf([&] { ok = shell::makeBackup(location).ok() && ok; }));
        restores.push_back(bench::millisecondsOf([&] {
            ok = shell::bringBackup(shell::backupFolderIn(location), shell::Bring::Everything).ok() && ok;
        }));
    }
    // Each step of the restore before the swap, by itself, on the same files.
    std::vector<double> copies;
    std::vector<double> backupChecks;
    std::vector<double> snapshots;
    std::vector<double> snapshotChecks;
    const QString backupDatabase = QDir(shell::backupFolderIn(location)).filePath(QStringLiteral("dalmora.db"));
    const QString live = sys::dataPath(QStringLiteral("dalmora.db"));
    const QString copied = QDir(volume.path()).filePath(QStringLiteral("copia.db"));
    const QString snapshot = QDir(volume.path()).filePath(QStringLiteral("instantanea.db"));
    const QStringList tables{INICIAL.label()};
    for (int run = 0; run < kRuns; ++run) {
        copies.push_back(bench::millisecondsOf([&] { ok = sys::copyFileDurably(backupDatabase, copied) && ok; }));
        backupChecks.push_back(bench::millisecondsOf([&] { ok = db::checkDatabase(copied, tables) && ok; }));
        snapshots.push_back(bench::millisecondsOf([&] { ok = db::snapshotDatabase(live, snapshot) && ok; }));
        snapshotChecks.push_back(bench::millisecondsOf([&] { ok = db::checkDatabase(snapshot, tables) && ok; }));
    }
    std::printf("\nms a run:\n");
    report("backup", backups);
    report("restore", restores);
    std::printf("the steps of a restore before its swap, each by itself (medians): the backup's database copied "
                "%.0f ms, checked %.0f ms; this PC's data written as a safety copy %.0f ms, checked %.0f ms\n",
                bench::median(copies), bench::median(backupChecks), bench::median(snapshots),
                bench::median(snapshotChecks));
    bench::figure(bench::overTarget(bench::median(backups) >= 2000 || bench::median(restores) >= 2000),
                  "backup %.0f ms, restore %.0f ms (medians)", bench::median(backups), bench::median(restores));
    db::Store::instance().close();
    if (!ok)
        std::fprintf(stderr, "a backup or a restore failed\n");
    return ok ? 0 : 1;
}

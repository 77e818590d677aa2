// Backs up a data folder holding a database of about 100 MB and restores it, as the
// backup window and the restore utility do (snapshot, integrity checks, flushes,
// the files replaced together). The database is ten seasons of a busy logbook:
// voyages with their legs, logbook entries, crew and GPS track points, the places
// they reached and their expenses, every row valid for the tables' rules. Prints
// every run. Target: the backup under 1 s, and the restore as the utility makes it
// once its question has checked this PC's data whole (a restore given that
// verdict, "asked") under 1 s; a restore by itself, which checks them too, under
// 2 s. A backup writes down the digest of the database it checked whole, and a
// restore whose copy has those bytes does not check it whole again. Beside them,
// what each step a restore takes
// before the files change places costs by itself: the backup's database copied
// and checked whole, and this PC's data written as a safety copy and checked whole
// (a restore does the two side by side).
//
// Then 1 GB of attached files (a voyage's photos, as "Copiarlos a la carpeta" leaves
// them in the data folder, named by the voyage's files): the first backup copies
// them; the backups after it, nothing changed since, are held to 1.5 times the
// backup without files.
//
// The first backup that carries the photos, and then a restore that brings them
// into a data folder without them, are followed as their windows follow them (the
// progress window shown past a second, naming the file copied): from the press to
// the progress window shown, and the longest time the program went without being
// told of the copy (without answering). Target: the window shown within 1.25 s of
// the press, and no silence longer than 250 ms.

#include "figure.h"
#include "stop_on_message.h"
#include "measure.h"
#include "hundred_megabytes.h"

#include "shell/data_copy.h"
#include "shell/work_progress.h"

#include "data/dictionary.h"
#include "platform/db/database_copy.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

namespace {

using bench::databaseBytes;
using bench::kTargetBytes;
constexpr int kRuns = 5;

void report(const char* what, const std::vector<double>& runs, int target)
{
    std::printf("%-8s", what);
    for (double ms : runs)
        std::printf(" %7.0f", ms);
    std::printf("   median %.0f ms (target under %d)\n", bench::median(runs), target);
}

// A copy followed as its window follows it: when the progress window first showed,
// and the longest time between two tellings of the copy's steps (from the press to
// the first, and from the last to the end too), in which the program answers nothing.
class Followed {
public:
    shell::CopyProgress start()
    {
        clock_.start();
        progress_.emplace(QStringLiteral("Preparando el resguardo..."));
        follow_ = shell::followedIn(*progress_);
        return [this](const shell::CopyStep& step) {
            const double now = double(clock_.nsecsElapsed()) / 1e6;
            longestSilence_ = std::max(longestSilence_, now - lastTold_);
            lastTold_ = now;
            ++told_;
            const bool goOn = follow_(step);
            if (shownAt_ < 0 && progress_->window())
                shownAt_ = double(clock_.nsecsElapsed()) / 1e6;
            return goOn;
        };
    }
    void end()
    {
        const double now = double(clock_.nsecsElapsed()) / 1e6;
        longestSilence_ = std::max(longestSilence_, now - lastTold_);
        total_ = now;
        progress_.reset();
    }
    double shownAt() const { return shownAt_; }
    double longestSilence() const { return longestSilence_; }
    double total() const { return total_; }
    int told() const { return told_; }
    bool holds() const { return shownAt_ >= 0 && shownAt_ <= 1250 && longestSilence_ <= 250; }

private:
    QElapsedTimer clock_;
    std::optional<shell::WorkProgress> progress_;
    shell::CopyProgress follow_;
    double shownAt_ = -1;
    double longestSilence_ = 0;
    double lastTold_ = 0;
    double total_ = 0;
    int told_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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

    // BENCH_VOLUME keeps the backups after the run (to restore from them by hand).
    const QString location = qEnvironmentVariableIsSet("BENCH_VOLUME") ? qEnvironmentVariable("BENCH_VOLUME") : volume.path();
    std::vector<double> backups;
    std::vector<double> restores;
    std::vector<double> restoresAsked;   // as the utility restores once its question has checked this PC's data
    bool ok = true;
    // a step that fails says so, and the run ends failed
    const auto holds = [&ok](const shell::CopyReport& report, const char* what) {
        if (!report.ok() || !report.files.missing.isEmpty()) {
            std::fprintf(stderr, "%s failed: %s%s\n", what, qPrintable(report.problem),
                         qPrintable(report.files.missing.join(QStringLiteral(", "))));
            ok = false;
        }
    };
    for (int run = 0; run < kRuns; ++run) {
        Access::INICIAL.Open();   // as in the program: the store is open while the backup runs
        backups.push_back(bench::millisecondsOf([&] { holds(shell::makeBackup(location), "a backup"); }));
        restores.push_back(bench::millisecondsOf([&] {
            holds(shell::bringBackup(shell::backupFolderIn(location), shell::Bring::Everything), "a restore");
        }));
        QString problem;
        const bool pass = shell::thisPcsDataCanBeBroughtBack(&problem);
        restoresAsked.push_back(bench::millisecondsOf([&] {
            holds(shell::bringBackup(shell::backupFolderIn(location), shell::Bring::Everything, {}, pass),
                  "a restore after its question");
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
        QString why;
        const auto step = [&ok, &why](bool done, const char* what) {
            if (!done) {
                std::fprintf(stderr, "%s failed: %s\n", what, qPrintable(why));
                ok = false;
            }
        };
        copies.push_back(bench::millisecondsOf([&] { step(sys::copyFileDurably(backupDatabase, copied, &why), "a copy"); }));
        backupChecks.push_back(bench::millisecondsOf([&] { step(db::checkDatabase(copied, tables, &why), "a check"); }));
        snapshots.push_back(bench::millisecondsOf([&] { step(db::snapshotDatabase(live, snapshot, &why), "a snapshot"); }));
        snapshotChecks.push_back(
            bench::millisecondsOf([&] { step(db::checkDatabase(snapshot, tables, &why), "a check of a snapshot"); }));
    }
    // 1 GB of photos, named by one voyage's files.
    constexpr int kPhotos = 256;
    constexpr qint64 kPhotoBytes = 4 * 1024 * 1024;
    {
        QDir().mkpath(sys::dataPath(QStringLiteral("fotos")));
        QByteArray bytes(int(kPhotoBytes), Qt::Uninitialized);
        // the store open before the transaction begins, as a form has it
        Access::VIAJESFOT.UseFile();
        Access::VIAJESCAB.UseFile();
        db::Transaction t;
        VIAJESCAB.clear();
        Access::VIAJESCAB.SetRecordOrder();
        const qint32 voyage = Access::VIAJESCAB.Next() == sys::Benign ? qint32(VCB::CODIDENTVIAJE.get()) : 1;
        for (int i = 0; i < kPhotos; ++i) {
            for (qsizetype b = 0; b < bytes.size(); b += 4096)
                bytes[b] = char(i + b / 4096);
            const QString name = QStringLiteral("fotos/IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0'));
            QFile photo(sys::dataPath(name));
            if (!photo.open(QIODevice::WriteOnly) || photo.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "%s could not be written\n", qPrintable(name));
                ok = false;
            }
            VIAJESFOT.clear();
            VFT::CODIDENTVIAJE = voyage;
            VFT::FOTO = name;
            if (Access::VIAJESFOT.Insert() != sys::Benign) {
                std::fprintf(stderr, "the row of %s was refused\n", qPrintable(name));
                ok = false;
            }
        }
        if (!t.commit()) {
            std::fprintf(stderr, "the rows of the photos were not written\n");
            ok = false;
        }
    }
    std::vector<double> firsts;
    std::vector<double> unchanged;
    Followed firstFollowed;
    {
        const shell::CopyProgress progress = firstFollowed.start();
        holds(shell::makeBackup(location, progress), "the first backup with the photos");
        firstFollowed.end();
    }
    firsts.push_back(firstFollowed.total());
    for (int run = 0; run < kRuns; ++run)
        unchanged.push_back(bench::millisecondsOf([&] { holds(shell::makeBackup(location), "a backup with the photos"); }));
    const double ratio = bench::median(unchanged) / bench::median(backups);
    // The photos brought back into a data folder that lacks them.
    Followed restoreFollowed;
    if (!QDir(sys::dataPath(QStringLiteral("fotos"))).removeRecursively()) {
        std::fprintf(stderr, "the photos could not be taken from the data folder\n");
        ok = false;
    }
    {
        db::Store::instance().close();
        const shell::CopyProgress progress = restoreFollowed.start();
        holds(shell::bringBackup(shell::backupFolderIn(location), shell::Bring::Everything, progress),
              "the restore of the photos");
        restoreFollowed.end();
    }

    std::printf("\nms a run:\n");
    report("backup", backups, 1000);
    report("restore", restores, 2000);
    report("asked", restoresAsked, 1000);
    std::printf("with %d files of %lld MB in the data folder: the first backup %.0f ms; nothing changed since:\n",
                kPhotos, kPhotoBytes / (1024 * 1024), firsts.front());
    std::printf("%-8s", "again");
    for (double ms : unchanged)
        std::printf(" %7.0f", ms);
    std::printf("   median %.0f ms, %.2f times the backup without files (target at most 1.5)\n", bench::median(unchanged),
                ratio);
    for (const auto& [what, followed] : {std::pair<const char*, const Followed*>{"the first backup", &firstFollowed},
                                          {"the restore", &restoreFollowed}})
        std::printf("%s with the photos, followed as its window follows it: %.0f ms in all, %d steps told; the "
                    "progress window shown %.0f ms after the press; the longest silence %.0f ms%s\n",
                    what, followed->total(), followed->told(), followed->shownAt(), followed->longestSilence(),
                    bench::overTarget(!followed->holds()));
    std::printf("the steps of a restore before its swap, each by itself (medians): the backup's database copied "
                "%.0f ms, checked %.0f ms; this PC's data written as a safety copy %.0f ms, checked %.0f ms\n",
                bench::median(copies), bench::median(backupChecks), bench::median(snapshots),
                bench::median(snapshotChecks));
    bench::figure(bench::overTarget(bench::median(backups) >= 1000 || bench::median(restoresAsked) >= 1000
                                    || bench::median(restores) >= 2000 || ratio > 1.5 || !firstFollowed.holds()
                                    || !restoreFollowed.holds()),
                  "backup %.0f ms, restore %.0f ms (after its question %.0f ms); with 1 GB of attached files, nothing "
                  "changed, %.0f ms, %.2f times "
                  "the backup without them (medians); the first backup of the 1 GB (%.0f ms) shows its progress "
                  "%.0f ms after the press, longest silence %.0f ms; their restore (%.0f ms) %.0f ms, longest "
                  "silence %.0f ms",
                  bench::median(backups), bench::median(restores), bench::median(restoresAsked),
                  bench::median(unchanged), ratio,
                  firstFollowed.total(), firstFollowed.shownAt(), firstFollowed.longestSilence(),
                  restoreFollowed.total(), restoreFollowed.shownAt(), restoreFollowed.longestSilence());
    db::Store::instance().close();
    if (!ok)
        std::fprintf(stderr, "a backup or a restore failed\n");
    return ok ? 0 : 1;
}

// The account a copy's question gives of what this PC would lose: two logbooks of
// about 100 MB (ten seasons of a busy logbook, and a copy of it) that differ in 1 %
// of their rows, compared over every table of the dictionary. Every hundredth row of
// each table is written again here with a change, as a program that keeps no marks
// would, so that every row of it must be found by what it holds. Prints every run.
// Target: under 2 s (beside the copy's own time, which `backup` measures).

#include "figure.h"
#include "hundred_megabytes.h"
#include "measure.h"
#include "stop_on_message.h"

#include "shell/data_summary.h"

#include "data/dictionary.h"
#include "platform/db/database_copy.h"
#include "platform/db/statement.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;

// Every hundredth row of each table of the logbook changed in place: its first
// text field gets a mark at its end, and the row no writer's mark (a row that kept
// its writer's old mark would be taken for one the copy has seen).
qint64 changeOneInAHundred()
{
    sqlite3* db = db::Store::instance().handle();
    qint64 changed = 0;
    for (const db::Table* t : db::Table::all()) {
        if (t->isAlias() || t->isTextFile() || t->fileRule() == db::FileRule::Variable || t->fields().isEmpty())
            continue;
        QString set;
        for (const db::Field* f : t->fields())
            if (f->type() == db::FieldType::String) {
                set = QStringLiteral("%1 = %1 || '*'").arg(db::quoted(f->name()));
                break;
            }
        if (set.isEmpty())
            continue;
        db::Statement exists(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"), false);
        exists.bind(1, t->label());
        if (exists.step() != SQLITE_ROW || exists.int64(0) == 0)
            continue;
        bench::mustHold(db::execute(db, QStringLiteral("UPDATE %1 SET %2, _by = 0, _at = 0 WHERE _row % 100 = 0")
                                            .arg(db::quoted(t->label()), set)) == SQLITE_OK);
        changed += sqlite3_changes(db);
    }
    return changed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir data;
    QTemporaryDir volume;
    // BENCH_DATA keeps both logbooks between runs (its "here" and "copy" folders),
    // built the first time only.
    const QString kept = qEnvironmentVariable("BENCH_DATA");
    const QString dataFolder = kept.isEmpty() ? data.path() : QDir(kept).filePath(QStringLiteral("here"));
    const QString copyFolder = kept.isEmpty() ? volume.path() : QDir(kept).filePath(QStringLiteral("copy"));
    sys::setDataFolder(dataFolder);
    const QString here = sys::dataPath(QStringLiteral("dalmora.db"));
    const QString copy = QDir(copyFolder).filePath(QStringLiteral("dalmora.db"));
    qint64 changed = -1;
    if (kept.isEmpty() || !QFile::exists(here) || !QFile::exists(copy)) {
        bench::mustHold(QDir().mkpath(dataFolder) && QDir().mkpath(copyFolder));
        std::printf("building ten seasons of a logbook, about %lld MB...\n", bench::kTargetBytes / (1024 * 1024));
        std::fflush(stdout);
        if (!bench::buildHundredMegabytes())
            return 1;
        bench::mustHold(db::snapshotDatabase(here, copy));
        changed = changeOneInAHundred();
        db::Store::instance().close();
    }
    if (changed >= 0)
        std::printf("database of %.1f MB, %lld rows changed here\n", double(bench::databaseBytes()) / (1024 * 1024),
                    static_cast<long long>(changed));
    else
        std::printf("database of %.1f MB, kept from an earlier run\n", double(bench::databaseBytes()) / (1024 * 1024));

    std::vector<double> runs;
    QString account;
    for (int run = 0; run < kRuns; ++run)
        runs.push_back(bench::millisecondsOf([&] { account = shell::whatTheCopyLacks(here, copy).value_or(QString()); }));
    std::printf("%s\n", qPrintable(account));
    std::printf("ms a run:");
    for (double ms : runs)
        std::printf(" %.0f", ms);
    std::printf("   median %.0f ms (target under 2000)\n", bench::median(runs));
    const bool found = account.contains(QLatin1String("Esta PC tiene cambios"));
    if (!found)
        std::fprintf(stderr, "the account did not find the changed rows\n");
    bench::figure(bench::overTarget(bench::median(runs) >= 2000), "account of two 100 MB logbooks %.0f ms (median)",
                  bench::median(runs));
    return found ? 0 : 1;
}

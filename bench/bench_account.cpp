// The account a copy's question gives of what this PC would lose: two logbooks of
// about 100 MB (ten seasons of a busy logbook, and a copy of it) that differ in 1 %
// of their rows, compared over every table of the dictionary. Every hundredth row of
// each table is written again here with a change, as a program that keeps no marks
// would, so that every row of it must be found by what it holds. Prints every run.
// Then the same logbooks with every row of this PC's under another number than in the
// copy (as a logbook written anew from another program holds them) and 5,000 rows
// alike in a table without a key, on both sides: no row is paired by its number,
// and the whole of both is compared as sets.
// Targets: under 0.5 s (beside the copy's own time, which `backup` measures); every
// row under another number under 10 s, the cost of a sort of the rows. Then kelncopy's
// question over the same two logbooks, the other PC's backup in a KELNBACK folder,
// the data held as kelncopy holds them from its start: from the press of "Copiar
// bases" to the question on screen (the backup checked whole, this PC's data checked
// whole, both counted, the account, side by side), target under 1 s. With the
// argument "account", only the account of the two 100 MB logbooks runs (for a
// profiler: BENCH_DATA keeps the logbooks between runs).

#include "figure.h"
#include "hundred_megabytes.h"
#include "measure.h"
#include "stop_on_message.h"

#include "shell/backup_locations.h"
#include "shell/copy_window.h"
#include "shell/data_copy.h"
#include "shell/data_summary.h"
#include "shell/program_control.h"

#include "data/dictionary.h"
#include "platform/db/database_copy.h"
#include "platform/db/statement.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/single_instance.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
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

// Every table's rows under other numbers than they had, and 5,000 crew rows alike
// added on both sides (`alsoInCopy`).
void renumber(const QString& database, bool renumbered)
{
    sqlite3* db = nullptr;
    bench::mustHold(sqlite3_open(database.toUtf8().constData(), &db) == SQLITE_OK);
    bench::mustHold(db::execute(db, QStringLiteral("BEGIN")) == SQLITE_OK);
    bench::mustHold(db::execute(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                                                   "< 5000) INSERT INTO VIAJESPASA(CODIDENTVIAJE, CODIDENTTRIPU, DESCCARGO) "
                                                   "SELECT 1, 1, 'Marinero' FROM n")) == SQLITE_OK);
    if (renumbered)
        for (const db::Table* t : db::Table::all()) {
            if (t->isAlias() || t->isTextFile() || t->fileRule() == db::FileRule::Variable)
                continue;
            // a table the logbook never made has nothing to renumber
            (void)db::execute(db, QStringLiteral("UPDATE %1 SET _row = _row + 100000000").arg(db::quoted(t->label())));
        }
    bench::mustHold(db::execute(db, QStringLiteral("COMMIT")) == SQLITE_OK);
    sqlite3_close(db);
}

// kelncopy's question, answered No as it comes (nothing is copied), and the time it
// took from the press; any other message stops the run.
class QuestionPort final : public sys::MessagePort {
public:
    QElapsedTimer pressed;
    double shownAfter = -1;

    sys::Answer show(const sys::Message& message) override
    {
        if (!message.text.contains(QLatin1String("Confirma realizar la copia de datos"))) {
            std::fprintf(stderr, "benchmark stopped: the program said \"%s\"\n", qPrintable(message.text));
            std::exit(1);
        }
        shownAfter = double(pressed.nsecsElapsed()) / 1e6;
        return sys::Answer::No;
    }
};

void mustHave(bool held, const char* what)
{
    if (!held)
        std::fprintf(stderr, "kelncopy's window: %s\n", what);
    bench::mustHold(held);
}

// One press of "Copiar bases" in kelncopy's window, on the backup in `location`:
// the milliseconds to its question.
double kelncopyQuestion(const QString& location)
{
    QuestionPort port;
    sys::setMessagePort(&port);
    shell::setVolumeSource([location] { return QList<shell::Volume>{{location, QStringLiteral("OTRAPC"), true}}; });
    // pressed once the window is on screen
    QTimer poll;
    int looks = 0;
    QObject::connect(&poll, &QTimer::timeout, qApp, [&] {
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->findChild<shell::LocationField*>())
                window = w;
        if (!window) {
            mustHave(++looks < 500, "not on screen");
            return;
        }
        poll.stop();
        auto* field = window->findChild<shell::LocationField*>();
        const shell::BackupLocation* offered = shell::BackupLocations().findFolder(location);
        mustHave(offered != nullptr, "no location");
        field->entry()->setText(QString(offered->letter));
        QPushButton* copy = nullptr;
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == QLatin1String("Copiar bases"))
                copy = b;
        mustHave(copy != nullptr, "no button");
        port.pressed.start();
        copy->click();
        window->close();
    });
    poll.start(10);
    ui::callProcedure(QStringLiteral("ReplicarBases"));
    // the utility asks to close its windows as its window closes: done before the next
    QCoreApplication::processEvents();
    shell::setVolumeSource({});
    sys::setMessagePort(nullptr);
    mustHave(port.shownAfter >= 0, "no question");
    return port.shownAfter;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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

    // "account" alone: only the account of the two 100 MB logbooks, for a profiler
    const bool accountAlone = argc > 1 && qstrcmp(argv[1], "account") == 0;
    std::vector<double> runs;
    QString account;
    for (int run = 0; run < kRuns; ++run)
        runs.push_back(bench::millisecondsOf([&] { account = shell::whatTheCopyLacks(here, copy).value_or(QString()); }));
    std::printf("%s\n", qPrintable(account));
    std::printf("ms a run:");
    for (double ms : runs)
        std::printf(" %.0f", ms);
    std::printf("   median %.0f ms (target under 500)\n", bench::median(runs));
    const bool found = account.contains(QLatin1String("Esta PC tiene cambios"));
    if (!found)
        std::fprintf(stderr, "the account did not find the changed rows\n");
    if (accountAlone)
        return found ? 0 : 1;

    const QString renumberedFolder = kept.isEmpty() ? data.filePath(QStringLiteral("renumbered"))
                                                    : QDir(kept).filePath(QStringLiteral("renumbered"));
    const QString renumbered = QDir(renumberedFolder).filePath(QStringLiteral("dalmora.db"));
    const QString alikeCopy = QDir(renumberedFolder).filePath(QStringLiteral("copy.db"));
    if (!QFile::exists(renumbered) || !QFile::exists(alikeCopy)) {
        bench::mustHold(QDir().mkpath(renumberedFolder));
        bench::mustHold(db::snapshotDatabase(here, renumbered) && db::snapshotDatabase(copy, alikeCopy));
        renumber(renumbered, true);
        renumber(alikeCopy, false);
    }
    std::vector<double> renumberedRuns;
    QString renumberedAccount;
    for (int run = 0; run < kRuns; ++run)
        renumberedRuns.push_back(bench::millisecondsOf(
            [&] { renumberedAccount = shell::whatTheCopyLacks(renumbered, alikeCopy).value_or(QString()); }));
    std::printf("every row under another number:\n%s\n", qPrintable(renumberedAccount));
    std::printf("ms a run:");
    for (double ms : renumberedRuns)
        std::printf(" %.0f", ms);
    std::printf("   median %.0f ms (target under 10000)\n", bench::median(renumberedRuns));
    // the same rows changed, and nothing more
    const bool same = renumberedAccount.section(QLatin1Char('|'), 0, 0).section(QLatin1Char(';'), 0, 0)
        == account.section(QLatin1Char('|'), 0, 0).section(QLatin1Char(';'), 0, 0);
    if (!same)
        std::fprintf(stderr, "the account under other numbers differs from the account of the same rows\n");

    // kelncopy's question: the copy as the other PC's backup in a folder of its own
    const QString otherPc = kept.isEmpty() ? volume.filePath(QStringLiteral("otra_pc"))
                                           : QDir(kept).filePath(QStringLiteral("otra_pc"));
    if (!QFile::exists(QDir(shell::backupFolderIn(otherPc)).filePath(QStringLiteral("dalmora.db")))) {
        bench::mustHold(QDir().mkpath(otherPc));
        sys::setDataFolder(copyFolder);
        const shell::CopyReport made = shell::makeBackup(otherPc);
        if (!made.ok())
            std::fprintf(stderr, "the other PC's backup was not made: %s\n", qPrintable(made.problem));
        bench::mustHold(made.ok());
        db::Store::instance().close();
        sys::setDataFolder(dataFolder);
    }
    // held as kelncopy holds it from its start when no main program has the data
    bench::mustHold(shell::dataLock().acquire(0));
    std::vector<double> questionRuns;
    for (int run = 0; run < kRuns; ++run)
        questionRuns.push_back(kelncopyQuestion(otherPc));
    std::printf("kelncopy's question on screen, ms a run:");
    for (double ms : questionRuns)
        std::printf(" %.0f", ms);
    std::printf("   median %.0f ms (target under 1000)\n", bench::median(questionRuns));
    // what the question waits for, each step by itself
    std::vector<double> backupCheck, liveCheck, counts;
    for (int run = 0; run < 3; ++run) {
        backupCheck.push_back(bench::millisecondsOf([&] { bench::mustHold(shell::checkBackup(shell::backupFolderIn(otherPc)).ok()); }));
        liveCheck.push_back(bench::millisecondsOf([&] { bench::mustHold(shell::thisPcsDataCanBeBroughtBack(nullptr)); }));
        counts.push_back(bench::millisecondsOf([&] {
            shell::summarizeDatabase(here);
            shell::summarizeDatabase(QDir(shell::backupFolderIn(otherPc)).filePath(QStringLiteral("dalmora.db")));
        }));
    }
    std::printf("of which, each by itself (medians of three): the backup checked whole %.0f ms, this PC's data "
                "checked whole %.0f ms, both counted %.0f ms\n",
                bench::median(backupCheck), bench::median(liveCheck), bench::median(counts));

    bench::Marks marks;
    marks.add(bench::median(runs) >= 500);
    marks.add(bench::median(renumberedRuns) >= 10000);
    marks.add(bench::median(questionRuns) >= 1000);
    bench::figure(marks.worst(), "account of two 100 MB logbooks %.0f ms, every row under another number %.0f ms, "
                  "kelncopy's question on screen %.0f ms (medians)", bench::median(runs), bench::median(renumberedRuns),
                  bench::median(questionRuns));
    return found && same ? 0 : 1;
}

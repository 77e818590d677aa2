#include "database_copy.h"

#include "change_marks.h"
#include "connection.h"
#include "database_reason.h"
#include "schema_upgrade.h"
#include "statement.h"
#include "store.h"

#include "platform/sys/file_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <optional>
#include <chrono>
#include <future>
#include <vector>
#include <sqlite3.h>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace db {
namespace {

void setText(QString* out, const QString& text)
{
    if (out)
        *out = text;
}


// An existing database (never created here), writable so that a write-ahead log
// beside it can be read.
constexpr int kExisting = SQLITE_OPEN_READWRITE;

// What "PRAGMA journal_mode" answers for the plain rollback journal.
bool isDeleteMode(const QString& answer)
{
    return answer.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
}

// A copy that could not be written is told of the folder it was going to: its
// working name is the caller's, and nothing the user knows.
QString writing(const QString& target, const QString& reason)
{
    return QStringLiteral("No se pudo grabar en la carpeta %1: %2")
        .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()), reason);
}

// Closes a descriptor just made; false when there was none.
bool closeMade(int fd)
{
    if (fd < 0)
        return false;
#ifdef Q_OS_WIN
    _close(fd);
#else
    ::close(fd);
#endif
    return true;
}

} // namespace

bool snapshotDatabase(const QString& source, const QString& target, QString* error)
{
    if (!QFileInfo(source).isFile()) {
        setText(error, QStringLiteral("%1: no hay base de datos").arg(source));
        return false;
    }
    // The copy is made afresh through the one open of what the program writes: never
    // through a link, nor into a pipe that would hold the backup for ever.
    QFile::remove(target + QLatin1String("-journal"));
    QString refused;
    const int fd = sys::openToWrite(target, sys::Standing::TakeAway, &refused);
    // what a failed copy takes away is the file it made, by its mark
    const std::optional<sys::MadeMark> made = fd >= 0 ? sys::markOfMadeFile(fd) : std::nullopt;
    if (!closeMade(fd)) {
        setText(error, QStringLiteral("No se pudo grabar %1").arg(refused));
        return false;
    }
    bool ok = false;
    {
        Connection from(source, kExisting);
        if (!from) {
            setText(error, QStringLiteral("%1: %2").arg(source, from.error()));
            return false;
        }
        Connection to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
        if (!to) {
            setText(error, writing(target, to.error()));
            return false;
        }
        // The copy needs nothing of the target's disk but a plain file: held alone,
        // it never makes the shared index a log keeps beside a database, whose size
        // some disks refuse to set (FAT through FUSE), as it leaves the source's
        // write-ahead mode below.
        to.value(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
        // The copy is a new file, flushed whole below before anyone relies on it: its
        // pages need neither a journal nor a flush of their own as they are written.
        to.value(QStringLiteral("PRAGMA journal_mode=OFF"));
        to.value(QStringLiteral("PRAGMA synchronous=OFF"));
        sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
        if (!backup) {
            setText(error, writing(target, to.error()));
        } else {
            // One step over every page: the whole copy reads one snapshot of the source.
            int rc = SQLITE_OK;
            for (int waited = 0; waited <= Store::kLockWaitMs; waited += 20) {
                rc = sqlite3_backup_step(backup, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                QThread::msleep(20);
            }
            const int finished = sqlite3_backup_finish(backup);
            ok = rc == SQLITE_DONE && finished == SQLITE_OK;
            const int failure = rc == SQLITE_DONE ? finished : rc;
            if (!ok)
                setText(error, writing(target, databaseReason(failure)));
        }
        // The copy carries the source's write-ahead mode in its header: a backup is
        // one file that opens anywhere, also on a medium nobody may write.
        if (ok && !isDeleteMode(to.value(QStringLiteral("PRAGMA journal_mode=DELETE")))) {
            setText(error, writing(target, to.error()));
            ok = false;
        }
    }
    if (int failed = 0; ok && !sys::syncFile(target, &failed)) {
        setText(error, writing(target, sys::fileSystemReason(failed)));
        ok = false;
    }
    if (!ok) {
        if (made && sys::standsAsMade(target, *made, sys::MadeKind::File))
            QFile::remove(target);
        QFile::remove(target + QLatin1String("-journal"));
    }
    return ok;
}

namespace {

// Why a database could not be read, from the last thing its connection failed at.
QString unreadableReason(const Connection& c)
{
    const int rc = c ? sqlite3_extended_errcode(c.get()) : SQLITE_CANTOPEN;
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        return QStringLiteral("no es una base de datos: el archivo está dañado o es de otra clase");
    case SQLITE_CORRUPT:
        return QStringLiteral("está dañada: no pasa la verificación de integridad");
    case SQLITE_IOERR:
        return QStringLiteral("no se pudo leer del disco (%1)").arg(c.error());
    default:
        return QStringLiteral("no se pudo abrir (%1)").arg(c.error());
    }
}

// What one part of the whole check found: nothing wrong, damage, or a reason the
// file could not be read at all.
struct CheckOutcome {
    bool ok = false;
    QString unreadable;   // empty: it was read (and `ok` says whether it was whole)
};

CheckOutcome runCheck(const QString& opened, int flags, const QString& pragma)
{
    const Connection c(opened, flags);
    if (!c)
        return {false, unreadableReason(c)};
    Statement check(c.get(), pragma, false);
    if (check.step() != SQLITE_ROW)
        return {false, unreadableReason(c)};
    return {check.text(0) == QLatin1String("ok"), {}};
}

// SQLite's whole integrity check, in parts that run side by side: the structure of
// every page (each page used once, every tree well formed: the quick check) and,
// table by table, the table with its indexes, each entry of an index against its
// row. Together they are the whole check; one by one, a check of a large logbook
// waits on its largest table alone. The largest tables start first.
CheckOutcome checkWhole(const Connection& c, const QString& opened, int flags, const std::function<bool()>& answer)
{
    QList<std::pair<qint64, QString>> tables;
    {
        Statement list(c.get(), QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='table'"), false);
        int rc = SQLITE_ERROR;
        while ((rc = list.step()) == SQLITE_ROW)
            tables.append({0, list.text(0)});
        if (rc != SQLITE_DONE)
            return {false, unreadableReason(c)};
    }
    for (auto& [rows, name] : tables)
        rows = c.value(QStringLiteral("SELECT max(rowid) FROM main.%1").arg(quoted(name))).toLongLong();
    std::stable_sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList parts{QStringLiteral("PRAGMA main.quick_check")};
    for (const auto& [rows, name] : tables)
        parts << QStringLiteral("PRAGMA main.integrity_check(%1)").arg(quoted(name));

    // each part written by the one thread that took it
    std::vector<CheckOutcome> outcomes(size_t(parts.size()));
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i = next++; i < parts.size(); i = next++)
            outcomes[size_t(i)] = runCheck(opened, flags, parts.at(i));
    };
    // A caller that keeps a window answering meanwhile leaves the checking to the
    // helpers and answers between looks at them.
    const int helpers = std::clamp(QThread::idealThreadCount(), 2, 4) - (answer ? 0 : 1);
    std::vector<std::future<void>> running;
    for (int h = 0; h < helpers; ++h)
        running.push_back(std::async(std::launch::async, work));
    if (answer) {
        for (auto& r : running)
            while (r.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
                answer();
    } else {
        work();
    }
    for (auto& r : running)
        r.get();
    // A file that could not be read says so before any damage found elsewhere.
    for (const CheckOutcome& o : outcomes)
        if (!o.unreadable.isEmpty())
            return o;
    for (const CheckOutcome& o : outcomes)
        if (!o.ok)
            return o;
    return {true, {}};
}

bool check(const QString& path, const QString& opened, int flags, const QStringList& tables, QString* problem,
           const std::function<bool()>& answer, bool whole = true)
{
    if (!QFileInfo(path).isFile()) {
        setText(problem, QStringLiteral("no se encuentra"));
        return false;
    }
    const Connection c(opened, flags);
    const auto unreadable = [&] { return unreadableReason(c); };
    if (!c) {
        setText(problem, unreadable());
        return false;
    }
    if (const CheckOutcome checked = whole ? checkWhole(c, opened, flags, answer) : CheckOutcome{true, {}}; !checked.ok) {
        setText(problem, !checked.unreadable.isEmpty()
                             ? checked.unreadable
                             : QStringLiteral("está dañada: no pasa la verificación de integridad"));
        return false;
    }
    const QString notOurs = QStringLiteral("no es una base de datos de Dalmora");
    const QString versionText = c.value(QStringLiteral("PRAGMA user_version"));
    const std::optional<bool> numbered = c.hasTable(QStringLiteral("main"), QStringLiteral("_keln_autonum"));
    if (versionText.isNull() || !numbered) {
        setText(problem, unreadable());
        return false;
    }
    const int version = versionText.toInt();
    if (version < 1 || !*numbered) {
        setText(problem, notOurs);
        return false;
    }
    if (const QString newer = newerDataProblem(version); !newer.isEmpty()) {
        setText(problem, newer);
        return false;
    }
    for (const QString& table : tables) {
        const std::optional<bool> held = c.hasTable(QStringLiteral("main"), table);
        if (!held) {
            setText(problem, unreadable());
            return false;
        }
        if (!*held) {
            setText(problem, QStringLiteral("no está completa: le falta la tabla %1").arg(table));
            return false;
        }
    }
    return true;
}

} // namespace

bool checkDatabase(const QString& path, const QStringList& tables, QString* problem, const std::function<bool()>& answer)
{
    return check(path, QString::fromUtf8(immutableUri(path)), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, tables, problem,
                 answer);
}

bool checkKnownDatabase(const QString& path, const QStringList& tables, QString* problem)
{
    return check(path, QString::fromUtf8(immutableUri(path)), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, tables, problem, {},
                 false);
}

bool checkLiveDatabase(const QString& path, const QStringList& tables, QString* problem,
                       const std::function<bool()>& answer)
{
    return check(path, path, kExisting, tables, problem, answer);
}

bool makeSelfContained(const QString& path, QString* error)
{
    Connection c(path, kExisting);
    if (c && isDeleteMode(c.value(QStringLiteral("PRAGMA journal_mode=DELETE"))))
        return true;
    setText(error, QStringLiteral("%1: %2").arg(path, c.error()));
    return false;
}

TablePresence tableIn(const QString& path, const QString& table, QString* error)
{
    if (!QFileInfo(path).isFile())
        return TablePresence::Absent;
    Connection c(path, kExisting);
    if (!c) {
        setText(error, QStringLiteral("%1: %2").arg(path, c.error()));
        return TablePresence::Unreadable;
    }
    Statement s(c.get(), QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type='table' AND name=?"), false);
    s.bind(1, table);
    if (s.step() != SQLITE_ROW) {
        setText(error, QStringLiteral("%1: %2").arg(path, c.error()));
        return TablePresence::Unreadable;
    }
    return s.int64(0) > 0 ? TablePresence::Present : TablePresence::Absent;
}

QList<qint64> countRows(const QString& path, const QStringList& tables, QString* error)
{
    QList<qint64> counts(tables.size(), -1);
    Connection c(path, kExisting);
    if (!c) {
        setText(error, QStringLiteral("%1: %2").arg(path, c.error()));
        return counts;
    }
    bool told = false;
    const auto unreadable = [&] {
        if (!told)
            setText(error, QStringLiteral("%1: %2").arg(path, c.error()));
        told = true;
    };
    for (qsizetype i = 0; i < tables.size(); ++i) {
        Statement exists(c.get(), QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type='table' AND name=?"),
                         false);
        exists.bind(1, tables[i]);
        if (exists.step() != SQLITE_ROW) {
            unreadable();
            continue;
        }
        if (exists.int64(0) == 0) {
            counts[i] = 0;
            continue;
        }
        // Row by row, as a damaged page is met only when it is read: count(*) of a
        // table with an index may walk the index alone.
        Statement rows(c.get(), QStringLiteral("SELECT count(*) FROM main.%1 NOT INDEXED WHERE _pre=0").arg(quoted(tables[i])),
                       false);
        if (rows.step() == SQLITE_ROW)
            counts[i] = rows.int64(0);
        else
            unreadable();
    }
    return counts;
}

std::optional<QStringList> columnTexts(const QString& path, const QString& table, const QString& column, int limit,
                                       QString* error)
{
    QString problem;
    switch (tableIn(path, table, &problem)) {
    case TablePresence::Absent:
        return QStringList();
    case TablePresence::Unreadable:
        setText(error, problem);
        return std::nullopt;
    case TablePresence::Present:
        break;
    }
    Connection c(path, kExisting);
    Statement s(c.get(), QStringLiteral("SELECT %1 FROM main.%2 NOT INDEXED WHERE _pre=0 ORDER BY _row LIMIT ?")
                             .arg(quoted(column), quoted(table)), false);
    s.bind(1, qint64(limit));
    QStringList texts;
    int rc = SQLITE_ERROR;
    while ((rc = s.step()) == SQLITE_ROW)
        texts << s.text(0);
    if (rc != SQLITE_DONE) {
        setText(error, QStringLiteral("%1: %2").arg(path, c.error()));
        return std::nullopt;
    }
    return texts;
}

bool replaceTableRows(const QString& target, const QString& source, const QString& table, QString* error)
{
    Connection c(target, kExisting);
    if (!c) {
        setText(error, QStringLiteral("%1: %2").arg(target, c.error()));
        return false;
    }
    Statement attach(c.get(), QStringLiteral("ATTACH DATABASE ? AS other"), false);
    attach.bind(1, source);
    if (attach.step() != SQLITE_DONE) {
        setText(error, QStringLiteral("%1: %2").arg(source, c.error()));
        return false;
    }
    const std::optional<bool> inMain = c.hasTable(QStringLiteral("main"), table);
    const std::optional<bool> inOther = c.hasTable(QStringLiteral("other"), table);
    const std::optional<QStringList> ours = c.columns(QStringLiteral("main"), table);
    const std::optional<QStringList> theirs = c.columns(QStringLiteral("other"), table);
    if (!inMain || !inOther || !ours || !theirs) {
        setText(error, QStringLiteral("%1: %2").arg(inOther && theirs ? target : source, c.error()));
        return false;
    }
    if (!*inMain || !*inOther) {
        setText(error, QStringLiteral("la tabla %1 no está en las dos bases de datos").arg(table));
        return false;
    }
    // A row's writer is a number of its own database's table of writers: the rows
    // copied carry none, as rows written before the marks.
    QStringList common;
    for (const QString& column : *ours)
        if (theirs->contains(column, Qt::CaseInsensitive)
            && column.compare(QLatin1String(kWriterColumn), Qt::CaseInsensitive) != 0
            && column.compare(QLatin1String(kMomentColumn), Qt::CaseInsensitive) != 0)
            common << quoted(column);
    const QString columns = common.join(QLatin1String(", "));
    const bool ok = execute(c.get(), QStringLiteral("BEGIN IMMEDIATE")) == SQLITE_OK
        && execute(c.get(), QStringLiteral("DELETE FROM main.%1").arg(quoted(table))) == SQLITE_OK
        && execute(c.get(), QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM other.%1").arg(quoted(table), columns))
            == SQLITE_OK
        && execute(c.get(), QStringLiteral("COMMIT")) == SQLITE_OK;
    if (!ok) {
        setText(error, QStringLiteral("%1: %2").arg(target, c.error()));
        execute(c.get(), QStringLiteral("ROLLBACK"));
    }
    execute(c.get(), QStringLiteral("DETACH DATABASE other"));
    return ok;
}

std::optional<int> dataVersion(const QString& path, QString* error)
{
    const Connection c(path, kExisting);
    const QString version = c ? c.value(QStringLiteral("PRAGMA user_version")) : QString();
    if (version.isNull()) {
        setText(error, QStringLiteral("%1: %2").arg(path, c.error()));
        return std::nullopt;
    }
    return version.toInt();
}

std::optional<QList<QStringList>> recordsWhere(const QString& path, const QString& table, const QStringList& columns,
                                               const QString& column, const QString& value, int limit, QString* error)
{
    QString problem;
    switch (tableIn(path, table, &problem)) {
    case TablePresence::Absent:
        return QList<QStringList>();
    case TablePresence::Unreadable:
        setText(error, problem);
        return std::nullopt;
    case TablePresence::Present:
        break;
    }
    const Connection c(path, kExisting);
    QStringList selected;
    for (const QString& name : columns)
        selected << quoted(name);
    Statement s(c.get(), QStringLiteral("SELECT %1 FROM main.%2 WHERE %3=? AND _pre=0 ORDER BY _row LIMIT ?")
                             .arg(selected.join(QLatin1String(", ")), quoted(table), quoted(column)), false);
    s.bind(1, value);
    s.bind(2, qint64(limit));
    QList<QStringList> records;
    int rc = SQLITE_ERROR;
    while ((rc = s.step()) == SQLITE_ROW) {
        QStringList record;
        for (int i = 0; i < columns.size(); ++i)
            record << s.text(i);
        records << record;
    }
    if (rc != SQLITE_DONE) {
        setText(error, QStringLiteral("%1: %2").arg(path, c.error()));
        return std::nullopt;
    }
    return records;
}

} // namespace db

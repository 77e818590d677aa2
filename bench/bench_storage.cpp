// The access objects against raw prepared SQLite statements doing the same work,
// each side on a database of its own made the same way (same schema, collation,
// journal and synchronous setting): adding the rows in one transaction, reading
// them all along a text key, and fetching each by its unique key.
//
// bench_storage [rows ...]   (default 100,000; the README runs 10,000, 100,000 and
//                             1,000,000). Prints microseconds per row for each side
// and size and the ratio of the medians. Targets: every ratio at most 2, and the
// access objects' insert per row at a million rows within 1.5 times its figure at
// 100,000.

#include "figure.h"
#include "stop_on_message.h"
#include "measure.h"

#include "platform/db/collation.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

db::Table BENCH{{.label = "BENCH", .prefix = "BEN", .display = "Bench"}};
namespace BEN {
db::Long CODIGO{BENCH, "CODIGO"};
db::String NOMBRE{BENCH, "NOMBRE", 30};
db::Decimal VALOR{BENCH, "VALOR", 6, 2};
db::Date FECHA{BENCH, "FECHA"};
db::Key PORCODIGO{BENCH, "PORCODIGO", "BEN:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{BENCH, "PORNOMBRE", "BEN:PorNombre", {NOMBRE}, db::Duplicates};
}

namespace {

int rows = 0;
sqlite3* rawDb = nullptr;

// Scattered, so that reading along the name key is not reading in insertion order.
QString nameOf(int i)
{
    return QStringLiteral("Barco %1").arg((qint64(i) * 7919) % rows, 7, 10, QLatin1Char('0'));
}

void removeDatabase(const QString& name)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(sys::dataPath(name + QLatin1String(suffix)));
}

void exec(const char* sql)
{
    if (sqlite3_exec(rawDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(rawDb));
}

// A new database for the access objects: the store makes it as the program does.
void freshAccessSide()
{
    db::Store::instance().close();
    removeDatabase(QStringLiteral("dalmora.db"));
    BENCH.access().Open();
}

// A new database for the raw statements, made as the store makes its own: UTF-16
// texts, the same collation, WAL with synchronous FULL, the same page cache, the
// same columns and indexes (partial where the key leaves out empty values).
void freshRawSide()
{
    sqlite3_close(rawDb);
    removeDatabase(QStringLiteral("raw.db"));
    sqlite3_open(sys::dataPath(QStringLiteral("raw.db")).toUtf8().constData(), &rawDb);
    db::registerCollation(rawDb);
    exec("PRAGMA encoding='UTF-16le'");
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec(QByteArray("PRAGMA cache_size=-" + QByteArray::number(db::Store::kCacheKiB)).constData());
    exec("CREATE TABLE RAW (CODIGO INTEGER NOT NULL DEFAULT 0, NOMBRE TEXT NOT NULL DEFAULT '' COLLATE KELN, "
         "VALOR INTEGER NOT NULL DEFAULT 0, FECHA INTEGER NOT NULL DEFAULT 0, _row INTEGER PRIMARY KEY, "
         "_ver INTEGER NOT NULL DEFAULT 0, _pre INTEGER NOT NULL DEFAULT 0)");
    exec("CREATE UNIQUE INDEX RAW_CODIGO ON RAW (CODIGO) WHERE (CODIGO<>0)");
    exec("CREATE INDEX RAW_NOMBRE ON RAW (NOMBRE) WHERE (NOMBRE<>'')");
}

void insertAccess()
{
    db::Transaction t;
    for (int i = 0; i < rows; ++i) {
        BENCH.clear();
        BEN::NOMBRE = nameOf(i);
        BEN::VALOR = db::Dec::fromUnits(i, 2);
        BEN::FECHA = 80000 + i % 1000;
        if (BENCH.access().Insert() != sys::Benign) {
            std::fprintf(stderr, "insert %d refused\n", i);
            return;
        }
    }
    bench::mustHold(t.commit());
}

void insertRaw()
{
    exec("BEGIN IMMEDIATE");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(rawDb, "INSERT INTO RAW (CODIGO, NOMBRE, VALOR, FECHA, _pre) VALUES (?, ?, ?, ?, 0)", -1, &s,
                       nullptr);
    for (int i = 0; i < rows; ++i) {
        const QString name = nameOf(i);
        sqlite3_bind_int64(s, 1, i + 1);
        sqlite3_bind_text16(s, 2, name.utf16(), int(name.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 3, i);
        sqlite3_bind_int64(s, 4, 80000 + i % 1000);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    exec("COMMIT");
}

void readAccess()
{
    qint64 sum = 0;
    BENCH.access().SetKey(BEN::PORNOMBRE);
    while (BENCH.access().Next() == sys::Benign)
        sum += BEN::CODIGO + BEN::NOMBRE.get().size() + BEN::VALOR.get().units() + BEN::FECHA;
    benchmark::DoNotOptimize(sum);
}

void readRaw()
{
    qint64 sum = 0;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(rawDb,
                       "SELECT CODIGO, NOMBRE, VALOR, FECHA, _row, _ver FROM RAW WHERE (NOMBRE<>'') ORDER BY NOMBRE, _row",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString name(static_cast<const QChar*>(sqlite3_column_text16(s, 1)), sqlite3_column_bytes16(s, 1) / 2);
        sum += sqlite3_column_int64(s, 0) + name.size() + sqlite3_column_int64(s, 2) + sqlite3_column_int64(s, 3);
    }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(sum);
}

void fetchAccess()
{
    qint64 sum = 0;
    for (int i = 1; i <= rows; ++i) {
        BEN::CODIGO = qint32((qint64(i) * 31) % rows + 1);
        if (BENCH.access().Fetch(BEN::PORCODIGO) == sys::Benign)
            sum += BEN::NOMBRE.get().size() + BEN::VALOR.get().units() + BEN::FECHA;
    }
    benchmark::DoNotOptimize(sum);
}

void fetchRaw()
{
    qint64 sum = 0;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(rawDb,
                       "SELECT CODIGO, NOMBRE, VALOR, FECHA, _row, _ver FROM RAW WHERE CODIGO=? AND (CODIGO<>0) LIMIT 1",
                       -1, &s, nullptr);
    for (int i = 1; i <= rows; ++i) {
        sqlite3_bind_int64(s, 1, (qint64(i) * 31) % rows + 1);
        if (sqlite3_step(s) == SQLITE_ROW) {
            const QString name(static_cast<const QChar*>(sqlite3_column_text16(s, 1)), sqlite3_column_bytes16(s, 1) / 2);
            sum += name.size() + sqlite3_column_int64(s, 2) + sqlite3_column_int64(s, 3);
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(sum);
}

struct Figures {
    bench::Sides insert, read, fetch;
    int runs = 0;
};

Figures measure(int size)
{
    rows = size;
    Figures f;
    // A million rows take seconds a run; smaller sizes get more runs.
    f.runs = size >= 1000000 ? 3 : (size >= 100000 ? 5 : 9);
    // Each insert starts from an empty database of its own side; the last ones stay
    // for the reads.
    f.insert = bench::alternate(f.runs, insertAccess, insertRaw, [](bool ours) { ours ? freshAccessSide() : freshRawSide(); });
    f.read = bench::alternate(f.runs, readAccess, readRaw);
    f.fetch = bench::alternate(f.runs, fetchAccess, fetchRaw);
    return f;
}

double perRow(double milliseconds, int size)
{
    return milliseconds * 1000 / size;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    sys::setDataFolder(dir.path());
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = std::atoi(argv[i]); n > 0)
            sizes.push_back(n);
    if (sizes.empty())
        sizes.push_back(100000);

    std::map<int, Figures> figures;
    for (int size : sizes) {
        std::printf("%d rows...\n", size);
        std::fflush(stdout);
        figures[size] = measure(size);
    }

    std::printf("\n%10s  %-7s %14s %14s %7s   (medians; sides alternate, same number of runs)\n", "rows", "", "access us/row",
                "raw us/row", "ratio");
    for (const auto& [size, f] : figures) {
        const std::pair<const char*, const bench::Sides*> operations[] = {
            {"insert", &f.insert}, {"read", &f.read}, {"fetch", &f.fetch}};
        for (const auto& [what, sides] : operations)
            std::printf("%10d  %-7s %14.2f %14.2f %7.2f   (%d runs)\n", size, what, perRow(sides->oursMedian(), size),
                        perRow(sides->floorMedian(), size), sides->ratio(), f.runs);
    }
    std::printf("target: every ratio at most 2\n");
    std::string ratios;
    bool missed = false;
    for (const auto& [size, f] : figures) {
        missed = missed || f.insert.ratio() > 2 || f.read.ratio() > 2 || f.fetch.ratio() > 2;
        char one[120];
        std::snprintf(one, sizeof one, "%sat %d rows insert %.2f, read %.2f, fetch %.2f", ratios.empty() ? "" : "; ",
                      size, f.insert.ratio(), f.read.ratio(), f.fetch.ratio());
        ratios += one;
    }
    bench::figure(bench::overTarget(missed), "ratios %s", ratios.c_str());
    if (figures.count(100000) && figures.size() > 1) {
        const Figures& base = figures[100000];
        std::printf("\naccess objects' cost per row against their own at 100,000 rows (target for a million: at most 1.5)\n");
        for (const auto& [size, f] : figures) {
            if (size == 100000)
                continue;
            std::printf("%10d  insert %.2f  read %.2f  fetch %.2f\n", size,
                        perRow(f.insert.oursMedian(), size) / perRow(base.insert.oursMedian(), 100000),
                        perRow(f.read.oursMedian(), size) / perRow(base.read.oursMedian(), 100000),
                        perRow(f.fetch.oursMedian(), size) / perRow(base.fetch.oursMedian(), 100000));
        }
    }
    db::Store::instance().close();
    sqlite3_close(rawDb);
    return 0;
}

// Compares the access objects with raw prepared SQLite statements doing the same
// work on the same database, and prints how many times slower the access objects
// are. Target: at most 2 for each of the three.

#include "platform/db/collation.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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

constexpr int kRows = 100000;

QString nameOf(int i)
{
    // scattered, so that reading along the name key is not reading in insertion order
    return QStringLiteral("Barco %1").arg((i * 7919) % kRows, 6, 10, QLatin1Char('0'));
}

sqlite3* raw()
{
    return db::Store::instance().handle();
}

void exec(const char* sql)
{
    sqlite3_exec(raw(), sql, nullptr, nullptr, nullptr);
}

void resetTables()
{
    db::Store::instance().close();
    QFile::remove(sys::dataPath(QStringLiteral("dalmora.db")));
    QFile::remove(sys::dataPath(QStringLiteral("dalmora.db-wal")));
    QFile::remove(sys::dataPath(QStringLiteral("dalmora.db-shm")));
    BENCH.access().Open();
    exec("CREATE TABLE RAW (CODIGO INTEGER NOT NULL DEFAULT 0, NOMBRE TEXT NOT NULL DEFAULT '' COLLATE KELN, "
         "VALOR INTEGER NOT NULL DEFAULT 0, FECHA INTEGER NOT NULL DEFAULT 0, _row INTEGER PRIMARY KEY)");
    exec("CREATE UNIQUE INDEX RAW_CODIGO ON RAW (CODIGO) WHERE (CODIGO<>0)");
    exec("CREATE INDEX RAW_NOMBRE ON RAW (NOMBRE) WHERE (NOMBRE<>'')");
}

void insertAccess()
{
    db::Transaction t;
    for (int i = 0; i < kRows; ++i) {
        BENCH.clear();
        BEN::NOMBRE = nameOf(i);
        BEN::VALOR = db::Dec::fromUnits(i, 2);
        BEN::FECHA = 80000 + i % 1000;
        BENCH.access().Insert();
    }
    t.commit();
}

void insertRaw()
{
    exec("BEGIN IMMEDIATE");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw(), "INSERT INTO RAW (CODIGO, NOMBRE, VALOR, FECHA) VALUES (?, ?, ?, ?)", -1, &s, nullptr);
    for (int i = 0; i < kRows; ++i) {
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

qint64 readAccess()
{
    qint64 sum = 0;
    BENCH.access().SetKey(BEN::PORNOMBRE);
    while (BENCH.access().Next() == sys::Benign)
        sum += BEN::CODIGO + BEN::NOMBRE.get().size();
    return sum;
}

qint64 readRaw()
{
    qint64 sum = 0;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw(), "SELECT CODIGO, NOMBRE, VALOR, FECHA, _row FROM RAW WHERE (NOMBRE<>'') ORDER BY NOMBRE, _row",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(s, 0);
        const QString name(static_cast<const QChar*>(sqlite3_column_text16(s, 1)), sqlite3_column_bytes16(s, 1) / 2);
        const qint64 value = sqlite3_column_int64(s, 2);
        const qint64 date = sqlite3_column_int64(s, 3);
        benchmark::DoNotOptimize(value + date);
        sum += id + name.size();
    }
    sqlite3_finalize(s);
    return sum;
}

qint64 fetchAccess()
{
    qint64 sum = 0;
    for (int i = 1; i <= kRows; ++i) {
        BEN::CODIGO = (i * 31) % kRows + 1;
        if (BENCH.access().Fetch(BEN::PORCODIGO) == sys::Benign)
            sum += BEN::NOMBRE.get().size();
    }
    return sum;
}

qint64 fetchRaw()
{
    qint64 sum = 0;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw(), "SELECT CODIGO, NOMBRE, VALOR, FECHA, _row FROM RAW WHERE CODIGO=? AND (CODIGO<>0) LIMIT 1",
                       -1, &s, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        sqlite3_bind_int64(s, 1, (i * 31) % kRows + 1);
        if (sqlite3_step(s) == SQLITE_ROW) {
            const QString name(static_cast<const QChar*>(sqlite3_column_text16(s, 1)), sqlite3_column_bytes16(s, 1) / 2);
            benchmark::DoNotOptimize(sqlite3_column_int64(s, 2) + sqlite3_column_int64(s, 3));
            sum += name.size();
        }
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return sum;
}

std::map<std::string, double> seconds;

void record(benchmark::State& state, const char* name, double elapsed)
{
    state.SetIterationTime(elapsed);
    seconds[name] = seconds.count(name) ? std::min(seconds[name], elapsed) : elapsed;
}

template <class F>
double timed(F f)
{
    QElapsedTimer t;
    t.start();
    benchmark::DoNotOptimize(f());
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_Insert(benchmark::State& state)
{
    for (auto _ : state) {
        resetTables();
        const double a = timed([] { insertAccess(); return 0; });
        const double r = timed([] { insertRaw(); return 0; });
        record(state, "insert access", a);
        record(state, "insert raw", r);
    }
}

void BM_ReadAlongKey(benchmark::State& state)
{
    for (auto _ : state) {
        record(state, "read access", timed(readAccess));
        record(state, "read raw", timed(readRaw));
    }
}

void BM_Fetch(benchmark::State& state)
{
    for (auto _ : state) {
        record(state, "fetch access", timed(fetchAccess));
        record(state, "fetch raw", timed(fetchRaw));
    }
}

BENCHMARK(BM_Insert)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAlongKey)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fetch)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    sys::setDataFolder(dir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-24s %12s %12s %8s\n", "100,000 rows", "access (ms)", "raw (ms)", "ratio");
    for (const char* what : {"insert", "read", "fetch"}) {
        const double a = seconds[std::string(what) + " access"];
        const double r = seconds[std::string(what) + " raw"];
        std::printf("%-24s %12.1f %12.1f %8.2f\n", what, a * 1000, r * 1000, a / r);
    }
    db::Store::instance().close();
    return 0;
}

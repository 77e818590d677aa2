// Opens a list over a table of a million rows along a key and shows its first
// screen, then pages down ten screens; the same rows read with raw SQLite
// statements in the same run give the ratio. Targets: the first screen in under
// 50 ms, the ratio at most 3.

#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/browse_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

db::Table LISTA{{.label = "LISTA", .prefix = "LIS", .display = "Lista"}};
namespace LIS {
db::Long CODIGO{LISTA, "CODIGO"};
db::String NOMBRE{LISTA, "NOMBRE", 30};
db::Decimal VALOR{LISTA, "VALOR", 6, 2};
db::Date FECHA{LISTA, "FECHA"};
db::Key PORCODIGO{LISTA, "PORCODIGO", "LIS:PorCodigo", {CODIGO}, db::Primary | db::AutoNumber};
db::Key PORNOMBRE{LISTA, "PORNOMBRE", "LIS:PorNombre", {NOMBRE}, db::Duplicates};
}

namespace {

constexpr int kRows = 1000000;
constexpr int kPages = 10;

void build()
{
    LISTA.access().Open();
    if (LISTA.access().Records() == kRows)
        return;
    db::Transaction t;
    for (int i = 0; i < kRows; ++i) {
        LISTA.clear();
        LIS::NOMBRE = QStringLiteral("Lugar %1").arg((qint64(i) * 7919) % kRows, 7, 10, QLatin1Char('0'));
        LIS::VALOR = db::Dec::fromUnits(i, 2);
        LIS::FECHA = 80000 + i % 3000;
        LISTA.access().Insert();
    }
    t.commit();
}

// The same screens read with raw statements: the first page, then ten pages on.
double rawPages(int pageSize)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = db::Store::instance().handle();
    sqlite3_stmt* first = nullptr;
    sqlite3_stmt* next = nullptr;
    sqlite3_prepare_v2(db, "SELECT CODIGO, NOMBRE, VALOR, FECHA, _row FROM LISTA WHERE (NOMBRE<>'') ORDER BY NOMBRE, _row LIMIT ?",
                       -1, &first, nullptr);
    sqlite3_prepare_v2(db, "SELECT CODIGO, NOMBRE, VALOR, FECHA, _row FROM LISTA WHERE (NOMBRE<>'') AND (NOMBRE, _row) > (?, ?) "
                       "ORDER BY NOMBRE, _row LIMIT ?", -1, &next, nullptr);
    QString lastName;
    qint64 lastRow = 0;
    const auto read = [&](sqlite3_stmt* s) {
        QStringList texts;
        while (sqlite3_step(s) == SQLITE_ROW) {
            lastName = QString(static_cast<const QChar*>(sqlite3_column_text16(s, 1)), sqlite3_column_bytes16(s, 1) / 2);
            lastRow = sqlite3_column_int64(s, 4);
            texts << QString::number(sqlite3_column_int64(s, 0)) << lastName
                  << QString::number(sqlite3_column_int64(s, 2)) << QString::number(sqlite3_column_int64(s, 3));
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(texts);
    };
    sqlite3_bind_int(first, 1, pageSize);
    read(first);
    for (int p = 0; p < kPages; ++p) {
        sqlite3_bind_text16(next, 1, lastName.utf16(), int(lastName.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_int64(next, 2, lastRow);
        sqlite3_bind_int(next, 3, pageSize);
        read(next);
    }
    sqlite3_finalize(first);
    sqlite3_finalize(next);
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Result {
    double firstScreen = 1e9;
    double list = 1e9;
    double raw = 1e9;
    int pageSize = 0;
};
Result best;

// The list's columns: an id, a name, an amount and a date.
void setUp(ui::BrowseList& list)
{
    list.setOrder(&LIS::PORNOMBRE);
    list.addColumn(LIS::CODIGO, QStringLiteral("Código"), QStringLiteral("@n-14"), 40);
    list.addColumn(LIS::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 120);
    list.addColumn(LIS::VALOR, QStringLiteral("Valor"), QStringLiteral("@n-15.2b"), 60);
    list.addColumn(LIS::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06b"), 50);
    list.resize(700, 500);
}

void BM_ListOverAMillionRows(benchmark::State& state)
{
    for (auto _ : state) {
        // The first screen as the user sees it: made, read and painted.
        QElapsedTimer timer;
        timer.start();
        {
            ui::BrowseList painted(LISTA);
            setUp(painted);
            painted.show();
            painted.repaint();
            best.firstScreen = qMin(best.firstScreen, double(timer.nsecsElapsed()) / 1e6);
        }
        // The list's own work against the raw reads of the same rows: reading each
        // page along the key and making the texts of its columns.
        ui::BrowseList list(LISTA);
        setUp(list);
        timer.restart();
        list.show();
        for (int p = 0; p < kPages; ++p)
            list.pageDown();
        const double all = double(timer.nsecsElapsed()) / 1e6;
        const double raw = rawPages(list.pageSize());
        state.SetIterationTime(all / 1000);
        best.list = qMin(best.list, all);
        best.raw = qMin(best.raw, raw);
        best.pageSize = list.pageSize();
    }
}

BENCHMARK(BM_ListOverAMillionRows)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // BENCH_DATA keeps the table between runs (for profiling).
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building %d rows...\n", kRows);
    build();
    if (qEnvironmentVariableIsSet("BENCH_PROFILE_PAGES")) {
        ui::BrowseList list(LISTA);
        setUp(list);
        list.show();
        for (int i = 0; i < 20000; ++i)
            i % 2 ? list.pageUp() : list.pageDown();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nlist over %d rows, %d rows a screen\n", kRows, best.pageSize);
    std::printf("first screen, painted:   %8.1f ms (target < 50)\n", best.firstScreen);
    std::printf("first screen + %d pages: %8.1f ms (read and made into column texts)\n", kPages, best.list);
    std::printf("same rows, raw SQLite:   %8.1f ms\n", best.raw);
    std::printf("ratio:                   %8.2f (target <= 3)\n", best.list / best.raw);
    db::Store::instance().close();
    return 0;
}

// A list over a table of a million rows along a text key, against raw SQLite
// statements (prepared once) reading the same pages: the first showing of the
// window (sizing and first fill) on its own, then ten page-downs from the start of
// the key and ten from the middle of it, each page read one row beyond as the list
// reads it and made into column texts, the two sides taking turns; medians of
// many runs.
// Targets: the first screen painted in under 50 ms; each page-down ratio at most 3.

#include "figure.h"
#include "stop_on_message.h"
#include "measure.h"

#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/browse_list.h"

#include <QApplication>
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
constexpr int kRuns = 21;   // each run lasts about a millisecond: many, for a steady median
const QString kFarName = QStringLiteral("Lugar 0500000");   // the middle of the key

QString nameOf(int i)
{
    return QStringLiteral("Lugar %1").arg((qint64(i) * 7919) % kRows, 7, 10, QLatin1Char('0'));
}

void build()
{
    LISTA.access().Open();
    if (LISTA.access().Records() == kRows)
        return;
    db::Transaction t;
    for (int i = 0; i < kRows; ++i) {
        LISTA.clear();
        LIS::NOMBRE = nameOf(i);
        LIS::VALOR = db::Dec::fromUnits(i, 2);
        LIS::FECHA = 80000 + i % 3000;
        bench::mustHold(LISTA.access().Insert());
    }
    bench::mustHold(t.commit());
}

// The same pages read with statements prepared once: a page is read one row
// beyond, as the list reads it, and its rows made into texts.
class RawPages {
public:
    RawPages()
    {
        sqlite3* db = db::Store::instance().handle();
        const char* columns = "SELECT CODIGO, NOMBRE, VALOR, FECHA, _row FROM LISTA WHERE (NOMBRE<>'')";
        sqlite3_prepare_v3(db, QByteArray(columns).append(" ORDER BY NOMBRE, _row LIMIT ?").constData(), -1,
                           SQLITE_PREPARE_PERSISTENT, &first_, nullptr);
        sqlite3_prepare_v3(db, QByteArray(columns).append(" AND NOMBRE>=? ORDER BY NOMBRE, _row LIMIT ?").constData(), -1,
                           SQLITE_PREPARE_PERSISTENT, &from_, nullptr);
        sqlite3_prepare_v3(db, QByteArray(columns).append(" AND (NOMBRE, _row) > (?, ?) ORDER BY NOMBRE, _row LIMIT ?").constData(),
                           -1, SQLITE_PREPARE_PERSISTENT, &after_, nullptr);
    }
    ~RawPages()
    {
        sqlite3_finalize(first_);
        sqlite3_finalize(from_);
        sqlite3_finalize(after_);
    }

    void top(int pageSize)
    {
        sqlite3_bind_int(first_, 1, pageSize);
        read(first_, pageSize);
    }
    void locate(const QString& name, int pageSize)
    {
        sqlite3_bind_text16(from_, 1, name.utf16(), int(name.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_int(from_, 2, pageSize);
        read(from_, pageSize);
    }
    void pageDown(int pageSize)
    {
        sqlite3_bind_text16(after_, 1, lastName_.utf16(), int(lastName_.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_int64(after_, 2, lastRow_);
        sqlite3_bind_int(after_, 3, pageSize + 1);
        read(after_, pageSize);
    }

private:
    // The page's texts; the row beyond it only tells that more rows follow.
    void read(sqlite3_stmt* s, int pageSize)
    {
        QStringList texts;
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            if (++n > pageSize)
                break;
            const QString name(static_cast<const QChar*>(sqlite3_column_text16(s, 1)), sqlite3_column_bytes16(s, 1) / 2);
            lastName_ = name;
            lastRow_ = sqlite3_column_int64(s, 4);
            texts << QString::number(sqlite3_column_int64(s, 0)) << name
                  << QString::number(double(sqlite3_column_int64(s, 2)) / 100, 'f', 2)
                  << QString::number(sqlite3_column_int64(s, 3));
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(texts);
    }

    sqlite3_stmt* first_ = nullptr;
    sqlite3_stmt* from_ = nullptr;
    sqlite3_stmt* after_ = nullptr;
    QString lastName_;
    qint64 lastRow_ = 0;
};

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

db::Record nameKey(const QString& name)
{
    db::Cell cell;
    cell.text = name;
    return db::Record{cell};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    // BENCH_DATA keeps the table between runs (for profiling).
    sys::setDataFolder(qEnvironmentVariableIsSet("BENCH_DATA") ? qEnvironmentVariable("BENCH_DATA") : dir.path());
    std::printf("building %d rows...\n", kRows);
    std::fflush(stdout);
    build();
    if (qEnvironmentVariableIsSet("BENCH_PROFILE_PAGES")) {
        ui::BrowseList list(LISTA);
        setUp(list);
        list.show();
        for (int i = 0; i < 20000; ++i)
            i % 2 ? list.pageUp() : list.pageDown();
        return 0;
    }

    // The first screen as the user sees it: the list made, read and painted.
    std::vector<double> painted;
    // The window's first showing on its own: sizing and the first fill.
    std::vector<double> shown;
    for (int run = 0; run < kRuns; ++run) {
        painted.push_back(bench::millisecondsOf([] {
            ui::BrowseList list(LISTA);
            setUp(list);
            list.show();
            list.repaint();
        }));
        ui::BrowseList list(LISTA);
        setUp(list);
        shown.push_back(bench::millisecondsOf([&] { list.show(); }));
    }

    ui::BrowseList list(LISTA);
    setUp(list);
    list.show();
    const int pageSize = list.pageSize();
    RawPages raw;
    const auto pages = [&](const std::function<void()>& ours, const std::function<void()>& floor,
                           const std::function<void()>& oursStart, const std::function<void()>& floorStart) {
        return bench::alternate(
            kRuns,
            [&] {
                for (int p = 0; p < kPages; ++p)
                    ours();
            },
            [&] {
                for (int p = 0; p < kPages; ++p)
                    floor();
            },
            [&](bool isOurs) { isOurs ? oursStart() : floorStart(); });
    };
    const bench::Sides nearStart = pages([&] { list.pageDown(); }, [&] { raw.pageDown(pageSize); }, [&] { list.top(); },
                                         [&] { raw.top(pageSize); });
    const bench::Sides farFromStart = pages([&] { list.pageDown(); }, [&] { raw.pageDown(pageSize); },
                                            [&] { list.locate(nameKey(kFarName)); },
                                            [&] { raw.locate(kFarName, pageSize); });

    std::printf("\nlist over %d rows, %d rows a screen; medians of %d runs\n", kRows, pageSize, kRuns);
    std::printf("first screen, made, read and painted:  %8.2f ms (target < 50)\n", bench::median(painted));
    std::printf("first showing (sizing, first fill):    %8.2f ms\n", bench::median(shown));
    std::printf("%d page-downs from the start:          %8.2f ms, raw %8.2f ms, ratio %5.2f (target <= 3)\n", kPages,
                nearStart.oursMedian(), nearStart.floorMedian(), nearStart.ratio());
    std::printf("%d page-downs from the middle:         %8.2f ms, raw %8.2f ms, ratio %5.2f (target <= 3)\n", kPages,
                farFromStart.oursMedian(), farFromStart.floorMedian(), farFromStart.ratio());
    bench::figure(bench::overTarget(bench::median(painted) >= 50 || nearStart.ratio() > 3 || farFromStart.ratio() > 3),
                  "first screen %.2f ms; page-down ratios %.2f from the start, %.2f from the middle",
                  bench::median(painted), nearStart.ratio(), farFromStart.ratio());
    db::Store::instance().close();
    return 0;
}

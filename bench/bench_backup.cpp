// Backs up a data folder holding a database of about 100 MB and restores it, as the
// backup window and the restore utility do (snapshot, integrity checks, flushes,
// the files replaced together). Target: each under 2 s.

#include "shell/data_copy.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr qint64 kTargetBytes = 100LL * 1024 * 1024;

QString location;
std::map<std::string, double> seconds;

// The database file (what its write-ahead log holds reaches it at the checkpoints).
qint64 databaseBytes()
{
    return QFileInfo(sys::dataPath(QStringLiteral("dalmora.db"))).size();
}

// A logbook of many voyages: entries with notes along their keys, and places with
// names along a text key, until the database file reaches the target.
void build()
{
    INICIAL.clear();
    INI::PROPIETARIO = "Banco de pruebas";
    Access::INICIAL.Insert();
    const QString note = QStringLiteral("Navegamos con viento del sudeste, mar llana, cielo despejado; "
                                        "fondeamos al reparo de la isla y cenamos a bordo. ");
    for (int block = 0; databaseBytes() < kTargetBytes; ++block) {
        db::Transaction t;
        for (int i = 0; i < 20000; ++i) {
            const int n = block * 20000 + i;
            VIAJESDET.clear();
            VDT::CODIDENTVIAJE = 1 + n / 40;
            VDT::FECHA = 80000 + n / 10;
            VDT::HORA = 1 + (n % 10) * 360000;
            VDT::CODLUGAR = 1 + n % 5000;
            VDT::CONDTIEMPO = "Bueno, despejado";
            VDT::NOTAS = note + QString::number(n);
            Access::VIAJESDET.Insert();
            if (n % 4 == 0) {
                LUGARES.clear();
                LUG::NOMBRE = QStringLiteral("Puerto %1").arg((qint64(n) * 7919) % 1000003, 7, 10, QLatin1Char('0'));
                Access::LUGARES.Insert();
            }
        }
        t.commit();
    }
}

void record(benchmark::State& state, const char* name, double elapsed)
{
    state.SetIterationTime(elapsed);
    seconds[name] = seconds.count(name) ? std::min(seconds[name], elapsed) : elapsed;
}

double timed(const std::function<bool()>& f)
{
    QElapsedTimer t;
    t.start();
    if (!f())
        std::fprintf(stderr, "failed\n");
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_Backup(benchmark::State& state)
{
    for (auto _ : state) {
        Access::INICIAL.Open();   // as in the program: the store is open while the backup runs
        record(state, "backup", timed([] { return shell::makeBackup(location).ok(); }));
    }
}

void BM_Restore(benchmark::State& state)
{
    for (auto _ : state)
        record(state, "restore", timed([] {
                   return shell::bringBackup(shell::backupFolderIn(location), shell::Bring::Everything).ok();
               }));
}

BENCHMARK(BM_Backup)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir data;
    QTemporaryDir volume;
    sys::setDataFolder(data.path());
    location = volume.path();
    build();
    db::Store::instance().close();
    const double megabytes = double(databaseBytes()) / (1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\ndatabase of %.1f MB: backup %.0f ms, restore %.0f ms (best of 3; target under 2000 ms each)\n",
                megabytes, seconds["backup"] * 1000, seconds["restore"] * 1000);
    db::Store::instance().close();
    return 0;
}

// The printed logbook of one long voyage: ten legs, 1,000 logbook entries with
// readings and notes, 20 of them with a picture, crew of six. From the call to
// the PDF written. Target: under 2 s, with processor time at most half of it.

#include "figure.h"
#include "stop_on_message.h"
#include "bench_timing.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/ui/print_port.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "platform/sys/process_memory.h"
#include "voyages/voyage_records.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Fills an empty database in a temporary folder through the global table records, then times one
// report procedure over it. The inserts go parents first, because the number a record gets on
// insertion is read back from its fields and put into the records that depend on it: boat and
// places, then voyage, then crew, legs, entries and pictures. The procedure is given no arguments:
// it finds its voyage in the fetched VIAJESCAB record and hands its pages to the installed
// PdfPort, which writes the file within the timed call and keeps the page count and outcome for
// the printed line.
constexpr int kRuns = 3;

// Writes each report to a PDF as it reaches its preview.
class PdfPort final : public ui::PrintPort {
public:
    // Runs inside the timed call, so the cost of writing the PDF is part of the figure. Each run
    // overwrites the same file, and pages and written describe the latest run.
    void preview(const ui::ReportDocument& document, const QList<ui::PreviewCommand>&) override
    {
        pages = int(document.pageCount());
        written = ui::writePdf(document, file);
    }
    void print(const ui::ReportDocument&) override {}
    bool setupPrinter(QPrinter&) override { return false; }
    QString file;
    int pages = 0;
    bool written = false;
};

// Inserts one place and returns its number, read from the record after the insert. The remainder
// keeps the minutes within 0 to 59 for whatever n is passed.
qint32 addPlace(int n)
{
    LUGARES.clear();
    LUG::NOMBRE = QStringLiteral("Puerto %1").arg(n);
    LUG::TIPOLUGAR = "P";
    LUG::LONGGR = 58;
    LUG::LONGMIN = n % 60;
    LUG::LONGLETRA = "O";
    LUG::LATGR = 34;
    LUG::LATMIN = n % 60;
    LUG::LATLETRA = "S";
    bench::mustHold(Access::LUGARES.Insert());
    return qint32(LUG::CODINTLUG.get());
}

} // namespace

int main(int argc, char** argv)
{
    sys::keepLargeBuffers();   // as the program starts: its PDFs are written so
    // Must come before QApplication is constructed, since Qt picks its platform plugin there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::StopOnMessage stopOnMessage;
    QTemporaryDir dir;
    sys::setDataFolder(dir.path());

    // a picture as a phone takes it
    QImage photo(2000, 1500, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    {
        QPainter p(&photo);
        p.setBrush(Qt::yellow);
        p.drawEllipse(600, 300, 800, 800);
    }
    const QString photoFile = dir.filePath(QStringLiteral("faro.jpg"));
    photo.save(photoFile, "JPG");

    BARCOS.clear();
    BAR::NOMBRE = "Largo viaje";
    BAR::ESTADOCPRA = "N";
    BAR::TIPOMOTOR = "I";
    bench::mustHold(Access::BARCOS.Insert());
    const qint32 boat = qint32(BAR::CODIDENT.get());
    // The global record names the boat just inserted, by the number read back from it, so it
    // agrees with the voyage's CODIDENT below.
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Largo viaje";
    QList<qint32> places;
    // Ten legs need eleven places: leg 9 runs from places[9] to places[10].
    for (int i = 0; i < 11; ++i)
        places << addPlace(i);

    const qint32 start = db::dayNumber(2025, 1, 1);
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = start;
    VCB::HORA = db::timeOf(8, 0);
    VCB::DESCRIPCION = "Vuelta larga";
    VCB::NOTA = "Diez singladuras, mil anotaciones.";
    bench::mustHold(Access::VIAJESCAB.Insert());
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    for (int i = 0; i < 6; ++i) {
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = QStringLiteral("Tripulante %1").arg(i);
        TRI::FECNAC = db::dayNumber(1970 + i, 3, 15);
        TRI::SEXO = "M";
        bench::mustHold(Access::TRIPULANTES.Insert());
        VIAJESPASA.clear();
        PAS::CODIDENTVIAJE = voyage;
        // Takes the number of the crew member inserted just above, so that insert has to come
        // first.
        PAS::CODIDENTTRIPU = TRI::CODIDENTTRIPU.get();
        PAS::NIVEL = 1 + i;
        PAS::CARGO = 1;
        PAS::DESCCARGO = "Marinero";
        bench::mustHold(Access::VIAJESPASA.Insert());
    }
    // ten legs of a day each, a hundred entries in each, two of them with a picture
    for (int leg = 0; leg < 10; ++leg) {
        const qint32 day = start + leg;
        VIAJESTRA.clear();
        // Fills in the leg's key fields, so it has to follow the clear() above. Each leg starts at
        // the place where the one before it ended.
        voyages::putLegKey({voyage, places[leg], day, db::timeOf(8, 0)});
        VIA::CODLUGDESTINO = places[leg + 1];
        VIA::FECHALLEGADA = day;
        VIA::HORALLEGADA = db::timeOf(20, 0);
        // The readings grow from leg to leg: leg 3 gets 150 and 200 km and leg 4 starts at 200;
        // its hours are 30 and 38, and leg 4 starts at 40.
        VIA::KMINICIAL = leg * 50;
        VIA::KMSUSO = leg * 50 + 50;
        VIA::HRSINICIAL = leg * 10;
        VIA::TOTALHRS = leg * 10 + 8;
        VIA::COMBCONSUMO = 20;
        VIA::PRECOMB = 2;
        bench::mustHold(Access::VIAJESTRA.Insert());
        for (int e = 0; e < 100; ++e) {
            VIAJESDET.clear();
            VDT::CODIDENTVIAJE = voyage;
            VDT::FECHA = day;
            // The step gives every entry of a day its own time, in rising order.
            VDT::HORA = db::timeOf(8, 5) + e * 42000;
            // Entries 0 to 49 belong to the leg's place of departure, 50 to 99 to its destination.
            VDT::CODLUGAR = places[leg + (e >= 50 ? 1 : 0)];
            VDT::CONDTIEMPO = "Despejado";
            VDT::TEMPERATURA = 20;
            VDT::CONDVIENTO = "Sudeste";
            VDT::VELVIENTO = 12;
            VDT::ALTRIO = 3;
            VDT::NOTAS = QStringLiteral("Anotación %1 de la singladura %2: rumbo, velas y lo que se vio.").arg(e).arg(leg);
            bench::mustHold(Access::VIAJESDET.Insert());
            // True for e = 10 and e = 60, so one picture falls at each end of the leg.
            if (e % 50 == 10) {
                VIAJESFOT.clear();
                VFT::CODIDENTVIAJE = voyage;
                VFT::FECHA = day;
                // Time and place are copied from the entry just inserted, so the picture carries
                // the same voyage, day, time and place as that entry.
                VFT::HORA = VDT::HORA.get();
                VFT::CODLUGAR = VDT::CODLUGAR.get();
                // All the pictures name the same file, which lies in the temporary folder and so
                // must outlast the runs.
                VFT::FOTO = photoFile;
                VFT::NOTA = "Lo que se vio";
                bench::mustHold(Access::VIAJESFOT.Insert());
            }
        }
    }

    PdfPort port;
    // BENCH_PDF keeps the last PDF written, to be looked at
    port.file = qEnvironmentVariableIsSet("BENCH_PDF") ? qEnvironmentVariable("BENCH_PDF")
                                                       : dir.filePath(QStringLiteral("bitacora.pdf"));
    ui::setPrintPort(&port);
    // The runs need no preparation, hence the empty step. The body clears the record before
    // setting the number, then fetches the voyage by that key, so every run starts from the same
    // record.
    const bench::Cost cost = bench::bestCostOf(kRuns, [] {}, [&] {
        VIAJESCAB.clear();
        VCB::CODIDENTVIAJE = voyage;
        Access::VIAJESCAB.Fetch(VCB::PORVIAJE);
        ui::callProcedure(QStringLiteral("ImprimirBitacoraNueva"));
    });
    std::printf("%-52s %s  (%d pages%s)%s\n", "ImprimirBitacoraNueva: 1,000 entries, 20 pictures, PDF",
                bench::text(cost).c_str(), port.pages, port.written ? "" : ", PDF NOT WRITTEN",
                bench::verdict(cost, 2000));
    bench::figure(bench::verdict(cost, 2000), "%.1f ms (processor %.1f ms), %d pages", cost.wall, cost.processor,
                  port.pages);
    // The port is a local object registered by pointer, so it is taken out before main ends and
    // destroys it.
    ui::setPrintPort(nullptr);
    // Closed while the temporary folder still exists; the folder is removed when dir goes out of
    // scope.
    db::Store::instance().close();
    return 0;
}

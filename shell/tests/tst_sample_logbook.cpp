// The sample logbook a new user tries the program on (scripts/run --sample): what
// the manual says of it holds on it, every record of it is one the program's own
// forms accept as it is, its first start greets with the start-up alert, and its
// writer never writes over a logbook that is there.
#include "places/tests/gps_window_steps.h"
#include "shell_test_data.h"
#include "shell_test_windows.h"
#include "testsupport/patience.h"
#include "testsupport/replacement_journal.h"
#include "testsupport/test_main.h"

#include "expenses/cost_request_window.h"
#include "expenses/tests/expense_data.h"
#include "shell/about_windows.h"
#include "shell/frame_startup.h"
#include "shell/manual/sample_logbook.h"
#include "shell/data_versions.h"
#include "shell/menu_kelni.h"
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/mounted_image.h"
#include "testsupport/pdf_text.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace shelltest;

namespace {

QPushButton* okOf(ui::Window& w)
{
    return static_cast<ui::FormWindow&>(w).okButton();
}

bool readVoyage(qint64 voyage)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    return Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) == sys::Benign;
}

} // namespace

class SampleLogbookTest : public QObject {
    Q_OBJECT
private slots:
    void everyRecordIsOneItsFormAccepts_data();
    void everyRecordIsOneItsFormAccepts();
    void theOilChangeCountsAsItsTask();
    void theOilChangeMovedThePlanOn();
    void notesAgreeWithTheirWind();
    void aNewLegProposesTheBoatsReadings();
    void theManualsRouteLoadsIntoTheFirstLeg();
    void firstStartGreetsWithTheAlert();
    void neverWrittenOverALogbook_data();
    void neverWrittenOverALogbook();
    void aFailedSampleLeavesTheFolderAsItWas_data();
    void aFailedSampleLeavesTheFolderAsItWas();
};

void SampleLogbookTest::everyRecordIsOneItsFormAccepts_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("records");
    QTest::newRow("Arribos/Partidas") << "UpdateViajesTraNuevo" << "VIAJESTRA" << 2;
    QTest::newRow("a logbook entry") << "UpdateViajesDet" << "VIAJESDET" << 4;
    QTest::newRow("a crew member on board") << "UpdateViajesPasa" << "VIAJESPASA" << 2;
    QTest::newRow("a work") << "UpdateTrabajos" << "TRABAJOS" << 2;
    QTest::newRow("an incident") << "Probl_Incidente:Ficha" << "DETPROBL" << 2;
    QTest::newRow("an expense") << "UpdateGastos" << "GASTOS" << 4;
    QTest::newRow("an obligation") << "UpdateObligaciones" << "OBLIGACI" << 2;
    QTest::newRow("a task of the plan") << "UpdateProgMantBar" << "PROGMANT" << 3;
    QTest::newRow("the boat") << "UpdateBarcos" << "BARCOS" << 1;
    QTest::newRow("a person of the crew pool") << "UpdateTripulantes" << "TRIPULANTES" << 2;
}

// The sample is written through the rules a user's entries pass: each of its
// records, opened in its form and confirmed untouched, is taken without a word and
// changes nothing (a leg without its hour meter was refused, as a user's is).
void SampleLogbookTest::everyRecordIsOneItsFormAccepts()
{
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(int, records);
    test::Fixture fixture;
    QCOMPARE(manual::addSampleLogbook(), 0);
    QVERIFY(shell::loadSettings().ok);
    db::Table* t = db::Table::find(table);
    QVERIFY(t);
    QList<db::Position> positions;
    t->access().SetRecordOrder();
    while (t->access().TryNext() == sys::Benign)
        positions << t->access().GetPosition();
    QCOMPARE(positions.size(), records);
    for (const db::Position& at : std::as_const(positions)) {
        QCOMPARE(t->access().TryReget(at), sys::Benign);
        const db::Record asStored = t->save();
        for (const db::Field* f : t->fields())
            if (f->name() == QLatin1String("CODIDENTVIAJE") && !f->isEmpty())
                QVERIFY(readVoyage(f->number().toInt()));
        t->restore(asStored);
        const QStringList before = test::storedData();
        test::WindowScript script;
        script.then(form, [](ui::Window& w) { QTest::mouseClick(okOf(w), Qt::LeftButton); });
        GLOBALREQUEST = sys::ChangeRecord;
        ui::callProcedure(form);
        KELN_VERIFY_WINDOWS(script);
        QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(QLatin1Char('\n'))));
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
        QCOMPARE(test::storedData(), before);
    }
}

// The manual: a task typed as a defined one counts as it, in the comparison of
// costs and in the contractors' table. The oil change, 25000 of labour, 23000 of
// oil and 12000 of filter, is the one work of a defined task: 60000 for "Náutica
// del Delta", the mend of the bilge pump's joint (35000) a purchase.
void SampleLogbookTest::theOilChangeCountsAsItsTask()
{
    test::Fixture fixture;
    QCOMPARE(manual::addSampleLogbook(), 0);
    QVERIFY(shell::loadSettings().ok);
    TAREMANT.clear();
    TAR::DESCRIPCION = QStringLiteral("Cambio de aceite del motor");
    QCOMPARE(Access::TAREMANT.TryFetch(TAR::PORDESCRITAR), sys::Benign);
    const qint64 task = TAR::CODIDENTTAM.get();
    TRABAJOS.clear();
    Access::TRABAJOS.SetRecordOrder();
    QCOMPARE(Access::TRABAJOS.TryNext(), sys::Benign);
    QCOMPARE(TRA::DESCRIPCION.get(), QStringLiteral("Cambio de aceite del motor"));
    QCOMPARE(TRA::CODIDENTTAM.get(), task);

    expenses::CostRequestWindow w(stats::CostChainKind::General);
    const ui::Picture date(QStringLiteral("@d06"));
    expensedata::typeInto(w, QStringLiteral("Realizados entre el:"), date.formatDate(db::today() - 60));
    expensedata::typeInto(w, QStringLiteral("y el:"), date.formatDate(db::today()));
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Listar"))
            b->click();
    const QList<ui::ReportDocument>& previews = fixture.printing().previews();
    const auto preview = [&](const QString& title) -> const ui::ReportDocument* {
        for (const ui::ReportDocument& d : previews)
            if (d.title == title)
                return &d;
        return nullptr;
    };
    const ui::ReportDocument* suppliers = preview(QStringLiteral("Comparativo de desempeño de contratistas "));
    QVERIFY(suppliers);
    const QStringList nautica{"Náutica del Delta", "60000.00", "1", "100.00", "", ""};
    QCOMPARE(suppliers->rows.count(nautica), 2);   // by amount and by works done
    // Of the 480000 of the period (the moorings' 240000, the insurance's 100000 and
    // the diesel's 45000 besides the two works), maintenance is 60000: 12.50 %.
    const ui::ReportDocument* costs = preview(QStringLiteral("Comparativo de gastos"));
    QVERIFY(costs);
    QVERIFY(costs->rows.contains(QStringList{"Mantenimiento: ", "60000.00", "", "12.50", "", ""}));
    QVERIFY(costs->rows.contains(QStringList{"Inversiones/Compras: ", "35000.00", "", "7.29", "", ""}));
    QVERIFY(costs->rows.contains(QStringList{"Cambio de aceite del motor", "60000.00", "100.00", "12.50", "1", ""}));
    QVERIFY(costs->rows.contains(QStringList{"Total: ", "480000.00", "", "100.00", "", ""}));
}

// The oil change was recorded as the plan's task ("Realizar la tarea
// seleccionada"): the work says it is the plan's, on time, and the plan's row was
// moved on to a year after it, so that neither the plan nor the start-up alert
// calls it overdue. The one task overdue is the rigging's, which no work says was
// done.
void SampleLogbookTest::theOilChangeMovedThePlanOn()
{
    test::Fixture fixture;
    QCOMPARE(manual::addSampleLogbook(), 0);
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());   // the start-up marks what is overdue
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    const qint32 done = db::today() - 30;
    TRABAJOS.clear();
    Access::TRABAJOS.SetRecordOrder();
    QCOMPARE(Access::TRABAJOS.TryNext(), sys::Benign);
    QCOMPARE(TRA::DESCRIPCION.get(), QStringLiteral("Cambio de aceite del motor"));
    QCOMPARE(TRA::FECHA.get(), done);
    QCOMPARE(TRA::TIPOTAPGM.get(), QStringLiteral("X"));   // a task of the plan
    QCOMPARE(TRA::FECTAPGM.get(), done + 2);              // due two days after
    QCOMPARE(TRA::MATAPGMAT.get(), QString());             // so not late

    QStringList plan;
    PROGMANT.clear();
    Access::PROGMANT.SetRecordOrder();
    while (Access::PROGMANT.TryNext() == sys::Benign) {
        TAREMANT.clear();
        TAR::CODIDENTTAM = PRO::CODIDENTTAM.get();
        QCOMPARE(Access::TAREMANT.TryFetch(TAR::PORCODINTERNO), sys::Benign);
        plan << QStringLiteral("%1|%2|%3|%4")
                    .arg(TAR::DESCRIPCION.get().trimmed())
                    .arg(PRO::ULTFECHA.get() - db::today())
                    .arg(PRO::PROXFECHA.get() - db::today())
                    .arg(PRO::ESTADO.get());
    }
    // the same day a year on (29 February: 1 March)
    const QDate day = QDate::currentDate().addDays(-30);
    const QDate next = day.month() == 2 && day.day() == 29 ? QDate(day.year() + 1, 3, 1) : day.addYears(1);
    const qint64 aYearOn = QDate::currentDate().daysTo(next);
    QCOMPARE(plan, QStringList({QStringLiteral("Cambio de aceite del motor|-30|%1|").arg(aYearOn),
                                QStringLiteral("Revisión de la jarcia|-375|-10|X"),
                                QStringLiteral("Pintura del casco (antifouling)|-205|160|")}));
}

// What a logbook entry's note says of the wind is what its quadrant records.
void SampleLogbookTest::notesAgreeWithTheirWind()
{
    test::Fixture fixture;
    QCOMPARE(manual::addSampleLogbook(), 0);
    const QList<std::pair<QString, QString>> winds{
        {"del norte", "N"}, {"del sur", "S"}, {"del este", "E"}, {"del oeste", "O"}};
    int told = 0;
    VIAJESDET.clear();
    Access::VIAJESDET.SetRecordOrder();
    while (Access::VIAJESDET.TryNext() == sys::Benign)
        for (const auto& [said, quadrant] : winds)
            if (VDT::NOTAS.get().contains(QStringLiteral("viento ") + said)) {
                ++told;
                QVERIFY2(VDT::CUADVTO.get().trimmed() == quadrant,
                         qPrintable(VDT::NOTAS.get() + QStringLiteral(", quadrant ") + VDT::CUADVTO.get()));
            }
    QVERIFY(told > 0);
}

// Manual, section 7: a new leg proposes the boat's readings, which "Guardar estos
// valores como actuales" left there at the last arrival: 2310 km, 412.00 hours,
// 260 litres on the sample.
void SampleLogbookTest::aNewLegProposesTheBoatsReadings()
{
    test::Fixture fixture;
    QCOMPARE(manual::addSampleLogbook(), 0);
    QVERIFY(shell::loadSettings().ok);
    VIAJESCAB.clear();
    Access::VIAJESCAB.SetRecordOrder();
    QCOMPARE(Access::VIAJESCAB.TryNext(), sys::Benign);
    test::WindowScript script;
    script.then(QStringLiteral("UpdateViajesTraProxNuevo"), [](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        QCOMPARE(test::entry(form, VIA::KMINICIAL)->text().trimmed(), QStringLiteral("2310.00"));
        QCOMPARE(test::entry(form, VIA::HRSINICIAL)->text().trimmed(), QStringLiteral("412.00"));
        QCOMPARE(test::entry(form, VIA::LTSCOMBINI)->text().trimmed(), QStringLiteral("260"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(QStringLiteral("UpdateViajesTraProxNuevo"));
    KELN_VERIFY_WINDOWS(script);

    const QString manual = test::pdfText(shell::manualPath()).simplified();
    for (const char* said : {"Un tramo nuevo propone como valores de partida los actuales de la embarcación",
                             "Marque Guardar estos valores como actuales para que pasen a la embarcación"})
        QVERIFY2(manual.contains(QString::fromUtf8(said)), said);
}

// The manual's example of a route file, loaded into the sample's first leg with
// the layout the manual gives, ends as the manual says: four points, and the
// distances to the next it names.
void SampleLogbookTest::theManualsRouteLoadsIntoTheFirstLeg()
{
    test::Fixture fixture;
    QCOMPARE(manual::addSampleLogbook(), 0);
    QFile source(QStringLiteral(DALMORA_MANUAL_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(source.readAll());
    const qsizetype start = html.indexOf(QStringLiteral("Nombre;Posición;Fecha;Rumbo"));
    QVERIFY(start >= 0 && html.lastIndexOf(QStringLiteral("<pre"), start) > html.lastIndexOf(QStringLiteral("</pre>"), start));
    const qsizetype end = html.indexOf(QStringLiteral("</pre>"), start);
    QFile route(fixture.path(QStringLiteral("ruta.txt")));
    QVERIFY(route.open(QIODevice::WriteOnly));
    route.write(html.mid(start, end - start).toUtf8() + "\n");
    route.close();

    // the first leg of the voyage, as "Derrota seguida" leaves it for the load
    VIAJESCAB.clear();
    Access::VIAJESCAB.SetRecordOrder();
    QCOMPARE(Access::VIAJESCAB.TryNext(), sys::Benign);
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
    Access::VIAJESTRA.SetKeyFrom(VIA::PORVIAJE);
    QCOMPARE(Access::VIAJESTRA.TryNext(), sys::Benign);
    const voyages::LegKey leg = voyages::keyOfLeg();
    GLO::ASCI2 = QStringLiteral("ruta.txt");
    test::WindowScript script;
    script.then(QStringLiteral("VentanaIntFaseGPSTramo"), [](ui::Window& w) {
        test::click(w, QStringLiteral("Separados x caracter"));
        auto* separator = qobject_cast<QComboBox*>(static_cast<ui::FormWindow&>(w).control(IWP::RUCARASEPA)->widget());
        QVERIFY(separator);
        separator->setCurrentIndex(separator->findText(QStringLiteral(";")));
        emit separator->activated(separator->currentIndex());
        const QStringList fields{"Nombre del waypoint:", "Detalle de las coordenadas del waypoint:", "Fecha y hora:",
                                 "Rumbo hacia el siguiente waypoint:", "Distancia desde el waypoint anterior:",
                                 "Recorrido acumulado:", "Tiempo en minutos del tramo:", "Tiempo acumulado:",
                                 "Velocidad:"};
        for (qsizetype i = 0; i < fields.size(); ++i)
            gpstest::typeInto(gpstest::entryOf(w, fields[i]), QString::number(i + 1));
        gpstest::typeInto(gpstest::entryOf(w, QStringLiteral("Importar datos desde el registro:")), QStringLiteral("2"));
        test::click(w, QStringLiteral("Lat/LongGGG MM.MMMM"));
        test::click(w, QStringLiteral("Cargar datos"));
    });
    ui::callProcedure(QStringLiteral("VentanaIntFaseGPSTramo"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), QStringList{"Datos incorporados: 4|Agregados: 4|Nombres acortados a su código "
                                                 "en el GPS: 3 (el primero: «Boya Olivos», línea 3, quedó «Boya "
                                                 "Olivo»)"});
    QStringList points;
    VIAJESDT.clear();
    VDD::CODIDENTVIAJE = leg.voyage;
    VDD::CODLUGPARTIDA = leg.place;
    VDD::FECHAPARTIDA = leg.date;
    VDD::HORAPARTIDA = leg.time;
    Access::VIAJESDT.SetKeyFrom(VDD::PORVIAJEYTRAMO);
    while (Access::VIAJESDT.TryNext() == sys::Benign && VDD::CODIDENTVIAJE.get() == leg.voyage)
        points << VDD::ITFGPSNOM.get().trimmed() + QLatin1Char('|') + VDD::DISTPXPTO.get().toString();
    QCOMPARE(points, QStringList({"Salida|0.85", "Boya Olivos|11.60", "Canal Costanero|39.55", "Martín García|0.00"}));
}

// What a new user first sees on the sample is the start-up alert of its overdue
// task, not a box about an update.
void SampleLogbookTest::firstStartGreetsWithTheAlert()
{
    test::Fixture fixture;
    QCOMPARE(manual::addSampleLogbook(), 0);
    shell::MenuKelni frame;
    QVERIFY(frame.startUp());
    frame.show();
    QTRY_VERIFY(frame.firstWindowsOpened());
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(QLatin1Char('\n'))));
    QTRY_COMPARE(openWindows(frame), QStringList{"WindowTareaProgAtra"});
}

void SampleLogbookTest::neverWrittenOverALogbook_data()
{
    QTest::addColumn<QString>("there");   // the logbook already in the folder, if any
    QTest::addColumn<int>("status");
    QTest::newRow("an empty folder") << "" << 0;
    QTest::newRow("a logbook") << "dalmora.db" << 3;
    QTest::newRow("a logbook named in capitals") << "DALMORA.DB" << 3;
    QTest::newRow("a logbook named otherwise") << "Dalmora.Db" << 3;
    // a copy from another PC cut short had set it aside: it is put back first
    QTest::newRow("a logbook a copy cut short set aside") << ".dalmora-replace/previous/dalmora.db" << 3;
}

// The writer of the sample asks for the logbook the program would open, whatever
// the letter case of its name and wherever a copy cut short had set it aside (put
// back first, and said), and writes nothing where there is one.
void SampleLogbookTest::neverWrittenOverALogbook()
{
    QFETCH(QString, there);
    QFETCH(int, status);
    QTemporaryDir folder;
    if (!there.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(folder.filePath(there)).absolutePath()));
        QFile mine(folder.filePath(there));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("years of voyages");
    }
    const bool setAside = there.startsWith(QLatin1String(".dalmora-replace/"));
    if (setAside) {
        QFile journal(folder.filePath(QStringLiteral(".dalmora-replace/journal")));
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.write(test::withMarks(folder.path(), "state aside\nname dalmora.db\n"));
        there = QStringLiteral("dalmora.db");   // where it is back
    }
    QProcess writer;
    writer.start(programPath("make_sample_logbook"), {folder.path()});
    QVERIFY(writer.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(writer.exitCode(), status);
    if (setAside)
        QVERIFY(QString::fromUtf8(writer.readAllStandardError()).contains(QStringLiteral("no llegó a terminar")));
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!there.isEmpty()) {
        QCOMPARE(files, QStringList{there});
        QFile mine(folder.filePath(there));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("years of voyages"));
        return;
    }
    QVERIFY(files.contains(QStringLiteral("dalmora.db")));
    QCOMPARE(QSettings(QDir(folder.path()).filePath(QStringLiteral("Kelnmain.ini")), QSettings::IniFormat)
                 .value(QStringLiteral("Sistema/Version"))
                 .toString(),
             QString::fromLatin1(shell::kVersion));
}

void SampleLogbookTest::aFailedSampleLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<QString>("there");   // what stands at the sample's GPS file, or at its folder
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a link to a file outside") << "link";
    QTest::newRow("a link that leads nowhere") << "broken link";
    QTest::newRow("a link in place of the folder") << "linked folder";
    QTest::newRow("a disk that cannot hold a logbook (FAT)") << "fat";
}

// The sample's GPS file is made where nothing stands, as every file the program
// writes: never through a link, never into a pipe. A sample that cannot be written
// whole (a disk that cannot hold a logbook too) says so in Spanish and takes away
// what it made, its logbook first, so that the folder is as it was and the next try
// is not refused as one that holds a logbook.
void SampleLogbookTest::aFailedSampleLeavesTheFolderAsItWas()
{
    QFETCH(QString, there);
    std::optional<test::MountedImage> fat;
    if (there == QLatin1String("fat")) {
        fat.emplace(test::MountedImage::Format::Fat);
        if (!fat->ready())
            QSKIP(qPrintable(fat->why()));
    }
    QTemporaryDir temporary;
    const QString root = fat ? fat->path() : temporary.path();
    QTemporaryDir outside;
    const QDir data(root);
    const QString sentinel = QDir(outside.path()).filePath(QStringLiteral("mio.txt"));
    QFile mine(sentinel);
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    const QString gps = data.filePath(QStringLiteral("bitacora/waypoints.txt"));
    if (there == QLatin1String("linked folder")) {
        QVERIFY(QFile::link(outside.path(), data.filePath(QStringLiteral("bitacora"))));
    } else if (there == QLatin1String("fat")) {
        // the disk alone refuses: nothing stands in the sample's way
    } else {
        QVERIFY(data.mkpath(QStringLiteral("bitacora")));
        if (there == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(gps).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(there == QLatin1String("link") ? sentinel : QDir(outside.path()).filePath(QStringLiteral("nuevo")),
                                gps));
    }
    const auto everything = [&] {
        QStringList all;
        for (const QString& top : {root, outside.path()}) {
            QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                all << it.next();
        }
        all.sort();
        return all;
    };
    const QStringList before = everything();

    QProcess writer;
    writer.start(programPath("make_sample_logbook"), {root});
    QVERIFY(writer.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(writer.exitCode(), 1);
    const QString said = QString::fromUtf8(writer.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("la carpeta quedó como estaba")) && !said.contains(QLatin1String("refused")),
             qPrintable(said));
    QCOMPARE(everything(), before);
    // and the next try is not refused as a folder that holds a logbook
    writer.start(programPath("make_sample_logbook"), {root});
    QVERIFY(writer.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(writer.exitCode(), 1);
    QCOMPARE(everything(), before);
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
}

KELN_TEST_MAIN(SampleLogbookTest)
#include "tst_sample_logbook.moc"

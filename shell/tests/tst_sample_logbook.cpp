// The sample logbook a new user tries the program on (scripts/run --sample): what
// the manual says of it holds on it, every record of it is one the program's own
// forms accept as it is, its first start greets with the start-up alert, and its
// writer never writes over a logbook that is there.
#include "shell_test_data.h"
#include "shell_test_windows.h"
#include "testsupport/test_main.h"

#include "expenses/cost_request_window.h"
#include "expenses/tests/expense_data.h"
#include "shell/about_windows.h"
#include "shell/frame_startup.h"
#include "shell/manual/sample_logbook.h"
#include "shell/data_versions.h"
#include "shell/menu_kelni.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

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
    void aNewLegProposesTheBoatsReadings();
    void firstStartGreetsWithTheAlert();
    void neverWrittenOverALogbook_data();
    void neverWrittenOverALogbook();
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
}

// The writer of the sample asks for the logbook the program would open, whatever
// the letter case of its name, and writes nothing where there is one.
void SampleLogbookTest::neverWrittenOverALogbook()
{
    QFETCH(QString, there);
    QFETCH(int, status);
    QTemporaryDir folder;
    if (!there.isEmpty()) {
        QFile mine(folder.filePath(there));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("years of voyages");
    }
    QProcess writer;
    writer.start(programPath("make_sample_logbook"), {folder.path()});
    QVERIFY(writer.waitForFinished(60000));
    QCOMPARE(writer.exitCode(), status);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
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

KELN_TEST_MAIN(SampleLogbookTest)
#include "tst_sample_logbook.moc"

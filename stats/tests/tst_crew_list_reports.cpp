// The crew lists of voyages: the voyage's own boat, the embarkation with its
// depths, the person responsible, the crew with documents, addresses and ages, the
// legs' figures; a page per voyage.
#include "testsupport/records.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"
#include "voyage_measure_fleet.h"

#include "platform/ui/print_port.h"
#include "testsupport/fixture.h"

#include <QPrinter>

#include <QTest>

using namespace measurefleet;

class CrewListReportsTest : public QObject {
    Q_OBJECT
private slots:
    void oneVoyage();
    void voyageWithoutCrew();
    void declaresTheVoyage();
    void periodPagePerVoyage();
    void headedByTheVoyagesDeparture_data();
    void headedByTheVoyagesDeparture();
};

namespace {

// The value printed after a caption.
QString after(const QStringList& texts, const QString& caption)
{
    const qsizetype at = texts.indexOf(caption);
    return at < 0 ? QStringLiteral("(no %1)").arg(caption) : texts.value(at + 1);
}

// The voyage's own rol data: its equipment ticks and its estimated return.
void declare(qint32 voyage, const char* vhf, const char* gps, const char* radar, qint32 returnDate, qint32 returnTime)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    QCOMPARE(Access::VIAJESCAB.Fetch(VCB::PORVIAJE), sys::Benign);
    VCB::VHF = vhf;
    VCB::GPS = gps;
    VCB::RADAR = radar;
    VCB::FECREGEST = returnDate;
    VCB::HORREGEST = returnTime;
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
}

} // namespace

void CrewListReportsTest::oneVoyage()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    declare(f.crossing, "X", "", "", 0, 0);   // its VHF, as the voyage took it from Alba
    // Beto gave no address, Carla only her town
    const auto address = [](qint32 person, const char* street, const char* town, const char* province) {
        TRIPULANTES.clear();
        TRI::CODIDENTTRIPU = person;
        QCOMPARE(Access::TRIPULANTES.Fetch(TRI::PORCODIGO), sys::Benign);
        TRI::DOMICILIO = street;
        TRI::LOCALIDAD = town;
        TRI::PROVINCIA = province;
        QVERIFY(test::provinceNamed(TRI::PROVINCIA.get()) || TRI::PROVINCIA.isEmpty());
        QCOMPARE(Access::TRIPULANTES.Update(test::versionNow(Access::TRIPULANTES)), sys::Benign);
    };
    address(f.beto, "", "", "");
    address(f.carla, "", "Tigre", "");
    putVoyageInBuffer(f.crossing);
    ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolTravesia"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    // identity number and passport: the number only; passport "0": nothing; an
    // address prints the parts there are, no dash for a part missing
    QCOMPARE(rowsOfSize(d, 6),
             (QList<QStringList>{
                 {"Ana Pérez", "Patrón", "Argentina", "DU:22333444", "Sarmiento 10 - Tigre - Buenos Aires", "24"},
                 {"Beto Gómez", "Marinero", "Argentina", "", "", ""},
                 {"Carla Ruiz", "Marinero", "Argentina", "PAS:AB123", "Tigre", ""}}));
    // departure, arrival, distance, hours, fuel, speed, distance per fuel, fuel per hour
    QCOMPARE(rowsOfSize(d, 13),
             (QList<QStringList>{{"19/06/2005", "22:00", "Tigre", "Arribo:", "20/06/2005", "02:30", "Colonia", "30.00",
                                  "4.30", "10.0", "12.00", "3.00", "4.00"},
                                 // not arrived: no arrival nor figure, what it is where the
                                 // arrival would be and where it was bound
                                 {"20/06/2005", "10:00", "Colonia", "Destino:", "(no navegada)", "", "Carmelo", "", "", "",
                                  "", "", ""}}));
    const QStringList texts = allTexts(d);
    // the voyage's totals are its arrived leg's
    const qsizetype totals = texts.indexOf("Totales de la travesía:");
    QVERIFY(totals > 0);
    QCOMPARE(texts.mid(totals + 1, 6), (QStringList{"30.00", "4.30", "10.0", "12.00", "3.00", "4.00"}));
    for (const char* shown : {"ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS", "Alba", "REY - 1234", "Yacht Club Argentino",
                              "555", "SI", "NO", "3.50", "2.00", "Patrón de yate"})
        QVERIFY2(texts.contains(QString::fromUtf8(shown)), shown);
}

void CrewListReportsTest::voyageWithoutCrew()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    putVoyageInBuffer(f.back);
    ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolTravesia"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QVERIFY(rowsOfSize(d, 6).isEmpty());
    const QStringList texts = allTexts(d);
    QVERIFY(!texts.contains("Ana Pérez"));
    QVERIFY(!texts.contains("Patrón de yate"));
    QVERIFY(texts.contains("18:00"));   // the return is its last leg's arrival
}

// The form prints what the voyage declares, not what its boat has: Alba has a VHF,
// the way back declared a GPS and a radar and its return for 21/06/2005 at 09:30
// (its only leg is in at 18:00 on the 20th).
void CrewListReportsTest::declaresTheVoyage()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    declare(f.back, "", "X", "X", june(21), at(9, 30));
    putVoyageInBuffer(f.back);
    ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolTravesia"));
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    QCOMPARE((QStringList{after(texts, "Equipo de radio VHF:"), after(texts, "Equipo de GPS:"),
                          after(texts, "Equipo de Radar:")}),
             (QStringList{"NO", "SI", "SI"}));
    QCOMPARE(texts.mid(texts.indexOf("estimado:") + 1, 4), (QStringList{"Fecha:", "21/06/2005", "Hora:", "09:30"}));
}

void CrewListReportsTest::periodPagePerVoyage()
{
    test::Fixture fixture;
    addFleet();
    setJune();
    // a form upright, whichever way the last listing left the printer
    QPrinter& printer = ui::printer();
    const QPageLayout before = printer.pageLayout();
    printer.setPageOrientation(QPageLayout::Landscape);
    ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolTravesiaC"));
    printer.setPageLayout(before);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(d.layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(d.pageCount(), 2);
    QVERIFY(d.pages.at(0).contains("19/06/2005"));
    QVERIFY(d.pages.at(1).contains("20/06/2005"));
    QVERIFY(!d.pages.at(1).contains("Ana Pérez"));
    QCOMPARE(rowsOfSize(d, 13).size(), 3);
}

// The form is headed by the voyage's departure, its first leg's: the way back was
// opened at 08:00 and left at 08:50. A plan has not left: its moment is the one
// planned, and the form says so.
void CrewListReportsTest::headedByTheVoyagesDeparture_data()
{
    QTest::addColumn<QString>("voyage");
    QTest::addColumn<QStringList>("head");   // date, time
    QTest::newRow("departed") << "back" << QStringList{"20/06/2005", "08:50"};
    QTest::newRow("a plan") << "plan" << QStringList{"23/06/2005", "07:30 (prevista)"};
}

void CrewListReportsTest::headedByTheVoyagesDeparture()
{
    QFETCH(QString, voyage);
    QFETCH(QStringList, head);
    test::Fixture fixture;
    const Fleet f = addFleet();
    qint32 printed = f.back;
    if (voyage == QLatin1String("plan")) {
        printed = addVoyage(f.alba, june(23), at(7, 30), "Otra planeada", "P");
        QVERIFY(addLeg({printed, f.tigre, june(23), at(7, 30), f.colonia, 0, 0, "0 0", "0 0", "0"}));
    }
    putVoyageInBuffer(printed);
    ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolTravesia"));
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    QCOMPARE((QStringList{after(texts, "Fecha:"), after(texts, "Hora:")}), head);
}

KELN_TEST_MAIN(CrewListReportsTest)
#include "tst_crew_list_reports.moc"

// The complete logbook and the measurements of chosen voyages: which band an
// entry prints, the bands of a voyage in order, what a voyage prints nothing for,
// and the PDF of each logbook family.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_measure_fleet.h"

#include "stats/complete_logbook.h"

#include "platform/ui/print_port.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"
#include "platform/ui/report_renderer.h"

#include <QStandardPaths>

#include <QTest>

using namespace measurefleet;
using Band = stats::ChosenLogbookBand;

// Lets the optional band travel through the test data table, which stores its cells as QVariant.
// It stands at file level, ahead of the functions that use the type.
Q_DECLARE_METATYPE(std::optional<Band>)

class CompleteLogbookTest : public QObject {
    Q_OBJECT
private slots:
    void entryBand_data();
    void entryBand();
    void bandsOfVoyage_data();
    void bandsOfVoyage();
    void voyagesThatPrintNothing();
    void anotherBoatsVoyage();
    void legWithoutArrivalShowsNoFigures();
    void pdf_data();
    void pdf();
};

void CompleteLogbookTest::entryBand_data()
{
    // The first three columns describe an entry; the last two hold the band expected in the
    // complete logbook and in the measurements listing. An empty optional means that the entry
    // prints no band.
    QTest::addColumn<bool>("readings");
    QTest::addColumn<bool>("notes");
    QTest::addColumn<bool>("atVoyage");
    QTest::addColumn<std::optional<Band>>("complete");
    QTest::addColumn<std::optional<Band>>("measurements");
    const std::optional<Band> none;
    QTest::newRow("nothing") << false << false << false << none << none;
    QTest::newRow("notes") << false << true << false << std::optional(Band::DETDETA2) << none;
    // At the voyage's own moment the entry's notes are left out. Notes were all it had, so nothing
    // is printed.
    QTest::newRow("notes at the voyage's moment") << false << true << true << none << none;
    QTest::newRow("readings") << true << false << false << std::optional(Band::DETDETA1) << std::optional(Band::DETDETA1);
    // The measurements listing pays no heed to notes: the entry gets the band for readings alone.
    QTest::newRow("both") << true << true << false << std::optional(Band::DETDETA3) << std::optional(Band::DETDETA1);
    // The notes drop out again, and the complete logbook falls back from DETDETA3 to DETDETA1.
    QTest::newRow("both at the voyage's moment")
        << true << true << true << std::optional(Band::DETDETA1) << std::optional(Band::DETDETA1);
}

void CompleteLogbookTest::entryBand()
{
    QFETCH(bool, readings);
    QFETCH(bool, notes);
    QFETCH(bool, atVoyage);
    QFETCH(std::optional<Band>, complete);
    QFETCH(std::optional<Band>, measurements);
    // The last argument chooses the listing: false for the complete logbook, true for the
    // measurements.
    QCOMPARE(stats::chosenEntryBand(readings, notes, atVoyage, false), complete);
    QCOMPARE(stats::chosenEntryBand(readings, notes, atVoyage, true), measurements);
}

namespace {

// Runs the writer on a stored voyage with a callback that notes each band's name instead of
// printing it. The order of the bands can then be checked without laying out a page.
QStringList bandsOf(qint32 voyage, bool measurements)
{
    QStringList names;
    stats::ChosenLogbookWriter writer(
        [&names](Band b, const stats::ChosenLogbookValues&) { names << stats::bandName(b); }, measurements);
    stats::VoyageHeader h;
    stats::readVoyageHeader(voyage, h);
    writer.printVoyage(h);
    return names;
}

// Fills the chosen set in the order given. The title is decoded as UTF-8 because some of the
// titles passed in carry accents.
void choose(const QList<qint32>& voyages, const char* title)
{
    GLO::QUETRAV.clear();
    for (const qint32 id : voyages)
        GLO::QUETRAV.add(id);
    GLO::QUETRAV.setTitle(QString::fromUtf8(title));
}

} // namespace

void CompleteLogbookTest::bandsOfVoyage_data()
{
    QTest::addColumn<bool>("measurements");
    QTest::addColumn<QStringList>("bands");
    // the crossing's entries: 22:00 Tigre (its own moment, depth), 23:30 Tigre (notes),
    // 01:00 Colonia (nothing), 02:30 Colonia (depth), 03:00 Carmelo (nothing: no box
    // over nothing), 05:00 Tigre again (depth and notes)
    const QStringList head{"DETALLE1", "NOTACAB", "CABTRIPU", "DETTRIPU", "DETTRIPU", "DETTRIPU",
                           "DETALLE2", "DETTRAMO", "DETTRAMO", "DETALLE3"};
    // After the head comes one DETDETA for each stay at a place, followed by its entries. Tigre
    // has two, Colonia one, and Tigre again gets a new box because the place changed in between.
    // Carmelo has nothing to print and gets no box. DETTRIPU comes three times for the crew and
    // DETTRAMO twice for the legs.
    QTest::newRow("complete") << false
                              << head + QStringList{"DETDETA", "DETDETA1", "DETDETA2", "DETDETA", "DETDETA1",
                                                    "DETDETA", "DETDETA3"};
    // The entry of 23:30 holds only notes and disappears; the last one keeps its depth and changes
    // from DETDETA3 to DETDETA1. The boxes stay, since each still has a reading under it.
    QTest::newRow("measurements") << true
                                  << head + QStringList{"DETDETA", "DETDETA1", "DETDETA", "DETDETA1", "DETDETA",
                                                        "DETDETA1"};
}

void CompleteLogbookTest::bandsOfVoyage()
{
    QFETCH(bool, measurements);
    QFETCH(QStringList, bands);
    test::Fixture fixture;
    const Fleet f = addFleet();
    // An entry with neither reading nor notes, at a place of its own, to show that no box is
    // opened for it.
    addEntry(f.crossing, june(20), at(3, 0), f.carmelo);
    addEntry(f.crossing, june(20), at(5, 0), f.tigre, "1", "De vuelta en Tigre");
    // The stored header is fetched before the note is set, so that Update keeps its other fields.
    // This must come before bandsOf(), which reads the voyage from storage.
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = f.crossing;
    Access::VIAJESCAB.Fetch(VCB::PORVIAJE);
    VCB::NOTA = "Salimos con buen tiempo";
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    QCOMPARE(bandsOf(f.crossing, measurements), bands);
}

void CompleteLogbookTest::voyagesThatPrintNothing()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    const qint32 underWay = addVoyage(f.alba, june(25), at(9, 0), "En curso");
    // A departure without an arrival: no leg of this voyage has been completed, which is why it
    // yields no bands.
    addLeg({underWay, f.tigre, june(25), at(9, 0), f.colonia});
    QVERIFY(bandsOf(underWay, false).isEmpty());
    // a planned voyage is left out of the set; what remains prints headers and no voyage
    choose({f.planned, underWay, 9999}, "Elegidas");
    ui::callProcedure(QStringLiteral("ListTravSeldeBitacoraCompleta"));
    // The report is still produced, with the set's title. "Singladuras" heads a voyage's legs, so
    // its absence shows that no voyage was begun.
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    QVERIFY(texts.contains("Elegidas"));
    QVERIFY(!texts.contains("Planeada"));
    QVERIFY(!texts.contains("En curso"));
    QVERIFY(!texts.contains("Singladuras"));
}

void CompleteLogbookTest::anotherBoatsVoyage()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // The only voyage chosen is Brisa's, so any "Alba" in the texts would come from somewhere
    // other than the voyage's own boat.
    choose({f.outing}, "Paseos");
    ui::callProcedure(QStringLiteral("ListTravSeldeBitacoraMediPer"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(d.layout.orientation(), QPageLayout::Landscape);
    const QStringList texts = allTexts(d);
    QVERIFY(texts.contains("Brisa"));
    QVERIFY(texts.contains("REY - 999"));
    QVERIFY(!texts.contains("Alba"));
    // none of its entries holds a reading: no title over nothing
    QVERIFY(texts.contains("Singladuras"));
    QVERIFY(!texts.contains("Mediciones registradas"));
}

void CompleteLogbookTest::legWithoutArrivalShowsNoFigures()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    choose({f.crossing}, "Cruces");
    ui::callProcedure(QStringLiteral("ListTravSeldeBitacoraCompleta"));
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    // the leg not arrived: its departure, what it is where its arrival would be, and
    // its destination; no hours, distance or fuel (its counter at arrival, 0, is no
    // distance of -130); the totals are the first leg's
    const qsizetype second = texts.lastIndexOf("10:00");
    // Guards the slice below: a text not found gives -1, and the slice begins one place before the
    // match, at the date.
    QVERIFY(second > 0);
    // The totals follow directly after the destination, so a figure printed for the second leg
    // would push in between and break the comparison.
    QCOMPARE(texts.mid(second - 1, 10),
             (QStringList{"20/06/2005", "10:00", "Colonia", "(no navegada)", "Carmelo", "Totales:", "4.30", "30.00",
                          "10.00", "Notas y mediciones registradas"}));
}

void CompleteLogbookTest::pdf_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("logbook") << "ImprimirBitacoraNueva"
                             << QStringList{"Registros de bitácora", "Cruce a Colonia", "Viento norte",
                                            "Resumen de la travesía", "Ana Pérez"};
    // "Bitácora completa" is the title that pdf() gives to the chosen set for this procedure; the
    // two texts have to agree.
    QTest::newRow("complete") << "ListTravSeldeBitacoraCompleta"
                              << QStringList{"Bitácora completa", "Singladuras", "Totales:", "Viento norte",
                                             "Nómina de la Tripulación"};
    QTest::newRow("measurements") << "ListTravSeldeBitacoraMediPer"
                                  << QStringList{"Mediciones registradas", "Singladuras", "Profundidad:"};
}

void CompleteLogbookTest::pdf()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, shown);
    // The test fails, and is not skipped, on a machine without this program: the texts cannot be
    // read back from the PDF without it.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext is missing");
    test::Fixture fixture;
    const Fleet f = addFleet();
    // ImprimirBitacoraNueva prints the voyage in the buffer and the other two print the chosen
    // set. Both are prepared, so one body serves all the rows.
    putVoyageInBuffer(f.crossing);
    choose({f.crossing}, procedure == "ListTravSeldeBitacoraCompleta" ? "Bitácora completa" : "Mediciones");
    ui::callProcedure(procedure);
    const QString file = fixture.path(QStringLiteral("bitacora.pdf"));
    QVERIFY(ui::writePdf(fixture.printing().lastPreview(), file));
    // Line breaks and runs of spaces become single spaces, so a phrase is found even where the
    // page layout splits it.
    const QString text = test::pdfText(file).simplified();
    for (const QString& s : shown)
        QVERIFY2(text.contains(s), qPrintable(s));
    // This note belongs to an entry of the crossing and is expected in the other two PDFs; the
    // measurements must leave it out.
    if (procedure == "ListTravSeldeBitacoraMediPer")
        QVERIFY(!text.contains("Viento norte"));
}

KELN_TEST_MAIN(CompleteLogbookTest)
#include "tst_complete_logbook.moc"

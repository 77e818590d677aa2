// The listings of a chosen set of voyages: the set's order, a missing or planned
// voyage skipped, a repeated one printed twice, the set never consumed, each
// context's own title, each voyage's own boat, and no record buffer touched.
#include "testsupport/test_main.h"
#include "voyage_measure_fleet.h"

#include "platform/sys/context_local.h"
#include "testsupport/fixture.h"

#include <QTest>

using namespace measurefleet;

namespace {

// Fills the chosen set of the current context in the order given. Ids go in unchecked, so a test
// can pass a missing, planned or repeated voyage and see what the listing makes of it. The set is
// emptied first, since a second call within one test would otherwise add to the earlier voyages.
void chooseVoyages(const QList<qint32>& ids, const QString& title)
{
    GLO::QUETRAV.clear();
    for (const qint32 id : ids)
        GLO::QUETRAV.add(id);
    GLO::QUETRAV.setTitle(title);
    GLO::QUETRAV.setPeriod(june(1), june(30));
}

// Takes the leading cell of each printed row, in print order. A row without cells yields an empty
// string through value(0), so it shows up as a failed comparison instead of an assertion.
QStringList firstValues(const QList<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& row : rows)
        out << row.value(0);
    return out;
}

} // namespace

class ChosenVoyagesTest : public QObject {
    Q_OBJECT
private slots:
    void setOrderSkipsAndRepeats();
    void eachVoyageShowsItsBoat();
    void eachContextPrintsItsOwnSet();
    void chosenCrewListPrintsZeros();
    void noRecordBufferIsWritten();
};

void ChosenVoyagesTest::setOrderSkipsAndRepeats()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // Five ids, of which three can print: 999 belongs to no voyage and the planned one is passed
    // over. The later date comes first, so a listing sorted by date would fail the comparison
    // below.
    chooseVoyages({f.back, 999, f.planned, f.crossing, f.back}, QStringLiteral("Travesías de prueba"));
    ui::callProcedure(QStringLiteral("ListTravSeldeResumenTravesias"));
    // Called twice with nothing reset between, so that the second preview shows whether the first
    // run used up the set.
    ui::callProcedure(QStringLiteral("ListTravSeldeResumenTravesias"));
    const QList<ui::ReportDocument>& previews = fixture.printing().previews();
    QCOMPARE(previews.size(), 2);
    QCOMPARE(firstValues(previews.at(0).rows), (QStringList{"20/06/2005", "19/06/2005", "20/06/2005"}));
    QCOMPARE(previews.at(1).rows, previews.at(0).rows);   // the set is not consumed
    const QStringList texts = allTexts(previews.at(0));
    QVERIFY(texts.contains("Travesías de prueba"));
    QVERIFY(!texts.contains("Período:"));
    // The figure is found by position: it is the text that directly follows its label.
    const qsizetype closing = texts.indexOf("Total de travesías:");
    QCOMPARE(texts.value(closing + 1), QStringLiteral("3"));
    // Passing over an id while printing does not remove it: 999 and the planned voyage are still
    // in the set.
    QCOMPARE(GLO::QUETRAV.size(), 5);

    ui::callProcedure(QStringLiteral("ListTravSeldeEstadTravC"));
    const ui::ReportDocument& consumption = fixture.printing().lastPreview();
    // Rows are picked by their number of cells, nine for a leg here. The legs belong to back,
    // crossing and back again.
    QCOMPARE(rowsOfSize(consumption, 9).size(), 4);   // 1 + 2 + 1 legs
    QVERIFY(allTexts(consumption).contains("Totales del período:"));

    GLO::QUETRAV.clear();
    ui::callProcedure(QStringLiteral("ListTravSeldePlanilladeRolTravesiaC"));
    QVERIFY(fixture.port().isEmpty());   // an empty set prints nothing, silently
    // The preview before this one had leg rows, so an empty row list cannot be left over from it.
    QVERIFY(fixture.printing().lastPreview().rows.isEmpty());
}

void ChosenVoyagesTest::eachVoyageShowsItsBoat()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // The two voyages belong to different boats, Alba and Brisa, so the boat has to be looked up
    // for each voyage and not once for the listing.
    chooseVoyages({f.crossing, f.outing}, QStringLiteral("Con Ana"));
    ui::callProcedure(QStringLiteral("ListTravSeldePlanilladeRolTravesiaC"));
    const ui::ReportDocument& roll = fixture.printing().lastPreview();
    // One page for each voyage, which lets the checks below tie a boat to its voyage by page
    // number.
    QCOMPARE(roll.pageCount(), 2);
    QVERIFY(roll.pages.at(0).contains("Alba"));
    QVERIFY(roll.pages.at(1).contains("Brisa"));
    QVERIFY(roll.pages.at(1).contains("REY - 999"));
    // The second page must carry nothing over from the first voyage's heading.
    QVERIFY(!roll.pages.at(1).contains("Alba"));

    // The same voyages in reverse: Brisa must now open the report, so the first heading follows
    // the set's order.
    chooseVoyages({f.outing, f.crossing}, QStringLiteral("Con Ana"));
    ui::callProcedure(QStringLiteral("ListTravSeldeEstadTravC"));
    const ui::Page& first = fixture.printing().lastPreview().pages.at(0);
    QVERIFY(first.contains("Brisa"));
    QVERIFY(first.contains("Club Náutico San Isidro"));
    QVERIFY(first.contains("Con Ana"));
}

void ChosenVoyagesTest::eachContextPrintsItsOwnSet()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // The fleet is stored before either context is made; what differs between the two is only the
    // chosen set and its title.
    const sys::ContextId one = sys::newContext(), two = sys::newContext();
    {
        sys::ContextScope scope(one);
        chooseVoyages({f.crossing}, QStringLiteral("Uno"));
    }
    {
        sys::ContextScope scope(two);
        chooseVoyages({f.back}, QStringLiteral("Dos"));
    }
    // The inner scopes have ended, so this one makes the first context current again. It lasts to
    // the end of the function because the last checks read GLO::QUETRAV too.
    sys::ContextScope scope(one);
    ui::callProcedure(QStringLiteral("ListTravSeldeResumenTravesiasDeta"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QStringList texts = allTexts(d);
    QVERIFY(texts.contains("Uno"));
    QVERIFY(!texts.contains("Dos"));
    QVERIFY(texts.contains("Cruce a Colonia"));
    QVERIFY(!texts.contains("Vuelta"));
    QCOMPARE(GLO::QUETRAV.title(), QStringLiteral("Uno"));
    QCOMPARE(GLO::QUETRAV.from(), june(1));
}

void ChosenVoyagesTest::chosenCrewListPrintsZeros()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    chooseVoyages({f.crossing, f.back}, QString());
    ui::callProcedure(QStringLiteral("ListTravSeldePlanilladeRolTravesiaC"));
    // Thirteen cells mark a leg in this listing. Rows 0 and 1 are the crossing's legs, row 2 is
    // the way back.
    const QList<QStringList> legs = rowsOfSize(fixture.printing().lastPreview(), 13);
    QCOMPARE(legs.size(), 3);
    // the way back, without engine time: its fuel per hour as a zero, not a blank
    QCOMPARE(legs.at(2).mid(7), (QStringList{"40.00", "9.10", "12.5", "", "3.20", "0.00"}));
    // the leg not arrived has no arrival and no figure at all, zeros or not
    QCOMPARE(legs.at(1).mid(4, 2), (QStringList{"(no navegada)", ""}));
    // QStringList(6) is six empty strings, one for each of the cells 7 to 12.
    QCOMPARE(legs.at(1).mid(7), QStringList(6));
}

void ChosenVoyagesTest::noRecordBufferIsWritten()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // The procedures called below take their voyages from different places: the period, the chosen
    // set or the voyage in the buffer. All three are prepared, so that each procedure has
    // something to print.
    setJune();
    chooseVoyages({f.crossing, f.back, f.outing}, QStringLiteral("Todas"));
    // what the calling windows hold in the buffers, as they hold them
    putVoyageInBuffer(f.crossing);
    // These values are put in the buffers and never saved. A report that fetched a record through
    // the same buffers would replace them, and the window that called it would lose its edits.
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = f.crossing;
    VIA::KMSUSO = dec("130");
    VIA::KMINICIAL = dec("100");
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = f.crossing;
    VDT::FECHA = june(19);
    VDT::NOTAS = "en edición";
    const QStringList procedures{"ImprimirEstadTravC",           "ImprimirEstadTrav",
                                 "ListTravSeldeEstadTravC",      "ImprimirResumenTravesias",
                                 "ImprimirResumenTravesiasDeta", "ListTravSeldeResumenTravesias",
                                 "ListTravSeldeResumenTravesiasDeta", "ImprimirPlanilladeRolTravesia",
                                 "ImprimirPlanilladeRolTravesiaC",    "ListTravSeldePlanilladeRolTravesiaC"};
    // The buffers are compared after each procedure and are not refilled between them, so the
    // first one to disturb a field stops the test.
    for (const QString& procedure : procedures) {
        ui::callProcedure(procedure);
        QVERIFY2(GLOBALRESPONSE.get() == sys::RequestCompleted, qPrintable(procedure));
        QCOMPARE(VIA::KMSUSO.get(), dec("130"));
        QCOMPARE(VIA::KMINICIAL.get(), dec("100"));
        QCOMPARE(VDT::FECHA.get(), june(19));
        QCOMPARE(VDT::NOTAS.get(), QStringLiteral("en edición"));
        QCOMPARE(VCB::CODIDENTVIAJE.get(), f.crossing);
        QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("Cruce a Colonia"));
    }
    // One preview for each procedure proves that the untouched buffers are not just the result of
    // a report that printed nothing.
    QCOMPARE(fixture.printing().previews().size(), procedures.size());
}

KELN_TEST_MAIN(ChosenVoyagesTest)
#include "tst_chosen_voyages.moc"

// The voyage queries by crew member, waterway and place, the detail of a voyage
// found, and the listings of the chosen voyages.
#include "platform/ui/own_records.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"
#include "voyage_measure_fleet.h"

#include "stats/voyage_listings_window.h"
#include "stats/voyage_queries_detail.h"
#include "stats/voyage_queries_window.h"

#include "data/globals.h"
#include "platform/sys/requests.h"
#include "testsupport/fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTest>

using namespace measurefleet;
using stats::VoyageQuery;

namespace {

// Takes the day first, the reverse of db::dayNumber. With 2005 as default, d(1, 1) and d(31, 12)
// are the two ends of the period the queries ask for, and d(1, 1, 2006) is the first day past it.
qint32 d(int day, int month, int year = 2005) { return db::dayNumber(year, month, day); }

// Stores a route's header, then its waypoints in the order given. Returns the header's number, or
// 0 as soon as an insert fails, so calls can be chained with &&. A place of 0 makes a waypoint
// without a place.
qint32 addRoute(qint32 from, qint32 to, std::initializer_list<qint32> places)
{
    CABDERROTEROS.clear();
    CDT::CODLUGARDESDE = from;
    CDT::CODLUGARHASTA = to;
    if (Access::CABDERROTEROS.Insert() != sys::Benign)
        return 0;
    // Read only after the insert: the code never sets this number itself, and the waypoints below
    // need it to belong to their route.
    const qint32 route = qint32(CDT::NROREGISTRO.get());
    int order = 0;
    for (const qint32 place : places) {
        DETDERROTEROS.clear();
        DRT::NROREGISTRO = route;
        // Counted from 1. For {0, Boya Z} the empty waypoint gets 1 and Boya Z gets 2.
        DRT::NROORDEN = ++order;
        DRT::CODLUGA = place;
        DRT::LONGLETRA = "O";
        DRT::LATLETRA = "S";
        if (Access::DETDERROTEROS.Add() != sys::Benign)
            return 0;
    }
    return route;
}

struct Queries {
    // Names must differ across the three kinds, since they share one table. Looking up a missing
    // name with value() gives 0, which the "no place" row relies on.
    QHash<QString, qint32> ids;   // places, waterways and people by name
    qint32 first = 0, other = 0, last = 0, later = 0;
};

// Waterways Norte (Puerto 1, Puerto 2), Sur (Puerto 3, Boya X, Boya Y), Este (Boya Z).
// Stored routes: 1 → 3 through Boya X, then another 1 → 3 through Boya Y (never
// looked at); 1 → 2 through Boya Z and a waypoint without a place.
//   first  Alba 01/01/2005 10:00, 1 → 3; crew Ana
//   other  Brisa 10/03/2005, 2 → 3 and 3 → 2; crew Ana and Beto
//   last   Alba 31/12/2005 23:00, 1 → 2 and a leg to a place gone; crew Beto
//   later  Alba 01/01/2006, 1 → 3
Queries addQueries()
{
    Queries q;
    const qint32 alba = addBoat("Alba", "1", "Club");
    const qint32 brisa = addBoat("Brisa", "2", "Club");
    // Waterways go in before places, because each place is stored with the id of its waterway.
    for (const char* w : {"Norte", "Sur", "Este"})
        q.ids[QString::fromLatin1(w)] = addWaterway(w);
    const QList<std::pair<const char*, const char*>> places = {
        {"Puerto 1", "Norte"}, {"Puerto 2", "Norte"}, {"Puerto 3", "Sur"},
        {"Boya X", "Sur"},     {"Boya Y", "Sur"},     {"Boya Z", "Este"}};
    for (const auto& [place, waterway] : places)
        q.ids[QString::fromLatin1(place)] = addPlace(place, q.ids.value(QString::fromLatin1(waterway)));
    q.ids["Ana"] = addPerson("Ana", 0, 0, "0");
    q.ids["Beto"] = addPerson("Beto", 0, 0, "0");
    const qint32 p1 = q.ids["Puerto 1"], p2 = q.ids["Puerto 2"], p3 = q.ids["Puerto 3"];
    // The order of the first two calls matters: both routes join Puerto 1 and Puerto 3, and the
    // tests expect the one stored first, through Boya X, to be the one used. The empty waypoint
    // ahead of Boya Z checks that a search goes on past it.
    const bool routes = addRoute(p1, p3, {q.ids["Boya X"]}) && addRoute(p1, p3, {q.ids["Boya Y"]}) &&
                        addRoute(p1, p2, {0, q.ids["Boya Z"]});
    // The inserts are made outside the assertion because Q_ASSERT does not evaluate its condition
    // in builds without debug checks.
    Q_ASSERT(routes);

    q.first = addVoyage(alba, d(1, 1), at(10, 0), "Primera");
    addLeg({q.first, p1, d(1, 1), at(10, 0), p3});
    addCrew(q.first, q.ids["Ana"], 1, 1, "Patrón");
    q.other = addVoyage(brisa, d(10, 3), at(9, 0), "De Brisa");
    addLeg({q.other, p2, d(10, 3), at(9, 0), p3});
    // The return leg makes Puerto 2 and Puerto 3 match twice within one voyage, which must still
    // be listed once.
    addLeg({q.other, p3, d(11, 3), at(9, 0), p2});
    addCrew(q.other, q.ids["Ana"], 1, 1, "Patrón");
    addCrew(q.other, q.ids["Beto"], 3, 1, "Marinero");
    q.last = addVoyage(alba, d(31, 12), at(23, 0), "Última");
    addLeg({q.last, p1, d(31, 12), at(23, 0), p2});
    // 9999 is the id of no place added here. The detail test expects this leg to be listed with an
    // empty destination name.
    addLeg({q.last, p2, d(31, 12), at(23, 30), 9999});
    addCrew(q.last, q.ids["Beto"], 3, 1, "Marinero");
    q.later = addVoyage(alba, d(1, 1, 2006), at(10, 0), "Después");
    addLeg({q.later, p1, d(1, 1, 2006), at(10, 0), p3});
    // Alba becomes the current boat, so finding "De Brisa" in a result shows that the queries are
    // not limited to the current boat.
    GLO::NROINTERNO = alba;
    return q;
}

// Keeps the order of the voyages, so comparing the result with a list checks their order as well
// as their presence.
QStringList descriptions(const QList<stats::QueriedVoyage>& voyages)
{
    QStringList out;
    for (const stats::QueriedVoyage& v : voyages)
        out << v.description;
    return out;
}

// What the procedures the windows call saw, as they were called.
QStringList calls;
// Notes the name and the voyage id in the VIAJESCAB buffer at the moment of the call, for example
// "VerViajesDet 2", or 0 if the buffer was cleared. It then reports the request as completed to
// the caller.
void record(const char* name)
{
    calls << QString::fromLatin1(name) + QLatin1Char(' ') + QString::number(VCB::CODIDENTVIAJE.get());
    GLOBALRESPONSE = sys::RequestCompleted;
}
// A registered procedure takes no arguments, so each name needs a function of its own.
// RECORDER(VerViajesDet) defines VerViajesDetRecorded(), which records "VerViajesDet".
#define RECORDER(Name) void Name##Recorded() { record(#Name); }
RECORDER(ImprimirPlanilladeRolTravesia)
RECORDER(ImprimirBitacoraNueva)
RECORDER(VerViajesDet)
RECORDER(VerViajesFot)
RECORDER(VerConsumosTrav)
RECORDER(ImprimirEstadTrav)
RECORDER(ListTravSeldeBitacoraMediPer)
RECORDER(ListTravSeldeEstadTravC)
RECORDER(ListTravSeldePlanilladeRolTravesiaC)
RECORDER(ListTravSeldeResumenTravesias)
RECORDER(ListTravSeldeResumenTravesiasDeta)
RECORDER(ListTravSeldeBitacoraCompleta)
RECORDER(ListTravSeldeResumenComparativoAnual)

// The hand-over the listings window was called with.
QList<qint32> handedIds;
QString handedTitle;
qint32 handedFrom = 0, handedTo = 0;
// Copies the hand-over while the call is running, so the test can look at it after the click. If
// the procedure is not called, the variables keep their old values; a test must clear them first
// to tell the difference.
void listingsWindow()
{
    handedIds = GLO::QUETRAV.entries();
    handedTitle = GLO::QUETRAV.title();
    handedFrom = GLO::QUETRAV.from();
    handedTo = GLO::QUETRAV.to();
}

// The place the pick list will answer with; 0 makes it answer as cancelled.
qint32 pickedPlace = 0;
// Acts as a user choosing at once: loads the chosen place into LUGARES, passes that record to the
// caller and sets the response according to pickedPlace.
void placePickList()
{
    LUGARES.clear();
    LUG::CODINTLUG = pickedPlace;
    Access::LUGARES.TryFetch(LUG::PORCODIGO);
    ui::answerCaller({&LUGARES});
    GLOBALRESPONSE = pickedPlace ? sys::RequestCompleted : sys::RequestCancelled;
}

// Imitates typing. QLineEdit::setText clears the modified flag and does not emit editingFinished,
// so the flag is set after the text and the signal is sent by hand.
void type(QLineEdit* entry, const QString& text)
{
    entry->setText(text);
    entry->setModified(true);
    emit entry->editingFinished();
}

} // namespace

// Qt Test runs initTestCase once before the others, and matchRules once for each row of
// matchRules_data. Each test builds its own fixture and records, so none depends on what another
// stored.
class VoyageQueriesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void matchRules_data();
    void matchRules();
    void windowListsAndHandsOver();
    void unknownIdOpensThePickList();
    void longTitleCut();
    void detail();
    void detailButtons();
    void listingsInFixedOrder();
};

// Puts the recorders and the two window functions under the names the windows call, so a click
// ends in this test's own code and opens no real report or list.
void VoyageQueriesTest::initTestCase()
{
    ui::registerProcedure("ImprimirPlanilladeRolTravesia", &ImprimirPlanilladeRolTravesiaRecorded);
    ui::registerProcedure("ImprimirBitacoraNueva", &ImprimirBitacoraNuevaRecorded);
    ui::registerProcedure("VerViajesDet", &VerViajesDetRecorded);
    ui::registerProcedure("VerViajesFot", &VerViajesFotRecorded);
    ui::registerProcedure("VerConsumosTrav", &VerConsumosTravRecorded);
    ui::registerProcedure("ImprimirEstadTrav", &ImprimirEstadTravRecorded);
    ui::registerProcedure("ListTravSeldeBitacoraMediPer", &ListTravSeldeBitacoraMediPerRecorded);
    ui::registerProcedure("ListTravSeldeEstadTravC", &ListTravSeldeEstadTravCRecorded);
    ui::registerProcedure("ListTravSeldePlanilladeRolTravesiaC", &ListTravSeldePlanilladeRolTravesiaCRecorded);
    ui::registerProcedure("ListTravSeldeResumenTravesias", &ListTravSeldeResumenTravesiasRecorded);
    ui::registerProcedure("ListTravSeldeResumenTravesiasDeta", &ListTravSeldeResumenTravesiasDetaRecorded);
    ui::registerProcedure("ListTravSeldeBitacoraCompleta", &ListTravSeldeBitacoraCompletaRecorded);
    ui::registerProcedure("ListTravSeldeResumenComparativoAnual", &ListTravSeldeResumenComparativoAnualRecorded);
    ui::registerProcedure("VentanaSelLisTrav", &listingsWindow);
    ui::registerProcedure("BrowseLugares", &placePickList);
}

// Rows give the chosen item by name, not by id, because the records do not exist yet when the rows
// are built; matchRules adds them and looks the id up.
void VoyageQueriesTest::matchRules_data()
{
    QTest::addColumn<VoyageQuery>("query");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("voyages");
    // both ends of the period in, any boat, a voyage with two matching legs once
    QTest::newRow("a place left or reached") << VoyageQuery::Place << "Puerto 3" << QStringList{"Primera", "De Brisa"};
    QTest::newRow("a place through a route's waypoint") << VoyageQuery::Place << "Boya X" << QStringList{"Primera"};
    // Boya Y lies only on the second route from Puerto 1 to Puerto 3, so the voyages between those
    // ports do not count as passing it.
    QTest::newRow("only the first route of a pair") << VoyageQuery::Place << "Boya Y" << QStringList{};
    QTest::newRow("a waterway of the legs' places") << VoyageQuery::Waterway << "Norte"
                                                    << QStringList{"Primera", "De Brisa", "Última"};
    // Boya Z is the only place on Este. "Última" reaches it through the stored route of its first
    // leg, Puerto 1 to Puerto 2.
    QTest::newRow("a waterway through a waypoint only") << VoyageQuery::Waterway << "Este" << QStringList{"Última"};
    QTest::newRow("a crew member") << VoyageQuery::CrewMember << "Beto" << QStringList{"De Brisa", "Última"};
    // nothing chosen: the legs to or from no place
    QTest::newRow("no place") << VoyageQuery::Place << "" << QStringList{};
}

void VoyageQueriesTest::matchRules()
{
    QFETCH(VoyageQuery, query);
    QFETCH(QString, chosen);
    QFETCH(QStringList, voyages);
    test::Fixture fixture;
    const Queries q = addQueries();
    // The period runs from 01/01 to 31/12/2005: "Primera" and "Última" lie on its two ends, and
    // "Después" falls one day outside.
    QCOMPARE(descriptions(stats::queryVoyages(query, q.ids.value(chosen), d(1, 1), d(31, 12))), voyages);
}

void VoyageQueriesTest::windowListsAndHandsOver()
{
    test::Fixture fixture;
    const Queries q = addQueries();
    stats::VoyageQueryWindow w(VoyageQuery::Place);
    QCOMPARE(w.windowTitle(), QStringLiteral("Travesías realizadas a un lugar determinado"));
    type(w.fromEntry(), "01/01/2005");
    type(w.toEntry(), "31/12/2005");
    // Puerto 2 is touched by "De Brisa" on 10/03 and by "Última" on 31/12, which gives the two
    // rows below, in date order.
    type(w.chosenEntry(), QString::number(q.ids["Puerto 2"]));
    QCOMPARE(w.nameLabel()->text(), QStringLiteral("Puerto 2"));
    QCOMPARE(w.list()->topLevelItemCount(), 2);
    QCOMPARE(w.list()->topLevelItem(0)->text(0), QStringLiteral("10/03/2005"));
    // every boat's voyages, each named with its boat, the title naming none
    QCOMPARE(w.list()->headerItem()->text(1), QStringLiteral("Embarcación"));
    QCOMPARE(w.list()->topLevelItem(0)->text(1), QStringLiteral("Brisa"));
    QCOMPARE(w.list()->topLevelItem(1)->text(1), QStringLiteral("Alba"));
    QCOMPARE(w.list()->topLevelItem(1)->text(2), QStringLiteral("Última"));
    QCOMPARE(w.totalLabel()->text(), QStringLiteral("2"));
    handedIds.clear();
    w.listingsButton()->click();
    // The ids are handed over in the order of the list.
    QCOMPARE(handedIds, (QList<qint32>{q.other, q.last}));
    QCOMPARE(handedTitle, QStringLiteral("Travesías realizadas a Puerto 2 entre el 01/01/2005 y el 31/12/2005"));
    QCOMPARE(handedFrom, d(1, 1));
    QCOMPARE(handedTo, d(31, 12));
    // an empty result hands nothing over
    type(w.chosenEntry(), QString::number(q.ids["Boya Y"]));
    // With no voyages the total is blank, not "0".
    QCOMPARE(w.totalLabel()->text(), QString());
    // Both are emptied so that what the first click left cannot pass for a second hand-over.
    handedIds.clear();
    handedTitle.clear();
    w.listingsButton()->click();
    QVERIFY(handedTitle.isEmpty());
}

void VoyageQueriesTest::unknownIdOpensThePickList()
{
    test::Fixture fixture;
    const Queries q = addQueries();
    stats::VoyageQueryWindow w(VoyageQuery::Place);
    type(w.fromEntry(), "01/01/2005");
    type(w.toEntry(), "31/12/2005");
    // Set before typing, because the pick list runs inside the editingFinished signal that type()
    // emits.
    pickedPlace = q.ids["Boya X"];
    type(w.chosenEntry(), "777");
    QCOMPARE(w.chosen(), qint64(q.ids["Boya X"]));
    QCOMPARE(w.nameLabel()->text(), QStringLiteral("Boya X"));
    QCOMPARE(descriptions(w.result()), QStringList{"Primera"});
    // Now the list is cancelled: the unknown code 778 stays as the choice and finds no voyage.
    pickedPlace = 0;
    type(w.chosenEntry(), "778");
    QCOMPARE(w.chosen(), qint64(778));
    QCOMPARE(w.list()->topLevelItemCount(), 0);
    // a code written with a point before three digits names no code unasked: the
    // query stays on the one it had, never on none (every place)
    type(w.chosenEntry(), QString::number(q.ids["Boya X"]));
    type(w.chosenEntry(), "1.000");
    // Checked first, since last() must not be called on an empty list; a failed QVERIFY leaves the
    // test here.
    QVERIFY(!fixture.port().isEmpty());
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("«1.000» puede ser 1000 o 1")),
             qPrintable(fixture.port().last().text));
    QCOMPARE(w.chosen(), qint64(q.ids["Boya X"]));
    QCOMPARE(w.chosenEntry()->text(), QString::number(q.ids["Boya X"]));
    QCOMPARE(descriptions(w.result()), QStringList{"Primera"});
}

void VoyageQueriesTest::longTitleCut()
{
    test::Fixture fixture;
    const Queries q = addQueries();
    LUGARES.clear();
    LUG::CODINTLUG = q.ids["Puerto 1"];
    Access::LUGARES.Fetch(LUG::PORCODIGO);
    // The opening words take 23 characters and the name 50. A period written as in the hand-over
    // test adds 36, which makes 109, more than the 100 expected below.
    LUG::NOMBRE = QString(50, QLatin1Char('N'));
    // The record was fetched before the name was changed, so its other fields are written back as
    // they were.
    QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), sys::Benign);
    stats::VoyageQueryWindow w(VoyageQuery::Place);
    type(w.chosenEntry(), QString::number(q.ids["Puerto 1"]));
    QCOMPARE(w.listingsTitle().size(), 100);
    QVERIFY(w.listingsTitle().startsWith(QStringLiteral("Travesías realizadas a NNN")));
}

void VoyageQueriesTest::detail()
{
    test::Fixture fixture;
    const Queries q = addQueries();
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = q.last;
    Access::VIAJESCAB.Fetch(VCB::PORVIAJE);
    VCB::NOTA = "Salida con lluvia";
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    const qint32 p1 = q.ids["Puerto 1"];
    // Filled in by hand because addEntry does not set the weather fields. It has the date, hour
    // and place of the first leg's departure, and the checks expect it as the conditions, not
    // among the entries.
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = q.last;
    VDT::FECHA = d(31, 12);
    VDT::HORA = at(23, 0);
    VDT::CODLUGAR = p1;
    VDT::CONDTIEMPO = "Lluvioso";
    VDT::CUADVTO = "NE";
    VDT::HUMEDAD = 80;
    QCOMPARE(Access::VIAJESDET.Insert(), sys::Benign);
    addEntry(q.last, d(31, 12), at(23, 15), p1);
    addEntry(q.last, 0, at(1, 0), p1);   // without a date: not listed
    addEntry(q.last, d(1, 1, 2006), at(0, 30), q.ids["Puerto 2"]);

    const stats::VoyageDetail detail = stats::readVoyageDetail(q.last);
    QCOMPARE(detail.note, QStringLiteral("Salida con lluvia"));
    QCOMPARE(detail.legs.size(), 2);
    QCOMPARE(detail.legs.at(0).to, QStringLiteral("Puerto 2"));
    QCOMPARE(detail.legs.at(1).to, QString());   // a place gone
    // Of the four entries stored, the departure reading and the undated one are left out. The
    // 23:15 one and the one at 00:30 the next day remain, so entries past midnight still belong to
    // the voyage.
    QCOMPARE(detail.entries.size(), 2);
    QCOMPARE(detail.entries.at(0).time, at(23, 15));
    QCOMPARE(detail.entries.at(1).place, QStringLiteral("Puerto 2"));
    QCOMPARE(detail.crew.size(), 1);
    QCOMPARE(detail.crew.at(0).name, QStringLiteral("Beto"));
    QCOMPARE(detail.conditions.weather, QStringLiteral("Lluvioso"));
    QCOMPARE(detail.conditions.quadrant, QStringLiteral("NE"));
    QCOMPARE(detail.conditions.humidity, db::Dec(80));
    {
        // the quadrant as eight option buttons, the one of the reading ticked
        stats::VoyageDetailWindow w(q.last, QStringLiteral("Con lluvia"));
        const QWidget* quadrant = w.findChild<QWidget*>(QStringLiteral("quadrant"));
        QVERIFY(quadrant);
        QStringList captions, ticked;
        for (const QRadioButton* r : quadrant->findChildren<QRadioButton*>()) {
            captions << r->text();
            if (r->isChecked())
                ticked << r->text();
        }
        QCOMPARE(captions,
                 (QStringList{"Norte", "Sur", "Este", "Oeste", "Noreste", "Noroeste", "Sureste", "Suroeste"}));
        QCOMPARE(ticked, QStringList{"Noreste"});
        // The stored code "NE" must not also appear as plain text in an entry field.
        for (const QLineEdit* e : w.findChildren<QLineEdit*>())
            QVERIFY(e->text() != QLatin1String("NE"));
    }
    // no entry from the voyage's day on: blank
    addEntry(q.first, d(31, 12, 2004), at(8, 0), p1);
    const stats::VoyageDetail none = stats::readVoyageDetail(q.first);
    QVERIFY(none.conditions.weather.isEmpty());
    QCOMPARE(none.conditions.humidity, db::Dec(0));
}

void VoyageQueriesTest::detailButtons()
{
    test::Fixture fixture;
    const Queries q = addQueries();
    stats::VoyageDetailWindow w(q.other, QStringLiteral("De Brisa"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Detalle de De Brisa"));
    // the voyage's own boat, whichever boat is current
    const QTreeWidget* voyage = nullptr;
    // The window holds several lists; the voyage's own is recognised by the heading of its last
    // column.
    for (const QTreeWidget* list : w.findChildren<QTreeWidget*>())
        if (list->headerItem()->text(list->columnCount() - 1) == QLatin1String("Detalle"))
            voyage = list;
    QVERIFY(voyage && voyage->topLevelItemCount() == 1);
    QCOMPARE(voyage->headerItem()->text(1), QStringLiteral("Embarcación"));
    QCOMPARE(voyage->topLevelItem(0)->text(1), QStringLiteral("Brisa"));
    calls.clear();
    const QStringList procedures = {"ImprimirPlanilladeRolTravesia", "ImprimirBitacoraNueva", "VerViajesDet",
                                    "VerViajesFot", "VerConsumosTrav", "ImprimirEstadTrav"};
    QStringList expected;
    for (const QString& p : procedures) {
        // Emptied before each click, so the id recorded has to come from the window and not from
        // what the previous button left in the buffer.
        VIAJESCAB.clear();
        w.button(p)->click();
        expected << p + QLatin1Char(' ') + QString::number(q.other);
    }
    QCOMPARE(calls, expected);
}

void VoyageQueriesTest::listingsInFixedOrder()
{
    test::Fixture fixture;
    stats::VoyageListingsWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Listados de travesías"));
    // The boxes are ticked in an order different from the one expected in print, which shows that
    // the ticking order does not matter.
    for (const auto listing : {stats::VoyageListing::Comparative, stats::VoyageListing::Logbook,
                               stats::VoyageListing::Summaries, stats::VoyageListing::CrewLists,
                               stats::VoyageListing::Consumption, stats::VoyageListing::Measurements}) {
        QVERIFY(!w.box(listing)->isChecked());
        w.box(listing)->setChecked(true);
    }
    calls.clear();
    w.printButton()->click();
    // Six boxes lead to seven calls. Each ends in 0 because no voyage was loaded into the buffer.
    const QStringList once = {"ListTravSeldeBitacoraMediPer 0",        "ListTravSeldeEstadTravC 0",
                              "ListTravSeldePlanilladeRolTravesiaC 0", "ListTravSeldeResumenTravesias 0",
                              "ListTravSeldeResumenTravesiasDeta 0",   "ListTravSeldeBitacoraCompleta 0",
                              "ListTravSeldeResumenComparativoAnual 0"};
    QCOMPARE(calls, once);
    // Printing leaves the boxes ticked, so a second click makes the same seven calls again.
    w.printButton()->click();
    QCOMPARE(calls, once + once);
    QVERIFY(w.box(stats::VoyageListing::Logbook)->isChecked());
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it, at the end.
KELN_TEST_MAIN(VoyageQueriesTest)
#include "tst_voyage_queries.moc"

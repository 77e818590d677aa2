// The voyage summaries window: each voyage's figures and the period's totals as a
// table of cases, the place and waterway filter, and the buttons that need a
// voyage or hand the listings their period.
#include "consumption_data.h"
#include "testsupport/version_now.h"
#include "consumption_windows.h"
#include "testsupport/test_main.h"

#include "voyages/keln3.h"
#include "voyages/voyage_summary_window_figures.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/own_records.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "platform/db/calendar.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using consumptiontest::asList;
using consumptiontest::shown;
using consumptiontest::typeInto;
using voyagetest::day;
using voyagetest::hour;

namespace {

const QString window = QStringLiteral("BrowseResuTravesias");

// A leg as the cases write it: departure and arrival "dd/mm hh:mm" in March 2026
// (arrival "": not arrived), a real departure (a stamp: "dd/mm hh:mm:ss" too), the
// counters, fuel and its price.
struct Leg {
    QString departure;
    QString arrival;
    QString realDeparture = {};
    const char* counters = "0 0";   // distance counter at departure and arrival
    const char* hours = "0 0";      // hour meter at departure and arrival
    const char* fuel = "0";
    const char* price = "0";
    qint32 from = 0;                // places; 0: the first place of the season
    qint32 to = 0;
};

struct Voyage {
    QString moment;                 // "dd/mm hh:mm"
    const char* state = "";
    int crew = 0;
    QList<Leg> legs;
    const char* expenses = "0";
};

voyages::Moment momentOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    const QStringList parts = text.split(QLatin1Char(' '));
    const QStringList date = parts[0].split(QLatin1Char('/'));
    const QStringList time = parts[1].split(QLatin1Char(':'));
    return {day(date[0].toInt(), date[1].toInt(), 2026),
            db::timeOf(time[0].toInt(), time[1].toInt(), time.value(2).toInt())};
}

qint32 addVoyage(qint32 boat, const Voyage& v, int number, qint32 place)
{
    const voyages::Moment at = momentOf(v.moment);
    const qint32 id = voyagetest::addVoyage(boat, at.date, at.time, QStringLiteral("Travesía %1").arg(number), v.state);
    for (const Leg& l : v.legs) {
        const voyages::Moment departure = momentOf(l.departure);
        const voyages::Moment arrival = momentOf(l.arrival);
        const voyages::Moment real = momentOf(l.realDeparture);
        VIAJESTRA.clear();
        voyages::putLegKey({id, l.from ? l.from : place, departure.date, departure.time});
        VIA::CODLUGDESTINO = l.to ? l.to : place;
        VIA::FECHALLEGADA = arrival.date;
        VIA::HORALLEGADA = arrival.time;
        VIA::FECREAPAR = real.date;
        VIA::HORREAPAR = real.time;
        const QStringList counters = QString::fromLatin1(l.counters).split(QLatin1Char(' '));
        const QStringList hours = QString::fromLatin1(l.hours).split(QLatin1Char(' '));
        VIA::KMINICIAL.setText(counters[0]);
        VIA::KMSUSO.setText(counters[1]);
        VIA::HRSINICIAL.setText(hours[0]);
        VIA::TOTALHRS.setText(hours[1]);
        VIA::COMBCONSUMO.setText(QString::fromLatin1(l.fuel));
        VIA::PRECOMB.setText(QString::fromLatin1(l.price));
        if (Access::VIAJESTRA.Insert() != sys::Benign)
            return 0;
    }
    for (int c = 0; c < v.crew; ++c)
        consumptiontest::addCrew(id, consumptiontest::addPerson("Tripulante"), c + 1);
    if (qstrcmp(v.expenses, "0") != 0)
        consumptiontest::addRow({boat, id, 0, 0, at.date, v.expenses, "amarra"});
    return id;
}

// The figures of a row, from "Trip." to "Gasto", joined by "|".
QString figures(ui::Window& w, int row)
{
    QStringList out;
    for (int c = 2; c <= 12; ++c)
        out << asList(w).list().cellText(row, c);
    return out.join(QLatin1Char('|'));
}

// The totals panel: voyages, crew, days, hours, minutes, distance, engine time,
// speed, fuel, distance per fuel, fuel per hour, cost, per voyage, per hour.
QString totals(QWidget& w)
{
    QStringList out;
    for (const char* name : {"voyages", "crew", "days", "hours", "minutes", "distance", "engineHours", "speed", "fuel",
                             "distancePerFuel", "fuelPerHour", "cost", "costPerVoyage", "costPerHour"})
        out << shown(w, name);
    return out.join(QLatin1Char('|'));
}

// Stand-ins for the place and waterway pick lists: each answers the id the test
// set for it (0: cancelled).
QHash<QString, qint32> nextPick;

void standIn(const char* name, db::Long& id, db::FileManager& access, db::Key& key)
{
    GLOBALREQUEST = 0;
    const qint32 chosen = nextPick.take(QString::fromLatin1(name));
    if (chosen == 0) {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    id = chosen;
    access.TryFetch(key);
    ui::answerCaller({&access.table()});
    GLOBALRESPONSE = sys::RequestCompleted;
}

void pickPlace() { standIn("BrowseLugares", LUG::CODINTLUG, Access::LUGARES, LUG::PORCODIGO); }
void pickWaterway() { standIn("SeleccionarRios", RIO::CODIDENTRIO, Access::RIOS, RIO::PORCODIGO); }

QStringList opened;
void provisions() { opened << QString::number(VCB::CODIDENTVIAJE.get()); }

qint32 currentBoat()
{
    const qint32 boat = voyagetest::addBoat(QStringLiteral("Alondra"), "1", "1", 0);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Alondra";
    GLO::UNIDISTAN = "kms.";
    GLO::UNIVELOC = "km/h";
    GLO::UNIVOL = "lts";
    return boat;
}

} // namespace

Q_DECLARE_METATYPE(QList<Voyage>)

class VoyageSummariesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::registerProcedure("BrowseLugares", &pickPlace);
        ui::registerProcedure("SeleccionarRios", &pickWaterway);
        ui::registerProcedure("VerConsumosTrav", &provisions);
    }
    void init()
    {
        db::Store::setLockWait(200);
        nextPick.clear();
        opened.clear();
    }

    void figuresAndTotals_data();
    void figuresAndTotals();
    void placeAndWaterwayFilter();
    void totalsAtOpeningCoverTheOpeningPeriod();
    void buttons();
    void distancePerFuelCaption();
    void recordsThatCannotBeReadShowNoFigures_data();
    void recordsThatCannotBeReadShowNoFigures();
    void highlightedVoyageStaysWhenBackInFront();
    void highlightedVoyageStaysThroughTheListings_data();
    void highlightedVoyageStaysThroughTheListings();
};

void VoyageSummariesTest::figuresAndTotals_data()
{
    QTest::addColumn<QList<Voyage>>("voyages");
    QTest::addColumn<QStringList>("rows");   // the figures of each row listed
    QTest::addColumn<QString>("totals");
    const QString none = QStringLiteral("|0.00|0.00|0.00|0|0.00|0.00|0.00");
    // a voyage none of whose legs has arrived: no figure it never ran, its cost
    const QString unsailed = QStringLiteral("|||||||0.00");
    QTest::newRow("01/03 10:00 to 03/03 08:30: 1 day 22 h 30 min")
        << QList<Voyage>{{"01/03 10:00", "", 2, {{"01/03 10:00", "03/03 08:30"}}}}
        << QStringList{"2|1|22|30|0.00|0.00|0.00|0|0.00|0.00|0.00"}
        << "1|2|1|22|30|||||||0.00|0.00|0.00";
    QTest::newRow("a real departure at 11:15 counts from 11:15")
        << QList<Voyage>{{"01/03 10:00", "", 1, {{"01/03 10:00", "01/03 18:00", "01/03 11:15"}}}}
        << QStringList{"1||6|45" + none} << "1|1|0|6|45|||||||0.00|0.00|0.00";
    // left at 09:00:23, back at 18:00:00: 8 h 59 min 37 s, 8 h 59 (never 9 h)
    QTest::newRow("a minute counts once it is over")
        << QList<Voyage>{{"01/03 09:00", "", 1,
                          {{"01/03 09:00", "01/03 12:00", "01/03 09:00:23"},
                           {"01/03 15:00", "01/03 18:00", "01/03 15:00:50"}}}}
        << QStringList{"1||8|59" + none} << "1|1|0|8|59|||||||0.00|0.00|0.00";
    QTest::newRow("a last leg without arrival: blank duration")
        << QList<Voyage>{{"01/03 10:00", "", 1, {{"01/03 10:00", "01/03 18:00"}, {"02/03 09:00", ""}}}}
        << QStringList{"1|||" + none} << "1|1|0|0||||||||0.00|0.00|0.00";
    QTest::newRow("a last leg without arrival from 5210.00 adds nothing")
        << QList<Voyage>{{"01/03 10:00", "", 1,
                          {{"01/03 10:00", "01/03 18:00", "", "5120 5210", "100.00 108.00", "30", "1.5"},
                           {"02/03 09:00", "", "", "5210 0", "108.00 0", "4", "1.5"}}}}
        << QStringList{"1||||90.00|8.00|11.25|30|3.00|3.75|45.00"}
        << "1|1|0|0||90.00|8.00|11.25|30|3.00|3.75|45.00|45.00|5.63";
    QTest::newRow("100.50 to 103.20 over 25.0: 2.30 and speed 10.00")
        << QList<Voyage>{{"01/03 10:00", "", 2,
                          {{"01/03 10:00", "01/03 12:30", "", "1000 1025", "100.50 103.20", "15", "2"}}, "12.50"}}
        << QStringList{"2||2|30|25.00|2.30|10.00|15|1.67|6.00|42.50"}
        << "1|2|0|2|30|25.00|2.30|10.00|15|1.67|6.00|42.50|42.50|17.00";
    QTest::newRow("an hour meter of 0 adds no minutes, its distance and fuel do")
        << QList<Voyage>{{"01/03 10:00", "", 1,
                          {{"01/03 10:00", "01/03 11:00", "", "0 10", "100.00 101.00", "4"},
                           {"01/03 12:00", "01/03 13:00", "", "10 30", "101.00 0", "6"}}}}
        << QStringList{"1||3||30.00|1.00|30.00|10|3.00|10.00|0.00"}
        << "1|1|0|3||30.00|1.00|30.00|10|3.00|10.00|0.00|0.00|0.00";
    QTest::newRow("two voyages of 16 h 45 min: 1 day 9 h 30 min")
        << QList<Voyage>{{"01/03 08:00", "", 1, {{"01/03 08:00", "02/03 00:45"}}},
                         {"05/03 08:00", "", 1, {{"05/03 08:00", "06/03 00:45"}}}}
        << QStringList{"1||16|45" + none, "1||16|45" + none} << "2|1|1|9|30|||||||0.00|0.00|0.00";
    QTest::newRow("fuel 10.5 and 20.7 make 31, and the period's quotients use 31")
        << QList<Voyage>{{"01/03 08:00", "", 2, {{"01/03 08:00", "01/03 09:00", "", "0 31", "1.00 2.00", "10.5"}}},
                         {"05/03 08:00", "", 3, {{"05/03 08:00", "05/03 09:00", "", "0 31", "2.00 3.00", "20.7"}}},
                         {"07/03 08:00", "", 3, {}}}
        << QStringList{"2||1||31.00|1.00|31.00|11|2.95|10.50|0.00", "3||1||31.00|1.00|31.00|21|1.50|20.70|0.00",
                       "3|||" + unsailed}
        << "3|3|0|2||62.00|2.00|31.00|31|2.00|15.50|0.00|0.00|0.00";
    QTest::newRow("planned never, under way listed")
        << QList<Voyage>{{"01/03 08:00", "P", 1, {}}, {"02/03 08:00", "A", 4, {}}}
        << QStringList{"4|||" + unsailed} << "1|4||||||||||0.00|0.00|";
    // done at its planned dates with readings typed, never sailed: nothing it ran
    QTest::newRow("a voyage none of whose legs arrived: blanks, no zeros")
        << QList<Voyage>{{"01/03 10:00", "", 2, {{"01/03 10:00", "", "01/03 10:00", "100 0", "10.00 0", "7.77", "2"}}}}
        << QStringList{"2|||" + unsailed} << "1|2||||||||||0.00|0.00|";
    QTest::newRow("an empty period: no voyage, nothing sailed") << QList<Voyage>{} << QStringList{} << "0|0||||||||||0.00|0.00|";
}

void VoyageSummariesTest::figuresAndTotals()
{
    QFETCH(QList<Voyage>, voyages);
    QFETCH(QStringList, rows);
    QFETCH(QString, totals);
    test::Fixture fixture;
    const qint32 boat = currentBoat();
    const qint32 place = voyagetest::addPlace(QStringLiteral("Olivos"));
    for (int i = 0; i < voyages.size(); ++i)
        QVERIFY(addVoyage(boat, voyages[i], i + 1, place));
    // a voyage of the period of another boat, and one of this boat after it
    const qint32 other = voyagetest::addBoat(QStringLiteral("Gaviota"), "1", "1", 0);
    addVoyage(other, {"03/03 08:00", "", 5, {{"03/03 08:00", "03/03 09:00"}}}, 99, place);
    addVoyage(boat, {"01/04 08:00", "", 5, {{"01/04 08:00", "01/04 09:00"}}}, 99, place);
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesías del Alondra"));
        typeInto(w.findChild<QLineEdit*>(QStringLiteral("from")), QStringLiteral("01032026"));
        typeInto(w.findChild<QLineEdit*>(QStringLiteral("to")), QStringLiteral("31032026"));
        QStringList listed;
        for (int r = 0; r < asList(w).list().rowCount(); ++r)
            listed << figures(w, r);
        QCOMPARE(listed, rows);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(::totals(w), totals);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

// A place keeps the voyages with a leg from or to it; a waterway keeps those
// with a leg from or to a place on it, and clears the place filter; F2 and F3
// take the filters off; a code that names nothing opens the list, and a cancel
// keeps the filter as it was.
void VoyageSummariesTest::placeAndWaterwayFilter()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat();
    RIOS.clear();
    RIO::NOMBRE = "Río de la Plata";
    RIO::TIPO = "R";
    QVERIFY(Access::RIOS.Insert() == sys::Benign);
    const qint32 plata = qint32(RIO::CODIDENTRIO.get());
    const qint32 olivos = voyagetest::addPlace(QStringLiteral("Olivos"));
    const qint32 colonia = voyagetest::addPlace(QStringLiteral("Colonia"));
    const qint32 carmelo = voyagetest::addPlace(QStringLiteral("Carmelo"));
    LUG::CODINTLUG = colonia;
    QVERIFY(Access::LUGARES.Fetch(LUG::PORCODIGO) == sys::Benign);
    LUG::CODIDENTRIO = plata;
    QVERIFY(Access::LUGARES.Update(test::versionNow(Access::LUGARES)) == sys::Benign);
    const qint32 gone = 999;   // a destination place no longer there
    addVoyage(boat, {"01/03 08:00", "", 1, {{"01/03 08:00", "01/03 12:00", "", "0 0", "0 0", "0", "0", olivos, colonia}}},
              1, 0);
    addVoyage(boat, {"02/03 08:00", "", 1, {{"02/03 08:00", "02/03 12:00", "", "0 0", "0 0", "0", "0", olivos, carmelo}}},
              2, 0);
    addVoyage(boat, {"03/03 08:00", "", 1, {{"03/03 08:00", "03/03 12:00", "", "0 0", "0 0", "0", "0", carmelo, gone}}},
              3, 0);
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        typeInto(w.findChild<QLineEdit*>(QStringLiteral("from")), QStringLiteral("01032026"));
        typeInto(w.findChild<QLineEdit*>(QStringLiteral("to")), QStringLiteral("31032026"));
        const auto listed = [&] {
            QStringList out;
            for (int r = 0; r < asList(w).list().rowCount(); ++r)
                out << asList(w).list().cellText(r, 1);
            return out;
        };
        auto* placeCode = w.findChild<QLineEdit*>(QStringLiteral("placeCode"));
        auto* waterwayCode = w.findChild<QLineEdit*>(QStringLiteral("waterwayCode"));
        QCOMPARE(listed().size(), 3);
        QCOMPARE(shown(w, "placeName"), QStringLiteral("Seleccionar todos"));
        typeInto(placeCode, QString::number(carmelo));
        QCOMPARE(shown(w, "placeName"), QStringLiteral("Carmelo"));
        QCOMPARE(listed(), (QStringList{"Travesía 2", "Travesía 3"}));
        QCOMPARE(shown(w, "voyages"), QStringLiteral("2"));
        // a waterway: the place filter goes
        nextPick[QStringLiteral("SeleccionarRios")] = plata;
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("waterwayPick")), Qt::LeftButton);
        QCOMPARE(shown(w, "waterwayName"), QStringLiteral("Río de la Plata"));
        QCOMPARE(placeCode->text(), QStringLiteral("0"));
        QCOMPARE(shown(w, "placeName"), QStringLiteral("Seleccionar todos"));
        QCOMPARE(listed(), QStringList{"Travesía 1"});
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(shown(w, "waterwayName"), QStringLiteral("Seleccionar todos"));
        QCOMPARE(listed().size(), 3);
        // an unknown code opens the places; cancelled, the filter stays as it was
        typeInto(placeCode, QString::number(olivos));
        QCOMPARE(listed(), (QStringList{"Travesía 1", "Travesía 2"}));
        typeInto(placeCode, QStringLiteral("555"));
        QCOMPARE(placeCode->text(), QString::number(olivos));
        QCOMPARE(listed(), (QStringList{"Travesía 1", "Travesía 2"}));
        // picked from the list it opens, the code is replaced
        nextPick[QStringLiteral("BrowseLugares")] = colonia;
        typeInto(placeCode, QStringLiteral("556"));
        QCOMPARE(placeCode->text(), QString::number(colonia));
        QCOMPARE(listed(), QStringList{"Travesía 1"});
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(shown(w, "placeName"), QStringLiteral("Seleccionar todos"));
        QCOMPARE(listed().size(), 3);
        Q_UNUSED(waterwayCode);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

// A voyage button with no voyage is disabled; "Provisiones" opens
// the provisions of the highlighted voyage; the period's listings take the period
// and, for the summaries, the filter.
// The window opens on this month: its totals count the voyages it lists, not the
// boat's others.
void VoyageSummariesTest::totalsAtOpeningCoverTheOpeningPeriod()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat();
    voyagetest::addVoyage(boat, db::today(), hour(8), QStringLiteral("Este mes"));
    voyagetest::addVoyage(boat, db::today() - 60, hour(8), QStringLiteral("Hace dos meses"));
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        QCOMPARE(asList(w).list().rowCount(), 1);
        QCOMPARE(shown(w, "voyages"), QStringLiteral("1"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
}

void VoyageSummariesTest::buttons()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat();
    const qint32 place = voyagetest::addPlace(QStringLiteral("Olivos"));
    test::WindowScript script;
    qint32 voyage = 0;
    script.then(window, [&](ui::Window& w) {
        QVERIFY(asList(w).list().isEmpty());
        // nothing to act on: the voyage's buttons are disabled
        for (const char* caption : {"Bitácora", "Fotos y notas", "Provisiones", "Detalles", "Derrotero"})
            QVERIFY2(!test::button(w, QString::fromUtf8(caption))->isEnabled(), caption);
        voyage = addVoyage(boat, {"01/03 08:00", "", 1, {}}, 1, place);
        typeInto(w.findChild<QLineEdit*>(QStringLiteral("from")), QStringLiteral("01032026"));
        test::click(w, QStringLiteral("Provisiones"));
        QCOMPARE(opened, QStringList{QString::number(voyage)});
        typeInto(w.findChild<QLineEdit*>(QStringLiteral("placeCode")), QString::number(place));
        fixture.port().clear();
        test::click(w, QStringLiteral("Resúmen"));
        // the plain and the detailed summary, both of the period and place set above
        QVERIFY(fixture.port().texts().isEmpty());
        QCOMPARE(fixture.printing().previews().size(), 2);
        for (const ui::ReportDocument& d : fixture.printing().previews())
            QVERIFY(d.pages.value(0).contains(QStringLiteral("Travesías realizadas a: Olivos")));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(KELN3::MOD::DESDE.get(), qint64(day(1, 3, 2026)));
    QCOMPARE(KELN3::MOD::HASTA.get(), qint64(db::today()));
    QCOMPARE(KELN3::MOD::CODLUG.get(), qint64(place));
    QCOMPARE(KELN3::MOD::CODRIO.get(), qint64(0));
}

void VoyageSummariesTest::distancePerFuelCaption()
{
    QCOMPARE(voyages::distancePerFuelCaption(QStringLiteral("kms.  "), QStringLiteral("lts")),
             QStringLiteral("kms.x lts:"));
}

void VoyageSummariesTest::recordsThatCannotBeReadShowNoFigures_data()
{
    QTest::addColumn<QString>("damaged");
    QTest::newRow("the voyages") << "VIAJESCAB";
    QTest::newRow("their expenses") << "GASTOS";
    QTest::newRow("the boat") << "BARCOS";
}

// Voyages, their expenses or the boat that cannot be read: the read says so once,
// and the window goes back as its message says (or, for the boat, never opens)
// instead of standing open with "Travesías: 0" and "Gastos: 0.00".
void VoyageSummariesTest::recordsThatCannotBeReadShowNoFigures()
{
    QFETCH(QString, damaged);
    test::Fixture fixture;
    const qint32 boat = currentBoat();
    const qint32 today = db::today();
    for (int i = 0; i < 3; ++i) {
        const qint32 voyage = voyagetest::addVoyage(boat, today, hour(8 + i), QStringLiteral("Travesía %1").arg(i));
        consumptiontest::addRow({boat, voyage, 0, 0, today, "120.50", "amarra"});
    }
    test::damageTable(*db::Table::find(damaged));
    GLOBALRESPONSE = 0;
    test::WindowScript script;   // no window stays open
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
}

// The summaries in the frame, the second of three voyages highlighted: another
// window brought to the front and this one again, the same voyage stays
// highlighted (the period and its filter are as they were).
void VoyageSummariesTest::highlightedVoyageStaysWhenBackInFront()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat();
    for (int i = 0; i < 3; ++i)
        voyagetest::addVoyage(boat, db::today(), hour(8 + i), QStringLiteral("Travesía %1").arg(i + 1));
    QMdiArea area;
    area.resize(1300, 900);
    area.show();
    QList<ui::Window*> opened;
    for (int i = 0; i < 2; ++i) {
        ui::startProcedure(window, &area);
        test::runQueuedWork();
        opened << qobject_cast<ui::Window*>(area.subWindowList().last()->widget());
        QVERIFY(opened.last());
    }
    ui::ListWindow& w = asList(*opened.first());
    area.setActiveSubWindow(w.subWindow());
    test::runQueuedWork();
    QCOMPARE(w.list().rowCount(), 3);
    {
        const ui::InRecordsOf in(&w);
        w.list().setCurrentIndex(1);
    }
    area.setActiveSubWindow(opened.last()->subWindow());
    test::runQueuedWork();
    area.setActiveSubWindow(w.subWindow());
    test::runQueuedWork();
    QCOMPARE(w.list().currentIndex(), 1);
    QVERIFY2(w.list().highlightedText().contains(QStringLiteral("Travesía 2")), qPrintable(w.list().highlightedText()));
    area.closeAllSubWindows();
    test::runQueuedWork();
}

void VoyageSummariesTest::highlightedVoyageStaysThroughTheListings_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("button");
    for (const char* b : {"Bitácora", "Consumos", "Planillas de rol"})
        QTest::newRow(qPrintable(QStringLiteral("period: %1").arg(QString::fromUtf8(b)))) << "period" << b;
    for (const char* b : {"Bitácora", "Derrotero", "Consumos", "Planilla de rol"})
        QTest::newRow(qPrintable(QStringLiteral("voyage: %1").arg(QString::fromUtf8(b)))) << "selected" << b;
    for (const char* b : {"Resúmen", "Cuadro x período"})
        QTest::newRow(qPrintable(QString::fromUtf8(b))) << "summaries" << b;
}

// The second of three voyages highlighted, a listing of the period or of the
// voyage printed and its preview closed: the same voyage stays highlighted.
void VoyageSummariesTest::highlightedVoyageStaysThroughTheListings()
{
    QFETCH(QString, group);
    QFETCH(QString, button);
    test::Fixture fixture;
    const qint32 boat = currentBoat();
    for (int i = 0; i < 3; ++i)
        voyagetest::addVoyage(boat, db::today(), hour(8 + i), QStringLiteral("Travesía %1").arg(i + 1));
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(l.rowCount(), 3);
        l.setCurrentIndex(1);
        QVERIFY(l.highlightedText().contains(QStringLiteral("Travesía 2")));
        QPushButton* pressed = nullptr;
        for (QPushButton* b : w.findChild<QWidget*>(group)->findChildren<QPushButton*>())
            if (b->text() == button)
                pressed = b;
        QVERIFY(pressed);
        pressed->click();
        test::runQueuedWork();
        QVERIFY2(l.highlightedText().contains(QStringLiteral("Travesía 2")), qPrintable(l.highlightedText()));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
}

KELN_TEST_MAIN(VoyageSummariesTest)
#include "tst_voyage_summaries.moc"

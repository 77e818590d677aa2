// The cost rows of a run: the month/year columns of a period, the loaders over one
// boat's costs of every kind with each filter, the chains by concept and by type.
#include "cost_fleet.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "stats/cost_loaders.h"
#include "stats/period_columns.h"

#include "testsupport/fixture.h"

#include <QTest>

using namespace costdata;
using stats::CostChainKind;
using stats::CostRun;
using stats::CostRunParameters;

namespace {

// Checks how a boat's costs are read from the database into the rows of a run, and how a period is
// split into columns. The loader tests open a Fixture, let addFleet store one boat with every kind
// of cost, describe the run with march(), call the loaders and compare the descriptions in the
// order the rows were appended. The ids exist only after addFleet, so the data tables name a
// filter or type and the test resolves it later. The column and key order tests need no database.
QStringList descriptions(const CostRun& run)
{
    QStringList out;
    for (const stats::CostRow& row : run.rows())
        out << row.DESCRIPCION;
    return out;
}

// The meaning of type depends on the chain the run is loaded with: a concept for one kind, a
// maintenance type for the other, and 0 for all of them.
CostRunParameters march(const Fleet& f, stats::CostFilters filters = {}, qint32 type = 0)
{
    CostRunParameters p;
    p.from = day(1, 3);
    p.to = day(31, 3);
    p.boat = f.boat;
    p.filters = filters;
    p.type = type;
    // The volume unit is read from the global settings at the time of the call, so call march()
    // only once the fixture is set up.
    p.volumeUnit = GLO::UNIVOL.get();
    return p;
}

// The order of the four calls is the order of the rows: fuel, purchases, expenses, works. The
// expected lists and the row indexes in the tests depend on it.
void loadGeneral(CostRun& run)
{
    stats::loadFuel(run);
    stats::loadPurchases(run);
    stats::loadExpenses(run);
    stats::loadWorks(run);
}

const QString kEnginePart = QStringLiteral("Instalación FiltroMann Modelo: M1 N/S: 11");
const QString kLeg = QStringLiteral("Instalación Pata Bravo Modelo: B3 N/S: 22");
const QString kLegPart = QStringLiteral("Instalación HéliceVolvo Modelo: V N/S: 33");
const QString kSecondary = QStringLiteral("Instalación GeneradorOnan Modelo: 4K Nro. Serie: 4");   // cut at 50
const QString kSecondaryPart = QStringLiteral("Instalación Filtro Racor Modelo: R N/S: 55");
const QString kAccessory = QStringLiteral("Instalación Radio Icom Modelo: M24 N/S: 66");
// The leg used 40.5 litres, which the text rounds to 41, right-aligned in seven characters. The
// price is still computed from the 40.5.
const QString kFuel = QStringLiteral("Combustible:     41 Lts");
const QString kNoFuel = QStringLiteral("Combustible:      0 Lts");

// Stands in for the real filters in the data tables, which are filled before any fleet exists and
// so can't hold its ids.
enum class Filter { None, Engine, Leg, SecondaryEngine, Accessory, EnginePart, LegPart, Voyage, Crew };

stats::CostFilters filtersOf(Filter filter, const Fleet& f)
{
    // Without a default branch the compiler can point out an enumerator that was added but not
    // handled. Fields not named in the braces keep their defaults and don't filter.
    switch (filter) {
    case Filter::None: return {};
    case Filter::Engine: return {.engine = f.engine};
    case Filter::Leg: return {.engine = f.engine, .leg = f.leg};   // a leg keeps its engine
    case Filter::SecondaryEngine: return {.secondaryEngine = f.secondaryEngine};
    case Filter::Accessory: return {.accessory = f.accessory};
    case Filter::EnginePart: return {.part = f.enginePart};
    case Filter::LegPart: return {.part = f.legPart};
    case Filter::Voyage: return {.voyage = f.voyage};
    case Filter::Crew: return {.crewMember = f.crew};
    }
    return {};
}

} // namespace

// Makes the enum known to Qt's meta-type system for addColumn and QFETCH. The macro has to stand
// outside the namespace, after the enum.
Q_DECLARE_METATYPE(Filter)
Q_DECLARE_METATYPE(CostChainKind)

class TestCostRows : public QObject {
    Q_OBJECT

private slots:
    void columnsOfAPeriod_data();
    void columnsOfAPeriod();
    void loadersByFilter_data();
    void loadersByFilter();
    void rowsCarryTheirFields();
    void legNotArrivedUsedNoFuel();
    void chainsByConceptAndType_data();
    void chainsByConceptAndType();
    void aCancelledLoaderKeepsItsRows();
    void buffersStayAsTheyWere();
    void readInKeyOrders();
};

// Periods that fit twelve calendar months get month columns, with year × 100 + month as key, so
// March 2004 is 200403. Longer ones get one column per year, keyed by the year, as long as twelve
// columns are enough. Beyond that the period is refused.
void TestCostRows::columnsOfAPeriod_data()
{
    QTest::addColumn<qint32>("from");
    QTest::addColumn<qint32>("to");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<qint32>("firstKey");

    using M = stats::PeriodColumns::Mode;
    QTest::newRow("332 days from March") << day(15, 3, 2004) << day(10, 2, 2005) << int(M::Months) << "MAR" << "FEB"
                                         << 200403;
    QTest::newRow("June to May") << day(30, 6, 2004) << day(31, 5, 2005) << int(M::Months) << "JUN" << "MAY" << 200406;
    // The columns go on to twelve even when the period ends sooner: six months from June still run
    // to May.
    QTest::newRow("within one year, on into the next")
        << day(1, 6, 2004) << day(30, 11, 2004) << int(M::Months) << "JUN" << "MAY" << 200406;
    QTest::newRow("two whole years") << day(1, 1, 2004) << day(31, 12, 2005) << int(M::Years) << "2004" << "2015"
                                     << 2004;
    // January 2004 to January 2005 touches thirteen months, and January would need two columns, so
    // the mode changes to years.
    QTest::newRow("a year and a day: thirteen months") << day(1, 1, 2004) << day(1, 1, 2005) << int(M::Years)
                                                       << "2004" << "2015" << 2004;
    // Starting in mid-month makes no difference: March to March is thirteen calendar months as
    // well.
    QTest::newRow("15 March to 15 March") << day(15, 3, 2004) << day(15, 3, 2005) << int(M::Years) << "2004"
                                          << "2015" << 2004;
    QTest::newRow("367 days") << day(1, 1, 2004) << day(2, 1, 2005) << int(M::Years) << "2004" << "2015" << 2004;
    // 2000 to 2011 fills the twelve year columns exactly, the longest span accepted.
    QTest::newRow("eleven years on") << day(1, 1, 2000) << day(31, 12, 2011) << int(M::Years) << "2000" << "2011"
                                     << 2000;
    // One day into 2012 would need a thirteenth column, so there are no columns at all.
    QTest::newRow("twelve years on") << day(1, 1, 2000) << day(1, 1, 2012) << int(M::None) << "" << "" << 0;
    QTest::newRow("thirteen years on") << day(1, 1, 2000) << day(1, 1, 2013) << int(M::None) << "" << "" << 0;
}

void TestCostRows::columnsOfAPeriod()
{
    QFETCH(qint32, from);
    QFETCH(qint32, to);
    QFETCH(int, mode);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(qint32, firstKey);
    const stats::PeriodColumns c = stats::periodColumns(from, to);
    QCOMPARE(int(c.mode), mode);
    // A refused period must have no keys and give -1 for every date asked, here its own first day.
    // The checks below would read empty lists, hence the return.
    if (!c.accepted()) {
        QVERIFY(c.keys.isEmpty());
        QCOMPARE(c.columnOf(from), -1);
        return;
    }
    QCOMPARE(c.headings.size(), 12);
    QCOMPARE(c.headings.first(), first);
    QCOMPARE(c.headings.last(), last);
    QCOMPARE(c.keys.first(), firstKey);
    // Dates are day numbers, so adding one gives the next day. Each day of the period must fall in
    // some column, or its costs would be lost from the table.
    for (qint32 d = from; d <= to; ++d)
        QVERIFY2(c.columnOf(d) >= 0, qPrintable(db::dateOf(d).toString(Qt::ISODate)));
    QCOMPARE(c.columnOf(from), 0);
}

// The expected lists follow the order of loadGeneral, and within it the order of each loader. An
// item that matches a filter in two ways must still appear once.
void TestCostRows::loadersByFilter_data()
{
    QTest::addColumn<Filter>("filter");
    QTest::addColumn<QStringList>("expected");

    // Seven expenses and five works; with the ten rows of fuel and purchases, the run without
    // filters has 22 rows.
    const QStringList expenses{"Gasto motor", "Gasto pata", "Gasto filtro", "Gasto generador",
                               "Gasto radio", "Gasto travesía", "Gasoil extra"};
    const QStringList works{"Trabajo motor", "Trabajo pata", "Trabajo filtro gen", "Trabajo radio",
                            "Trabajo suelto"};
    QTest::newRow("none") << Filter::None
                          << (QStringList{kFuel, kNoFuel, "Compra del Alba", kEnginePart, kLeg, kLegPart, kSecondary,
                                          kSecondaryPart, kAccessory, "Instalación Seguridad Chalecos"}
                              + expenses + works);
    // The engine filter leaves out the installation of the leg and of the leg's part, but keeps
    // the expense and the work on the leg.
    QTest::newRow("engine: its own parts, not its legs")
        << Filter::Engine
        << QStringList{kEnginePart, "Gasto motor", "Gasto pata", "Gasto filtro", "Trabajo motor", "Trabajo pata"};
    // With engine and leg both set, the purchases narrow to the leg and its part, while expenses
    // and works are the same as for the engine alone.
    QTest::newRow("leg through its engine: each item once")
        << Filter::Leg
        << QStringList{kLeg, kLegPart, "Gasto motor", "Gasto pata", "Gasto filtro", "Trabajo motor", "Trabajo pata"};
    QTest::newRow("secondary engine, also through a part")
        << Filter::SecondaryEngine << QStringList{kSecondary, kSecondaryPart, "Gasto generador", "Trabajo filtro gen"};
    QTest::newRow("accessory") << Filter::Accessory << QStringList{kAccessory, "Gasto radio", "Trabajo radio"};
    QTest::newRow("part of an engine") << Filter::EnginePart << QStringList{kEnginePart, "Gasto filtro"};
    QTest::newRow("part of a leg") << Filter::LegPart << QStringList{kLegPart};
    // A voyage brings in its fuel as well as its expenses; the crew member below brings only the
    // expense.
    QTest::newRow("voyage") << Filter::Voyage << QStringList{kFuel, kNoFuel, "Gasto travesía"};
    QTest::newRow("crew member") << Filter::Crew << QStringList{"Gasto travesía"};
}

void TestCostRows::loadersByFilter()
{
    QFETCH(Filter, filter);
    QFETCH(QStringList, expected);
    test::Fixture fixture;
    const Fleet f = addFleet();
    CostRun run(march(f, filtersOf(filter, f)));
    loadGeneral(run);
    QCOMPARE(descriptions(run), expected);
    // The descriptions don't tell whose costs they are, so the boat is checked on every row.
    for (const stats::CostRow& row : run.rows())
        QCOMPARE(row.CODIDENT, f.boat);
}

void TestCostRows::rowsCarryTheirFields()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    CostRun run(march(f));
    loadGeneral(run);
    const QList<stats::CostRow>& rows = run.rows();
    // Guards the fixed indexes below, which go up to 17. QVERIFY leaves the test when it fails, so
    // no index can run past the end.
    QVERIFY(rows.size() > 20);

    // The whole row is compared, so every field not set here must have come out of the loader with
    // its default value.
    stats::CostRow fuel;
    fuel.CENTROGASTO = 1;
    fuel.FECHA = day(10, 3);
    fuel.DESCRIPCION = kFuel;
    fuel.PRECIO = dec("50.83");   // 40.5 × 1.255 = 50.8275
    fuel.CODIDENT = f.boat;
    fuel.CODIDENTVIAJE = f.voyage;
    fuel.OBSERVACION = QStringLiteral("En travesía:Olivos -- Colonia");
    QCOMPARE(rows[0], fuel);
    // The second leg is dated on the last day of the period, which shows that the end date is
    // included.
    QCOMPARE(rows[1].FECHA, day(31, 3));
    QCOMPARE(rows[1].PRECIO, db::Dec(0));
    QCOMPARE(rows[1].OBSERVACION, QStringLiteral("En travesía: -- Colonia"));

    // The indexes follow the list without filters: 2 is the boat's purchase, 3 to 9 are the
    // installations, 10 to 16 the expenses and 17 to 21 the works.
    QCOMPARE(rows[2].PRECIO, dec("100000"));
    QCOMPARE(rows[3].CODIDENTPAR, f.enginePart);
    QCOMPARE(rows[4].CODIDENTPAT, f.leg);
    QCOMPARE(rows[6].CODIDENTSEC, f.secondaryEngine);
    QCOMPARE(rows[8].CODIDENTACC, f.accessory);
    QCOMPARE(rows[9].CODIDENTEQUIP, f.equipment);

    // The sixth expense, 10 + 5. It is the one tied to both a voyage and a crew member.
    const stats::CostRow& travel = rows[15];
    QCOMPARE(travel.DESCRIPCION, QStringLiteral("Gasto travesía"));
    QCOMPARE(travel.CENTROGASTO, quint16(f.mooring));
    QCOMPARE(travel.CODIDENTVIAJE, f.voyage);
    QCOMPARE(travel.CODIDENTTRIPU, f.crew);
    QCOMPARE(rows[16].CENTROGASTO, quint16(1));   // an expense of concept 1 reads like fuel

    const stats::CostRow& work = rows[17];
    QCOMPARE(work.DESCRIPCION, QStringLiteral("Trabajo motor"));
    // In the general run a work has no concept: its class is 0, and the type and task say what it
    // is.
    QCOMPARE(work.CENTROGASTO, quint16(0));
    QCOMPARE(work.TIPOMANTEN, f.engineCare);
    QCOMPARE(work.CODIDENTTAM, f.oilChange);
    // One day, two hours and thirty minutes, 1590 in all.
    QCOMPARE(work.TOTMINU, 1 * 1440 + 2 * 60 + 30);
    QCOMPARE(work.PUNTAJE, db::Dec(4));
    QCOMPARE(work.CODIDENTPROV, QStringLiteral("Astillero Sur"));
    QCOMPARE(work.CODIDENTMOT, f.engine);
    // A work without a task keeps its minutes in the general run, unlike in the statistics below.
    const stats::CostRow& loose = rows.last();
    QCOMPARE(loose.TIPOMANTEN, 0);
    QCOMPARE(loose.CODIDENTTAM, 0);
    QCOMPARE(loose.TOTMINU, 1 * 1440 + 2 * 60 + 30);

    // the statistics' rows: no minutes without a task, no engine on an engine's row
    CostRun statistics(march(f, {.engine = f.engine}));
    // The run asks for one engine, which gives two works in the general load, but the statistics'
    // load returns all five.
    stats::loadWorks(statistics, {.statistics = true});
    QCOMPARE(statistics.size(), 5);   // no filters
    // The same loose work had 1590 minutes above.
    QCOMPARE(statistics.rows().last().TOTMINU, 0);
}

// A leg recorded without its arrival has used no fuel yet, whatever it holds: its
// row costs nothing.
void TestCostRows::legNotArrivedUsedNoFuel()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // 25 litres at 2.000 would cost 50 if the leg counted as used.
    QVERIFY(addFuelLeg(f.voyage, day(20, 3), f.olivos, f.colonia, "25.0", "2.000"));
    VIA::FECHALLEGADA = 0;
    VIA::HORALLEGADA = 0;
    // The two cleared fields have to reach the stored record, because the loader reads the file. A
    // refused update ends the test here rather than as a puzzling row further down.
    QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    CostRun run(march(f));
    stats::loadFuel(run);
    // The open leg, dated the 20th, stands between those of the 10th and the 31st.
    QCOMPARE(descriptions(run), (QStringList{kFuel, kNoFuel, kNoFuel}));
    QCOMPARE(run.rows()[1].FECHA, day(20, 3));
    QCOMPARE(run.rows()[1].PRECIO, db::Dec(0));
}

// The type is a text because the ids aren't known yet: "repairs" and "hull" are looked up in the
// fleet, numbers are taken as they are. In the chain by concept every row has a class and type 0.
// In the chain by type, expenses keep their class and gain a type, while works have class 0.
void TestCostRows::chainsByConceptAndType_data()
{
    QTest::addColumn<CostChainKind>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("classes");   // CENTROGASTO of each row
    QTest::addColumn<QList<int>>("types");     // TIPOMANTEN of each row, by name below

    // classes: 1 fuel, 5 repairs, 6 mooring (the fleet adds them in that order after fuel)
    QTest::newRow("all concepts")
        << CostChainKind::ByConcept << "0"
        << QStringList{kFuel, kNoFuel, "Gasto motor", "Gasto pata", "Gasto filtro", "Gasto generador", "Gasto radio",
                       "Gasto travesía", "Gasoil extra", "Trabajo motor", "Trabajo pata", "Trabajo filtro gen",
                       "Trabajo radio"}
        << QList<int>{1, 1, 2, 2, 2, 2, 3, 3, 1, 2, 2, 3, 3} << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Concept 1 joins the fuel legs with the expense entered under the same concept.
    QTest::newRow("fuel") << CostChainKind::ByConcept << "1" << QStringList{kFuel, kNoFuel, "Gasoil extra"}
                          << QList<int>{1, 1, 1} << QList<int>{0, 0, 0};
    QTest::newRow("repairs: no fuel")
        << CostChainKind::ByConcept << "repairs"
        << QStringList{"Gasto motor", "Gasto pata", "Gasto filtro", "Gasto generador", "Trabajo motor",
                       "Trabajo pata"}
        << QList<int>{2, 2, 2, 2, 2, 2} << QList<int>{0, 0, 0, 0, 0, 0};
    // The loose work is listed here with type 0, though the chain by concept leaves it out. The
    // expense of concept 1 is missing from this chain.
    QTest::newRow("all maintenance types")
        << CostChainKind::ByMaintenanceType << "0"
        << QStringList{"Gasto motor", "Gasto pata", "Gasto filtro", "Gasto generador", "Gasto radio",
                       "Gasto travesía", "Trabajo motor", "Trabajo pata", "Trabajo filtro gen", "Trabajo radio",
                       "Trabajo suelto"}
        << QList<int>{2, 2, 2, 2, 3, 3, 0, 0, 0, 0, 0} << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 0};
    // None of the fleet's expenses has this type, so only works remain.
    QTest::newRow("hull care") << CostChainKind::ByMaintenanceType << "hull"
                               << QStringList{"Trabajo filtro gen", "Trabajo radio"} << QList<int>{0, 0}
                               << QList<int>{2, 2};
}

void TestCostRows::chainsByConceptAndType()
{
    QFETCH(CostChainKind, kind);
    QFETCH(QString, type);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, classes);
    QFETCH(QList<int>, types);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const qint32 chosen = type == "repairs" ? f.repairs : type == "hull" ? f.hullCare : type.toInt();
    CostRun run(march(f, {}, chosen));
    // Fuel has a concept but no maintenance type, so it belongs only to the chain by concept.
    if (kind == CostChainKind::ByConcept)
        stats::loadFuel(run);
    stats::loadExpenses(run, {.kind = kind});
    stats::loadWorks(run, {.kind = kind});
    QCOMPARE(descriptions(run), expected);
    // concept numbers and type ids of the fleet: fuel 1, repairs 2, mooring 3; engine care 1, hull care 2
    QCOMPARE(f.repairs, 2);
    QCOMPARE(f.mooring, 3);
    QCOMPARE(f.engineCare, 1);
    // The row fields are collected as int so that they compare directly with the columns of the
    // data table.
    QList<int> gotClasses, gotTypes;
    for (const stats::CostRow& row : run.rows()) {
        gotClasses << row.CENTROGASTO;
        gotTypes << row.TIPOMANTEN;
    }
    QCOMPARE(gotClasses, classes);
    QCOMPARE(gotTypes, types);
}

void TestCostRows::aCancelledLoaderKeepsItsRows()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    CostRun run(march(f));
    stats::loadFuel(run);
    // The hook applies to every process, not just to this run. It presses the cancel button while
    // the loader is working, as a user would.
    ui::Process::setBatchHook([](ui::Process& p) { p.progressWindow()->cancelButton()->click(); });
    const stats::LoaderOutcome outcome = stats::loadExpenses(run);
    // Taken out before the first check: QCOMPARE leaves the function on failure, and a hook left
    // behind would cancel the loaders of the tests that follow.
    ui::Process::setBatchHook({});
    QCOMPARE(outcome, ui::Process::Outcome::Cancelled);
    QCOMPARE(descriptions(run), (QStringList{kFuel, kNoFuel}));   // the rows so far stay

    CostRun empty(march(f));
    // A copy of the parameters, so that only the period changes: January 2030, in which the fleet
    // has no works.
    CostRunParameters p = empty.parameters();
    p.from = day(1, 1, 2030);
    p.to = day(31, 1, 2030);
    CostRun none(p);
    QCOMPARE(stats::loadWorks(none), ui::Process::Outcome::Empty);
    // Exactly one message in the whole test: the empty period reports itself, while cancelling
    // stays silent.
    QCOMPARE(fixture.port().messages().size(), 1);   // message 22
}

// The loaders read through the same global record buffers that a form may be editing. The test
// leaves a half-typed value in three of them and expects to find it after a full load, filtered by
// engine and leg so that those files are read too.
void TestCostRows::buffersStayAsTheyWere()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GASTOS.clear();
    GSA::DESCRIPCION = QStringLiteral("en un formulario");
    MOTORES.clear();
    MOT::MARCA = QStringLiteral("editando");
    TRABAJOS.clear();
    TRA::DESCRIPCION = QStringLiteral("a medias");
    CostRun run(march(f, {.engine = f.engine, .leg = f.leg}));
    loadGeneral(run);
    QCOMPARE(GSA::DESCRIPCION.get(), QStringLiteral("en un formulario"));
    QCOMPARE(MOT::MARCA.get(), QStringLiteral("editando"));
    QCOMPARE(TRA::DESCRIPCION.get(), QStringLiteral("a medias"));
}

void TestCostRows::readInKeyOrders()
{
    CostRun run({});
    // Appends a row with only the fields that the three orders look at.
    const auto add = [&](quint16 klass, qint32 type, qint32 date, const char* text) {
        stats::CostRow r;
        r.CENTROGASTO = klass;
        r.TIPOMANTEN = type;
        r.FECHA = date;
        r.DESCRIPCION = QString::fromUtf8(text);
        run.append(r);
    };
    add(3, 0, 10, "b");
    add(0, 2, 5, "Zeta");
    add(3, 0, 10, "a");
    add(0, 0, 10, "Álamo");
    add(3, 0, 10, "a");   // equal keys: appended order
    stats::CostRow longText;
    // Sixty characters, to see append() cut the stored text to 50. Class, type and date keep their
    // defaults, which puts this row first in the unfiltered orders below.
    longText.DESCRIPCION = QString(60, QLatin1Char('x'));
    run.append(longText);
    QCOMPARE(run.rows().last().DESCRIPCION.size(), 50);
    // The orders return pointers to rows, so the run has to outlive them. Five characters are
    // enough to tell the rows apart and shorten the long one to "xxxxx".
    const auto texts = [](const QList<const stats::CostRow*>& rows) {
        QStringList out;
        for (const stats::CostRow* r : rows)
            out << r->DESCRIPCION.left(5);
        return out;
    };
    // Equal dates are ordered by description, and the accent doesn't push Álamo behind b as a
    // comparison by character code would.
    QCOMPARE(texts(run.inOrder(stats::CostOrder::ByDate)), (QStringList{"xxxxx", "Zeta", "a", "a", "Álamo", "b"}));
    // Class first, then date, which puts Zeta of day 5 before Álamo of day 10. The description is
    // no key here: b, a, a stay as they were appended.
    QCOMPARE(texts(run.inOrder(stats::CostOrder::ByClass)), (QStringList{"xxxxx", "Zeta", "Álamo", "b", "a", "a"}));
    // The condition drops the long row, which has no date. The four rows of type 0 share a date
    // and keep their appended order; Zeta, of type 2, comes last.
    QCOMPARE(texts(run.inOrder(stats::CostOrder::ByMaintenanceType, [](const stats::CostRow& r) { return r.FECHA > 0; })),
             (QStringList{"b", "a", "Álamo", "a", "Zeta"}));
}

// The class with Q_OBJECT is declared in a source file, not a header, so the code moc generates
// for it has to be included after it.
KELN_TEST_MAIN(TestCostRows)
#include "tst_cost_rows.moc"

// The measure of a voyage: a leg's figures, a voyage's start, end, duration and
// sums, the totals of several voyages, and the reading of the stored records.
#include "stats/voyage_measure.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "voyages/tests/voyage_data.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "testsupport/fixture.h"

#include <QTest>

using db::Dec;
using stats::LegRecord;
using stats::VoyageRecords;
using voyages::Moment;

// QTest keeps data columns in QVariant, which needs these types declared. The macro must stand at
// global scope, ahead of the first addColumn or QFETCH that names them.
Q_DECLARE_METATYPE(stats::LegRecord)
Q_DECLARE_METATYPE(QList<stats::LegRecord>)

namespace {

// For literals that are valid numbers: the parse result is dereferenced without a check.
Dec dec(const char* text) { return *Dec::parse(QString::fromLatin1(text)); }
// Brings a value to two decimals before it becomes text, so that 15 and 15.000 both compare as
// "15.00".
QString text2(const Dec& d) { return d.rescaled(2).toString(); }

// Day 1 of the small calendar the tests write in; at() counts from here.
const qint32 kDay = db::dayNumber(2005, 3, 1);

// A moment as "D hh:mm": day D of March 2005 ("" or "-": none).
Moment at(const char* when)
{
    const QString s = QString::fromLatin1(when);
    if (s.isEmpty() || s == QLatin1String("-"))
        return {};
    const QStringList parts = s.split(QLatin1Char(' '));
    const QTime time = QTime::fromString(parts.at(1), QStringLiteral("hh:mm"));
    // Day 1 is kDay itself, hence the minus one: "3 08:30" gives kDay + 2, which is 3 March.
    return {kDay + parts.at(0).toInt() - 1, db::timeOf(time)};
}

// Filled by position, so the order of the fields is part of every row below. Whatever is left out
// at the end takes its default: {"1 13:00"} is a leg that has departed and not arrived, with
// readings, fuel and price at zero.
struct LegText {
    const char* departure;
    const char* arrival = "-";
    const char* real = "-";
    const char* counter = "0 0";       // at departure, at arrival
    const char* hours = "0 0";         // hour meter at departure, at arrival
    const char* fuel = "0";
    const char* price = "0";
};

// Builds the record in memory, so the measuring can be tested without stored tables. The counter
// and hour meter texts each hold two numbers parted by one space: "100 130" is 100 at departure
// and 130 at arrival.
LegRecord legOf(const LegText& t)
{
    LegRecord l;
    const Moment dep = at(t.departure);
    // The planned departure is part of the leg's key; the real one is a separate field. The
    // leading 1 matches the number voyage() gives its records.
    l.key = {1, 7, dep.date, dep.time};
    l.arrival = at(t.arrival);
    l.realDeparture = at(t.real);
    const QStringList counter = QString::fromLatin1(t.counter).split(QLatin1Char(' '));
    const QStringList hours = QString::fromLatin1(t.hours).split(QLatin1Char(' '));
    l.counterAtDeparture = *Dec::parse(counter.at(0));
    l.counterAtArrival = *Dec::parse(counter.at(1));
    l.hoursAtDeparture = *Dec::parse(hours.at(0));
    l.hoursAtArrival = *Dec::parse(hours.at(1));
    l.fuel = dec(t.fuel);
    l.fuelPrice = dec(t.price);
    return l;
}

VoyageRecords voyage(const char* header, QList<LegRecord> legs, int crew = 0, const char* expenses = "0")
{
    VoyageRecords r;
    r.voyage = 1;
    r.header = at(header);
    r.legs = std::move(legs);
    r.crew = crew;
    r.expenses = dec(expenses);
    return r;
}

QString dhm(const stats::DaysHoursMinutes& d)
{
    return QStringLiteral("%1 %2 %3").arg(d.days).arg(d.hours).arg(d.minutes);
}

} // namespace

class VoyageMeasureTest : public QObject {
    Q_OBJECT
private slots:
    void leg_data();
    void leg();
    void voyageStartAndDuration_data();
    void voyageStartAndDuration();
    void arrivedLegsOnly();
    void totals();
    void emptyTotals();
    void readsStoredRecordsAndKeepsBuffers();
};

// Times and hour meter readings are written h.mm, where the digits after the point are minutes.
// Speed and fuel per hour divide by engine time, not by time under way.
void VoyageMeasureTest::leg_data()
{
    QTest::addColumn<LegRecord>("record");
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<QString>("underWay");   // h.mm
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("engine");     // h.mm
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("fuelPerHour");
    QTest::addColumn<QString>("distancePerFuel");
    QTest::addColumn<QString>("fuelCost");

    QTest::newRow("22:00 to 02:30 next day") << legOf({"10 22:00", "11 02:30"}) << true << "4.30" << "0.00" << "0.00"
                                             << "0.00" << "0.00" << "0.00" << "0.00";
    // Counted from the real departure, 10:15 to 12:00 is 1 h 45 min; the planned 09:00 would have
    // given 3.00.
    QTest::newRow("real departure used") << legOf({"1 09:00", "1 12:00", "1 10:15"}) << true << "1.45" << "0.00"
                                         << "0.00" << "0.00" << "0.00" << "0.00" << "0.00";
    // From 120 h 45 min to 123 h 15 min is 2 h 30 min, or 2.5 hours: 30 / 2.5 = 12 for speed, 10 /
    // 2.5 = 4 for fuel per hour, 30 / 10 = 3 for distance per fuel and 10 × 1.5 = 15 for cost.
    QTest::newRow("120.45 to 123.15 over 30")
        << legOf({"1 09:00", "1 12:00", "-", "100 130", "120.45 123.15", "10", "1.5"}) << true << "3.00" << "30.00"
        << "2.30" << "12.00" << "4.00" << "3.00" << "15.00";
    // Without engine time the two figures that divide by it are zero, while distance per fuel, 20
    // / 5, still holds.
    QTest::newRow("closing reading 0: no engine time")
        << legOf({"1 09:00", "1 10:00", "-", "0 20", "50.00 0", "5"}) << true << "1.00" << "20.00" << "0.00" << "0.00"
        << "0.00" << "4.00" << "0.00";
    // The meter shows an hour and the fuel would cost 6.00, yet without an arrival all of it stays
    // at zero.
    QTest::newRow("not arrived: counts for nothing")
        << legOf({"1 09:00", "-", "-", "5210 0", "10 11", "4", "1.5"}) << false << "0.00" << "0.00" << "0.00" << "0.00"
        << "0.00" << "0.00" << "0.00";
    // The engine ran 35 minutes: 25 × 60 / 35 = 42.857 gives 42.86, and 25 / 7 = 3.571 gives 3.57.
    // The cost, 7 × 1.235 = 8.645, lies exactly halfway and goes up to 8.65.
    QTest::newRow("quotients rounded half away from zero")
        << legOf({"1 09:00", "1 10:00", "-", "0 25", "1.00 1.35", "7", "1.235"}) << true << "1.00" << "25.00" << "0.35"
        << "42.86" << "12.00" << "3.57" << "8.65";
}

void VoyageMeasureTest::leg()
{
    QFETCH(LegRecord, record);
    const stats::LegMeasure m = stats::measureLeg(record);
    QTEST(m.arrived, "arrived");
    QTEST(text2(m.figures.hoursUnderWay()), "underWay");
    QTEST(text2(m.figures.distance), "distance");
    QTEST(text2(m.figures.engineHours()), "engine");
    QTEST(text2(m.figures.speed()), "speed");
    QTEST(text2(m.figures.fuelPerHour()), "fuelPerHour");
    QTEST(text2(m.figures.distancePerFuel()), "distancePerFuel");
    QTEST(text2(m.figures.fuelCost), "fuelCost");
}

// Duration runs from the start of the voyage to the arrival of its last leg, so time spent between
// legs counts as well.
void VoyageMeasureTest::voyageStartAndDuration_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QList<LegRecord>>("legs");
    QTest::addColumn<QString>("start");      // "D hh:mm"
    QTest::addColumn<QString>("duration");   // "days hours minutes", "none"

    // 46 h 30 min in all, the two hours between the legs included: one day, 22 hours and 30
    // minutes.
    QTest::newRow("01/03 10:00 to 03/03 08:30")
        << "1 10:00" << QList<LegRecord>{legOf({"1 10:00", "2 18:00"}), legOf({"2 20:00", "3 08:30"})} << "1 10:00"
        << "1 22 30";
    QTest::newRow("real departure of the first leg")
        << "1 10:00" << QList<LegRecord>{legOf({"1 10:00", "1 14:00", "1 11:15"})} << "1 11:15" << "0 2 45";
    // Only the first leg's real departure moves the start. The second leg's 13:40 changes nothing:
    // 10:00 to 15:00 is five hours.
    QTest::newRow("real departure of a later leg unused")
        << "1 10:00" << QList<LegRecord>{legOf({"1 10:00", "1 12:00"}), legOf({"1 13:00", "1 15:00", "1 13:40"})}
        << "1 10:00" << "0 5 0";
    // The first leg's arrival does not stand in for the missing last one.
    QTest::newRow("last leg not arrived: no duration")
        << "1 10:00" << QList<LegRecord>{legOf({"1 10:00", "1 12:00"}), legOf({"1 13:00"})} << "1 10:00" << "none";
    QTest::newRow("without legs") << "1 10:00" << QList<LegRecord>{} << "1 10:00" << "none";
}

void VoyageMeasureTest::voyageStartAndDuration()
{
    QFETCH(QString, header);
    QFETCH(QList<LegRecord>, legs);
    QFETCH(QString, start);
    QFETCH(QString, duration);
    const stats::VoyageMeasure v = stats::measureVoyage(voyage(header.toLatin1().constData(), legs));
    QCOMPARE(v.start, at(start.toLatin1().constData()));
    // The duration is optional, so its presence is tested before duration() is asked to split it.
    QCOMPARE(v.durationMinutes ? dhm(v.duration()) : QStringLiteral("none"), duration);
    // Legs that have not arrived stay in the list; they are kept out of the sums, not out of the
    // voyage.
    QCOMPARE(v.legs.size(), legs.size());
}

void VoyageMeasureTest::arrivedLegsOnly()
{
    // Three legs of 20 minutes make an hour, not 0.57 nor 1.02; the leg still
    // under way adds nothing, whatever readings at arrival it holds.
    const stats::VoyageMeasure v = stats::measureVoyage(voyage(
        "1 10:00",
        {legOf({"1 10:00", "1 10:20", "-", "0 5", "10.00 10.20", "1.5", "2"}),
         legOf({"1 11:00", "1 11:20", "-", "5 10", "10.20 10.40", "1.5", "2"}),
         legOf({"1 12:00", "1 12:20", "-", "10 15", "10.40 11.00", "1.5", "2"}),
         legOf({"1 13:00", "-", "-", "15 0", "11.00 12.00", "2", "2"})},
        2, "41.00"));
    QCOMPARE(text2(v.all.hoursUnderWay()), QStringLiteral("1.00"));
    QCOMPARE(text2(v.all.distance), QStringLiteral("15.00"));
    // The readings give 20 minutes three times, the last from 10.40 to 11.00 across the full hour.
    // Minutes are summed as whole numbers and turned into h.mm only for display.
    QCOMPARE(v.all.engineMinutes, 60);
    QCOMPARE(text2(v.all.fuel), QStringLiteral("4.50"));
    QCOMPARE(text2(v.cost()), QStringLiteral("50.00"));   // 4.5 × 2 + 41
    // Only the expenses are shared out, 41 / 2; the 9.00 of fuel is not.
    QCOMPARE(text2(v.expensesPerMember()), QStringLiteral("20.50"));
    QVERIFY(!v.durationMinutes);
    QVERIFY(!v.legs.last().arrived);

    // No crew means a share of zero instead of a division by zero, and a voyage without legs still
    // costs its expenses.
    const stats::VoyageMeasure noCrew = stats::measureVoyage(voyage("1 10:00", {}, 0, "30.00"));
    QCOMPARE(text2(noCrew.expensesPerMember()), QStringLiteral("0.00"));
    QCOMPARE(text2(noCrew.cost()), QStringLiteral("30.00"));
}

void VoyageMeasureTest::totals()
{
    stats::MeasureTotals t;
    // 50 minutes, 20 h 0 min and 10 h 40 min: minutes carry into hours, hours into days
    t.add(stats::measureVoyage(voyage("1 10:00", {legOf({"1 10:00", "1 10:50", "-", "0 10", "0 0.50", "12.5", "1"})}, 2)));
    t.add(stats::measureVoyage(voyage("2 08:00", {legOf({"2 08:00", "3 04:00", "-", "0 20", "0 1.00", "10.3", "1"})}, 3)));
    t.add(stats::measureVoyage(voyage("4 08:00", {legOf({"4 08:00", "4 18:40"})}, 3, "9.20")));
    QCOMPARE(t.voyages, 3);
    // 50 + 1200 + 640 = 1890 minutes, or 31 h 30 min.
    QCOMPARE(dhm(t.duration()), QStringLiteral("1 7 30"));
    QCOMPARE(text2(t.all.fuel), QStringLiteral("22.80"));
    // 2.67 is rounded to the nearest whole person, not cut to 2.
    QCOMPARE(t.averageCrew(), 3);   // 8 / 3
    // 50 + 60 = 110 minutes; the third voyage has no meter readings and adds none. Adding the h.mm
    // figures as decimals happens to give 1.50 too, so the speed below is what tells the two
    // apart.
    QCOMPARE(text2(t.all.engineHours()), QStringLiteral("1.50"));
    QCOMPARE(text2(t.all.speed()), QStringLiteral("16.36"));          // 30 × 60 / 110
    QCOMPARE(text2(t.cost), QStringLiteral("32.00"));                 // 12.5 + 10.3 + 9.2
    // 32 / 3, with all three voyages counted, the one without engine time among them.
    QCOMPARE(text2(t.costPerVoyage()), QStringLiteral("10.67"));
    QCOMPARE(text2(t.costPerEngineHour()), QStringLiteral("17.45"));  // 32 × 60 / 110
    QCOMPARE(text2(t.expensesPerMember()), QStringLiteral("1.15"));   // 9.2 / 8

    QCOMPARE(dhm(stats::splitMinutes(90)), QStringLiteral("0 1 30"));
    QCOMPARE(dhm(stats::splitMinutes(30 * 60)), QStringLiteral("1 6 0"));
}

// Every divisor is zero here: voyages, engine time, fuel. The averages must answer zero, since a
// summary of no voyages asks for them all the same.
void VoyageMeasureTest::emptyTotals()
{
    const stats::MeasureTotals t;
    QCOMPARE(t.averageCrew(), 0);
    QCOMPARE(text2(t.costPerVoyage()), QStringLiteral("0.00"));
    QCOMPARE(text2(t.costPerEngineHour()), QStringLiteral("0.00"));
    QCOMPARE(text2(t.all.speed()), QStringLiteral("0.00"));
    QCOMPARE(text2(t.all.distancePerFuel()), QStringLiteral("0.00"));
    QCOMPARE(dhm(t.duration()), QStringLiteral("0 0 0"));
}

void VoyageMeasureTest::readsStoredRecordsAndKeepsBuffers()
{
    test::Fixture fixture;
    const qint32 boat = voyagetest::addBoat(QStringLiteral("Alba"), "0", "0", 0);
    const qint32 port = voyagetest::addPlace(QStringLiteral("Tigre"));
    const qint32 t10 = db::timeOf(10, 0);
    const qint32 voyage = voyagetest::addVoyage(boat, kDay, t10, QStringLiteral("Delta"));
    // A second voyage of the same boat, starting at the same moment. Its leg of eight hours must
    // not enter the figures of the first.
    const qint32 other = voyagetest::addVoyage(boat, kDay, t10, QStringLiteral("Otra"));
    QVERIFY(voyage > 0 && other > 0);
    QVERIFY(voyagetest::addLeg({{voyage, port, kDay, t10}, port, kDay, db::timeOf(12, 0), "100", "10.00", 0}, false));
    QVERIFY(voyagetest::addLeg({{voyage, port, kDay + 1, t10}, port, kDay + 1, db::timeOf(11, 0), "130", "12.00", 0},
                               false));
    QVERIFY(voyagetest::addLeg({{other, port, kDay, t10}, port, kDay, db::timeOf(18, 0), "0", "0", 0}, false));
    // The legs' closing readings and fuel, as the leg windows leave them.
    for (const qint32 day : {kDay, kDay + 1}) {
        // The key goes into an emptied buffer, the record is fetched by it, and only then changed
        // and updated; the update is given the version of the record as it now stands.
        VIAJESTRA.clear();
        voyages::putLegKey({voyage, port, day, t10});
        QCOMPARE(Access::VIAJESTRA.Fetch(VIA::PORVIAJE), sys::Benign);
        // Closing readings are set from the opening ones, 100 to 120 and 130 to 150. Distance is
        // their difference, so the two legs make 40 although the counter moved 10 between them.
        VIA::KMSUSO = VIA::KMINICIAL.get() + Dec(20);
        // 10.00 to 12.00 is two hours, so the two legs add up to the 240 minutes checked below.
        VIA::TOTALHRS = VIA::HRSINICIAL.get() + Dec(2);
        VIA::COMBCONSUMO = Dec(15);
        VIA::PRECOMB = dec("1.100");
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    }
    for (int i = 0; i < 2; ++i) {
        VIAJESPASA.clear();
        PAS::CODIDENTVIAJE = voyage;
        PAS::CARGO = i + 1;
        QCOMPARE(Access::VIAJESPASA.Insert(), sys::Benign);
    }
    for (const char* price : {"10.50", "4.25"}) {
        GASTOS.clear();
        GSA::CODIDENT = boat;
        GSA::CODIDENTVIAJE = voyage;
        GSA::PRECIO = dec(price);
        QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
    }

    // What another window holds in the buffers stays there.
    VIAJESTRA.clear();
    // These values are never stored. They stand for a record being edited elsewhere, and the
    // checks at the end find them changed if the reading does not put the buffers back.
    VIA::CODIDENTVIAJE = 999;
    VIA::KMSUSO = Dec(7);
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = 998;
    GASTOS.clear();
    GSA::DESCRIPCION = QStringLiteral("en edición");
    VIAJESCAB.clear();
    // The voyage to measure is taken from this buffer, so its number, date and time must be in
    // place before readVoyageInBuffer runs.
    VCB::CODIDENTVIAJE = voyage;
    VCB::FECHA = kDay;
    VCB::HORA = t10;

    const stats::VoyageMeasure v = stats::measureVoyage(stats::readVoyageInBuffer());
    QCOMPARE(v.crew, 2);
    QCOMPARE(v.legs.size(), 2);
    QCOMPARE(text2(v.all.distance), QStringLiteral("40.00"));
    QCOMPARE(v.all.engineMinutes, 240);
    QCOMPARE(text2(v.all.fuel), QStringLiteral("30.00"));
    QCOMPARE(text2(v.expenses), QStringLiteral("14.75"));
    // Fuel 30 × 1.100 = 33.00 plus expenses 10.50 + 4.25 = 14.75.
    QCOMPARE(text2(v.cost()), QStringLiteral("47.75"));
    // The arrival of the second day's leg. From 10:00 on the first day that is 25 hours, one day
    // and one hour.
    QCOMPARE(v.end, (Moment{kDay + 1, db::timeOf(11, 0)}));
    QCOMPARE(dhm(v.duration()), QStringLiteral("1 1 0"));

    QCOMPARE(VIA::CODIDENTVIAJE.get(), 999);
    QCOMPARE(text2(VIA::KMSUSO.get()), QStringLiteral("7.00"));
    QCOMPARE(PAS::CODIDENTVIAJE.get(), 998);
    QCOMPARE(GSA::DESCRIPCION.get(), QStringLiteral("en edición"));
}

KELN_TEST_MAIN(VoyageMeasureTest)
#include "tst_voyage_measure.moc"

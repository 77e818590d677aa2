// Moving a voyage in time and carrying out a plan: every dated row of the voyage
// moves together or not at all, the questions of "Realizar" and what each answer
// leaves, and a program killed while it carries a plan out.
#include "planned_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "voyages/official_crew_list.h"
#include "voyages/planned_carry_out.h"
#include "voyages/shift_voyage_dates.h"
#include "voyages/voyage_write.h"

#include "platform/db/one_transaction.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/written.h"

#include <QTest>

using namespace plannedtest;
using voyages::LegKey;
using voyagetest::LegRows;
using voyagetest::rowsOf;

Q_DECLARE_METATYPE(voyagetest::LegRows)

namespace {

const QString kTitle = QStringLiteral("Confirmar realización de la travesía");
const QString kConfirm = QStringLiteral("Confirma la realización de esta travesía?");
const QString kMakeCurrent = QStringLiteral("Quiere que esta travesía sea la travesía actual?");
const QString kDone = QStringLiteral("Travesía lista para realizar, dejó de estar planificada!");

LegKey movedBy(LegKey k, qint32 days)
{
    k.date += days;
    return k;
}

int entriesAt(qint32 voyage, qint32 date, qint32 time, qint32 place)
{
    return voyagetest::countWhere(VIAJESDET, [&] {
        return VDT::CODIDENTVIAJE.get() == voyage && VDT::FECHA.get() == date && VDT::HORA.get() == time &&
               VDT::CODLUGAR.get() == place;
    });
}

// The stamps with the embarkation time of the first leg's rows and the header
// changed (the plan's other rows are at other times).
Stamps withEmbarkationAt(Stamps s, qint64 from, qint64 to)
{
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (!it.key().startsWith(QLatin1String("t:")) || it.key().contains(QLatin1Char(' ')))
            continue;
        for (qint64& v : it.value())
            if (v == from)
                v = to;
        std::sort(it.value().begin(), it.value().end());
    }
    return s;
}

} // namespace

class PlannedRulesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Store::setLockWait(200); }

    void shiftMovesEveryDate_data();
    void shiftMovesEveryDate();
    void shiftToADepartureMoment();
    void carryOut_data();
    void carryOut();
    void carriedOutPlanDeclaresTheBoatsEquipment_data();
    void carriedOutPlanDeclaresTheBoatsEquipment();
    void noLongerAPlanChangesNothing();
    void voyageUnderWayThatCannotBeReadIsNoneToStandAside();
    void killedCarryOutLeavesAllOrNothing();
};

void PlannedRulesTest::shiftMovesEveryDate_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("secondAfter");
    QTest::addColumn<bool>("backHome");
    QTest::newRow("three days later") << 3 << 1 << false;
    QTest::newRow("four days back") << -4 << 1 << false;
    // a leg would land on the other's departure if they moved in the wrong order
    QTest::newRow("forward onto the next leg's departure") << 3 << 3 << true;
    QTest::newRow("back onto the earlier leg's departure") << -3 << 3 << true;
}

void PlannedRulesTest::shiftMovesEveryDate()
{
    QFETCH(int, days);
    QFETCH(int, secondAfter);
    QFETCH(bool, backHome);
    test::Fixture fixture;
    const Plan p = addPlan({}, voyagetest::day(10, 6, 2026), 2, secondAfter, backHome);
    const Plan other = addPlan(p, voyagetest::day(12, 6, 2026));
    const Stamps before = stampsOf(p.voyage);
    const Stamps otherBefore = stampsOf(other.voyage);

    QVERIFY(voyages::shiftVoyageDates(p.voyage, days));
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(stampsOf(p.voyage), shifted(before, days));
    QList<LegKey> movedKeys;
    for (const LegKey& k : p.legs)
        movedKeys << movedBy(k, days);
    for (const LegKey& k : p.legs) {
        QCOMPARE(rowsOf(movedBy(k, days)), voyagetest::fullLeg());
        if (!movedKeys.contains(k))
            QCOMPARE(rowsOf(k), LegRows{});
    }
    // the note and its file at the embarkation moment
    QCOMPARE(entriesAt(p.voyage, p.date + days, p.time, p.colonia), 1);
    QCOMPARE(stampsOf(other.voyage), otherBefore);
    QCOMPARE(legStates(p.voyage), (QStringList{"P", "P"}));   // state letters are the caller's
    QCOMPARE(VCB::CODIDENTVIAJE.get(), p.voyage);               // the header as written
    QCOMPARE(VCB::FECHA.get(), p.date + days);
}

// The live start of a plan: the first leg and what stood at the embarkation
// moment go to the moment the boat leaves; the rest moves by whole days.
void PlannedRulesTest::shiftToADepartureMoment()
{
    test::Fixture fixture;
    const Plan p = addPlan({}, voyagetest::day(10, 6, 2026));
    const Stamps before = stampsOf(p.voyage);
    const voyages::Moment departure{p.date + 2, hour(7, 15)};
    QVERIFY(voyages::shiftVoyageDates(p.voyage, 2, departure));
    QCOMPARE(stampsOf(p.voyage), withEmbarkationAt(shifted(before, 2), p.time, departure.time));
    QCOMPARE(rowsOf({p.voyage, p.olivos, departure.date, departure.time}), voyagetest::fullLeg());
    QCOMPARE(rowsOf(movedBy(p.legs[1], 2)), voyagetest::fullLeg());
    QCOMPARE(entriesAt(p.voyage, departure.date, departure.time, p.colonia), 1);
    QVERIFY(voyagetest::readVoyage(p.voyage));
    QCOMPARE(VCB::FECHA.get(), departure.date);
    QCOMPARE(VCB::HORA.get(), departure.time);
}

void PlannedRulesTest::carryOut_data()
{
    QTest::addColumn<int>("plannedFromToday");   // days from today to the plan's date
    QTest::addColumn<bool>("underWayElsewhere");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("legStates");
    QTest::addColumn<bool>("moved");   // to today
    QTest::addColumn<QStringList>("said");
    const QString underWay = QStringLiteral("Hay una travesía en curso: Regata (Otra).|"
                                            "¿Registrar esta travesía como realizada con sus fechas planificadas?");
    // made current, its first leg is under way and the next stays the plan's, ahead
    QTest::newRow("three days ago, made current")
        << -3 << false << QList<bool>{true, true} << "A" << QStringList{"A", "P"} << true
        << QStringList{kConfirm, kMakeCurrent, kDone};
    QTest::newRow("a future plan made current moves back")
        << 4 << false << QList<bool>{true, true} << "A" << QStringList{"A", "P"} << true
        << QStringList{kConfirm, kMakeCurrent, kDone};
    QTest::newRow("No to the first question") << -3 << false << QList<bool>{false} << "P" << QStringList{"P", "P"}
                                              << false << QStringList{kConfirm};
    QTest::newRow("No to the second: done at its dates")
        << -3 << false << QList<bool>{true, false} << "" << QStringList{"", ""} << false
        << QStringList{kConfirm, kMakeCurrent, kDone};
    QTest::newRow("another boat under way, Yes: done at its dates")
        << -3 << true << QList<bool>{true, true} << "" << QStringList{"", ""} << false
        << QStringList{kConfirm, underWay, kDone};
    QTest::newRow("another boat under way, No: nothing") << -3 << true << QList<bool>{true, false} << "P"
                                                         << QStringList{"P", "P"} << false
                                                         << QStringList{kConfirm, underWay};
}

void PlannedRulesTest::carryOut()
{
    QFETCH(int, plannedFromToday);
    QFETCH(bool, underWayElsewhere);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, state);
    QFETCH(QStringList, legStates);
    QFETCH(bool, moved);
    QFETCH(QStringList, said);
    test::Fixture fixture;
    const qint32 today = db::today();
    const Plan p = addPlan({}, today + plannedFromToday);
    if (underWayElsewhere) {
        const qint32 boat = voyagetest::addBoat(QStringLiteral("Otra"), "0", "0", 0);
        voyagetest::addVoyage(boat, today - 1, hour(8), QStringLiteral("Regata"), voyages::kUnderWay);
    }
    const Stamps before = stampsOf(p.voyage);
    const QList<int> rowsBefore = voyagetest::allRows();
    for (bool a : answers)
        fixture.port().answer({a});

    QCOMPARE(voyages::carryOutPlan(p.voyage), said.contains(kDone));
    QCOMPARE(fixture.port().texts(), said);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    for (const sys::Message& m : fixture.port().messages()) {
        if (m.buttons != sys::Buttons::YesNo)
            continue;
        QVERIFY2(m.defaultsToNo, qPrintable(m.text));
        QCOMPARE(m.caption, kTitle);
        QCOMPARE(m.icon, sys::Icon::Exclamation);
    }
    QCOMPARE(stateOf(p.voyage), state);
    QCOMPARE(plannedtest::legStates(p.voyage), legStates);
    QCOMPARE(stampsOf(p.voyage), moved ? shifted(before, -plannedFromToday) : before);
    QCOMPARE(voyagetest::allRows(), rowsBefore);
    if (moved) {
        QVERIFY(voyagetest::readVoyage(p.voyage));
        QCOMPARE(VCB::FECHA.get(), today);
    }
    // a voyage done departed as planned; one under way or planned has not yet
    QVERIFY(voyagetest::readLeg(moved ? movedBy(p.legs[0], -plannedFromToday) : p.legs[0]));
    QCOMPARE(VIA::FECREAPAR.get(), state.isEmpty() ? p.date : 0);
    QCOMPARE(VIA::HORREAMOT.get(), state.isEmpty() ? p.time : 0);
}

// A plan carried out meanwhile (from another window) is left as it is.
void PlannedRulesTest::noLongerAPlanChangesNothing()
{
    test::Fixture fixture;
    const Plan p = addPlan({}, db::today());
    QVERIFY(voyagetest::readVoyage(p.voyage));
    VCB::MARACTU = voyages::kDone;
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    QVERIFY(!voyages::carryOutPlan(p.voyage));
    QVERIFY(!voyages::writeCarriedOutPlan(p.voyage, voyages::PlanBecomes::Current, db::today() + 1));
    QCOMPARE(plannedtest::legStates(p.voyage), (QStringList{"P", "P"}));
    QVERIFY(fixture.port().isEmpty());
}

// The voyage under way (another boat's, stored last) cannot be read while the plan
// reads well: it is not taken for no voyage under way, so the plan is never made
// current beside it; the read says why and nothing is written.
void PlannedRulesTest::voyageUnderWayThatCannotBeReadIsNoneToStandAside()
{
    test::Fixture fixture;
    const qint32 today = db::today();
    const Plan p = addPlan({}, today - 3);
    {
        db::Transaction t;
        const qint32 boat = voyagetest::addBoat(QStringLiteral("Otra"), "0", "0", 0);
        for (int i = 0; i < 300; ++i)
            voyagetest::addVoyage(boat, today - 400 + i, hour(8), QStringLiteral("Hecha %1").arg(i));
        voyagetest::addVoyage(boat, today - 1, hour(8), QStringLiteral("Regata"), voyages::kUnderWay);
        QVERIFY(t.commit());
    }
    test::damageTable(VIAJESCAB, test::Damage::LastPage);
    fixture.port().answer({true, true});   // carry it out; and make it current, were it asked
    QVERIFY(!voyages::carryOutPlan(p.voyage));
    QCOMPARE(fixture.port().captions().last(), QStringLiteral("Error de Retribución"));
    QVERIFY(!fixture.port().texts().contains(kMakeCurrent));
    QCOMPARE(stateOf(p.voyage), QStringLiteral("P"));
    QCOMPARE(plannedtest::legStates(p.voyage), (QStringList{"P", "P"}));
}

// A program killed at any write of "Realizar" on a large plan leaves, once started
// again, the plan current with every date moved, or the plan as it was.
void PlannedRulesTest::killedCarryOutLeavesAllOrNothing()
{
    const qint32 today = voyagetest::day(14, 12, 2026);
    const qint32 planned = today - 5;
    int none = 0, all = 0;
    Plan p;
    Stamps before;
    const auto prepare = [&](test::Fixture& fixture) {
        p = boatAndPlaces();
        test::written(db::inOneTransaction(Access::VIAJESCAB, [&] {
            p = addPlan(p, planned, 30);
            return true;
        }));
        before = stampsOf(p.voyage);
        return QStringList{fixture.folder(), QString::number(p.voyage), QString::number(today)};
    };
    const auto check = [&](test::Fixture&, bool) {
        const Stamps after = stampsOf(p.voyage);
        if (stateOf(p.voyage) == QLatin1String("A")) {
            ++all;
            QCOMPARE(after, shifted(before, today - planned));
            QStringList states(30, QStringLiteral("P"));   // the legs after the first, still ahead
            states[0] = QStringLiteral("A");
            QCOMPARE(plannedtest::legStates(p.voyage), states);
        } else {
            ++none;
            QCOMPARE(stateOf(p.voyage), QStringLiteral("P"));
            QCOMPARE(after, before);
            QCOMPARE(plannedtest::legStates(p.voyage), QStringList(30, QStringLiteral("P")));
        }
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("planned_kill_worker"), prepare, check, 100000, 3));
    QCOMPARE(all, 1);
    QVERIFY(none >= 4);
}

// A plan whose header declares nothing (made before its boat had a GPS): carried
// out, as a voyage done or as the one under way, it declares what its boat has
// now, a VHF and a GPS, and its official crew list says so.
void PlannedRulesTest::carriedOutPlanDeclaresTheBoatsEquipment_data()
{
    QTest::addColumn<int>("becomes");
    QTest::newRow("done") << int(voyages::PlanBecomes::Done);
    QTest::newRow("under way") << int(voyages::PlanBecomes::Current);
}

void PlannedRulesTest::carriedOutPlanDeclaresTheBoatsEquipment()
{
    QFETCH(int, becomes);
    test::Fixture fixture;
    const Plan p = addPlan({}, db::today() + 2);
    BARCOS.clear();
    BAR::CODIDENT = p.boat;
    QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), sys::Benign);
    BAR::GPS = "X";
    test::written(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    QVERIFY(voyages::writeCarriedOutPlan(p.voyage, voyages::PlanBecomes(becomes), db::today()));
    QVERIFY(voyagetest::readVoyage(p.voyage));
    QCOMPARE((QStringList{VCB::VHF.get(), VCB::GPS.get(), VCB::RADAR.get(), VCB::ELEMSEGU.get().trimmed()}),
             (QStringList{"X", "X", "", "Costera"}));
    voyages::OfficialCrewList l;
    QVERIFY(voyages::readFirstLeg(p.voyage));
    QVERIFY(voyages::composeOfficialCrewList(voyages::keyOfLeg(), std::nullopt, l));
    QCOMPARE((QStringList{l.vhf, l.gps, l.radar}), (QStringList{"SI", "SI", "NO"}));
}

KELN_TEST_MAIN(PlannedRulesTest)
#include "tst_planned_rules.moc"

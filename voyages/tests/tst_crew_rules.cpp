// Who is on board when: the crew at embarkation brought up to date by the crew
// changes in the order they happened, and the official crew list printed from it.
#include "crew_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "voyages/crew_on_board.h"
#include "voyages/keln3.h"
#include "voyages/official_crew_list.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"

#include <QStandardPaths>
#include <QTest>

using namespace crewtest;
using voyages::LegKey;
using voyages::Moment;

namespace {

struct Change {
    int leg;           // 0..2
    const char* who;   // "ana", "beto", "carla"
    const char* kind;
    int dayOffset;     // from the voyage's first day
    int hours;
    int minutes = 0;
};

qint32 personOf(const Voyage& v, const QString& who)
{
    return who == QLatin1String("ana") ? v.ana : who == QLatin1String("beto") ? v.beto : v.carla;
}

void store(const Voyage& v, const QList<Change>& changes)
{
    for (const Change& c : changes)
        addChange(v.legs[c.leg], personOf(v, QString::fromLatin1(c.who)), c.kind, v.legs[0].date + c.dayOffset,
                  hour(c.hours, c.minutes), v.cook, 4, "Cocinero");
}

QStringList namesAboard(const Voyage& v, const Moment& at)
{
    QList<voyages::CrewMember> crew = voyages::crewOnBoard(v.voyage, at);
    voyages::sortByRank(crew);
    QStringList names;
    for (const voyages::CrewMember& m : crew)
        names << (m.person == v.ana ? "ana" : m.person == v.beto ? "beto" : "carla");
    return names;
}

QStringList printedTexts(const ui::ReportDocument& doc)
{
    QStringList texts;
    for (const ui::Page& page : doc.pages)
        texts << page.texts();
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(QList<Change>)

class CrewRulesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Store::setLockWait(200); }

    void crewOnBoard_data();
    void crewOnBoard();
    void voyageCrew_data();
    void voyageCrew();
    void editedChangeLeavesItselfOut();
    void documentAndAge_data();
    void documentAndAge();
    void officialCrewList();
    void officialCrewListDeclaresTheVoyage_data();
    void officialCrewListDeclaresTheVoyage();
    void officialCrewListHeadsWithTheLegsDeparture();
    void officialCrewListOfALegUnderWay_data();
    void officialCrewListOfALegUnderWay();
    void officialCrewListWithoutItsRow();
    void officialCrewListOfAnotherBoat();
    void procedurePrintsTheLegAndKeepsTheBuffers();
    void missingLegPrintsNothing();
    void pdfOfTheCrewList();
};

// Changes are stored on legs whose key order runs against time; the crew at a
// moment must follow time.
void CrewRulesTest::crewOnBoard_data()
{
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<int>("atDay");
    QTest::addColumn<int>("atHour");
    QTest::addColumn<int>("atMinute");
    QTest::addColumn<QStringList>("aboard");
    QTest::newRow("embarkation crew") << QList<Change>{} << 2 << 10 << 0 << QStringList{"ana", "beto"};
    QTest::newRow("left on leg 2, embarked on leg 1")
        << QList<Change>{{0, "carla", "E", 0, 12}, {1, "beto", "D", 1, 12}} << 2 << 10 << 0
        << QStringList{"ana", "carla"};
    QTest::newRow("embarked, left, embarked again")
        << QList<Change>{{0, "carla", "E", 0, 12}, {1, "carla", "D", 1, 12}, {2, "carla", "E", 2, 11}} << 2 << 12
        << 0 << QStringList{"ana", "beto", "carla"};
    QTest::newRow("left later than the moment")
        << QList<Change>{{0, "carla", "E", 0, 12}, {2, "carla", "D", 2, 12}} << 2 << 10 << 0
        << QStringList{"ana", "beto", "carla"};
    QTest::newRow("a change at the moment itself counts")
        << QList<Change>{{1, "carla", "E", 1, 10}} << 1 << 10 << 0 << QStringList{"ana", "beto", "carla"};
    QTest::newRow("one minute later does not")
        << QList<Change>{{1, "carla", "E", 1, 10, 1}} << 1 << 10 << 0 << QStringList{"ana", "beto"};
    QTest::newRow("leaving without having embarked changes nothing")
        << QList<Change>{{0, "carla", "D", 0, 12}} << 2 << 10 << 0 << QStringList{"ana", "beto"};
    QTest::newRow("any letter but E reads as leaving")
        << QList<Change>{{1, "beto", "X", 1, 12}} << 2 << 10 << 0 << QStringList{"ana"};
}

void CrewRulesTest::crewOnBoard()
{
    QFETCH(QList<Change>, changes);
    QFETCH(int, atDay);
    QFETCH(int, atHour);
    QFETCH(int, atMinute);
    QFETCH(QStringList, aboard);
    test::Fixture fixture;
    const Voyage v = addVoyage();
    store(v, changes);
    QCOMPARE(namesAboard(v, {v.legs[0].date + atDay, hour(atHour, atMinute)}), aboard);
}

// A voyage's crew is everyone who sailed any leg: the crew at embarkation and
// whoever a change embarked, each once, in hierarchy order (the cook, level 4,
// after the sailor, level 3), whoever left and whenever it is asked.
void CrewRulesTest::voyageCrew_data()
{
    QTest::addColumn<QList<Change>>("changes");
    QTest::addColumn<QStringList>("crew");
    QTest::newRow("embarkation crew") << QList<Change>{} << QStringList{"ana", "beto"};
    QTest::newRow("embarked on the last leg")
        << QList<Change>{{2, "carla", "E", 2, 12}} << QStringList{"ana", "beto", "carla"};
    QTest::newRow("left on the way: still sailed it")
        << QList<Change>{{1, "beto", "D", 1, 12}, {1, "carla", "E", 1, 12}} << QStringList{"ana", "beto", "carla"};
    QTest::newRow("embarked, left, embarked again: once")
        << QList<Change>{{0, "carla", "E", 0, 12}, {1, "carla", "D", 1, 12}, {2, "carla", "E", 2, 11}}
        << QStringList{"ana", "beto", "carla"};
    QTest::newRow("leaving without having embarked adds nobody")
        << QList<Change>{{0, "carla", "D", 0, 12}} << QStringList{"ana", "beto"};
    // Only who was on board between a leg's departure (10:00) and its arrival
    // (16:00) sailed: the last leg arrives on day 2 at 16:00.
    QTest::newRow("embarked after the last arrival: sailed nothing")
        << QList<Change>{{2, "carla", "E", 2, 17}} << QStringList{"ana", "beto"};
    QTest::newRow("embarked at the last arrival itself: sailed nothing")
        << QList<Change>{{2, "carla", "E", 2, 16}} << QStringList{"ana", "beto"};
    QTest::newRow("embarked at the port between legs: sails the next")
        << QList<Change>{{0, "carla", "E", 0, 18}} << QStringList{"ana", "beto", "carla"};
    QTest::newRow("embarked and left again at the port: sailed nothing")
        << QList<Change>{{0, "carla", "E", 0, 17}, {0, "carla", "D", 0, 19}} << QStringList{"ana", "beto"};
    QTest::newRow("left before the first departure: sailed nothing")
        << QList<Change>{{0, "beto", "D", 0, 9}} << QStringList{"ana"};
    QTest::newRow("embarked and left within a leg: sailed it")
        << QList<Change>{{1, "carla", "E", 1, 12}, {1, "carla", "D", 1, 14}} << QStringList{"ana", "beto", "carla"};
}

void CrewRulesTest::voyageCrew()
{
    QFETCH(QList<Change>, changes);
    QFETCH(QStringList, crew);
    test::Fixture fixture;
    const Voyage v = addVoyage();
    store(v, changes);
    QStringList names;
    for (const voyages::CrewMember& m : voyages::voyageCrew(v.voyage))
        names << (m.person == v.ana ? "ana" : m.person == v.beto ? "beto" : "carla");
    QCOMPARE(names, crew);
}

// A change being edited does not find itself among the earlier ones; an
// embarkation at a later time than the one stored is still the person's first.
void CrewRulesTest::editedChangeLeavesItselfOut()
{
    test::Fixture fixture;
    const Voyage v = addVoyage();
    const qint64 row = addChange(v.legs[0], v.carla, "E", v.legs[0].date, hour(12));
    const Moment later{v.legs[0].date, hour(13)};
    QVERIFY(voyages::aboardJustBefore(v.voyage, v.carla, later));
    QVERIFY(!voyages::aboardJustBefore(v.voyage, v.carla, later, row));
    QVERIFY(voyages::aboardJustBefore(v.voyage, v.ana, later, row));
    // two changes at one moment: the second does not see the first
    QVERIFY(!voyages::aboardJustBefore(v.voyage, v.carla, {v.legs[0].date, hour(12)}));
}

void CrewRulesTest::documentAndAge_data()
{
    QTest::addColumn<qint64>("identity");
    QTest::addColumn<QString>("passport");
    QTest::addColumn<QString>("document");
    QTest::newRow("both") << qint64(20123456) << "AB1" << "DU:20123456";
    QTest::newRow("passport") << qint64(0) << "AB1" << "PAS:AB1";
    QTest::newRow("neither") << qint64(0) << "" << "";
    QTest::newRow("passport of zero") << qint64(0) << "0" << "";
}

void CrewRulesTest::documentAndAge()
{
    QFETCH(qint64, identity);
    QFETCH(QString, passport);
    QFETCH(QString, document);
    QCOMPARE(voyages::identityDocument(identity, passport), document);
    const qint32 born = day(15, 6, 1970);
    QCOMPARE(voyages::ageOn(born, day(14, 6, 2010)), 39);
    QCOMPARE(voyages::ageOn(born, day(15, 6, 2010)), 40);
    QCOMPARE(voyages::ageOn(born, day(1, 5, 2010)), 39);
    QCOMPARE(voyages::ageOn(0, day(15, 6, 2010)), 0);
}

// On the third leg: Beto left on the second, Carla embarked on the first as the
// cook; equal levels go by position code.
void CrewRulesTest::officialCrewList()
{
    test::Fixture fixture;
    const Voyage v = addVoyage(day(14, 6, 2010));
    const qint32 mate = addPosition("Timonel", 1);   // same level as the skipper, higher code
    const qint32 dora = addPerson({"Dora Sosa"});
    addCrewRow(v.voyage, dora, mate, 1, "Timonel");
    store(v, {{0, "carla", "E", 0, 12}, {1, "beto", "D", 1, 12}});
    VIAJESROL.clear();
    VIR::CODIDENTVIAJE = v.voyage;
    VIR::CODLUGPARTIDA = v.legs[2].place;
    VIR::FECHAPARTIDA = v.legs[2].date;
    VIR::HORAPARTIDA = v.legs[2].time;
    VIR::LUGEMBA = "Puerto de Olivos";
    VIR::LUGDEST = "Carmelo";
    VIR::ITIIDA = "Canal Costanero";
    QCOMPARE(Access::VIAJESROL.Insert(), sys::Benign);

    voyages::OfficialCrewList l;
    QVERIFY(voyages::composeOfficialCrewList(v.legs[2], std::nullopt, l));
    QStringList names, positions;
    for (const voyages::CrewListLine& line : l.crew) {
        names << line.name;
        positions << line.position;
    }
    QCOMPARE(names, (QStringList{"Ana Ríos", "Dora Sosa", "Carla Paz"}));
    QCOMPARE(positions, (QStringList{"Patrón", "Timonel", "Cocinero"}));
    QCOMPARE(l.crew[0].document, QStringLiteral("DU:20123456"));
    QCOMPARE(l.crew[0].age, 39);   // the voyage began on 14/06/2010
    QCOMPARE(l.crew[0].address, QStringLiteral("Av. Libertador 100 - Olivos - Buenos Aires"));
    QCOMPARE(l.embarkation, QStringLiteral("Puerto de Olivos"));
    QCOMPARE(l.outward, QStringLiteral("Canal Costanero"));
    QCOMPARE(l.boatName, QStringLiteral("Gaviota"));
    // the boat has a VHF, but this voyage declared none
    QCOMPARE(l.vhf, QStringLiteral("NO"));
    QCOMPARE(l.gps, QStringLiteral("NO"));
    QCOMPARE(l.returnTime, QStringLiteral("16:00"));   // no estimate: the leg's arrival
    // the leg's departure unless told: on the second leg Beto was still aboard
    QVERIFY(voyages::composeOfficialCrewList(v.legs[2], Moment{v.legs[1].date, hour(11)}, l));
    QCOMPARE(l.crew.size(), 4);
}

// What the skipper entered for the voyage is what the authority reads: the
// voyage's own VHF, GPS and radar ticks (the boat has a VHF) and its estimated
// return, else the leg's arrival (the second leg is in at 16:00 on 06/01/2026).
void CrewRulesTest::officialCrewListDeclaresTheVoyage_data()
{
    QTest::addColumn<QString>("ticks");      // VHF, GPS, radar
    QTest::addColumn<qint32>("returnDay");   // the estimate's (0: none entered)
    QTest::addColumn<QStringList>("printed");   // VHF, GPS, radar, return date and time
    QTest::newRow("VHF and GPS ticked, return estimated")
        << "XX " << day(8, 1, 2026) << QStringList{"SI", "SI", "NO", "08/01/2026", "18:30"};
    QTest::newRow("nothing ticked, no estimate: the leg's arrival")
        << "   " << 0 << QStringList{"NO", "NO", "NO", "06/01/2026", "16:00"};
    QTest::newRow("radar only") << "  X" << day(7, 1, 2026) << QStringList{"NO", "NO", "SI", "07/01/2026", "18:30"};
}

void CrewRulesTest::officialCrewListDeclaresTheVoyage()
{
    QFETCH(QString, ticks);
    QFETCH(qint32, returnDay);
    QFETCH(QStringList, printed);
    test::Fixture fixture;
    const Voyage v = addVoyage(day(5, 1, 2026));
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = v.voyage;
    QCOMPARE(Access::VIAJESCAB.TryFetch(VCB::PORVIAJE), sys::Benign);
    VCB::VHF = ticks.mid(0, 1);
    VCB::GPS = ticks.mid(1, 1);
    VCB::RADAR = ticks.mid(2, 1);
    VCB::FECREGEST = returnDay;
    VCB::HORREGEST = returnDay > 0 ? hour(18, 30) : 0;
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);

    voyages::OfficialCrewList l;
    QVERIFY(voyages::composeOfficialCrewList(v.legs[1], std::nullopt, l));
    QCOMPARE((QStringList{l.vhf, l.gps, l.radar, l.returnDate, l.returnTime}), printed);
}

// The form handed to the authority is the leg's wherever it is printed from: the
// voyage set out on 05/01/2026 at 09:55, its second leg on 06/01/2026 at 10:00,
// and the list of the second leg printed from the voyages window is headed so.
void CrewRulesTest::officialCrewListHeadsWithTheLegsDeparture()
{
    test::Fixture fixture;
    const Voyage v = addVoyage(day(5, 1, 2026));
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = v.voyage;
    QCOMPARE(Access::VIAJESCAB.TryFetch(VCB::PORVIAJE), sys::Benign);
    VCB::HORA = hour(9, 55);
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    voyages::OfficialCrewList l;
    QVERIFY(voyages::composeOfficialCrewList(v.legs[1], std::nullopt, l));
    QCOMPARE((QStringList{l.date, l.time}), (QStringList{"06/01/2026", "10:00"}));

    QVERIFY(voyagetest::readLeg(v.legs[1]));
    KELN3::MOD::LUGPARROL = v.legs[1].place;
    KELN3::MOD::FECPARROL = v.legs[1].date;
    KELN3::MOD::HORPARROL = v.legs[1].time;
    ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolOficial"));
    const QStringList t = printedTexts(fixture.printing().lastPreview());
    QVERIFY(t.contains(QStringLiteral("06/01/2026")));
    QVERIFY(t.contains(QStringLiteral("10:00")));
    QVERIFY(!t.contains(QStringLiteral("09:55")));
    QVERIFY(!t.contains(QStringLiteral("05/01/2026")));
}

// A leg under way is keyed by the moment its window opened, 10:16:50; "Partir" was
// at 10:18:02, and Carla embarked at 10:17 in between. Once departed, the form is
// headed by the real departure and lists who was aboard then; before, by the
// moment planned, said so, and with the crew at that moment.
void CrewRulesTest::officialCrewListOfALegUnderWay_data()
{
    QTest::addColumn<bool>("departed");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("aboard");
    QTest::newRow("departed") << true << "10:18" << 3;
    QTest::newRow("not departed yet") << false << "10:16 (prevista)" << 2;
}

void CrewRulesTest::officialCrewListOfALegUnderWay()
{
    QFETCH(bool, departed);
    QFETCH(QString, time);
    QFETCH(int, aboard);
    test::Fixture fixture;
    const Voyage v = addVoyage(day(5, 1, 2026));
    const LegKey leg{v.voyage, v.olivos, v.legs[2].date, db::timeOf(10, 16, 50)};
    voyagetest::addLeg({leg, v.carmelo, 0, 0}, false);
    QVERIFY(voyagetest::readLeg(leg));
    VIA::MARACTU = "A";
    VIA::FECREAPAR = departed ? leg.date : 0;
    VIA::HORREAPAR = departed ? db::timeOf(10, 18, 2) : 0;
    QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    addChange(leg, v.carla, "E", leg.date, db::timeOf(10, 17), v.cook, 4, "Cocinero");

    voyages::OfficialCrewList l;
    QVERIFY(voyages::composeOfficialCrewList(leg, std::nullopt, l));
    QCOMPARE(l.crew.size(), aboard);
    QCOMPARE(l.date, QStringLiteral("07/01/2026"));
    QVERIFY(voyagetest::readLeg(leg));
    voyages::printOfficialCrewList(leg);
    const QStringList t = printedTexts(fixture.printing().lastPreview());
    QCOMPARE(t.value(t.indexOf(QStringLiteral("Hora:")) + 1), time);
}

void CrewRulesTest::officialCrewListWithoutItsRow()
{
    test::Fixture fixture;
    const Voyage v = addVoyage(day(15, 6, 2010));
    voyages::OfficialCrewList l;
    QVERIFY(voyages::composeOfficialCrewList(v.legs[1], std::nullopt, l));
    QCOMPARE(l.embarkation, QStringLiteral("Colonia"));
    QCOMPARE(l.destination, QStringLiteral("Olivos"));
    QVERIFY(l.outward.isEmpty());
    QVERIFY(l.homeward.isEmpty());
    QCOMPARE(l.crew[0].age, 40);
    QCOMPARE(l.crew[1].document, QStringLiteral("PAS:AB123456"));
    QVERIFY(!voyages::composeOfficialCrewList({v.voyage, v.olivos, v.legs[0].date, v.legs[0].time}, std::nullopt, l));
}

// The list is the voyage's boat's, whichever boat is current.
void CrewRulesTest::officialCrewListOfAnotherBoat()
{
    test::Fixture fixture;
    const Voyage v = addVoyage();
    GLO::NROINTERNO = voyagetest::addBoat(QStringLiteral("Albatros"), "0", "0", 0);
    GLO::NOMBRE = "Albatros";
    voyages::OfficialCrewList l;
    QVERIFY(voyages::composeOfficialCrewList(v.legs[0], std::nullopt, l));
    QCOMPARE(l.boatName, QStringLiteral("Gaviota"));
}

// The procedure prints the leg named by the library's variables and leaves every
// buffer as the caller had it.
void CrewRulesTest::procedurePrintsTheLegAndKeepsTheBuffers()
{
    test::Fixture fixture;
    const Voyage v = addVoyage();
    store(v, {{0, "carla", "E", 0, 12}, {1, "beto", "D", 1, 12}});
    QVERIFY(voyagetest::readLeg(v.legs[0]));   // the caller's highlighted leg
    KELN3::MOD::LUGPARROL = v.legs[2].place;
    KELN3::MOD::FECPARROL = v.legs[2].date;
    KELN3::MOD::HORPARROL = v.legs[2].time;
    QList<db::Record> before;
    db::Table* tables[] = {&VIAJESTRA, &VIAJESCAB, &VIAJESROL, &VIAJESPASA, &VIAMOVPA, &MOVTRIPU, &TRIPULANTES,
                           &BARCOS, &TIPBARCO, &LUGARES};
    for (db::Table* t : tables)
        before << t->save();
    ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolOficial"));
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    const QStringList t = printedTexts(doc);
    for (const char* text : {"ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS", "Tripulación y acompañantes",
                             "Apellido y Nombre", "Edad", "Ana Ríos", "Carla Paz", "Cocinero", "Olivos", "Carmelo",
                             "Firma y sello de la autoridad naval", "Gaviota"})
        QVERIFY2(t.contains(QString::fromUtf8(text)), text);
    QVERIFY(!t.contains(QStringLiteral("Beto Gómez")));
    for (int i = 0; i < 10; ++i)
        QVERIFY2(tables[i]->save() == before[i], qPrintable(tables[i]->label()));
}

void CrewRulesTest::missingLegPrintsNothing()
{
    test::Fixture fixture;
    const Voyage v = addVoyage();
    QVERIFY(voyagetest::readLeg(v.legs[0]));
    KELN3::MOD::LUGPARROL = v.olivos;   // the first leg departs from Carmelo
    KELN3::MOD::FECPARROL = v.legs[0].date;
    KELN3::MOD::HORPARROL = v.legs[0].time;
    ui::callProcedure(QStringLiteral("ImprimirPlanilladeRolOficial"));
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(fixture.printing().previews().isEmpty());
    QCOMPARE(VIA::CODLUGPARTIDA.get(), qint64(v.carmelo));
}

void CrewRulesTest::pdfOfTheCrewList()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: run scripts/setup");
    test::Fixture fixture;
    const Voyage v = addVoyage();
    QVERIFY(voyages::printOfficialCrewList(v.legs[0]) == sys::RequestCompleted);
    const QString pdf = fixture.path(QStringLiteral("rol.pdf"));
    QVERIFY(ui::writePdf(fixture.printing().lastPreview(), pdf));
    const QString text = test::pdfText(pdf).simplified();
    for (const char* e : {"ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS", "Embarque: Carmelo", "Destino: Colonia",
                          "Ana Ríos Patrón Argentina DU:20123456", "Beto Gómez Marinero Argentina PAS:AB123456",
                          "Firma del patrón/timonel:", "Dalmora"})
        QVERIFY2(text.contains(QString::fromUtf8(e)), qPrintable(QString::fromUtf8(e) + QStringLiteral("\nin: ") + text));
}

KELN_TEST_MAIN(CrewRulesTest)
#include "tst_crew_rules.moc"

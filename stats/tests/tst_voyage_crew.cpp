// The crew of a voyage is everyone who sailed any of its legs: the crew at
// embarkation and whoever a crew change embarked on the way. "Delta y Colonia" of
// the season left with four; on its third leg López went ashore and Díaz and Pérez
// came aboard, so six people sailed it, and every list, query and count says so.
#include "testsupport/test_main.h"
#include "season_fixture.h"

#include "stats/voyage_measure.h"
#include "stats/voyage_queries_detail.h"
#include "stats/voyage_queries_rules.h"

#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

using namespace season;

namespace {

// The season's people in the order a report first prints their names.
QStringList namesInOrder(const ui::ReportDocument& d)
{
    QStringList names;
    for (const QString& text : measurefleet::allTexts(d)) {
        const QString name = text.trimmed();
        if (deltaCrew.contains(name) && !names.contains(name))
            names << name;
    }
    return names;
}

} // namespace

class VoyageCrewTest : public QObject {
    Q_OBJECT
private slots:
    void everyPrintListsWhoSailed_data();
    void everyPrintListsWhoSailed();
    void queryByCrewMember_data();
    void queryByCrewMember();
    void detailAndCountsTakeEveryone();
    void pickListOffersWhoSailed();
    void voyageDetailListsWhoSailed();
};

// The voyage's crew list ("Ficha de Rol"), its printed logbook, its consumption
// record and the complete logbook of a chosen set: the six, by rank; what is
// shared out per head is shared by six.
void VoyageCrewTest::everyPrintListsWhoSailed_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<bool>("chosenSet");
    QTest::addColumn<QString>("perHead");   // empty: the print shares nothing out
    QTest::newRow("Ficha de Rol") << "ImprimirPlanilladeRolTravesia" << false << "";
    // fuel 108.00 and the mooring 42.00 by six
    QTest::newRow("Bitácora") << "ImprimirBitacoraNueva" << false << "$25.00";
    // the mooring by six
    QTest::newRow("Consumos") << "ImprimirEstadTrav" << false << "7.00";
    QTest::newRow("Bitácora completa") << "ListTravSeldeBitacoraCompleta" << true << "";
}

void VoyageCrewTest::everyPrintListsWhoSailed()
{
    QFETCH(QString, procedure);
    QFETCH(bool, chosenSet);
    QFETCH(QString, perHead);
    test::Fixture fixture;
    const Season s = addSeason();
    if (chosenSet) {
        GLO::QUETRAV.clear();
        GLO::QUETRAV.add(s.delta);
        GLO::QUETRAV.setTitle(QStringLiteral("Travesías elegidas"));
    } else {
        measurefleet::putVoyageInBuffer(s.delta);
    }
    ui::callProcedure(procedure);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QCOMPARE(namesInOrder(d), deltaCrew);
    if (!perHead.isEmpty())
        QVERIFY2(measurefleet::allTexts(d).contains(perHead), qPrintable(perHead));
}

// "Realizadas por un tripulante": whoever embarked on the way, or went ashore on
// it, sailed the voyage.
void VoyageCrewTest::queryByCrewMember_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QStringList>("voyages");
    QTest::newRow("embarked on the third leg, sailed another before")
        << "diaz" << QStringList{"Salida a Tigre", "Delta y Colonia"};
    QTest::newRow("embarked on the third leg") << "perez" << QStringList{"Delta y Colonia"};
    QTest::newRow("went ashore on the third leg") << "lopez" << QStringList{"Delta y Colonia"};
    QTest::newRow("sailed all three") << "fernandez"
                                      << QStringList{"Salida a Tigre", "Cruce nocturno a Colonia", "Delta y Colonia"};
}

void VoyageCrewTest::queryByCrewMember()
{
    QFETCH(QString, person);
    QFETCH(QStringList, voyages);
    test::Fixture fixture;
    const Season s = addSeason();
    const QHash<QString, qint32> people{
        {"diaz", s.diaz}, {"perez", s.perez}, {"lopez", s.lopez}, {"fernandez", s.fernandez}};
    QStringList found;
    for (const stats::QueriedVoyage& v :
         stats::queryVoyages(stats::VoyageQuery::CrewMember, people.value(person), day(1, 9), day(30, 11)))
        found << v.description;
    QCOMPARE(found, voyages);
}

// The query's detail window names the six; the voyage summaries count six.
void VoyageCrewTest::detailAndCountsTakeEveryone()
{
    test::Fixture fixture;
    const Season s = addSeason();
    QStringList named;
    for (const stats::DetailCrew& c : stats::readVoyageDetail(s.delta).crew)
        named << c.name;
    QCOMPARE(named, deltaCrew);

    const stats::VoyageMeasure m =
        stats::measureVoyage(stats::readVoyageRecords(s.delta, {day(10, 10), measurefleet::at(8, 0)}));
    QCOMPARE(m.crew, 6);
    QCOMPARE(m.expensesPerMember(), measurefleet::dec("7.00"));   // 42.00 by six
}

// The provisions' pick list of a voyage's people offers the six; the one chosen
// comes back as the voyage's crew member, with the position of her embarkation.
void VoyageCrewTest::pickListOffersWhoSailed()
{
    test::Fixture fixture;
    const Season s = addSeason();
    QStringList offered;
    test::WindowScript script;
    script.then(QStringLiteral("BrowseViajesPasa"), [&](ui::Window& w) {
        ui::BrowseList& l = static_cast<ui::ListWindow&>(w).list();
        for (int r = 0; r < l.rowCount(); ++r)
            offered << l.cellText(r, 0).trimmed();
        l.setCurrentIndex(int(offered.indexOf(QStringLiteral("Pérez, Sol"))));
        test::click(w, QStringLiteral("&Seleccionar"));
    });
    measurefleet::putVoyageInBuffer(s.delta);
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(QStringLiteral("BrowseViajesPasa"));
    KELN_VERIFY_WINDOWS(script);
    // by name: the people come from the crew rows and from the crew changes
    QCOMPARE(offered, (QStringList{"Castro, Eva", "Díaz, Marta", "Fernández, Juan", "Gómez, Luis", "López, Ana",
                                   "Pérez, Sol"}));
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    QCOMPARE(PAS::CODIDENTVIAJE.get(), qint64(s.delta));
    QCOMPARE(PAS::CODIDENTTRIPU.get(), qint64(s.perez));
    QCOMPARE(PAS::DESCCARGO.get().trimmed(), QStringLiteral("Cocinera"));
    QCOMPARE(TRI::APEYNOMBRE.get().trimmed(), QStringLiteral("Pérez, Sol"));
}

// The read-only window of one voyage names the six, by name, each with the position
// held, and counts six.
void VoyageCrewTest::voyageDetailListsWhoSailed()
{
    test::Fixture fixture;
    const Season s = addSeason();
    QStringList listed;
    QString total;
    test::WindowScript script;
    script.then(QStringLiteral("VerDetaViajesCab"), [&](ui::Window& w) {
        ui::BrowseList* crew = w.findChild<QGroupBox*>(QStringLiteral("crew"))->findChild<ui::BrowseList*>();
        for (int r = 0; r < crew->rowCount(); ++r)
            listed << crew->cellText(r, 0).trimmed() + QLatin1Char('|') + crew->cellText(r, 1).trimmed();
        total = w.findChild<QLineEdit*>(QStringLiteral("crewTotal"))->text();
        w.close();
    });
    measurefleet::putVoyageInBuffer(s.delta);
    ui::callProcedure(QStringLiteral("VerDetaViajesCab"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(listed, (QStringList{"Castro, Eva|Marinero", "Díaz, Marta|Marinera", "Fernández, Juan|Patrón",
                                  "Gómez, Luis|Marinero", "López, Ana|Timonel", "Pérez, Sol|Cocinera"}));
    QCOMPARE(total, QStringLiteral("6"));
}

KELN_TEST_MAIN(VoyageCrewTest)
#include "tst_voyage_crew.moc"

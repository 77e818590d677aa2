// A leg never sailed (a plan recorded as done) or still being sailed, printed by
// each period printout of its voyage: what the leg has (its departure, where it is
// bound) and what it is in words, never an arrival without a date, a label with no
// figure, or a 0.00 it never ran.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_measure_fleet.h"

#include "testsupport/fixture.h"

#include <QTest>

using namespace measurefleet;

class LegsNotArrivedTest : public QObject {
    Q_OBJECT
private slots:
    void printedAsWhatTheyAre_data();
    void printedAsWhatTheyAre();
    void detailedHeadingStaysWithItsFigures();
};

void LegsNotArrivedTest::printedAsWhatTheyAre_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("state");   // of the voyage and of its leg
    QTest::addColumn<QString>("leg");     // a text that tells the leg
    QTest::addColumn<QString>("voyage");  // the one that tells the voyage
    const struct {
        const char* name;
        const char* procedure;
        const char* leg;
    } printouts[] = {
        {"logbook", "ImprimirBitacoraNuevaC", "Colonia %1"},
        {"crew sheets", "ImprimirPlanilladeRolTravesiaC", "%1"},
        {"detailed summary", "ImprimirResumenTravesiasDeta", "Sin arribo: Colonia %1"},
        {"consumption", "ImprimirEstadTravC", "El 26/6/2005 a las 10:00 de Tigre a Colonia %1"},
    };
    for (const auto& p : printouts) {
        QTest::addRow("%s, a plan recorded as done", p.name)
            << p.procedure << "" << QString::fromUtf8(p.leg).arg(QStringLiteral("(no navegada)")) << "Travesía no navegada";
        QTest::addRow("%s, under way", p.name) << p.procedure << "A"
                                               << QString::fromUtf8(p.leg).arg(QStringLiteral("(en navegación)"))
                                               << "Travesía en navegación";
    }
}

void LegsNotArrivedTest::printedAsWhatTheyAre()
{
    QFETCH(QString, procedure);
    QFETCH(QString, state);
    QFETCH(QString, leg);
    QFETCH(QString, voyage);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const qint32 v = addVoyage(f.alba, june(26), at(10, 0), "Plan a Colonia", qPrintable(state));
    // its readings at departure typed, none at arrival
    addLeg({v, f.tigre, june(26), at(10, 0), f.colonia, 0, 0, "100 0", "200.00 0", "0", "0", 702});
    if (!state.isEmpty()) {
        VIA::MARACTU = state;
        QCOMPARE(Access::VIAJESTRA.Update(test::versionNow(Access::VIAJESTRA)), sys::Benign);
    }
    addCrew(v, f.ana, 1, 1, "Patrón");
    addExpense(v, f.ana, "Amarre", "50");
    KELN3::MOD::DESDE = june(26);
    KELN3::MOD::HASTA = june(26);
    KELN3::MOD::CODLUG = 0;
    KELN3::MOD::CODRIO = 0;
    ui::callProcedure(procedure);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const QStringList texts = allTexts(fixture.printing().lastPreview());
    const QString all = texts.join(QLatin1Char('|'));
    QVERIFY2(texts.contains(leg), qPrintable(all));
    QVERIFY2(texts.contains(voyage), qPrintable(all));
    QVERIFY2(!texts.contains(QStringLiteral("Arribo:")), qPrintable(all));
    QVERIFY2(!texts.contains(QStringLiteral("Vel. promedio:")), qPrintable(all));
    for (const QString& zero : {QStringLiteral("0.00"), QStringLiteral("0.0"), QStringLiteral("$0.00")})
        QVERIFY2(!texts.contains(zero), qPrintable(all));
    // what the leg has is there: its departure and its readings at departure
    QVERIFY2(all.contains(QStringLiteral("Tigre")), qPrintable(all));
}

// A voyage of the detailed summary that does not fit in what is left of a page
// begins the next one: its heading is never left at a page's foot, away from its
// entries and figures.
void LegsNotArrivedTest::detailedHeadingStaysWithItsFigures()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    // enough voyages of a few entries each that some meet a page's foot; each runs a
    // distance of its own, which its leg's figures and its row print
    for (int d = 1; d <= 14; ++d) {
        const qint32 v = addVoyage(f.alba, june(d), at(8, 0), qPrintable(QStringLiteral("Salida %1").arg(d)));
        const QByteArray counter = QByteArray("0 ") + QByteArray::number(100 + d);
        addLeg({v, f.tigre, june(d), at(8, 0), f.colonia, june(d), at(12, 0), counter.constData(), "1.00 5.00", "8"});
        for (int h = 8; h <= 12; ++h)
            addEntry(v, june(d), at(h, 0), h == 12 ? f.colonia : f.tigre);
    }
    setJune();
    ui::callProcedure(QStringLiteral("ImprimirResumenTravesiasDeta"));
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    QVERIFY(doc.pageCount() > 2);
    for (int d = 1; d <= 14; ++d) {
        const QString heading = QStringLiteral("Salida %1").arg(d);
        const QString distance = QStringLiteral("%1.00").arg(100 + d);
        QList<int> headingPages, figurePages;
        for (int p = 0; p < doc.pages.size(); ++p) {
            const QStringList texts = doc.pages[p].texts();
            if (texts.contains(heading))
                headingPages << p;
            if (texts.contains(distance))
                figurePages << p;
        }
        QCOMPARE(headingPages.size(), 1);
        QCOMPARE(figurePages, QList<int>{headingPages.first()});
    }
}

KELN_TEST_MAIN(LegsNotArrivedTest)
#include "tst_legs_not_arrived.moc"

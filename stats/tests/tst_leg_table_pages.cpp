// The table of a voyage's legs in each printout that closes it with the voyage's
// totals: as the voyage grows a leg at a time, its rows running onto a second page,
// the totals' line always shares a page with the last leg's row, never alone at a
// page's head; the period's totals after them never stand alone on a page either;
// and every page the rows run onto repeats the table's column headings.
#include "testsupport/test_main.h"
#include "voyage_measure_fleet.h"

#include "testsupport/fixture.h"

#include <QTest>

using namespace measurefleet;

namespace {

// The voyage's distance on its totals' line: 2.50 a leg.
QString totalText(int legs)
{
    return QString::number(legs * 2.5, 'f', 2);
}

// A page's texts as read, one after another.
QString pageRead(const ui::Page& page)
{
    return page.texts().join(QLatin1Char(' '));
}

// The page of the last leg's row (bound for "Muelle n norte"), the page of the
// voyage's totals that follow it, and how far into its page the row is.
struct Placed {
    int row = -1;
    int totals = -1;
    int rowsBefore = 0;
};

Placed placed(const ui::ReportDocument& d, int legs)
{
    Placed p;
    const QString last = QStringLiteral("Muelle %1 norte").arg(legs);
    const QString total = totalText(legs);
    for (int i = 0; i < d.pages.size(); ++i) {
        const QStringList texts = d.pages[i].texts();
        const QString read = pageRead(d.pages[i]);
        if (p.row < 0 && read.contains(last)) {
            p.row = i;
            p.rowsBefore = int(read.count(QStringLiteral(" norte"))) - 1;
            // the totals after the row on its page, or on a later one
            const qsizetype at = std::find_if(texts.cbegin(), texts.cend(),
                                              [&](const QString& t) { return t.contains(last); }) -
                                 texts.cbegin();
            if (texts.mid(at).contains(total)) {
                p.totals = i;
                return p;
            }
            continue;
        }
        if (p.row >= 0 && texts.contains(total)) {
            p.totals = i;
            return p;
        }
    }
    return p;
}

} // namespace

class LegTablePagesTest : public QObject {
    Q_OBJECT
private slots:
    void totalsWithTheLastLeg_data();
    void totalsWithTheLastLeg();
};

void LegTablePagesTest::totalsWithTheLastLeg_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("headings");   // a text of the table's column headings
    QTest::addColumn<bool>("periodTotals");  // "Totales del período:" follows the voyage's
    const struct {
        const char* procedure;
        const char* headings;
        bool periodTotals;
    } printouts[] = {
        {"ListTravSeldeBitacoraCompleta", "Datos del embarque", false},
        {"ListTravSeldeBitacoraMediPer", "Datos del embarque", false},
        {"ListTravSeldeEstadTravC", "Detalle de singladuras", true},
        {"ImprimirEstadTravC", "Detalle de singladuras", true},
        {"ImprimirEstadTrav", "Datos del embarque", false},
        {"ListTravSeldePlanilladeRolTravesiaC", "Singladuras", false},
        {"ImprimirPlanilladeRolTravesia", "Singladuras", false},
    };
    for (const auto& p : printouts)
        QTest::newRow(p.procedure) << QString::fromLatin1(p.procedure) << QString::fromUtf8(p.headings)
                                   << p.periodTotals;
}

void LegTablePagesTest::totalsWithTheLastLeg()
{
    QFETCH(QString, procedure);
    QFETCH(QString, headings);
    QFETCH(bool, periodTotals);
    test::Fixture fixture;
    const Fleet f = addFleet();
    const qint32 first = db::dayNumber(2005, 3, 1);
    const qint32 voyage = addVoyage(f.alba, first, at(10, 0), "Vuelta larga");
    addCrew(voyage, f.ana, 1, 1, "Patrón");
    GLO::QUETRAV.clear();
    GLO::QUETRAV.add(voyage);
    GLO::QUETRAV.setTitle(QStringLiteral("Vuelta larga"));
    KELN3::MOD::DESDE = first;
    KELN3::MOD::HASTA = first;
    KELN3::MOD::CODLUG = 0;
    KELN3::MOD::CODRIO = 0;
    qint32 from = f.tigre;
    // a leg a day, each an hour long and 2.50 long, until the rows have run a few
    // lines onto a later page (ten legs fit on any first page)
    for (int legs = 1; legs < 200; ++legs) {
        const qint32 to = addPlace(qPrintable(QStringLiteral("Muelle %1 norte").arg(legs)), f.plata);
        const QByteArray counter = QByteArray::number((legs - 1) * 2.5, 'f', 2) + ' ' +
                                   QByteArray::number(legs * 2.5, 'f', 2);
        QVERIFY(addLeg({voyage, from, first + legs - 1, at(10, 0), to, first + legs - 1, at(11, 0),
                        counter.constData(), "0 0", "1"}));
        from = to;
        if (legs < 10)
            continue;
        putVoyageInBuffer(voyage);
        ui::callProcedure(procedure);
        const ui::ReportDocument& d = fixture.printing().lastPreview();
        const Placed p = placed(d, legs);
        QVERIFY2(p.row >= 0, qPrintable(QStringLiteral("%1 legs: no last row").arg(legs)));
        QVERIFY2(p.totals == p.row, qPrintable(QStringLiteral("%1 legs: the last row on page %2, its totals on %3")
                                                   .arg(legs)
                                                   .arg(p.row + 1)
                                                   .arg(p.totals + 1)));
        if (periodTotals) {
            int closing = -1;
            for (int i = 0; i < d.pages.size() && closing < 0; ++i)
                if (d.pages[i].texts().contains(QStringLiteral("Totales del período:")))
                    closing = i;
            QVERIFY2(closing == p.row, qPrintable(QStringLiteral("%1 legs: the last row on page %2, the period's "
                                                                 "totals on %3")
                                                      .arg(legs)
                                                      .arg(p.row + 1)
                                                      .arg(closing + 1)));
        }
        // every page with rows of the table heads them with its column headings (a
        // row from the second on: the first leg's destination heads a crew list)
        for (int i = 0; i < d.pages.size(); ++i) {
            const QStringList texts = d.pages[i].texts();
            const qsizetype firstRow = std::find_if(texts.cbegin(), texts.cend(), [](const QString& t) {
                                           return t.contains(QStringLiteral(" norte"))
                                               && !t.contains(QStringLiteral("Muelle 1 norte"));
                                       }) - texts.cbegin();
            if (firstRow < texts.size())
                QVERIFY2(texts.mid(0, firstRow).contains(headings),
                         qPrintable(QStringLiteral("%1 legs: page %2 without the headings").arg(legs).arg(i + 1)));
        }
        if (p.row > 0 && p.rowsBefore >= 3)
            return;
    }
    QFAIL("the legs never ran onto a second page");
}

KELN_TEST_MAIN(LegTablePagesTest)
#include "tst_leg_table_pages.moc"

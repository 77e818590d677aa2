// A leg's route points carry its key, and one home puts, reads and compares it:
// every program source that reads or writes a route point's key does so through
// voyages/route_point_key.h. The sources are the oracle: a key field of the route
// points named anywhere else (a sixth place writing the key by hand) fails the
// test with its file and line. The dictionary (data/), which declares the fields
// and their relations, and the tests and benchmarks, which make their own rows,
// are not the program's writers.
#include "voyages/route_point_key.h"

#include "data/dictionary.h"
#include "testsupport/fixture.h"
#include "testsupport/program_sources.h"
#include "testsupport/test_main.h"

#include <QRegularExpression>
#include <QTest>

class RoutePointKeyTest : public QObject {
    Q_OBJECT
private slots:
    void theKeyIsTheLegsAndLeadsThePoints();
    void everyWriterGoesThroughTheHome();
};

// The key put into a point is read back as the leg's, and its fields are those that
// lead the key every window, report and pass reads a leg's points along.
void RoutePointKeyTest::theKeyIsTheLegsAndLeadsThePoints()
{
    test::Fixture fixture;
    const voyages::LegKey leg{7, 12, 45000, 3600001};
    VIAJESDT.clear();
    voyages::putRoutePointKey(leg);
    QCOMPARE(voyages::routePointKey(), leg);
    const voyages::RoutePointKeyFields& f = voyages::routePointKeyFields();
    const QList<db::Field*> fields{f.voyage, f.place, f.date, f.time};
    const QList<db::KeyComponent>& leading = VDD::PORVIAJEYTRAMO.components();
    for (qsizetype i = 0; i < fields.size(); ++i)
        QCOMPARE(leading[i].field, fields[i]);
    const voyages::Leading values = voyages::routePointKeyValues(leg);
    QCOMPARE(values.size(), 4);
    QCOMPARE(values[1].first, f.place);
    QCOMPARE(values[1].second, qint64(leg.place));
}

void RoutePointKeyTest::everyWriterGoesThroughTheHome()
{
    const QString root = QStringLiteral(DALMORA_SOURCE_DIR);
    static const QRegularExpression keyField(
        QStringLiteral("\\bVDD::(CODIDENTVIAJE|CODLUGPARTIDA|FECHAPARTIDA|HORAPARTIDA)\\b"));
    QStringList byHand;
    const QList<test::SourceFile> sources =
        test::programSources(root, {QStringLiteral("data/"), QStringLiteral("voyages/route_point_key.")});
    for (const test::SourceFile& source : sources) {
        QVERIFY2(source.read, qPrintable(source.relative));
        const QStringList lines = source.text.split(u'\n');
        for (qsizetype number = 0; number < lines.size(); ++number)
            if (keyField.match(lines[number]).hasMatch())
                byHand << QStringLiteral("%1:%2: %3").arg(source.relative).arg(number + 1).arg(lines[number].trimmed());
    }
    QVERIFY(sources.size() > 300);   // the program's sources were found
    QVERIFY2(byHand.isEmpty(),
             qPrintable(QStringLiteral("a route point's key written out by hand, not through "
                                       "voyages/route_point_key.h:\n")
                        + byHand.join(u'\n')));
}

KELN_TEST_GUILESS_MAIN(RoutePointKeyTest)
#include "tst_route_point_key.moc"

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
#include "testsupport/test_main.h"

#include <QDirIterator>
#include <QFile>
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
    static const QRegularExpression outside(QStringLiteral("(^|/)(tests|bench|testsupport|data|build[^/]*)/"));
    QStringList byHand;
    int scanned = 0;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(root.size() + 1);
        if (outside.match(relative).hasMatch() || relative.startsWith(QLatin1String("voyages/route_point_key.")))
            continue;
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        ++scanned;
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            if (keyField.match(line).hasMatch())
                byHand << QStringLiteral("%1:%2: %3").arg(relative).arg(number).arg(line.trimmed());
        }
    }
    QVERIFY(scanned > 300);   // the program's sources were found
    QVERIFY2(byHand.isEmpty(),
             qPrintable(QStringLiteral("a route point's key written out by hand, not through "
                                       "voyages/route_point_key.h:\n")
                        + byHand.join(u'\n')));
}

KELN_TEST_GUILESS_MAIN(RoutePointKeyTest)
#include "tst_route_point_key.moc"

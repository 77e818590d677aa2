// Every figure column of every voyage printout holds the largest value the fields
// it is printed from can hold: a logbook made for it, a voyage whose every
// reading, counter, fuel and expense stands at the largest its field keeps (one
// leg, one expense, one person aboard, so that a sum is its one value and an
// expense per head the whole expense; the fuel's price at the largest that keeps
// its cost within a cost's field), printed by every voyage printout, prints no "#"
// and no figure cut or over another; and "Registros de consumos" prints the
// expenses per crew member whole.
#include "testsupport/test_main.h"
#include "voyage_measure_fleet.h"
#include "voyage_printouts.h"

#include "platform/db/hours_minutes.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/page_overlaps.h"
#include "testsupport/recording_print_port.h"
#include "voyages/keln3.h"

#include <QTest>

using namespace measurefleet;
using namespace printouts;

namespace {

// The largest value a field keeps; an hour meter's, with its minutes at 59.
db::Dec largest(const db::Decimal& field)
{
    const db::Dec most = field.maximum();
    if (!db::holdsHoursAndMinutes(field))
        return most;
    return db::Dec::fromUnits(most.units() - 40, field.places());   // .99 → .59
}

// The whole number a field's entry takes, at most: as many nines as its picture shows.
qint64 largestTyped(const db::Field& field)
{
    qint64 n = 0;
    for (int i = 0; i < ui::Picture(field.picture()).width(); ++i)
        n = n * 10 + 9;
    return n;
}

// The voyage of the largest figures, the current boat's, of 1 June 2005: a leg
// from 00:00 to 999 days 23:59 later, every reading at its largest; its logbook
// entry's readings at theirs; one expense at its largest; one person aboard.
qint32 addLargestVoyage()
{
    const qint32 boat = addBoat("Alba", "1234", "Yacht Club Argentino");
    const qint32 plata = addWaterway("Río de la Plata");
    const qint32 tigre = addPlace("Tigre", plata);
    const qint32 colonia = addPlace("Colonia", plata);
    const qint32 ana = addPerson("Ana Pérez", db::dayNumber(1980, 6, 20), largestTyped(TRI::NRODNI), "");
    const qint32 voyage = addVoyage(boat, june(1), at(0, 0), "Travesía de las cifras más grandes");
    VIAJESTRA.clear();
    voyages::putLegKey({voyage, tigre, june(1), at(0, 0)});
    VIA::CODLUGDESTINO = colonia;
    VIA::FECHALLEGADA = june(1) + 999;
    VIA::HORALLEGADA = at(23, 59);
    VIA::KMINICIAL = db::Dec(0);
    VIA::KMSUSO = largest(VIA::KMSUSO);
    VIA::HRSINICIAL = db::Dec(0);
    VIA::TOTALHRS = largest(VIA::TOTALHRS);
    VIA::COMBCONSUMO = largest(VIA::COMBCONSUMO);
    // the price at the largest that keeps the voyage's cost, its fuel's and its
    // expense, within the field the printouts keep a cost in (13 digits, 2
    // decimals): a product of two fields at their largest is no figure any field holds
    VIA::PRECOMB = db::Dec(990);
    VIA::NROROL = largestTyped(VIA::NROROL);
    VIA::LTSCOMBINI = largestTyped(VIA::LTSCOMBINI);
    test::written(Access::VIAJESTRA.Insert());
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    VDT::FECHA = june(2);
    VDT::HORA = at(12, 0);
    VDT::CODLUGAR = tigre;
    VDT::CONDRIO = "Calmo";
    VDT::CONDTIEMPO = "Despejado";
    VDT::CONDVIENTO = "Leve";
    VDT::CUADVTO = "NE";
    for (db::Decimal* reading : {&VDT::ALTRIO, &VDT::TEMPERATURA, &VDT::HUMEDAD, &VDT::PRESION, &VDT::VELVIENTO})
        *reading = largest(*reading);
    VDT::NOTAS = "Con todo al máximo";
    test::written(Access::VIAJESDET.Insert());
    addCrew(voyage, ana, 1, 1, "Patrón");
    GASTOS.clear();
    GSA::CODIDENT = boat;
    GSA::CODIDENTVIAJE = voyage;
    GSA::CODIDENTTRIPU = ana;
    GSA::FECHA = june(1);
    GSA::DESCRIPCION = "Amarre de un año";
    GSA::PRECIO = largest(GSA::PRECIO);
    test::written(Access::GASTOS.Insert());
    INICIAL.clear();
    test::written(Access::INICIAL.Insert());
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Alba";
    return voyage;
}

} // namespace

class PrintedFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void largestFiguresFitTheirColumns_data();
    void largestFiguresFitTheirColumns();
};

void PrintedFiguresTest::largestFiguresFitTheirColumns_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<int>("asked");
    for (const Printout& p : kPrintouts)
        QTest::newRow(p.procedure) << QString::fromLatin1(p.procedure) << int(p.asked);
}

void PrintedFiguresTest::largestFiguresFitTheirColumns()
{
    QFETCH(QString, procedure);
    QFETCH(int, asked);
    test::Fixture fixture;
    const qint32 voyage = addLargestVoyage();
    GLO::QUETRAV.clear();
    GLO::QUETRAV.add(voyage);
    GLO::QUETRAV.setTitle(QStringLiteral("Las cifras más grandes"));
    GLO::QUETRAV.setPeriod(june(1), june(30));
    setJune();
    if (Asked(asked) == Asked::OneVoyage)
        putVoyageInBuffer(voyage);
    ui::callProcedure(procedure);
    QVERIFY(!fixture.printing().previews().isEmpty());
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QStringList texts = allTexts(d);
    for (const QString& t : texts)
        QVERIFY2(!t.contains(QLatin1Char('#')), qPrintable(t));
    const QStringList over = test::textsOverOthers(d);
    QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1Char('\n'))));
    // the expense per crew member, one person aboard: the whole expense
    if (procedure.contains(QLatin1String("EstadTrav")))
        QVERIFY2(texts.contains(QStringLiteral("999999999.99")), qPrintable(texts.join(QLatin1Char('|'))));
}

KELN_TEST_MAIN(PrintedFiguresTest)
#include "tst_printed_figures.moc"

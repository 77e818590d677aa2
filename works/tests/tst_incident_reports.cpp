// The incident listings on their page model (one PDF): the works of each incident
// with their lines and costs, the selection of each member, and every boat's
// incidents, as the register lists them, each boat's on pages headed with it.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "works/keln4.h"
#include "report_texts.h"
#include "works_fleet.h"

#include "platform/db/clipped.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_renderer.h"
#include "testsupport/fixture.h"
#include "testsupport/pdf_text.h"
#include "testsupport/written.h"

#include <QStandardPaths>
#include <QTest>

using namespace reporttexts;
using namespace worksfleet;
using namespace worksdata;
using namespace KELN4;

namespace {

// The text printed after each occurrence of a label (the value beside it; the next
// label when the value is blank).
QStringList valuesAfter(const ui::ReportDocument& document, const QString& label)
{
    const QStringList all = texts(document);
    QStringList out;
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i] == label)
            out << all.value(i + 1);
    return out;
}

void wholeYear()
{
    MOD::DESDE = day(1, 1);
    MOD::HASTA = day(31, 12);
}

qint32 incidentOn(qint32 boat, const QString& description, qint32 date, const QString& notes = {}, qint32 solved = 0)
{
    const qint32 id = addIncident(boat, description, solved, date);
    if (!notes.isEmpty()) {
        DPB::OBSERVACION = notes;
        test::written(Access::DETPROBL.Update(test::versionNow(Access::DETPROBL)));
    }
    return id;
}

// Alondra (current): an oil leak solved by two works, a bilge pump without works,
// and one pending; Gaviota: the same oil leak with a work of its own.
struct Incidents {
    qint32 boat = 0;
    qint32 other = 0;
    qint32 leak = 0;
    qint32 pump = 0;
    qint32 rudder = 0;
};

Incidents addIncidents()
{
    Incidents i;
    i.boat = currentBoat(QStringLiteral("Alondra"));
    regdata::readBoat(i.boat);
    BAR::REGISTRO = QStringLiteral("REY");
    BAR::NROREGISTRO = QStringLiteral("12345");
    test::written(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    i.other = regdata::addBoat(QStringLiteral("Gaviota"));
    addSupplier(QStringLiteral("Astillero del Sur"));
    i.leak = incidentOn(i.boat, QStringLiteral("Pérdida de aceite"), day(5, 3), QStringLiteral("Bajo el motor"),
                        day(20, 3));
    addLink(putWork(i.boat, QStringLiteral("Cambio de retén"), day(10, 3), [] {
                TRA::PRECIO = regdata::dec("100.00");
                TRA::PROVEEDOR = QStringLiteral("Astillero del Sur");
                TRA::DURDIAS = 2;
                TRA::DURMIN = 30;
                TRA::PUNTAJE = 4;
                TRA::OBSERVACION = QStringLiteral("Retén nuevo");
            }),
            i.leak);
    addLink(putWork(i.boat, QStringLiteral("Limpieza de sentina"), day(20, 3),
                    [] { TRA::PRECIO = regdata::dec("50.50"); }),
            i.leak);
    i.pump = incidentOn(i.boat, QStringLiteral("Bomba de achique"), day(6, 4));
    i.rudder = incidentOn(i.boat, QStringLiteral("Timón duro"), day(7, 4));
    const qint32 foreign = incidentOn(i.other, QStringLiteral("Pérdida de aceite"), day(5, 3));
    addLink(putWork(i.other, QStringLiteral("Ajena"), day(6, 3), [] { TRA::PRECIO = regdata::dec("999"); }), foreign);
    return i;
}

} // namespace

class IncidentReportsTest : public QObject {
    Q_OBJECT
private slots:
    void incidentsOfAPeriod();
    void noWorkPrinted();
    void solvedByHeadsOnlyTheWorksThatSolvedIt();
    void oneType_data();
    void oneType();
    void pending();
    void nothingToList_data();
    void nothingToList();
    void pdf();
    void sameHeadAsTheWorks_data();
    void sameHeadAsTheWorks();
};

// Each incident of the period with its works: the heading once, each work's block
// with its duration and rating lines, the incident's cost (blank without works),
// and the period's total; another boat's incidents begin a page headed with that
// boat.
void IncidentReportsTest::incidentsOfAPeriod()
{
    test::Fixture fixture;
    const Incidents i = addIncidents();
    wholeYear();
    DETPROBL.clear();
    DPB::NROIDREPR = i.rudder;   // the register's highlighted incident
    TRABAJOS.clear();
    ui::callProcedure(QStringLiteral("PrintIncidentesenunperiodo"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QStringList all = texts(d);
    QVERIFY(all.contains(QStringLiteral("Listado de incidentes / problemas ocurridos")));
    QVERIFY(all.contains(QStringLiteral("REY - 12345")));
    QCOMPARE(printed(d, {"Pérdida de aceite", "Bomba de achique", "Timón duro", "Cambio de retén",
                         "Limpieza de sentina", "Ajena"}),
             (QStringList{"Pérdida de aceite", "Cambio de retén", "Limpieza de sentina", "Bomba de achique",
                          "Timón duro", "Pérdida de aceite", "Ajena"}));
    // a page for each boat, headed with its name and registration
    QCOMPARE(d.pages.size(), 2);
    QCOMPARE(valuesAfter(d, QStringLiteral("Embarcación:")), (QStringList{"Alondra", "Gaviota"}));
    QVERIFY(d.pages[0].texts().contains(QStringLiteral("REY - 12345")));
    QVERIFY(!d.pages[1].texts().contains(QStringLiteral("REY - 12345")));
    QVERIFY(d.pages[1].texts().contains(QStringLiteral("Ajena")));
    // the other boat's incident is pending: its work did not solve it
    QCOMPARE(all.count(QStringLiteral("Solucionado por los siguientes trabajos realizados:")), 1);
    QVERIFY(d.pages[1].texts().contains(QStringLiteral("Trabajos realizados que no lo solucionaron:")));
    QVERIFY(all.contains(QStringLiteral("Realizado en 2 días 30 minutos")));
    QCOMPARE(all.filter(QStringLiteral("Calificación del trabajo:")),
             QStringList{QStringLiteral("Calificación del trabajo: MUY BUENO")});
    QVERIFY(all.contains(QStringLiteral("Retén nuevo")));
    QVERIFY(all.contains(QStringLiteral("Bajo el motor")));
    QVERIFY(all.contains(QStringLiteral("20/03/2026")));   // solved on
    QCOMPARE(valuesAfter(d, QStringLiteral("Costo total del incidente / problema:")).mid(0, 2),
             (QStringList{"150.50", "07/04/2026"}));   // blank without works
    QCOMPARE(valuesAfter(d, QStringLiteral("Costo total del incidente / problema:")).last(), QStringLiteral("999.00"));
    QCOMPARE(valuesAfter(d, QStringLiteral("Total incidentes del período:")), QStringList{"1149.50"});
    // computed in the listing's own values: the register's buffers as they were
    QCOMPARE(qint32(DPB::NROIDREPR.get()), i.rudder);
    QVERIFY(TRA::NROREGTRA.isEmpty());
    QVERIFY(fixture.port().isEmpty());
}

void IncidentReportsTest::noWorkPrinted()
{
    test::Fixture fixture;
    addIncidents();
    MOD::DESDE = day(1, 4);
    MOD::HASTA = day(30, 4);
    ui::callProcedure(QStringLiteral("PrintIncidentesenunperiodo"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    QVERIFY(!texts(d).contains(QStringLiteral("Solucionado por los siguientes trabajos realizados:")));
    QCOMPARE(valuesAfter(d, QStringLiteral("Total incidentes del período:")), QStringList{"0.00"});
}

// "Solucionado por los siguientes trabajos realizados:" heads the works that
// solved the incident; the works done on it that did not follow under a heading
// of their own, their costs counted all the same; a pending incident has no
// solving work to head.
void IncidentReportsTest::solvedByHeadsOnlyTheWorksThatSolvedIt()
{
    test::Fixture fixture;
    const qint32 boat = currentBoat(QStringLiteral("Alondra"));
    const qint32 leak = incidentOn(boat, QStringLiteral("Pérdida de aceite"), day(5, 3), {}, day(20, 3));
    const qint32 pump = incidentOn(boat, QStringLiteral("Bomba de achique"), day(6, 4));
    const auto work = [boat](const char* description, qint32 date, const char* price) {
        return putWork(boat, QString::fromUtf8(description), date, [price] { TRA::PRECIO = regdata::dec(price); });
    };
    addLink(work("Revisión", day(10, 3), "10.00"), leak);
    addLink(work("Cambio de retén", day(20, 3), "100.00"), leak, true);
    addLink(work("Limpieza de la bomba", day(7, 4), "5.00"), pump);
    wholeYear();
    ui::callProcedure(QStringLiteral("PrintIncidentesenunperiodo"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QString solvedBy = QStringLiteral("Solucionado por los siguientes trabajos realizados:");
    const QString others = QStringLiteral("Trabajos realizados que no lo solucionaron:");
    QCOMPARE(printed(d, {"Pérdida de aceite", "Bomba de achique", "Revisión", "Cambio de retén",
                         "Limpieza de la bomba", solvedBy, others}),
             (QStringList{"Pérdida de aceite", solvedBy, "Cambio de retén", others, "Revisión", "Bomba de achique",
                          others, "Limpieza de la bomba"}));
    QCOMPARE(valuesAfter(d, QStringLiteral("Costo total del incidente / problema:")), (QStringList{"110.00", "5.00"}));
}

// The one type's incidents: the description the same name as the chosen one
// (letter case, accents and blanks aside), as the register's tab lists them.
void IncidentReportsTest::oneType_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("incidents");
    QTest::newRow("the description") << "Pérdida de aceite" << QStringList{"Pérdida de aceite"};
    QTest::newRow("with trailing blanks") << "Pérdida de aceite   " << QStringList{"Pérdida de aceite"};
    QTest::newRow("in other letters") << "PÉRDIDA DE ACEITE" << QStringList{"Pérdida de aceite"};
    QTest::newRow("with other blanks") << " Pérdida  de aceite" << QStringList{"Pérdida de aceite"};
    QTest::newRow("a beginning: none") << "Pérdida" << QStringList();
}

void IncidentReportsTest::oneType()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, incidents);
    test::Fixture fixture;
    addIncidents();
    wholeYear();
    MOD::DESCRIPCION = chosen;
    ui::callProcedure(QStringLiteral("PrintIncidenteenunperiodo"));
    if (incidents.isEmpty()) {
        QCOMPARE(fixture.port().texts(), QStringList{"No hay registros disponibles para procesar."});
        QVERIFY(fixture.printing().previews().isEmpty());
        return;
    }
    QVERIFY2(!fixture.printing().previews().isEmpty(), qPrintable(fixture.port().texts().join(u'|')));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    // each boat's page: the header's type as chosen, then that boat's incidents of it
    const QString header = db::clipped(chosen);
    QCOMPARE(valuesAfter(d, QStringLiteral("Incidente:")), (QStringList{header, header}));
    QCOMPARE(printed(d, {header, "Pérdida de aceite", "Bomba de achique", "Timón duro", "Ajena"}),
             QStringList{header} + incidents + QStringList{header} + incidents + QStringList{"Ajena"});
    QCOMPARE(valuesAfter(d, QStringLiteral("Total del período:")), QStringList{"1149.50"});
}

// The pending incidents, each boat's in the order they were recorded, at today's
// date, without works nor totals.
void IncidentReportsTest::pending()
{
    test::Fixture fixture;
    addIncidents();
    incidentOn(GLO::NROINTERNO.get(), QStringLiteral("Vela rota"), day(1, 1));
    ui::callProcedure(QStringLiteral("PrintIncidentesPendientes"));
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QStringList all = texts(d);
    QVERIFY(all.contains(QStringLiteral("Listado de incidentes / problemas pendientes")));
    QCOMPARE(valuesAfter(d, QStringLiteral("Al")),
             QStringList(2, ui::Picture(QStringLiteral("@d06")).formatDate(db::today())));
    QCOMPARE(valuesAfter(d, QStringLiteral("Embarcación:")), (QStringList{"Alondra", "Gaviota"}));
    QCOMPARE(printed(d, {"Pérdida de aceite", "Bomba de achique", "Timón duro", "Vela rota"}),
             (QStringList{"Bomba de achique", "Timón duro", "Vela rota", "Pérdida de aceite"}));
    QVERIFY(all.filter(QStringLiteral("Total")).isEmpty());
    QVERIFY(!all.contains(QStringLiteral("Costo total del incidente / problema:")));
}

void IncidentReportsTest::nothingToList_data()
{
    QTest::addColumn<QString>("listing");
    QTest::newRow("pending") << "PrintIncidentesPendientes";
    QTest::newRow("of the period") << "PrintIncidentesenunperiodo";
}

// Only another boat's incidents: they print, headed with their boat; none in the
// selection (solved, of another year): nothing prints, and the user is told.
void IncidentReportsTest::nothingToList()
{
    QFETCH(QString, listing);
    test::Fixture fixture;
    currentBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    incidentOn(other, QStringLiteral("Ajeno"), day(5, 3));
    wholeYear();
    ui::callProcedure(listing);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(valuesAfter(fixture.printing().lastPreview(), QStringLiteral("Embarcación:")), QStringList{"Gaviota"});
    QVERIFY(texts(fixture.printing().lastPreview()).contains(QStringLiteral("Ajeno")));

    test::Fixture none;
    currentBoat(QStringLiteral("Alondra"));
    incidentOn(regdata::addBoat(QStringLiteral("Gaviota")), QStringLiteral("Ajeno"), day(5, 3, 2020), {}, day(6, 3, 2020));
    wholeYear();
    ui::callProcedure(listing);
    QCOMPARE(none.port().texts(), QStringList{"No hay registros disponibles para procesar."});
    QVERIFY(none.printing().previews().isEmpty());
}

void IncidentReportsTest::pdf()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext is missing: run scripts/setup");
    test::Fixture fixture;
    addIncidents();
    wholeYear();
    ui::callProcedure(QStringLiteral("PrintIncidentesenunperiodo"));
    const QString file = fixture.path(QStringLiteral("incidentes.pdf"));
    QVERIFY(ui::writePdf(fixture.printing().lastPreview(), file));
    const QString text = test::pdfText(file).simplified();
    for (const char* e : {"Listado de incidentes / problemas ocurridos", "En el período 01/01/2026 al 31/12/2026",
                          "Embarcación:", "Alondra", "Solucionado por los siguientes trabajos realizados:",
                          "Realizado en 2 días 30 minutos", "Costo total del incidente / problema: 150.50",
                          "Embarcación: Gaviota", "Total incidentes del período: 1149.50", "Dalmora", "Hoja 1",
                          "Hoja 2"})
        QVERIFY2(text.contains(QString::fromUtf8(e)), qPrintable(QString::fromUtf8(e) + QStringLiteral(" in ") + text));
}

void IncidentReportsTest::sameHeadAsTheWorks_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("moment");
    const QString period = QStringLiteral("01/01/2026 al 31/12/2026");
    QTest::newRow("works done") << "PrintTareasRealizadas" << "Período de realización:" << period;
    QTest::newRow("works of every boat's task") << "PrintTodasTareas" << "Período:" << period;
    QTest::newRow("incidents of the period") << "PrintIncidentesenunperiodo" << "En el período " << period;
    QTest::newRow("pending incidents") << "PrintIncidentesPendientes" << "Al"
                                       << ui::Picture(QStringLiteral("@d06")).formatDate(db::today());
}

// The works and the incidents listings open their pages with one head: the moment
// they cover 2 mm after the end of its label, and the boat in its box below, at
// the same place in each.
void IncidentReportsTest::sameHeadAsTheWorks()
{
    QFETCH(QString, listing);
    QFETCH(QString, label);
    QFETCH(QString, moment);
    test::Fixture fixture;
    addIncidents();
    wholeYear();
    TRABAJOS.clear();
    ui::callProcedure(listing);
    const ui::ReportDocument& d = fixture.printing().lastPreview();
    const QList<ui::PageItem> items = d.pages.first().items;
    const auto itemOf = [&items](const QString& text) {
        for (const ui::PageItem& item : items)
            if (item.kind == ui::PageItem::Kind::Text && item.text == text)
                return item;
        return ui::PageItem();
    };
    const ui::PageItem said = itemOf(label);
    const ui::PageItem value = itemOf(moment);
    QCOMPARE(said.text, label);
    QCOMPARE(value.text, moment);
    QCOMPARE(value.rect.top(), said.rect.top());
    QVERIFY2(qAbs(value.rect.left() - (said.rect.left() + said.font.width(label)) - 2) < 0.01,
             qPrintable(QStringLiteral("the moment begins %1 mm after its label")
                            .arg(value.rect.left() - said.rect.left() - said.font.width(label))));
    const ui::PageItem boat = itemOf(QStringLiteral("Embarcación:"));
    const ui::PageItem registration = itemOf(QStringLiteral("REY - 12345"));
    // the boat's line 6.5 mm under the moment's, its registration 126 mm right of its name's label
    QCOMPARE(boat.rect.top() - said.rect.top(), 6.5);
    QCOMPARE(registration.rect.left() - boat.rect.left(), 126.0);
    QCOMPARE(registration.rect.top(), boat.rect.top());
}

KELN_TEST_MAIN(IncidentReportsTest)
#include "tst_incident_reports.moc"

// The provisions of a voyage: its window by crew member with its total, the forms
// that keep the responsible the user sees, and the printed list per crew member.
#include "consumption_data.h"
#include "testsupport/version_now.h"
#include "consumption_windows.h"
#include "testsupport/test_main.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace consumptiontest;
using voyagetest::day;
using voyagetest::hour;

namespace {

const QString window = QStringLiteral("VerConsumosTrav");
const QString newForm = QStringLiteral("NuevoConsumoxTrav");
const QString changeForm = QStringLiteral("UpdateConsumosxTrav");

// The rows listed: "name|description".
QStringList rows(ui::Window& w)
{
    QStringList out;
    ui::BrowseList& l = asList(w).list();
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, 0) + QLatin1Char('|') + l.cellText(r, 1);
    return out;
}

QString total(QWidget& w) { return shown(w, "total"); }

// Picks a person from the crew list that opens next.
void pickFromCrew(test::WindowScript& script, const QString& name)
{
    script.then(QStringLiteral("BrowseViajesPasa"), [name](ui::Window& crew) {
        ui::BrowseList& l = asList(crew).list();
        for (int r = 0; r < l.rowCount(); ++r)
            if (l.cellText(r, 0) == name) {
                l.setCurrentIndex(r);   // the first of that name
                break;
            }
        test::click(crew, QStringLiteral("&Seleccionar"));
    });
}

QStringList printedTexts(const ui::ReportDocument& doc)
{
    QStringList texts;
    for (const ui::Page& page : doc.pages)
        texts << page.texts();
    return texts;
}

// Boat "Alondra" (current) with voyage V1 of two legs, from Olivos then from
// Colonia, and V2; boat "Gaviota" with VG. V1's crew: Ana, Beto and two people
// named Carla Paz.
struct Season {
    qint32 boat = 0, otherBoat = 0, v1 = 0, v2 = 0, vg = 0;
    qint32 ana = 0, beto = 0, carla = 0, otherCarla = 0, food = 0;
    qint32 olivos = 0, colonia = 0;
};

Season addSeason()
{
    Season s;
    s.otherBoat = voyagetest::addBoat(QStringLiteral("Gaviota"), "1", "1", 0);
    s.boat = voyagetest::addBoat(QStringLiteral("Alondra"), "1", "1", 0);
    BAR::CODIDENT = s.boat;
    Access::BARCOS.Fetch(BAR::PORCODINTERNO);
    BAR::REGISTRO = "REY";
    BAR::NROREGISTRO = "1234";
    test::written(Access::BARCOS.Update(test::versionNow(Access::BARCOS)));
    GLO::NROINTERNO = s.boat;
    GLO::NOMBRE = "Alondra";
    s.olivos = voyagetest::addPlace(QStringLiteral("Olivos"));
    s.colonia = voyagetest::addPlace(QStringLiteral("Colonia"));
    const qint32 d = day(2, 3, 2026);
    s.v1 = voyagetest::addVoyage(s.boat, d, hour(10), QStringLiteral("A Colonia"));
    // the leg that departs later is stored with the lower place code first in the
    // key: the printed departure is the first leg from the voyage's moment on
    voyagetest::addLeg({{s.v1, s.colonia, d, hour(18)}, s.olivos, d + 1, hour(9)}, false);
    voyagetest::addLeg({{s.v1, s.olivos, d, hour(10)}, s.colonia, d, hour(16)}, false);
    s.v2 = voyagetest::addVoyage(s.boat, day(9, 3, 2026), hour(9), QStringLiteral("A Carmelo"));
    s.vg = voyagetest::addVoyage(s.otherBoat, day(4, 3, 2026), hour(9), QStringLiteral("Ajena"));
    s.ana = addPerson("Ana Ríos");
    s.beto = addPerson("Beto Gómez");
    s.carla = addPerson("Carla Paz");
    s.otherCarla = addPerson("Carla Paz");
    for (qint32 p : {s.ana, s.beto, s.carla, s.otherCarla})
        addCrew(s.v1, p);
    s.food = addConcept("Comida");
    addRow({s.boat, s.v1, 0, 0, d, "5.00", "hielo"});
    addRow({s.boat, s.v1, s.ana, 1, d, "100.00", "gasoil"});
    addRow({s.boat, s.v1, s.ana, s.food, d, "10.50", "pan"});
    addRow({s.boat, s.v1, s.beto, s.food, d, "20.00", "vino"});
    addRow({s.boat, s.v1, s.carla, s.food, d, "7.00", "queso"});
    addRow({s.boat, s.v1, s.otherCarla, s.food, d, "3.00", "fruta"});
    addRow({s.boat, s.v2, s.ana, s.food, day(9, 3, 2026), "50.00", "otra travesía"});
    addRow({s.boat, 0, s.ana, s.food, d, "60.00", "sin travesía"});
    return s;
}

const QStringList allOfV1{"|hielo", "Ana Ríos|gasoil", "Ana Ríos|pan", "Beto Gómez|vino", "Carla Paz|queso",
                          "Carla Paz|fruta"};

} // namespace

class ProvisionsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Store::setLockWait(200); }

    void tabsListTheVoyagesProvisions();
    void newProvisionTakesTheResponsibleShown_data();
    void newProvisionTakesTheResponsibleShown();
    void changeKeepsTheResponsibleUnlessAnotherIsPicked();
    void printedByCrewMember();
    void emptyVoyagePrintsNothing();
};

// "Completo": every row of the voyage by crew member, nobody's first with a blank
// name; "Por Tripulante": the person of the row highlighted last or the one
// chosen, never nobody's rows.
void ProvisionsTest::tabsListTheVoyagesProvisions()
{
    test::Fixture fixture;
    const Season s = addSeason();
    QVERIFY(voyagetest::readVoyage(s.v1));
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Consumos realizados en el Alondra"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("heading"))->text(), QStringLiteral("02/03/2026   A Colonia"));
        QCOMPARE(rows(w), allOfV1);
        QCOMPARE(total(w), QStringLiteral("145.50"));
        QVERIFY(!test::button(w, QStringLiteral("Seleccionar Tripulante"))->isVisible());
        asList(w).list().setCurrentIndex(3);
        showTab(w, QStringLiteral("Por Tripulante"));
        QCOMPARE(rows(w), QStringList{"Beto Gómez|vino"});
        QCOMPARE(total(w), QStringLiteral("20.00"));
        pickFromCrew(script, QStringLiteral("Ana Ríos"));
        test::click(w, QStringLiteral("Seleccionar Tripulante"));
        QCOMPARE(rows(w), (QStringList{"Ana Ríos|gasoil", "Ana Ríos|pan"}));
        QCOMPARE(total(w), QStringLiteral("110.50"));
        // nobody's row highlighted last: the tab is empty
        showTab(w, QStringLiteral("Completo"));
        asList(w).list().setCurrentIndex(0);
        showTab(w, QStringLiteral("Por Tripulante"));
        QCOMPARE(rows(w), QStringList{});
        QCOMPARE(total(w), QStringLiteral("0.00"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(VCB::CODIDENTVIAJE.get(), qint64(s.v1));
}

// A provision added under "Por Tripulante" shows that tab's person as its
// responsible and saves it; one added under "Completo" shows and saves nobody;
// a voyage of another boat keeps its provisions with its own boat, which the
// window and the form name, not the current one.
void ProvisionsTest::newProvisionTakesTheResponsibleShown_data()
{
    QTest::addColumn<QString>("voyage");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("pick");   // a person picked with the lookup, or none
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("totalAfter");   // of the tab, back in the window
    QTest::addColumn<QString>("boat");         // named by the window and the form
    QTest::newRow("from Completo: nobody") << "V1" << "Completo" << "" << "" << "" << "149.50" << "Alondra";
    QTest::newRow("from Por Tripulante: its person")
        << "V1" << "Por Tripulante" << "" << "Beto Gómez" << "Beto" << "24.00" << "Alondra";
    QTest::newRow("a pick wins") << "V1" << "Por Tripulante" << "Ana Ríos" << "Beto Gómez" << "Ana" << "20.00"
                                 << "Alondra";
    QTest::newRow("another boat's voyage") << "VG" << "Completo" << "" << "" << "" << "4.00" << "Gaviota";
}

void ProvisionsTest::newProvisionTakesTheResponsibleShown()
{
    QFETCH(QString, voyage);
    QFETCH(QString, tab);
    QFETCH(QString, pick);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    QFETCH(QString, totalAfter);
    QFETCH(QString, boat);
    test::Fixture fixture;
    const Season s = addSeason();
    const qint32 v = voyage == QLatin1String("VG") ? s.vg : s.v1;
    QVERIFY(voyagetest::readVoyage(v));
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Consumos realizados en el ") + boat);
        if (v == s.v1)
            asList(w).list().setCurrentIndex(3);   // Beto's
        showTab(w, tab);
        script.then(newForm, [&](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Consumo realizado en el ") + boat);
            QCOMPARE(rowText(f, QStringLiteral("Responsable:")), shown);
            test::type(asForm(f), GSA::DESCRIPCION, QStringLiteral("agua"));
            test::type(asForm(f), GSA::PRECIO, QStringLiteral("4"));
            if (!pick.isEmpty()) {
                pickFromCrew(script, pick);
                pressLookup(f, QStringLiteral("Responsable:"));
                QCOMPARE(rowText(f, QStringLiteral("Responsable:")), pick);
            }
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Agregar"));
        QCOMPARE(total(w), totalAfter);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    const QHash<QString, qint32> people{{"", 0}, {"Ana", s.ana}, {"Beto", s.beto}};
    const Stored agua = storedRows().value(QStringLiteral("agua"));
    const qint32 date = v == s.vg ? day(4, 3, 2026) : day(2, 3, 2026);
    QCOMPARE(agua, (Stored{v == s.vg ? s.otherBoat : s.boat, v, people.value(saved), 0, date, QStringLiteral("4.00")}));
}

// A provision without a responsible stays without one when changed; one with a
// responsible keeps it unless another is picked.
void ProvisionsTest::changeKeepsTheResponsibleUnlessAnotherIsPicked()
{
    test::Fixture fixture;
    const Season s = addSeason();
    QVERIFY(voyagetest::readVoyage(s.v1));
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        // nobody's, then Beto's, who gives way to Carla
        for (int row : {0, 3}) {
            asList(w).list().setCurrentIndex(row);
            script.then(changeForm, [&, row](ui::Window& f) {
                QCOMPARE(rowText(f, QStringLiteral("Responsable:")), row == 0 ? QString() : QStringLiteral("Beto Gómez"));
                test::type(asForm(f), GSA::PRECIO, QStringLiteral("6"));
                if (row == 3) {
                    pickFromCrew(script, QStringLiteral("Carla Paz"));
                    pressLookup(f, QStringLiteral("Responsable:"));
                }
                test::click(f, QStringLiteral("OK"));
            });
            test::click(w, QStringLiteral("Cambiar"));
        }
        QCOMPARE(total(w), QStringLiteral("132.50"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    const QHash<QString, Stored> stored = storedRows();
    QCOMPARE(stored.value(QStringLiteral("hielo")).person, 0);
    QCOMPARE(stored.value(QStringLiteral("hielo")).amount, QStringLiteral("6.00"));
    QCOMPARE(stored.value(QStringLiteral("vino")).person, s.carla);
    QCOMPARE(stored.value(QStringLiteral("pan")).person, s.ana);
}

// Grouped by the responsible's id: two people of one name are two groups; each
// group with its total, the voyage's total at the end; the departure of the
// voyage's first leg; the voyage's own boat, whichever boat is current.
void ProvisionsTest::printedByCrewMember()
{
    test::Fixture fixture;
    const Season s = addSeason();
    addRow({s.otherBoat, s.vg, s.ana, s.food, day(4, 3, 2026), "8.00", "ajeno"});
    for (const qint32 v : {s.v1, s.vg}) {
        QVERIFY(voyagetest::readVoyage(v));
        test::WindowScript script;
        script.then(window, [&](ui::Window& w) {
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
            test::click(w, QStringLiteral("Cerrar"));
        });
        ui::callProcedure(window);
        KELN_VERIFY_WINDOWS(script);
    }
    QCOMPARE(fixture.printing().previews().size(), 2);
    const QStringList t = printedTexts(fixture.printing().previews().first());
    for (const char* text : {"Consumos realizados x navegante", "Embarcación:", "Alondra", "Registro:", "REY - 1234",
                             "Fecha:", "02/03/2026", "Hora:", "10:00", "Lugar de embarque:", "Olivos", "Travesía:",
                             "A Colonia", "Descripción del gasto", "Importe ", "Total gastado en la travesía:",
                             "145.50", "110.50", "Dalmora - Bitácora electrónica"})
        QVERIFY2(t.contains(QString::fromUtf8(text)), text);
    QCOMPARE(t.count(QStringLiteral("Gastos realizados por:")), 5);
    QCOMPARE(t.count(QStringLiteral("Carla Paz")), 2);
    QCOMPARE(t.count(QStringLiteral("Total .........................................")), 5);
    // the group totals in the order printed, the voyage's last
    QStringList totals;
    for (const QString& text : t)
        if (text.endsWith(QLatin1String(".00")) || text.endsWith(QLatin1String(".50")))
            totals << text;
    QCOMPARE(totals, (QStringList{"5.00", "5.00", "100.00", "10.50", "110.50", "20.00", "20.00", "7.00", "7.00",
                                  "3.00", "3.00", "145.50"}));
    const QStringList other = printedTexts(fixture.printing().previews().last());
    QVERIFY(other.contains(QStringLiteral("Gaviota")));
    QVERIFY(!other.contains(QStringLiteral("Alondra")));
    QVERIFY(other.contains(QStringLiteral("8.00")));
    QVERIFY(fixture.port().isEmpty());
}

void ProvisionsTest::emptyVoyagePrintsNothing()
{
    test::Fixture fixture;
    const Season s = addSeason();
    const qint32 empty = voyagetest::addVoyage(s.boat, day(20, 3, 2026), hour(9), QStringLiteral("Vacía"));
    QVERIFY(voyagetest::readVoyage(empty));
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        QCOMPARE(rows(w), QStringList{});
        QCOMPARE(total(w), QStringLiteral("0.00"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("print")), Qt::LeftButton);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.printing().previews().isEmpty());
    QCOMPARE(fixture.port().texts(), QStringList{"No hay registros disponibles para procesar."});
    QCOMPARE(fixture.port().captions(), QStringList{"No hay Registros"});
}

KELN_TEST_MAIN(ProvisionsTest)
#include "tst_provisions.moc"

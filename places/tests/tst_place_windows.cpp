// The places window, the place form, the waterway pick list and form, and the two
// text windows, driven as a user drives them.
#include "place_data.h"
#include "testsupport/test_main.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/refused_reads.h"
#include "testsupport/window_script.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <optional>
#include <sqlite3.h>

using sys::Benign;

namespace {

const QString places = QStringLiteral("BrowseLugares");
const QString placeForm = QStringLiteral("ActuLugares");
const QString rivers = QStringLiteral("SeleccionarRios");

ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

QStringList names(ui::Window& w)
{
    ui::BrowseList& l = asList(w).list();
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, 0);
    return out;
}

QString total(ui::Window& w)
{
    return w.findChild<QLineEdit*>(QStringLiteral("total"))->text();
}

void highlight(ui::Window& w, const QString& name)
{
    const int row = int(names(w).indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name));
    asList(w).list().setCurrentIndex(row);
}

// A button inside one group of the window (the type filter and the type shown
// carry the same captions).
void clickIn(ui::Window& w, const QString& group, const QString& caption)
{
    auto* box = w.findChild<QGroupBox*>(group);
    QVERIFY2(box, qPrintable(group));
    test::click(*box, caption);
}

QWidget* servicesTab(ui::Window& w)
{
    QTabWidget* tabs = asForm(w).tabWidget();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Servicios"))
            return tabs->widget(i);
    return nullptr;
}

bool servicesEnabled(ui::Window& w)
{
    QTabWidget* tabs = asForm(w).tabWidget();
    return tabs->isTabEnabled(tabs->indexOf(servicesTab(w)));
}

QRadioButton* radio(QWidget& w, const QString& caption)
{
    return qobject_cast<QRadioButton*>(test::button(w, caption));
}

// Picks a waterway by name in the pick list that opens next.
void pickRiverNext(test::WindowScript& script, const QString& name)
{
    script.then(rivers, [name](ui::Window& w) {
        highlight(w, name);
        test::click(w, QStringLiteral("&Seleccionar"));
    });
}

struct StoredPoint {
    QString description;
    QString gps;
    QString position;
};

StoredPoint point(qint64 rowid)
{
    db::Position p;
    p.rowid = rowid;
    if (Access::DETDERROTEROS.TryReget(p) != Benign)
        return {};
    return {DRT::DESCRISINTETICA.get(), DRT::CODIGOGPS.get(),
            QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
                .arg(DRT::LONGGR.get().toInt())
                .arg(DRT::LONGMIN.get().toInt())
                .arg(DRT::LONGSEG.get().toInt())
                .arg(DRT::LONGLETRA.get())
                .arg(DRT::LATGR.get().toInt())
                .arg(DRT::LATMIN.get().toInt())
                .arg(DRT::LATSEG.get().toInt())
                .arg(DRT::LATLETRA.get())};
}

QString routeDescription(qint32 route)
{
    CDT::NROREGISTRO = route;
    return Access::CABDERROTEROS.Fetch(CDT::PORCODIGO) == Benign ? CDT::DESCRISINTETICA.get() : QString();
}

bool execute(const char* sql)
{
    return sqlite3_exec(db::Store::instance().handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

class PlaceWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void tabs_data();
    void tabs();
    void riverAndTypeTabs();
    void locator_data();
    void locator();
    void selectCloseAndView();
    void deletes();
    void placeWhoseRoutePointsCannotBeReadIsKept();
    void servicesTabFollowsTheType();
    void cancelledInsertGivesBackNothing();
    void coordinatesShowRed();
    void changeRewritesRoutePoints();
    void failedRoutePointWriteKeepsEverything();
    void provinceAndCountry();
    void historyKey();
    void waterwayForm();
    void waterwayDeleteFollowsRelations();
    void notesAndCharacteristics();
};

void PlaceWindowsTest::tabs_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("count");
    QTest::newRow("by name") << 0
                             << QStringList{"Ancla", "Banco Ortiz", "Cabo Este", "Isla Martín García", "Nutria", "Ñandú",
                                            "Olivos", "Playa Norte", "Rosario", "Zárate"}
                             << "10";
    QTest::newRow("by GPS id: places with one") << 1
                                                << QStringList{"Ancla", "Isla Martín García", "Ñandú", "Nutria", "Rosario"}
                                                << "5";
    QTest::newRow("river and latitude opens on no waterway") << 2 << QStringList{"Playa Norte", "Cabo Este", "Banco Ortiz"}
                                                             << "3";
    QTest::newRow("river and longitude opens on no waterway") << 3 << QStringList{"Cabo Este", "Playa Norte", "Banco Ortiz"}
                                                              << "3";
    QTest::newRow("latitude: north, then south from the equator")
        << 4
        << QStringList{"Playa Norte", "Cabo Este", "Rosario", "Zárate", "Isla Martín García", "Ñandú", "Olivos", "Ancla",
                       "Nutria", "Banco Ortiz"}
        << "10";
    QTest::newRow("longitude: east, then west from the meridian")
        << 5
        << QStringList{"Cabo Este", "Playa Norte", "Banco Ortiz", "Ancla", "Isla Martín García", "Nutria", "Olivos", "Ñandú",
                       "Zárate", "Rosario"}
        << "10";
    QTest::newRow("type: nothing until one is chosen") << 6 << QStringList{} << "";
}

void PlaceWindowsTest::tabs()
{
    QFETCH(int, tab);
    QFETCH(QStringList, expected);
    QFETCH(QString, count);
    test::Fixture fixture;
    placetest::addCatalogue();
    test::WindowScript script;
    script.then(places, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Lugares inventariados"));
        asList(w).list().setCurrentTab(tab);
        QCOMPARE(names(w), expected);
        QCOMPARE(total(w), count);
        QCOMPARE(w.findChild<QWidget*>(QStringLiteral("riverName"))->isVisible(), tab == 2 || tab == 3);
        QCOMPARE(w.findChild<QWidget*>(QStringLiteral("typeFilter"))->isVisible(), tab == 6);
    });
    ui::callProcedure(places);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

void PlaceWindowsTest::riverAndTypeTabs()
{
    test::Fixture fixture;
    placetest::addCatalogue();
    test::WindowScript script;
    script.then(places, [&](ui::Window& w) {
        auto* river = w.findChild<QLineEdit*>(QStringLiteral("riverName"));
        asList(w).list().setCurrentTab(2);
        QCOMPARE(river->text(), QString());
        pickRiverNext(script, QStringLiteral("Río de la Plata"));
        test::click(w, QStringLiteral("..."));
        QCOMPARE(river->text(), QStringLiteral("Río de la Plata"));
        QCOMPARE(names(w), QStringList({"Isla Martín García", "Ñandú", "Olivos", "Ancla", "Nutria"}));
        QCOMPARE(total(w), QStringLiteral("5"));
        // the highlighted place's services and type beside the list
        highlight(w, QStringLiteral("Ñandú"));
        QVERIFY(radio(*w.findChild<QGroupBox*>(QStringLiteral("types")), QStringLiteral("Club"))->isChecked());

        asList(w).list().setCurrentTab(3);   // the other river tab keeps the waterway
        QCOMPARE(names(w), QStringList({"Ancla", "Isla Martín García", "Nutria", "Olivos", "Ñandú"}));

        // A waterway deleted meanwhile: the pick list opens again.
        pickRiverNext(script, QStringLiteral("Paraná"));
        test::click(w, QStringLiteral("..."));
        QCOMPARE(names(w), QStringList({"Zárate", "Rosario"}));
        script.then(rivers, [&](ui::Window& r) {
            highlight(r, QStringLiteral("Paraná"));
            fixture.port().answer({true, true});   // message 9, then its places named
            test::click(r, QStringLiteral("Eliminar"));
            test::click(r, QStringLiteral("Cerrar"));
        });
        pickRiverNext(script, QStringLiteral("Río de la Plata"));
        test::click(w, QStringLiteral("..."));
        QCOMPARE(river->text(), QStringLiteral("Río de la Plata"));
        QCOMPARE(total(w), QStringLiteral("5"));

        asList(w).list().setCurrentTab(6);
        QCOMPARE(total(w), QString());
        clickIn(w, QStringLiteral("typeFilter"), QStringLiteral("Puerto"));
        QCOMPARE(names(w), QStringList({"Nutria"}));   // Rosario went with the Paraná
        QCOMPARE(total(w), QStringLiteral("1"));
        clickIn(w, QStringLiteral("typeFilter"), QStringLiteral("Club"));
        QCOMPARE(names(w), QStringList({"Ñandú", "Olivos"}));
    });
    ui::callProcedure(places);
}

void PlaceWindowsTest::locator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the name itself") << "nu" << "Nutria";
    QTest::newRow("ñ comes after n") << "nv" << "Ñandú";
    QTest::newRow("ñ typed") << "ñ" << "Ñandú";
    QTest::newRow("after ñ") << "o" << "Olivos";
}

void PlaceWindowsTest::locator()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    test::Fixture fixture;
    placetest::addCatalogue();
    test::WindowScript script;
    script.then(places, [&](ui::Window& w) {
        QLineEdit* entry = asList(w).list().locatorEntry();
        entry->setFocus();
        entry->insert(typed);
        QTest::keyClick(entry, Qt::Key_Return);
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(l.cellText(l.currentIndex(), 0), expected);
    });
    ui::callProcedure(places);
}

void PlaceWindowsTest::selectCloseAndView()
{
    test::Fixture fixture;
    placetest::addCatalogue();
    test::WindowScript script;
    GLOBALREQUEST = sys::SelectRecord;
    script.then(places, [&](ui::Window& w) {
        QVERIFY(test::button(w, QStringLiteral("&Seleccionar"))->isVisible());
        highlight(w, QStringLiteral("Olivos"));
        test::click(w, QStringLiteral("&Seleccionar"));
    });
    ui::callProcedure(places);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Olivos"));

    LUGARES.clear();
    GLOBALREQUEST = sys::SelectRecord;
    script.then(places, [&](ui::Window& w) { test::click(w, QStringLiteral("Cerrar")); });
    ui::callProcedure(places);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QVERIFY(LUGARES.isClear());

    // Viewing, nothing opens a form or a pick list.
    GLOBALREQUEST = sys::ViewRecord;
    script.then(places, [&](ui::Window& w) {
        QVERIFY(!test::button(w, QStringLiteral("&Seleccionar"))->isVisible());
        for (const char* b : {"Agregar", "Cambiar", "Eliminar"})
            test::click(w, QString::fromLatin1(b));
        emit asList(w).list().activated();
        asList(w).list().setCurrentTab(2);
        test::click(w, QStringLiteral("..."));
    });
    ui::callProcedure(places);
    QCOMPARE(script.opened(), QStringList({places, places, places}));
    QCOMPARE(Access::LUGARES.Records(), 10);
    QVERIFY(fixture.port().isEmpty());
}

void PlaceWindowsTest::deletes()
{
    test::Fixture fixture;
    const placetest::Catalogue c = placetest::addCatalogue();
    // two routes through Nutria: the point found first belongs to the later route
    const qint32 coast = placetest::addRoute(QStringLiteral("Costa norte"));
    const qint32 delta = placetest::addRoute(QStringLiteral("Delta"));
    placetest::addRoutePoint(delta, c.nutria, QStringLiteral("Nutria"));
    placetest::addRoutePoint(coast, c.nutria, QStringLiteral("Nutria"));
    QVERIFY(placetest::addLegFrom(c.olivos));

    test::WindowScript script;
    script.then(places, [&](ui::Window& w) {
        highlight(w, QStringLiteral("Nutria"));
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().texts(), QStringList{"Lugar en derrotero: Delta|Imposible eliminarlo!"});
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Lugares inventariados"));

        highlight(w, QStringLiteral("Olivos"));   // refused before anything is asked
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Integridad Referencial (Borrado)"));
        QCOMPARE(fixture.port().unexpectedQuestions(), 0);

        highlight(w, QStringLiteral("Banco Ortiz"));
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar Borrado"));
        QCOMPARE(total(w), QStringLiteral("10"));
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Eliminar"));
        QVERIFY(!names(w).contains(QStringLiteral("Banco Ortiz")));
        QCOMPARE(total(w), QStringLiteral("9"));
    });
    ui::callProcedure(places);
    KELN_VERIFY_WINDOWS(script);   // no form opened for any of them
    QVERIFY(placetest::readPlace(c.nutria));
    QVERIFY(placetest::readPlace(c.olivos));
    QVERIFY(!placetest::readPlace(c.banco));
    QCOMPARE(Access::DETDERROTEROS.Records(), 2);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// Whether a stored route stands on the place cannot be read: it is kept, as when
// one does, and the read says why instead of the delete's question.
void PlaceWindowsTest::placeWhoseRoutePointsCannotBeReadIsKept()
{
    test::Fixture fixture;
    const placetest::Catalogue c = placetest::addCatalogue();
    placetest::addRoutePoint(placetest::addRoute(QStringLiteral("Delta")), c.nutria, QStringLiteral("Nutria"));
    std::optional<test::RefusedReads> refused;
    test::WindowScript script;
    script.then(places, [&](ui::Window& w) {
        highlight(w, QStringLiteral("Nutria"));
        refused.emplace(DETDERROTEROS.label());
        fixture.port().answerYes();   // what a delete would be answered
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(places);
    KELN_VERIFY_WINDOWS(script);
    refused.reset();
    QVERIFY(placetest::readPlace(c.nutria));
}

void PlaceWindowsTest::servicesTabFollowsTheType()
{
    test::Fixture fixture;
    test::WindowScript script;
    script.then(places, [&](ui::Window& w) {
        script.then(placeForm, [&](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Ingreso de un nuevo lugar"));
            QVERIFY(radio(f, QStringLiteral("Oeste"))->isChecked());
            QVERIFY(radio(f, QStringLiteral("Sur"))->isChecked());
            QVERIFY(radio(f, QStringLiteral("s/d"))->isChecked());
            QVERIFY(!servicesEnabled(f));
            test::click(f, QStringLiteral("Puerto"));
            QVERIFY(servicesEnabled(f));
            test::click(f, QStringLiteral("Isla"));
            QVERIFY(!servicesEnabled(f));
            test::click(f, QStringLiteral("Embarcadero"));
            QVERIFY(servicesEnabled(f));
            test::type(asForm(f), LUG::NOMBRE, QStringLiteral("Muelle"));
            asForm(f).tabWidget()->setCurrentWidget(servicesTab(f));
            test::click(f, QStringLiteral("Agua Corriente:"));
            test::click(f, QStringLiteral("Gas Oil:"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Agregar"));
        QCOMPARE(names(w), QStringList{"Muelle"});
        QCOMPARE(total(w), QStringLiteral("1"));
        // a flag is ticked in the window as in the form
        auto* services = w.findChild<QGroupBox*>(QStringLiteral("services"));
        QVERIFY(qobject_cast<QAbstractButton*>(test::button(*services, QStringLiteral("Agua:")))->isChecked());
        QVERIFY(!qobject_cast<QAbstractButton*>(test::button(*services, QStringLiteral("Luz:")))->isChecked());

        script.then(placeForm, [&](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Cambiar datos de lugares"));
            QVERIFY(servicesEnabled(f));   // a landing stage has services
        });
        test::click(w, QStringLiteral("Cambiar"));
    });
    ui::callProcedure(places);
    KELN_VERIFY_WINDOWS(script);
    Access::LUGARES.SetKey(LUG::PORNOMBRE);
    QCOMPARE(Access::LUGARES.Next(), Benign);
    QCOMPARE(LUG::SERVICIOS.get(), QStringLiteral("X"));
    QCOMPARE(LUG::GASOIL.get(), QStringLiteral("X"));
    QCOMPARE(LUG::ENERGIA.get(), QString());
    QCOMPARE(LUG::TIPOLUGAR.get(), QStringLiteral("E"));
    QCOMPARE(LUG::LONGLETRA.get(), QStringLiteral("O"));
    QCOMPARE(LUG::LATLETRA.get(), QStringLiteral("S"));
}

void PlaceWindowsTest::cancelledInsertGivesBackNothing()
{
    test::Fixture fixture;
    qint32 withdrawn = 0;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(placeForm, [&](ui::Window& f) {
        withdrawn = qint32(LUG::CODINTLUG.get());
        test::type(asForm(f), LUG::NOMBRE, QStringLiteral("Nunca"));
        test::click(f, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(placeForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QVERIFY(withdrawn > 0);
    QCOMPARE(Access::LUGARES.Records(), 0);
    QVERIFY(placetest::addPlace({"Siguiente", "P"}) > withdrawn);
}

void PlaceWindowsTest::coordinatesShowRed()
{
    test::Fixture fixture;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(placeForm, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, LUG::NOMBRE, QStringLiteral("Boya"));
        test::click(w, QStringLiteral("Peligro aislado"));
        ui::FieldControl& degrees = *f.control(LUG::LATGR);
        const QColor normal = degrees.widget()->palette().color(QPalette::Text);
        const auto accept = [&](const QString& text) {
            test::type(f, LUG::LATGR, text);
            QTest::keyClick(test::entry(f, LUG::LATGR), Qt::Key_Return);
        };
        accept(QStringLiteral("75"));
        QVERIFY(!degrees.showsInvalid());
        accept(QStringLiteral("400"));
        QVERIFY(degrees.showsInvalid());
        QCOMPARE(degrees.widget()->palette().color(QPalette::Text), QColor(Qt::red));
        QVERIFY(fixture.port().isEmpty());   // no message as the focus leaves it

        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().captions(), QStringList{"Error de Rango"});
        // named as the form shows it, not by the dictionary's "LUG:LatGr"
        QCOMPARE(fixture.port().texts(), QStringList{"El valor de Grados de latitud debe ser entre 0 .. 360."});
        QCOMPARE(w.focusWidget(), degrees.widget());
        QVERIFY(degrees.showsInvalid());

        accept(QStringLiteral("50"));
        QVERIFY(!degrees.showsInvalid());
        QCOMPARE(degrees.widget()->palette().color(QPalette::Text), normal);
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(placeForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(Access::LUGARES.Records(), 1);
    QCOMPARE(LUG::LATGR.get().toInt(), 50);
}

void PlaceWindowsTest::changeRewritesRoutePoints()
{
    test::Fixture fixture;
    const placetest::Catalogue c = placetest::addCatalogue();
    const qint32 coast = placetest::addRoute(QStringLiteral("Costa norte"));
    const qint32 delta = placetest::addRoute(QStringLiteral("Delta"));
    const qint64 first = placetest::addRoutePoint(coast, c.nutria, QStringLiteral("nombre viejo"));
    const qint64 second = placetest::addRoutePoint(delta, c.nutria, QStringLiteral("otro nombre"));
    const qint64 elsewhere = placetest::addRoutePoint(delta, c.ancla, QStringLiteral("sin cambio"));

    test::WindowScript script;
    script.then(places, [&](ui::Window& w) {
        highlight(w, QStringLiteral("Nutria"));
        script.then(placeForm, [&](ui::Window& f) {
            asForm(f).tabWidget()->setCurrentIndex(asForm(f).tabWidget()->count() - 1);
            auto* notes = qobject_cast<QPlainTextEdit*>(asForm(f).control(LUG::OBSERVACIONES)->widget());
            notes->setPlainText(QStringLiteral("Buen fondeadero"));
            test::type(asForm(f), LUG::NOMBRE, QStringLiteral("Nutria del Sur"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Cambiar"));
    });
    ui::callProcedure(places);
    KELN_VERIFY_WINDOWS(script);
    // the points take the name changed, and keep their own GPS id and position
    for (qint64 p : {first, second}) {
        const StoredPoint s = point(p);
        QCOMPARE(s.description, QStringLiteral("Nutria del Sur"));
        QCOMPARE(s.gps, QString());
        QCOMPARE(s.position, QStringLiteral("0 0 0 O / 0 0 0 S"));
    }
    QCOMPARE(point(elsewhere).description, QStringLiteral("sin cambio"));
    QCOMPARE(routeDescription(coast), QStringLiteral("Costa norte"));
    QCOMPARE(routeDescription(delta), QStringLiteral("Delta"));
    QVERIFY(placetest::readPlace(c.nutria));
    QCOMPARE(LUG::OBSERVACIONES.get(), QStringLiteral("Buen fondeadero"));
}

void PlaceWindowsTest::failedRoutePointWriteKeepsEverything()
{
    test::Fixture fixture;
    const placetest::Catalogue c = placetest::addCatalogue();
    const qint32 coast = placetest::addRoute(QStringLiteral("Costa norte"));
    const qint64 stored = placetest::addRoutePoint(coast, c.nutria, QStringLiteral("nombre viejo"));
    QVERIFY(execute("CREATE TRIGGER refuse BEFORE UPDATE ON DETDERROTEROS BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    QVERIFY(placetest::readPlace(c.nutria));
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(placeForm, [&](ui::Window& f) {
        test::type(asForm(f), LUG::NOMBRE, QStringLiteral("Nutria Nueva"));
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());   // the form stays, with what was typed
        QCOMPARE(fixture.port().messages().size(), 1);
        QCOMPARE(test::entry(asForm(f), LUG::NOMBRE)->text(), QStringLiteral("Nutria Nueva"));

        QVERIFY(execute("DROP TRIGGER refuse"));
        fixture.port().clear();
        test::click(f, QStringLiteral("OK"));   // once the points can be written, both are
    });
    ui::callProcedure(placeForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(point(stored).description, QStringLiteral("Nutria Nueva"));
    QVERIFY(placetest::readPlace(c.nutria));
    QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Nutria Nueva"));
}

void PlaceWindowsTest::provinceAndCountry()
{
    test::Fixture fixture;
    const qint32 country = placetest::addCountry(QStringLiteral("Uruguay"));
    const qint32 province = placetest::addProvince(QStringLiteral("Colonia"), country);
    const qint32 carmelo = placetest::addPlace({"Carmelo", "P", {}, "O", {}, "S", 0, {}, province});
    const qint32 alone = placetest::addPlace({"Sin provincia", "P"});
    test::WindowScript script;
    const auto shows = [&](qint32 place, const QString& provinceName, const QString& countryName) {
        QVERIFY(placetest::readPlace(place));
        GLOBALREQUEST = sys::ChangeRecord;
        script.then(placeForm, [=](ui::Window& f) {
            QCOMPARE(asForm(f).lookups().at(1)->description->text(), provinceName);
            QCOMPARE(f.findChild<QLabel*>(QStringLiteral("country"))->text(), countryName);
        });
        // a country left in the buffers by another window shows nowhere
        PAI::NOMBRE = "Argentina";
        ui::callProcedure(placeForm);
    };
    shows(carmelo, QStringLiteral("Colonia"), QStringLiteral("Uruguay"));
    shows(alone, QString(), QString());
    KELN_VERIFY_WINDOWS(script);

    // A province chosen with its button brings its country.
    QVERIFY(placetest::readPlace(alone));
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(placeForm, [&](ui::Window& f) {
        script.then(QStringLiteral("BrowseProvincias"), [&](ui::Window& p) {
            highlight(p, QStringLiteral("Colonia"));
            test::click(p, QStringLiteral("Seleccionar"));
        });
        QTest::mouseClick(asForm(f).lookups().at(1)->button, Qt::LeftButton);
        QCOMPARE(f.findChild<QLabel*>(QStringLiteral("country"))->text(), QStringLiteral("Uruguay"));
        test::click(f, QStringLiteral("OK"));
    });
    ui::callProcedure(placeForm);
    QVERIFY(placetest::readPlace(alone));
    QCOMPARE(qint32(LUG::CODIDPROVIN.get()), province);
}

void PlaceWindowsTest::historyKey()
{
    test::Fixture fixture;
    const qint32 river = placetest::addRiver(QStringLiteral("Uruguay"));
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(placeForm, [&](ui::Window& f) {
        test::type(asForm(f), LUG::NOMBRE, QStringLiteral("Fray Bentos"));
        test::click(f, QStringLiteral("Puerto"));
        test::type(asForm(f), LUG::LATGR, QStringLiteral("33"));
        QTest::keyClick(test::entry(asForm(f), LUG::LATGR), Qt::Key_Return);
        QCOMPARE(test::entry(asForm(f), LUG::LATGR)->text(), QStringLiteral("033"));   // left: three digits
        pickRiverNext(script, QStringLiteral("Uruguay"));
        QTest::mouseClick(asForm(f).lookups().at(0)->button, Qt::LeftButton);
        test::click(f, QStringLiteral("OK"));
    });
    ui::callProcedure(placeForm);
    QCOMPARE(qint32(LUG::CODIDENTRIO.get()), river);

    GLOBALREQUEST = sys::InsertRecord;
    script.then(placeForm, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        const auto recall = [&](QWidget* where) {
            where->setFocus();
            QTest::keyClick(where, Qt::Key_Apostrophe, Qt::ControlModifier);
        };
        recall(test::entry(f, LUG::NOMBRE));
        QCOMPARE(test::entry(f, LUG::NOMBRE)->text(), QStringLiteral("Fray Bentos"));
        recall(test::entry(f, LUG::LATGR));
        QCOMPARE(test::entry(f, LUG::LATGR)->text(), QStringLiteral("033"));
        recall(radio(w, QStringLiteral("Club")));
        QVERIFY(radio(w, QStringLiteral("Puerto"))->isChecked());
        recall(f.lookups().at(0)->button);
        QCOMPARE(f.lookups().at(0)->description->text(), QStringLiteral("Uruguay"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(placeForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Fray Bentos"));
    QCOMPARE(qint32(LUG::CODIDENTRIO.get()), river);
    QCOMPARE(Access::LUGARES.Records(), 2);
}

void PlaceWindowsTest::waterwayForm()
{
    test::Fixture fixture;
    test::WindowScript script;
    script.then(rivers, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Nómina de mares, ríos y arroyos"));
        QVERIFY(!test::button(w, QStringLiteral("&Seleccionar"))->isVisible());
        script.then(QStringLiteral("UpdateRios"), [&](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Alta de curso de agua"));
            test::type(asForm(f), RIO::NOMBRE, QStringLiteral("Sin tipo"));
            test::click(f, QStringLiteral("OK"));   // a blank type is refused
            QVERIFY(f.isVisible());
            QCOMPARE(fixture.port().captions(), QStringList{"Error en Valor"});
            test::click(f, QStringLiteral("Laguna"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Agregar"));
        script.then(QStringLiteral("UpdateRios"), [&](ui::Window& f) {
            test::type(asForm(f), RIO::NOMBRE, QStringLiteral("Nahuel Huapi"));
            test::click(f, QStringLiteral("Lago"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Agregar"));
        QCOMPARE(names(w), QStringList({"Nahuel Huapi", "Sin tipo"}));
        highlight(w, QStringLiteral("Sin tipo"));
        script.then(QStringLiteral("UpdateRios"), [&](ui::Window& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("Cambiar curso de agua"));
            QVERIFY(radio(f, QStringLiteral("Laguna"))->isChecked());
            QVERIFY(!radio(f, QStringLiteral("Lago"))->isChecked());
        });
        test::click(w, QStringLiteral("Cambiar"));
    });
    ui::callProcedure(rivers);
    KELN_VERIFY_WINDOWS(script);
    QStringList types;
    Access::RIOS.SetKey(RIO::PORNOMBRE);
    while (Access::RIOS.TryNext() == Benign)
        types << RIO::TIPO.get();
    QCOMPARE(types, QStringList({"L", "l"}));
}

void PlaceWindowsTest::waterwayDeleteFollowsRelations()
{
    test::Fixture fixture;
    const placetest::Catalogue c = placetest::addCatalogue();
    RIOSMAPA.clear();
    RMP::CODIDENTRIO = c.parana;
    QCOMPARE(Access::RIOSMAPA.Insert(), Benign);
    QVERIFY(placetest::addLegFrom(c.nutria));
    test::WindowScript script;
    script.then(rivers, [&](ui::Window& w) {
        highlight(w, QStringLiteral("Río de la Plata"));   // Nutria was sailed from: nothing goes
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error de Integridad Referencial (Borrado)"));
        highlight(w, QStringLiteral("Paraná"));
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(names(w), QStringList{"Río de la Plata"});
    });
    ui::callProcedure(rivers);
    QCOMPARE(Access::LUGARES.Records(), 8);   // Rosario and Zárate went with their river
    QVERIFY(placetest::readPlace(c.nutria));
    QCOMPARE(Access::RIOSMAPA.Records(), 0);
}

void PlaceWindowsTest::notesAndCharacteristics()
{
    test::Fixture fixture;
    test::WindowScript script;
    // an empty list opens nothing but the GPS import, which is how a catalogue is
    // first filled: the highlighted place's buttons cannot be pressed
    script.then(places, [&](ui::Window& w) {
        for (const char* caption : {"Características del lugar", "Notas relacionadas", "Imágenes y textos", "Imprimir"})
            QVERIFY2(!test::button(w, QString::fromUtf8(caption))->isEnabled(), caption);
        script.then(QStringLiteral("VentanaDatosWpyGPS"), [](ui::Window& v) { test::click(v, QStringLiteral("Cancelar")); });
        test::click(w, QStringLiteral("Importar del GPS"));
    });
    ui::callProcedure(places);
    QCOMPARE(script.opened(), (QStringList{places, QStringLiteral("VentanaDatosWpyGPS")}));
    QVERIFY(fixture.port().isEmpty());

    placetest::put({"Colonia", "P"});
    LUG::CARACTERISTICAS = "Calado 2 m";
    LUG::OBSERVACIONES = "Amarra de cortesía";
    QCOMPARE(Access::LUGARES.Insert(), Benign);
    placetest::addPlace({"Otro lugar", "I"});
    const auto shows = [&](const QString& procedure, const QString& prompt, const QString& text) {
        script.then(procedure, [=](ui::Window& v) {
            QCOMPARE(v.windowTitle(), QStringLiteral("Colonia"));
            QVERIFY(test::button(v, QStringLiteral("OK")));
            QVERIFY(v.findChild<QLabel*>() && v.findChild<QLabel*>()->text() == prompt);
            QCOMPARE(v.findChild<QPlainTextEdit*>()->toPlainText(), text);
            QVERIFY(v.findChild<QPlainTextEdit*>()->isReadOnly());
            v.move(40, 60);
            test::click(v, QStringLiteral("OK"));
        });
    };
    script.then(places, [&](ui::Window& w) {
        highlight(w, QStringLiteral("Colonia"));
        shows(QStringLiteral("VerCaracLugar"), QStringLiteral("Características relevadas"), QStringLiteral("Calado 2 m"));
        test::click(w, QStringLiteral("Características del lugar"));
        shows(QStringLiteral("VerObsLugar"), QStringLiteral("Observaciones"), QStringLiteral("Amarra de cortesía"));
        test::click(w, QStringLiteral("Notas relacionadas"));
        script.then(QStringLiteral("VerObsLugar"), [](ui::Window& v) { QCOMPARE(v.pos(), QPoint(40, 60)); });
        test::click(w, QStringLiteral("Notas relacionadas"));   // back where it was left
        // the files of the highlighted place
        script.then(QStringLiteral("BrowseLugFotos"), [](ui::Window& v) {
            QCOMPARE(v.windowTitle(), QStringLiteral("Imágenes de Colonia"));
        });
        test::click(w, QStringLiteral("Imágenes y textos"));
    });
    ui::callProcedure(places);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

KELN_TEST_MAIN(PlaceWindowsTest)
#include "tst_place_windows.moc"

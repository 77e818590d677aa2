// The on-board inventory: the part texts, the list and its tabs, the item form,
// and the two printed listings.
#include "inventory_data.h"
#include "testsupport/version_now.h"
#include "plan/inventory_texts.h"
#include "testsupport/test_main.h"

#include "platform/ui/own_records.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using sys::Benign;
using namespace inventorydata;

// Lets a SparePart be a column of the partTexts() table, where values travel as QVariant.
Q_DECLARE_METATYPE(plan::SparePart)

namespace {

// These names serve twice: callProcedure() opens a window by them, and the window script uses them
// to tell which window an action is for.
const QString browse = QStringLiteral("BrowseInventario");
const QString form = QStringLiteral("UpdateInventario");

// The values are tab indexes, compared with currentTab() and passed to setCurrentTab(), so their
// order has to follow the tabs of the list.
enum Tab { Alphabetical, ByLocation };
// These are cell positions passed to cellText(), so they have to follow the order of the list's
// columns.
enum Column { Description, Sector, Quantity, Part };

// The cast is unchecked: use it just for windows known to be lists, such as the inventory or the
// sector list.
ui::ListWindow& asList(ui::Window& w)
{
    return static_cast<ui::ListWindow&>(w);
}

// Reads the rows of the current tab from top to bottom, so comparing the result with a list checks
// the order as well as the content.
QStringList column(ui::BrowseList& l, int c)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, c);
    return out;
}

// The part picked from the register's parts (a stand-in for its pick list).
qint32 nextPart = 0;
// Answers as a pick procedure does, through the globals: the chosen record in its buffer and the
// outcome in GLOBALRESPONSE. A test sets nextPart just before it clicks the button.
void pickPart()
{
    // The request is cleared ahead of both ways out, so a cancelled pick leaves none behind
    // either.
    GLOBALREQUEST = 0;
    // 0 stands for "nothing picked", which is also the starting value.
    if (!nextPart) {
        GLOBALRESPONSE = sys::RequestCancelled;
        return;
    }
    // The key goes into the buffer first; the fetch by internal code then brings in the rest of
    // the part, before PARTES is handed to the caller.
    PAR::CODIDENTPAR = nextPart;
    Access::PARTES.TryFetch(PAR::PORCODINTERNO);
    ui::answerCaller({&PARTES});
    GLOBALRESPONSE = sys::RequestCompleted;
}

// The text beside a lookup button, by its prompt.
QString besideButton(QWidget& w, const QString& prompt)
{
    // The prompt's buddy is the button, and the text is the first label found under the button's
    // parent. This depends on how the form nests its widgets.
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            if (QWidget* button = label->buddy())
                if (QLabel* text = button->parentWidget()->findChild<QLabel*>())
                    return text->text();
    // A mark instead of an empty string, so that a missing prompt or button is not taken for a
    // lookup with no text.
    return QStringLiteral("?");
}

// Gives null when no label has this prompt or when its buddy is not a push button.
QPushButton* buttonOf(QWidget& w, const QString& prompt)
{
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            return qobject_cast<QPushButton*>(label->buddy());
    return nullptr;
}

} // namespace

// Each window test makes its own fixture and lays out its records anew. Actions are queued on the
// script before the call or click that opens their window, and nested ones are queued inside the
// outer action.
class InventoryTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so a form that calls "BrowsePartes" gets pickPart() in all
    // of them.
    void initTestCase() { ui::registerProcedure("BrowsePartes", &pickPart); }
    void partTexts_data();
    void partTexts();
    void listShowsThisBoatsItemsOnBothTabs();
    void addedFromEitherTabBelongsToTheBoat_data();
    void addedFromEitherTabBelongsToTheBoat();
    void itemWithoutDescriptionCanBeDeleted();
    void formShowsAndPicksItsLookups();
    void storedItemKeepsItsBoat();
    void missingClassOpensItsList();
    void deletingASectorDeletesItsItems();
    void listingsInTheirOrder_data();
    void listingsInTheirOrder();
    void noItemsNoListing_data();
    void noItemsNoListing();
    void noCurrentBoatSaysSoOnce_data();
    void noCurrentBoatSaysSoOnce();
};

// The same part reads differently in three places: the list has "Marca:" and "Serie:", the form
// "Marca" without a colon and "N/S:", and the listing puts "Repuesto de" in front of the list's
// wording.
void InventoryTest::partTexts_data()
{
    QTest::addColumn<plan::SparePart>("part");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("listing");
    const QString serial = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    // A default SparePart means the item is no spare, and all three texts are empty, without
    // labels.
    QTest::newRow("no part") << plan::SparePart{} << QString() << QString() << QString();
    QTest::newRow("a part") << plan::SparePart{true, "Impulsor", "Volvo", "Penta 3", "SN-77"}
                            << "Impulsor Marca: Volvo Modelo: Penta 3 Serie: SN-77"
                            << "Impulsor Marca Volvo Modelo: Penta 3 N/S: SN-77"
                            << "Repuesto de Impulsor Marca: Volvo Modelo: Penta 3 Serie: SN-77";
    // An empty type disappears together with the blank after it, while an empty model keeps its
    // label and leaves two blanks.
    QTest::newRow("its type gone") << plan::SparePart{true, "", "Volvo", "", "SN-77"}
                                   << "Marca: Volvo Modelo:  Serie: SN-77" << "Marca Volvo Modelo:  N/S: SN-77"
                                   << "Repuesto de Marca: Volvo Modelo:  Serie: SN-77";
    // the list cuts at 80 and the listings at 100; the form shows the serial whole
    const QString longType = QStringLiteral("Bomba de circulación de agua salada del motor de babor");
    const QString whole = longType + " Marca: Johnson Pump Modelo: F5B-8 Serie: " + serial;
    // The whole text has 126 characters. The list's 80 end inside the word "Modelo". The listing's
    // prefix takes 12 of its 100, so 88 are left, which end right after the model.
    QTest::newRow("long") << plan::SparePart{true, longType, "Johnson Pump", "F5B-8", serial} << whole.left(80)
                          << longType + " Marca Johnson Pump Modelo: F5B-8 N/S: " + serial
                          << ("Repuesto de " + whole).left(100);
}

void InventoryTest::partTexts()
{
    QFETCH(plan::SparePart, part);
    QFETCH(QString, list);
    // This local hides the procedure name of the same name for the rest of the function.
    QFETCH(QString, form);
    QFETCH(QString, listing);
    QCOMPARE(plan::partInList(part), list);
    QCOMPARE(plan::partInForm(part), form);
    QCOMPARE(plan::partInListing(part), listing);
}

// Each tab lists only the current boat's items: by description (an item without one
// first) and by sector; the part an item is a spare of beside it.
void InventoryTest::listShowsThisBoatsItemsOnBothTabs()
{
    test::Fixture fixture;
    addFleet();
    test::WindowScript script;
    // The action has to be queued before callProcedure() below, which opens the window it works
    // on.
    script.then(browse, [&](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(w.windowTitle(), QStringLiteral("Inventario del Albatros"));
        QCOMPARE(l.currentTab(), int(Alphabetical));
        // The rows come in description order, and the empty description sorts ahead of "Aceite".
        QCOMPARE(column(l, Description), (QStringList{"", "Aceite", "Bomba de agua", "Grilletes"}));
        QCOMPARE(column(l, Sector), (QStringList{"Cabina", "Cabina", "Pañol de proa", "Pañol de proa"}));
        // Row 1 is "Aceite". The cell may be padded, so it is trimmed, while the two decimals have
        // to be there.
        QCOMPARE(column(l, Quantity).value(1).trimmed(), QStringLiteral("4.50"));
        QCOMPARE(column(l, Part),
                 (QStringList{"", "", "Impulsor Marca: Volvo Modelo: Penta 3 Serie: SN-77", ""}));
        QCOMPARE(l.headerGroup(Sector), QStringLiteral("Ubicación"));
        // a letter steps to the first description from it
        QTest::keyClicks(l.tableView(), QStringLiteral("g"));
        QCOMPARE(l.cellText(l.currentIndex(), Description), QStringLiteral("Grilletes"));

        l.setCurrentTab(ByLocation);
        // The same texts as on the first tab, because this data happens to be in sector order
        // there too.
        QCOMPARE(column(l, Sector), (QStringList{"Cabina", "Cabina", "Pañol de proa", "Pañol de proa"}));
        // Only the number of rows is checked here: the order of items within one sector is left
        // open.
        QCOMPARE(column(l, Description).size(), 4);
        QVERIFY(!column(l, Description).contains(QStringLiteral("Bengalas")));
        // On this tab the typed letter searches the sector, not the description.
        QTest::keyClicks(l.tableView(), QStringLiteral("p"));
        QCOMPARE(l.cellText(l.currentIndex(), Sector), QStringLiteral("Pañol de proa"));
        // "Seleccionar" only for a caller that picks
        QVERIFY(!test::button(w, QStringLiteral("&Seleccionar"))->isVisible());
    });
    ui::callProcedure(browse);
}

// Crosses both tabs with both ways of closing the form, since adding has to work the same from
// either tab.
void InventoryTest::addedFromEitherTabBelongsToTheBoat_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("ok");
    QTest::newRow("alphabetical, OK") << int(Alphabetical) << true;
    QTest::newRow("alphabetical, cancelled") << int(Alphabetical) << false;
    QTest::newRow("by location, OK") << int(ByLocation) << true;
    QTest::newRow("by location, cancelled") << int(ByLocation) << false;
}

void InventoryTest::addedFromEitherTabBelongsToTheBoat()
{
    QFETCH(int, tab);
    QFETCH(bool, ok);
    test::Fixture fixture;
    const Fleet fleet = addFleet();
    // Taken before the window opens, to show that a cancelled form leaves the stored items as they
    // were.
    const QStringList before = storedItems();
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        l.list().setCurrentTab(tab);
        // Queued from inside the list's action, because the form opens when "&Agregar" is clicked
        // further down.
        script.then(form, [&](ui::Window& f) {
            auto& item = static_cast<ui::FormWindow&>(f);
            QCOMPARE(f.windowTitle(), QStringLiteral("Ingreso de elemento de inventario del Albatros"));
            test::type(item, STK::DESCRIPCION, QStringLiteral("Linterna"));
            test::type(item, STK::CANTIDAD, QStringLiteral("3"));
            test::click(f, ok ? QStringLiteral("OK") : QStringLiteral("Cancelar"));
        });
        test::click(w, QStringLiteral("&Agregar"));
        // The form has closed by now, so the list shows the new item after OK and does not show it
        // after a cancel.
        QCOMPARE(column(l.list(), Description).contains(QStringLiteral("Linterna")), ok);
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    if (!ok) {
        QCOMPARE(storedItems(), before);
        return;
    }
    QCOMPARE(storedItems().size(), before.size() + 1);
    STOCK.clear();
    // Boat and description are the key values set for the fetch below. It finds the record only if
    // the form stored the item under this boat, although the test never typed one in.
    STK::CODIDENT = fleet.boat;
    STK::DESCRIPCION = QStringLiteral("Linterna");
    QCOMPARE(Access::STOCK.TryFetch(STK::PORBARCO), Benign);
    QCOMPARE(STK::CANTIDAD.get(), regdata::dec("3"));
}

// An item saved without a description is on both tabs, and goes after its question.
void InventoryTest::itemWithoutDescriptionCanBeDeleted()
{
    test::Fixture fixture;
    const Fleet fleet = addFleet();
    // Set before the window opens, so that the delete question is answered when it comes up.
    fixture.port().answerYes();
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        l.list().setCurrentTab(ByLocation);
        QVERIFY(column(l.list(), Description).contains(QString()));
        l.list().setCurrentTab(Alphabetical);
        // The item without a description sorts first, so row 0 is the one to delete; the next
        // check makes sure of it.
        l.list().setCurrentIndex(0);
        QCOMPARE(l.list().cellText(0, Description), QString());
        test::click(w, QStringLiteral("&Eliminar"));
        QCOMPARE(column(l.list(), Description), (QStringList{"Aceite", "Bomba de agua", "Grilletes"}));
    });
    ui::callProcedure(browse);
    QCOMPARE(fixture.port().messages().size(), 1);   // message 9, answered Yes
    QVERIFY(!readItem(fleet.nameless));
    // Five items were stored, four of this boat and one of the other, so one deletion leaves four.
    QCOMPARE(storedItems().size(), 4);   // the other boat's item stays
}

// The form shows the class, the sector and the part of the item; a part picked
// shows whole, with its serial number.
void InventoryTest::formShowsAndPicksItsLookups()
{
    test::Fixture fixture;
    const Fleet fleet = addFleet();
    const qint32 spares = addConcept(QStringLiteral("Repuestos"));
    QVERIFY(readItem(fleet.spare));
    // The item gets a class first, so that the form has something to show beside "Clase:".
    STK::TIPOGASTO = spares;
    QCOMPARE(Access::STOCK.Update(test::versionNow(Access::STOCK)), Benign);
    const qint32 engine = regdata::addEngine(fleet.boat, 2);
    const QString serial = QStringLiteral("N/S-0123456789-0123456789-9876");
    const qint32 other = worksdata::addPart(engine, 0, 0, worksdata::addPartClass(QStringLiteral("Alternador")),
                                            QStringLiteral("Bosch"));
    // The serial number is set straight in the PAR buffer, which relies on addPart() leaving the
    // new part there for Update.
    PAR::NROSERIE = serial;
    QCOMPARE(Access::PARTES.Update(test::versionNow(Access::PARTES)), Benign);

    // The form works on the item in the STK buffer, so the item is read again once the other
    // records are in place.
    QVERIFY(readItem(fleet.spare));
    test::WindowScript script;
    script.then(form, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Modificar elemento de inventario del Albatros"));
        QCOMPARE(besideButton(f, QStringLiteral("Clase:")), QStringLiteral("Repuestos"));
        QCOMPARE(besideButton(f, QStringLiteral("Ubicación:")), QStringLiteral("Pañol de proa"));
        QCOMPARE(besideButton(f, QStringLiteral("Pieza:")),
                 QStringLiteral("Impulsor Marca Volvo Modelo: Penta 3 N/S: SN-77"));
        // pickPart() reads this when the click below runs it, so it has to be set first.
        nextPart = other;
        QTest::mouseClick(buttonOf(f, QStringLiteral("Pieza:")), Qt::LeftButton);
        // The new part has no model, so its label stays with blanks. The serial number of 30
        // characters has to appear uncut.
        QCOMPARE(besideButton(f, QStringLiteral("Pieza:")),
                 QStringLiteral("Alternador Marca Bosch Modelo:  N/S: ") + serial);
        test::click(f, QStringLiteral("OK"));
    });
    // Tells the form to change the record in the buffer rather than add one.
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // Reads the item back from the table, so that the checks see what was stored and not what the
    // form left in the buffer.
    QVERIFY(readItem(fleet.spare));
    QCOMPARE(STK::CODIDENTPAR.get(), other);
    QCOMPARE(STK::CODIDENT.get(), fleet.boat);
}

// A stored item keeps its boat, whichever boat is current: an item of the Gaviota
// (moved there by another station while the Albatros is current) is titled with the
// Gaviota, offers the Gaviota's sectors and stays the Gaviota's.
void InventoryTest::storedItemKeepsItsBoat()
{
    test::Fixture fixture;
    const Fleet fleet = addFleet();
    // The sector is 0, so the item starts without a location and gets its first one through the
    // form.
    const qint32 item = addItem({fleet.other, QStringLiteral("Chalecos"), 0, "4"});
    const qint32 hold = worksdata::addSector(fleet.other, QStringLiteral("Sentina"));
    QVERIFY(readItem(item));
    test::WindowScript script;
    script.then(form, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Modificar elemento de inventario del Gaviota"));
        script.then(QStringLiteral("SelectSectores"), [&](ui::Window& sectors) {
            QCOMPARE(asList(sectors).list().rowCount(), 2);   // the Gaviota's: its hold and bilge
            // Looks the sector up by name, so the test does not depend on how the list is sorted.
            for (int r = 0; r < asList(sectors).list().rowCount(); ++r)
                if (asList(sectors).list().cellText(r, 0) == QLatin1String("Sentina"))
                    asList(sectors).list().setCurrentIndex(r);
            test::click(sectors, QStringLiteral("&Seleccionar"));
        });
        // The action for the sector list was queued above, because this click is what opens it.
        QTest::mouseClick(buttonOf(f, QStringLiteral("Ubicación:")), Qt::LeftButton);
        test::type(static_cast<ui::FormWindow&>(f), STK::CANTIDAD, QStringLiteral("6"));
        test::click(f, QStringLiteral("OK"));
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readItem(item));
    // The boat has to be unchanged although the form saved the record while another boat was
    // current.
    QCOMPARE(STK::CODIDENT.get(), fleet.other);
    QCOMPARE(STK::CODIDENTSECTO.get(), hold);
    QCOMPARE(STK::CANTIDAD.get(), regdata::dec("6"));
}

// A class the item names that is gone opens the classes on OK; cancelling them
// keeps the form open and writes nothing.
void InventoryTest::missingClassOpensItsList()
{
    test::Fixture fixture;
    const Fleet fleet = addFleet();
    QVERIFY(readItem(fleet.spare));
    // No class has this id, which makes the item's reference a dangling one.
    STK::TIPOGASTO = 77;
    QCOMPARE(Access::STOCK.Update(test::versionNow(Access::STOCK)), Benign);
    QVERIFY(readItem(fleet.spare));
    test::WindowScript script;
    script.then(form, [&](ui::Window& f) {
        auto& item = static_cast<ui::FormWindow&>(f);
        // Gives the form a change to save, so that an unwanted write would show: the stored
        // quantity has to be 2 afterwards, not 5.
        test::type(item, STK::CANTIDAD, QStringLiteral("5"));
        script.then(QStringLiteral("BrowseCenInfo"), [](ui::Window& list) { test::click(list, QStringLiteral("Cerrar")); });
        test::click(f, QStringLiteral("OK"));
        // OK has been clicked and the class list closed, yet the form must still be open.
        QVERIFY(f.isVisible());
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(readItem(fleet.spare));
    QCOMPARE(STK::CANTIDAD.get(), regdata::dec("2"));
}

// Deleting a sector asks twice, the second time with the number of items that would go with it,
// and then takes those items along.
void InventoryTest::deletingASectorDeletesItsItems()
{
    test::Fixture fixture;
    const Fleet fleet = addFleet();
    SECTORES.clear();
    // The delete works on the sector in the buffer, so it is fetched by its internal code first.
    SEC::CODIDENTSECTO = fleet.bow;
    QCOMPARE(Access::SECTORES.TryFetch(SEC::PORCODINTERNO), Benign);
    // One answer for each question, in the order they are asked; both have to be Yes for the
    // deletion to go through.
    fixture.port().answer({true, true});
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(QStringLiteral("UpdateSectores"));
    // message 9, then the items that go with it, named
    QCOMPARE(fixture.port().captions(), (QStringList{"Confirmar Borrado", "Eliminar sector"}));
    QCOMPARE(fixture.port().last().text, QStringLiteral("Con el sector Pañol de proa se eliminarán también:|"
                                                        "2 artículos del inventario|¿Desea eliminarlo igualmente?"));
    // The two items of the bow sector are gone, while the two in the other sector and the other
    // boat's item stay.
    QCOMPARE(storedItems(), (QStringList{"Aceite", "", "Bengalas"}));
}

void InventoryTest::listingsInTheirOrder_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("descriptions");
    QTest::newRow("alphabetical") << "PrintInventarioAlfa" << "Listado alfabético de inventario"
                                  << QStringList{"Aceite", "Bomba de agua", "Grilletes"};
    // The sectors are in alphabetical order but the items inside one are not: "Grilletes" comes
    // before "Bomba de agua" in the same sector.
    QTest::newRow("by sector") << "PrintInventarioxSec" << "Listado de inventario x sector"
                               << QStringList{"Aceite", "Grilletes", "Bomba de agua"};
}

// Only the current boat's items, in the listing's order, quantities with two
// decimals, the part line only under a spare; nothing added up.
void InventoryTest::listingsInTheirOrder()
{
    QFETCH(QString, procedure);
    QFETCH(QString, title);
    QFETCH(QStringList, descriptions);
    test::Fixture fixture;
    addFleet();
    // the listings read the boat's items into the buffers: the caller's stay
    STOCK.clear();
    // A marker in the caller's buffer: if the listing did not put the buffer back, the check after
    // the call would find another text.
    STK::DESCRIPCION = QStringLiteral("en el buffer");
    ui::callProcedure(procedure);
    QCOMPARE(STK::DESCRIPCION.get(), QStringLiteral("en el buffer"));
    QCOMPARE(fixture.printing().previews().size(), 1);
    const ui::ReportDocument& doc = fixture.printing().lastPreview();
    QCOMPARE(doc.title, title);
    QCOMPARE(doc.pageCount(), 1);
    // The first page holds everything, as the page count has just been checked.
    const QStringList texts = doc.pages.first().texts();
    for (const QString& t : {title, QStringLiteral("Embarcación:"), QStringLiteral("Albatros"),
                             QStringLiteral("Descripción"), QStringLiteral("Ubicación"), QStringLiteral("Cantidad")})
        QVERIFY2(texts.contains(t), qPrintable(t));
    // Keeps the expected descriptions in the order they were printed. One printed twice would
    // appear twice here and fail the comparison.
    QStringList printed;
    for (const QString& t : texts)
        if (descriptions.contains(t))
            printed << t;
    QCOMPARE(printed, descriptions);
    QCOMPARE(doc.rows.size(), 4);   // and the item without a description
    QVERIFY(texts.contains(QStringLiteral("12.00")));
    QVERIFY(texts.contains(QStringLiteral("4.50")));
    const QString partLine = QStringLiteral("Repuesto de Impulsor Marca: Volvo Modelo: Penta 3 Serie: SN-77");
    QCOMPARE(texts.count(partLine), 1);
    // The text just ahead of the part line is the quantity of the spare, which ties the line to
    // the right item.
    QCOMPARE(texts.value(texts.indexOf(partLine) - 1), QStringLiteral("2.00"));   // under its item
    // filter() matches substrings, so this also rules out a part line with other wording under an
    // item that is no spare.
    QCOMPARE(texts.filter(QStringLiteral("Repuesto de")).size(), 1);
    QVERIFY(!texts.contains(QStringLiteral("Bengalas")));
    QVERIFY(texts.contains(QStringLiteral("Hoja    1")));
    QVERIFY(texts.contains(QStringLiteral("Dalmora - Bitácora electrónica")));
}

void InventoryTest::noItemsNoListing_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("alphabetical") << "PrintInventarioAlfa";
    QTest::newRow("by sector") << "PrintInventarioxSec";
}

// The table is not empty, since the fleet has its items; it is the boat made current afterwards
// that has none. The listing has to stop because of the boat, with a message and no preview.
void InventoryTest::noItemsNoListing()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    addFleet();
    worksdata::currentBoat(QStringLiteral("Vacío"));
    ui::callProcedure(procedure);
    QCOMPARE(fixture.port().captions(), QStringList{"No hay Registros"});
    QVERIFY(fixture.printing().previews().isEmpty());
}

// The two procedures lead to different outputs but have to refuse in the same way.
void InventoryTest::noCurrentBoatSaysSoOnce_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("inventory") << "BrowseInventario";
    QTest::newRow("boat sheet") << "ListadodelBarco";
}

// Without a current boat neither the inventory nor the boat's documentation opens:
// one message says why, and no listing follows.
void InventoryTest::noCurrentBoatSaysSoOnce()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    addFleet();
    // 0 means no boat is chosen. It is set after addFleet(), which leaves a boat current.
    GLO::NROINTERNO = 0;
    // No action is queued; the script serves to show that no window was opened.
    test::WindowScript script;
    ui::callProcedure(procedure);
    QVERIFY(script.opened().isEmpty());
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(fixture.port().texts().first().startsWith(QStringLiteral("No hay una embarcación elegida")));
    QVERIFY(fixture.printing().previews().isEmpty());
    // The caller has to see a cancelled request, not a completed one.
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
}

KELN_TEST_MAIN(InventoryTest)
#include "tst_inventory.moc"

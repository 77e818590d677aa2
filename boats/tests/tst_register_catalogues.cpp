// The shared catalogues of the register: countries and provinces, suppliers, the
// sectors of a boat and the expense concepts, driven through their windows.
#include "boats/edited_boat.h"
#include "testsupport/version_now.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/records.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

using sys::Benign;

namespace {

// The cast is unchecked, so the caller must know that the procedure it scripted opens a list
// window. asForm below rests on the same promise for forms; with the wrong one of the two the
// behaviour is undefined, not a clean test failure.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// Reads the shown text of one column from top to bottom, so a comparison with its result checks
// the order of the rows as well as their content. A list without rows gives an empty result.
QStringList column(ui::ListWindow& w, int c)
{
    QStringList out;
    for (int r = 0; r < w.list().rowCount(); ++r)
        out << w.list().cellText(r, c);
    return out;
}

// Highlights the row whose column shows the text.
void highlight(ui::ListWindow& w, int c, const QString& text)
{
    // indexOf gives the first match, so of two rows with the same text the upper one is
    // highlighted, and -1 when none has it. A failed QVERIFY2 marks the test as failed but returns
    // from this helper alone: the calling step carries on with the row that was highlighted
    // before.
    const int row = int(column(w, c).indexOf(text));
    QVERIFY2(row >= 0, qPrintable(text));
    w.list().setCurrentIndex(row);
}

// Inserts a country through the shared PAISES buffer and returns the id that buffer holds after
// the insert, or 0 when the insert is refused. Whatever the buffer held before is lost.
qint32 addCountry(const QString& name)
{
    PAISES.clear();
    PAI::NOMBRE = name;
    return Access::PAISES.Insert() == Benign ? PAI::CODIDPAIS.get() : 0;
}

// The country is stored as given: 0 makes a province without a country, which several tests need.
// When the country comes from a nested addCountry call, that call has finished before this buffer
// is cleared.
qint32 addProvince(const QString& name, qint32 country)
{
    PROVINCIAS.clear();
    EST::NOMBRE = name;
    EST::CODIDPAIS = country;
    return Access::PROVINCIAS.Insert() == Benign ? EST::CODIDPROVIN.get() : 0;
}

// A sector hangs from a boat, so boatNumbered must succeed for that number first; otherwise
// nothing is inserted and the result is 0, the same as for a refused insert.
qint32 addSector(qint32 boat, const QString& name)
{
    if (!test::boatNumbered(boat))
        return 0;
    SECTORES.clear();
    SEC::CODIDENT = boat;
    SEC::DESCRIPCION = name;
    return Access::SECTORES.Insert() == Benign ? SEC::CODIDENTSECTO.get() : 0;
}

// After a successful insert the PRV buffer still stands on the new supplier. Callers count on
// that: they set further fields, such as the province or the telephones, and call Update straight
// away without fetching the record.
qint32 addSupplier(const QString& name, const QString& activity = {})
{
    PROVEEDOR.clear();
    PRV::RAZSOC = name;
    PRV::ACTIVIDAD = activity;
    return Access::PROVEEDOR.Insert() == Benign ? PRV::CODIDENTPROV.get() : 0;
}

// Returns the concept's TIPO, which serves as its id. A fresh register already holds the fuel
// concept as number 1, so the first concept added by a test gets 2.
qint32 addConcept(const QString& description)
{
    CENTINFO.clear();
    CEN::DESCRIPCION = description;
    return Access::CENTINFO.Insert() == Benign ? CEN::TIPO.get() : 0;
}

// Loads the stored supplier over the PRV buffer, dropping unsaved values there. Tests call it
// after a form has closed so that they compare what was written, not what the form left in memory.
bool readSupplier(qint32 id)
{
    PRV::CODIDENTPROV = id;
    return Access::PROVEEDOR.Fetch(PRV::PORCODIGO) == Benign;
}

// One catalogue as addChangeDelete drives it: the list procedure, the form it opens, the table
// behind both and the captions to press. The data rows fill it by position, so a member moved or
// inserted here shifts the meaning of the values in those rows.
struct Pair {
    QString list;
    QString form;
    // Points at a global table buffer, as the next member points at a global field. Nothing is
    // owned, so the copies of a Pair that Qt Test makes for its data table all refer to the same
    // buffers.
    db::Table* table;
    db::Field* description;
    // The button captions differ between catalogues: the suppliers' list has an ampersand in those
    // for adding and changing, the others have none. That is why they travel with the row instead
    // of being written into the test.
    QString insert;
    QString change;
    QString remove;
    QStringList after;   // rows the catalogue comes with, listed after the test's own
};

// The title of the box that refuses a delete because other records refer to the one chosen. It
// differs from the title of the ordinary delete question, which lets a test tell a refusal from a
// request to confirm.
const QString restrictCaption = QStringLiteral("Error de Integridad Referencial (Borrado)");
const QString fuelChange = QStringLiteral("El gasto de combustible viene precargado en el sistema|No se lo puede cambiar !");
const QString fuelDelete = QStringLiteral("El gasto de combustible viene precargado en el sistema|No se lo puede eliminar !");

} // namespace

// Lets QTest::addColumn and QFETCH carry a Pair through QVariant. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace, and after Pair is
// complete.
Q_DECLARE_METATYPE(Pair)

class RegisterCataloguesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the tests through these private slots. A slot whose name ends in _data is not
    // a test itself: it fills the table for the slot of the same name without the ending, which
    // then runs once per row. Renaming one of such a couple without the other cuts the link.
    void addChangeDelete_data();
    void addChangeDelete();
    void selectAndClose_data();
    void selectAndClose();
    void deletesFollowTheRelations();
    void fuelConceptIsGuarded();
    void abbreviation_data();
    void abbreviation();
    void supplierProvince_data();
    void supplierProvince();
    void okStraightFromAnUnknownProvince();
    void namesCarriedWhole_data();
    void namesCarriedWhole();
    void aNameNamesOneRecord_data();
    void aNameNamesOneRecord();
    void aSecondSupplierOfANameIsRefused();
    void aBlankProvinceNamesNobody();
    void namesStoredBeforeTheyWereFolded();
    void twinSuppliersJoined();
    void supplierListShowsTheHighlightedSupplier();
    void provinceCountry();
    void provinceTabs();
    void namesOfFortyShownWhole();
    void sectorsOfTheBoatBeingEdited();
    void entryLocators_data();
    void entryLocators();
    void pickListOpensOnTheValueHeld_data();
    void pickListOpensOnTheValueHeld();
    void provincesAfterTheirCountryGoesInANestedEdit();
};

// The same steps run against every row, so a row has to describe a list that starts out with
// nothing but the entries in its last member. Sectors appear twice because two lists, the menu's
// and the pick list, share one form.
void RegisterCataloguesTest::addChangeDelete_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::newRow("countries") << Pair{"BrowsePaises", "UpdatePaises", &PAISES, &PAI::NOMBRE,
                                       "Agregar", "Cambiar", "Eliminar", {}};
    QTest::newRow("provinces") << Pair{"BrowseProvincias", "UpdateProvincias", &PROVINCIAS, &EST::NOMBRE,
                                       "Agregar", "Cambiar", "Eliminar", {}};
    QTest::newRow("suppliers") << Pair{"BrowseProveedores", "UpdateProveedor", &PROVEEDOR, &PRV::RAZSOC,
                                       "&Agregar", "&Cambiar", "Eliminar", {}};
    QTest::newRow("sectors") << Pair{"BrowseSectores", "UpdateSectores", &SECTORES, &SEC::DESCRIPCION,
                                     "Agregar", "Cambiar", "Eliminar", {}};
    QTest::newRow("sector pick list") << Pair{"SelectSectores", "UpdateSectores", &SECTORES, &SEC::DESCRIPCION,
                                              "Agregar", "Cambiar", "Eliminar", {}};
    // The fuel concept is there from the start and sorts after Alfa and Beta, so it is expected as
    // the last row throughout and adds one to the record count at the end.
    QTest::newRow("concepts") << Pair{"BrowseCenInfo", "UpdateCentInfo", &CENTINFO, &CEN::DESCRIPCION,
                                      "Agregar", "Cambiar", "Eliminar", {"Combustible"}};
}

// Takes one catalogue through its whole life: add two records, change the first, refuse and then
// confirm the delete of the second. One record of the test's own is left, which the checks after
// the window has closed rely on.
void RegisterCataloguesTest::addChangeDelete()
{
    QFETCH(Pair, pair);
    test::Fixture fixture;
    // The list of sectors shows those of the current boat, so a boat must be current before the
    // window opens. An unusual number, 7, makes the check at the end meaningful: a sector given to
    // a default boat would not match it.
    GLO::NROINTERNO = 7;
    QVERIFY(test::boatNumbered(7));
    test::WindowScript script;
    // Queues what to do in the form; the click that opens the form comes after. The text is
    // captured by value because the inner step runs during that later click, when the temporary
    // passed in here is already gone.
    const auto addThroughForm = [&](const QString& text) {
        script.then(pair.form, [&, text](ui::Window& w) {
            test::type(asForm(w), *pair.description, text);
            test::click(w, QStringLiteral("OK"));
        });
    };
    // Steps are queued by procedure name before the window exists and run once it opens. The order
    // is therefore the reverse of reading: this step is only registered here, and callProcedure
    // below sets it going.
    script.then(pair.list, [&](ui::Window& w) {
        ui::ListWindow& list = asList(w);
        QVERIFY(!list.selectButton()->isVisible());   // not opened to choose
        addThroughForm(QStringLiteral("Alfa"));
        test::click(w, pair.insert);
        addThroughForm(QStringLiteral("Beta"));
        test::click(w, pair.insert);
        QCOMPARE(column(list, 0), QStringList({"Alfa", "Beta"}) + pair.after);
        QCOMPARE(list.list().currentIndex(), 1);   // on the record just added

        // Beta is highlighted after the second add, so the first row is chosen again. The form
        // must then show Alfa, which proves that it was opened on the highlighted record and not
        // on the one last written.
        list.list().setCurrentIndex(0);
        script.then(pair.form, [&](ui::Window& f) {
            QCOMPARE(test::entry(asForm(f), *pair.description)->text(), QStringLiteral("Alfa"));
            test::type(asForm(f), *pair.description, QStringLiteral("Alfa dos"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, pair.change);
        QCOMPARE(column(list, 0), QStringList({"Alfa dos", "Beta"}) + pair.after);

        // a delete asks first: No keeps the record, Yes removes it
        list.list().setCurrentIndex(1);
        // The answer is set before the click because the question is put and answered while the
        // click is being handled.
        fixture.port().answerNo();
        test::click(w, pair.remove);
        QCOMPARE(column(list, 0), QStringList({"Alfa dos", "Beta"}) + pair.after);
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar Borrado"));
        fixture.port().answerYes();
        test::click(w, pair.remove);
        QCOMPARE(column(list, 0), QStringList({"Alfa dos"}) + pair.after);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(pair.list);
    KELN_VERIFY_WINDOWS(script);
    // Counts stored records, not rows shown. For the concepts that is 1 + 1 = 2, Alfa dos and the
    // fuel concept; for the others 1 + 0 = 1.
    QCOMPARE(pair.table->access().Records(), 1 + pair.after.size());
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    // Only one sector is left in the table at this point, so the first record read along the key
    // is the one added through the form.
    if (pair.table == &SECTORES) {
        // a new sector belongs to the boat whose sectors were listed: here the current boat
        pair.table->access().SetKey(SEC::PORCODINTERNO);
        QCOMPARE(Access::SECTORES.Next(), Benign);
        QCOMPARE(SEC::CODIDENT.get(), 7);
    }
}

// Row 1 is the second row as sorted, which need not be the second record added. Uruguay is
// inserted before Argentina yet stands in row 1 because the countries are listed by name, and
// among the concepts Amarras in row 0 pushes fuel to row 1.
void RegisterCataloguesTest::selectAndClose_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("select");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("SelectSectores") << "SelectSectores" << "&Seleccionar" << 1 << "Segundo";
    QTest::newRow("BrowseSectores") << "BrowseSectores" << "&Seleccionar" << 1 << "Segundo";
    QTest::newRow("BrowseProvincias") << "BrowseProvincias" << "Seleccionar" << 1 << "Segundo";
    QTest::newRow("BrowsePaises") << "BrowsePaises" << "Seleccionar" << 1 << "Uruguay";
    QTest::newRow("BrowseProveedores") << "BrowseProveedores" << "&Seleccionar" << 1 << "Segundo";
    QTest::newRow("BrowseCenInfo: fuel can be chosen") << "BrowseCenInfo" << "Seleccionar" << 1 << "Combustible";
}

// Opens a list twice as a caller that wants a record: the first time a row is chosen, the second
// time the list is closed. The two ends differ in the response and in what the caller finds in its
// buffer afterwards.
void RegisterCataloguesTest::selectAndClose()
{
    QFETCH(QString, list);
    QFETCH(QString, select);
    QFETCH(int, row);
    QFETCH(QString, expected);
    test::Fixture fixture;
    GLO::NROINTERNO = 1;
    // Both provinces below belong to this country. Choosing a province must also load its country,
    // which is checked after the first call.
    const qint32 country = addCountry(QStringLiteral("Uruguay"));
    addCountry(QStringLiteral("Argentina"));
    for (const QString& name : {QStringLiteral("Primero"), QStringLiteral("Segundo")}) {
        addSector(1, name);
        addProvince(name, country);
        addSupplier(name);
    }
    addConcept(QStringLiteral("Amarras"));
    // The table is worked out from the procedure's name, so SelectSectores and BrowseSectores both
    // lead to SECTORES. A name that matches none of the four is taken for the concepts: a new list
    // added to the data needs a branch of its own here.
    db::Table* table = list.contains(QLatin1String("Sectores")) ? &SECTORES
        : list.contains(QLatin1String("Provincias"))            ? &PROVINCIAS
        : list.contains(QLatin1String("Paises"))                ? &PAISES
        : list.contains(QLatin1String("Proveedores"))           ? &PROVEEDOR
                                                                : &CENTINFO;
    db::Field* text = table == &PROVEEDOR                          ? &PRV::RAZSOC
        : table == &PAISES                                     ? &PAI::NOMBRE
        : table == &PROVINCIAS                                 ? &EST::NOMBRE
        : table == &SECTORES                                   ? &SEC::DESCRIPCION
                                                               : &CEN::DESCRIPCION;
    test::WindowScript script;
    // Puts a value in the buffer that no stored record has. After a choice it must have been
    // replaced by the chosen record, and after a cancelled list it must be there again, although
    // browsing moved the buffer over other records.
    table->clear();
    text->setText(u"del llamador");
    // This request is what turns the list into a pick list. addChangeDelete opens the same lists
    // without it and finds the select button hidden. It is set anew before the second call.
    GLOBALREQUEST = sys::SelectRecord;
    script.then(list, [&](ui::Window& w) {
        QVERIFY(test::button(w, select)->isVisible());
        asList(w).list().setCurrentIndex(row);
        test::click(w, select);
    });
    ui::callProcedure(list);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(text->text(), expected);
    if (table == &PROVINCIAS)
        QCOMPARE(PAI::NOMBRE.get(), QStringLiteral("Uruguay"));   // with its country

    // The first call left the chosen record in the buffer, so the caller's value has to be written
    // again before the second call. Otherwise the last check would compare with the wrong text.
    text->setText(u"del llamador");
    GLOBALREQUEST = sys::SelectRecord;
    script.then(list, [&](ui::Window& w) {
        // The highlight is put on a row before closing, so the test covers a buffer that had a
        // real record to show and still had to be given back.
        asList(w).list().setCurrentIndex(1);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(list);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(text->text(), QStringLiteral("del llamador"));   // the buffer is back as it was
}

// A delete that a relation refuses says so before anything is asked; one that takes
// records along names them, counted, before the last yes, and No keeps them all.
void RegisterCataloguesTest::deletesFollowTheRelations()
{
    // The records below form three separate cases, sectors, concepts and a country, in one
    // register. Their counts overlap, because both inventory items live in STOCK, so the totals
    // checked later depend on the order in which the three windows are driven.
    test::Fixture fixture;
    GLO::NROINTERNO = 1;
    // a sector with an engine in it stays; one holding an inventory item and a work
    // (89.90 with a spare-part line) takes them along
    const qint32 engineRoom = addSector(1, QStringLiteral("Sala de máquinas"));
    const qint32 locker = addSector(1, QStringLiteral("Pañol"));
    // An engine is the kind of record that blocks the delete of its sector. It is the only thing
    // in the engine room, so the refusal has to name exactly one engine.
    MOTORES.clear(); MOT::CODIDENT = 1; MOT::TIPOCOMB = "D"; MOT::TIPOMOTOR = "I"; MOT::CODIDENTSECTO = engineRoom;
    QCOMPARE(Access::MOTORES.Insert(), Benign);
    STOCK.clear(); STK::CODIDENT = 1; STK::CODIDENTSECTO = locker; STK::DESCRIPCION = "Bengalas";
    QCOMPARE(Access::STOCK.Insert(), Benign);
    TRABAJOS.clear(); TRA::CODIDENT = 1; TRA::CODIDENTSECTO = locker; TRA::PRECIO = db::Dec::fromUnits(8990, 2);
    QCOMPARE(Access::TRABAJOS.Insert(), Benign);
    // The line takes the number of the work from the TRA buffer, which still holds the work just
    // inserted. It must therefore follow that insert directly, before anything clears or moves
    // TRABAJOS.
    TRABADET.clear(); TRD::NROREGTRA = TRA::NROREGTRA.get(); TRD::PRECIO = db::Dec::fromUnits(8990, 2);
    QCOMPARE(Access::TRABADET.Insert(), Benign);
    // a concept with an expense stays; one with only an inventory item takes it along
    const qint32 mooring = addConcept(QStringLiteral("Amarras"));
    const qint32 safety = addConcept(QStringLiteral("Seguridad"));
    GASTOS.clear(); GSA::CODIDENT = 1; GSA::TIPOGASTO = mooring; QCOMPARE(Access::GASTOS.Insert(), Benign);
    // This item has a concept but no sector, while the flares above have a sector but no concept.
    // Each is thus taken along by one delete only: STOCK goes from 2 to 1 with the locker and from
    // 1 to 0 with the concept.
    STOCK.clear(); STK::CODIDENT = 1; STK::TIPOGASTO = safety; STK::DESCRIPCION = "Chalecos";
    QCOMPARE(Access::STOCK.Insert(), Benign);
    // a country takes its provinces, and their places, along
    const qint32 country = addCountry(QStringLiteral("Uruguay"));
    const qint32 province = addProvince(QStringLiteral("Colonia"), country);
    addProvince(QStringLiteral("Rocha"), country);
    // A province of another country, which must survive when Uruguay goes. It is the one row left
    // in the provinces list at the end.
    addProvince(QStringLiteral("Córdoba"), addCountry(QStringLiteral("Argentina")));
    // The place hangs from the province and not from the country, so it goes only if the delete
    // reaches two levels down: country, province, place.
    LUGARES.clear(); LUG::NOMBRE = "Carmelo"; LUG::TIPOLUGAR = "P"; LUG::LONGLETRA = "O"; LUG::LATLETRA = "S";
    LUG::CODIDPROVIN = province;
    QCOMPARE(Access::LUGARES.Insert(), Benign);

    test::WindowScript script;
    script.then(QStringLiteral("BrowseSectores"), [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        QCOMPARE(column(l, 0), QStringList({"Pañol", "Sala de máquinas"}));
        highlight(l, 0, QStringLiteral("Sala de máquinas"));
        test::click(w, QStringLiteral("Eliminar"));
        // The whole list of captions is compared, not just the last: a single entry proves that
        // the refusal came at once, without the usual question being put first.
        QCOMPARE(fixture.port().captions(), QStringList{restrictCaption});
        QVERIFY(fixture.port().last().text.contains(QStringLiteral("desde 1 motor del sector Sala de máquinas.")));
        highlight(l, 0, QStringLiteral("Pañol"));
        // Direct dependants are counted one by one, while the line of a work is counted inside the
        // entry for works. The deeper level is thus told as part of the record that brings it
        // along.
        const QString whatGoes = QStringLiteral("Con el sector Pañol se eliminarán también:|1 artículo del "
                                                "inventario|1 trabajo de mantenimiento, con 1 línea de trabajo|"
                                                "¿Desea eliminarlo igualmente?");
        // Two questions follow one click: the ordinary confirmation and then the list of what goes
        // along. Yes to the first and No to the second must leave the sector, the work and its
        // line in place.
        fixture.port().answer({true, false});
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Eliminar sector"));
        QCOMPARE(fixture.port().last().text, whatGoes);
        // The second question loses more than the highlighted row, so a careless Enter must not
        // accept it.
        QVERIFY(fixture.port().last().defaultsToNo);
        QCOMPARE(column(l, 0), QStringList({"Pañol", "Sala de máquinas"}));
        // The line is two relations away from the sector, so its count shows that nothing had been
        // deleted before the last question was answered.
        QCOMPARE(Access::TRABADET.Records(), 1);
        fixture.port().answer({true, true});
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(column(l, 0), QStringList({"Sala de máquinas"}));
    });
    ui::callProcedure(QStringLiteral("BrowseSectores"));
    QCOMPARE(Access::STOCK.Records(), 1);   // the flares went with their locker
    QCOMPARE(Access::TRABAJOS.Records(), 0);
    QCOMPARE(Access::TRABADET.Records(), 0);

    script.then(QStringLiteral("BrowseCenInfo"), [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        highlight(l, 0, QStringLiteral("Amarras"));
        test::click(w, QStringLiteral("Eliminar"));
        // An expense blocks its concept in the same way as an engine blocks its sector. The
        // refusal is told by caption and by the counted record in its text.
        QCOMPARE(fixture.port().last().caption, restrictCaption);
        QVERIFY(fixture.port().last().text.contains(QStringLiteral("desde 1 gasto del concepto Amarras.")));
        highlight(l, 0, QStringLiteral("Seguridad"));
        fixture.port().answer({true, true});
        test::click(w, QStringLiteral("Eliminar"));
        // Amarras stays because of its expense and Combustible was never touched. Seguridad, which
        // had just an inventory item, is gone after two yes answers.
        QCOMPARE(column(l, 0), QStringList({"Amarras", "Combustible"}));
    });
    ui::callProcedure(QStringLiteral("BrowseCenInfo"));
    QCOMPARE(Access::STOCK.Records(), 0);   // the life jackets went with their concept
    QCOMPARE(Access::GASTOS.Records(), 1);

    script.then(QStringLiteral("BrowsePaises"), [&](ui::Window& w) {
        highlight(asList(w), 0, QStringLiteral("Uruguay"));
        // Colonia and Rocha are the two provinces counted, and Carmelo, in Colonia, is the one
        // place. Argentina's province is not in the sum.
        fixture.port().answer({true, true});
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().last().text, QStringLiteral("Con el país Uruguay se eliminarán también:|2 provincias, "
                                                            "con 1 lugar|¿Desea eliminarlo igualmente?"));
    });
    ui::callProcedure(QStringLiteral("BrowsePaises"));
    // A newly opened list reads the provinces afresh, so this shows what the delete of the country
    // left stored, not what an open window happened to remember.
    script.then(QStringLiteral("BrowseProvincias"), [&](ui::Window& w) {
        QCOMPARE(column(asList(w), 0), QStringList({"Córdoba"}));
    });
    ui::callProcedure(QStringLiteral("BrowseProvincias"));
    QCOMPARE(Access::LUGARES.Records(), 0);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// The fuel concept is refused by button and by double click, for changing and for deleting, with a
// message and without a question. The record is read at the end to prove that it is still there
// with its description.
void RegisterCataloguesTest::fuelConceptIsGuarded()
{
    test::Fixture fixture;
    addConcept(QStringLiteral("Amarras"));
    test::WindowScript script;
    script.then(QStringLiteral("BrowseCenInfo"), [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        w.activateWindow();
        // The real mouse events further down need a window that is active. The wait has a time
        // limit, so where the platform never activates the window the test fails here and not at a
        // puzzling later step.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        highlight(l, 0, QStringLiteral("Combustible"));
        test::click(w, QStringLiteral("Cambiar"));
        QCOMPARE(fixture.port().last().text, fuelChange);
        QCOMPARE(fixture.port().last().caption, w.windowTitle());   // the list's, as the box has none of its own
        QCOMPARE(fixture.port().last().buttons, sys::Buttons::Ok);
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().last().text, fuelDelete);
        // a double click changes, and is guarded the same way (the test's double
        // click reaches the row only after a click on it)
        const QPoint fuelRow = l.list().tableView()->visualRect(l.list().tableView()->model()->index(1, 0)).center();
        // The point comes from visualRect, which is in the coordinates of the viewport, so both
        // events go to the viewport and not to the table itself. Sent to the table they would be
        // off by the height of its header.
        QTest::mouseClick(l.list().tableView()->viewport(), Qt::LeftButton, {}, fuelRow);
        QTest::mouseDClick(l.list().tableView()->viewport(), Qt::LeftButton, {}, fuelRow);
        // The messages add up over the step: one for the change button, one for the delete button
        // and one for the double click. A fourth would mean that the single click had been taken
        // for a request as well.
        QCOMPARE(fixture.port().messages().size(), 3);
        QCOMPARE(fixture.port().last().text, fuelChange);
        // any other concept goes to the form
        highlight(l, 0, QStringLiteral("Amarras"));
        // The form's step is queued only now. Until here no form had a step waiting, so one opened
        // for fuel would have been unexpected.
        script.then(QStringLiteral("UpdateCentInfo"), [](ui::Window& f) { test::click(f, QStringLiteral("Cancelar")); });
        test::click(w, QStringLiteral("Cambiar"));
    });
    ui::callProcedure(QStringLiteral("BrowseCenInfo"));
    KELN_VERIFY_WINDOWS(script);   // no form opened for fuel
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);   // nor was a delete asked
    // Number 1 is the fuel concept that the register starts with. Fetching it by that number fails
    // if one of the attempts above removed it.
    CEN::TIPO = 1;
    QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    QCOMPARE(CEN::DESCRIPCION.get(), QStringLiteral("Combustible"));
}

void RegisterCataloguesTest::abbreviation_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("abbreviation");
    // The abbreviation counts characters and takes no notice of words: "Mantenimiento de la "
    // fills 20 places, and the five left take "cubie" from the last word.
    QTest::newRow("30 characters: the first 25") << "Mantenimiento de la cubierta." << "Mantenimiento de la cubie";
    QTest::newRow("short: the whole description") << "Amarras" << "Amarras";
    QTest::newRow("cut at a blank: no trailing blank") << "Seguros y patentes del barco 1" << "Seguros y patentes del ba";
}

// Follows one concept through an add and a change, each in its form, and fetches it after each.
// The abbreviation is never typed, so it must have been derived from the description when the
// record was saved.
void RegisterCataloguesTest::abbreviation()
{
    QFETCH(QString, description);
    QFETCH(QString, abbreviation);
    test::Fixture fixture;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateCentInfo"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Agregar concepto de gasto"));
        test::type(asForm(w), CEN::DESCRIPCION, description);
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateCentInfo"));
    // The buffer still holds the record that the form saved. Its number is the key for the fetch
    // on the next line, which replaces the buffer with what is stored.
    QCOMPARE(CEN::TIPO.get(), 2);   // after the fuel concept
    QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    QCOMPARE(CEN::ABREVIATURA.get(), abbreviation);

    // a changed description changes the abbreviation
    GLOBALREQUEST = sys::ChangeRecord;
    // A change works on the record in the buffer, and the fetch just above left the new concept
    // there. Another read of CENTINFO put in between would make the form open on another concept.
    script.then(QStringLiteral("UpdateCentInfo"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambiar concepto de gasto"));
        test::type(asForm(w), CEN::DESCRIPCION, QStringLiteral("Varios"));
        test::click(w, QStringLiteral("OK"));
    });
    // Varios has fewer than 25 characters, so it is its own abbreviation. The old one must not
    // stay behind once the description it came from is gone.
    ui::callProcedure(QStringLiteral("UpdateCentInfo"));
    QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    QCOMPARE(CEN::ABREVIATURA.get(), QStringLiteral("Varios"));
}

// Each row gives the province typed into a supplier that starts out in Córdoba, Argentina, and the
// province and country that must be stored afterwards. The country is never typed: it always
// follows from the province.
void RegisterCataloguesTest::supplierProvince_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");   // in the provinces list; empty: closed without a choice
    // When false, the expected province and country in that row are the ones the supplier had
    // before, since nothing may be written.
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("country");
    QTest::newRow("known: its country") << "Montevideo" << QString() << true << "Montevideo" << "Uruguay";
    // The stored spelling wins over the typed one. Without that, records naming the same province
    // would differ in their letters.
    QTest::newRow("known in other letters: as the register spells it")
        << "MONTEVIDEO" << QString() << true << "Montevideo" << "Uruguay";
    QTest::newRow("unknown: picked from the list") << "Montevido" << "Montevideo" << true << "Montevideo" << "Uruguay";
    QTest::newRow("unknown: list closed, not saved") << "Montevido" << QString() << false << "Córdoba" << "Argentina";
    QTest::newRow("blank: blank country") << "" << QString() << true << "" << "";
    // A province that belongs to no country is still a known one, so no list opens; the supplier's
    // former country has to be cleared and not kept.
    QTest::newRow("province without a country") << "Tierra de nadie" << QString() << true << "Tierra de nadie" << "";
    // a name two countries have: the province of the supplier's country
    QTest::newRow("of two of a name: its country's") << "Río Negro" << QString() << true << "Río Negro" << "Argentina";
    // The name has 37 characters. Typed, shown and stored, it must come through without being cut.
    QTest::newRow("past 30 characters: whole") << "Provincia de Buenos Aires (Argentina)" << QString() << true
                                               << "Provincia de Buenos Aires (Argentina)" << "Argentina";
}

// Changes a stored supplier in its form, leaves the province with Tab and then presses OK. The two
// moments are checked apart, because an unknown province must be caught at either of them.
void RegisterCataloguesTest::supplierProvince()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(bool, saved);
    QFETCH(QString, province);
    QFETCH(QString, country);
    test::Fixture fixture;
    const qint32 argentina = addCountry(QStringLiteral("Argentina"));
    const qint32 uruguay = addCountry(QStringLiteral("Uruguay"));
    addProvince(QStringLiteral("Córdoba"), argentina);
    addProvince(QStringLiteral("Montevideo"), uruguay);
    addProvince(QStringLiteral("Tierra de nadie"), 0);
    // Uruguay's Río Negro is added before Argentina's on purpose for the test: a search that took
    // the first province of the name would end in Uruguay, while the supplier's own country,
    // Argentina, has to decide.
    addProvince(QStringLiteral("Río Negro"), uruguay);
    addProvince(QStringLiteral("Río Negro"), argentina);
    addProvince(QStringLiteral("Provincia de Buenos Aires (Argentina)"), argentina);
    const qint32 supplier = addSupplier(QStringLiteral("Náutica del Plata"), QStringLiteral("Velas"));
    // The supplier just added is still in the buffer, so these two values and the Update complete
    // it. Known values have to be stored first, as the rows where nothing is saved compare with
    // them.
    PRV::PROVINCIA = "Córdoba";
    PRV::PAIS = "Argentina";
    QCOMPARE(Access::PROVEEDOR.Update(test::versionNow(Access::PROVEEDOR)), Benign);
    // Only the misspelled Montevido brings up the list. Montevideo does not start with it, since
    // the letters part after Montevid, so the known name is not caught by this test.
    const bool pickListOpens = typed.startsWith(QLatin1String("Montevido"));

    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(QStringLiteral("UpdateProveedor"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));   // the focus moves as the user's would
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambiar datos de proveedores"));
        QLineEdit* countryEntry = test::entry(form, PRV::PAIS);
        // The user cannot type a country here, which keeps it from disagreeing with the province.
        // It is changed by accepting a province.
        QVERIFY(countryEntry->isReadOnly());
        QCOMPARE(countryEntry->text(), QStringLiteral("Argentina"));
        if (pickListOpens)
            script.then(QStringLiteral("BrowseProvincias"), [&](ui::Window& l) {
                QVERIFY(test::button(l, QStringLiteral("Seleccionar"))->isVisible());
                if (picked.isEmpty()) {
                    test::click(l, QStringLiteral("Cerrar"));
                    return;
                }
                // The province is picked by its text and not by a row number, so provinces added
                // to the setup do not disturb this step.
                highlight(asList(l), 0, picked);
                test::click(l, QStringLiteral("Seleccionar"));
            });
        QLineEdit* provinceEntry = test::entry(form, PRV::PROVINCIA);
        test::type(form, PRV::PROVINCIA, typed);
        // The blank case has no characters to send. In a QLineEdit the Delete key removes the
        // selection, or a single character when nothing is selected, so this relies on the old
        // text being selected or already gone.
        if (typed.isEmpty())
            QTest::keyClick(provinceEntry, Qt::Key_Delete);
        QTest::keyClick(provinceEntry, Qt::Key_Tab);   // leaving the field accepts it
        // The country must change as soon as the field is left, before OK. If the list was closed
        // without a choice, the former country stays on show.
        QCOMPARE(countryEntry->text(), saved ? country : QStringLiteral("Argentina"));
        if (!saved) {
            QCOMPARE(w.focusWidget(), provinceEntry);   // back on the province
            // OK checks again: the list opens again, and closed again nothing is saved
            script.then(QStringLiteral("BrowseProvincias"), [](ui::Window& l) { test::click(l, QStringLiteral("Cerrar")); });
        }
        test::click(w, QStringLiteral("OK"));
        // A form that saved has closed, and one that refused is still there with the typed text
        // for the user to correct.
        QCOMPARE(w.isVisible(), !saved);
    });
    ui::callProcedure(QStringLiteral("UpdateProveedor"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), saved ? sys::RequestCompleted : sys::RequestCancelled);
    // The supplier is read from the store by its id, so the last two checks see what was written
    // and not what the form had on screen.
    QVERIFY(readSupplier(supplier));
    QCOMPARE(PRV::PROVINCIA.get(), province);
    QCOMPARE(PRV::PAIS.get(), country);
}

// The case in which the province is never left by Tab: the user types a wrong name and goes
// straight to OK. The check then starts from the press itself, and it must neither open the list
// twice nor save behind the user's back.
void RegisterCataloguesTest::okStraightFromAnUnknownProvince()
{
    test::Fixture fixture;
    addProvince(QStringLiteral("Montevideo"), addCountry(QStringLiteral("Uruguay")));
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateProveedor"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Agregar proveedor"));
        test::type(form, PRV::RAZSOC, QStringLiteral("Varadero Oeste"));
        test::type(form, PRV::PROVINCIA, QStringLiteral("Montevido"));
        // pressing OK takes the focus from the province, which opens the list once;
        // closed without a choice, the press does not go on to save
        script.then(QStringLiteral("BrowseProvincias"), [](ui::Window& l) { test::click(l, QStringLiteral("Cerrar")); });
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), test::entry(form, PRV::PROVINCIA));
        // Checks in the middle of the step that the list queued above did open. Without it, the
        // next queued list could not be told from the first one.
        KELN_VERIFY_WINDOWS(script);
        // There is only one province in the register, so the list opens on Montevideo and can be
        // confirmed without choosing a row. This time the same press of OK goes on to save.
        script.then(QStringLiteral("BrowseProvincias"), [](ui::Window& l) { test::click(l, QStringLiteral("Seleccionar")); });
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("UpdateProveedor"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // The first supplier of a fresh register has id 1. The form was the only thing that added one.
    QVERIFY(readSupplier(1));
    QCOMPARE(PRV::RAZSOC.get(), QStringLiteral("Varadero Oeste"));
    QCOMPARE(PRV::PROVINCIA.get(), QStringLiteral("Montevideo"));
    QCOMPARE(PRV::PAIS.get(), QStringLiteral("Uruguay"));
}

namespace {

// Two countries, a province of one name in each and another in one, and the
// suppliers and crew members that name them.
struct NamedPlaces {
    // These are ids, 0 until addNamedPlaces has filled them. An id left at 0 means that its insert
    // was refused, as addCountry and addProvince report it.
    qint32 argentina = 0;
    qint32 uruguay = 0;
    qint32 rioNegroAr = 0;
    qint32 rioNegroUy = 0;
    qint32 buenosAires = 0;
};

// Builds the common ground of the tests about names. The order of the inserts matters, since
// namedProvinces lists by code and the expected lists are written in that order: three suppliers
// first, then two crew members.
NamedPlaces addNamedPlaces()
{
    NamedPlaces n;
    n.argentina = addCountry(QStringLiteral("Argentina"));
    n.uruguay = addCountry(QStringLiteral("Uruguay"));
    n.rioNegroAr = addProvince(QStringLiteral("Río Negro"), n.argentina);
    n.rioNegroUy = addProvince(QStringLiteral("Río Negro"), n.uruguay);
    n.buenosAires = addProvince(QStringLiteral("Buenos Aires"), n.argentina);
    // Suppliers and crew hold the province and country as text, not as ids, which is why a rename
    // has to be carried to them at all. QCOMPARE returns from the lambda alone, so a failure here
    // does not stop the setup.
    const auto supplier = [](const char* name, const char* province, const char* country) {
        addSupplier(QString::fromUtf8(name));
        PRV::PROVINCIA = province;
        PRV::PAIS = country;
        QCOMPARE(Access::PROVEEDOR.Update(test::versionNow(Access::PROVEEDOR)), Benign);
    };
    supplier("Náutica del Delta", "Río Negro", "Argentina");
    supplier("Astillero Oriental", "Río Negro", "Uruguay");
    supplier("Velas del Plata", "Buenos Aires", "Argentina");
    const auto person = [](const char* name, const char* province, const char* country) {
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = name;
        TRI::SEXO = "F";
        TRI::PROVINCIA = province;
        TRI::PAIS = country;
        QCOMPARE(Access::TRIPULANTES.Insert(), Benign);
    };
    person("Pérez, Ana", "Río Negro", "Uruguay");
    person("Gómez, Luisa", "Buenos Aires", "Argentina");
    return n;
}

// Each supplier and crew member with the province and country it names.
QStringList namedProvinces()
{
    // Walks both tables along their code keys and so gives the records in the order they were
    // added. The walk uses the shared buffers of suppliers and crew: a caller that wants to change
    // one of those records afterwards has to fetch it again.
    QStringList out;
    PROVEEDOR.clear();
    Access::PROVEEDOR.SetKey(PRV::PORCODIGO);
    while (Access::PROVEEDOR.TryNext() == Benign)
        out << QStringLiteral("%1: %2, %3").arg(PRV::RAZSOC.get(), PRV::PROVINCIA.get(), PRV::PAIS.get());
    TRIPULANTES.clear();
    Access::TRIPULANTES.SetKey(TRI::PORCODIGO);
    while (Access::TRIPULANTES.TryNext() == Benign)
        out << QStringLiteral("%1: %2, %3").arg(TRI::APEYNOMBRE.get(), TRI::PROVINCIA.get(), TRI::PAIS.get());
    return out;
}

} // namespace

// A province or a country renamed, or a province moved to another country, is
// carried whole to the suppliers and crew members that name it, and to those only:
// a name longer than 30 characters whole, the other province of the same name
// untouched.
void RegisterCataloguesTest::namesCarriedWhole_data()
{
    // The word here picks the branch taken in the test, so it must match the texts compared there.
    // An unknown word would fall through to the move to Uruguay.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("a province renamed past 30 characters")
        << "province" << QStringList{"Náutica del Delta: Río Negro, Argentina", "Astillero Oriental: Río Negro, Uruguay",
                                     "Velas del Plata: Provincia de Buenos Aires (Argentina), Argentina",
                                     "Pérez, Ana: Río Negro, Uruguay",
                                     "Gómez, Luisa: Provincia de Buenos Aires (Argentina), Argentina"};
    // Only the supplier and the crew member in Uruguay follow. Náutica del Delta names a Río Negro
    // too, but in Argentina, so a rename that went by the name alone would show up in the first
    // line.
    QTest::newRow("one of two provinces of one name renamed")
        << "one of two" << QStringList{"Náutica del Delta: Río Negro, Argentina",
                                       "Astillero Oriental: Río Negro (Uruguay), Uruguay",
                                       "Velas del Plata: Buenos Aires, Argentina",
                                       "Pérez, Ana: Río Negro (Uruguay), Uruguay", "Gómez, Luisa: Buenos Aires, Argentina"};
    QTest::newRow("a country renamed")
        << "country" << QStringList{"Náutica del Delta: Río Negro, Argentina",
                                    "Astillero Oriental: Río Negro, República Oriental del Uruguay",
                                    "Velas del Plata: Buenos Aires, Argentina",
                                    "Pérez, Ana: Río Negro, República Oriental del Uruguay",
                                    "Gómez, Luisa: Buenos Aires, Argentina"};
    // The name of the province stays and the country beside it changes. The two records in Buenos
    // Aires must turn from Argentina to Uruguay, although no name was edited.
    QTest::newRow("a province moved to another country")
        << "moved" << QStringList{"Náutica del Delta: Río Negro, Argentina", "Astillero Oriental: Río Negro, Uruguay",
                                  "Velas del Plata: Buenos Aires, Uruguay", "Pérez, Ana: Río Negro, Uruguay",
                                  "Gómez, Luisa: Buenos Aires, Uruguay"};
}

// Makes one change to a stored province or country and compares all five records that name one. A
// province that is still named must then resist a delete, whatever the change was.
void RegisterCataloguesTest::namesCarriedWhole()
{
    QFETCH(QString, change);
    QFETCH(QStringList, named);
    test::Fixture fixture;
    const NamedPlaces n = addNamedPlaces();
    if (change == QLatin1String("country")) {
        PAI::CODIDPAIS = n.uruguay;
        // The record is fetched before its name is changed, so the update starts from the stored
        // country and not from what the last insert left in the buffer.
        QCOMPARE(Access::PAISES.Fetch(PAI::PORCODIGO), Benign);
        PAI::NOMBRE = "República Oriental del Uruguay";
        // The update goes through Relate and not through Access, which the setup uses for plain
        // writes. It is on this route that the new name is expected to reach the records that hold
        // the old one.
        QCOMPARE(Relate::PAISES.Update(test::versionNow(Access::PAISES)), Benign);
    } else {
        // The Uruguayan Río Negro is used only when one of two provinces of the same name is
        // renamed. The long rename and the move both work on Buenos Aires.
        EST::CODIDPROVIN = change == QLatin1String("one of two") ? n.rioNegroUy : n.buenosAires;
        QCOMPARE(Access::PROVINCIAS.Fetch(EST::PORCODIGO), Benign);
        if (change == QLatin1String("province"))
            EST::NOMBRE = "Provincia de Buenos Aires (Argentina)";
        else if (change == QLatin1String("one of two"))
            EST::NOMBRE = "Río Negro (Uruguay)";
        else
            EST::CODIDPAIS = n.uruguay;
        QCOMPARE(Relate::PROVINCIAS.Update(test::versionNow(Access::PROVINCIAS)), Benign);
    }
    // The change must go through without a single message. If there was one, its text is printed
    // with the failure.
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(u'|')));
    QCOMPARE(namedProvinces(), named);
    // a province named cannot go, nor its country
    EST::CODIDPROVIN = n.buenosAires;
    QCOMPARE(Access::PROVINCIAS.Fetch(EST::PORCODIGO), Benign);
    // In every row Velas del Plata and Luisa Gómez still name this province under its new name or
    // country, so the delete has to be refused. The comparison after it shows that the attempt
    // changed no one.
    QVERIFY(Relate::PROVINCIAS.Delete(false) != Benign);
    QCOMPARE(namedProvinces(), named);
}

// A name others name a record by is that record's only: a second supplier, a
// second province in one country or a second country of a name is refused, in any
// letter case, and said naming the record that has it, as it is stored (a stored
// record renamed onto it is told how the two are joined); the same name in another
// country is another province.
void RegisterCataloguesTest::aNameNamesOneRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("name");
    // The exact text expected, or empty when the name is to be accepted. The test uses the
    // emptiness of this column as the sign of success.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a second supplier") << "supplier" << "NÁUTICA DEL DELTA"
                                       << "Ya hay otro proveedor llamado «Náutica del Delta»: donde se lo nombra por su "
                                          "nombre no se sabría cuál es. Elija otro nombre.";
    // This name differs from the stored one in its capital letters and in a doubled blank, so
    // neither may make it count as a different name.
    QTest::newRow("a supplier renamed as another")
        << "renamed supplier" << "náutica  del delta"
        << "Ya hay otro proveedor llamado «Náutica del Delta»: donde se lo nombra por su nombre no se sabría cuál es. "
           "Elija otro nombre. Si es el mismo proveedor, para unirlos pase a «Náutica del Delta» lo que nombra a este "
           "y elimine este.";
    QTest::newRow("a second province in one country") << "province in Uruguay" << "río negro"
                                                       << "Ya hay otra provincia llamada «Río Negro» en el mismo país: "
                                                          "donde se la nombra por su nombre no se sabría cuál es. "
                                                          "Elija otro nombre.";
    QTest::newRow("a province of the name in another country") << "province in Brasil" << "Río Negro" << "";
    // The accent on the U is not in the stored name. It shows that names are compared without
    // regard to accents as well as to letter case.
    QTest::newRow("a second country") << "country" << "URUGÙAY"
                                      << "Ya hay otro país llamado «Uruguay»: donde se lo nombra por su nombre no se "
                                         "sabría cuál es. Elija otro nombre.";
}

// Tries to write one record whose name may already be taken. The result of the write, the messages
// and the records that name a province are compared together, since a refusal must be told once
// and leave no trace.
void RegisterCataloguesTest::aNameNamesOneRecord()
{
    QFETCH(QString, record);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    test::Fixture fixture;
    const NamedPlaces n = addNamedPlaces();
    const QStringList before = namedProvinces();
    sys::Level written = Benign;
    if (record == QLatin1String("supplier")) {
        PROVEEDOR.clear();
        PRV::RAZSOC = name;
        written = Access::PROVEEDOR.Insert();
    } else if (record == QLatin1String("renamed supplier")) {
        // The supplier to rename is fetched by its name first. It has to be a stored record,
        // because the advice on joining two suppliers is given for a rename and not for a new
        // entry.
        PRV::RAZSOC = "Astillero Oriental";
        QCOMPARE(Access::PROVEEDOR.Fetch(PRV::PORNOMBRE), Benign);
        PRV::RAZSOC = name;
        written = Relate::PROVEEDOR.Update(test::versionNow(Access::PROVEEDOR));
    } else if (record == QLatin1String("country")) {
        PAISES.clear();
        PAI::NOMBRE = name;
        written = Access::PAISES.Insert();
    } else {
        PROVINCIAS.clear();
        EST::NOMBRE = name;
        // Brasil is created only for the row that needs it. That insert uses the buffer of the
        // countries, so the name already put in the province's buffer is not lost.
        EST::CODIDPAIS = record.endsWith(QLatin1String("Uruguay")) ? n.uruguay : addCountry(QStringLiteral("Brasil"));
        written = Access::PROVINCIAS.Insert();
    }
    // Ties the two signs together: a write that succeeds must have no refusal expected, and a
    // refused one must. The next line then checks the wording.
    QCOMPARE(written == Benign, refusal.isEmpty());
    QCOMPARE(fixture.port().texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(namedProvinces(), before);
}

// The supplier form's OK with the business name of another supplier says so and
// stays open: nothing is written.
void RegisterCataloguesTest::aSecondSupplierOfANameIsRefused()
{
    // Checks at the window what aNameNamesOneRecord checks at the table: the refusal reaches the
    // user as a message, and the form stays open so that the name can be corrected.
    test::Fixture fixture;
    addSupplier(QStringLiteral("Náutica del Delta"), QStringLiteral("Guardería"));
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdateProveedor"), [&](ui::Window& w) {
        test::type(asForm(w), PRV::RAZSOC, QStringLiteral("Náutica del Delta"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().texts(),
                 QStringList{QStringLiteral("Ya hay otro proveedor llamado «Náutica del Delta»: donde se lo nombra por "
                                            "su nombre no se sabría cuál es. Elija otro nombre.")});
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("UpdateProveedor"));
    KELN_VERIFY_WINDOWS(script);
    // One supplier is left, so neither the refused OK nor the cancel afterwards added a second
    // one.
    QCOMPARE(Access::PROVEEDOR.Records(), 1);
}

// A province left without a name by an earlier version names nobody: neither the
// supplier nor the crew member of its country who gave no province. Renamed, it
// takes none of them along; deleted, none of them holds it.
void RegisterCataloguesTest::aBlankProvinceNamesNobody()
{
    test::Fixture fixture;
    const NamedPlaces n = addNamedPlaces();
    // A supplier with a country and no province. Compared by text alone, its empty province would
    // equal the empty name of the province made below, and that is the trap this test is about.
    addSupplier(QStringLiteral("Marina Sur"), QStringLiteral("Guardería"));
    PRV::PAIS = "Uruguay";
    QCOMPARE(Access::PROVEEDOR.Update(test::versionNow(Access::PROVEEDOR)), Benign);
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = "López, Eva";
    TRI::SEXO = "F";
    TRI::PAIS = "Uruguay";
    QCOMPARE(Access::TRIPULANTES.Insert(), Benign);
    // The province is added under an ordinary name and emptied by SQL afterwards. This puts the
    // old state straight into the table without passing through the file manager.
    const qint32 blank = addProvince(QStringLiteral("Sin nombre"), n.uruguay);
    const QByteArray sql = QStringLiteral("UPDATE %1 SET \"NOMBRE\"='' WHERE \"CODIDPROVIN\"=%2")
                               .arg(Access::PROVINCIAS.sqlTable())
                               .arg(blank)
                               .toUtf8();
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    const QStringList before = namedProvinces();
    // Makes sure that the setup holds someone without a province before the change. Otherwise the
    // comparisons after it would pass with nothing to prove.
    QVERIFY(before.contains(QStringLiteral("López, Eva: , Uruguay")));

    EST::CODIDPROVIN = blank;
    QCOMPARE(Access::PROVINCIAS.Fetch(EST::PORCODIGO), Benign);
    EST::NOMBRE = "Soriano";
    QCOMPARE(Relate::PROVINCIAS.Update(test::versionNow(Access::PROVINCIAS)), Benign);
    // Had the blank province been taken as named, Marina Sur and López, Eva would now be in
    // Soriano.
    QCOMPARE(namedProvinces(), before);
    // The province is still in its buffer after the update, since namedProvinces reads suppliers
    // and crew. The delete must succeed without a message, as nobody is tied to it.
    QCOMPARE(Relate::PROVINCIAS.Delete(false), Benign);
    QCOMPARE(namedProvinces(), before);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(u'|')));
}

// Names an earlier version stored as they were typed, with blanks before, after
// and doubled, and the records that name them the same: a twin of one is refused
// all the same, a change that leaves the name alone leaves it as stored, and a
// rename, stored folded, is carried to every record that named it.
void RegisterCataloguesTest::namesStoredBeforeTheyWereFolded()
{
    test::Fixture fixture;
    const NamedPlaces n = addNamedPlaces();
    // The boat names the supplier as its shipyard and the work below names it as its supplier. A
    // rename therefore has to reach two tables beyond the supplier's own.
    BARCOS.clear();
    BAR::NOMBRE = "Alba";
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    BAR::ASTILLERO = "Astillero Oriental";
    QCOMPARE(Access::BARCOS.Insert(), Benign);
    const qint32 boat = qint32(BAR::CODIDENT.get());
    TRABAJOS.clear();
    TRA::CODIDENT = boat;
    TRA::FECHA = db::dayNumber(2026, 2, 1);
    TRA::PROVEEDOR = "Astillero Oriental";
    QCOMPARE(Access::TRABAJOS.Insert(), Benign);
    // Rewrites a stored text by SQL, so the blanks go in as given. The texts are put between
    // quotes as they come, which two calls below use to add a second condition. SQLite reports
    // success even when no row matches, so the result alone does not prove that something was
    // changed.
    const auto storeAsTyped = [](db::FileManager& access, const char* column, const char* from, const char* to) {
        const QByteArray sql = QStringLiteral("UPDATE %1 SET \"%2\"='%3' WHERE \"%2\"='%4'")
                                   .arg(access.sqlTable(), QLatin1String(column), QString::fromUtf8(to),
                                        QString::fromUtf8(from))
                                   .toUtf8();
        QCOMPARE(sqlite3_exec(db::Store::instance().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    };
    // Uruguay's Río Negro and the supplier of the boat and the work, as typed once
    const char* province = "  Río  Negro ";
    // The doubled blank and the one at the end are part of the value. The supplier, the boat and
    // the work all get this same spelling, since they name each other by text.
    const char* supplier = "Astillero  Oriental ";
    {
        // The province is found by its id and not by its name, because Argentina has a Río Negro
        // too and that one must keep its spelling.
        const QByteArray sql = QStringLiteral("UPDATE %1 SET \"NOMBRE\"='%2' WHERE \"CODIDPROVIN\"=%3")
                                   .arg(Access::PROVINCIAS.sqlTable(), QString::fromUtf8(province))
                                   .arg(n.rioNegroUy)
                                   .toUtf8();
        QCOMPARE(sqlite3_exec(db::Store::instance().handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // The text ends the quoted name and goes on with a condition, giving PROVINCIA='Río Negro' AND
    // PAIS='Uruguay'. Without the country, the supplier in Argentina would be changed as well.
    storeAsTyped(Access::PROVEEDOR, "PROVINCIA", "Río Negro' AND \"PAIS\"='Uruguay", province);
    storeAsTyped(Access::TRIPULANTES, "PROVINCIA", "Río Negro' AND \"PAIS\"='Uruguay", province);
    storeAsTyped(Access::PROVEEDOR, "RAZSOC", "Astillero Oriental", supplier);
    storeAsTyped(Access::BARCOS, "ASTILLERO", "Astillero Oriental", supplier);
    storeAsTyped(Access::TRABAJOS, "PROVEEDOR", "Astillero Oriental", supplier);
    const QStringList before = namedProvinces();
    // Proves that the rewriting took hold. The three blanks after the colon are one from the
    // format of namedProvinces and two from the start of the stored province.
    QVERIFY2(before.contains(QStringLiteral("Astillero  Oriental :   Río  Negro , Uruguay")), qPrintable(before.join(u'|')));

    // its twins refused, naming the record that has the name as it is stored
    PROVINCIAS.clear();
    EST::NOMBRE = "Río Negro";
    EST::CODIDPAIS = n.uruguay;
    QVERIFY(Access::PROVINCIAS.Insert() != Benign);
    PROVEEDOR.clear();
    PRV::RAZSOC = " astillero oriental";
    QVERIFY(Access::PROVEEDOR.Insert() != Benign);
    // The messages quote the stored name with its leading and doubled blanks, though without the
    // one at the end. The user can thus find the record as the register has it.
    QCOMPARE(fixture.port().texts(),
             (QStringList{"Ya hay otra provincia llamada «  Río  Negro» en el mismo país: donde se la nombra por su "
                          "nombre no se sabría cuál es. Elija otro nombre.",
                          "Ya hay otro proveedor llamado «Astillero  Oriental»: donde se lo nombra por su nombre no se "
                          "sabría cuál es. Elija otro nombre."}));
    // Empties the record of messages, so that the check after the renames sees only what they
    // caused.
    fixture.port().clear();

    // a change of something else leaves the name as stored
    PRV::RAZSOC = supplier;
    // The old spelling itself is used to fetch the supplier. Only the telephones are changed then,
    // and saving must not tidy the name, or the records that hold the old spelling would lose
    // their supplier.
    QCOMPARE(Access::PROVEEDOR.Fetch(PRV::PORNOMBRE), Benign);
    PRV::TELEFONOS = "4749-0000";
    QCOMPARE(Relate::PROVEEDOR.Update(test::versionNow(Access::PROVEEDOR)), Benign);
    QCOMPARE(namedProvinces(), before);

    // renamed: stored folded, and carried whole
    PRV::RAZSOC = supplier;
    QCOMPARE(Access::PROVEEDOR.Fetch(PRV::PORNOMBRE), Benign);
    // Folding drops the blank in front and turns the three in the middle into one, which gives
    // "Astillero del Este". Further down the tab and blank after Río Negro become a single blank
    // in the same way.
    PRV::RAZSOC = " Astillero   del Este";
    QCOMPARE(Relate::PROVEEDOR.Update(test::versionNow(Access::PROVEEDOR)), Benign);
    EST::CODIDPROVIN = n.rioNegroUy;
    QCOMPARE(Access::PROVINCIAS.Fetch(EST::PORCODIGO), Benign);
    EST::NOMBRE = "Río Negro\t del Este";
    QCOMPARE(Relate::PROVINCIAS.Update(test::versionNow(Access::PROVINCIAS)), Benign);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(u'|')));
    // The expected list is made from the earlier one by swapping the two old spellings.
    // Argentina's Río Negro has single blanks and does not match the pattern, so it stays as it
    // was.
    QStringList after = before;
    after.replaceInStrings(QString::fromUtf8(supplier), QStringLiteral("Astillero del Este"));
    after.replaceInStrings(QString::fromUtf8(province), QStringLiteral("Río Negro del Este"));
    QCOMPARE(namedProvinces(), after);
    // Boats and works are not part of namedProvinces, so they are read separately. There is one
    // work in the register, which makes the first record along the key the right one.
    BARCOS.clear();
    BAR::CODIDENT = boat;
    QCOMPARE(Access::BARCOS.Fetch(BAR::PORCODINTERNO), Benign);
    QCOMPARE(BAR::ASTILLERO.get(), QStringLiteral("Astillero del Este"));
    TRABAJOS.clear();
    Access::TRABAJOS.SetKey(TRA::PORNROINTERNO);
    QCOMPARE(Access::TRABAJOS.TryNext(), Benign);
    QCOMPARE(TRA::PROVEEDOR.get(), QStringLiteral("Astillero del Este"));
}

// Two suppliers an earlier release stored under one name, each named by a work,
// joined as the refusal of a rename onto the other's name says: the twin, named by
// its work, cannot go; its work given the other's name, it goes, and both works
// name the one left, the only one of the name.
void RegisterCataloguesTest::twinSuppliersJoined()
{
    // Plays through the advice that the refusal of a rename gives: move what names the twin to the
    // other supplier and delete the twin. It shows that each step of that advice is possible in
    // the order given.
    test::Fixture fixture;
    QVERIFY(test::boatNumbered(1));
    const QString kept = QStringLiteral("Náutica del Delta");
    const QString stored = QStringLiteral(" NÁUTICA  DEL DELTA");
    QVERIFY(addSupplier(kept));
    const qint32 twin = addSupplier(QStringLiteral("Náutica Vieja"));
    // The twin is entered under another name and rewritten afterwards, because a second supplier
    // of the name would be refused on insert. The row number is still that of the supplier just
    // added.
    QVERIFY(test::storeAsBefore(PROVEEDOR, Access::PROVEEDOR.currentRowid(), PRV::RAZSOC, stored));
    // Gives back the row number of the new work, or 0 when the insert is refused. The second work
    // is found again by that number later on.
    const auto addWork = [](const QString& supplier) {
        TRABAJOS.clear();
        TRA::CODIDENT = 1;
        TRA::FECHA = db::dayNumber(2026, 3, 1);
        TRA::PROVEEDOR = supplier;
        return Access::TRABAJOS.Insert() == Benign ? Access::TRABAJOS.currentRowid() : 0;
    };
    QVERIFY(addWork(kept));
    const qint64 moved = addWork(stored);
    QVERIFY(moved);

    QVERIFY(readSupplier(twin));
    // Both works name a supplier that reads the same apart from capitals and blanks, yet only one
    // is counted. The twin is held by the work with its own spelling and not by the one that names
    // the other supplier.
    QCOMPARE(Relate::PROVEEDOR.Delete(false), sys::Notify);
    QVERIFY2(fixture.port().last().text.contains(QStringLiteral("1 trabajo de mantenimiento")),
             qPrintable(fixture.port().last().text));
    fixture.port().clear();

    db::Position at;
    // The position needs no more than the row number to read the work again. The key would not do
    // as well, since both works share boat and date.
    at.rowid = moved;
    QCOMPARE(Access::TRABAJOS.TryReget(at), Benign);
    TRA::PROVEEDOR = kept;
    QCOMPARE(Access::TRABAJOS.Update(test::versionNow(Access::TRABAJOS)), Benign);
    // Once the work names the other supplier, nothing holds the twin any more. It is read again
    // before the second attempt, so that the delete works on the stored record.
    QVERIFY(readSupplier(twin));
    QCOMPARE(Relate::PROVEEDOR.Delete(false), Benign);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join(u'|')));

    QCOMPARE(Access::PROVEEDOR.Records(), 1);
    QStringList suppliers;
    // Reads the works in the order of the records, without a key. Both must give the name of the
    // supplier that is left, letter for letter.
    Access::TRABAJOS.SetRecordOrder();
    while (Access::TRABAJOS.TryNext() == Benign)
        suppliers << TRA::PROVEEDOR.get();
    QCOMPARE(suppliers, (QStringList{kept, kept}));
    PROVEEDOR.clear();
    PRV::RAZSOC = stored;
    // The supplier that is left now owns the name alone: even the twin's old spelling, with its
    // capitals and extra blanks, is refused as a new entry.
    QCOMPARE(Access::PROVEEDOR.Insert(), sys::Notify);
}

// The list shows details of the highlighted supplier beside its rows. The first supplier has
// telephones, province and remarks and the second has none, so moving the highlight must both fill
// and empty them.
void RegisterCataloguesTest::supplierListShowsTheHighlightedSupplier()
{
    test::Fixture fixture;
    addSupplier(QStringLiteral("Astillero Sur"), QStringLiteral("Astillero"));
    PRV::TELEFONOS = "4555-1234";
    PRV::PROVINCIA = "Colonia";
    QVERIFY(test::provinceNamed(QStringLiteral("Colonia")));
    PRV::OBSERVACIONES = "Varada en invierno\nPintura de fondo";
    QCOMPARE(Access::PROVEEDOR.Update(test::versionNow(Access::PROVEEDOR)), Benign);
    addSupplier(QStringLiteral("Velería Norte"), QStringLiteral("Velas"));
    test::WindowScript script;
    script.then(QStringLiteral("BrowseProveedores"), [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Lista de proveedores"));
        QStringList shown;
        // The details stand in read-only entries, while the entry used for searching can be
        // edited. Picking by that property avoids tying the test to the place of each entry in the
        // window.
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            if (e->isReadOnly())
                shown << e->text();
        QVERIFY(shown.contains(QStringLiteral("4555-1234")));
        QVERIFY(shown.contains(QStringLiteral("Colonia")));
        QCOMPARE(w.findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("Varada en invierno\nPintura de fondo"));
        // Nothing was highlighted by hand until now: the list opens on its first row. The second
        // supplier has no remarks, so text left over from the first would be seen here.
        l.list().setCurrentIndex(1);
        QCOMPARE(w.findChild<QPlainTextEdit*>()->toPlainText(), QString());
    });
    ui::callProcedure(QStringLiteral("BrowseProveedores"));
}

// Covers the country of a province in three situations: chosen from its list for a new province,
// pointing to a country that does not exist, and, at the end, the country form itself.
void RegisterCataloguesTest::provinceCountry()
{
    test::Fixture fixture;
    addCountry(QStringLiteral("Argentina"));
    const qint32 uruguay = addCountry(QStringLiteral("Uruguay"));
    // Argentina was added first and so has id 1. The list then has a highlighted province with a
    // country, which a new province must not inherit.
    addProvince(QStringLiteral("Córdoba"), 1);
    test::WindowScript script;
    script.then(QStringLiteral("BrowseProvincias"), [&](ui::Window& w) {
        // a new province starts without a country, whatever row was highlighted
        script.then(QStringLiteral("UpdateProvincias"), [&](ui::Window& f) {
            ui::FormWindow& form = asForm(f);
            QCOMPARE(f.windowTitle(), QStringLiteral("Alta de provincias/estados"));
            QVERIFY(form.lookups().first()->description->text().isEmpty());
            test::type(form, EST::NOMBRE, QStringLiteral("Colonia"));
            script.then(QStringLiteral("BrowsePaises"), [&](ui::Window& l) {
                highlight(asList(l), 0, QStringLiteral("Uruguay"));
                test::click(l, QStringLiteral("Seleccionar"));
            });
            // The button next to the country opens the list queued just above. The name typed
            // before must still be in its entry afterwards, although choosing a country passed
            // through another window and other buffers.
            QTest::mouseClick(form.lookups().first()->button, Qt::LeftButton);
            QCOMPARE(form.lookups().first()->description->text(), QStringLiteral("Uruguay"));
            QCOMPARE(test::entry(form, EST::NOMBRE)->text(), QStringLiteral("Colonia"));
            test::click(f, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Agregar"));
        // Column 1 is the country. The provinces are sorted by name, Colonia before Córdoba, hence
        // Uruguay before Argentina.
        QCOMPARE(column(asList(w), 1), QStringList({"Uruguay", "Argentina"}));
    });
    ui::callProcedure(QStringLiteral("BrowseProvincias"));
    // Córdoba was the first province and Colonia, added through the form, the second, so its id is
    // 2.
    EST::CODIDPROVIN = 2;
    QCOMPARE(Access::PROVINCIAS.Fetch(EST::PORCODIGO), Benign);
    QCOMPARE(EST::CODIDPAIS.get(), uruguay);

    // a country id that names no country: OK opens the countries, closed without a choice nothing is saved,
    // and the message names the field and the table as the user knows them
    EST::CODIDPAIS = 99;
    // The plain update through Access accepts a country that does not exist. The form is the place
    // where the missing country has to be noticed.
    QCOMPARE(Access::PROVINCIAS.Update(test::versionNow(Access::PROVINCIAS)), Benign);
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(QStringLiteral("UpdateProvincias"), [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Cambiar provincias/estados"));
        QVERIFY(asForm(f).lookups().first()->description->text().isEmpty());
        // A different name is typed so that a wrong save would leave a mark: if the form wrote
        // anything, the name read at the end would not be Colonia any more.
        test::type(asForm(f), EST::NOMBRE, QStringLiteral("Colonia del Sacramento"));
        script.then(QStringLiteral("BrowsePaises"), [](ui::Window& l) { test::click(l, QStringLiteral("Cerrar")); });
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
        QCOMPARE(fixture.port().last().text, QStringLiteral("El valor de País debe existir en tabla Países."));
    });
    ui::callProcedure(QStringLiteral("UpdateProvincias"));
    QCOMPARE(Access::PROVINCIAS.Fetch(EST::PORCODIGO), Benign);
    QCOMPARE(EST::NOMBRE.get(), QStringLiteral("Colonia"));

    // the country form leaves Enter alone
    GLOBALREQUEST = sys::InsertRecord;
    script.then(QStringLiteral("UpdatePaises"), [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Alta de paises"));
        QLineEdit* e = test::entry(asForm(f), PAI::NOMBRE);
        e->setFocus();
        // Here Enter must neither move the focus to the next entry nor press OK, so the entry
        // still has the focus afterwards.
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), e);
        test::click(f, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("UpdatePaises"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(Access::PAISES.Records(), 2);   // cancelled: the pre-added country is gone
}

// Two tabs show the same provinces in two orders. The first sorts by name, the second by the
// country's id and then by name, and the entry for searching is offered on the first one alone.
void RegisterCataloguesTest::provinceTabs()
{
    test::Fixture fixture;
    const qint32 uruguay = addCountry(QStringLiteral("Uruguay"));
    const qint32 argentina = addCountry(QStringLiteral("Argentina"));
    addProvince(QStringLiteral("San José"), uruguay);
    addProvince(QStringLiteral("Córdoba"), argentina);
    addProvince(QStringLiteral("San José"), argentina);
    addProvince(QStringLiteral("Artigas"), uruguay);
    test::WindowScript script;
    script.then(QStringLiteral("BrowseProvincias"), [&](ui::Window& w) {
        ui::ListWindow& l = asList(w);
        QCOMPARE(l.list().currentTab(), 0);
        // the same name in two countries: both, next to each other
        QCOMPARE(column(l, 0), QStringList({"Artigas", "Córdoba", "San José", "San José"}));
        QVERIFY(l.list().locatorEntry()->isVisible());
        l.list().setCurrentTab(1);   // by country id, then name
        // Uruguay was added first and has the lower id, so its provinces come before Argentina's,
        // against the order of the alphabet. With the countries sorted by name, Córdoba would be
        // at the top.
        QCOMPARE(column(l, 0), QStringList({"Artigas", "San José", "Córdoba", "San José"}));
        QCOMPARE(column(l, 1), QStringList({"Uruguay", "Uruguay", "Argentina", "Argentina"}));
        QVERIFY(!l.list().locatorEntry()->isVisible());
    });
    ui::callProcedure(QStringLiteral("BrowseProvincias"));
}

// A province's name and its country's, 40 characters each as both keep, are shown
// whole in the provinces list: not cut, nor ended with "…".
void RegisterCataloguesTest::namesOfFortyShownWhole()
{
    test::Fixture fixture;
    const QString province = QStringLiteral("Provincia de Tierra del Fuego, Antártida");
    const QString country = QStringLiteral("República Oriental del Uruguay y Litoral");
    // Guards the test data: a shorter name could fit by chance and would prove nothing about the
    // full length.
    QCOMPARE(province.size(), 40);
    QCOMPARE(country.size(), 40);
    addProvince(province, addCountry(country));
    test::WindowScript script;
    script.then(QStringLiteral("BrowseProvincias"), [&](ui::Window& w) {
        QTableView* view = asList(w).list().tableView();
        // Qt's styles keep the focus frame margin plus one pixel free on each side of a cell's
        // text. A text wider than the column less both margins would be shown with an ellipsis,
        // even though the model still holds it whole.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        for (const int c : {0, 1}) {
            const QString text = view->model()->index(0, c).data().toString();
            QCOMPARE(text, c == 0 ? province : country);
            QVERIFY2(view->fontMetrics().horizontalAdvance(text) <= view->columnWidth(c) - margins,
                     qPrintable(QStringLiteral("%1: %2 wide, %3 shown")
                                    .arg(text)
                                    .arg(view->fontMetrics().horizontalAdvance(text))
                                    .arg(view->columnWidth(c) - margins)));
        }
    });
    ui::callProcedure(QStringLiteral("BrowseProvincias"));
    KELN_VERIFY_WINDOWS(script);
}

// Three boats are in play: 1 is the current one, 2 is being edited and 3 is left in the boats'
// buffer. The pick list must follow the edited boat, the menu's list the current one, and neither
// may look at the buffer.
void RegisterCataloguesTest::sectorsOfTheBoatBeingEdited()
{
    test::Fixture fixture;
    addSector(1, QStringLiteral("Proa"));
    addSector(2, QStringLiteral("Popa"));
    addSector(2, QStringLiteral("Cabina"));
    addSector(3, QStringLiteral("Sentina"));
    GLO::NROINTERNO = 1;
    BARCOS.clear();
    BAR::CODIDENT = 3;   // whatever a list of boats left in the buffer is no concern of the sectors
    test::WindowScript script;
    // Queues a check of the rows and then opens the list itself, so one call is a complete round.
    // The request is set again for each round.
    const auto listed = [&](const QString& procedure, const QStringList& expected) {
        script.then(procedure, [&, expected](ui::Window& w) { QCOMPARE(column(asList(w), 0), expected); });
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(procedure);
    };
    listed(QStringLiteral("SelectSectores"), {"Proa"});   // no boat being edited: the current boat's
    {
        // The edited boat lasts as long as this object. Inside the block its id is 2, and after
        // the closing brace it is 0 again, so the pick list goes back to the current boat.
        const boats::EditedBoat edited(sys::currentContext(), 2);
        QCOMPARE(boats::EditedBoat::id(), 2);
        listed(QStringLiteral("SelectSectores"), {"Popa", "Cabina"});   // in order of creation
        listed(QStringLiteral("BrowseSectores"), {"Proa"});            // the menu's list: the current boat's
        // a sector added from the pick list belongs to the boat being edited
        GLOBALREQUEST = sys::SelectRecord;
        script.then(QStringLiteral("SelectSectores"), [&](ui::Window& w) {
            script.then(QStringLiteral("UpdateSectores"), [](ui::Window& f) {
                QCOMPARE(f.windowTitle(), QStringLiteral("Agregar ubicación en la embarcación"));
                test::type(asForm(f), SEC::DESCRIPCION, QStringLiteral("Cofre de anclas"));
                test::click(f, QStringLiteral("OK"));
            });
            test::click(w, QStringLiteral("Agregar"));
            QCOMPARE(column(asList(w), 0), QStringList({"Popa", "Cabina", "Cofre de anclas"}));
            // The new sector is highlighted after it has been added, so it can be chosen at once.
            // The buffer then shows both its name and that it was given to boat 2.
            test::click(w, QStringLiteral("&Seleccionar"));
        });
        ui::callProcedure(QStringLiteral("SelectSectores"));
        QCOMPARE(SEC::CODIDENT.get(), 2);
        QCOMPARE(SEC::DESCRIPCION.get(), QStringLiteral("Cofre de anclas"));
        {
            // another window started meanwhile has a context of its own
            const sys::ContextScope elsewhere(sys::newContext());
            // In a new context no boat is being edited, so the id is 0 and the pick lists fall
            // back on the current boat, 1. The edit in the outer context goes on unharmed.
            QCOMPARE(boats::EditedBoat::id(), 0);
            QCOMPARE(boats::boatOfPickLists(), 1);
        }
    }
    QCOMPARE(boats::EditedBoat::id(), 0);
    listed(QStringLiteral("SelectSectores"), {"Proa"});
    // All the lists and the form above ran without touching the boat that the caller had in its
    // buffer.
    QCOMPARE(BAR::CODIDENT.get(), 3);
}

void RegisterCataloguesTest::entryLocators_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The search goes to the first entry at or after the typed text. Nudo comes before "nv", and ñ
    // is a letter of its own after n, so Ñandú is next. If ñ were sorted as n, Ñandú would stand
    // before Nudo and the search would land on Oso.
    QTest::newRow("countries: ñ after n") << "BrowsePaises" << 0 << 0 << "nv" << "Ñandú";
    QTest::newRow("countries: at the text itself") << "BrowsePaises" << 0 << 0 << "nudo" << "Nudo";
    QTest::newRow("provinces by name") << "BrowseProvincias" << 0 << 0 << "nv" << "Ñandú";
    QTest::newRow("suppliers by name") << "BrowseProveedores" << 0 << 0 << "co" << "Compás";
    QTest::newRow("suppliers by name, ñ") << "BrowseProveedores" << 0 << 0 << "ñ" << "Ñandú";
    // The second tab sorts by line of business, so the result is read from column 1 and not from
    // the name.
    QTest::newRow("suppliers by line of business") << "BrowseProveedores" << 1 << 1 << "nv" << "Ñandú";
}

void RegisterCataloguesTest::entryLocators()
{
    QFETCH(QString, list);
    QFETCH(int, tab);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    test::Fixture fixture;
    // The names are in the expected order of the alphabet, with ñ between n and o. The same six
    // are used for countries, provinces and suppliers, so one set of expectations serves all the
    // lists.
    const QStringList names{"Ancla", "Bomba", "Compás", "Nudo", "Ñandú", "Oso"};
    for (qsizetype i = 0; i < names.size(); ++i) {
        addCountry(names[i]);
        addProvince(names[i], 0);
        // The lines of business mirror the names: Bomba, second, gets Ñandú, the second from the
        // end. A search that used the name on the other tab would stop at the supplier Ñandú,
        // whose line of business is Bomba, and fail.
        addSupplier(names[i], names[names.size() - 1 - i]);   // lines of business in the other order
    }
    test::WindowScript script;
    script.then(list, [&](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        l.setCurrentTab(tab);
        QLineEdit* entry = l.locatorEntry();
        QVERIFY(entry->isVisible());
        if (list == QLatin1String("BrowseProveedores"))   // the hint belongs to the name's entry
            QCOMPARE(entry->toolTip().isEmpty(), tab != 0);
        entry->setFocus();
        entry->insert(typed);   // typed: the test's keyboard has no ñ
        // Enter starts the search. The row it lands on is then read from the list's own highlight.
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(l.cellText(l.currentIndex(), column), expected);
    });
    ui::callProcedure(list);
}

void RegisterCataloguesTest::pickListOpensOnTheValueHeld_data()
{
    // The country a province holds, and the row the countries' pick list opens on:
    // that country, or the first row when it holds none.
    QTest::addColumn<QString>("held");
    // An empty country in the data stands for a province without one. Argentina is then expected
    // simply because it is first by name.
    QTest::addColumn<QString>("highlighted");
    QTest::newRow("a country held: on it") << "Uruguay" << "Uruguay";
    QTest::newRow("none held: the first row") << "" << "Argentina";
}

// A pick list opened from a form starts on the record the form's value names, as
// the user choosing again expects, not on its first row.
void RegisterCataloguesTest::pickListOpensOnTheValueHeld()
{
    QFETCH(QString, held);
    QFETCH(QString, highlighted);
    test::Fixture fixture;
    QHash<QString, qint32> country;
    for (const char* name : {"Argentina", "Brasil", "Chile", "Paraguay", "Uruguay"})
        country.insert(QString::fromLatin1(name), addCountry(QString::fromLatin1(name)));
    // An empty name is not in the hash, so value gives 0 and the province is stored without a
    // country. It stays in the buffer, which is the record the form is then asked to change.
    QVERIFY(addProvince(QStringLiteral("Colonia"), country.value(held)) > 0);
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    QString opened;
    script.then(QStringLiteral("UpdateProvincias"), [&](ui::Window& w) {
        script.then(QStringLiteral("BrowsePaises"), [&](ui::Window& l) {
            // The highlighted text is kept in a variable outside the step, since the list is gone
            // by the time it is compared.
            opened = asList(l).list().highlightedText();
            test::click(l, QStringLiteral("Cerrar"));
        });
        QCOMPARE(asForm(w).lookups().size(), 1);
        asForm(w).lookups().first()->button->click();
        // Makes sure that the countries did open before the form is cancelled. Otherwise an empty
        // text at the end would be the only hint that the button did nothing.
        KELN_VERIFY_WINDOWS(script);
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("UpdateProvincias"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(opened, highlighted);
}

// A province form opened from the provinces list, and from it the countries: the
// province's country deleted there takes its provinces along. Back in the
// provinces list, none of them is offered any longer, nor highlighted.
void RegisterCataloguesTest::provincesAfterTheirCountryGoesInANestedEdit()
{
    // Three windows are open on top of each other when Uruguay is deleted, and the lowest one
    // still shows and highlights a province of it. The test is about what that list does once
    // control returns to it.
    test::Fixture fixture;
    const qint32 argentina = addCountry(QStringLiteral("Argentina"));
    const qint32 uruguay = addCountry(QStringLiteral("Uruguay"));
    addProvince(QStringLiteral("Córdoba"), argentina);
    addProvince(QStringLiteral("Montevideo"), uruguay);
    addProvince(QStringLiteral("Salto"), uruguay);
    test::WindowScript script;
    QStringList after;
    QString highlightedAfter;
    GLOBALREQUEST = sys::SelectRecord;
    script.then(QStringLiteral("BrowseProvincias"), [&](ui::Window& w) {
        ui::ListWindow& provinces = asList(w);
        highlight(provinces, 0, QStringLiteral("Montevideo"));
        script.then(QStringLiteral("UpdateProvincias"), [&](ui::Window& f) {
            script.then(QStringLiteral("BrowsePaises"), [&](ui::Window& c) {
                highlight(asList(c), 0, QStringLiteral("Uruguay"));
                // The first yes confirms the delete and the second accepts that two provinces go
                // along, among them the one whose form is open underneath.
                fixture.port().answer({true, true});
                test::click(c, QStringLiteral("Eliminar"));
                test::click(c, QStringLiteral("Cerrar"));
            });
            // Opens the list behind each lookup that has a button. The step queued above answers
            // for the countries.
            for (ui::Lookup* l : asForm(f).lookups())
                if (l->button)
                    l->button->click();
            // The province in this form no longer exists by now. Cancelling must still bring the
            // user back to the list without writing it again.
            test::click(f, QStringLiteral("Cancelar"));
        });
        test::click(w, QStringLiteral("Cambiar"));
        // Lets work that was put off until later run before the list is looked at, so that the
        // rows and the highlight are read in their settled state.
        test::runQueuedWork();
        after = column(provinces, 0);
        highlightedAfter = provinces.list().highlightedText();
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(QStringLiteral("BrowseProvincias"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(after, QStringList{QStringLiteral("Córdoba")});
    // The highlight has to be on a province that still exists. Comparing just the start leaves
    // room for whatever else the text of the row holds after the name.
    QVERIFY2(highlightedAfter.startsWith(QStringLiteral("Córdoba")), qPrintable(highlightedAfter));
}

// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included at
// the end, where the class is already known. Without that include its meta-object would be missing
// when linking.
KELN_TEST_MAIN(RegisterCataloguesTest)
#include "tst_register_catalogues.moc"

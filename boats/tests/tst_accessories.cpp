// The accessories and equipment items of a boat: their forms and the two-step
// insert, their ties to expense concepts (and those of the maintenance types),
// their lists and pick lists.
#include "boats/attachments.h"
#include "testsupport/version_now.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/leftovers.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "register_data.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/records.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <sqlite3.h>

using regdata::asForm;
using sys::Benign;

namespace {

const QString accessoryForm = QStringLiteral("UpdateAccesorios");
const QString equipmentForm = QStringLiteral("UpdateEquipamiento");

// Answers the new sector's number, or 0 when the insert is refused, like the adders in regdata.
qint32 addSector(qint32 boat, const QString& description)
{
    SECTORES.clear();
    SEC::CODIDENT = boat;
    SEC::DESCRIPCION = description;
    return Access::SECTORES.Insert() == Benign ? qint32(SEC::CODIDENTSECTO.get()) : 0;
}

// A concept is known by its TIPO, the same value that the tie tables store in their own TIPO
// field.
qint32 addConcept(const QString& description)
{
    CENTINFO.clear();
    CEN::DESCRIPCION = description;
    return Access::CENTINFO.Insert() == Benign ? qint32(CEN::TIPO.get()) : 0;
}

// The initialisers write to the database as the object is built, so a test creates it after its
// Fixture. They run in declaration order: boat must stay ahead of bow and cabin, which use its
// number. Radar is added before GPS and Proa before Cabina, so order of entry cannot pass for
// alphabetical order in the list tests.
struct Register {
    qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    qint32 radar = regdata::addClass(QStringLiteral("Radar"));
    qint32 gps = regdata::addClass(QStringLiteral("GPS"));
    qint32 sounder = regdata::addClass(QStringLiteral("Sonda"));
    qint32 bow = addSector(boat, QStringLiteral("Proa"));
    qint32 cabin = addSector(boat, QStringLiteral("Cabina"));
    qint32 electronics = addConcept(QStringLiteral("Electrónica"));
};

// An accessory or item changed after it was added: its sector, uninstall date, price.
void place(db::Table& table, db::Long& sectorField, db::Long& uninstalledField, db::Decimal& priceField,
           qint32 sector, qint32 uninstalled, const char* price = "0")
{
    // Works on the row that the add has just left in the table's buffer; nothing may clear or read
    // that table between the two calls.
    sectorField = sector;
    uninstalledField = uninstalled;
    priceField = regdata::dec(price);
    QCOMPARE(table.access().Update(test::versionNow(table.access())), Benign);
}

// A sector of 0 means no place, and an uninstall date of 0 means still installed. The price is
// text, parsed by regdata::dec.
qint32 accessory(const Register& r, qint32 klass, const QString& brand, qint32 sector, qint32 uninstalled = 0,
                 const char* price = "0")
{
    const qint32 id = regdata::addAccessory(r.boat, klass, brand);
    place(ACCESORIOS, ACC::CODIDENTSECTO, ACC::FECBAJA, ACC::PRECIO, sector, uninstalled, price);
    return id;
}

// The equipment counterpart of accessory, with the same meaning for zero sector and date.
qint32 item(const Register& r, const QString& description, qint32 sector, qint32 uninstalled = 0,
            const char* price = "0")
{
    const qint32 id = regdata::addEquipment(r.boat, description);
    place(EQUIPAMIENTO, EQU::CODIDENTSECTO, EQU::FECBAJA, EQU::PRECIO, sector, uninstalled, price);
    return id;
}

// The window must be a ListWindow, as the result of the cast is dereferenced at once.
ui::ListWindow& asList(ui::Window& w)
{
    return *dynamic_cast<ui::ListWindow*>(&w);
}

// Reads the rows of the tab now selected, in the order shown. Trimming lets padded cells compare
// with plain text, and a blank cell becomes "".
QStringList cells(ui::BrowseList& l, int column)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, column).trimmed();
    return out;
}

// Counts the whole table and not one boat's rows, so a test must know what else it has added.
int rows(db::Table& table)
{
    return int(table.access().Records());
}

// The concept catalogue called to choose: the concept of that description.
void chooseConcept(test::WindowScript& script, const QString& description)
{
    // This only queues the step, so call it before the click that opens the catalogue. The
    // description is captured by value because the step runs after this function has returned.
    script.then(QStringLiteral("BrowseCenInfo"), [description](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        // Without a match the highlighted row stays as it was and is the one chosen.
        for (int r = 0; r < l.rowCount(); ++r)
            if (l.cellText(r, 0).trimmed() == description)
                l.setCurrentIndex(r);
        test::click(w, QStringLiteral("Seleccionar"));
    });
}

// Visibility is judged relative to w, so a label on a hidden page does not count.
bool hasLabel(QWidget& w, const QString& text)
{
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text().trimmed() == text && label->isVisibleTo(&w))
            return true;
    return false;
}

// The links list of an owner's form, found by its table.
ui::ListPanel& linksOf(QWidget& form, db::Table& table)
{
    // The table tells which list is meant: RELACCCI for accessories, RELEQICI for equipment,
    // RELMANCI for maintenance types.
    ui::ListPanel* panel = regdata::panelOf(form, table);
    Q_ASSERT(panel);
    return *panel;
}

} // namespace

// The window tests share one pattern: set the request and queue the steps, then call the
// procedure. The steps run while that call is in progress, and the results on file are checked
// after it returns. Checks inside a step return from that step only, so what must hold at the end
// is checked again outside. Requests, responses and record buffers are globals, which is why each
// test sets the ones it depends on.
class AccessoriesTest : public QObject {
    Q_OBJECT
private slots:
    void twoStepInsert_data();
    void twoStepInsert();
    void refusedFirstSaveLeavesTheFormAsItWas_data();
    void refusedFirstSaveLeavesTheFormAsItWas();
    void cancelBeforeTheFirstSaveLeavesNothing();
    void killedFirstSaveWritesBothOrNeither();
    void conceptLinksOfAnAccessory();
    void linksGoWithTheirConceptOrOwner();
    void maintenanceTypeTiedToAConcept();
    void accessoryListsAndPickList();
    void equipmentListsAndPickList();
    void emptyListGreysItsButtons_data();
    void emptyListGreysItsButtons();
    void printedFromTheList_data();
    void printedFromTheList();
    void equipmentListChoosesAnItem();
    void listsNeedACurrentBoat_data();
    void listsNeedACurrentBoat();
};

// Two forms with three cases each make six rows. The date case is the one that closes with Escape,
// so both ways of closing are exercised on each form.
void AccessoriesTest::twoStepInsert_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typedAfter");   // "", "note" or "uninstalled"
    QTest::addColumn<bool>("escape");          // closed with Escape, else its cancel button
    for (const QString& form : {accessoryForm, equipmentForm}) {
        QTest::addRow("%s, nothing typed", qPrintable(form)) << form << QString() << false;
        QTest::addRow("%s, a note typed", qPrintable(form)) << form << "note" << false;
        QTest::addRow("%s, an uninstall date typed, Escape", qPrintable(form)) << form << "uninstalled" << true;
    }
}

// The first OK writes the new record and its picture row and the form stays open
// for the concepts; what is typed after it is written as the form closes, and
// nothing typed writes nothing. The form answers completed.
void AccessoriesTest::twoStepInsert()
{
    QFETCH(QString, form);
    QFETCH(QString, typedAfter);
    QFETCH(bool, escape);
    test::Fixture fixture;
    const Register r;
    const bool isAccessory = form == accessoryForm;
    db::Table& table = isAccessory ? ACCESORIOS : EQUIPAMIENTO;
    // The cast gives both arms of the conditional one common type, so the rest of the test can
    // work through a single reference.
    db::TextField& picture = isAccessory ? static_cast<db::TextField&>(ACC::FOTO) : EQU::FOTO;
    db::Field& notes = isAccessory ? static_cast<db::Field&>(ACC::OBSERV) : EQU::OBSERV;
    db::Long& uninstalled = isAccessory ? ACC::FECBAJA : EQU::FECBAJA;
    // Supplies the boat's number for the new record. It is declared here so that it is still alive
    // while the form runs; links[0] at the end shows that the number reached the picture row.
    const ui::NewRecordValues boat(table, [&] {
        if (isAccessory)
            ACC::CODIDENT = r.boat;
        else
            EQU::CODIDENT = r.boat;
    });
    // Filled in inside the step and used after the window has closed, to find the row again and
    // tell whether it was written a second time.
    qint64 rowid = 0;
    qint64 versionAfterOk = -1;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(form, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, isAccessory ? static_cast<db::Field&>(ACC::MARCA) : EQU::DESCRIPCION, QStringLiteral("Furuno"));
        test::type(f, picture, QStringLiteral("bitacora/radar.jpg"));
        QTabWidget* tabs = f.tabWidget();
        // The accessory form keeps its concepts on the third tab, which stays hidden until the
        // record is saved. The equipment form has no such tab, so there only the list's visibility
        // tells.
        if (isAccessory)
            QVERIFY(!tabs->isTabVisible(2));
        ui::ListPanel& links = linksOf(w, isAccessory ? RELACCCI : RELEQICI);
        QVERIFY(!links.isVisibleTo(&w));
        test::click(w, QStringLiteral("OK"));

        // The first OK has saved the record without closing the form: the row is no longer merely
        // pre-added, and OK cannot be pressed again.
        QVERIFY(w.isVisible());
        QVERIFY(!f.okButton()->isEnabled());
        QVERIFY(!table.access().isPreAdded());
        rowid = table.access().currentRowid();
        // Taken right after the first save, as the mark against which a second write is
        // recognised.
        versionAfterOk = test::rowVersion(table, rowid);
        QVERIFY(links.isVisibleTo(&w));
        if (isAccessory) {
            QVERIFY(tabs->isTabVisible(2));
            // The accessory form goes to its concepts tab and renames the cancel button, since the
            // record is already saved and closing no longer discards it.
            QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Incluir en "));
            QCOMPARE(f.cancelButton()->text(), QStringLiteral("Terminar"));
        } else {
            // The equipment form puts the focus on the list's insert button instead, and its
            // cancel button keeps its caption.
            QCOMPARE(w.focusWidget(), links.insertButton());
            QCOMPARE(f.cancelButton()->text(), QStringLiteral("Cancelar"));
            // These fields are closed after the first save, while the notes stay open, which the
            // case with a typed note needs.
            for (db::Field* greyed : {static_cast<db::Field*>(&EQU::DESCRIPCION), static_cast<db::Field*>(&EQU::PROVEEDOR),
                                      static_cast<db::Field*>(&EQU::FECINSTALA), static_cast<db::Field*>(&EQU::PRECIO)})
                QVERIFY(!f.control(*greyed)->widget()->isEnabled());
            QVERIFY(!f.lookups()[0]->button->isEnabled());   // the class
            // The supplier's button stays enabled even though the PROVEEDOR field itself is
            // greyed.
            QVERIFY(f.lookups()[1]->button->isEnabled());    // the supplier
            QVERIFY(!f.lookups()[2]->button->isEnabled());   // the sector
            QVERIFY(f.control(EQU::OBSERV)->widget()->isEnabled());
        }
        if (typedAfter == QLatin1String("note")) {
            // The first OK left the accessory form on its concepts tab, so the tab holding the
            // notes has to be shown before typing.
            if (isAccessory)
                regdata::showTab(f, QStringLiteral("General"));
            // The notes are a multi-line editor, so the text goes in as key presses after taking
            // the focus.
            auto* text = qobject_cast<QPlainTextEdit*>(f.control(notes)->widget());
            text->setFocus();
            QTest::keyClicks(text, QStringLiteral("Repetidora"));
        } else if (typedAfter == QLatin1String("uninstalled")) {
            if (isAccessory)
                regdata::showTab(f, QStringLiteral("General"));
            // Typed as day, month, year: 05032024 is 5 March 2024, checked below as
            // dayNumber(2024, 3, 5).
            test::type(f, uninstalled, QStringLiteral("05032024"));
        }
        // Both ways out must keep what was typed since the first save, although they would
        // normally mean cancel.
        if (escape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(f.cancelButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    // Closing this way must not ask or report anything.
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(rows(table), 1);
    // An unchanged version proves that closing wrote nothing; a higher one proves that the late
    // typing caused a second write.
    if (typedAfter.isEmpty())
        QCOMPARE(test::rowVersion(table, rowid), versionAfterOk);
    else
        QVERIFY(test::rowVersion(table, rowid) > versionAfterOk);
    // Cleared and read again by row, so that the values below come from the file and not from what
    // the form left in the buffer.
    table.clear();
    db::Position p;
    p.rowid = rowid;
    QCOMPARE(table.access().TryReget(p), Benign);
    // Only the field typed in its own case may hold a value; in the other cases the notes are
    // blank and the date is 0.
    QCOMPARE(notes.text().trimmed(), typedAfter == QLatin1String("note") ? QStringLiteral("Repetidora") : QString());
    QCOMPARE(uninstalled.get(), typedAfter == QLatin1String("uninstalled") ? db::dayNumber(2024, 3, 5) : 0);
    const QList<regdata::Attachment> files = regdata::attachments();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().file, QStringLiteral("bitacora/radar.jpg"));
    QCOMPARE(files.first().links[0], r.boat);
    // The owner's number sits at index 1 for an accessory and 2 for an item. It comes from the row
    // just read again, which the attachment scan leaves alone because it uses only the FOTOS
    // buffer.
    QCOMPARE(files.first().links[isAccessory ? 1 : 2], qint32((isAccessory ? static_cast<db::Long&>(ACC::CODIDENTACC)
                                                                            : EQU::CODIDENTEQUIP).get()));
}

void AccessoriesTest::refusedFirstSaveLeavesTheFormAsItWas_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("accessory") << accessoryForm;
    QTest::newRow("equipment") << equipmentForm;
}

// Another program holds the data locked: the first OK is refused and said, nothing
// is written and the form is as before it; cancelling leaves nothing.
void AccessoriesTest::refusedFirstSaveLeavesTheFormAsItWas()
{
    QFETCH(QString, form);
    test::Fixture fixture;
    const Register r;
    const bool isAccessory = form == accessoryForm;
    db::Table& table = isAccessory ? ACCESORIOS : EQUIPAMIENTO;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(form, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, isAccessory ? static_cast<db::TextField&>(ACC::FOTO) : EQU::FOTO,
                   QStringLiteral("bitacora/radar.jpg"));
        // A short wait makes the refused save come back quickly. The setting is not tied to this
        // test, so it is put back below.
        db::Store::setLockWait(200);
        sqlite3* other = nullptr;
        sqlite3_open(db::Store::instance().databasePath().toUtf8().constData(), &other);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing a row, so the form's
        // own write finds the database busy.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        test::click(w, QStringLiteral("OK"));
        // The lock is released before the form is cancelled, so it can no longer stand in the way
        // of the clean-up.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        db::Store::setLockWait(db::Store::kLockWaitMs);
        QCOMPARE(fixture.port().messages().size(), 1);
        QVERIFY(w.isVisible());
        QVERIFY(f.okButton()->isEnabled());
        // None of the changes that follow a successful first OK may show: the form is not in its
        // staying-open state, the concept list is still hidden, and the cancel button keeps its
        // caption.
        QVERIFY(!f.isStayingOpen());
        QVERIFY(!linksOf(w, isAccessory ? RELACCCI : RELEQICI).isVisibleTo(&w));
        QCOMPARE(f.cancelButton()->text(), QStringLiteral("Cancelar"));
        QCOMPARE(rows(FOTOS), 0);
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(form);
    // Unlike a cancel after a successful first OK, this one answers cancelled, and neither the
    // record nor its picture row is left.
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(rows(table), 0);
    QCOMPARE(rows(FOTOS), 0);
}

// Cancelled before its first OK, a new accessory goes with the plan rows, files
// and concept ties added for it meanwhile, once the user says so.
void AccessoriesTest::cancelBeforeTheFirstSaveLeavesNothing()
{
    test::Fixture fixture;
    const Register r;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(accessoryForm, [&](ui::Window& w) {
        // The record has its number as soon as the form opens, before any OK, which is what lets
        // other rows refer to it already.
        const qint32 id = qint32(ACC::CODIDENTACC.get());
        // Adding rows from here uses the shared buffers, so what the form holds is kept aside and
        // restored before the click on cancel.
        const db::Record typed = ACCESORIOS.save();
        QVERIFY(test::addPlanRow({.boat = r.boat, .accessory = id}) > 0);
        regdata::addAttachment({{&FIB::CODIDENT, r.boat}, {&FIB::CODIDENTACC, id}}, QStringLiteral("manual.pdf"),
                               QStringLiteral("Manual"));
        RELACCCI.clear();
        REL::CODIDENTACC = id;
        REL::TIPO = r.electronics;
        QCOMPARE(Access::RELACCCI.Insert(), Benign);
        ACCESORIOS.restore(typed);
        // One answer is queued, a yes to the question that cancelling asks because rows hang on
        // the accessory.
        fixture.port().answer({true});
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(accessoryForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // what was saved for it goes once the user says so
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Cancelar ingreso de accesorio")});
    // The accessory itself and its three kinds of dependent rows must all be gone.
    for (db::Table* t : {&ACCESORIOS, &PROGMANT, &FOTOS, &RELACCCI})
        QCOMPARE(rows(*t), 0);
}

// The first OK killed at every write, then a normal start: the accessory is there
// with its picture row, or neither is.
void AccessoriesTest::killedFirstSaveWritesBothOrNeither()
{
    // Counts of the runs that left nothing and of those that left both rows.
    int none = 0;
    int both = 0;
    // Creates the boat and the class in this process, then returns the worker's arguments: data
    // folder, boat number, class number.
    const auto prepare = [](test::Fixture& fixture) {
        const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
        const qint32 radar = regdata::addClass(QStringLiteral("Radar"));
        return QStringList{fixture.folder(), QString::number(boat), QString::number(radar)};
    };
    const auto check = [&](test::Fixture&, bool finished) {
        // Must come before the counting: a row that the killed worker had only pre-added is not a
        // saved accessory.
        db::removePreAddedLeftovers();   // the next start
        const int accessories = rows(ACCESORIOS);
        // Comparing the two counts covers both allowed results, 0 and 0 or 1 and 1; one without
        // the other fails.
        QCOMPARE(rows(FOTOS), accessories);
        // The conditional picks the counter to raise. If the worker dies at steps 1, 2 and 3 and
        // then finishes, none ends at 3 and both at 1.
        ++(accessories ? both : none);
        if (accessories) {
            Access::ACCESORIOS.SetRecordOrder();
            QCOMPARE(Access::ACCESORIOS.TryNext(), Benign);
            QCOMPARE(ACC::MARCA.get(), QStringLiteral("Furuno"));
            // The picture row's notes are expected to be the description of the accessory's class.
            QCOMPARE(regdata::attachments().first().notes, QStringLiteral("Radar"));
        }
        // A run that was not killed must have saved the accessory, otherwise a worker that never
        // wrote would satisfy the checks above.
        if (finished)
            QCOMPARE(accessories, 1);
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("accessory_kill_worker"), prepare, check, 20));
    QVERIFY(none >= 3);   // killed at the accessory, its picture row and the commit
    QCOMPARE(both, 1);    // only once it was committed
}

// Ties made from the accessory form: one concept twice makes two rows, no concept
// makes a row of concept 0 listed blank; the owner line names the accessory's
// class; a brand typed on the accessory form and not yet saved survives them.
void AccessoriesTest::conceptLinksOfAnAccessory()
{
    test::Fixture fixture;
    const Register r;
    const qint32 id = accessory(r, r.radar, QStringLiteral("Furuno"), r.bow);
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(accessoryForm, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        // Typed but not saved yet, to see whether it survives the three link windows opened over
        // this form.
        test::type(f, ACC::MARCA, QStringLiteral("Raymarine"));
        regdata::showTab(f, QStringLiteral("Incluir en "));
        ui::ListPanel& links = linksOf(w, RELACCCI);
        QCOMPARE(links.list().headerGroup(0), QStringLiteral("Clase de Gasto"));
        // Two rounds choose the same concept and the third chooses none, which gives the two equal
        // rows and the blank one checked below.
        for (bool choose : {true, true, false}) {
            // Queued before the click that opens the window, as the step runs during that click.
            // The flag is captured by value so that the step keeps its own round's choice.
            script.then(QStringLiteral("UpdateRelAccyCI"), [&, choose](ui::Window& link) {
                QCOMPARE(link.windowTitle(), QStringLiteral("Incluir accesorios en listados de gastos"));
                QVERIFY(hasLabel(link, QStringLiteral("Radar")));
                if (choose) {
                    // One level deeper: the catalogue's step is queued from inside the link
                    // window, just before its button is pressed.
                    chooseConcept(script, QStringLiteral("Electrónica"));
                    QTest::mouseClick(asForm(link).lookups().first()->button, Qt::LeftButton);
                    QVERIFY(hasLabel(link, QStringLiteral("Electrónica")));
                }
                test::click(link, QStringLiteral("OK"));
            });
            QTest::mouseClick(links.insertButton(), Qt::LeftButton);
        }
        // The tie without a concept is listed blank and sorts ahead of the two named ones.
        QCOMPARE(cells(links.list(), 0), (QStringList{"", "Electrónica", "Electrónica"}));
        QCOMPARE(test::entry(f, ACC::MARCA)->text(), QStringLiteral("Raymarine"));
        test::click(w, QStringLiteral("OK"));
    });
    QVERIFY(regdata::readBoat(r.boat));
    // The form changes the record held in the buffer, so the accessory is fetched before the
    // procedure is called.
    ACC::CODIDENTACC = id;
    QCOMPARE(Access::ACCESORIOS.Fetch(ACC::PORCODINTERNO), Benign);
    ui::callProcedure(accessoryForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(RELACCCI), 3);
    // Read again from the file, to show that the form's own OK saved the brand after the ties were
    // made.
    ACC::CODIDENTACC = id;
    QCOMPARE(Access::ACCESORIOS.Fetch(ACC::PORCODINTERNO), Benign);
    QCOMPARE(ACC::MARCA.get(), QStringLiteral("Raymarine"));
}

// Deleting a concept takes its ties to accessories and items; deleting the
// accessory or the item (message 9 first) takes its ties.
void AccessoriesTest::linksGoWithTheirConceptOrOwner()
{
    test::Fixture fixture;
    const Register r;
    const qint32 safety = addConcept(QStringLiteral("Seguridad"));
    const qint32 acc = accessory(r, r.radar, QStringLiteral("Furuno"), 0);
    const qint32 equ = item(r, QStringLiteral("Balsa"), 0);
    // Each concept is tied to both owners, giving two rows in RELACCCI and two in RELEQICI.
    for (qint32 conceptId : {r.electronics, safety}) {
        RELACCCI.clear();
        REL::CODIDENTACC = acc;
        REL::TIPO = conceptId;
        QCOMPARE(Access::RELACCCI.Insert(), Benign);
        RELEQICI.clear();
        REC::CODIDENTEQUIP = equ;
        REC::TIPO = conceptId;
        QCOMPARE(Access::RELEQICI.Insert(), Benign);
    }
    CEN::TIPO = r.electronics;
    QCOMPARE(Access::CENTINFO.Fetch(CEN::PORTIPO), Benign);
    // Deleting through Relate takes the dependent ties along: one row goes from each table and the
    // one for the other concept stays.
    QCOMPARE(Relate::CENTINFO.Delete(false), Benign);
    QCOMPARE(rows(RELACCCI), 1);
    QCOMPARE(rows(RELEQICI), 1);

    // each asks message 9, then names the link that goes with it
    fixture.port().answer({true, true, true, true});
    ACC::CODIDENTACC = acc;
    QCOMPARE(Access::ACCESORIOS.Fetch(ACC::PORCODINTERNO), Benign);
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(accessoryForm);
    EQU::CODIDENTEQUIP = equ;
    QCOMPARE(Access::EQUIPAMIENTO.Fetch(EQU::PORCODINTERNO), Benign);
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(equipmentForm);
    // Two questions for each of the two deletions use up the four answers; one left over would
    // mean a question was not asked.
    QCOMPARE(fixture.port().pendingAnswers(), 0);
    for (db::Table* t : {&ACCESORIOS, &EQUIPAMIENTO, &RELACCCI, &RELEQICI})
        QCOMPARE(rows(*t), 0);
}

// A tie made from the maintenance-type form carries the type and the concept; the
// type cannot be deleted while it has one; a new type with ties cancelled asks
// first, and then leaves nothing.
void AccessoriesTest::maintenanceTypeTiedToAConcept()
{
    test::Fixture fixture;
    const Register r;
    TIPOMANT.clear();
    TPM::DESCRIPCION = "Motor";
    QCOMPARE(Access::TIPOMANT.Insert(), Benign);
    const qint32 type = qint32(TPM::NROINTTIMAN.get());
    const QString typeForm = QStringLiteral("UpdateTipoMant");
    test::WindowScript script;
    // Adds one tie through the link window and checks the list afterwards. It expects a single row
    // there, so it suits a type that has no ties yet. The name is captured by value for use in the
    // queued step.
    const auto addTie = [&](ui::Window& w, const QString& typeName) {
        script.then(QStringLiteral("UpdateRelManCI"), [&, typeName](ui::Window& link) {
            QCOMPARE(link.windowTitle(), QStringLiteral("Agregar mantenimiento a Inf. de gastos"));
            QVERIFY(hasLabel(link, typeName));
            chooseConcept(script, QStringLiteral("Electrónica"));
            QTest::mouseClick(asForm(link).lookups().first()->button, Qt::LeftButton);
            test::click(link, QStringLiteral("OK"));
        });
        QTest::mouseClick(linksOf(w, RELMANCI).insertButton(), Qt::LeftButton);
        QCOMPARE(cells(linksOf(w, RELMANCI).list(), 0), QStringList{"Electrónica"});
    };
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(typeForm, [&](ui::Window& w) {
        addTie(w, QStringLiteral("Motor"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(typeForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(RELMANCI), 1);
    // Reads the one tie back, to check that both of its ends were stored.
    Access::RELMANCI.SetRecordOrder();
    QCOMPARE(Access::RELMANCI.TryNext(), Benign);
    QCOMPARE(qint32(RMI::NROINTTIMAN.get()), type);
    QCOMPARE(qint32(RMI::TIPO.get()), r.electronics);

    // refused while tied, before anything is asked (the restriction's message 30)
    TPM::NROINTTIMAN = type;
    QCOMPARE(Access::TIPOMANT.Fetch(TPM::PORNROINTTIMAN), Benign);
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(typeForm);
    QCOMPARE(fixture.port().captions(), QStringList{"Error de Integridad Referencial (Borrado)"});
    QCOMPARE(rows(TIPOMANT), 1);
    Access::RELMANCI.SetRecordOrder();
    QCOMPARE(Access::RELMANCI.TryNext(), Benign);
    // Works on the tie just read into the buffer. With it gone, the restriction no longer applies
    // and the next deletion can reach its question.
    QCOMPARE(Relate::RELMANCI.Delete(false), Benign);
    fixture.port().answerYes();
    // The key is not set again: the fetch relies on the buffer still holding the type's number
    // from above.
    QCOMPARE(Access::TIPOMANT.Fetch(TPM::PORNROINTTIMAN), Benign);
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(typeForm);
    QCOMPARE(rows(TIPOMANT), 0);

    // a new type tied, then cancelled: the ties go with it once the user says so
    fixture.port().clear();
    GLOBALREQUEST = sys::InsertRecord;
    script.then(typeForm, [&](ui::Window& w) {
        test::type(asForm(w), TPM::DESCRIPCION, QStringLiteral("Casco"));
        // The tie is made before the type has been saved, so the name shown in the link window is
        // the one just typed.
        addTie(w, QStringLiteral("Casco"));
        // The no keeps the form open with its tie in place; the yes to the second cancel closes it
        // and removes both.
        fixture.port().answer({false, true});
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(w.isVisible());
        QCOMPARE(rows(RELMANCI), 1);
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(typeForm);
    // The port was cleared before this part, so the two captions are those of the two cancels
    // alone.
    QCOMPARE(fixture.port().captions(), QStringList(2, QStringLiteral("Cancelar ingreso de tipo de mantenimiento")));
    QCOMPARE(rows(TIPOMANT), 0);
    QCOMPARE(rows(RELMANCI), 0);
}

// The accessory list's tabs: installed by class, installed by place, uninstalled
// latest first with the date in place of the place; the pick list offers the
// installed ones only.
void AccessoriesTest::accessoryListsAndPickList()
{
    test::Fixture fixture;
    const Register r;
    // The brands are entered out of order on purpose for each tab: by class the order is GPS,
    // Radar, Sonda, and by place it is blank, Cabina, Proa.
    accessory(r, r.sounder, QStringLiteral("Garmin"), r.cabin);
    accessory(r, r.radar, QStringLiteral("Furuno"), r.bow);
    accessory(r, r.gps, QStringLiteral("Lowrance"), 0);
    accessory(r, r.radar, QStringLiteral("Viejo"), r.bow, db::dayNumber(2023, 1, 10));
    accessory(r, r.gps, QStringLiteral("Antiguo"), r.bow, db::dayNumber(2024, 3, 5));
    // An accessory of a second boat, which none of the lists below may show.
    regdata::addAccessory(regdata::addBoat(QStringLiteral("Gaviota")), r.radar, QStringLiteral("Ajeno"));
    // The lists take the current boat from this global; the name below appears in their titles.
    GLO::NROINTERNO = r.boat;
    GLO::NOMBRE = QStringLiteral("Alondra");
    test::WindowScript script;
    script.then(QStringLiteral("BrowseAccesorios"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Lista de accesorios del Alondra"));
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(l.headerGroup(0), QStringLiteral("Tipo de Accesorio"));
        QCOMPARE(cells(l, 1), (QStringList{"Lowrance", "Furuno", "Garmin"}));
        l.setCurrentTab(1);
        // Lowrance has no sector, so its blank place comes first.
        QCOMPARE(cells(l, 1), (QStringList{"Lowrance", "Garmin", "Furuno"}));
        QCOMPARE(cells(l, 3), (QStringList{"", "Cabina", "Proa"}));
        l.setCurrentTab(2);
        // The one uninstalled on 5 March 2024 comes before the one of 10 January 2023, against
        // their order of entry.
        QCOMPARE(cells(l, 1), (QStringList{"Antiguo", "Viejo"}));
        QCOMPARE(cells(l, 3), (QStringList{"Desintalado el 05/03/2024", "Desintalado el 10/01/2023"}));
        QCOMPARE(SEC::DESCRIPCION.get(), QStringLiteral("Proa"));   // the buffer as the join read it
        // Opened without a request to select, the list does not offer its choose button.
        QVERIFY(!asList(w).selectButton()->isVisible());
        // On the uninstalled tab neither key may do anything: both rows stay, no form is scripted
        // to open, and the message port is checked to be empty at the end.
        QTest::keyClick(l.tableView(), Qt::Key_Delete);
        QTest::keyClick(l.tableView(), Qt::Key_Insert);
        QCOMPARE(l.rowCount(), 2);
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(QStringLiteral("BrowseAccesorios"));
    script.then(QStringLiteral("SelectAccesorios"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Accesorios del Alondra"));
        QCOMPARE(cells(asList(w).list(), 1), (QStringList{"Lowrance", "Furuno", "Garmin"}));
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(QStringLiteral("SelectAccesorios"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

// The equipment list's tabs (uninstalled by description, latest first under one
// description); the pick list's first tab offers the installed items, its place
// tab every item, each with its sector and no uninstall text.
void AccessoriesTest::equipmentListsAndPickList()
{
    test::Fixture fixture;
    const Register r;
    // Two installed items and three uninstalled, two of which share a description so that the
    // order by date within it can be seen.
    item(r, QStringLiteral("Balsa"), r.bow);
    item(r, QStringLiteral("Ancla"), r.cabin);
    item(r, QStringLiteral("Bengalas"), r.bow, db::dayNumber(2022, 6, 1));
    item(r, QStringLiteral("Extintor"), 0, db::dayNumber(2020, 1, 1));
    item(r, QStringLiteral("Bengalas"), 0, db::dayNumber(2024, 2, 1));
    GLO::NROINTERNO = r.boat;
    test::WindowScript script;
    script.then(QStringLiteral("BrowseEquipamientos"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Elementos de armamento del Alondra"));
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(cells(l, 0), (QStringList{"Ancla", "Balsa"}));
        l.setCurrentTab(1);
        // Here the place tab has the installed items only; the pick list's place tab further down
        // has all five.
        QCOMPARE(cells(l, 1), (QStringList{"Cabina", "Proa"}));
        l.setCurrentTab(2);
        // Both Bengalas come before Extintor, the one of 2024 ahead of the one of 2022, as the
        // dates in the next column show.
        QCOMPARE(cells(l, 0), (QStringList{"Bengalas", "Bengalas", "Extintor"}));
        QCOMPARE(cells(l, 1), (QStringList{"Desintalado el 01/02/2024", "Desintalado el 01/06/2022",
                                           "Desintalado el 01/01/2020"}));
        // Typing a letter in the list moves the highlight to the row whose description starts with
        // it.
        QTest::keyClicks(l.tableView(), QStringLiteral("e"));
        QCOMPARE(l.cellText(l.currentIndex(), 0).trimmed(), QStringLiteral("Extintor"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(QStringLiteral("BrowseEquipamientos"));
    script.then(QStringLiteral("SelectEquipamientos"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Elementos del armamento del Alondra"));
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(cells(l, 0), (QStringList{"Ancla", "Balsa"}));
        l.setCurrentTab(1);
        // Uninstalled items are offered here as well. Extintor and the later Bengalas have no
        // sector, so they come ahead of Cabina and Proa.
        QCOMPARE(cells(l, 0), (QStringList{"Extintor", "Bengalas", "Ancla", "Balsa", "Bengalas"}));
        QCOMPARE(cells(l, 1), (QStringList{"", "", "Cabina", "Proa", "Proa"}));
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(QStringLiteral("SelectEquipamientos"));
}

// The two lists caption their picture button differently, so the caption is part of the data.
void AccessoriesTest::emptyListGreysItsButtons_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("viewer");
    QTest::newRow("accessories") << "BrowseAccesorios" << "Ver fotos e imagenes";
    QTest::newRow("equipment") << "BrowseEquipamientos" << "Ver fotos/imágenes ";
}

void AccessoriesTest::emptyListGreysItsButtons()
{
    QFETCH(QString, procedure);
    QFETCH(QString, viewer);
    test::Fixture fixture;
    const Register r;
    GLO::NROINTERNO = r.boat;
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        // With no row to act on these buttons are disabled, while adding remains possible. The
        // register above holds no accessories or items, so both lists start empty.
        for (const QString& greyed : {QStringLiteral("Cambiar"), QStringLiteral("Eliminar"), QStringLiteral("Imprimir"), viewer})
            QVERIFY2(!test::button(w, greyed)->isEnabled(), qPrintable(greyed));
        QVERIFY(test::button(w, QStringLiteral("Agregar"))->isEnabled());
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
}

void AccessoriesTest::printedFromTheList_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("valuation");
    QTest::newRow("accessories") << "BrowseAccesorios" << "Valorización de los accesorios instalados:";
    QTest::newRow("equipment") << "BrowseEquipamientos" << "Valorización de los elementos instalados:";
}

// Whatever row is highlighted, the listing values every installed item of the boat.
void AccessoriesTest::printedFromTheList()
{
    QFETCH(QString, procedure);
    QFETCH(QString, valuation);
    test::Fixture fixture;
    const Register r;
    // Each set has two priced items, one at price 0 and one uninstalled at 999.00. The total must
    // be 100.00 + 250.50 + 0 = 350.50; counting the uninstalled one would give 1349.50.
    if (procedure == QLatin1String("BrowseAccesorios")) {
        accessory(r, r.radar, QStringLiteral("Furuno"), r.bow, 0, "100.00");
        accessory(r, r.gps, QStringLiteral("Garmin"), r.bow, 0, "250.50");
        accessory(r, r.sounder, QStringLiteral("Lowrance"), r.bow);
        accessory(r, r.sounder, QStringLiteral("Viejo"), r.bow, db::dayNumber(2023, 1, 1), "999.00");
    } else {
        item(r, QStringLiteral("Balsa"), r.bow, 0, "100.00");
        item(r, QStringLiteral("Ancla"), r.bow, 0, "250.50");
        item(r, QStringLiteral("Bichero"), r.bow);
        item(r, QStringLiteral("Viejo"), r.bow, db::dayNumber(2023, 1, 1), "999.00");
    }
    GLO::NROINTERNO = r.boat;
    GLO::NOMBRE = QStringLiteral("Alondra");
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        // Highlights the second row before printing, to show that the selection does not narrow
        // the listing.
        asList(w).list().setCurrentIndex(1);
        test::click(w, QStringLiteral("Imprimir"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    QCOMPARE(fixture.printing().previews().size(), 1);
    const QStringList texts = fixture.printing().lastPreview().pages.first().texts();
    // The amount is the text printed right after its caption, so finding the caption on the first
    // page gives its position.
    const qsizetype at = texts.indexOf(valuation);
    QVERIFY(at >= 0);
    QCOMPARE(texts.value(at + 1), QStringLiteral("350.50"));
}

// Called to choose, the equipment list answers the chosen item.
void AccessoriesTest::equipmentListChoosesAnItem()
{
    test::Fixture fixture;
    const Register r;
    item(r, QStringLiteral("Ancla"), r.bow);
    const qint32 raft = item(r, QStringLiteral("Balsa"), r.bow);
    GLO::NROINTERNO = r.boat;
    test::WindowScript script;
    script.then(QStringLiteral("BrowseEquipamientos"), [&](ui::Window& w) {
        // Shown here because the request is to select, in contrast to the lists opened with
        // request 0.
        QVERIFY(asList(w).selectButton()->isVisible());
        // The list sorts by description, Ancla then Balsa, so row 1 is the raft.
        asList(w).list().setCurrentIndex(1);
        test::click(w, QStringLiteral("Seleccionar"));
    });
    // Adding the raft left its own number in this buffer. Without the clear, the last check would
    // pass even if the list answered nothing.
    EQUIPAMIENTO.clear();
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(QStringLiteral("BrowseEquipamientos"));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(qint32(EQU::CODIDENTEQUIP.get()), raft);
}

void AccessoriesTest::listsNeedACurrentBoat_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("accessories") << "BrowseAccesorios";
    QTest::newRow("equipment") << "BrowseEquipamientos";
}

// No boat is made current, so the procedure must give one message, open no window and answer
// cancelled. The script is left empty and serves only to record which windows opened.
void AccessoriesTest::listsNeedACurrentBoat()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    test::WindowScript script;
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    QCOMPARE(script.opened(), QStringList());
    QCOMPARE(fixture.port().messages().size(), 1);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
}

KELN_TEST_MAIN(AccessoriesTest)
#include "tst_accessories.moc"

// The crew pool, a voyage's crew rows, crew positions and crew changes, driven
// as a user drives them.
#include "crew_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/drop_list.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QLabel>
#include <QTest>

using namespace crewtest;

namespace {

// Drives the crew windows the way a user would and checks what they leave in the store. A test
// fills a fresh fixture, queues on a WindowScript one step for each window it expects, loads the
// records a form needs into the shared buffers, sets GLOBALREQUEST and calls a procedure by name.
// The steps run while the windows are open, a nested window's step running inside the click or
// save that opened it. Afterwards the test reads GLOBALRESPONSE, the buffers, the row counts and
// the messages gathered by the fixture's port. The names below serve both as the procedure to call
// and as the window a step waits for.
const QString pool = QStringLiteral("BrowseTripulantes");
const QString person = QStringLiteral("UpdateTripulantes");
const QString crewRow = QStringLiteral("UpdateViajesPasa");
const QString change = QStringLiteral("CambioenTripu:Ficha");

// These casts are unchecked, so the caller must know which kind of window the script handed over:
// a form passed to asList, or a list passed to asForm, is undefined behaviour.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// Highlights a row of a list by the text of its first column.
bool highlight(ui::Window& w, const QString& text)
{
    ui::BrowseList& l = asList(w).list();
    // The list holds a page of rows rather than the whole table (see totalCountsThePool), so the
    // search starts from the top and pages down; otherwise rows above the current page would be
    // missed.
    l.top();
    // The loop does not detect the end of the list. The bound of 100 pages is what ends the search
    // for a name that is not there, and the result is then false.
    for (int guard = 0; guard < 100; ++guard) {
        for (int r = 0; r < l.rowCount(); ++r)
            if (l.cellText(r, 0) == text) {
                // The first row with that text wins, so two people of the same name cannot be told
                // apart here; the tests use distinct names.
                l.setCurrentIndex(r);
                return true;
            }
        l.pageDown();
    }
    return false;
}

// The pool opened to choose someone: the row named is chosen.
test::WindowScript::Action choose(const QString& name)
{
    // The name is captured by value because the action runs later, when the script reaches its
    // window, and by then the argument of choose may be gone.
    return [name](ui::Window& w) {
        // A failed QVERIFY2 returns from the lambda alone, not from the test that queued it, so
        // the selection below is skipped and the test function carries on.
        QVERIFY2(highlight(w, name), qPrintable(name));
        // The same action serves several lists, and their button may be labelled with or without
        // the shortcut mark, so the marked label is tried first and the plain one is the fallback.
        const QString select = test::button(w, QStringLiteral("&Seleccionar")) ? QStringLiteral("&Seleccionar")
                                                                                : QStringLiteral("Seleccionar");
        test::click(w, select);
    };
}

qint64 count(db::Table& t) { return voyagetest::rowsIn(t); }

// The positions' list is recognised as the first combo box that accepts typing. Another editable
// combo placed before it on the form would be taken instead; null comes back when there is none.
QComboBox* positions(ui::Window& w)
{
    for (QComboBox* c : w.findChildren<QComboBox*>())
        if (c->isEditable())
            return c;
    return nullptr;
}

void typePosition(ui::Window& w, const QString& text)
{
    // The check ends this helper only. A caller goes on to its next line even if no positions'
    // list was found.
    QComboBox* c = positions(w);
    QVERIFY(c);
    c->setFocus();
    // Selecting the whole text first makes the typed characters replace the position already shown
    // instead of being added to it.
    c->lineEdit()->selectAll();
    test::typeText(c->lineEdit(), text);
}

QPushButton* personButton(ui::Window& w)
{
    // The button is found by its tooltip, compared exactly, so a change of that wording in the
    // form has to be repeated here; without a match the result is null.
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->toolTip() == QLatin1String("Abre la ventana de bolsa de navegantes"))
            return b;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared and feeds a slot the rows of the slot with
// the same name plus _data. Each test builds its own Fixture, but the record buffers,
// GLOBALREQUEST and GLOBALRESPONSE are globals, which is why tests clear or reload them before
// relying on them.
class CrewWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and again before every data row, so the
    // setting holds however the previous one ended.
    void init() { db::Store::setLockWait(200); }
    // photoAndSex installs a file chooser for the whole program. Emptying it here, where Qt Test
    // arrives even after a failed check, keeps it from answering in a later test.
    void cleanup() { ui::setFileChooser({}); }

    void deletePerson_data();
    void deletePerson();
    void positionHeldOnAVoyageCannotGo();
    void poolPicks_data();
    void poolPicks();
    void locator_data();
    void locator();
    void totalCountsThePool();
    void provinceFillsTheCountry();
    void provinceOfFortyIsTakenWhole();
    void poolShowsNamesOfFortyWhole();
    void countryTypedOnlyWithoutAProvince();
    void countryNamesACountry();
    void unknownProvinceCancelledKeepsTheForm();
    void photoAndSex();
    void passportStopsAtItsField();
    void crewRowLicence_data();
    void crewRowLicence();
    void recordedRowsKeepTheirCopies_data();
    void recordedRowsKeepTheirCopies();
    void newPositionTypedInTheCrewRow();
    void crewRowWithoutPosition();
    void crewChanges_data();
    void crewChanges();
    void voyageCrewPick();
};

// A person goes only when nothing of a voyage or an expense names them; a default
// crew row goes with the person.
void CrewWindowsTest::deletePerson_data()
{
    // "uses" selects the record deletePerson stores to refer to the person; "default" matches none
    // of its branches, leaving only the default crew row that every case gets. "yes" is the answer
    // given to the questions, "deleted" the expected outcome.
    QTest::addColumn<QString>("uses");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("expenses") << "expense" << true << false;
    QTest::newRow("crew change") << "change" << true << false;
    QTest::newRow("voyage crew") << "crew" << true << false;
    QTest::newRow("default crew only") << "default" << true << true;
    QTest::newRow("answered No") << "default" << false << false;
}

void CrewWindowsTest::deletePerson()
{
    QFETCH(QString, uses);
    QFETCH(bool, yes);
    QFETCH(bool, deleted);
    test::Fixture fixture;
    const Voyage v = addVoyage();
    const qint32 eva = addPerson({"Eva Luna"});
    if (uses == QLatin1String("expense")) {
        // The buffer may still hold values from an earlier record, and the insert writes the whole
        // buffer, so it is cleared before the fields that matter are set.
        GASTOS.clear();
        GSA::CODIDENT = v.boat;
        GSA::CODIDENTVIAJE = v.voyage;
        GSA::CODIDENTTRIPU = eva;
        GSA::TIPOGASTO = 1;
        QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
    } else if (uses == QLatin1String("change")) {
        QVERIFY(addChange(v.legs[1], eva, "E", v.legs[1].date, hour(11)));
    } else if (uses == QLatin1String("crew")) {
        QVERIFY(addCrewRow(v.voyage, eva, v.cook, 4, "Cocinero"));
    }
    // This row is stored in every case, not just in the "default" ones, so the refused deletes
    // also prove that it stays when the person stays.
    TRIPXDEF.clear();
    TPF::CODIDENT = v.boat;
    TPF::CODIDENTTRIPU = eva;
    TPF::CARGO = v.cook;
    QCOMPARE(Access::TRIPXDEF.Insert(), sys::Benign);
    // The counts are taken after all the setup and before the window opens, so any difference
    // found later comes from the delete alone.
    const qint64 persons = count(TRIPULANTES), defaults = count(TRIPXDEF), expenses = count(GASTOS),
                 changes = count(VIAMOVPA), crews = count(VIAJESPASA);
    // Two answers are ready because a delete that goes through asks twice. With No, the first
    // answer already ends it, and a refused delete asks nothing.
    fixture.port().answer({yes, yes});
    test::WindowScript script;
    script.then(pool, [&](ui::Window& w) {
        QVERIFY(highlight(w, QStringLiteral("Eva Luna")));
        test::click(w, QStringLiteral("Eliminar"));
    });
    ui::callProcedure(pool);
    KELN_VERIFY_WINDOWS(script);
    // Person and default row go together or not at all: a delete that goes through takes one from
    // each count, while the expenses, crew changes and voyage crews below must be equal in all
    // five cases.
    QCOMPARE(count(TRIPULANTES), persons - (deleted ? 1 : 0));
    QCOMPARE(count(TRIPXDEF), defaults - (deleted ? 1 : 0));
    QCOMPARE(count(GASTOS), expenses);
    QCOMPARE(count(VIAMOVPA), changes);
    QCOMPARE(count(VIAJESPASA), crews);
    // refused before anything is asked; otherwise message 9, and a Yes is asked
    // again naming the usual crew row that goes with her
    const bool refused = yes && !deleted;
    // "expenses" has yes true and deleted false, so refused is true and the integrity error is the
    // one message expected. "answered No" has both false, so refused is false and the one caption
    // is the question that was declined.
    QStringList asked{refused ? "Error de Integridad Referencial (Borrado)" : "Confirmar Borrado"};
    if (deleted)
        asked << "Eliminar tripulante";
    // Comparing the complete list of captions also catches a message too many, which a look at the
    // last one would miss.
    QCOMPARE(fixture.port().captions(), asked);
    if (deleted)
        QCOMPARE(fixture.port().last().text, QStringLiteral("Con el tripulante Eva Luna se eliminarán también:|"
                                                            "1 navegante habitual|¿Desea eliminarlo igualmente?"));
}

// A crew list names everyone's position: a position held on a voyage refuses its
// delete at once, naming who holds it; one nobody holds goes after message 9.
void CrewWindowsTest::positionHeldOnAVoyageCannotGo()
{
    test::Fixture fixture;
    const Voyage v = addVoyage();
    // The Yes is meant for the second delete below; the first is refused before a question is put.
    fixture.port().answerYes();
    CTP::CARGO = v.sailor;
    // Fetch finds the record by the key value just placed in the buffer and loads it there. The
    // form then works on that loaded record, so this has to come before the call.
    QCOMPARE(Access::CARGOS.Fetch(CTP::PORCARGO), sys::Benign);
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(QStringLiteral("Cargos:Ficha"));
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCancelled));
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Integridad Referencial (Borrado)")});
    QCOMPARE(fixture.port().last().text,
             QStringLiteral("Este registro esta siendo referenciado desde 1 tripulante a bordo del puesto Marinero. "
                            "Este registro no puede ser eliminado mientras exista esta referencia."));
    // The voyage's setup leaves three positions, skipper, sailor and cook. All three are still
    // there after the refusal.
    QCOMPARE(count(CARGOS), 3);
    // The refusal must not have touched the crew row either: it still names the sailor's position,
    // not a blank one.
    PAS::CODIDENTTRIPU = v.beto;
    QCOMPARE(Access::VIAJESPASA.Fetch(PAS::PORTRIPULANTE), sys::Benign);
    QCOMPARE(PAS::CARGO.get(), qint64(v.sailor));

    // Nobody on the voyage holds the cook's position, so the same request now succeeds and the
    // count goes from 3 to 2.
    CTP::CARGO = v.cook;
    QCOMPARE(Access::CARGOS.Fetch(CTP::PORCARGO), sys::Benign);
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(QStringLiteral("Cargos:Ficha"));
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    // Only the last message is looked at, since the port still holds the refusal from the first
    // delete.
    QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar Borrado"));
    QCOMPARE(count(CARGOS), 2);
}

void CrewWindowsTest::poolPicks_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("response");
    // A response of 1 goes with a person chosen, and 2 with a window closed without a choice. The
    // request 0 of the last row opens the pool without asking for a selection.
    QTest::newRow("chosen") << int(sys::SelectRecord) << "&Seleccionar" << 1;
    QTest::newRow("closed") << int(sys::SelectRecord) << "Cerrar" << 2;
    QTest::newRow("managed") << 0 << "Cerrar" << 2;
}

void CrewWindowsTest::poolPicks()
{
    QFETCH(int, request);
    QFETCH(QString, press);
    QFETCH(int, response);
    test::Fixture fixture;
    const Voyage v = addVoyage();
    // addVoyage stores people and may leave one in the buffer. Clearing it lets the 0 expected
    // after "Cerrar" mean that the window handed nobody back.
    TRIPULANTES.clear();
    test::WindowScript script;
    script.then(pool, [&](ui::Window& w) {
        // The button to choose is offered only when the pool was opened to select someone; in the
        // "managed" case it has to be hidden.
        QCOMPARE(asList(w).selectButton()->isVisible(), request == sys::SelectRecord);
        QCOMPARE(w.windowTitle(), QStringLiteral("Bolsa de navegantes"));
        // The row is highlighted even when the window is then closed: a highlight alone must not
        // count as a choice, so the buffer is expected to hold 0 in those cases.
        QVERIFY(highlight(w, QStringLiteral("Beto Gómez")));
        test::click(w, press);
    });
    GLOBALREQUEST = request;
    ui::callProcedure(pool);
    QCOMPARE(GLOBALRESPONSE.get(), qint64(response));
    QCOMPARE(TRI::CODIDENTTRIPU.get(), qint64(response == 1 ? v.beto : 0));
    if (response == 1)
        QCOMPARE(TRI::APEYNOMBRE.get(), QStringLiteral("Beto Gómez"));
}

// "Situarse en:" finds the first name not lower than what was typed, in the
// Spanish order, case ignored.
void CrewWindowsTest::locator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    // The names sort as Fernández, gallo, Gárate, García, Nuñez, Ñandú, Olmos. "gar" stops at
    // Gárate because á counts as a; "garc" passes it, as its fourth letter a comes before c, and
    // stops at García. Ñ is a letter of its own after n, so "nu" finds Nuñez and "ñ" finds Ñandú.
    QTest::newRow("gar") << "gar" << "Gárate Ana";
    QTest::newRow("GAR") << "GAR" << "Gárate Ana";
    QTest::newRow("garc") << "garc" << "García Juan";
    QTest::newRow("ñ") << "ñ" << "Ñandú Luz";
    QTest::newRow("nu") << "nu" << "Nuñez Eva";
    QTest::newRow("o") << "o" << "Olmos Rita";
}

void CrewWindowsTest::locator()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    test::Fixture fixture;
    // The people are added out of order and with one name in lower case, so the order seen in the
    // window has to come from the list itself.
    for (const char* name : {"Olmos Rita", "gallo Pedro", "Ñandú Luz", "Fernández Luis", "García Juan", "Nuñez Eva",
                             "Gárate Ana"})
        addPerson({name});
    // The text is copied out while the window is open and compared after it has closed, when the
    // list can no longer be asked.
    QString at;
    test::WindowScript script;
    script.then(pool, [&](ui::Window& w) {
        QLineEdit* entry = asList(w).list().locatorEntry();
        QVERIFY(entry && entry->isVisible());
        entry->setFocus();
        test::typeText(entry, typed);
        QTest::keyClick(entry, Qt::Key_Return);   // as Tab does in a window that has the focus
        ui::BrowseList& l = asList(w).list();
        at = l.cellText(l.currentIndex(), 0);
    });
    ui::callProcedure(pool);
    QCOMPARE(at, found);
}

void CrewWindowsTest::totalCountsThePool()
{
    test::Fixture fixture;
    // The numbers are padded to two digits, giving "Persona 00" to "Persona 39", so that all 40
    // names are distinct and sort in the order they were added.
    for (int i = 0; i < 40; ++i)
        addPerson({qPrintable(QStringLiteral("Persona %1").arg(i, 2, 10, QLatin1Char('0')))});
    QString total;
    int shown = 0;
    test::WindowScript script;
    script.then(pool, [&](ui::Window& w) {
        total = w.findChild<QLineEdit*>(QStringLiteral("total"))->text();
        shown = asList(w).list().rowCount();
    });
    ui::callProcedure(pool);
    QCOMPARE(total, QStringLiteral("40"));
    // This gives the total its meaning: the list holds fewer rows than there are people, so 40
    // cannot have been obtained by counting the rows on show. If the list ever grew to 40 rows or
    // more, more people would be needed here.
    QVERIFY(shown < 40);
}

qint32 addProvince(const char* country, const char* province)
{
    // The country is inserted first because the province refers to it. No existing country is
    // looked up, so each call adds a country as well as a province.
    PAISES.clear();
    PAI::NOMBRE = country;
    test::written(Access::PAISES.Insert());
    PROVINCIAS.clear();
    EST::NOMBRE = province;
    // The country's number is read from the buffer its insert has just used, so nothing may clear
    // or reload PAISES between the two inserts.
    EST::CODIDPAIS = PAI::CODIDPAIS;
    test::written(Access::PROVINCIAS.Insert());
    return qint32(EST::CODIDPROVIN.get());
}

void CrewWindowsTest::provinceFillsTheCountry()
{
    test::Fixture fixture;
    // Two provinces in two different countries are needed: with a single country, one left over
    // from the previous province would look correct.
    addProvince("Uruguay", "Colonia");
    addProvince("Argentina", "Entre Ríos");
    test::WindowScript script;
    script.then(person, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Ingreso a la bolsa de navegantes"));
        test::type(f, TRI::APEYNOMBRE, QStringLiteral("Ana Ríos"));
        // The sex is chosen because the form refuses to save without it (see photoAndSex), and
        // this test is about something else.
        test::click(w, QStringLiteral("Femenino"));
        // typed by name, case ignored
        test::type(f, TRI::PROVINCIA, QStringLiteral("colonia"));
        // Return is what accepts the typed name, and the country is filled in at that point rather
        // than while typing.
        QTest::keyClick(test::entry(f, TRI::PROVINCIA), Qt::Key_Return);
        QCOMPARE(test::entry(f, TRI::PAIS)->text(), QStringLiteral("Uruguay"));
        // chosen with the button
        QPushButton* button = nullptr;
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->toolTip() == QLatin1String("Abre la ventana de provincias"))
                button = b;
        QVERIFY(button);
        // The click opens the provinces on top of this form. The script's next step makes the
        // choice there before click returns, so the lines below already see the new province.
        button->click();
        QCOMPARE(test::entry(f, TRI::PROVINCIA)->text(), QStringLiteral("Entre Ríos"));
        QCOMPARE(test::entry(f, TRI::PAIS)->text(), QStringLiteral("Argentina"));
        // the country is its province's: it cannot be typed over
        QVERIFY(test::entry(f, TRI::PAIS)->isReadOnly());
        test::type(f, TRI::PAIS, QStringLiteral("Rep. Argentina"));
        QCOMPARE(test::entry(f, TRI::PAIS)->text(), QStringLiteral("Argentina"));
        f.save();
    });
    // Steps are queued in the order their windows open: the form first, then the list opened from
    // inside the form's own step.
    script.then(QStringLiteral("BrowseProvincias"), choose(QStringLiteral("Entre Ríos")));
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(person);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    // The buffer is emptied and the row read back, so that the checks look at what was stored and
    // not at what the form left behind. The person just entered is the only one in the fixture, so
    // the first row read is the right one.
    TRIPULANTES.clear();
    Access::TRIPULANTES.SetRecordOrder();
    QCOMPARE(Access::TRIPULANTES.TryNext(), sys::Benign);
    QCOMPARE(TRI::PROVINCIA.get(), QStringLiteral("Entre Ríos"));
    QCOMPARE(TRI::PAIS.get(), QStringLiteral("Argentina"));
}

// Without a province, the country is typed; with one, it is the province's again.
void CrewWindowsTest::countryTypedOnlyWithoutAProvince()
{
    test::Fixture fixture;
    addProvince("Argentina", "Entre Ríos");
    addProvince("Uruguay", "Colonia");
    test::WindowScript script;
    script.then(person, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, TRI::APEYNOMBRE, QStringLiteral("Ana Ríos"));
        test::click(w, QStringLiteral("Femenino"));
        QVERIFY(!test::entry(f, TRI::PAIS)->isReadOnly());
        // This country is deliberately not the one of the province entered next: when Entre Ríos
        // is accepted, "Uruguay" must give way to "Argentina".
        test::type(f, TRI::PAIS, QStringLiteral("Uruguay"));
        test::type(f, TRI::PROVINCIA, QStringLiteral("entre ríos"));
        QTest::keyClick(test::entry(f, TRI::PROVINCIA), Qt::Key_Return);
        QCOMPARE(test::entry(f, TRI::PAIS)->text(), QStringLiteral("Argentina"));
        QVERIFY(test::entry(f, TRI::PAIS)->isReadOnly());
        // the province taken away, the country may be typed again
        test::type(f, TRI::PROVINCIA, QString());
        QTest::keyClick(test::entry(f, TRI::PROVINCIA), Qt::Key_Delete);
        QTest::keyClick(test::entry(f, TRI::PROVINCIA), Qt::Key_Return);
        // Once the province is empty and accepted, the lock on the country has to be lifted again,
        // or a person without a province could not be given another country.
        QVERIFY(!test::entry(f, TRI::PAIS)->isReadOnly());
        test::type(f, TRI::PAIS, QStringLiteral("uruguay"));
        f.save();
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(person);
    KELN_VERIFY_WINDOWS(script);
    TRIPULANTES.clear();
    Access::TRIPULANTES.SetRecordOrder();
    QCOMPARE(Access::TRIPULANTES.TryNext(), sys::Benign);
    QCOMPARE(TRI::PROVINCIA.get(), QString());
    QCOMPARE(TRI::PAIS.get(), QStringLiteral("Uruguay"));   // as the country writes itself
}

// A country typed is one of the countries: a name none has opens their list as it
// is accepted and again on OK, and the form is saved only with one of them; a
// record naming none is refused wherever it is written from.
void CrewWindowsTest::countryNamesACountry()
{
    test::Fixture fixture;
    addProvince("Uruguay", "Colonia");
    test::WindowScript script;
    script.then(person, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, TRI::APEYNOMBRE, QStringLiteral("Ana Ríos"));
        test::click(w, QStringLiteral("Femenino"));
        test::type(f, TRI::PAIS, QStringLiteral("Atlantida"));
        // Return opens the list of countries for the first time. The script closes it without a
        // choice, and the cursor must be back in the country for the user to correct it.
        QTest::keyClick(test::entry(f, TRI::PAIS), Qt::Key_Return);
        QCOMPARE(w.focusWidget(), test::entry(f, TRI::PAIS));
        // The first OK opens the list again, it is closed again, and the form stays. The second OK
        // opens it a third time, and there Uruguay is chosen, which lets the save go through.
        f.save();
        QVERIFY(w.isVisible());
        f.save();
    });
    // There is one step for each opening of the list, in order: closed after Return, closed after
    // the first OK, chosen from after the second.
    script.then(QStringLiteral("BrowsePaises"), [](ui::Window& w) { test::click(w, QStringLiteral("Cerrar")); });
    script.then(QStringLiteral("BrowsePaises"), [](ui::Window& w) { test::click(w, QStringLiteral("Cerrar")); });
    script.then(QStringLiteral("BrowsePaises"), choose(QStringLiteral("Uruguay")));
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(person);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    TRIPULANTES.clear();
    Access::TRIPULANTES.SetRecordOrder();
    QCOMPARE(Access::TRIPULANTES.TryNext(), sys::Benign);
    QCOMPARE(TRI::PAIS.get(), QStringLiteral("Uruguay"));
    // the OK whose list was closed without a choice said why it stayed
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("El valor de País debe existir en tabla Países.")});
    // The message about the first OK is dropped so that the list compared below holds just the two
    // refusals that follow.
    fixture.port().clear();

    // The buffer still holds the person read back above, so this is an update of a stored row with
    // no form involved: the rule has to be kept by the file access itself, for updates and for
    // inserts.
    TRI::PAIS = "Atlantida";
    QVERIFY(Access::TRIPULANTES.Update(test::versionNow(Access::TRIPULANTES)) != sys::Benign);
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = "Gómez, Luisa";
    TRI::SEXO = "F";
    TRI::PAIS = "Atlantida";
    QVERIFY(Access::TRIPULANTES.Insert() != sys::Benign);
    // The same text is expected twice, once for the update and once for the insert.
    QCOMPARE(fixture.port().texts(),
             QStringList(2, QStringLiteral("No hay ningún país llamado «Atlantida»: nombre uno de los que hay, o "
                                           "ninguno.")));
    // The refused insert added nobody: the person saved through the form is still the only one.
    QCOMPARE(count(TRIPULANTES), 1);
}

// A province's name is held whole: one of 38 characters is chosen and kept as it is,
// and found again by the next OK.
void CrewWindowsTest::provinceOfFortyIsTakenWhole()
{
    test::Fixture fixture;
    addProvince("Argentina", "Tierra del Fuego e Islas del Atlántico");   // 38 of the 40 both keep
    test::WindowScript script;
    script.then(person, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, TRI::APEYNOMBRE, QStringLiteral("Ana Ríos"));
        test::click(w, QStringLiteral("Femenino"));
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->toolTip() == QLatin1String("Abre la ventana de provincias"))
                b->click();
        // Choosing the long name must raise no message, such as one about a name that does not fit
        // or is not found.
        QVERIFY(fixture.port().isEmpty());
        QCOMPARE(test::entry(f, TRI::PROVINCIA)->text(), QStringLiteral("Tierra del Fuego e Islas del Atlántico"));
        QCOMPARE(test::entry(f, TRI::PAIS)->text(), QStringLiteral("Argentina"));
        f.save();
    });
    script.then(QStringLiteral("BrowseProvincias"), choose(QStringLiteral("Tierra del Fuego e Islas del Atlántico")));
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(person);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(count(TRIPULANTES), 1);
    TRIPULANTES.clear();
    Access::TRIPULANTES.SetRecordOrder();
    QCOMPARE(Access::TRIPULANTES.TryNext(), sys::Benign);
    QCOMPARE(TRI::PROVINCIA.get(), QStringLiteral("Tierra del Fuego e Islas del Atlántico"));
}

// The pool's detail of the highlighted person shows a province's and a country's
// names of 40 characters whole.
void CrewWindowsTest::poolShowsNamesOfFortyWhole()
{
    test::Fixture fixture;
    // Both names are exactly 40 characters long, the length the detail has to show in full.
    const QString province = QStringLiteral("Provincia de Tierra del Fuego, Antártida");
    const QString country = QStringLiteral("República Oriental del Uruguay y Litoral");
    // The byte arrays made by toUtf8 are temporaries that last until the end of this statement,
    // long enough for the call. Keeping their constData pointers for later use would leave them
    // dangling.
    addProvince(country.toUtf8().constData(), province.toUtf8().constData());
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = "Ríos, Ana";
    TRI::SEXO = "F";
    TRI::PROVINCIA = province;
    TRI::PAIS = country;
    test::written(Access::TRIPULANTES.Insert());
    test::WindowScript script;
    script.then(QStringLiteral("BrowseTripulantes"), [&](ui::Window& w) {
        // No row is highlighted by the step, so the detail is that of the row the list opens on,
        // which can only be the one person stored.
        for (const QString& name : {province, country}) {
            QLineEdit* shown = nullptr;
            // The entry is found by its text, but that alone proves little: a line edit returns
            // its whole text even when part of it is out of sight. Hence the measuring below.
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                if (e->text() == name)
                    shown = e;
            QVERIFY2(shown, qPrintable(name));
            const int frame = shown->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, shown);
            // The room for text is the width less the frame on both sides and the margins: an
            // entry 300 pixels wide with a frame of 2 leaves 300 - 4 - 4 = 292, and the name must
            // be no wider than that in the entry's own font.
            const int room = shown->width() - 2 * frame - 4;   // the entry's own margins
            QVERIFY2(shown->fontMetrics().horizontalAdvance(name) <= room,
                     qPrintable(QStringLiteral("%1: %2 wide, %3 shown")
                                    .arg(name)
                                    .arg(shown->fontMetrics().horizontalAdvance(name))
                                    .arg(room)));
        }
    });
    GLOBALREQUEST = 0;
    ui::callProcedure(QStringLiteral("BrowseTripulantes"));
    KELN_VERIFY_WINDOWS(script);
}

void CrewWindowsTest::unknownProvinceCancelledKeepsTheForm()
{
    test::Fixture fixture;
    addProvince("Uruguay", "Colonia");
    bool stillOpen = false;
    test::WindowScript script;
    script.then(person, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, TRI::APEYNOMBRE, QStringLiteral("Ana Ríos"));
        test::click(w, QStringLiteral("Femenino"));
        // No province has this name, so it cannot be accepted as typed and the list is offered
        // instead.
        test::type(f, TRI::PROVINCIA, QStringLiteral("Atlantida"));
        // the provinces open as the name is accepted, and again on OK; both are
        // closed without a choice
        QTest::keyClick(test::entry(f, TRI::PROVINCIA), Qt::Key_Return);
        QCOMPARE(w.focusWidget(), test::entry(f, TRI::PROVINCIA));
        f.save();
        // The state is recorded inside the step because after callProcedure the form is closed in
        // any case, and a refused save could no longer be told from one that went through.
        stillOpen = w.isVisible();
    });
    for (int i = 0; i < 2; ++i)
        script.then(QStringLiteral("BrowseProvincias"), [](ui::Window& w) { test::click(w, QStringLiteral("Cerrar")); });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(person);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(stillOpen);
    // The form ends without a save, so the caller must see a cancelled request and the pool must
    // stay empty.
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCancelled));
    QCOMPARE(count(TRIPULANTES), 0);
}

// A cancelled photo picker keeps the file; a person of no sex is refused.
void CrewWindowsTest::photoAndSex()
{
    test::Fixture fixture;
    // This stands in for the file dialog, and an empty name means that it was cancelled. A request
    // with any other title gets "?", which would replace "ana.jpg" in the entry and fail the
    // comparison below.
    ui::setFileChooser([](const ui::FileRequest& r) {
        return r.title == QLatin1String("Seleccione el archivo ") ? QString() : QStringLiteral("?");
    });
    bool stillOpen = false;
    test::WindowScript script;
    script.then(person, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, TRI::APEYNOMBRE, QStringLiteral("Ana Ríos"));
        test::type(f, TRI::FOTO, QStringLiteral("ana.jpg"));
        QList<QPushButton*> dots;   // the province's, the country's, then the photo's
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("..."))
                dots << b;
        // The photo's button is picked by its place among the three, so the count is checked
        // first: a button added to the form would shift the index.
        QCOMPARE(dots.size(), 3);
        dots[2]->click();
        QCOMPARE(test::entry(f, TRI::FOTO)->text(), QStringLiteral("ana.jpg"));
        // No sex was clicked in this test, so the save has to be refused and the form kept open.
        f.save();
        stillOpen = w.isVisible();
        // Exactly one message also shows that cancelling the photo picker raised none.
        QCOMPARE(fixture.port().messages().size(), 1);
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error en Valor"));
        // named as the form names it, not by the dictionary's "TRI:Sexo"
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("El valor del campo Sexo debe estar en esta lista: 'Femenino','Masculino'."));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(person);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(stillOpen);
    QCOMPARE(count(TRIPULANTES), 0);
}

// The passport entry is wider than the 15 characters its field holds: typing stops
// there, as it does in every entry, so that nothing shown is cut on OK.
void CrewWindowsTest::passportStopsAtItsField()
{
    test::Fixture fixture;
    test::WindowScript script;
    script.then(person, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        // Twenty characters are typed. The first fifteen, "AAA" and the twelve digits up to
        // "9012", are what may stay in the entry.
        test::type(f, TRI::NROPASAPORTE, QStringLiteral("AAA123456789012345XY"));
        QCOMPARE(test::entry(f, TRI::NROPASAPORTE)->text(), QStringLiteral("AAA123456789012"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(person);
}

// The licence of a crew row follows the person chosen and fills a blank on OK
// when the person is new to the row; a stored row shows and keeps the licence
// recorded for its voyage (its printed crew list), whatever the pool records now.
void CrewWindowsTest::crewRowLicence_data()
{
    // "how" is a small command that crewRowLicence takes apart. "change X" edits a stored row
    // whose recorded licence is X, and "pick N" enters a new row for the person N. A leading
    // "type" types a licence before the person is picked, and a trailing "blank" empties it
    // afterwards.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");    // the licence shown as the row opens ("-": not looked at)
    QTest::addColumn<QString>("stored");
    QTest::newRow("pick with licence") << "pick Ana Ríos" << "-" << "Patrón de yate";
    QTest::newRow("pick without licence") << "pick Beto Gómez" << "-" << "";
    // The licence typed first belongs to nobody in particular, so choosing a person replaces it
    // with that person's own.
    QTest::newRow("typed then another person") << "type, pick Ana Ríos" << "-" << "Patrón de yate";
    QTest::newRow("blank on OK") << "pick Ana Ríos, blank" << "-" << "Patrón de yate";
    QTest::newRow("recorded licence, pool changed since") << "change Timonel" << "Timonel" << "Timonel";
    // The space at the end matters: it leaves an empty text after the first blank, which is stored
    // as the recorded licence. The row must stay without one although the pool has a licence for
    // the person by then.
    QTest::newRow("recorded without licence") << "change " << "" << "";
}

void CrewWindowsTest::crewRowLicence()
{
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    test::Fixture fixture;
    const Voyage v = addVoyage();
    // A second voyage, which starts without crew, keeps the row under test apart from the crew
    // that addVoyage gives the first one.
    const qint32 other = voyagetest::addVoyage(v.boat, v.legs[0].date + 10, hour(9), QStringLiteral("Otra"));
    QVERIFY(voyagetest::readVoyage(other));
    QString seen = QStringLiteral("-");
    test::WindowScript script;
    if (how.startsWith(QLatin1String("change"))) {
        addCrewRow(other, v.ana, v.skipper, 1, "Patrón");
        // section takes what follows the first space: "change Timonel" gives "Timonel" and "change
        // " gives an empty text. The row added just above is still in the buffer, so the update
        // applies to it.
        PAS::HABINAU = how.section(QLatin1Char(' '), 1);
        QCOMPARE(Access::VIAJESPASA.Update(test::versionNow(Access::VIAJESPASA)), sys::Benign);
        TRI::CODIDENTTRIPU = v.ana;
        Access::TRIPULANTES.Fetch(TRI::PORCODIGO);
        // The pool's licence becomes a third value, equal to neither expected result, so a form
        // that refreshed the row from the pool would be noticed at once.
        TRI::HABINAU = "Capitán";
        QCOMPARE(Access::TRIPULANTES.Update(test::versionNow(Access::TRIPULANTES)), sys::Benign);
        PAS::CODIDENTVIAJE = other;
        QCOMPARE(Access::VIAJESPASA.Fetch(PAS::PORVIAJEYCARGO), sys::Benign);
        script.then(crewRow, [&](ui::Window& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Cambiar tripulación"));
            seen = test::entry(asForm(w), PAS::HABINAU)->text();
            QCOMPARE(positions(w)->currentText(), QStringLiteral("Patrón"));
            asForm(w).save();
        });
        GLOBALREQUEST = sys::ChangeRecord;
    } else {
        // The name lies between "pick " and the next comma. "pick Ana Ríos, blank" first becomes
        // "Ana Ríos, blank" and then "Ana Ríos"; "type, pick Ana Ríos" loses everything up to
        // "pick ".
        const QString name = how.section(QStringLiteral("pick "), 1).section(QLatin1Char(','), 0, 0);
        script.then(crewRow, [&](ui::Window& w) {
            ui::FormWindow& f = asForm(w);
            QCOMPARE(w.windowTitle(), QStringLiteral("Ingresar tripulación"));
            if (how.startsWith(QLatin1String("type")))
                test::type(f, PAS::HABINAU, QStringLiteral("Timonel"));
            personButton(w)->click();
            // The licence is emptied after the person was chosen, so only the save itself can
            // bring it back.
            if (how.endsWith(QLatin1String("blank")))
                test::type(f, PAS::HABINAU, QString());
            typePosition(w, QStringLiteral("Marinero"));
            f.save();
        });
        script.then(pool, choose(name));
        GLOBALREQUEST = sys::InsertRecord;
        // The voyage is set in the crew row's buffer before the call, which ties the new row to
        // the second voyage; the read below looks for it there.
        PAS::CODIDENTVIAJE = other;
    }
    ui::callProcedure(crewRow);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    if (shown != QLatin1String("-"))
        QCOMPARE(seen, shown);
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = other;
    Access::VIAJESPASA.ClearKey(PAS::PORVIAJEYCARGO, 2);
    Access::VIAJESPASA.SetKeyFrom(PAS::PORVIAJEYCARGO);
    QCOMPARE(Access::VIAJESPASA.TryNext(), sys::Benign);
    // This rules out a crew row of the first voyage having been read in place of the one under
    // test.
    QCOMPARE(PAS::CODIDENTVIAJE.get(), qint64(other));
    QCOMPARE(PAS::HABINAU.get(), stored);
}

// A crew row and a crew change keep the position's name and level and the licence
// they recorded for their voyage: the position renamed since and the pool's licence
// changed since, the form confirmed untouched changes nothing.
void CrewWindowsTest::recordedRowsKeepTheirCopies_data()
{
    // The column holds the procedure's name, which opens the form and also tells the test which of
    // the two kinds of row to set up.
    QTest::addColumn<QString>("form");
    QTest::newRow("crew row") << crewRow;
    QTest::newRow("crew change") << change;
}

void CrewWindowsTest::recordedRowsKeepTheirCopies()
{
    QFETCH(QString, form);
    test::Fixture fixture;
    const Voyage v = addVoyage();
    qint64 move = 0;
    if (form == crewRow) {
        QVERIFY(addCrewRow(v.voyage, v.carla, v.skipper, 1, "Patrón"));
        PAS::HABINAU = "Timonel";
        QCOMPARE(Access::VIAJESPASA.Update(test::versionNow(Access::VIAJESPASA)), sys::Benign);
    } else {
        // addChange returns the identity of the new row, with 0 meaning failure. It is kept so
        // that this very row can be read back just before the form opens.
        move = addChange(v.legs[1], v.carla, "E", v.legs[1].date, hour(10), v.skipper, 1, "Patrón");
        QVERIFY(move);
        VMP::HABINAU = "Timonel";
        QCOMPARE(Access::VIAMOVPA.Update(test::versionNow(Access::VIAMOVPA)), sys::Benign);
    }
    // the position renamed and moved up, the pool's licence changed
    CARGOS.clear();
    CTP::CARGO = v.skipper;
    QCOMPARE(Access::CARGOS.Fetch(CTP::PORCARGO), sys::Benign);
    CTP::DESCARGO = "Capitán";
    // The recorded level is 1 and the position's is now 2, so a level copied afresh on saving
    // would show up in the comparison at the end, as would the new name or licence.
    CTP::NIVEL = 2;
    QCOMPARE(Access::CARGOS.Update(test::versionNow(Access::CARGOS)), sys::Benign);
    TRIPULANTES.clear();
    TRI::CODIDENTTRIPU = v.carla;
    QCOMPARE(Access::TRIPULANTES.Fetch(TRI::PORCODIGO), sys::Benign);
    TRI::HABINAU = "Capitán de yate";
    QCOMPARE(Access::TRIPULANTES.Update(test::versionNow(Access::TRIPULANTES)), sys::Benign);
    // The snapshot is taken once the setup is complete and before the form opens. Any write made
    // by confirming the form, in whichever table, makes the last comparison fail.
    const QStringList before = test::storedData();
    test::WindowScript script;
    script.then(form, [&](ui::Window& w) {
        QCOMPARE(test::entry(asForm(w), form == crewRow ? PAS::HABINAU : VMP::HABINAU)->text().trimmed(),
                 QStringLiteral("Timonel"));
        // the position as it is called now, and the name the row holds beside it
        QCOMPARE(positions(w)->currentText(), QStringLiteral("Capitán"));
        const QLabel* recorded = w.findChild<QLabel*>(QStringLiteral("recordedPosition"));
        QVERIFY2(recorded, "no line shows the position the row recorded");
        QCOMPARE(recorded->text(), QStringLiteral("Registrado en la travesía como: Patrón"));
        asForm(w).save();
        QVERIFY(!w.isVisible());
    });
    // The voyage is read first and the row itself last, so that the row is still the current
    // record when the form opens. A crew change also needs its leg in the buffer.
    QVERIFY(voyagetest::readVoyage(v.voyage));
    if (form == crewRow) {
        PAS::CODIDENTTRIPU = v.carla;
        QCOMPARE(Access::VIAJESPASA.Fetch(PAS::PORTRIPULANTE), sys::Benign);
    } else {
        QVERIFY(voyagetest::readLeg(v.legs[1]));
        VIAMOVPA.clear();
        QCOMPARE(Access::VIAMOVPA.Reget({move, {}}), sys::Benign);
    }
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(form);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    QCOMPARE(test::storedData(), before);
}

void CrewWindowsTest::newPositionTypedInTheCrewRow()
{
    test::Fixture fixture;
    const Voyage v = addVoyage();
    QVERIFY(voyagetest::readVoyage(v.voyage));
    test::WindowScript script;
    script.then(crewRow, [&](ui::Window& w) {
        personButton(w)->click();
        // No position is called "Vigía", so saving the row opens the positions' form to add it.
        // Its script step therefore comes after the one for the pool.
        typePosition(w, QStringLiteral("Vigía"));
        asForm(w).save();
    });
    script.then(pool, choose(QStringLiteral("Carla Paz")));
    script.then(QStringLiteral("Cargos:Ficha"), [](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Agregando un Registro"));
        QCOMPARE(test::entry(f, CTP::DESCARGO)->text(), QStringLiteral("Vigía"));   // named as just typed
        // The name is altered in the positions' form, and a level given, so that the crew row can
        // be seen to take its copies from the position as stored and not from the text typed into
        // the row.
        test::type(f, CTP::DESCARGO, QStringLiteral("Vigía de proa"));
        test::type(f, CTP::NIVEL, QStringLiteral("5"));
        test::click(w, QStringLiteral("Aceptar"));
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(crewRow);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    PAS::CODIDENTTRIPU = v.carla;
    QCOMPARE(Access::VIAJESPASA.Fetch(PAS::PORTRIPULANTE), sys::Benign);
    QCOMPARE(PAS::DESCCARGO.get(), QStringLiteral("Vigía de proa"));
    QCOMPARE(PAS::NIVEL.get(), qint64(5));
    // The cook's is the last of the three positions set up with the voyage, so the new one gets
    // the next number.
    QCOMPARE(PAS::CARGO.get(), qint64(v.cook + 1));
}

void CrewWindowsTest::crewRowWithoutPosition()
{
    test::Fixture fixture;
    const Voyage v = addVoyage();
    QVERIFY(voyagetest::readVoyage(v.voyage));
    bool stillOpen = false;
    test::WindowScript script;
    script.then(crewRow, [&](ui::Window& w) {
        personButton(w)->click();
        // A person has been chosen but no position, so the missing position is the only thing that
        // can hold the save back.
        asForm(w).save();
        stillOpen = w.isVisible();
    });
    script.then(pool, choose(QStringLiteral("Carla Paz")));
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(crewRow);
    QVERIFY(stillOpen);
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Debe especificar un cargo ó función!")});
    // The two rows are the crew the voyage was set up with; the refused one was not added.
    QCOMPARE(count(VIAJESPASA), 2);
}

// A crew change to be stored before the form opens. The leg is an index into the voyage's legs,
// "carla" names v.carla and any other name v.beto, and the day is counted from the date of the
// first leg, not of the change's own leg. The pointers refer to string literals, so copying the
// struct is harmless.
struct Stored {
    int leg;
    const char* who;
    const char* kind;
    int dayOffset;
    int hours;
};
// QFETCH and addColumn carry values as QVariant, which needs this type declared to Qt's meta-type
// system before its first use below.
Q_DECLARE_METATYPE(QList<Stored>)

// Crew changes on legs whose key order runs against time. Each row stores some
// changes, then enters one through the form (or edits the first stored one).
void CrewWindowsTest::crewChanges_data()
{
    QTest::addColumn<QList<Stored>>("stored");
    // The index of the leg the new change is entered on. A value of -1 means that nothing is
    // entered and the first stored change is edited instead.
    QTest::addColumn<int>("leg");
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("kind");   // "Embarcó" or "Desembarcó"
    QTest::addColumn<int>("dayOffset");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("message");   // empty: saved
    QTest::addColumn<QString>("position");  // typed in the positions' list; empty: none chosen
    // Nothing is stored beforehand, yet the refusal is right: this person already belongs to the
    // crew the voyage set out with. The next row is the opposite, someone outside that crew who
    // has no embarkation to leave from.
    QTest::newRow("embark twice") << QList<Stored>{} << 0 << "Ana Ríos" << "Embarcó" << 0 << "11:00"
                                  << "El tripulante ya estaba embarcado" << "Marinero";
    QTest::newRow("an outsider leaves first") << QList<Stored>{} << 0 << "Carla Paz" << "Desembarcó" << 0 << "11:00"
                                              << "El tripulante nunca ha embarcado" << "Marinero";
    QTest::newRow("E on leg 1, D on leg 2, E again")
        << QList<Stored>{{0, "carla", "E", 0, 12}, {1, "carla", "D", 1, 12}} << 2 << "Carla Paz" << "Embarcó" << 2
        << "11:00" << "" << "Marinero";
    // Only the person's own changes count. The other person's "D" comes later than her "E", but
    // her own last change is still the embarkation, so she may leave here, and in the next row she
    // may not embark again.
    QTest::newRow("another person's change in between")
        << QList<Stored>{{0, "carla", "E", 0, 12}, {1, "beto", "D", 1, 12}} << 2 << "Carla Paz" << "Desembarcó" << 2
        << "11:00" << "" << "Marinero";
    QTest::newRow("in between, embarking again")
        << QList<Stored>{{0, "carla", "E", 0, 12}, {1, "beto", "D", 1, 12}} << 2 << "Carla Paz" << "Embarcó" << 2
        << "11:00" << "El tripulante ya estaba embarcado" << "Marinero";
    // The stored embarkation is at 12:00 of the same day, the very moment of the new change. It
    // does not count as earlier, so she is treated as never having embarked.
    QTest::newRow("two changes at the same moment")
        << QList<Stored>{{1, "carla", "E", 1, 12}} << 1 << "Carla Paz" << "Desembarcó" << 1 << "12:00"
        << "El tripulante nunca ha embarcado" << "Marinero";
    // Moving the change from 12:00 to 13:00 has to be judged without the change itself. If its
    // stored 12:00 version counted as an earlier embarkation, the edit would be refused as a
    // second one.
    QTest::newRow("a change's time edited later")
        << QList<Stored>{{0, "carla", "E", 0, 12}} << -1 << "" << "" << 0 << "13:00" << "" << "Marinero";
    // The voyage is done and its last leg arrived on 07/01/2026 at 16:00: no leg
    // follows a change after that, nor an embarkation at that very moment.
    const QString noLeg = QStringLiteral("Ningún tramo de la travesía sigue a este cambio: su último arribo fue el "
                                         "07/01/2026 a las 16:00!");
    QTest::newRow("embarking after the last arrival") << QList<Stored>{} << 2 << "Carla Paz" << "Embarcó" << 2
                                                      << "17:00" << noLeg << "Marinero";
    // These rows mark the limit on both sides. At 16:00 exactly an embarkation is refused, since
    // no leg is left to sail, while leaving is accepted; one minute later leaving is refused too.
    QTest::newRow("embarking as the last leg arrives") << QList<Stored>{} << 2 << "Carla Paz" << "Embarcó" << 2
                                                       << "16:00" << noLeg << "Marinero";
    QTest::newRow("leaving as the last leg arrives")
        << QList<Stored>{{2, "carla", "E", 2, 12}} << 2 << "Carla Paz" << "Desembarcó" << 2 << "16:00" << "" << "Marinero";
    QTest::newRow("leaving after the last arrival")
        << QList<Stored>{{2, "carla", "E", 2, 12}} << 2 << "Carla Paz" << "Desembarcó" << 2 << "16:01" << noLeg << "Marinero";
    // a person leaving holds no position from then on: none need be chosen
    QTest::newRow("leaving without a position")
        << QList<Stored>{{0, "carla", "E", 0, 12}} << 1 << "Carla Paz" << "Desembarcó" << 1 << "11:00" << "" << "";
    QTest::newRow("embarking without a position") << QList<Stored>{} << 0 << "Carla Paz" << "Embarcó" << 0 << "11:00"
                                                  << "Debe especificar un cargo ó función!" << "";
}

void CrewWindowsTest::crewChanges()
{
    QFETCH(QList<Stored>, stored);
    QFETCH(int, leg);
    QFETCH(QString, who);
    QFETCH(QString, kind);
    QFETCH(int, dayOffset);
    QFETCH(QString, time);
    QFETCH(QString, message);
    QFETCH(QString, position);
    test::Fixture fixture;
    const Voyage v = addVoyage();
    qint64 first = 0;
    for (const Stored& s : stored) {
        const QString w = QString::fromLatin1(s.who);
        const qint32 p = w == QLatin1String("carla") ? v.carla : v.beto;
        // Each stored change gets the cook's position under the name "Cocinero", different from
        // the "Marinero" typed in the form. The count at the end depends on that difference.
        const qint64 row = addChange(v.legs[s.leg], p, s.kind, v.legs[0].date + s.dayOffset, hour(s.hours), v.cook, 4,
                                     "Cocinero");
        // The identity of the first stored row is kept, for the case that edits it; later rows do
        // not replace it.
        first = first ? first : row;
    }
    const qint64 changes = count(VIAMOVPA);
    const bool editing = leg < 0;
    // The leg must be in the buffer before the form opens. When editing, leg is -1 and cannot be
    // used as an index, so the stored change supplies its own.
    QVERIFY(voyagetest::readLeg(editing ? v.legs[stored[0].leg] : v.legs[leg]));
    bool stillOpen = false;
    test::WindowScript script;
    script.then(change, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Cambios en la tripulación"));
        if (!editing) {
            // a new change starts at the leg's departure, as an embarkation
            QCOMPARE(test::entry(f, VMP::HORAMOV)->text(), QStringLiteral("10:00"));
            QVERIFY(static_cast<QAbstractButton*>(test::button(w, QStringLiteral("Embarcó")))->isChecked());
            personButton(w)->click();
            test::click(w, kind);
            if (!position.isEmpty())
                typePosition(w, position);
            // The date is typed out because the form proposes the leg's own. It is counted from
            // the first leg's date, like those of the stored changes, so the two can be compared
            // directly.
            test::type(f, VMP::FECHMOV, db::dateOf(v.legs[0].date + dayOffset).toString(QStringLiteral("dd/MM/yyyy")));
        }
        test::type(f, VMP::HORAMOV, time);
        f.save();
        stillOpen = w.isVisible();
    });
    // Editing does not press the person's button, so the pool does not open and no step is queued
    // for it.
    if (!editing)
        script.then(pool, choose(who));
    if (editing) {
        // The change is read by its identity after the leg, so that it is the current record when
        // the form opens to change it.
        VIAMOVPA.clear();
        QCOMPARE(Access::VIAMOVPA.Reget({first, {}}), sys::Benign);
        GLOBALREQUEST = sys::ChangeRecord;
    } else {
        GLOBALREQUEST = sys::InsertRecord;
    }
    ui::callProcedure(change);
    KELN_VERIFY_WINDOWS(script);
    if (message.isEmpty()) {
        // If a message did appear, its text is printed as the reason for the failure, which says
        // more than an unexpected count.
        QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
        QCOMPARE(count(VIAMOVPA), changes + (editing ? 0 : 1));
        // The stored changes are all "Cocinero", so the single match must be the new row, holding
        // the name typed. With no position chosen the name compared is empty, which shows that
        // leaving stores none.
        if (!editing)
            QCOMPARE(voyagetest::countWhere(VIAMOVPA, [&] { return VMP::DESCCARGO.get() == position; }), 1);
        return;
    }
    QVERIFY(stillOpen);
    QCOMPARE(fixture.port().texts(), QStringList{message});
    QCOMPARE(count(VIAMOVPA), changes);
}

// The crew of the voyage in the buffer, in hierarchy order; none for a voyage
// without crew.
void CrewWindowsTest::voyageCrewPick()
{
    test::Fixture fixture;
    const Voyage v = addVoyage();
    const qint32 empty = voyagetest::addVoyage(v.boat, v.legs[0].date + 10, hour(9), QStringLiteral("Sola"));
    QStringList listed;
    test::WindowScript script;
    script.then(QStringLiteral("BrowseViajesPasa"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Tripulantes de la travesía"));
        ui::BrowseList& l = asList(w).list();
        // The names are gathered before highlight is called, because that moves the list and could
        // change which rows are on show.
        for (int r = 0; r < l.rowCount(); ++r)
            listed << l.cellText(r, 0);
        QVERIFY(highlight(w, QStringLiteral("Beto Gómez")));
        test::click(w, QStringLiteral("&Seleccionar"));
    });
    // The list shows the crew of the voyage in the buffer, so the voyage is read after the setup,
    // which has worked with another one in between.
    QVERIFY(voyagetest::readVoyage(v.voyage));
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(QStringLiteral("BrowseViajesPasa"));
    QCOMPARE(listed, (QStringList{"Ana Ríos", "Beto Gómez"}));
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCompleted));
    QCOMPARE(PAS::CODIDENTTRIPU.get(), qint64(v.beto));
    // A choice brings back both records: the crew row and, in the pool's buffer, the person it
    // names.
    QCOMPARE(TRI::APEYNOMBRE.get(), QStringLiteral("Beto Gómez"));

    // Starting from -1 keeps an empty list apart from a window that did not open at all, which
    // would otherwise also leave 0.
    int rows = -1;
    // The first step has been used up by the first call, so the same script takes another for the
    // second opening.
    script.then(QStringLiteral("BrowseViajesPasa"), [&](ui::Window& w) {
        rows = asList(w).list().rowCount();
        test::click(w, QStringLiteral("Cerrar"));
    });
    QVERIFY(voyagetest::readVoyage(empty));
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(QStringLiteral("BrowseViajesPasa"));
    QCOMPARE(rows, 0);
    QCOMPARE(GLOBALRESPONSE.get(), qint64(sys::RequestCancelled));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the output of
// moc has to be included below for its slots to be known to Qt.
KELN_TEST_MAIN(CrewWindowsTest)
#include "tst_crew_windows.moc"

// The engines and drive legs of a boat: the engine form (UpdateMotores), driven from
// the boat form as a user reaches it, the leg form (UpdatePatas), the lists of the
// uninstalled ones, and cancelling a new record to which parts were added.
#include "boats/attachment_panel.h"
#include "testsupport/version_now.h"
#include "boats/attachments.h"
#include "boats/new_record_cancel.h"
#include "boats/plan_list.h"
#include "platform/db/calendar.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "register_data.h"
#include "testsupport/damaged_table.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using regdata::asForm;
using regdata::dec;
using sys::Benign;

Q_DECLARE_METATYPE(boats::NewComponent)

namespace {

// These strings serve twice: ui::callProcedure opens a form by this name, and the window script
// recognises the opened form by the same name. cancellingANewRecordWithParts also builds its row
// keys from them, such as "UpdateMotores+leg", and cuts off the suffix before the call, so the
// names must not contain a plus sign.
const QString boatForm = QStringLiteral("UpdateBarcos");
const QString engineForm = QStringLiteral("UpdateMotores");
const QString legForm = QStringLiteral("UpdatePatas");

// Looks the tab up by its exact caption and reports whether it is visible at present. A caption
// that no tab carries gives false, the same answer as a hidden tab, so a negated check means
// something only beside a positive one on the same caption, as newEnginePrimedFromTheBoatForm
// makes for "Datos de la pata".
bool tabShown(ui::FormWindow& form, const QString& caption)
{
    QTabWidget* tabs = form.tabWidget();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption)
            return tabs->isTabVisible(i);
    return false;
}

// Finds the radio button by its caption among those inside the control bound to the field, so
// equal captions on other fields do not interfere. When nothing matches, QFAIL records the failure
// but returns from this helper only; the calling test goes on with the old choice.
void chooseRadio(ui::FormWindow& form, const db::Field& field, const QString& caption)
{
    for (QRadioButton* r : form.control(field)->widget()->findChildren<QRadioButton*>())
        if (r->text() == caption) {
            // click() emits clicked() as well as toggled(), as a user's mouse would; setChecked()
            // would leave out clicked() and with it any reaction of the form tied to that signal.
            r->click();
            return;
        }
    QFAIL(qPrintable(caption));
}

// Stores a part linked to whatever numbers are given; a link left at 0 means that it does not
// belong to such a component. A part on a leg carries both its engine and its leg, while a
// secondary engine's part has 0 for the other two. Returns the number found in the buffer after
// the insert, or 0 if the insert was refused. The PARTES buffer is left on the new part.
qint32 addPart(qint32 engine, qint32 leg = 0, qint32 secondary = 0, const QString& brand = QStringLiteral("Parte"))
{
    PARTES.clear();
    PAR::CODIDENTMOT = engine;
    PAR::CODIDENTPAT = leg;
    PAR::CODIDENTSEC = secondary;
    PAR::MARCA = brand;
    return Access::PARTES.Insert() == Benign ? qint32(PAR::CODIDENTPAR.get()) : 0;
}

// Stores a maintenance task and then the plan row that points to it. The task has to go first,
// because its number is taken from the TAR buffer after the insert. A leg of 0 makes the row the
// engine's own; a row for a leg still carries the engine's number.
void addPlanRow(qint32 boat, qint32 engine, qint32 leg, const QString& task)
{
    TAREMANT.clear();
    TAR::DESCRIPCION = task;
    QCOMPARE(Access::TAREMANT.Insert(), Benign);
    PROGMANT.clear();
    PRO::CODIDENT = boat;
    PRO::CODIDENTTAM = TAR::CODIDENTTAM.get();
    PRO::CODIDENTMOT = engine;
    PRO::CODIDENTPAT = leg;
    QCOMPARE(Access::PROGMANT.Insert(), Benign);
}

// Returns the new sector's number, or 0 when the insert is refused. The SECTORES buffer stays on
// the new sector.
qint32 addSector(qint32 boat, const QString& name)
{
    SECTORES.clear();
    SEC::CODIDENT = boat;
    SEC::DESCRIPCION = name;
    return Access::SECTORES.Insert() == Benign ? qint32(SEC::CODIDENTSECTO.get()) : 0;
}

// A boat as its form primes engines from it.
qint32 addPrimingBoat(const char* propulsion)
{
    // addBoat leaves the new boat in the buffer, so the assignments below complete that same
    // record before Update writes it. The initial readings (120.30 and 4500.75) differ from the
    // current ones (310.45 and 9800.25) so that a test can tell which of them a new engine or leg
    // has taken. A refused update gives 0 instead of the boat's number.
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    BAR::TIPOMOTOR = propulsion;
    BAR::FECCOMPRA = db::dayNumber(2019, 3, 15);
    BAR::HORASINICIO = dec("120.30");
    BAR::KMINICIO = dec("4500.75");
    BAR::HSACTUAL = dec("310.45");
    BAR::KMACTUALES = dec("9800.25");
    return Access::BARCOS.Update(test::versionNow(Access::BARCOS)) == Benign ? boat : 0;
}

// Opens the engine form on a stored engine, for change unless told otherwise.
void openEngine(test::WindowScript& script, qint32 engine, const test::WindowScript::Action& action,
                int request = sys::ChangeRecord)
{
    // The form works on the record in the buffer, so the engine is read afresh before the request
    // is set. The action is registered before callProcedure because it runs during that call:
    // callers check the stored result as soon as this helper returns. The QVERIFY leaves only this
    // helper, so after a failed read no form is opened.
    MOTORES.clear();
    QVERIFY(regdata::readEngine(engine));
    GLOBALREQUEST = request;
    script.then(engineForm, action);
    ui::callProcedure(engineForm);
}

// Counts the records of the whole table, whatever boat they belong to, so expected numbers must
// include the rows of the boats that stay. The cast to int is there because QCOMPARE wants both
// sides to have the same type.
int rows(db::Table& table)
{
    return int(table.access().Records());
}

} // namespace

// Qt Test runs a slot once for each row of its _data() partner, or once if it has none. The record
// buffers (BAR, MOT, PAT and so on), GLOBALREQUEST and GLOBALRESPONSE are global and shared by the
// tests, the helpers and the forms, so a helper that adds a record also moves the buffer a later
// step may rely on. That is why many tests read a record again just before opening its form.
class EnginesAndLegsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and data row, failed ones included. The chooser
    // set in pictureRule refers to local variables of that test, so it must not outlive it.
    void cleanup() { ui::setFileChooser({}); }
    void newEnginePrimedFromTheBoatForm_data();
    void newEnginePrimedFromTheBoatForm();
    void sailBoatPropulsionIsRefusedUntilChosen();
    void newEngineOfABoatThatCannotBeRead();
    void engineForABoatThatCannotBeReadIsRefusedByTheRead();
    void legAddedFromTheEngineForm();
    void legPartsFollowTheHighlightedLeg();
    void planRowsOfEngineAndLeg();
    void pictureRule_data();
    void pictureRule();
    void renumberingAnEngineRenumbersItsLegs();
    void deleteRequest_data();
    void deleteRequest();
    void viewMode();
    void listKeys();
    void uninstallingAnEngine();
    void uninstalledLegs();
    void storedLegKeepsItsEngineNumber_data();
    void storedLegKeepsItsEngineNumber();
    void uninstalledListsNeedACurrentBoat_data();
    void uninstalledListsNeedACurrentBoat();
    void uninstalledListsShowTheComponentAsItsPickList_data();
    void uninstalledListsShowTheComponentAsItsPickList();
    void cancellingANewRecordWithParts_data();
    void cancellingANewRecordWithParts();
    void killedCancelLeavesAllOrNothing();
};

// The letter is the boat's propulsion as chosen on its form. Only "P", the inboard with a leg,
// should make the engine form open with the leg tab showing; "I" and "F" should hide it.
void EnginesAndLegsTest::newEnginePrimedFromTheBoatForm_data()
{
    QTest::addColumn<QString>("propulsion");
    QTest::addColumn<bool>("legTab");
    QTest::newRow("inboard with leg") << "P" << true;
    QTest::newRow("inboard") << "I" << false;
    QTest::newRow("outboard") << "F" << false;
}

// "Agregar Motor" on the boat form: the new engine takes the boat as typed on the
// form (not yet saved), and the current counters of the boat as stored.
void EnginesAndLegsTest::newEnginePrimedFromTheBoatForm()
{
    QFETCH(QString, propulsion);
    QFETCH(bool, legTab);
    test::Fixture fixture;
    GLO::UNIDISTAN = "mn";
    // another boat current: the engine's line names the engine's own
    GLO::NROINTERNO = regdata::addBoat(QStringLiteral("Gaviota"));
    GLO::NOMBRE = "Gaviota";
    // The boat is stored with "I" whatever the row says. For "P" and "F" the propulsion the engine
    // form starts from can therefore come only from the radio button chosen below, not from the
    // stored record.
    const qint32 boat = addPrimingBoat("I");
    QVERIFY(regdata::readBoat(boat));
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        regdata::showTab(form, QStringLiteral("Casco"));
        chooseRadio(form, BAR::TIPOMOTOR,
                    propulsion == "P" ? QStringLiteral("Interna con pata (Sterndrive)")
                                      : propulsion == "I" ? QStringLiteral("Interna") : QStringLiteral("Fuera de borda"));
        regdata::showTab(form, QStringLiteral("Ficha"));
        // Typed over the stored 120.30 and not saved. The engine form must show 125.10, while the
        // untouched distance still comes through as 4500.75.
        test::type(form, BAR::HORASINICIO, QStringLiteral("125.10"));
        // Registered inside the boat form's action because the engine form opens on top of it,
        // when "Agregar Motor" is clicked further down. The click does not return until the engine
        // form has closed, so this has to come before it.
        script.then(engineForm, [&](ui::Window& e) {
            ui::FormWindow& engine = asForm(e);
            QCOMPARE(e.windowTitle(), QStringLiteral("Agregar motor de propulsión"));
            bool nameShown = false;   // "Datos del motor de la embarcación:"
            // Two conditions in one pass: at least one label must read exactly "Alondra", and no
            // label may contain "Gaviota", the current boat in GLO. An engine form that took its
            // name from the current boat would fail both.
            for (QLabel* label : e.findChildren<QLabel*>()) {
                nameShown |= label->text() == QStringLiteral("Alondra");
                QVERIFY(!label->text().contains(QStringLiteral("Gaviota")));
            }
            QVERIFY(nameShown);
            QCOMPARE(tabShown(engine, QStringLiteral("Datos de la pata")), legTab);
            QCOMPARE(test::entry(engine, MOT::FECINSTALA)->text(), QStringLiteral("15/03/2019"));
            QCOMPARE(test::entry(engine, MOT::HORASINICIO)->text(), QStringLiteral("125.10"));
            QCOMPARE(test::entry(engine, MOT::KMINICIO)->text(), QStringLiteral("4500.75"));
            QCOMPARE(MOT::CODIDENT.get(), boat);
            test::type(engine, MOT::NROMOTOR, QStringLiteral("1"));
            test::type(engine, MOT::MARCA, QStringLiteral("Volvo"));
            chooseRadio(engine, MOT::TIPOCOMB, QStringLiteral("Diesel"));
            // choosing the propulsion shows or hides the legs
            chooseRadio(engine, MOT::TIPOMOTOR, QStringLiteral("Interno con pata"));
            QVERIFY(tabShown(engine, QStringLiteral("Datos de la pata")));
            // The last choice made is the outboard one, so the stored engine holds "F" in all
            // three data rows, whatever propulsion it was primed with.
            chooseRadio(engine, MOT::TIPOMOTOR, QStringLiteral("Fuera de Borda"));
            QVERIFY(!tabShown(engine, QStringLiteral("Datos de la pata")));
            test::click(e, QStringLiteral("OK"));
        });
        regdata::showTab(form, QStringLiteral("Propulsión y equipos secundarios"));
        test::click(w, QStringLiteral("Agregar Motor"));
        // The click has returned, so the engine form is closed and the panel must already list the
        // new engine without being reopened.
        QCOMPARE(regdata::panelOf(w, MOTORES)->list().rowCount(), 1);
        // the boat form's record is as typed after the call
        QCOMPARE(test::entry(form, BAR::HORASINICIO)->text(), QStringLiteral("125.10"));
    });
    ui::callProcedure(boatForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(MOTORES), 1);
    // Goes through the table in record order. With a single row in it, the first TryNext reads the
    // new engine from the store and replaces whatever the forms left in the buffer.
    Access::MOTORES.SetRecordOrder();
    QCOMPARE(Access::MOTORES.TryNext(), Benign);
    QCOMPARE(MOT::CODIDENT.get(), boat);
    QCOMPARE(MOT::FECINSTALA.get(), db::dayNumber(2019, 3, 15));
    QCOMPARE(MOT::HORASINICIO.get(), dec("125.10"));
    QCOMPARE(MOT::KMINICIO.get(), dec("4500.75"));
    // The current counters are the boat's stored 310.45 and 9800.25, not its initial readings. The
    // initial hours above are the 125.10 typed on the boat form, so the two sources are told apart
    // within one record.
    QCOMPARE(MOT::HSACTUAL.get(), dec("310.45"));
    QCOMPARE(MOT::KMACTUALES.get(), dec("9800.25"));
    QCOMPARE(MOT::TIPOMOTOR.get(), QStringLiteral("F"));
    QCOMPARE(fixture.port().texts(), QStringList());
}

// A sailing boat primes 'V', which an engine cannot be: OK says so until one of the
// three propulsions is chosen. The refused write leaves no picture row either.
void EnginesAndLegsTest::sailBoatPropulsionIsRefusedUntilChosen()
{
    test::Fixture fixture;
    const qint32 boat = addPrimingBoat("V");
    // Answers the file choice at once with a fixed name, so no dialog opens and the name goes
    // straight to the picture field.
    ui::setFileChooser([](const ui::FileRequest&) { return QStringLiteral("motor.jpg"); });
    test::WindowScript script;
    MOTORES.clear();
    GLOBALREQUEST = sys::InsertRecord;
    // Supplies the boat's number for the new engine, since no boat form is open here to call from.
    // It is a named object so that it still exists while callProcedure runs; an unnamed temporary
    // would be gone at the end of this statement.
    const ui::NewRecordValues values(MOTORES, [boat] { MOT::CODIDENT = boat; });
    script.then(engineForm, [&](ui::Window& e) {
        ui::FormWindow& engine = asForm(e);
        QVERIFY(!tabShown(engine, QStringLiteral("Datos de la pata")));
        test::type(engine, MOT::NROMOTOR, QStringLiteral("1"));
        chooseRadio(engine, MOT::TIPOCOMB, QStringLiteral("Diesel"));
        // The picture is chosen before the first OK on purpose: the refused save then has an
        // attachment row it could have left behind. FOTOS must stay at 0 after the refusal and
        // reach 1 only after the second OK.
        QTest::mouseClick(regdata::buttonBeside(engine, MOT::FOTO), Qt::LeftButton);
        test::click(e, QStringLiteral("OK"));
        QVERIFY(e.isVisible());
        QCOMPARE(fixture.port().messages().size(), 1);
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error en Valor"));
        QCOMPARE(rows(FOTOS), 0);
        regdata::showTab(engine, QStringLiteral("Motor"));
        // Replaces the primed "V" with "I", one of the values an engine accepts. Nothing else is
        // changed between the two clicks, so the propulsion alone decides whether the save goes
        // through.
        chooseRadio(engine, MOT::TIPOMOTOR, QStringLiteral("Interno"));
        test::click(e, QStringLiteral("OK"));
        QVERIFY(!e.isVisible());
    });
    ui::callProcedure(engineForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(rows(MOTORES), 1);
    QCOMPARE(MOT::TIPOMOTOR.get(), QStringLiteral("I"));
    QCOMPARE(rows(FOTOS), 1);
}

// A new engine is primed from its boat (dates, counters): a boat that cannot be
// read primes nothing, and the form does not open on zeros; the record added as
// it began goes again.
void EnginesAndLegsTest::newEngineOfABoatThatCannotBeRead()
{
    test::Fixture fixture;
    const qint32 boat = addPrimingBoat("I");
    // The damage comes after the boat has been stored, since addPrimingBoat has to write and
    // update that same table.
    test::damageTable(BARCOS);
    // addPrimingBoat left the boat in the buffer. Emptied, the buffer cannot stand in for the read
    // that is meant to fail.
    BARCOS.clear();
    GLOBALREQUEST = sys::InsertRecord;
    const ui::NewRecordValues values(MOTORES, [boat] { MOT::CODIDENT = boat; });
    test::WindowScript script;   // no form opens
    ui::callProcedure(engineForm);
    KELN_VERIFY_WINDOWS(script);
    // The caller sees an ordinary cancel, and the table holds no engine: the record added in
    // advance for the form has been removed again.
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(rows(MOTORES), 0);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
}

// The rule that an engine names a boat that is there cannot read the boat: the
// engine is not written, and the read says why rather than "must exist in Barcos".
void EnginesAndLegsTest::engineForABoatThatCannotBeReadIsRefusedByTheRead()
{
    test::Fixture fixture;
    const qint32 boat = addPrimingBoat("I");
    test::damageTable(BARCOS);
    // The insert goes straight to the table access, without a form. The engine number, propulsion
    // and fuel are given values an engine accepts, which leaves the link to the unreadable boat as
    // the reason for the refusal.
    MOTORES.clear();
    MOT::CODIDENT = boat;
    MOT::NROMOTOR = 1;
    MOT::TIPOMOTOR = "I";
    MOT::TIPOCOMB = "D";
    QCOMPARE(Access::MOTORES.Insert(), sys::Notify);
    QCOMPARE(rows(MOTORES), 0);
    // A single caption is expected, so the read error must not be followed by a second message
    // about the missing relation.
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Error de Retribución")});
}

// A leg added on the engine form starts from the engine as typed there, takes the
// boat's current counters, and is stored with the engine's number as typed.
void EnginesAndLegsTest::legAddedFromTheEngineForm()
{
    test::Fixture fixture;
    const qint32 boat = addPrimingBoat("P");
    const qint32 engine = regdata::addEngine(boat, 1);
    // addEngine left the engine in the buffer, so these values go into that record. The date and
    // the hours are stored, while the number and the initial distance are typed on the form later;
    // the leg must combine both sources.
    MOT::TIPOMOTOR = "P";
    MOT::FECINSTALA = db::dayNumber(2020, 6, 1);
    MOT::HORASINICIO = dec("10.15");
    QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
    test::WindowScript script;
    openEngine(script, engine, [&](ui::Window& e) {
        ui::FormWindow& form = asForm(e);
        // Changes the stored 1 to 2 without saving. The leg form then has to show 01/06/2020 and
        // 10.15 from the stored engine and 77.50 from the entry typed next.
        test::type(form, MOT::NROMOTOR, QStringLiteral("2"));
        test::type(form, MOT::KMINICIO, QStringLiteral("77.5"));
        regdata::showTab(form, QStringLiteral("Datos de la pata"));
        ui::ListPanel* legs = regdata::panelOf(e, PATAS);
        // The leg form's action is registered before the insert button is pressed, because the
        // form opens and closes within that click.
        script.then(legForm, [&](ui::Window& l) {
            ui::FormWindow& leg = asForm(l);
            QCOMPARE(l.windowTitle(), QStringLiteral("Ingresar datos de pata"));
            QCOMPARE(test::entry(leg, PAT::FECINSTALA)->text(), QStringLiteral("01/06/2020"));
            QCOMPARE(test::entry(leg, PAT::HORASINICIO)->text(), QStringLiteral("10.15"));
            QCOMPARE(test::entry(leg, PAT::KMINICIO)->text(), QStringLiteral("77.50"));
            test::type(leg, PAT::MARCA, QStringLiteral("Bravo"));
            test::click(l, QStringLiteral("OK"));
        });
        QTest::mouseClick(legs->insertButton(), Qt::LeftButton);
        QCOMPARE(legs->list().rowCount(), 1);
        QCOMPARE(MOT::NROMOTOR.get(), dec("2"));   // the engine form's record is back
        // The engine form is cancelled after its leg was saved. The leg has been written by its
        // own OK and stays, with the number 2 that was typed on the engine form but not stored for
        // the engine.
        test::click(e, QStringLiteral("Cancelar"));
    });
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(rows(PATAS), 1);
    Access::PATAS.SetRecordOrder();
    QCOMPARE(Access::PATAS.TryNext(), Benign);
    QCOMPARE(PAT::CODIDENTMOT.get(), engine);
    QCOMPARE(PAT::MARCA.get(), QStringLiteral("Bravo"));
    QCOMPARE(PAT::NROMOTOR.get(), dec("2"));
    // These come from the boat's stored counters, 310.45 and 9800.25; the engine in this test is
    // given no current readings of its own.
    QCOMPARE(PAT::HSACTUAL.get(), dec("310.45"));
    QCOMPARE(PAT::KMACTUALES.get(), dec("9800.25"));
}

// Builds an engine with two listed legs, one uninstalled leg, and four parts: one on the first
// leg, two on the second and one on the engine itself. Moving the highlight in the leg list must
// change the parts and the notes shown with it.
void EnginesAndLegsTest::legPartsFollowTheHighlightedLeg()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    MOT::TIPOMOTOR = "P";
    QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
    const qint32 first = regdata::addLeg(engine);
    PAT::OBSERV = "Pata de babor";
    QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
    const qint32 second = regdata::addLeg(engine);
    PAT::OBSERV = "Pata de estribor";
    QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
    regdata::addLeg(engine);
    PAT::FECBAJA = db::dayNumber(2021, 1, 1);   // uninstalled: not listed
    QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
    addPart(engine, first, 0, QStringLiteral("Hélice A"));
    addPart(engine, second, 0, QStringLiteral("Hélice B"));
    addPart(engine, second, 0, QStringLiteral("Ánodo B"));
    addPart(engine, 0, 0, QStringLiteral("Filtro"));
    // The last part added is still in the buffer. It is emptied so that the lists start from the
    // table and not from that part's links.
    PARTES.clear();
    test::WindowScript script;
    openEngine(script, engine, [&](ui::Window& e) {
        ui::FormWindow& form = asForm(e);
        regdata::showTab(form, QStringLiteral("Datos de la pata"));
        ui::ListPanel* legs = regdata::panelOf(e, PATAS);
        ui::ListPanel* legParts = nullptr;   // shown only: no buttons
        // The form has two lists over PARTES. The presence of an insert button tells them apart:
        // the list that follows the highlighted leg has none, the engine's own list has one.
        for (ui::ListPanel* p : e.findChildren<ui::ListPanel*>())
            if (&p->list().table() == &PARTES && !p->insertButton())
                legParts = p;
        QVERIFY(legParts);
        // Checked before column 3 is indexed, so that a shorter list fails the test here instead
        // of reading past the end.
        QVERIFY(legParts->list().columns().size() > 3);
        QCOMPARE(legParts->list().columns()[3].header, QStringLiteral("Nro. de Serie"));
        QCOMPARE(legs->list().rowCount(), 2);
        // Each change of the highlight is checked at once. Index 0 must show only "Hélice A", and
        // index 1 both parts of the second leg, in the order they were added.
        legs->list().setCurrentIndex(0);
        QCOMPARE(regdata::column(*legParts, 1), QStringList{"Hélice A"});
        legs->list().setCurrentIndex(1);
        QCOMPARE(regdata::column(*legParts, 1), (QStringList{"Hélice B", "Ánodo B"}));
        QVERIFY(e.findChild<QPlainTextEdit*>() != nullptr);
        // The notes box is looked for inside the leg panel and must hold the second leg's text, as
        // index 1 is still highlighted.
        bool notesShown = false;
        for (QPlainTextEdit* t : legs->findChildren<QPlainTextEdit*>())
            notesShown |= t->toPlainText() == QStringLiteral("Pata de estribor");
        QVERIFY(notesShown);
        // the engine's own parts: not those on its legs
        regdata::showTab(form, QStringLiteral("Partes del Motor"));
        // Without this flag the test would pass when no such list exists, because the comparison
        // inside the loop would not run at all.
        bool found = false;
        for (ui::ListPanel* p : e.findChildren<ui::ListPanel*>())
            if (&p->list().table() == &PARTES && p->insertButton()) {
                // All four parts carry this engine's number, so the engine link alone would list
                // four. Only "Filtro" has no leg, and it must be the only one shown.
                QCOMPARE(regdata::column(*p, 1), QStringList{"Filtro"});
                found = true;
            }
        QVERIFY(found);
    });
}

// The engine's plan lists the rows of no leg; a leg's rows show on the leg's form.
void EnginesAndLegsTest::planRowsOfEngineAndLeg()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 leg = regdata::addLeg(engine);
    // Both plan rows carry the same boat and engine and differ only in the leg, 0 against the
    // leg's number. Each form must therefore select by the leg link as well as by the engine.
    addPlanRow(boat, engine, 0, QStringLiteral("Cambio de aceite"));
    addPlanRow(boat, engine, leg, QStringLiteral("Aceite de la pata"));
    test::WindowScript script;
    openEngine(script, engine, [&](ui::Window& e) {
        regdata::showTab(asForm(e), QStringLiteral("Programa de Mantenimiento"));
        auto* plan = e.findChild<boats::PlanList*>();
        QCOMPARE(regdata::column(*plan, 0), QStringList{"Cambio de aceite"});
    });
    // The leg is read afresh after the engine form has closed, because the leg form opens on
    // whatever record the PATAS buffer holds.
    QVERIFY(regdata::readLeg(leg));
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(legForm, [&](ui::Window& l) {
        QCOMPARE(l.windowTitle(), QStringLiteral("Cambiar datos de pata"));
        regdata::showTab(asForm(l), QStringLiteral("Prog. de Mantenimiento"));
        auto* plan = l.findChild<boats::PlanList*>();
        QCOMPARE(regdata::column(*plan, 0), QStringList{"Aceite de la pata"});
        QCOMPARE(plan->list().headerGroup(4), QStringLiteral("Utima realización"));
    });
    ui::callProcedure(legForm);
}

// Each row describes two saves of the same engine. An empty path in "chosen" means that the
// picture button is not pressed in that save, so whatever changes then comes from OK alone.
void EnginesAndLegsTest::pictureRule_data()
{
    QTest::addColumn<QString>("attached");       // the engine's only attachment before
    QTest::addColumn<QStringList>("chosen");     // the path chosen in each of two saves (empty: none)
    QTest::addColumn<QStringList>("files");      // the attachments after, in record order
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QString>("picture");        // MOT:FOTO after
    QTest::newRow("a manual is never the picture") << "manual.pdf" << QStringList{"", ""}
                                                   << QStringList{"manual.pdf"} << QStringList{"Manual"} << "";
    // The first save adds a row for uno.jpg and the second puts dos.jpg into that row, so one
    // attachment is left and not two. Its text is built from the engine's brand, model and serial
    // number: "Volvo", "D3" and "SN-1" give "Motor Volvo D3 SN-1".
    QTest::newRow("two saves keep one picture row") << "" << QStringList{"uno.jpg", "dos.jpg"}
                                                    << QStringList{"dos.jpg"}
                                                    << QStringList{"Motor Volvo D3 SN-1"} << "dos.jpg";
    // The manual was there first and stays first in record order with its own text. Only the
    // picture's row goes from uno.jpg to dos.jpg.
    QTest::newRow("a manual beside the picture keeps its text")
        << "manual.pdf" << QStringList{"uno.jpg", "dos.jpg"} << QStringList{"manual.pdf", "dos.jpg"}
        << QStringList{"Manual", "Motor Volvo D3 SN-1"} << "dos.jpg";
    // the attachment stays as it was, the one row of its file: it is attached already
    QTest::newRow("a first photo becomes the picture")
        << "casco.jpg" << QStringList{"", ""} << QStringList{"casco.jpg"} << QStringList{"Manual"} << "casco.jpg";
}

// Saves the engine twice through its form, then compares all the stored attachments and the
// engine's picture field with the row. Each save opens the form anew, so the second one meets what
// the first has stored.
void EnginesAndLegsTest::pictureRule()
{
    QFETCH(QString, attached);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, files);
    QFETCH(QStringList, notes);
    QFETCH(QString, picture);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    MOT::MARCA = "Volvo";
    MOT::MODELO = "D3";
    MOT::NROSERIE = "SN-1";
    QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
    // The attachment is linked to both the boat and the engine and exists before the form first
    // opens. With an empty name the engine starts without attachments.
    if (!attached.isEmpty())
        regdata::addAttachment({{&FIB::CODIDENT, boat}, {&FIB::CODIDENTMOT, engine}}, attached,
                               QStringLiteral("Manual"));
    test::WindowScript script;
    for (const QString& path : chosen) {
        ui::setFileChooser([&](const ui::FileRequest& r) {
            // QCOMPARE contains a plain return, which would not compile in a lambda that returns a
            // string. The inner lambda gives it a void function to leave, and the chosen path is
            // returned even when the title does not match.
            [&] { QCOMPARE(r.title, QStringLiteral("Seleccione el archivo de imagen del motor")); }();
            return path;
        });
        openEngine(script, engine, [&](ui::Window& e) {
            ui::FormWindow& form = asForm(e);
            if (!path.isEmpty())
                QTest::mouseClick(regdata::buttonBeside(form, MOT::FOTO), Qt::LeftButton);
            test::click(e, QStringLiteral("OK"));
        });
        // Checked after each save, so a refused first save shows up here and not only in the final
        // comparison.
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    }
    QStringList storedFiles;
    QStringList storedNotes;
    for (const regdata::Attachment& a : regdata::attachments()) {
        storedFiles << a.file;
        storedNotes << a.notes;
        // Position 0 holds the boat and position 3 the engine. Both links must be set on every
        // attachment, on the rows the form has added as well as on the manual.
        QCOMPARE(a.links.value(0), boat);
        QCOMPARE(a.links.value(3), engine);
    }
    QCOMPARE(storedFiles, files);
    QCOMPARE(storedNotes, notes);
    // Read again from the table, so that the picture compared is the stored one and not what the
    // last form left in the buffer.
    QVERIFY(regdata::readEngine(engine));
    QCOMPARE(MOT::FOTO.get(), picture);
}

// Changes an engine's number on its form and checks that its own legs follow, while the leg of
// another engine keeps its number.
void EnginesAndLegsTest::renumberingAnEngineRenumbersItsLegs()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    const qint32 other = regdata::addEngine(boat, 2);
    // The list names the first engine twice, which gives it two legs with number 1; the other
    // engine gets one leg with number 2. Two legs on the renumbered engine show that the change
    // does not stop at the first.
    for (qint32 e : {engine, engine, other}) {
        regdata::addLeg(e);
        PAT::NROMOTOR = e == engine ? 1 : 2;
        QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
    }
    test::WindowScript script;
    openEngine(script, engine, [&](ui::Window& e) {
        test::type(asForm(e), MOT::NROMOTOR, QStringLiteral("3"));
        test::click(e, QStringLiteral("OK"));
    });
    QStringList numbers;
    // Record order is the order in which the legs were added, which makes the result predictable:
    // the two legs of the renumbered engine read 3 and 3, and the other engine's leg is still 2.
    // The loop ends at the first TryNext that is not Benign.
    Access::PATAS.SetRecordOrder();
    while (Access::PATAS.TryNext() == Benign)
        numbers << PAT::NROMOTOR.get().toString();
    QCOMPARE(numbers, (QStringList{"3", "3", "2"}));
}

// "yes" is the answer given to the questions, "part" adds a part to the engine, and "removed" is
// the expected outcome. The last row shows that a part prevents the removal before any answer can
// count.
void EnginesAndLegsTest::deleteRequest_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("part");
    QTest::addColumn<bool>("removed");
    QTest::newRow("No keeps the engine") << false << false << false;
    QTest::newRow("Yes removes it with its legs, plan and files") << true << false << true;
    QTest::newRow("a part refuses it") << true << true << false;
}

// Sends a delete request for an engine that has a leg, two plan rows and an attachment, beside a
// second engine with a leg of its own. No window may open; the outcome is read from the messages,
// the response and the row counts.
void EnginesAndLegsTest::deleteRequest()
{
    QFETCH(bool, yes);
    QFETCH(bool, part);
    QFETCH(bool, removed);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    // This second engine and its leg must survive each case. They are the 1 that remains in
    // MOTORES and in PATAS when the first engine goes.
    const qint32 kept = regdata::addEngine(boat, 2);
    const qint32 leg = regdata::addLeg(engine);
    regdata::addLeg(kept);
    addPlanRow(boat, engine, 0, QStringLiteral("Aceite"));
    addPlanRow(boat, engine, leg, QStringLiteral("Pata"));
    regdata::addAttachment({{&FIB::CODIDENT, boat}, {&FIB::CODIDENTMOT, engine}}, QStringLiteral("manual.pdf"),
                           QStringLiteral("Manual"));
    if (part)
        addPart(engine);
    test::WindowScript script;
    // Two answers are prepared because a Yes leads to a second question, the one that names what
    // goes too. With a part on the engine nothing should be asked, so no answer is prepared.
    if (!part)
        fixture.port().answer({yes, yes});
    // The helpers above have moved the engine buffer to the second engine. Reading the first one
    // back decides which record the request deletes.
    QVERIFY(regdata::readEngine(engine));
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(engineForm);
    QCOMPARE(script.opened(), QStringList());
    // a part refuses it before anything is asked; otherwise what goes is named
    if (part)
        QCOMPARE(fixture.port().captions(), QStringList{"Error de Integridad Referencial (Borrado)"});
    else if (yes)
        QCOMPARE(fixture.port().last().text,
                 QStringLiteral("Con el motor Motor 1 se eliminarán también:|1 archivo adjunto|2 tareas programadas|"
                                "1 pata|¿Desea eliminarlo igualmente?"));
    else
        QCOMPARE(fixture.port().captions(), QStringList{"Confirmar Borrado"});
    // The counts are all or nothing. On removal the engine takes its leg, both plan rows (its own
    // and the leg's) and its attachment with it, leaving 1, 1, 0 and 0; otherwise they stay at 2,
    // 2, 2 and 1.
    QCOMPARE(GLOBALRESPONSE.get(), removed ? sys::RequestCompleted : sys::RequestCancelled);
    // readEngine doubles as the check for existence: it has to fail once the engine has been
    // removed.
    QCOMPARE(regdata::readEngine(engine), !removed);
    QCOMPARE(rows(MOTORES), removed ? 1 : 2);
    QCOMPARE(rows(PATAS), removed ? 1 : 2);
    QCOMPARE(rows(PROGMANT), removed ? 0 : 2);
    QCOMPARE(rows(FOTOS), removed ? 0 : 1);
}

// Viewed, nothing is called and nothing written, but a file still opens.
void EnginesAndLegsTest::viewMode()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    regdata::addAttachment({{&FIB::CODIDENT, boat}, {&FIB::CODIDENTMOT, engine}}, QStringLiteral("manual.pdf"),
                           QStringLiteral("Manual"));
    QString opened;
    // Replaces the opening of files with a lambda that only records the path, so that no outside
    // program starts. It refers to a local variable and cleanup() resets only the file chooser,
    // which is why the test puts the default back itself after the form has closed.
    boats::setAttachmentOpener([&](QWidget*, const QString& path) { opened = path; });
    test::WindowScript script;
    openEngine(
        script, engine,
        [&](ui::Window& e) {
            ui::FormWindow& form = asForm(e);
            QCOMPARE(e.windowTitle(), QStringLiteral("Ver registro"));
            // Asks every list on the form to insert, directly and without going through a button.
            // The single prepared action is for the engine form, so an insert form opening here
            // would have none.
            for (ui::ListPanel* p : e.findChildren<ui::ListPanel*>())
                p->callForm(sys::InsertRecord);   // does nothing
            QVERIFY(!form.lookups().first()->button->isEnabled());
            regdata::showTab(form, QStringLiteral("Manuales y otras fotos e imágenes"));
            // On this tab the button opens the attachment's file even in view mode. The path
            // recorded must be the stored "manual.pdf".
            test::click(e, QStringLiteral("Editar"));
            test::click(e, QStringLiteral("OK"));
        },
        sys::ViewRecord);
    boats::setAttachmentOpener({});
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(opened, QStringLiteral("manual.pdf"));
    QVERIFY(fixture.port().isEmpty());
}

// Insert and Delete do nothing in the engine form's lists; the leg form's lists
// keep them: Insert opens the insert form, Delete asks first.
void EnginesAndLegsTest::listKeys()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    MOT::TIPOMOTOR = "P";
    QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
    const qint32 leg = regdata::addLeg(engine);
    // Parts and plan rows exist for both the engine and the leg, so that the lists have a row on
    // which Delete could act. Empty lists would stay quiet whatever the keys did.
    addPart(engine);
    addPart(engine, leg);
    addPlanRow(boat, engine, 0, QStringLiteral("Aceite"));
    addPlanRow(boat, engine, leg, QStringLiteral("Pata"));
    test::WindowScript script;
    openEngine(script, engine, [&](ui::Window& e) {
        QTabWidget* tabs = asForm(e).tabWidget();
        for (ui::ListPanel* p : e.findChildren<ui::ListPanel*>()) {
            // Brings the page that contains the panel to the front, so each list gets its keys
            // while it is on the visible tab, as it would from a user.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(p))
                    tabs->setCurrentIndex(i);
            p->list().setCurrentIndex(0);
            QTest::keyClick(p->list().tableView(), Qt::Key_Insert);
            QTest::keyClick(p->list().tableView(), Qt::Key_Delete);
        }
    });
    // The engine form is the only window opened so far, which shows that Insert did nothing in its
    // lists. The empty message port on the next line shows the same for Delete, which would have
    // asked first.
    QCOMPARE(script.opened(), QStringList{engineForm});
    QVERIFY(fixture.port().isEmpty());

    QVERIFY(regdata::readLeg(leg));
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(legForm, [&](ui::Window& l) {
        regdata::showTab(asForm(l), QStringLiteral("Prog. de Mantenimiento"));
        auto* plan = l.findChild<boats::PlanList*>();
        // Prepared before the Insert key is sent, since the form opens while that key is being
        // handled. The title shows that it opened to add a row, not to change the highlighted one.
        script.then(QStringLiteral("UpdateProgMant"), [&](ui::Window& row) {
            QCOMPARE(row.windowTitle(), QStringLiteral("Agregar tarea de mantenimiento programado"));
        });
        QTest::keyClick(plan->list().tableView(), Qt::Key_Insert);
        // The answer must be waiting before Delete is pressed, because the question comes up
        // within that keystroke. With No, the list still has its one row afterwards.
        fixture.port().answerNo();
        plan->list().setCurrentIndex(0);
        QTest::keyClick(plan->list().tableView(), Qt::Key_Delete);
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Confirmar Borrado"));
        QCOMPARE(plan->list().rowCount(), 1);
    });
    ui::callProcedure(legForm);
    KELN_VERIFY_WINDOWS(script);
    // Still the two rows prepared at the start: the insert form that was opened has left none
    // behind, and the refused deletion has removed none.
    QCOMPARE(rows(PROGMANT), 2);
}

// Uninstalling an engine on its form takes it off the boat form's list and frees
// its place; it is found in the uninstalled engines, and clearing its date there
// brings it back.
void EnginesAndLegsTest::uninstallingAnEngine()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    // The boat has room for one engine and gets one below. The insert button must therefore be
    // disabled when the boat form opens and enabled once the engine has an uninstall date.
    BAR::CANMOTORES = 1;
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Alondra";
    const qint32 engine = regdata::addEngine(boat, 1);
    QVERIFY(regdata::readBoat(boat));
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        regdata::showTab(asForm(w), QStringLiteral("Propulsión y equipos secundarios"));
        ui::ListPanel* engines = regdata::panelOf(w, MOTORES);
        QVERIFY(!engines->insertButton()->isEnabled());
        // Prepared now but used only when "Ver/Cambiar" is clicked on the highlighted engine; the
        // click returns after the form has closed, so the list can be checked on the line after
        // it.
        script.then(engineForm, [&](ui::Window& e) {
            test::type(asForm(e), MOT::FECBAJA, QStringLiteral("01/05/24"));
            test::click(e, QStringLiteral("OK"));
        });
        engines->list().setCurrentIndex(0);
        test::click(w, QStringLiteral("Ver/Cambiar"));
        QCOMPARE(engines->list().rowCount(), 0);
        QVERIFY(engines->insertButton()->isEnabled());
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(boatForm);

    script.then(QStringLiteral("BrowseMotoresDesinstalados"), [&](ui::Window& w) {
        auto& list = static_cast<ui::ListWindow&>(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Motores del Alondra"));
        QCOMPARE(list.list().rowCount(), 1);
        // The date typed as 01/05/24 on the engine form comes back from the store with its full
        // year.
        QCOMPARE(list.list().cellText(0, 4), QStringLiteral("01/05/2024"));
        QCOMPARE(list.list().headerGroup(4), QStringLiteral("Fecha"));
        QVERIFY(!list.insertButton());
        QVERIFY(!list.deleteButton());
        // This list has neither an insert nor a delete button, and the key must be ignored as
        // well: the engine is still there to be opened by "Cambiar" below, and the message port is
        // empty at the end.
        QTest::keyClick(list.list().tableView(), Qt::Key_Delete);
        script.then(engineForm, [&](ui::Window& e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Cambiar motor de propulsión"));
            test::type(asForm(e), MOT::FECBAJA, QString());
            QTest::keyClick(test::entry(asForm(e), MOT::FECBAJA), Qt::Key_Backspace);
            test::click(e, QStringLiteral("OK"));
        });
        test::click(w, QStringLiteral("Cambiar"));
        // With its date cleared the engine no longer belongs in this list, which must drop it as
        // soon as the form closes.
        QCOMPARE(list.list().rowCount(), 0);
    });
    ui::callProcedure(QStringLiteral("BrowseMotoresDesinstalados"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(regdata::readEngine(engine));
    // An uninstall date of 0 is what marks an engine as installed, so the engine is back where it
    // started.
    QCOMPARE(MOT::FECBAJA.get(), 0);
    QVERIFY(fixture.port().isEmpty());
}

// Only the current boat's legs that were themselves uninstalled, and whose engine
// is there.
void EnginesAndLegsTest::uninstalledLegs()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Alondra";
    const qint32 installed = regdata::addEngine(boat, 1);
    const qint32 gone = regdata::addEngine(boat, 2, db::dayNumber(2020, 1, 1));
    const qint32 foreign = regdata::addEngine(other, 1);
    const qint32 uninstalledDay = db::dayNumber(2023, 4, 2);
    // Adds a leg and completes it while it is still in the buffer. An uninstall date of 0 leaves
    // the leg installed, whatever the state of its engine.
    const auto leg = [&](qint32 engine, const char* brand, qint32 uninstalled) {
        regdata::addLeg(engine);
        PAT::MARCA = brand;
        PAT::FECBAJA = uninstalled;
        QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
    };
    // Of the six legs two qualify. "Propia" and "Retirada" have a date of their own and an engine
    // of this boat; that the second one's engine is uninstalled too makes no difference.
    // "Instalada" and "Del motor retirado" have no date, "Ajena" is on the other boat's engine,
    // and "Huérfana" names engine 99999, which does not exist.
    leg(installed, "Propia", uninstalledDay);
    leg(installed, "Instalada", 0);
    leg(gone, "Del motor retirado", 0);   // its engine left, the leg itself did not
    leg(gone, "Retirada", uninstalledDay);
    leg(foreign, "Ajena", uninstalledDay);
    leg(99999, "Huérfana", uninstalledDay);
    test::WindowScript script;
    script.then(QStringLiteral("BrowsePatasDesinstaladas"), [&](ui::Window& w) {
        auto& list = static_cast<ui::ListWindow&>(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Patas desinstaladas del Alondra"));
        QStringList brands;
        for (int r = 0; r < list.list().rowCount(); ++r)
            brands << list.list().cellText(r, 1);
        QCOMPARE(brands, (QStringList{"Propia", "Retirada"}));
        // The boat's name has to appear in one of the window's entry fields as well as in its
        // title.
        bool boatShown = false;
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            boatShown |= e->text() == QStringLiteral("Alondra");
        QVERIFY(boatShown);
    });
    ui::callProcedure(QStringLiteral("BrowsePatasDesinstaladas"));
}

// The rows combine the leg's stored number, whether the brand is typed, and what another station
// changes while the form is open. A stored "0" must stay 0 although the engine's number is 1,
// which shows that saving does not correct it.
void EnginesAndLegsTest::storedLegKeepsItsEngineNumber_data()
{
    QTest::addColumn<QString>("stored");   // the leg's number as stored
    QTest::addColumn<bool>("typed");       // OK after a change of the brand, or untouched
    QTest::addColumn<QString>("meanwhile");
    // the engine buffer holds another engine (the list read it last)
    QTest::newRow("its own, another engine in the buffer") << "1" << true << "";
    QTest::newRow("as an older program left it, untouched") << "0" << false << "";
    QTest::newRow("as an older program left it, typed") << "0" << true << "";
    // another station renumbers the leg, then the engine and its legs, while the
    // form is open: message 7, and the next OK leaves what it wrote
    QTest::newRow("renumbered elsewhere, untouched") << "1" << false << "leg";
    QTest::newRow("renumbered elsewhere, typed") << "1" << true << "leg";
    QTest::newRow("its engine renumbered elsewhere") << "1" << true << "engine";
}

// A stored leg keeps the number it holds: only a new leg takes its engine's, and an
// engine's form carries a number changed there to its legs. Opened from the list of
// uninstalled legs (whatever engine the engine buffer holds).
void EnginesAndLegsTest::storedLegKeepsItsEngineNumber()
{
    QFETCH(QString, stored);
    QFETCH(bool, typed);
    QFETCH(QString, meanwhile);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    GLO::NROINTERNO = boat;
    const qint32 first = regdata::addEngine(boat, 1);
    const qint32 second = regdata::addEngine(boat, 2);
    QList<qint32> legs;
    for (qint32 engine : {first, second}) {
        legs << regdata::addLeg(engine);
        // The first leg gets the number from the data row, which need not agree with its engine's
        // number 1. The second leg has 2, the value that would turn up if the numbers were mixed
        // up. Both have an uninstall date, without which the list would not show them.
        PAT::NROMOTOR = engine == first ? dec(qPrintable(stored)) : dec("2");
        PAT::FECBAJA = db::dayNumber(2022, 2, 2);
        QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
    }
    // Starts as the stored number and changes to 3 only if another station renumbers the leg
    // meanwhile.
    QString expected = stored;
    test::WindowScript script;
    script.then(QStringLiteral("BrowsePatasDesinstaladas"), [&](ui::Window& w) {
        auto& list = static_cast<ui::ListWindow&>(w);
        QCOMPARE(list.list().rowCount(), 2);
        list.list().bottom();   // the list has read the second engine's leg last
        list.list().setCurrentIndex(0);
        script.then(legForm, [&](ui::Window& l) {
            QCOMPARE(PAT::CODIDENTMOT.get(), first);
            // Points the engine buffer at the wrong engine on purpose. If OK took the leg's number
            // from that buffer, a leg stored with 1 or 0 would come out as 2.
            MOT::CODIDENTMOT = second;   // whatever the engine buffer holds meanwhile
            MOT::NROMOTOR = 2;
            if (typed)
                test::type(asForm(l), PAT::MARCA, QStringLiteral("Bravo"));
            if (!meanwhile.isEmpty()) {
                // The guards last only for this block, which plays the other station. They must be
                // gone before OK is clicked, so that the form goes on with its own records.
                const ui::InRecordsOf elsewhere(ui::RecordContext(0));
                const db::KeptFile keptLegs(Access::PATAS), keptEngines(Access::MOTORES);
                if (meanwhile == QLatin1String("engine")) {
                    // The engine's record is written directly and not through its form, so this
                    // test carries the new number to the leg itself in the lines after this
                    // branch.
                    MOT::CODIDENTMOT = first;
                    QCOMPARE(Access::MOTORES.TryFetch(MOT::PORCODINTERNO), Benign);
                    MOT::NROMOTOR = 3;
                    QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
                }
                PAT::CODIDENTPAT = legs.first();
                QCOMPARE(Access::PATAS.TryFetch(PAT::PORCODINTERNO), Benign);
                PAT::NROMOTOR = 3;
                QCOMPARE(Access::PATAS.Update(test::versionNow(Access::PATAS)), Benign);
                expected = QStringLiteral("3");
                // Drops anything the writes above may have reported, so that the count of 1
                // checked after OK refers to the form's own message.
                fixture.port().clear();
            }
            test::click(l, QStringLiteral("OK"));
            // The form stays open only when its first OK was refused. A form that has closed
            // already goes straight to the check below.
            if (l.isVisible()) {
                // the leg changed elsewhere: said, shown as stored now, and the next OK
                // writes the brand typed over it
                QCOMPARE(fixture.port().texts().size(), 1);
                // After the refusal the form shows the leg as stored now, so the brand typed
                // earlier is gone from the entry and has to be typed again.
                if (typed)
                    test::type(asForm(l), PAT::MARCA, QStringLiteral("Bravo"));
                test::click(l, QStringLiteral("OK"));
            }
            QVERIFY(!l.isVisible());
        });
        test::click(w, QStringLiteral("Cambiar"));
    });
    ui::callProcedure(QStringLiteral("BrowsePatasDesinstaladas"));
    KELN_VERIFY_WINDOWS(script);
    // The buffer is emptied and the leg fetched by its key, so what is compared comes from the
    // table and not from the form that has just closed.
    PATAS.clear();
    PAT::CODIDENTPAT = legs.first();
    QCOMPARE(Access::PATAS.TryFetch(PAT::PORCODINTERNO), Benign);
    QCOMPARE(PAT::CODIDENTMOT.get(), first);
    QCOMPARE(PAT::NROMOTOR.get(), dec(qPrintable(expected)));
    QCOMPARE(PAT::MARCA.get(), typed ? QStringLiteral("Bravo") : QString());
}

void EnginesAndLegsTest::uninstalledListsNeedACurrentBoat_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::newRow("engines") << "BrowseMotoresDesinstalados";
    QTest::newRow("legs") << "BrowsePatasDesinstaladas";
}

// Without a current boat neither list may open a window; one message explains why. Only its
// beginning is compared, so the rest of the text can differ between the two lists.
void EnginesAndLegsTest::uninstalledListsNeedACurrentBoat()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    GLO::NROINTERNO = 0;
    test::WindowScript script;
    ui::callProcedure(procedure);
    QCOMPARE(script.opened(), QStringList());
    QCOMPARE(fixture.port().texts().size(), 1);
    QVERIFY(fixture.port().last().text.startsWith(QStringLiteral("No hay una embarcación elegida")));
}

// The two lists show the uninstall date with different pictures, "@d06b" for engines and "@d06"
// for legs, so the picture is part of each row.
void EnginesAndLegsTest::uninstalledListsShowTheComponentAsItsPickList_data()
{
    QTest::addColumn<QString>("pickList");
    QTest::addColumn<QString>("uninstalled");
    QTest::addColumn<QString>("datePicture");
    QTest::newRow("engines") << "SelectMotores" << "BrowseMotoresDesinstalados" << "@d06b";
    QTest::newRow("legs") << "SelectPatas" << "BrowsePatasDesinstaladas" << "@d06";
}

// An engine or a leg that left the boat is shown as its pick list shows an installed
// one (headers, pictures, widths), with its uninstall date after, under "Fecha".
void EnginesAndLegsTest::uninstalledListsShowTheComponentAsItsPickList()
{
    QFETCH(QString, pickList);
    QFETCH(QString, uninstalled);
    QFETCH(QString, datePicture);
    test::Fixture fixture;
    GLO::NROINTERNO = regdata::addBoat(QStringLiteral("Alondra"));
    // Turns a list into one text per column, made of header, picture and width. Columns without
    // width are left out because the user does not see them. No engines or legs are stored, as
    // only the columns are compared.
    const auto shown = [](ui::Window& w) {
        QStringList columns;
        for (const ui::Column& c : static_cast<ui::ListWindow&>(w).list().columns())
            if (c.width > 0)
                columns << QStringLiteral("%1 %2 %3").arg(c.header, c.picture.text()).arg(c.width);
        return columns;
    };
    QStringList installed;
    test::WindowScript script;
    script.then(pickList, [&](ui::Window& w) {
        installed = shown(w);
        test::click(w, QStringLiteral("Cerrar"));
    });
    // This action compares against "installed", which the pick list's action fills, so the pick
    // list must be called first. The uninstalled list has to show the same columns in the same
    // order, plus one date column at the end.
    script.then(uninstalled, [&](ui::Window& w) {
        const QStringList columns = shown(w);
        QCOMPARE(columns.mid(0, columns.size() - 1), installed);
        QCOMPARE(columns.last(), QStringLiteral("Desinstalación %1 50").arg(datePicture));
        QCOMPARE(static_cast<ui::ListWindow&>(w).list().headerGroup(int(columns.size()) - 1), QStringLiteral("Fecha"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(pickList);
    ui::callProcedure(uninstalled);
    KELN_VERIFY_WINDOWS(script);
    // Makes sure that the comparison had something to compare: four visible columns were read from
    // the pick list.
    QCOMPARE(installed.size(), 4);
}

// The first column holds the form to open and, after a plus sign, an optional variant that says
// what gets added to the new record. Engine and boat have two variants each that must lead to the
// same question, since a part counts wherever below the new record it hangs.
void EnginesAndLegsTest::cancellingANewRecordWithParts_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("question");
    QTest::newRow("new engine with a part")
        << engineForm << "Cancelar ingreso de motor"
        << "Se cargaron repuestos para este motor o sus patas.|¿Desea eliminarlos junto con el motor?";
    QTest::newRow("new engine with a part on its leg")
        << engineForm + "+leg" << "Cancelar ingreso de motor"
        << "Se cargaron repuestos para este motor o sus patas.|¿Desea eliminarlos junto con el motor?";
    QTest::newRow("new leg with a part") << legForm << "Cancelar ingreso de pata"
                                         << "Se cargaron repuestos para esta pata.|¿Desea eliminarlos junto con la pata?";
    QTest::newRow("new boat with an engine in its sector")
        << boatForm + "+sector" << "Cancelar ingreso de embarcación"
        << "Se cargaron motores, accesorios o repuestos para esta embarcación.|"
           "¿Desea eliminarlos junto con la embarcación?";
    QTest::newRow("new boat with a secondary engine that has a part")
        << boatForm + "+secondary" << "Cancelar ingreso de embarcación"
        << "Se cargaron motores, accesorios o repuestos para esta embarcación.|"
           "¿Desea eliminarlos junto con la embarcación?";
}

// Parts restrict what they belong to: cancelling the new record asks whether they
// go with it. No keeps the form open; Yes leaves nothing of it behind.
void EnginesAndLegsTest::cancellingANewRecordWithParts()
{
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QString, question);
    test::Fixture fixture;
    // This boat, its engine and its part are there before the form opens and must all remain. They
    // also serve as the parents of the new engine and the new leg.
    const qint32 stays = regdata::addBoat(QStringLiteral("Gaviota"));
    const qint32 staysEngine = regdata::addEngine(stays, 1);
    addPart(staysEngine);
    // Splits the key at the plus sign: "UpdateMotores+leg" gives the form "UpdateMotores" and the
    // variant "leg". Without a plus sign the variant is empty.
    const QString procedure = form.section(QLatin1Char('+'), 0, 0);
    const QString variant = form.section(QLatin1Char('+'), 1);
    const int before = rows(PARTES);
    if (procedure == engineForm) {
        QVERIFY(regdata::readBoat(stays));
    } else if (procedure == legForm) {
        QVERIFY(regdata::readEngine(staysEngine));
    }
    // Both sets of starting values are prepared for every row. A new engine belongs to the boat
    // that stays and a new leg to the engine that stays; a new boat needs neither.
    const ui::NewRecordValues engineOfBoat(MOTORES, [stays] { MOT::CODIDENT = stays; });
    const ui::NewRecordValues legOfEngine(PATAS, [staysEngine] { PAT::CODIDENTMOT = staysEngine; });
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(procedure, [&](ui::Window& w) {
        // what the component forms would add for the new record meanwhile
        db::Table& own = asForm(w).table();
        // The helpers below write through the same global buffers as the form. Its record is saved
        // here and restored before Cancelar, so that the form cancels its own record as the user
        // left it.
        const db::Record typed = own.save();
        if (procedure == engineForm) {
            // The new record already has its number while the form is open, which is what lets
            // other records be linked to it before it is saved.
            const qint32 engine = qint32(MOT::CODIDENTMOT.get());
            addPart(engine, variant == "leg" ? regdata::addLeg(engine) : 0);
        } else if (procedure == legForm) {
            // The part is linked to the engine that stays as well as to the new leg. Cancelling
            // the leg must take this part and leave the engine with its earlier one.
            addPart(staysEngine, qint32(PAT::CODIDENTPAT.get()));
        } else {
            const qint32 boat = qint32(BAR::CODIDENT.get());
            if (variant == "sector") {
                // Gives the new boat a sector, an engine in that sector and a leg on the engine,
                // but no part. The engine depends on the boat and on the sector, so the removal
                // has to deal with both links and still leave nothing.
                const qint32 sector = addSector(boat, QStringLiteral("Sala de máquinas"));
                regdata::addEngine(boat, 1);
                MOT::CODIDENTSECTO = sector;
                QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
                regdata::addLeg(qint32(MOT::CODIDENTMOT.get()));
            } else {
                const qint32 secondary = regdata::addSecondaryEngine(boat, regdata::addClass(QStringLiteral("Generador")));
                // Linked only to the secondary engine, with 0 for engine and leg, so the part can
                // be found only by way of the boat's secondary engines.
                addPart(0, 0, secondary);
            }
        }
        own.restore(typed);
        // No is given first and must leave the form open with everything in place, or the second
        // Cancelar would have nothing to ask about. Each answer is queued before its click because
        // the question is asked while the click is handled.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().caption, caption);
        QCOMPARE(fixture.port().last().text, question);
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(procedure);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    KELN_VERIFY_WINDOWS(script);
    // what was there before, and nothing else
    QCOMPARE(rows(BARCOS), 1);
    // Only the engine of the boat that stays is left. The zeros below cover the leg, sector and
    // secondary engine that some rows added, and the parts are back to the number counted before
    // the form opened.
    QCOMPARE(rows(MOTORES), 1);
    QCOMPARE(rows(PATAS), 0);
    QCOMPARE(rows(PARTES), before);
    QCOMPARE(rows(SECTORES), 0);
    QCOMPARE(rows(MOTORSEC), 0);
}

// A program killed at every step of the Yes that removes a new engine with its leg
// and parts leaves all of them or none; the next start removes what its form had
// added, parts and all, and nothing of another boat.
void EnginesAndLegsTest::killedCancelLeavesAllOrNothing()
{
    int none = 0;
    int all = 0;
    // Sets up the store before each run and returns the arguments for the worker: the folder to
    // work in and the number of the boat that gets the new engine. The other boat, with an engine
    // and a part, is there to show that nothing of it is touched.
    const auto prepare = [](test::Fixture& fixture) {
        const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
        addPart(regdata::addEngine(other, 1));
        const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
        return QStringList{fixture.folder(), QString::number(boat)};
    };
    // Looks at what a run left behind. One engine means the removal took effect: only the other
    // boat's engine and part remain. Two engines mean that it did not, and then the new engine's
    // leg and both its parts must be there too, 3 parts in all. Any mixture fails.
    const auto check = [&](test::Fixture& fixture, bool finished) {
        const int engines = rows(MOTORES);
        if (engines == 1) {
            ++all;
            QCOMPARE(rows(PATAS), 0);
            QCOMPARE(rows(PARTES), 1);
        } else {
            ++none;
            QCOMPARE(engines, 2);
            QCOMPARE(rows(PATAS), 1);
            QCOMPARE(rows(PARTES), 3);
        }
        // the next start
        QCOMPARE(db::removePreAddedLeftovers(), engines == 1 ? 0 : 1);
        // From here on the expected state is the same for both outcomes. If the kill left the new
        // engine, the clean-up at the next start has removed it with its leg and two parts; both
        // boats and the other boat's engine and part remain.
        QCOMPARE(rows(MOTORES), 1);
        QCOMPARE(rows(PATAS), 0);
        QCOMPARE(rows(PARTES), 1);
        QCOMPARE(rows(BARCOS), 2);
        QVERIFY(fixture.port().isEmpty());
        // A worker that ran to its end must have completed the removal, so finding two engines is
        // accepted only after a kill.
        if (finished)
            QCOMPARE(engines, 1);
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("cancel_kill_worker"), prepare, check, 30));
    QVERIFY(none >= 4);   // killed after each removal and before the commit
    // Just one run may show the removal done. As a finished run has to show it, a killed run that
    // did so too would bring the count to 2.
    QCOMPARE(all, 1);
}

KELN_TEST_MAIN(EnginesAndLegsTest)
#include "tst_engines_and_legs.moc"

// The boat's usual crew and the crew positions, driven as a user drives them: a
// person chosen from the crew pool, a position from the drop list or typed anew,
// the level copied as a row is saved, and a position's delete reaching every crew.
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/drop_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/records.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using sys::Benign;

namespace {

// Names the windows go by: callProcedure opens one by its name, and a script step is matched to a
// window by the same text, so a changed letter breaks both.
const QString crewList = QStringLiteral("BrowseTripuxDef");
const QString crewForm = QStringLiteral("Tripxdef:Ficha");
const QString positionList = QStringLiteral("BrowseCargosDefinidos");
const QString positionForm = QStringLiteral("Cargos:Ficha");

// Clears the record buffer first so nothing from the last person added is carried over. The
// person's number is read back after Insert, which is what assigns it; 0 stands for a refused
// insert.
qint32 addPerson(const QString& name, const QString& photo = {})
{
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = name;
    TRI::HABINAU = QStringLiteral("Timonel");
    TRI::FOTO = photo;
    TRI::SEXO = "F";
    return Access::TRIPULANTES.Insert() == Benign ? qint32(TRI::CODIDENTTRIPU.get()) : 0;
}

// Works as addPerson does. The number returned is what a crew row stores in TPF::CARGO, where 0
// means no position.
qint32 addPosition(const QString& name, int level)
{
    CARGOS.clear();
    CTP::DESCARGO = name;
    CTP::NIVEL = level;
    return Access::CARGOS.Insert() == Benign ? qint32(CTP::CARGO.get()) : 0;
}

// The boat every window of the test works on.
void makeCurrent(qint32 boat)
{
    // A QVERIFY in a helper returns from the helper alone: the failure is recorded, but the
    // calling test runs on. boatNumbered is asked for the same boat several times in one test, so
    // it has to hold for a boat already there.
    QVERIFY(test::boatNumbered(boat));
    GLO::NROINTERNO = boat;
}

// The level is passed in rather than read from the position, because a crew row keeps its own
// copy. Callers give the level the position has at that moment, so a later change of the position
// can be told from a change of the row.
void addDefault(qint32 boat, qint32 person, qint32 position, int level)
{
    QVERIFY(test::boatNumbered(boat));
    TRIPXDEF.clear();
    TPF::CODIDENT = boat;
    TPF::CODIDENTTRIPU = person;
    TPF::CARGO = position;
    TPF::NIVEL = level;
    QCOMPARE(Access::TRIPXDEF.Insert(), Benign);
}

// Every default crew row as "boat:person:position:level", in stored order.
QStringList defaults()
{
    // Walks the whole file, across boats, until TryNext no longer answers Benign. It clears and
    // reuses the TRIPXDEF buffer, so values a caller had set there are gone afterwards.
    QStringList out;
    TRIPXDEF.clear();
    Access::TRIPXDEF.SetRecordOrder();
    while (Access::TRIPXDEF.TryNext() == Benign)
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(TPF::CODIDENT.get())
                   .arg(TPF::CODIDENTTRIPU.get())
                   .arg(TPF::CARGO.get())
                   .arg(TPF::NIVEL.get());
    return out;
}

// The casts here are unchecked: the caller knows the kind of window from the name its script step
// was queued under.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// Meant for the crew list, where column 0 is the person and column 2 the position. A row without a
// position ends in a bare bar, as in "Benitez, Beto|".
QStringList rows(ui::Window& w)
{
    ui::BrowseList& l = asList(w).list();
    QStringList out;
    for (int row = 0; row < l.rowCount(); ++row)
        out << l.cellText(row, 0).trimmed() + QLatin1Char('|') + l.cellText(row, 2).trimmed();
    return out;
}

// Picks a person of the crew pool by name, from the form's button.
void choosePerson(test::WindowScript& script, const QString& name)
{
    // This queues a step and does nothing yet. Windows open inside one another, so steps are
    // queued in the order the windows open: the form's step comes first, then this one for the
    // pool its button opens.
    script.then(QStringLiteral("BrowseTripulantes"), [name](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        for (int row = 0; row < l.rowCount(); ++row)
            if (l.cellText(row, 0).trimmed() == name)
                l.setCurrentIndex(row);
        // Clicked whether or not a row matched, so the name has to be in the pool; otherwise the
        // row already current would be taken.
        test::click(w, QStringLiteral("&Seleccionar"));
    });
}

// The control bound to TPF::CARGO wraps the combo box, which is asked for anew at each call
// because every form opened has its own.
QComboBox* positions(ui::Window& f)
{
    return ui::dropListBox(*asForm(f).control(TPF::CARGO));
}

void choosePosition(ui::Window& f, const QString& name)
{
    QComboBox* box = positions(f);
    // findText answers -1 for a name not in the list, and setCurrentIndex(-1) would quietly empty
    // the box, hence the check.
    const int at = box->findText(name);
    QVERIFY(at >= 0);
    box->setCurrentIndex(at);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand to make the form react as it would to a real choice.
    emit box->activated(at);
}

} // namespace

// Each test starts with its own Fixture and sets the boat with makeCurrent before a window opens.
// Steps are then queued, callProcedure runs them, and the stored rows are read once it has
// returned.
class DefaultCrewWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void withoutPositionLevelZeroFirst();
    void samePersonTwice();
    void levelTakenOnlyWhenChosen();
    void typedPositionAddedThroughItsForm();
    void positionTypedAnotherWayIsTheStoredOne_data();
    void positionTypedAnotherWayIsTheStoredOne();
    void positionGoneBeforeAceptar();
    void deletingAPositionLeavesEveryCrew_data();
    void deletingAPositionLeavesEveryCrew();
    void chooseOnlyWhenPicking();
};

// Adds Ana with a position of level 3 and then Beto with none. The list goes by level, so Beto's 0
// comes above Ana's 3 although he was added second.
void DefaultCrewWindowsTest::withoutPositionLevelZeroFirst()
{
    test::Fixture fixture;
    makeCurrent(7);
    addPerson(QStringLiteral("Alvarez, Ana"));
    addPerson(QStringLiteral("Benitez, Beto"), QStringLiteral("beto.jpg"));
    // Stays unchosen on purpose: it heads the drop list, so a form that took the first entry by
    // itself would give Beto level 1 instead of 0.
    addPosition(QStringLiteral("Capitán"), 1);
    const qint32 sailor = addPosition(QStringLiteral("Marinero"), 3);
    test::WindowScript script;
    script.then(crewList, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Tripulación por defecto"));
        // The click comes back once the form it opened has closed, so both people are stored by
        // the time the rows are compared.
        test::click(w, QStringLiteral("&Agregar"));
        test::click(w, QStringLiteral("&Agregar"));
        QCOMPARE(rows(w), QStringList({"Benitez, Beto|", "Alvarez, Ana|Marinero"}));
    });
    script.then(crewForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Agregar navegante habitual"));
        QCOMPARE(positions(f)->itemText(0), QStringLiteral("Capitán"));   // by name
        // The form's first lookup is the person's. Its click returns after the pool window has
        // closed, and the step then goes on with the position.
        asForm(f).lookups().front()->button->click();
        choosePosition(f, QStringLiteral("Marinero"));
        test::click(f, QStringLiteral("Aceptar"));
    });
    choosePerson(script, QStringLiteral("Alvarez, Ana"));
    script.then(crewForm, [&](ui::Window& f) {
        asForm(f).lookups().front()->button->click();
        // the person's photo shows once chosen
        QVERIFY(!f.findChild<ui::ImageBox*>(QStringLiteral("photo"))->isHidden());
        test::click(f, QStringLiteral("Aceptar"));
    });
    choosePerson(script, QStringLiteral("Benitez, Beto"));
    ui::callProcedure(crewList);
    KELN_VERIFY_WINDOWS(script);
    // Neither save may raise a message, not even the one without a position. The texts are joined
    // into the failure output so that an unexpected one can be read there.
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
    // Stored order is the order of adding, unlike the list's: Ana is person 1 with the sailor's
    // level 3, Beto is person 2 with position and level 0.
    QCOMPARE(defaults(), QStringList({QStringLiteral("7:1:%1:3").arg(sailor), "7:2:0:0"}));
}

// The same person may stand twice in one boat's crew: the second row is stored like the first, and
// neither replaces the other.
void DefaultCrewWindowsTest::samePersonTwice()
{
    test::Fixture fixture;
    makeCurrent(7);
    const qint32 ana = addPerson(QStringLiteral("Alvarez, Ana"));
    addDefault(7, ana, 0, 0);
    addDefault(8, addPerson(QStringLiteral("Otro barco")), 0, 0);
    test::WindowScript script;
    script.then(crewList, [&](ui::Window& w) {
        QCOMPARE(rows(w), QStringList{"Alvarez, Ana|"});   // the current boat's only
        test::click(w, QStringLiteral("&Agregar"));
        QCOMPARE(rows(w), QStringList({"Alvarez, Ana|", "Alvarez, Ana|"}));
    });
    script.then(crewForm, [&](ui::Window& f) {
        asForm(f).lookups().front()->button->click();
        test::click(f, QStringLiteral("Aceptar"));
    });
    choosePerson(script, QStringLiteral("Alvarez, Ana"));
    ui::callProcedure(crewList);
    KELN_VERIFY_WINDOWS(script);
    // Two rows for Ana on boat 7 and the one on boat 8, which the list did not show.
    QCOMPARE(defaults().size(), 3);
}

// A position's new level reaches a row only as its position is chosen in it again:
// saved as it is, the row keeps the level it recorded.
void DefaultCrewWindowsTest::levelTakenOnlyWhenChosen()
{
    test::Fixture fixture;
    makeCurrent(7);
    const qint32 ana = addPerson(QStringLiteral("Alvarez, Ana"));
    const qint32 beto = addPerson(QStringLiteral("Benitez, Beto"));
    const qint32 cook = addPosition(QStringLiteral("Cocinero"), 2);
    const qint32 mate = addPosition(QStringLiteral("Contramaestre"), 4);
    // Ana's row is stored before Beto's, but at level 4 against his 2 she is listed below him.
    // That makes stored order and listed order differ from the start.
    addDefault(7, ana, mate, 4);
    addDefault(7, beto, cook, 2);
    test::WindowScript script;
    script.then(positionList, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Puestos y funciones "));
        QCOMPARE(asList(w).list().cellText(0, 2), QStringLiteral("Cocinero"));
        test::click(w, QStringLiteral("&Cambiar"));   // the cook goes up to level 9
        // The list goes by level: the cook's 2 stood above the mate's 4, and his 9 now puts him
        // below. By name he would have stayed first.
        QCOMPARE(asList(w).list().cellText(0, 2), QStringLiteral("Contramaestre"));
    });
    script.then(positionForm, [&](ui::Window& f) {
        test::type(asForm(f), CTP::NIVEL, QStringLiteral("9"));
        test::click(f, QStringLiteral("Aceptar"));
    });
    ui::callProcedure(positionList);
    KELN_VERIFY_WINDOWS(script);

    // The first run has been verified, so the same script takes the steps of the second. The two
    // crewForm steps are used in turn, one for each click on "&Cambiar".
    script.then(crewList, [&](ui::Window& w) {
        QCOMPARE(rows(w), QStringList({"Benitez, Beto|Cocinero", "Alvarez, Ana|Contramaestre"}));
        test::click(w, QStringLiteral("&Cambiar"));   // Beto, saved again as he is
        QCOMPARE(rows(w), QStringList({"Benitez, Beto|Cocinero", "Alvarez, Ana|Contramaestre"}));
        // Beto's row still holds 2 although the position itself is now at 9: saving the form did
        // not fetch the level again.
        QCOMPARE(defaults(), QStringList({QStringLiteral("7:%1:%2:4").arg(ana).arg(mate),
                                          QStringLiteral("7:%1:%2:2").arg(beto).arg(cook)}));
        test::click(w, QStringLiteral("&Cambiar"));   // Beto, his position chosen again
        QCOMPARE(rows(w), QStringList({"Alvarez, Ana|Contramaestre", "Benitez, Beto|Cocinero"}));
    });
    script.then(crewForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Cambiar navegante habitual"));
        QCOMPARE(positions(f)->currentText(), QStringLiteral("Cocinero"));
        test::click(f, QStringLiteral("Aceptar"));
    });
    // The box already shows Cocinero, so another position is chosen first and then this one again;
    // that makes it a real change and back.
    script.then(crewForm, [&](ui::Window& f) {
        choosePosition(f, QStringLiteral("Contramaestre"));
        choosePosition(f, QStringLiteral("Cocinero"));
        test::click(f, QStringLiteral("Aceptar"));
    });
    ui::callProcedure(crewList);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(defaults(), QStringList({QStringLiteral("7:%1:%2:4").arg(ana).arg(mate),
                                      QStringLiteral("7:%1:%2:9").arg(beto).arg(cook)}));
}

void DefaultCrewWindowsTest::typedPositionAddedThroughItsForm()
{
    test::Fixture fixture;
    makeCurrent(7);
    const qint32 ana = addPerson(QStringLiteral("Alvarez, Ana"));
    addPosition(QStringLiteral("Capitán"), 1);
    test::WindowScript script;
    script.then(crewForm, [&](ui::Window& f) {
        asForm(f).lookups().front()->button->click();
        QComboBox* box = positions(f);
        box->setFocus();
        test::typeText(box->lineEdit(), QStringLiteral("Navegante"));
        test::click(f, QStringLiteral("Aceptar"));
    });
    choosePerson(script, QStringLiteral("Alvarez, Ana"));
    script.then(positionForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Agregando un Registro"));
        test::type(asForm(f), CTP::DESCARGO, QStringLiteral("Navegante"));
        test::type(asForm(f), CTP::NIVEL, QStringLiteral("5"));
        test::click(f, QStringLiteral("Aceptar"));
    });
    // The form is opened without its list, so the test sets the request the list would have
    // passed. It has to be set before callProcedure, and the outcome is read from GLOBALRESPONSE
    // afterwards.
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(crewForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(Access::CARGOS.Records(), 2);
    // The new position gets number 2, after Capitán's 1, and the level 5 typed in its form is
    // copied into the crew row in the same save.
    QCOMPARE(defaults(), QStringList{QStringLiteral("7:%1:2:5").arg(ana)});
}

void DefaultCrewWindowsTest::positionTypedAnotherWayIsTheStoredOne_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("in capitals, without its accent") << QStringLiteral("CAPITAN DE YATE");
    QTest::newRow("blanks around and doubled") << QStringLiteral("  capitán  de  yate ");
    QTest::newRow("a no-break space") << QStringLiteral("Capitán\u00A0de yate");
    QTest::newRow("what prints as nothing") << QStringLiteral("\uFEFFCapi\u200Btán de\u00AD yate");
}

// A position typed in other letters, accents or blanks, or with what prints as
// nothing, is the stored one of that name: chosen with its level, no new position.
void DefaultCrewWindowsTest::positionTypedAnotherWayIsTheStoredOne()
{
    QFETCH(QString, typed);
    test::Fixture fixture;
    makeCurrent(7);
    const qint32 ana = addPerson(QStringLiteral("Alvarez, Ana"));
    const qint32 captain = addPosition(QStringLiteral("Capitán de yate"), 1);
    // A shorter name that begins the same way, with another level: a match on the beginning alone
    // would give this number and level 2 instead of the captain's 1.
    addPosition(QStringLiteral("Capitán"), 2);
    test::WindowScript script;
    script.then(crewForm, [&](ui::Window& f) {
        asForm(f).lookups().front()->button->click();
        QComboBox* box = positions(f);
        box->setFocus();
        test::typeText(box->lineEdit(), typed);
        test::click(f, QStringLiteral("Aceptar"));
    });
    choosePerson(script, QStringLiteral("Alvarez, Ana"));
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(crewForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // Still the two positions added above; no step for the position form is queued either, since
    // the typed text has to be found without it.
    QCOMPARE(Access::CARGOS.Records(), 2);
    QCOMPARE(defaults(), QStringList{QStringLiteral("7:%1:%2:1").arg(ana).arg(captain)});
}

void DefaultCrewWindowsTest::positionGoneBeforeAceptar()
{
    test::Fixture fixture;
    makeCurrent(7);
    const qint32 pilot = addPosition(QStringLiteral("Piloto"), 2);
    test::WindowScript script;
    script.then(crewForm, [&](ui::Window& f) {
        choosePosition(f, QStringLiteral("Piloto"));
        // The record is fetched into the buffer by its number first, because the delete works on
        // the record held there.
        CARGOS.clear();
        CTP::CARGO = pilot;
        QCOMPARE(Access::CARGOS.Fetch(CTP::PORCARGO), Benign);
        QCOMPARE(Relate::CARGOS.Delete(false), Benign);   // from another window, meanwhile
        test::click(f, QStringLiteral("Aceptar"));
        QVERIFY(f.isVisible());
        // The list holds just this text, so the delete itself asked nothing. The form stays open,
        // and no crew row is stored.
        QCOMPARE(fixture.port().texts(), QStringList{"Debe definir un cargo válido"});
    });
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(crewForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(defaults(), QStringList());
}

void DefaultCrewWindowsTest::deletingAPositionLeavesEveryCrew_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps it") << false;
    QTest::newRow("Yes deletes it with its crew rows") << true;
}

void DefaultCrewWindowsTest::deletingAPositionLeavesEveryCrew()
{
    QFETCH(bool, yes);
    test::Fixture fixture;
    makeCurrent(7);
    const qint32 ana = addPerson(QStringLiteral("Alvarez, Ana"));
    const qint32 cook = addPosition(QStringLiteral("Cocinero"), 2);
    const qint32 mate = addPosition(QStringLiteral("Contramaestre"), 4);
    // The cook is in two crews, on boats 7 and 8, while the current boat is 7. The count of 2 in
    // the question and the rows left over show that the delete reaches past the current boat.
    addDefault(7, ana, cook, 2);
    addDefault(8, ana, cook, 2);
    addDefault(8, ana, mate, 4);
    const QStringList before = defaults();
    // Two answers are queued, but a No to the first question ends the matter, so the second is
    // asked only in the Yes case.
    fixture.port().answer({yes, yes});
    test::WindowScript script;
    // Acts on the row the list opens on, the cook, whose level 2 comes before the mate's 4.
    script.then(positionList, [&](ui::Window& w) { test::click(w, QStringLiteral("&Borrar")); });
    ui::callProcedure(positionList);
    KELN_VERIFY_WINDOWS(script);
    // message 9 first, then the usual crew rows that go with it
    QCOMPARE(fixture.port().captions(),
             yes ? QStringList({"Confirmar Borrado", "Eliminar puesto"}) : QStringList{"Confirmar Borrado"});
    if (yes)
        QCOMPARE(fixture.port().last().text, QStringLiteral("Con el puesto Cocinero se eliminarán también:|"
                                                            "2 navegantes habituales|¿Desea eliminarlo igualmente?"));
    QCOMPARE(Access::CARGOS.Records(), yes ? 1 : 2);
    QCOMPARE(defaults(), yes ? QStringList{QStringLiteral("8:%1:%2:4").arg(ana).arg(mate)} : before);
}

void DefaultCrewWindowsTest::chooseOnlyWhenPicking()
{
    test::Fixture fixture;
    makeCurrent(7);
    addPosition(QStringLiteral("Capitán"), 1);
    for (const QString& list : {crewList, positionList}) {
        for (int request : {int(sys::NoRequest), int(sys::SelectRecord)}) {
            bool shown = false;
            test::WindowScript script;
            // Read while the window is open, as the button is gone once it closes. isHidden tells
            // whether the button itself was hidden, whatever the state of its parents.
            script.then(list, [&](ui::Window& w) { shown = !asList(w).selectButton()->isHidden(); });
            GLOBALREQUEST = request;
            ui::callProcedure(list);
            // Checked before shown, which starts as false and would otherwise pass for NoRequest
            // even if the step had not run.
            KELN_VERIFY_WINDOWS(script);
            QCOMPARE(shown, request == sys::SelectRecord);
        }
    }
}

// The .moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
KELN_TEST_MAIN(DefaultCrewWindowsTest)
#include "tst_default_crew_windows.moc"

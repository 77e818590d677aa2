// The boat form, driven through its window: the boat list's form (UpdateBarcos)
// and the current boat's (MiBarco).
#include "boats/attachments.h"
#include "testsupport/version_now.h"
#include "platform/db/delete_plan.h"
#include "boats/edited_boat.h"
#include "platform/db/calendar.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "register_data.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/kill_steps.h"
#include "testsupport/stored_rows.h"
#include "testsupport/test_main.h"
#include "testsupport/window_script.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <optional>

using regdata::asForm;
using regdata::dec;
using sys::Benign;

namespace {

// The same name queues a window step and starts the procedure; the two must agree, or the step
// would wait for a window that does not come.
const QString boatForm = QStringLiteral("UpdateBarcos");

void writeSettings(qint32 boat, const QString& name)
{
    // The record is built in the shared buffer, so it is emptied first; fields not set here, such
    // as the owner, are stored blank. The unit "mn" lets a later test see that saving a default
    // boat keeps the other settings.
    INICIAL.clear();
    INI::NROINTERNO = boat;
    INI::NOMBRE = name;
    INI::UNIDISTAN = "mn";
    QCOMPARE(Access::INICIAL.Insert(), Benign);
}

struct Settings {
    // The boat starts at -1 and not at 0, so "no settings record found" can be told from "a record
    // that names no boat".
    qint32 boat = -1;
    QString name;
    QString owner;
    QString unit;
    int records = 0;
};

// Reads the first settings record in record order and copies it out of the buffer, so later reads
// do not change what a test compares. With an empty file it returns the defaults and a count of 0.
Settings settings()
{
    Settings s;
    // The count is taken before the record is read and passed on in the assignment below, because
    // that assignment replaces the whole structure.
    s.records = int(Access::INICIAL.Records());
    Access::INICIAL.SetRecordOrder();
    if (Access::INICIAL.TryNext() == Benign)
        s = {qint32(INI::NROINTERNO.get()), INI::NOMBRE.get(), INI::PROPIETARIO.get(), INI::UNIDISTAN.get(), s.records};
    return s;
}

void makeCurrent(qint32 boat, const QString& name)
{
    // The owner and picture are set to values no boat in these tests has, so a test can tell
    // whether a save refreshed the current boat's globals or left them alone.
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = name;
    GLO::PROPIETARIO = "Dueño anterior";
    GLO::IMAGEN = "anterior.jpg";
}

// Asks whether the control itself was hidden, not whether it is on screen. A field on a tab that
// is not in front is invisible to the user but still counts as shown here.
bool shown(ui::FormWindow& form, const db::Field& field)
{
    return !form.control(field)->widget()->isHidden();
}

QPlainTextEdit* text(ui::FormWindow& form, const db::Field& field)
{
    // The cast gives null when the field's control is not a multi-line editor, so this fits only
    // fields such as the notes.
    return qobject_cast<QPlainTextEdit*>(form.control(field)->widget());
}

} // namespace

class BoatFormTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test. The chooser and the opener are shared by the whole program and hold
    // lambdas that refer to a test's local variables, so both are taken out before the next test
    // starts.
    void cleanup() { ui::setFileChooser({}); boats::setAttachmentOpener({}); }
    void insertWithAllTabs();
    void changeOfOneField();
    void viewMode();
    void deleteRequest_data();
    void deleteRequest();
    void whatGoesWithTheBoat();
    void refusedSaveWritesNothingElse();
    void photoOnAFullDiskSaysWhatIsNotSaved();
    void killedSaveWritesAllOrNothing();
    void untickedBoxLeavesTheDefaultBoat();
    void cancelledNewBoatLeavesNothing();
    void mooringClub_data();
    void mooringClub();
    void clubFollowsItsPlace();
    void sailAreaFollowsTheType();
    void engineCount();
    void componentListsShowTheBoatsInstalledRows();
    void cancellingANewBoatWithAccessories();
    void newBoatWithAnEngineAsksBeforeItGoes_data();
    void newBoatWithAnEngineAsksBeforeItGoes();
    void attachmentAddedFromTheTab();
    void pictureFromTheFirstAttachment();
    void currentBoatForm();
    void sheetOpensItsOwnFileAfterAComponentForm_data();
    void sheetOpensItsOwnFileAfterAComponentForm();
    void currentBoatFormOnceAtATime();
    void currentBoatFormKeepsItsBoatWhileAway();
    void currentBoatFormBesideTheBoatList_data();
    void currentBoatFormBesideTheBoatList();
    void notesKeptWhole();
    void changeLostToAnotherStationComesBack();
    void deletedTypeShowsEmpty();
};

namespace {

// "Club de amarras:", which shows the boat's mooring place by its name.
ui::FieldControl* clubControl(ui::FormWindow& form)
{
    // The club is searched by its prompt because the tests have no named field for it: it displays
    // the name of a place, while the boat itself stores the place's number. A control without a
    // prompt is passed over, and null is returned when none matches.
    for (ui::FieldControl* c : form.controls())
        if (c->prompt() && c->prompt()->text() == QStringLiteral("Club de amarras:"))
            return c;
    return nullptr;
}

void typeClub(ui::FormWindow& form, const QString& club)
{
    ui::FieldControl* c = clubControl(form);
    QVERIFY(c);
    // The control supplies its own field, which is what the typing helper needs to find the entry.
    test::type(form, c->field(), club);
}

} // namespace

// Fills in a new boat over the tabs of the form, saves once and then checks four results of that
// single OK: the boat's row, the place made for its club, its picture row, and the settings with
// the current boat.
void BoatFormTest::insertWithAllTabs()
{
    test::Fixture fixture;
    // The units are set before the form opens, since its prompts and captions are checked against
    // them: "Cuenta mn inicial:", "lts" and "Valores en m".
    GLO::UNIDISTAN = "mn";
    GLO::UNIDLONG = "m";
    GLO::UNIVOL = "lts";
    // Starts with no current boat, so the values checked in the globals at the end can only come
    // from this save.
    makeCurrent(0, QString());
    // Lancha is added before Velero, which makes Velero the second row of the type list picked
    // from below.
    regdata::addType(QStringLiteral("Lancha"), false);
    const qint32 sailing = regdata::addType(QStringLiteral("Velero"), true);
    PROVEEDOR.clear();
    PRV::RAZSOC = "Astillero del Sur";
    QCOMPARE(Access::PROVEEDOR.Insert(), Benign);
    // The folder has to exist for the start folder check: the chooser is expected to open in
    // "bitacora" inside the data folder.
    QVERIFY(QDir(fixture.folder()).mkpath(QStringLiteral("bitacora")));
    const QString photo = fixture.path(QStringLiteral("bitacora/alondra.jpg"));
    const QString kept = QStringLiteral("bitacora/alondra.jpg");   // as the record names it, inside the data folder
    ui::FileRequest asked;
    // Answers with the same full path each time and keeps the request, so the title and the start
    // folder can be checked after the click.
    ui::setFileChooser([&](const ui::FileRequest& r) {
        asked = r;
        return photo;
    });
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Ingreso de nueva embarcación"));
        QVERIFY(shown(form, BAR::SUPVELICA));   // until a type is picked

        test::type(form, BAR::NOMBRE, QStringLiteral("Alondra"));
        test::type(form, BAR::REGISTRO, QStringLiteral("Matrícula"));
        test::type(form, BAR::NROREGISTRO, QStringLiteral("REY-1234"));
        // The step for the type list is queued inside the form's own step, just before the click
        // that opens it, because the list opens and closes while that click is handled.
        script.then(QStringLiteral("SelectTipBarco"), [&](ui::Window& pick) {
            // The index counts from 0, so 1 is the second type added, Velero.
            static_cast<ui::ListWindow&>(pick).list().setCurrentIndex(1);
            test::click(pick, QStringLiteral("Seleccionar"));
        });
        QTest::mouseClick(form.lookups().first()->button, Qt::LeftButton);
        QCOMPARE(form.lookups().first()->description->text(), QStringLiteral("Velero"));
        test::type(form, BAR::MATERIAL, QStringLiteral("Fibra de vidrio"));
        test::type(form, BAR::COLORES, QStringLiteral("Blanco"));
        test::type(form, BAR::PROPIETARIO, QStringLiteral("Ana Gómez"));
        test::type(form, BAR::BANDERA, QStringLiteral("Argentina"));
        test::type(form, BAR::FECCOMPRA, QStringLiteral("15/03/2019"));
        // The choice shows a word but is stored as a letter; "Usado" is checked further down as
        // "U".
        test::click(w, QStringLiteral("Usado"));
        test::type(form, BAR::PRECIOCPRA, QStringLiteral("45000.50"));
        test::type(form, BAR::HORASINICIO, QStringLiteral("120.30"));
        test::type(form, BAR::KMINICIO, QStringLiteral("800"));
        QVERIFY(form.control(BAR::KMINICIO)->prompt()->text() == QStringLiteral("Cuenta mn inicial:"));
        // Ticking this box makes the save also write the settings and switch the current boat, as
        // the last checks show.
        test::click(w, QStringLiteral("Embarcación por defecto al arrancar el sistema"));
        typeClub(form, QStringLiteral("Club Náutico Hacoaj"));
        QTest::mouseClick(regdata::buttonBeside(form, BAR::FOTO), Qt::LeftButton);
        // The full path from the chooser is shortened to the part below the data folder, and that
        // is also what the row, the attachment and the current picture must hold.
        QCOMPARE(test::entry(form, BAR::FOTO)->text(), kept);
        QCOMPARE(asked.title, QStringLiteral("Seleccione el archivo con la imagen de la embarcación"));
        QCOMPARE(ui::startFolderOf(asked), QDir::cleanPath(fixture.path(QStringLiteral("bitacora"))));
        test::type(form, BAR::HSACTUAL, QStringLiteral("250.15"));
        test::type(form, BAR::KMACTUALES, QStringLiteral("1500.5"));

        // Each tab is brought to the front before its fields are used, as a user would have to do.
        regdata::showTab(form, QStringLiteral("Casco"));
        test::type(form, BAR::ASTILLERO, QStringLiteral("Astillero del Sur"));
        test::type(form, BAR::MARCA, QStringLiteral("Plenamar"));
        test::type(form, BAR::MODELO, QStringLiteral("Cruiser 28"));
        // The field takes a year only, and is compared as the number 1998.
        test::type(form, BAR::FECFABRIC, QStringLiteral("1998"));
        test::type(form, BAR::DESPLAZAMIENTO, QStringLiteral("3.5"));
        test::type(form, BAR::ESLORA, QStringLiteral("8.50"));
        test::type(form, BAR::MANGA, QStringLiteral("2.9"));
        test::type(form, BAR::PUNTAL, QStringLiteral("1.4"));
        test::type(form, BAR::CALADO, QStringLiteral("1.2"));
        test::type(form, BAR::ALTURA, QStringLiteral("11"));
        test::type(form, BAR::CAMAROTES, QStringLiteral("2"));
        test::type(form, BAR::BANOS, QStringLiteral("1"));
        test::type(form, BAR::CAMAS, QStringLiteral("5"));
        test::type(form, BAR::CAPAGUA, QStringLiteral("120"));
        test::type(form, BAR::CANMOTORES, QStringLiteral("1"));
        // Another choice stored as a letter: "Fuera de borda" becomes "F", while the tick box
        // after it becomes "X".
        test::click(w, QStringLiteral("Fuera de borda"));
        test::click(w, QStringLiteral("Posee doble comando"));
        test::type(form, BAR::CAPCOMBUS, QStringLiteral("200"));
        // the hull's figures in the system's units
        QCOMPARE(regdata::textBeside(form, BAR::DESPLAZAMIENTO), QStringLiteral("toneladas"));
        QCOMPARE(regdata::textBeside(form, BAR::CAPAGUA), QStringLiteral("lts"));
        QCOMPARE(regdata::textBeside(form, BAR::CAPCOMBUS), QStringLiteral("lts"));
        // The unit of the lengths is not beside each field but in the title of the group that
        // holds them, so the test goes up from one length to its parent.
        const auto* lengths = qobject_cast<QGroupBox*>(form.control(BAR::ESLORA)->widget()->parentWidget());
        QVERIFY(lengths);
        QCOMPARE(lengths->title(), QStringLiteral("Valores en m"));

        regdata::showTab(form, QStringLiteral("Propulsión y equipos secundarios"));
        // The sail area is still there because the type picked earlier, Velero, was added as one
        // with sails.
        QVERIFY(test::entry(form, BAR::SUPVELICA)->isVisible());
        test::type(form, BAR::SUPVELICA, QStringLiteral("32.5"));
        regdata::showTab(form, QStringLiteral("Accesorios instalados"));
        test::click(w, QStringLiteral("Posee VHF"));
        test::click(w, QStringLiteral("Posee Radar"));
        regdata::showTab(form, QStringLiteral("Armamento"));
        test::type(form, BAR::ELEMSEGU, QStringLiteral("Costera"));
        test::type(form, BAR::VTOELESEG, QStringLiteral("31/12/2025"));
        regdata::showTab(form, QStringLiteral("Observaciones e imágenes"));
        // The notes are a multi-line editor, so they are set through the widget and not through
        // the single-line typing helper.
        text(form, BAR::OBSERV)->setPlainText(QStringLiteral("Casco repintado en 2020."));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(boatForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QCOMPARE(Access::BARCOS.Records(), 1);
    // This is the first boat of a fresh data folder, so it is expected under number 1; the
    // attachment and settings checks below rely on the same number.
    QVERIFY(regdata::readBoat(1));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("Alondra"));
    QCOMPARE(BAR::REGISTRO.get(), QStringLiteral("Matrícula"));
    QCOMPARE(BAR::NROREGISTRO.get(), QStringLiteral("REY-1234"));
    QCOMPARE(qint32(BAR::TIPO.get()), sailing);
    QCOMPARE(BAR::MATERIAL.get(), QStringLiteral("Fibra de vidrio"));
    QCOMPARE(BAR::PROPIETARIO.get(), QStringLiteral("Ana Gómez"));
    // Dates are stored as day numbers, so the typed "15/03/2019" is compared through the calendar
    // function, given year, month and day.
    QCOMPARE(qint32(BAR::FECCOMPRA.get()), db::dayNumber(2019, 3, 15));
    QCOMPARE(BAR::ESTADOCPRA.get(), QStringLiteral("U"));
    QCOMPARE(BAR::PRECIOCPRA.get(), dec("45000.50"));
    QCOMPARE(BAR::HORASINICIO.get(), dec("120.30"));
    QCOMPARE(BAR::KMINICIO.get(), dec("800"));
    QCOMPARE(BAR::HSACTUAL.get(), dec("250.15"));
    QCOMPARE(BAR::KMACTUALES.get(), dec("1500.5"));
    QCOMPARE(BAR::CLUB.get(), QStringLiteral("Club Náutico Hacoaj"));
    QCOMPARE(BAR::FOTO.get(), kept);
    QCOMPARE(BAR::ASTILLERO.get(), QStringLiteral("Astillero del Sur"));
    QCOMPARE(BAR::MODELO.get(), QStringLiteral("Cruiser 28"));
    QCOMPARE(BAR::FECFABRIC.get(), 1998);
    QCOMPARE(BAR::DESPLAZAMIENTO.get(), dec("3.5"));
    // The entry was typed as "8.50" and compared as 8.5: the values are compared as decimal
    // numbers, not as text.
    QCOMPARE(BAR::ESLORA.get(), dec("8.5"));
    QCOMPARE(BAR::ALTURA.get(), dec("11"));
    QCOMPARE(BAR::CAMAS.get(), 5);
    QCOMPARE(BAR::CAPAGUA.get(), dec("120"));
    QCOMPARE(BAR::CANMOTORES.get(), dec("1"));
    QCOMPARE(BAR::TIPOMOTOR.get(), QStringLiteral("F"));
    QCOMPARE(BAR::DOBLECOMAND.get(), QStringLiteral("X"));
    QCOMPARE(BAR::CAPCOMBUS.get(), dec("200"));
    QCOMPARE(BAR::SUPVELICA.get(), dec("32.5"));
    QCOMPARE(BAR::VHF.get(), QStringLiteral("X"));
    // GPS was never ticked. An untouched box is stored blank, which shows that the ticks for VHF
    // and Radar did not spill over.
    QCOMPARE(BAR::GPS.get(), QString());
    QCOMPARE(BAR::RADAR.get(), QStringLiteral("X"));
    QCOMPARE(BAR::ELEMSEGU.get(), QStringLiteral("Costera"));
    QCOMPARE(qint32(BAR::VTOELESEG.get()), db::dayNumber(2025, 12, 31));
    QCOMPARE(BAR::OBSERV.get(), QStringLiteral("Casco repintado en 2020."));
    // the club is a place of the register
    QCOMPARE(Access::LUGARES.Records(), 1);
    // The boat keeps only the number of its place, so the name and kind are checked by following
    // that number into the places.
    LUG::CODINTLUG = BAR::LUGAMARRA.get();
    QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), Benign);
    QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Club Náutico Hacoaj"));
    QCOMPARE(LUG::TIPOLUGAR.get(), QStringLiteral("C"));
    // the picture is an attachment of the boat
    const QList<regdata::Attachment> rows = regdata::attachments();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].file, kept);
    QCOMPARE(rows[0].notes, QStringLiteral("Fotos/Imágenes del Alondra"));
    // Only the boat link, first of the eight, is set; a boat's own picture belongs to no
    // component.
    QCOMPARE(rows[0].links, (QList<qint32>{1, 0, 0, 0, 0, 0, 0, 0}));
    // the default boat of the next start, and the current boat now
    const Settings s = settings();
    // There was no settings record before, so the save had to create one, and no more than one.
    QCOMPARE(s.records, 1);
    QCOMPARE(s.boat, 1);
    QCOMPARE(s.name, QStringLiteral("Alondra"));
    QCOMPARE(s.owner, QStringLiteral("Ana Gómez"));
    QCOMPARE(GLO::NROINTERNO.get(), 1);
    QCOMPARE(GLO::NOMBRE.get(), QStringLiteral("Alondra"));
    QCOMPARE(GLO::PROPIETARIO.get(), QStringLiteral("Ana Gómez"));
    QCOMPARE(GLO::IMAGEN.get(), kept);
    // No message and no question came up during the whole insert.
    QVERIFY(fixture.port().isEmpty());
}

void BoatFormTest::changeOfOneField()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    // The row id is taken straight after the insert, while the new boat is still the current
    // record; later reads would move it.
    const qint64 row = Access::BARCOS.currentRowid();
    QVERIFY(regdata::readBoat(boat));
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Ficha del Alondra"));
        test::type(asForm(w), BAR::MATERIAL, QStringLiteral("Madera"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(boatForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // The stored row's version counts its writes: 0 after the insert and 1 now, so the OK wrote
    // the boat exactly once.
    QCOMPARE(test::rowVersion(BARCOS, row), 1);
    QVERIFY(regdata::readBoat(boat));
    QCOMPARE(BAR::MATERIAL.get(), QStringLiteral("Madera"));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("Alondra"));

    // OK with nothing changed completes and writes nothing
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) { test::click(w, QStringLiteral("OK")); });
    ui::callProcedure(boatForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // The version is still 1, so the second OK did not rewrite the row even with the same values.
    QCOMPARE(test::rowVersion(BARCOS, row), 1);
    // A plain change touches no other file: with no club typed and no picture chosen, no place and
    // no picture row appear.
    QCOMPARE(Access::LUGARES.Records(), 0);
    QCOMPARE(Access::FOTOS.Records(), 0);
}

void BoatFormTest::viewMode()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint64 row = Access::BARCOS.currentRowid();
    // An engine gives the engine list a row, so its buttons are not disabled merely because the
    // list is empty.
    regdata::addEngine(boat, 1);
    QVERIFY(regdata::readBoat(boat));
    test::WindowScript script;
    GLOBALREQUEST = sys::ViewRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Ver registro"));
        QVERIFY(test::entry(form, BAR::NOMBRE)->isReadOnly());
        // The keys are sent to the read-only entry on purpose; the row version checked at the end
        // shows that they did not lead to a write.
        QTest::keyClicks(test::entry(form, BAR::NOMBRE), QStringLiteral("xx"));
        ui::ListPanel* engines = regdata::panelOf(w, MOTORES);
        QVERIFY(!engines->insertButton()->isEnabled());
        QVERIFY(!engines->changeButton()->isEnabled());
        // Goes round the disabled button and asks the panel directly, since the rule must hold for
        // a call from code as well as for a click.
        engines->callForm(sys::InsertRecord);   // does nothing
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(boatForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(test::rowVersion(BARCOS, row), 0);
    QVERIFY(fixture.port().isEmpty());   // no form was called
}

void BoatFormTest::deleteRequest_data()
{
    // The answers in a row count only as far as the questions are reached: in the first row the No
    // to message 9 means the second answer is never used, and in the last row nothing is asked at
    // all.
    QTest::addColumn<bool>("yes");             // to message 9
    QTest::addColumn<bool>("yesToWhatGoes");   // to the question naming what goes with the boat
    QTest::addColumn<bool>("accessory");
    QTest::addColumn<bool>("removed");
    QTest::newRow("No keeps the boat") << false << false << false << false;
    QTest::newRow("No to what goes keeps it") << true << false << false << false;
    QTest::newRow("Yes removes it with its engines and attachments") << true << true << false << true;
    QTest::newRow("an accessory refuses it before asking") << true << true << true << false;
}

// As the boat list deletes: the highlighted boat in the buffer, the delete request.
// Message 9 first, then what goes with the boat, Enter answering No; a boat that
// cannot go says so before anything is asked.
void BoatFormTest::deleteRequest()
{
    QFETCH(bool, yes);
    QFETCH(bool, yesToWhatGoes);
    QFETCH(bool, accessory);
    QFETCH(bool, removed);
    test::Fixture fixture;
    // A second boat with its own engine is the control group: it must survive every row, and its
    // engine is the one left when the deletion goes through.
    const qint32 other = regdata::addBoat(QStringLiteral("Otro"));
    regdata::addEngine(other, 1);
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    regdata::addLeg(engine);
    regdata::addAttachment({{&FIB::CODIDENT, boat}}, QStringLiteral("foto.jpg"), QStringLiteral("Foto"));
    if (accessory)
        regdata::addAccessory(boat, regdata::addClass(QStringLiteral("Radar")));
    QVERIFY(regdata::readBoat(boat));
    test::WindowScript script;
    // Answers are queued only where questions are expected. With an accessory none is queued, so a
    // question asked anyway would show up in the count of unexpected ones.
    if (!accessory)
        fixture.port().answer({yes, yesToWhatGoes});
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(boatForm);
    QCOMPARE(script.opened(), QStringList());   // no window
    // The expected captions are built step by step: message 9 alone after a No, then the second
    // question after a Yes, or the refusal in their place when there is an accessory.
    QStringList asked{QStringLiteral("Confirmar Borrado")};
    if (yes)
        asked << QStringLiteral("Eliminar embarcación");
    if (accessory) {
        // The refusal replaces the list and is not added to it, because nothing may be asked
        // before it.
        asked = QStringList{QStringLiteral("Error de Integridad Referencial (Borrado)")};
        QVERIFY2(fixture.port().last().text.contains(QStringLiteral("desde 1 accesorio de la embarcación")),
                 qPrintable(fixture.port().last().text));
    }
    QCOMPARE(fixture.port().captions(), asked);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    if (yes && !accessory) {
        // Message 0 is the confirmation, so the question about what goes along is at index 1.
        const sys::Message& whatGoes = fixture.port().messages().at(1);
        // The bars separate the lines of the message. The leg is counted inside its engine's line,
        // not on a line of its own.
        QCOMPARE(whatGoes.text, QStringLiteral("Con la embarcación Alondra se eliminarán también:|1 archivo adjunto|"
                                               "1 motor, con 1 pata|¿Desea eliminarla igualmente?"));
        QVERIFY(whatGoes.defaultsToNo);
    }
    QCOMPARE(GLOBALRESPONSE.get(), removed ? sys::RequestCompleted : sys::RequestCancelled);
    // Reading the boat back is the test for its existence, so the result must be the opposite of
    // removed.
    QCOMPARE(regdata::readBoat(boat), !removed);
    QVERIFY(regdata::readBoat(other));
    // There were two engines, one on each boat. A deletion takes only the one on Alondra, so 1
    // stays; otherwise both do.
    QCOMPARE(Access::MOTORES.Records(), removed ? 1 : 2);
    QCOMPARE(Access::PATAS.Records(), removed ? 0 : 1);
    QCOMPARE(Access::FOTOS.Records(), removed ? 0 : 1);
}

// What goes with a boat is counted, by boat, whatever other boats hold; a boat
// with nothing of its own goes after message 9 alone.
void BoatFormTest::whatGoesWithTheBoat()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    // Adds one voyage with the given number of legs and log entries. The voyage goes in first,
    // because its number, which each detail row needs, exists only after that insert.
    const auto addVoyage = [](qint32 boat, int legs, int entries) {
        VIAJESCAB.clear();
        VCB::CODIDENT = boat;
        VCB::FECHA = 80000;
        QCOMPARE(Access::VIAJESCAB.Insert(), Benign);
        for (int i = 0; i < legs; ++i) {
            VIAJESTRA.clear();
            // The buffer is cleared for each row, so the link to the voyage has to be set again
            // every time round.
            VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
            VIA::FECHAPARTIDA = 80000 + i;
            QCOMPARE(Access::VIAJESTRA.Insert(), Benign);
        }
        for (int i = 0; i < entries; ++i) {
            VIAJESDET.clear();
            VDT::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
            VDT::FECHA = 80000 + i;
            QCOMPARE(Access::VIAJESDET.Insert(), Benign);
        }
    };
    // Alondra gets two voyages with 2 + 1 = 3 legs and 3 + 1 = 4 entries, the figures in the
    // expected question. Gaviota's 4 legs and 5 entries must not be added to them.
    addVoyage(boat, 2, 3);
    addVoyage(boat, 1, 1);
    addVoyage(other, 4, 5);
    // One job and one expense for Alondra and two of each for Gaviota: a count that ignored the
    // boat would say 3 instead of 1.
    for (const qint32 owner : {boat, other, other}) {
        TRABAJOS.clear();
        TRA::CODIDENT = owner;
        QCOMPARE(Access::TRABAJOS.Insert(), Benign);
        GASTOS.clear();
        GSA::CODIDENT = owner;
        QCOMPARE(Access::GASTOS.Insert(), Benign);
    }
    regdata::addEquipment(boat, QStringLiteral("Bengalas"));
    regdata::addEquipment(boat, QStringLiteral("Chalecos"));
    QVERIFY(regdata::readBoat(boat));
    // The blanks are set in the buffer only. The question must trim them, or there would be a gap
    // between the name and the next word.
    BAR::NOMBRE = "Alondra   ";
    // The plan is built from the record in the buffer, so the boat has to be read before it.
    const db::DeletePlan plan(Access::BARCOS);
    // Kinds of which the boat has none, here engines and attachments, get no line. One of a kind
    // is worded in the singular, more in the plural.
    QCOMPARE(plan.question(BARCOS),
             QStringLiteral("Con la embarcación Alondra se eliminarán también:|1 gasto|"
                            "2 travesías, con 4 registros de bitácora y 3 tramos|1 trabajo de mantenimiento|"
                            "2 elementos del armamento|¿Desea eliminarla igualmente?"));

    const qint32 bare = regdata::addBoat(QStringLiteral("Nada"));
    QVERIFY(regdata::readBoat(bare));
    // With nothing to take along there is no second question, which is why a single caption is
    // expected below.
    QVERIFY(!db::DeletePlan(Access::BARCOS).takesAlong());
    fixture.port().answerYes();
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(boatForm);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Confirmar Borrado")});
    QVERIFY(!regdata::readBoat(bare));
}

// A save the data layer refuses writes neither the settings, nor the place, nor
// the picture row, and leaves the current boat as it was.
void BoatFormTest::refusedSaveWritesNothingElse()
{
    test::Fixture fixture;
    const qint32 current = regdata::addBoat(QStringLiteral("Gaviota"));
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    // The boat's row id is kept for later, when the test changes that same row from outside to
    // make the save fail.
    const qint64 row = Access::BARCOS.currentRowid();
    // Gaviota is both the default and the current boat, so any trace of Alondra in the settings or
    // globals would come from the save that was refused.
    writeSettings(current, QStringLiteral("Gaviota"));
    makeCurrent(current, QStringLiteral("Gaviota"));
    QVERIFY(regdata::readBoat(boat));
    ui::setFileChooser([](const ui::FileRequest&) { return QStringLiteral("alondra.jpg"); });
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    // The same check is used after each refusal and after the cancel, so a write that was not
    // undone is found right at the step that caused it. It also looks at the globals, which no
    // undo in the store would bring back.
    const auto nothingWritten = [&] {
        const Settings s = settings();
        QCOMPARE(s.boat, current);
        QCOMPARE(s.name, QStringLiteral("Gaviota"));
        QCOMPARE(Access::LUGARES.Records(), 0);
        QCOMPARE(Access::FOTOS.Records(), 0);
        QCOMPARE(GLO::NROINTERNO.get(), current);
        QCOMPARE(GLO::NOMBRE.get(), QStringLiteral("Gaviota"));
        QCOMPARE(GLO::IMAGEN.get(), QStringLiteral("anterior.jpg"));
    };
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        // The default box, a new club and a picture are chosen together, so that the save has
        // something to write in the settings, the places and the attachments as well as in the
        // boat.
        test::click(w, QStringLiteral("Embarcación por defecto al arrancar el sistema"));
        typeClub(form, QStringLiteral("Club Nuevo"));
        QTest::mouseClick(regdata::buttonBeside(form, BAR::FOTO), Qt::LeftButton);
        test::type(form, BAR::MATERIAL, QStringLiteral("Madera"));
        // a value rule that fails is said before anything is written
        BAR::ESTADOCPRA.clear();
        // The emptied field is loaded into the control, because a save takes its values from what
        // the window shows.
        form.control(BAR::ESTADOCPRA)->load();
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Error en Valor"));
        // The form has to stay open after a refusal, with the entries still there to be corrected.
        QVERIFY(w.isVisible());
        nothingWritten();
        // the boat's own write is refused last: what came before it is undone
        test::click(w, QStringLiteral("Nuevo"));
        // Changing the stored row behind the form makes the version the form read out of date, so
        // the boat's update is refused although its values are now valid.
        QVERIFY(test::changeElsewhere(BARCOS, row));
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Registro no Actualizado"));
        QVERIFY(w.isVisible());
        nothingWritten();
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(boatForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // Checked once more after the form has gone, since cancelling must not write what the two
    // refusals held back.
    nothingWritten();
}

// A photo chosen for a boat on a full disk: the OK is refused, and the message says
// what was not saved, the photo and the rest of what changed in the window (the
// name typed too); the form stays open and nothing of it is written.
void BoatFormTest::photoOnAFullDiskSaysWhatIsNotSaved()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    makeCurrent(boat, QStringLiteral("Alondra"));
    QVERIFY(regdata::readBoat(boat));
    // The picture's path lies directly in the data folder, so the message names it as
    // "alondra.jpg" without a folder.
    const QString photo = fixture.path(QStringLiteral("alondra.jpg"));
    ui::setFileChooser([&](const ui::FileRequest&) { return photo; });
    // The full disk lasts as long as this object, and the optional lets the test end it before the
    // end of the function.
    std::optional<test::FullDisk> full;
    full.emplace();
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        fixture.port().clear();   // what opening on a full disk says is not this test's
        test::type(form, BAR::NOMBRE, QStringLiteral("Alondra II"));
        QTest::mouseClick(regdata::buttonBeside(form, BAR::FOTO), Qt::LeftButton);
        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        // The whole text is compared, and as the only message: one refused OK must not produce one
        // message for the photo and another for the boat.
        QCOMPARE(fixture.port().texts(),
                 QStringList{QStringLiteral("No se pudo guardar la foto %1: El disco está lleno.|No se guardó nada de "
                                            "lo que cambió en esta ventana: sigue abierta para guardarlo con OK "
                                            "cuando se pueda.")
                                 .arg(QStringLiteral("alondra.jpg"))});
        fixture.port().answer({true});   // the changes are let go
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(boatForm);
    KELN_VERIFY_WINDOWS(script);
    // The disk has room again before the checks, so what they read is the state the refused save
    // left behind and not an effect of the full disk.
    full.reset();
    QCOMPARE(Access::FOTOS.Records(), 0);
    QVERIFY(regdata::readBoat(boat));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("Alondra"));
    // The picture chosen in the window did not reach the boat either, so name and picture stayed
    // out together.
    QVERIFY(BAR::FOTO.isEmpty());
}

// The OK of a new boat killed at every write, then a normal start: the boat is
// there, the default boat, with its mooring club and picture row, or none of them
// is and the settings are as before.
void BoatFormTest::killedSaveWritesAllOrNothing()
{
    // The counters add up over the runs, one for each point at which the save is killed, and show
    // at the end that both outcomes really occurred.
    int none = 0;
    int all = 0;
    qint32 current = 0;
    // Sets up the state before each run: Gaviota as the only boat and the default one. The number
    // is kept outside, because the check after that run compares the settings with it.
    const auto prepare = [&](test::Fixture& fixture) {
        current = regdata::addBoat(QStringLiteral("Gaviota"));
        writeSettings(current, QStringLiteral("Gaviota"));
        return QStringList{fixture.folder()};
    };
    const auto check = [&](test::Fixture&, bool finished) {
        // A new boat's row is added when its form opens, so a killed form leaves that row behind.
        // The cleanup has to come before the count, or the leftover would look like a saved boat.
        db::removePreAddedLeftovers();   // the next start
        // Gaviota is always there, so 2 boats mean that the new one was saved and 1 that it was
        // not.
        const bool written = Access::BARCOS.Records() == 2;
        QCOMPARE(written, finished);   // killed before its commit ended: nothing
        if (written) {
            ++all;
            QCOMPARE(settings().name, QStringLiteral("Alondra"));
            QCOMPARE(Access::LUGARES.Records(), 1);
            QCOMPARE(Access::FOTOS.Records(), 1);
            // The boat is read through the number in the settings, which also proves that the
            // settings name a boat that exists.
            QVERIFY(regdata::readBoat(settings().boat));
            QCOMPARE(BAR::CLUB.get(), QStringLiteral("Club Nuevo"));
            QVERIFY(BAR::LUGAMARRA.get() > 0);
        } else {
            ++none;
            QCOMPARE(Access::BARCOS.Records(), 1);
            QCOMPARE(settings().boat, current);
            QCOMPARE(Access::LUGARES.Records(), 0);
            QCOMPARE(Access::FOTOS.Records(), 0);
        }
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("boat_save_kill_worker"), prepare, check, 20));
    // killed at the first write and at the commit, then run to its end
    QVERIFY(none >= 4);
    // Only the run that was not killed may leave the new boat, so exactly one run counts as
    // complete.
    QCOMPARE(all, 1);
}

void BoatFormTest::untickedBoxLeavesTheDefaultBoat()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    // The default boat and the current boat differ on purpose, so the test can tell which of the
    // two the box follows and which one an unticked box leaves alone.
    writeSettings(other, QStringLiteral("Gaviota"));
    makeCurrent(boat, QStringLiteral("Alondra"));
    QVERIFY(regdata::readBoat(boat));
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        QAbstractButton* box = test::button(w, QStringLiteral("Embarcación por defecto al arrancar el sistema"));
        QVERIFY(box->isChecked());   // the current boat
        // The box is clicked by its own text, so the click goes to the button that was just
        // checked.
        test::click(w, box->text());
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(boatForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    // Two results of unticking: Gaviota stays the default boat, and Alondra stays the current one.
    QCOMPARE(settings().boat, other);
    QCOMPARE(GLO::NROINTERNO.get(), boat);

    // left ticked, the current boat becomes the default boat
    QVERIFY(regdata::readBoat(boat));
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) { test::click(w, QStringLiteral("OK")); });
    ui::callProcedure(boatForm);
    const Settings s = settings();
    QCOMPARE(s.boat, boat);
    QCOMPARE(s.name, QStringLiteral("Alondra"));
    QCOMPARE(s.unit, QStringLiteral("mn"));   // the other settings stay
    // The existing settings record was rewritten; a second one was not added beside it.
    QCOMPARE(s.records, 1);
}

void BoatFormTest::cancelledNewBoatLeavesNothing()
{
    test::Fixture fixture;
    const qint32 current = regdata::addBoat(QStringLiteral("Gaviota"));
    writeSettings(current, QStringLiteral("Gaviota"));
    makeCurrent(current, QStringLiteral("Gaviota"));
    // This answer is a bare file name; the test only needs the form to have a picture to save, and
    // the file itself is not created.
    ui::setFileChooser([](const ui::FileRequest&) { return QStringLiteral("alondra.jpg"); });
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(Access::BARCOS.Records(), 2);   // numbered as it opened
        // A name, the default box, a club and a picture are entered, so that each file the save
        // would write has something to lose if the cancel let it through.
        test::type(form, BAR::NOMBRE, QStringLiteral("Alondra"));
        test::click(w, QStringLiteral("Embarcación por defecto al arrancar el sistema"));
        typeClub(form, QStringLiteral("Club Nuevo"));
        QTest::mouseClick(regdata::buttonBeside(form, BAR::FOTO), Qt::LeftButton);
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(boatForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // The row numbered when the form opened is gone again, leaving only Gaviota.
    QCOMPARE(Access::BARCOS.Records(), 1);
    QCOMPARE(settings().boat, current);
    QCOMPARE(Access::LUGARES.Records(), 0);
    QCOMPARE(Access::FOTOS.Records(), 0);
    QCOMPARE(GLO::NROINTERNO.get(), current);
    // A new boat without components is dropped without a question, unlike the new boats with
    // accessories or an engine in the tests further down.
    QVERIFY(fixture.port().isEmpty());
}

void BoatFormTest::mooringClub_data()
{
    QTest::addColumn<QString>("club");
    // The number of places is the same after the first and the second save, because the second
    // spelling must find the first place and not add one.
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("again");   // typed once more: the same place
    QTest::newRow("blank: no place") << QString() << 0 << QString();
    QTest::newRow("new name: one club place") << QStringLiteral("Club Náutico") << 1 << QStringLiteral("club náutico");
    QTest::newRow("found without accents, with blanks around, doubled, no-break and zero-width")
        << QStringLiteral("Club Náutico") << 1 << QStringLiteral(" club\u00A0 nautico\u200B");
}

void BoatFormTest::mooringClub()
{
    QFETCH(QString, club);
    QFETCH(int, places);
    QFETCH(QString, again);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    test::WindowScript script;
    for (const QString& typed : {club, again}) {   // the second save finds the place
        // The boat is read anew for each round, so the second form starts from the boat as the
        // first one stored it.
        QVERIFY(regdata::readBoat(boat));
        GLOBALREQUEST = sys::ChangeRecord;
        script.then(boatForm, [&](ui::Window& w) {
            typeClub(asForm(w), typed);
            test::click(w, QStringLiteral("OK"));
        });
        ui::callProcedure(boatForm);
        QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
        QCOMPARE(Access::LUGARES.Records(), places);
    }
    QVERIFY(regdata::readBoat(boat));
    if (!places) {
        // A blank club leaves the link at 0, which means no place; there is nothing to look up, so
        // the test ends here.
        QCOMPARE(BAR::LUGAMARRA.get(), 0);
        return;
    }
    LUG::CODINTLUG = BAR::LUGAMARRA.get();
    QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), Benign);
    // The place keeps the spelling it was created with. The second spelling, in lower case and
    // without the accent in one row, finds the place but does not rename it.
    QCOMPARE(LUG::NOMBRE.get(), club);
    QCOMPARE(LUG::TIPOLUGAR.get(), QStringLiteral("C"));
    // Only the name was typed, so these letters are what the form fills in for a place it creates
    // itself.
    QCOMPARE(LUG::LONGLETRA.get(), QStringLiteral("O"));
    QCOMPARE(LUG::LATLETRA.get(), QStringLiteral("S"));
}

// The club is the place the boat is moored at: renamed in the places (to a name
// longer than the boat's own copy holds), the form shows it whole by its new name,
// and confirmed untouched adds no place and keeps the boat moored there.
void BoatFormTest::clubFollowsItsPlace()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    QVERIFY(regdata::readBoat(boat));
    GLOBALREQUEST = sys::ChangeRecord;
    test::WindowScript script;
    script.then(boatForm, [&](ui::Window& w) {
        // The first save creates the place and links the boat to it, which gives the rest of the
        // test something to rename.
        typeClub(asForm(w), QStringLiteral("Yacht Club Olivos"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(boatForm);
    QVERIFY(regdata::readBoat(boat));
    // The number is copied out, because the later reads and the cleared buffer would not keep it.
    const qint64 mooring = BAR::LUGAMARRA.get();
    QVERIFY(mooring > 0);
    const QString renamed = QStringLiteral("Yacht Club Olivos, amarras del Puerto de Olivos");
    LUGARES.clear();
    LUG::CODINTLUG = mooring;
    QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), Benign);
    LUG::NOMBRE = renamed;
    // The update is given the version the row has now, so it passes as a change made by someone
    // who has just read the place.
    QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), Benign);
    // The snapshot is taken after the rename and before the form opens, so any difference at the
    // end comes from the second OK alone.
    const QStringList before = test::storedData();
    QVERIFY(regdata::readBoat(boat));
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FieldControl* club = clubControl(asForm(w));
        QVERIFY(club);
        // The text is trimmed because only the name matters here, not blanks the entry may carry
        // at its ends.
        QCOMPARE(qobject_cast<QLineEdit*>(club->widget())->text().trimmed(), renamed);
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(boatForm);
    KELN_VERIFY_WINDOWS(script);
    // Comparing the stored data as a whole covers several things at once: no second place, the
    // same mooring number, and no rewrite of the boat's own shorter copy of the club.
    QCOMPARE(test::storedData(), before);
}

void BoatFormTest::sailAreaFollowsTheType()
{
    test::Fixture fixture;
    // The flag given with each type says whether it has sails, and that flag decides whether the
    // sail area is shown.
    const qint32 sailing = regdata::addType(QStringLiteral("Velero"), true);
    const qint32 motor = regdata::addType(QStringLiteral("Lancha"), false);
    const qint32 sailboat = regdata::addBoat(QStringLiteral("Alondra"), sailing);
    const qint32 motorboat = regdata::addBoat(QStringLiteral("Gaviota"), motor);
    test::WindowScript script;
    QVERIFY(regdata::readBoat(sailboat));
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QVERIFY(shown(form, BAR::SUPVELICA));
        // picking a type without sails hides it
        script.then(QStringLiteral("SelectTipBarco"), [&](ui::Window& pick) {
            // Index 1 is Lancha, the second type added here. By name Velero would come second, so
            // the pick list follows the order of entry and not the alphabet.
            static_cast<ui::ListWindow&>(pick).list().setCurrentIndex(1);
            test::click(pick, QStringLiteral("Seleccionar"));
        });
        QTest::mouseClick(form.lookups().first()->button, Qt::LeftButton);
        QVERIFY(!shown(form, BAR::SUPVELICA));
        // The prompt must go with its entry, or the form would show a label with nothing beside
        // it.
        QVERIFY(!form.control(BAR::SUPVELICA)->prompt()->isVisibleTo(&form));
    });
    ui::callProcedure(boatForm);
    QVERIFY(regdata::readBoat(motorboat));
    GLOBALREQUEST = sys::ChangeRecord;
    // For a boat stored with a type without sails the field is hidden from the moment the form
    // opens, without a new pick.
    script.then(boatForm, [&](ui::Window& w) { QVERIFY(!shown(asForm(w), BAR::SUPVELICA)); });
    ui::callProcedure(boatForm);
}

void BoatFormTest::engineCount()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 engine = regdata::addEngine(boat, 1);
    // The third argument is the date the engine was taken out. This engine must appear neither in
    // the list nor in the count that limits new ones.
    regdata::addEngine(boat, 2, db::dayNumber(2020, 1, 1));   // uninstalled
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    // An engine on another boat, which must not use up a place on this one.
    regdata::addEngine(other, 1);
    QVERIFY(regdata::readBoat(boat));
    // The boat declares one engine and has one installed, so the form opens with its limit already
    // reached.
    BAR::CANMOTORES = 1;
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        w.activateWindow();   // the count is taken as the focus leaves the field
        // Focus events reach a widget only in an active window, so the test waits here; without it
        // the changes of focus below might not trigger the recount.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui::ListPanel* engines = regdata::panelOf(w, MOTORES);
        regdata::showTab(form, QStringLiteral("Propulsión y equipos secundarios"));
        QCOMPARE(engines->list().rowCount(), 1);   // installed engines only
        QCOMPARE(engines->insertButton()->text(), QStringLiteral("Agregar Motor"));
        // One installed engine against a declared count of one: the button is off until the count
        // goes up or an engine comes out.
        QVERIFY(!engines->insertButton()->isEnabled());
        // raising the declared count allows another
        regdata::showTab(form, QStringLiteral("Casco"));
        test::type(form, BAR::CANMOTORES, QStringLiteral("2"));
        // Moving to another field makes the count field lose the focus, and that is when the typed
        // number takes effect.
        test::entry(form, BAR::MARCA)->setFocus();
        QVERIFY(engines->insertButton()->isEnabled());
        // a count left at 0 limits nothing
        test::type(form, BAR::CANMOTORES, QStringLiteral("0"));
        test::entry(form, BAR::MARCA)->setFocus();
        QVERIFY(engines->insertButton()->isEnabled());
        test::type(form, BAR::CANMOTORES, QStringLiteral("1"));
        test::entry(form, BAR::MARCA)->setFocus();
        // Back at 1 with one engine installed, the button is off again, so the limit is worked out
        // anew each time and not only lifted.
        QVERIFY(!engines->insertButton()->isEnabled());
        // uninstalling the engine frees its place
        MOTORES.clear();
        QVERIFY(regdata::readEngine(engine));
        // Giving the engine a removal date is what uninstalls it; the row itself stays in the
        // file.
        MOT::FECBAJA = db::dayNumber(2024, 5, 1);
        QCOMPARE(Access::MOTORES.Update(test::versionNow(Access::MOTORES)), Benign);
        regdata::showTab(form, QStringLiteral("Propulsión y equipos secundarios"));
        // The engine was changed directly in the store, not through the list, so the list has to
        // be told to read its rows again.
        engines->list().refresh();
        QCOMPARE(engines->list().rowCount(), 0);
        // The declared count is still 1 but no engine is installed now, so there is room for one.
        QVERIFY(engines->insertButton()->isEnabled());
        // the engine form is called for a new engine of this boat
        script.then(QStringLiteral("UpdateMotores"), [&](ui::Window& e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Agregar motor de propulsión"));
            // The new engine's row already carries the boat's number when the engine form opens,
            // so that form does not have to ask for the boat.
            QCOMPARE(MOT::CODIDENT.get(), boat);
        });
        test::click(w, QStringLiteral("Agregar Motor"));
    });
    ui::callProcedure(boatForm);
}

void BoatFormTest::componentListsShowTheBoatsInstalledRows()
{
    // Each kind of component gets rows that belong in the lists and rows that do not: another
    // boat's, an uninstalled one, or an attachment without a link to the boat.
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    const qint32 radar = regdata::addClass(QStringLiteral("Radar"));
    const qint32 compass = regdata::addClass(QStringLiteral("Compás"));
    const qint32 generator = regdata::addClass(QStringLiteral("Generador"));
    // The sector is added before the accessories, since one of them will point to it by number.
    SECTORES.clear();
    SEC::CODIDENT = boat;
    SEC::DESCRIPCION = "Cabina";
    QCOMPARE(Access::SECTORES.Insert(), Benign);
    regdata::addAccessory(boat, radar, QStringLiteral("Garmin"));
    regdata::addAccessory(boat, compass, QStringLiteral("Plastimo"));
    // The accessory added on the line before is still in the buffer, so it can be given a sector
    // and updated without another read.
    ACC::CODIDENTSECTO = SEC::CODIDENTSECTO.get();
    QCOMPARE(Access::ACCESORIOS.Update(test::versionNow(Access::ACCESORIOS)), Benign);
    // Class 0 means no class; such an accessory must still be listed, with an empty class name.
    regdata::addAccessory(boat, 0, QStringLiteral("Sin clase"));
    regdata::addAccessory(other, radar, QStringLiteral("De otro"));
    ACCESORIOS.clear();
    ACC::CODIDENT = boat;
    ACC::NROINTTIPACC = radar;
    ACC::MARCA = "Desinstalado";
    // The removal date takes this accessory out of the list although boat and class are right.
    ACC::FECBAJA = db::dayNumber(2021, 1, 1);
    QCOMPARE(Access::ACCESORIOS.Insert(), Benign);
    regdata::addSecondaryEngine(boat, generator);
    // Likewise set on the secondary engine just added. The main engine added later gets no year,
    // so both sides of the year column can be checked.
    MTS::FECFABRIC = 2015;
    QCOMPARE(Access::MOTORSEC.Update(test::versionNow(Access::MOTORSEC)), Benign);
    regdata::addEquipment(boat, QStringLiteral("Chalecos"));
    regdata::addEquipment(boat, QStringLiteral("Bengalas"));
    regdata::addEquipment(other, QStringLiteral("Ancla"));
    const qint32 engine = regdata::addEngine(boat, 1);
    regdata::addAttachment({{&FIB::CODIDENT, boat}}, QStringLiteral("casco.jpg"), QStringLiteral("Casco"));
    regdata::addAttachment({{&FIB::CODIDENT, boat}, {&FIB::CODIDENTMOT, engine}}, QStringLiteral("manual.pdf"),
                           QStringLiteral("Manual del motor"));
    // This attachment is linked to an accessory but not to a boat, so it has to stay out of the
    // boat's files. The engine's manual above has both links and is listed.
    regdata::addAttachment({{&FIB::CODIDENTACC, 1}}, QStringLiteral("radar.pdf"), QStringLiteral("Del accesorio"));
    regdata::addAttachment({{&FIB::CODIDENT, other}}, QStringLiteral("otro.jpg"), QStringLiteral("De otro"));
    QVERIFY(regdata::readBoat(boat));
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        // The number is available outside the form only while the form is open, and the last check
        // of the test finds it back at 0.
        QCOMPARE(boats::EditedBoat::id(), boat);   // the sector pick list lists this boat's
        regdata::showTab(form, QStringLiteral("Accesorios instalados"));
        ui::ListPanel* accessories = regdata::panelOf(w, ACCESORIOS);
        // by the class's name; a row without class first
        QCOMPARE(regdata::column(*accessories, 0), (QStringList{"", "Compás", "Radar"}));
        QCOMPARE(regdata::column(*accessories, 1), (QStringList{"Sin clase", "Plastimo", "Garmin"}));
        // The sector column is filled although it is hidden: it is carried with the row and not
        // meant for display.
        QCOMPARE(regdata::column(*accessories, 3), (QStringList{"", "Cabina", ""}));   // carried
        QVERIFY(accessories->list().tableView()->isColumnHidden(3));
        regdata::showTab(form, QStringLiteral("Propulsión y equipos secundarios"));
        QCOMPARE(regdata::column(*regdata::panelOf(w, MOTORSEC), 0), QStringList{"Generador"});
        // "Año": blank for an engine without one, not "0000"
        QCOMPARE(regdata::column(*regdata::panelOf(w, MOTORSEC), 3), QStringList{"2015"});
        QCOMPARE(regdata::column(*regdata::panelOf(w, MOTORES), 3), QStringList{""});
        regdata::showTab(form, QStringLiteral("Armamento"));
        // Bengalas was added after Chalecos but comes first, so this list is ordered by
        // description. Gaviota's Ancla is missing, as it should be.
        QCOMPARE(regdata::column(*regdata::panelOf(w, EQUIPAMIENTO), 0), (QStringList{"Bengalas", "Chalecos"}));
        regdata::showTab(form, QStringLiteral("Observaciones e imágenes"));
        ui::ListPanel* files = regdata::panelOf(w, FOTOS);
        QCOMPARE(regdata::column(*files, 0), (QStringList{"Casco", "Manual del motor"}));
        QCOMPARE(files->list().columns()[0].header, QStringLiteral("Fotos / Imágenes"));
        QCOMPARE(files->deleteButton()->text(), QStringLiteral("Borrar"));
    });
    ui::callProcedure(boatForm);
    KELN_VERIFY_WINDOWS(script);
    // Once the form has closed, no boat counts as being edited.
    QCOMPARE(boats::EditedBoat::id(), 0);
}

void BoatFormTest::cancellingANewBoatWithAccessories()
{
    test::Fixture fixture;
    const qint32 radar = regdata::addClass(QStringLiteral("Radar"));
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(boatForm, [&](ui::Window& w) {
        // The new boat already has its number in the buffer, because its row is added when the
        // form opens.
        const qint32 boat = qint32(BAR::CODIDENT.get());
        // what the accessory and secondary-engine forms would add for the new boat
        const db::Record typed = BARCOS.save();
        regdata::addAccessory(boat, radar);
        regdata::addSecondaryEngine(boat, radar);
        regdata::addEquipment(boat, QStringLiteral("Bengalas"));
        // Puts the boat's buffer back to what it was before the helpers ran, so that the form goes
        // on with its own record whatever they read meanwhile.
        BARCOS.restore(typed);
        // The answer is queued before the click, because the question is asked while the click is
        // handled. With No, the form and the new boat must both stay.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().last().caption, QStringLiteral("Cancelar ingreso de embarcación"));
        QCOMPARE(Access::BARCOS.Records(), 1);
        // The same button is pressed again, so the first No must not have left the form in a state
        // where it no longer asks.
        fixture.port().answerYes();
        test::click(w, QStringLiteral("Cancelar"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(boatForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // Yes removes the boat's row and with it the three kinds of component, although these had been
    // stored as complete rows of their own.
    QCOMPARE(Access::BARCOS.Records(), 0);
    QCOMPARE(Access::ACCESORIOS.Records(), 0);
    QCOMPARE(Access::MOTORSEC.Records(), 0);
    QCOMPARE(Access::EQUIPAMIENTO.Records(), 0);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

void BoatFormTest::newBoatWithAnEngineAsksBeforeItGoes_data()
{
    QTest::addColumn<bool>("escape");   // else "Cancelar"
    // The two ways of leaving the form run through the same test, since Esc must ask exactly as
    // the button does.
    QTest::newRow("Esc") << true;
    QTest::newRow("Cancelar") << false;
}

// A new boat whose engine was saved by the engine form's own OK: Esc, as
// "Cancelar", asks before the engine goes with the boat; No keeps both and the
// form, Yes leaves nothing.
void BoatFormTest::newBoatWithAnEngineAsksBeforeItGoes()
{
    QFETCH(bool, escape);
    test::Fixture fixture;
    test::WindowScript script;
    GLOBALREQUEST = sys::InsertRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        test::type(form, BAR::NOMBRE, QStringLiteral("Gaviota"));
        // Keeps the boat as typed so far, with its name not yet stored, while the engine is added
        // through the shared buffers.
        const db::Record typed = BARCOS.save();
        QVERIFY(regdata::addEngine(qint32(BAR::CODIDENT.get()), 1) > 0);   // as the engine form's OK saves it
        BARCOS.restore(typed);
        // One helper for both ways of leaving. Esc is sent to the widget with the focus, as a real
        // key press would be, or to the form itself when nothing in it has the focus.
        const auto cancel = [&] {
            if (escape)
                QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, Qt::Key_Escape);
            else
                test::click(w, QStringLiteral("Cancelar"));
        };
        fixture.port().answerNo();
        cancel();
        QVERIFY(w.isVisible());
        // There must be one question only, and it is the same one as for a boat with accessories.
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Cancelar ingreso de embarcación")});
        QVERIFY2(fixture.port().last().text.contains(QStringLiteral("1 motor")), qPrintable(fixture.port().last().text));
        // After the No, both rows are still stored; a form that deleted first and asked later
        // would fail here.
        QCOMPARE(Access::MOTORES.Records(), 1);
        QCOMPARE(Access::BARCOS.Records(), 1);
        fixture.port().answerYes();
        cancel();
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(boatForm);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // The engine had been saved for good by its own form, so it does not vanish by itself: the Yes
    // has to delete it together with the boat.
    QCOMPARE(Access::BARCOS.Records(), 0);
    QCOMPARE(Access::MOTORES.Records(), 0);
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

// The attachment tab adds a file of the boat being edited and shows it.
void BoatFormTest::attachmentAddedFromTheTab()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    // A real image file is written, because the test later asks whether the picture box could load
    // it and not only whether it knows the name.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QVERIFY(image.save(fixture.path(QStringLiteral("casco.png"))));
    QVERIFY(regdata::readBoat(boat));
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        test::type(form, BAR::MATERIAL, QStringLiteral("Madera"));   // typed, not yet saved
        regdata::showTab(form, QStringLiteral("Observaciones e imágenes"));
        ui::ListPanel* files = regdata::panelOf(w, FOTOS);
        script.then(QStringLiteral("UpdateFotosdelBarco"), [&](ui::Window& f) {
            // The link to the boat is set by the list that calls the attachment form, before that
            // form opens.
            QCOMPARE(FIB::CODIDENT.get(), boat);   // the list's boat, already in the new row
            QCOMPARE(BAR::MATERIAL.get(), QStringLiteral("Madera"));   // the boat as typed so far
            // Moves the boat's buffer to Gaviota while the attachment form is open. The boat form
            // has to bring its own boat back afterwards, or the OK below would write into the
            // wrong one.
            QVERIFY(regdata::readBoat(other));   // whatever it reads meanwhile
            test::type(asForm(f), FIB::FOTO, QStringLiteral("casco.png"));
            test::click(f, QStringLiteral("OK"));
        });
        QTest::mouseClick(files->insertButton(), Qt::LeftButton);
        // Column 1 holds the file and column 0 the description; the new row is there without the
        // test asking for a refresh.
        QCOMPARE(regdata::column(*files, 1), QStringList{"casco.png"});
        const auto boxes = w.findChildren<ui::ImageBox*>();
        // The form may have more than one picture box, so it is enough that one of them shows the
        // new file with the picture loaded.
        QVERIFY(std::any_of(boxes.begin(), boxes.end(), [](ui::ImageBox* b) {
            return b->file() == QStringLiteral("casco.png") && b->hasPicture();
        }));
        // The buffer is back on the edited boat after the call, although it was moved to Gaviota
        // during it.
        QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("Alondra"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(boatForm);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(regdata::readBoat(boat));
    QCOMPARE(BAR::MATERIAL.get(), QStringLiteral("Madera"));
    QVERIFY(regdata::readBoat(other));
    // Gaviota has no material, so the text typed for Alondra did not end up in the boat that was
    // read in between.
    QCOMPARE(BAR::MATERIAL.get(), QString());
    QCOMPARE(regdata::attachments().first().links, (QList<qint32>{boat, 0, 0, 0, 0, 0, 0, 0}));
}

// A boat without a picture of its own shows its first attachment when that is a
// picture; saving stores it in the boat, and the attachment stays the one row of
// that file, with the user's description, however often the boat is saved.
void BoatFormTest::pictureFromTheFirstAttachment()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    regdata::addAttachment({{&FIB::CODIDENT, boat}}, QStringLiteral("amarra.jpg"), QStringLiteral("En la amarra"));
    const qint32 manual = regdata::addBoat(QStringLiteral("Gaviota"));
    regdata::addAttachment({{&FIB::CODIDENT, manual}}, QStringLiteral("manual.pdf"), QStringLiteral("Manual"));
    test::WindowScript script;
    // Gaviota is saved once and Alondra twice. Alondra's second save is the one that would add a
    // duplicate row if the picture taken from an attachment were treated as a new one.
    for (const qint32 id : {manual, boat, boat}) {
        QVERIFY(regdata::readBoat(id));
        GLOBALREQUEST = sys::ChangeRecord;
        script.then(boatForm, [&](ui::Window& w) {
            // For Alondra the entry is already filled from the attachment; for Gaviota it stays
            // empty, because a PDF is not a picture.
            QCOMPARE(test::entry(asForm(w), BAR::FOTO)->text(), id == boat ? QStringLiteral("amarra.jpg") : QString());
            test::click(w, QStringLiteral("OK"));
        });
        ui::callProcedure(boatForm);
    }
    QVERIFY(regdata::readBoat(boat));
    QCOMPARE(BAR::FOTO.get(), QStringLiteral("amarra.jpg"));
    QVERIFY(regdata::readBoat(manual));
    QCOMPARE(BAR::FOTO.get(), QString());
    const QList<regdata::Attachment> rows = regdata::attachments();
    // Two attachments at the start and two after three saves: no picture row was added for either
    // boat.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].file, QStringLiteral("amarra.jpg"));
    // The user's own description is kept; the program's "Fotos/Imágenes del ..." must not replace
    // it.
    QCOMPARE(rows[0].notes, QStringLiteral("En la amarra"));
    QCOMPARE(rows[1].notes, QStringLiteral("Manual"));
}

void BoatFormTest::currentBoatForm()
{
    test::Fixture fixture;
    GLO::UNIDISTAN = "km";
    // with no boat current it says so and opens nothing
    test::WindowScript script;
    // No boat has been made current in this test yet, so the call has nothing to show. No step is
    // queued either, as no window may open.
    ui::callProcedure(QStringLiteral("MiBarco"));
    QCOMPARE(script.opened(), QStringList());
    QCOMPARE(fixture.port().texts().size(), 1);

    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    regdata::addAttachment({{&FIB::CODIDENT, boat}}, QStringLiteral("bitacora/manual.pdf"), QStringLiteral("Manual"));
    // An attachment without a file is the second row of the list, needed to see the open button
    // disappear.
    regdata::addAttachment({{&FIB::CODIDENT, boat}}, QString(), QStringLiteral("Sin archivo"));
    regdata::addBoat(QStringLiteral("Gaviota"));   // the buffer holds another boat
    makeCurrent(boat, QStringLiteral("Alondra"));
    QStringList opened;
    // Takes the place of really opening a file: the path is only recorded, so the test starts no
    // outside program.
    boats::setAttachmentOpener([&](QWidget*, const QString& path) { opened << path; });
    GLOBALREQUEST = sys::InsertRecord;   // ignored: always the current boat, changed
    script.then(QStringLiteral("MiBarco"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Ficha del Alondra"));
        // The current boat's form has no such box, and the lookup by caption gives null for a
        // button that does not exist.
        QVERIFY(!test::button(w, QStringLiteral("Embarcación por defecto al arrancar el sistema")));
        QCOMPARE(form.control(BAR::HSACTUAL)->prompt()->text(), QStringLiteral("Valor actual del cuenta horas:"));
        // The distance unit set at the start appears inside the prompt, here "km".
        QCOMPARE(form.control(BAR::KMACTUALES)->prompt()->text(), QStringLiteral("Valor actual del cuenta km"));
        regdata::showTab(form, QStringLiteral("Observaciones e imágenes"));
        ui::ListPanel* files = regdata::panelOf(w, FOTOS);
        QCOMPARE(files->list().columns()[0].header, QStringLiteral("Fotos/Imágenes"));
        // The button is looked up while it still has this caption. It is kept by pointer, since
        // the caption depends on the highlighted file and could not be used to find it later.
        QAbstractButton* open = test::button(w, QStringLiteral("Editar texto"));
        test::click(w, QStringLiteral("Editar texto"));
        QCOMPARE(opened, QStringList{"bitacora/manual.pdf"});
        // Moves to the attachment without a file; a blank path has no caption, so the button is
        // hidden.
        files->list().setCurrentIndex(1);
        QVERIFY(!open->isVisible());
        test::type(form, BAR::PROPIETARIO, QStringLiteral("Ana Gómez"));
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("MiBarco"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(regdata::readBoat(boat));
    QCOMPARE(BAR::PROPIETARIO.get(), QStringLiteral("Ana Gómez"));
    QCOMPARE(GLO::PROPIETARIO.get(), QStringLiteral("Ana Gómez"));
    // The boat has no picture and its first attachment is a PDF, so after the save the picture of
    // the current boat is this file name and no longer the earlier "anterior.jpg".
    QCOMPARE(GLO::IMAGEN.get(), QStringLiteral("dalmoralogo.jpg"));
}

void BoatFormTest::sheetOpensItsOwnFileAfterAComponentForm_data()
{
    QTest::addColumn<QString>("button");
    // The two ways out of the engine form are both tried, because the boat's sheet has to find its
    // own file again after either one.
    QTest::newRow("the engine form cancelled") << "Cancelar";
    QTest::newRow("the engine form confirmed") << "OK";
}

// "Características" highlights the boat's file; the engine form, called from it,
// shows the engine's files and returns: "Editar texto" still opens the boat's file,
// as the sheet shows it highlighted.
void BoatFormTest::sheetOpensItsOwnFileAfterAComponentForm()
{
    QFETCH(QString, button);
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    regdata::addAttachment({{&FIB::CODIDENT, boat}}, QStringLiteral("uno.txt"), QStringLiteral("Archivo UNO"));
    const qint32 engine = regdata::addEngine(boat, 1);
    // Linked to the engine alone, so the file shows in the engine's list and not in the boat's.
    // The two lists therefore never hold the same row.
    regdata::addAttachment({{&FIB::CODIDENTMOT, engine}}, QStringLiteral("motor.txt"), QStringLiteral("Manual"));
    makeCurrent(boat, QStringLiteral("Alondra"));
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& path) { opened << path; });
    test::WindowScript script;
    script.then(QStringLiteral("MiBarco"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        regdata::showTab(form, QStringLiteral("Observaciones e imágenes"));
        QCOMPARE(regdata::column(*regdata::panelOf(w, FOTOS), 0), QStringList{"Archivo UNO"});
        regdata::showTab(form, QStringLiteral("Propulsión y equipos secundarios"));
        // Queued before the click on "Ver/Cambiar" below, because the engine form runs inside that
        // click. Showing its files moves the attachment buffer that both forms share.
        script.then(QStringLiteral("UpdateMotores"), [&](ui::Window& e) {
            regdata::showTab(asForm(e), QStringLiteral("Manuales y otras fotos e imágenes"));
            QCOMPARE(regdata::column(*regdata::panelOf(e, FOTOS), 0), QStringList{"Manual"});
            test::click(e, button);
        });
        test::click(*regdata::panelOf(w, MOTORES), QStringLiteral("Ver/Cambiar"));
        regdata::showTab(form, QStringLiteral("Observaciones e imágenes"));
        // The row is not highlighted again before this click, so the button must go by the sheet's
        // own highlighted row and not by the record last read.
        test::click(w, QStringLiteral("Editar texto"));
        QCOMPARE(opened, QStringList{"uno.txt"});
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(QStringLiteral("MiBarco"));
    KELN_VERIFY_WINDOWS(script);
}

void BoatFormTest::currentBoatFormOnceAtATime()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    makeCurrent(boat, QStringLiteral("Alondra"));
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    // Given an area, the procedure opens as a window inside it and the call returns at once, so
    // the test needs no queued step here.
    ui::startProcedure(QStringLiteral("MiBarco"), &area);
    QCOMPARE(area.subWindowList().size(), 1);
    QMdiSubWindow* first = area.subWindowList().first();
    // Minimised, the window is easy to take for closed; the second start must bring back this one
    // and not open another.
    first->showMinimized();
    ui::startProcedure(QStringLiteral("MiBarco"), &area);
    QCOMPARE(area.subWindowList().size(), 1);
    QVERIFY(!first->isMinimized());
    // Besides being restored, the window must be in front, or the user would see no effect of the
    // menu entry.
    QCOMPARE(area.activeSubWindow(), first);
    first->close();
    // Closing a window inside the area is finished by the event loop, so the count is tried
    // repeatedly instead of being compared once.
    QTRY_COMPARE(area.subWindowList().size(), 0);
    ui::startProcedure(QStringLiteral("MiBarco"), &area);
    // After a real close the next start opens a new window, so nothing still remembers the old one
    // as open.
    QCOMPARE(area.subWindowList().size(), 1);
    area.closeAllSubWindows();
}

// Started from the menu, the form saves the boat it shows even when a window beside
// it moved the boat's buffer meanwhile.
void BoatFormTest::currentBoatFormKeepsItsBoatWhileAway()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 other = regdata::addBoat(QStringLiteral("Gaviota"));
    makeCurrent(boat, QStringLiteral("Alondra"));
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    ui::startProcedure(QStringLiteral("MiBarco"), &area);
    QMdiSubWindow* form = area.subWindowList().first();
    // An empty widget is enough as the other window: all that matters is that the form loses and
    // regains its place in front.
    QMdiSubWindow* beside = area.addSubWindow(new QWidget);
    beside->show();
    // The form must be left before the buffer is moved, as this is the moment at which it can put
    // its own record aside.
    area.setActiveSubWindow(beside);
    QVERIFY(regdata::readBoat(other));   // what a boat list beside it does
    // On coming back, the form has to take up Alondra again, although the shared buffer now holds
    // Gaviota.
    area.setActiveSubWindow(form);
    auto& window = asForm(*static_cast<ui::Window*>(form->widget()));
    test::type(window, BAR::MATERIAL, QStringLiteral("Madera"));
    test::click(window, QStringLiteral("OK"));
    // Both boats are read back, Gaviota first: a save through the moved buffer would have given it
    // Alondra's name or material.
    QVERIFY(regdata::readBoat(other));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("Gaviota"));
    QCOMPARE(BAR::MATERIAL.get(), QString());
    QVERIFY(regdata::readBoat(boat));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("Alondra"));
    QCOMPARE(BAR::MATERIAL.get(), QStringLiteral("Madera"));
    area.closeAllSubWindows();
}

void BoatFormTest::currentBoatFormBesideTheBoatList_data()
{
    QTest::addColumn<bool>("deleteTheOther");
    // In the first row the other boat stays in the file; in the second it is deleted, so the
    // buffer is left on a record that no longer exists.
    QTest::newRow("another boat highlighted") << false;
    QTest::newRow("another boat highlighted and deleted") << true;
}

// "Características" open beside "Embarcaciones", the way the panels open both: the
// user types in the form, highlights the other boat in the list (and deletes it),
// then presses OK. The form writes the boat it shows, with what was typed, and
// nothing of the boat the list highlighted: the boat keeps its number, its fuel and
// its records.
void BoatFormTest::currentBoatFormBesideTheBoatList()
{
    QFETCH(bool, deleteTheOther);
    test::Fixture fixture;
    const qint32 albatros = regdata::addBoat(QStringLiteral("Albatros"));
    QVERIFY(regdata::readBoat(albatros));
    // The fuel is set only on Albatros. It is a marker: if the form wrote the other boat's values,
    // the 260 would be lost.
    BAR::LTSCOMBACT = 260;
    QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
    const qint32 gaviota = regdata::addBoat(QStringLiteral("Gaviota"));
    makeCurrent(albatros, QStringLiteral("Albatros"));
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    // The area becomes the active window, so that the clicks and keys sent later meet the focus a
    // user would have.
    QApplication::setActiveWindow(&area);
    ui::startProcedure(QStringLiteral("BrowseBarcos"), &area);
    ui::startProcedure(QStringLiteral("MiBarco"), &area);
    QCOMPARE(area.subWindowList().size(), 2);
    // The list was started first and the form second, so they are the first and the last window of
    // the area. The procedure name is checked to be sure of it.
    auto* list = qobject_cast<ui::ListWindow*>(area.subWindowList().first()->widget());
    auto* form = qobject_cast<ui::FormWindow*>(area.subWindowList().last()->widget());
    QVERIFY(list && form);
    QCOMPARE(form->procedureName(), QStringLiteral("MiBarco"));

    // Types as a user does, with a click, the keys and a Tab, because leaving the field with Tab
    // belongs to the course of events under test.
    const auto typeIn = [&](const db::Field& field, const QString& text) {
        QLineEdit* e = test::entry(*form, field);
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        test::typeText(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    typeIn(BAR::MATERIAL, QStringLiteral("Fibra de vidrio"));
    typeIn(BAR::COLORES, QStringLiteral("Blanco"));
    // Finds the row by the name in its first column, trimmed of blanks, so the test does not
    // depend on the order of the list.
    const auto clickRow = [&](const QString& name) {
        for (int row = 0; row < list->list().rowCount(); ++row)
            if (list->list().cellText(row, 0).trimmed() == name)
                test::clickRow(list->list(), row);
    };
    // The list first goes to the form's own boat and then to the other, so the highlight really
    // moves and leaves Gaviota in the list's hands.
    clickRow(QStringLiteral("Albatros"));
    clickRow(QStringLiteral("Gaviota"));
    if (deleteTheOther) {
        fixture.port().answer({true, true});
        test::click(*list, QStringLiteral("&Eliminar"));
        // The failed read proves the deletion, and it also touches the shared boat buffer once
        // more before the form is used again.
        QVERIFY(!regdata::readBoat(gaviota));
        test::click(*list, QStringLiteral("Cerrar"));
        QCOMPARE(area.subWindowList().size(), 1);
    }
    test::click(*form, QStringLiteral("OK"));
    // The form closes only if the save went through. On failure the messages shown to the user are
    // printed, as they say why it was refused.
    QVERIFY2(!form->isVisible(), qPrintable(fixture.port().texts().join(u'|')));

    QVERIFY(regdata::readBoat(albatros));
    QCOMPARE(BAR::NOMBRE.get(), QStringLiteral("Albatros"));
    // The fuel was not typed in the form, so finding 260 shows that the whole record written was
    // that of Albatros.
    QCOMPARE(BAR::LTSCOMBACT.get(), db::Dec(260));
    QCOMPARE(BAR::MATERIAL.get(), QStringLiteral("Fibra de vidrio"));
    QCOMPARE(BAR::COLORES.get(), QStringLiteral("Blanco"));
    QCOMPARE(regdata::readBoat(gaviota), !deleteTheOther);
    if (!deleteTheOther) {
        // In the row where Gaviota still exists, the two texts typed into the form must not have
        // reached it.
        QCOMPARE(BAR::MATERIAL.get(), QString());
        QCOMPARE(BAR::COLORES.get(), QString());
    }
    area.closeAllSubWindows();
}

// Notes of 2,092 characters typed on "Observaciones e imágenes": the editor takes
// the 255 the boat's notes hold and OK stores what it shows; pasted whole they are
// refused with a message, and nothing of them goes in.
void BoatFormTest::notesKeptWhole()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    QString typed;
    // Numbered pieces make every part of the text different, so a cut in the wrong place or a lost
    // piece would show in the comparison. The loop runs past the length and the text is then cut
    // to exactly 2092.
    for (int i = 0; typed.size() < 2092; ++i)
        typed += QStringLiteral("Nota %1. ").arg(i);
    typed.truncate(2092);
    QString shownText;
    QVERIFY(regdata::readBoat(boat));
    test::WindowScript script;
    GLOBALREQUEST = sys::ChangeRecord;
    script.then(boatForm, [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        regdata::showTab(form, QStringLiteral("Observaciones e imágenes"));
        QPlainTextEdit* notes = text(form, BAR::OBSERV);
        notes->setFocus();
        // Sent key by key: the first 255 characters go in and the other 1837 are ignored, without
        // a message.
        QTest::keyClicks(notes, typed);
        shownText = notes->toPlainText();
        QCOMPARE(shownText, typed.left(255));
        QVERIFY(fixture.port().isEmpty());
        // With everything selected, a paste would replace the text, so a refused paste that had
        // already removed the selection would be noticed.
        notes->selectAll();
        QGuiApplication::clipboard()->setText(typed);
        notes->paste();
        // Unlike typing past the end, a paste that does not fit is reported, because the user
        // would otherwise not see that part of it was missing.
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Texto demasiado largo")});
        QCOMPARE(notes->toPlainText(), shownText);
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(boatForm);
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
    QVERIFY(regdata::readBoat(boat));
    // What was stored is compared with what the editor showed, so nothing was cut between the
    // window and the file.
    QCOMPARE(BAR::OBSERV.get(), shownText);
}

// Another window saved the boat while the current boat's form was open on it: OK
// says so (message 7) and shows the boat as stored now; Ctrl+' in a field then
// brings back what was typed there before that OK, not what an earlier save left.
void BoatFormTest::changeLostToAnotherStationComesBack()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    makeCurrent(boat, QStringLiteral("Alondra"));
    test::WindowScript script;
    // A first, ordinary save leaves "Madera" both in the stored boat and in the memory of the
    // history key. The second half needs it to tell an old value from the one typed last.
    script.then(QStringLiteral("MiBarco"), [&](ui::Window& w) {
        test::type(asForm(w), BAR::MATERIAL, QStringLiteral("Madera"));   // what the history key knew so far
        test::click(w, QStringLiteral("OK"));
    });
    ui::callProcedure(QStringLiteral("MiBarco"));
    script.then(QStringLiteral("MiBarco"), [&](ui::Window& w) {
        ui::FormWindow& form = asForm(w);
        w.activateWindow();
        // The history key is sent to a focused entry, and focus needs an active window, so the
        // test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        test::type(form, BAR::MATERIAL, QStringLiteral("MaterialA"));
        // "Definir embarcaciones → Cambiar" on the same boat, meanwhile
        const int kept = Access::BARCOS.SaveFile();
        QVERIFY(regdata::readBoat(boat));
        BAR::PROPIETARIO = "PropB";
        // This succeeds, since it passes the current version, and it raises the version in the
        // file. The form's update will then no longer match.
        QCOMPARE(Access::BARCOS.Update(test::versionNow(Access::BARCOS)), Benign);
        Access::BARCOS.RestoreFile(kept);

        test::click(w, QStringLiteral("OK"));
        QVERIFY(w.isVisible());
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Registro no Actualizado")});
        QCOMPARE(test::entry(form, BAR::PROPIETARIO)->text(), QStringLiteral("PropB"));
        // The form now shows the stored boat: "PropB" from the other window, and "Madera" in place
        // of the typed "MaterialA".
        QCOMPARE(test::entry(form, BAR::MATERIAL)->text(), QStringLiteral("Madera"));
        QLineEdit* material = test::entry(form, BAR::MATERIAL);
        // The field has to be on the tab in front to get the focus, so its tab is brought forward
        // before the key is sent.
        regdata::showTab(form, QStringLiteral("Ficha"));
        material->setFocus();
        QTest::keyClick(material, Qt::Key_Apostrophe, Qt::ControlModifier);
        // The value comes from the refused OK. "Madera" here would mean that the key still
        // remembered the earlier save.
        QCOMPARE(material->text(), QStringLiteral("MaterialA"));
        // the form goes on from the boat as stored now: the next OK writes over it
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    ui::callProcedure(QStringLiteral("MiBarco"));
    KELN_VERIFY_WINDOWS(script);
    // Only the first OK raised a message; the second one worked with the version just read and
    // went through.
    QCOMPARE(fixture.port().messages().size(), 1);
    QVERIFY(regdata::readBoat(boat));
    QCOMPARE(BAR::MATERIAL.get(), QStringLiteral("MaterialA"));
    // Both changes are in the boat: the material from this form and the owner from the other
    // window, which the second OK did not undo.
    QCOMPARE(BAR::PROPIETARIO.get(), QStringLiteral("PropB"));
}

// A boat type chosen on the current boat's form and deleted in another window
// meanwhile: back in front, the form shows the type's entry empty, and OK, which
// finds no such type, opens the type list to choose again.
void BoatFormTest::deletedTypeShowsEmpty()
{
    test::Fixture fixture;
    const qint32 boat = regdata::addBoat(QStringLiteral("Alondra"));
    const qint32 type = regdata::addType(QStringLiteral("Velero"), true);
    makeCurrent(boat, QStringLiteral("Alondra"));
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    ui::startProcedure(QStringLiteral("MiBarco"), &area);
    QMdiSubWindow* sub = area.subWindowList().first();
    auto& form = asForm(*static_cast<ui::Window*>(sub->widget()));
    // The entry of the type is found by the field it stores into, so the test does not depend on
    // the order of the lookups.
    QLabel* description = nullptr;
    for (const ui::Lookup* l : form.lookups())
        if (l->value == &BAR::TIPO)
            description = l->description;
    QVERIFY(description);
    {
        // While this object lives, the buffers are those of the form, so the type goes into the
        // form's boat. The braces end it before the windows are switched.
        const ui::InRecordsOf inTheForm(&form);
        BAR::TIPO = type;   // as the type's pick list leaves it
        // Setting the field alone changes nothing on screen; loading the controls looks up the
        // type and shows its name.
        form.loadControls();
    }
    QCOMPARE(description->text(), QStringLiteral("Velero"));

    QMdiSubWindow* types = area.addSubWindow(new QWidget);
    types->show();
    // The form has to be out of front when the type is deleted, because it is on its return that
    // the entry is expected to change.
    area.setActiveSubWindow(types);
    // The key is set and the type fetched before the delete, which removes the record that is
    // current.
    TIP::CODINTERNO = type;   // what the type list beside it does
    QCOMPARE(Access::TIPBARCO.Fetch(TIP::PORCODINTERNO), Benign);
    QCOMPARE(Access::TIPBARCO.DeleteRecord(), Benign);
    area.setActiveSubWindow(sub);
    // Nothing in the form was touched in between, so coming to the front alone must make it look
    // the type up again.
    QCOMPARE(description->text(), QString());

    test::WindowScript script;
    // The type list is answered with a cancel, and the step is queued before the OK because the
    // list opens within that click.
    script.thenCancel(QStringLiteral("SelectTipBarco"));
    test::click(form, QStringLiteral("OK"));
    QCOMPARE(script.opened(), QStringList{"SelectTipBarco"});
    // No type was chosen, so the save cannot go ahead and the form must still be open.
    QVERIFY(form.isVisible());
    area.closeAllSubWindows();
}

KELN_TEST_MAIN(BoatFormTest)
#include "tst_boat_form.moc"

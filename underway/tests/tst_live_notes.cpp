// The logbook and the route during the voyage: the hub of the logbook, a note
// stamped as it is saved, a file note bounded by the current leg, and the files
// and route of the current leg under the voyage under way's own names.
#include "leg_underway_data.h"
#include "testsupport/test_main.h"

#include "underway/departure.h"
#include "underway/live_notes.h"

#include "boats/attachments.h"
#include "places/tests/leg_route_data.h"
#include "routes/tests/route_data.h"

#include "platform/db/store.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/refused_commit.h"
#include "testsupport/window_script.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

using namespace underwaytest;
using namespace KELN7;

namespace {

// Plays the user at the logbook and route windows of a voyage under way and checks what reaches
// the store. Apart from the repair of entries without a boat, which is called directly, the tests
// queue a handler for each expected window in a WindowScript, open the first one by name with
// callProcedure, then compare rows and messages. The record buffers (VDT, VFT, VPM, VDD) and the
// module's data are global and shared with the windows, so a test loads the leg or the voyage
// before the call. The helpers that walk a table overwrite its buffer.
const QString hub = QStringLiteral("VentanaSelecNotasTravesiaActual");
const QString noteWindow = QStringLiteral("TramoTravesiaActualNotas");
const QString fileNote = QStringLiteral("TramoTravesiaActualFotos");
const QString files = QStringLiteral("BrowseViajesMpxTramoTravActual");
const QString fileForm = QStringLiteral("ViajesMPxTramoTravActual:Ficha");
const QString routeWindow = QStringLiteral("TramoDerrotaTravActual:Ventana");

// The cast is unchecked, so it may be used only in a handler whose window name is known to belong
// to a form; the same holds for asList and lists.
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }

// Writes into a form's text of several lines.
void writeText(ui::FormWindow& f, const db::Field& field, const QString& text)
{
    // The cast gives null when the field's control is a single-line entry. QVERIFY then leaves
    // only this helper: the test is marked failed, but the calling handler carries on.
    auto* edit = qobject_cast<QPlainTextEdit*>(f.control(field)->widget());
    QVERIFY(edit);
    edit->setFocus();
    edit->setPlainText(text);
}

bool shows(ui::Window& w, const QString& text)
{
    // The whole text of a label has to match, so "Colonia" is not found inside "A Colonia".
    // Visibility is not looked at, so a label on a hidden tab counts too.
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->text() == text)
            return true;
    return false;
}

// The window's timer, now.
void tick(ui::Window& w)
{
    // Takes the first timer found under the window, so it relies on the clock's timer being the
    // one found.
    QTimer* timer = w.findChild<QTimer*>();
    QVERIFY(timer);
    // An interval of zero makes the timer due on the next pass of the event loop, so the test need
    // not wait a real second. The second pass handles what the first one posted.
    timer->start(0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Back to one second, or the timer would fire on every later pass while the handler is still
    // working.
    timer->start(1000);
}

// The defaulted comparison takes all four members, so one QCOMPARE of lists checks moment, place
// and boat together. The place starts at -1 to keep an unfilled Note apart from a stored note
// without a place, which has 0. Braces fill the members in the order date, time, place, boat.
struct Note {
    qint32 date = 0, time = 0, place = -1, boat = 0;
    friend bool operator==(const Note&, const Note&) = default;
};

// Reads the whole table from its start, whatever voyage a row belongs to, so a stray entry shows
// up in the comparison. It goes through the shared VDT buffer: values a test left there are lost.
QList<Note> notes()
{
    QList<Note> rows;
    db::FileManager& a = Access::VIAJESDET;
    a.SetRecordOrder();
    while (a.TryNext() == sys::Benign)
        rows << Note{qint32(VDT::FECHA.get()), qint32(VDT::HORA.get()), qint32(VDT::CODLUGAR.get()),
                     qint32(VDT::CODIDENT.get())};
    return rows;
}

int fileNotes() { return voyagetest::rowsIn(VIAJESFOT); }

// Only the first column is read, and it is trimmed so that padding does not count in a comparison.
QStringList listRows(ui::Window& w)
{
    QStringList rows;
    ui::BrowseList& l = asList(w).list();
    for (int r = 0; r < l.rowCount(); ++r)
        rows << l.cellText(r, 0).trimmed();
    return rows;
}

} // namespace

// QtTest runs each private slot as a test, except init and cleanup, which run around every test
// and every data row, and the slots ending in _data, which supply the rows of the test they are
// named after.
class LiveNotesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { db::Store::setLockWait(200); }
    // The clock, the file chooser and the opener outlive a test, and the last two hold lambdas
    // that refer to its local variables. They are reset here, not at the end of each test, because
    // a failed check returns early and would skip that.
    void cleanup()
    {
        db::setNowForTests({});
        ui::setFileChooser({});
        boats::setAttachmentOpener({});
    }

    void hubOpensTheLogbook();
    void quadrant_data();
    void quadrant();
    void weatherOfEveryWindow_data();
    void weatherOfEveryWindow();
    void noteAtTheMomentShown();
    void entriesWithoutTheirBoatRepaired();
    void fileNoteChecks_data();
    void fileNoteChecks();
    void fileNoteUnderItsEntry();
    void cancelledDialogKeepsThePath();
    void filesOfTheLeg();
    void pointsOrRouteWindow();
    void routeFromAStoredRoute();
    void missingFileWritesNothing();
};

// The hub names the current leg and opens the voyage's files, a note and a file
// note on it.
void LiveNotesTest::hubOpensTheLogbook()
{
    test::Fixture fixture;
    sailing();
    // Emptied after sailing() so that the title and the place names can come only from what the
    // hub reads for itself.
    VIAJESCAB.clear();
    VIAJESTRA.clear();
    test::WindowScript script;
    script.then(hub, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Trabajar con notas de bitácora"));
        QVERIFY(shows(w, QStringLiteral("A Colonia")));
        QVERIFY(shows(w, QStringLiteral("Olivos")));
        QVERIFY(shows(w, QStringLiteral("Colonia")));
        // The handlers queued below answer these clicks, so they stand in the same order as the
        // buttons.
        for (const char* b : {"Ver fotos y videos", "Agregar nota", "Agregar fotos y videos"})
            test::click(w, QString::fromUtf8(b));
    });
    script.then(QStringLiteral("BrowseViajesFot"),
                [](ui::Window& w) { QCOMPARE(w.windowTitle(), QStringLiteral("Recuerdos de A Colonia")); });
    script.then(noteWindow, [](ui::Window& w) { QCOMPARE(w.windowTitle(), QStringLiteral("Registro de bitácora")); });
    script.then(fileNote, [](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Ingreso de anotación de bitácora del Gaviota"));
        asForm(w).cancel();
    });
    ui::callProcedure(hub);
    KELN_VERIFY_WINDOWS(script);
    // Opening the windows and leaving them must not write a row in either table.
    QCOMPARE(notes().size(), 0);
    QCOMPARE(fileNotes(), 0);
}

// Both the order and the case of the letters count: "NE" passes while "EN" and "ne" do not. A
// blank is accepted because the wind may be left out.
void LiveNotesTest::quadrant_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("blank") << "" << true;
    QTest::newRow("NE") << "NE" << true;
    QTest::newRow("ne") << "ne" << false;
    QTest::newRow("EN") << "EN" << false;
}

void LiveNotesTest::quadrant()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    test::Fixture fixture;
    sailing();
    test::WindowScript script;
    script.then(noteWindow, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QTabWidget* tabs = f.tabWidget();
        // Index 1 is the weather's tab; the quadrant can be typed only after the button has shown
        // it.
        QVERIFY(!tabs->isTabVisible(1));   // the weather's tab shows when asked for
        test::click(w, QStringLiteral("Cargar datos del agua y del tiempo"));
        QVERIFY(tabs->isTabVisible(1));
        test::type(f, VDT::CUADVTO, typed);
        test::click(w, QStringLiteral("Grabar registro"));
        // A saved note closes its window; a refused one leaves it open for correction.
        QCOMPARE(w.isVisible(), !accepted);
    });
    ui::callProcedure(noteWindow);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(notes().size(), accepted ? 1 : 0);
    // The full list of messages is compared, so an accepted quadrant must also raise none.
    QCOMPARE(fixture.port().texts(), accepted ? QStringList() : QStringList{QStringLiteral("Cuadrante del viento inválido!")});
}

// The three windows that take the water, the weather and the wind (the note of
// the logbook, the departure's step and the next leg's) take every reading their
// fields hold: a pressure of 1013.2, a temperature below zero.
void LiveNotesTest::weatherOfEveryWindow_data()
{
    // The button that saves has a different caption in the note's window than in the two steps of
    // the voyage, so each row carries its own.
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("save");
    QTest::newRow("note") << noteWindow << "Grabar registro";
    QTest::newRow("departure") << "TravesiaActualPaso3" << "Datos meteorológicos";
    QTest::newRow("next leg") << "TravesiaActualPaso2NuevoTramo" << "Datos meteorológicos";
}

void LiveNotesTest::weatherOfEveryWindow()
{
    QFETCH(QString, procedure);
    QFETCH(QString, save);
    test::Fixture fixture;
    const Sailing s = sailing();
    // The two steps are opened directly here, without the windows that lead to them, so the
    // voyage's header is read first.
    QVERIFY(underway::readHeader(s.voyage));
    // Each text is written just as its field gives it back, with all its decimals ("12.50", not
    // "12.5"), because the same string is typed and later compared with the stored value.
    const QList<std::pair<const db::Field*, QString>> typed{
        {&VDT::CONDRIO, "Calma"}, {&VDT::ALTRIO, "12.50"},    {&VDT::TEMPERATURA, "-3.5"}, {&VDT::HUMEDAD, "85.50"},
        {&VDT::PRESION, "1013.2"}, {&VDT::VELVIENTO, "18.50"}, {&VDT::CUADVTO, "NE"}};
    test::WindowScript script;
    script.then(procedure, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        // Only the note hides these fields behind a button.
        if (procedure == noteWindow)
            test::click(w, QStringLiteral("Cargar datos del agua y del tiempo"));
        for (const auto& [field, text] : typed)
            test::type(f, *field, text);
        test::click(w, save);
        QVERIFY(!w.isVisible());
    });
    // Zeroed so that nothing an earlier call left here reaches the procedure.
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(notes().size(), 1);
    // notes() has just read the single row into the VDT buffer, so these are the values from the
    // store and not the ones typed.
    for (const auto& [field, text] : typed)
        QCOMPARE(field->text(), text);
}

// The note carries no place, the voyage's boat (whichever boat is current) and the
// moment the window shows when it is saved; two notes of one second both stay;
// "Cancelar" writes nothing.
void LiveNotesTest::noteAtTheMomentShown()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    // Makes another boat the current one. A note that took its boat from here instead of from the
    // voyage would fail the last comparison.
    GLO::NROINTERNO = addBoat(QStringLiteral("Petrel"), "1.00", "2.00", 10);
    const qint32 d = sailingDay;
    test::WindowScript script;
    for (int i = 0; i < 2; ++i)
        script.then(noteWindow, [&](ui::Window& w) {
            QVERIFY(shows(w, QStringLiteral("14/12/2026  10:00:00")));
            // The clock moves on while the window is open, and the tick makes it show the new
            // time. The note must then carry 11:05, not the 10:00 at which the window opened.
            clockAt(d, 11, 5);
            tick(w);
            QVERIFY(shows(w, QStringLiteral("14/12/2026  11:05:00")));
            writeText(asForm(w), VDT::NOTAS, QStringLiteral("Viento fresco del este"));
            test::click(w, QStringLiteral("Grabar registro"));
            QVERIFY(!w.isVisible());
            // Set back so that the second window also opens at 10:00 and its note is saved at
            // 11:05 as well, which gives two entries of the same second.
            clockAt(d, 10);
        });
    script.then(noteWindow, [&](ui::Window& w) {
        writeText(asForm(w), VDT::NOTAS, QStringLiteral("No va"));
        test::click(w, QStringLiteral("Cancelar"));
    });
    for (int i = 0; i < 3; ++i)
        ui::callProcedure(noteWindow);
    KELN_VERIFY_WINDOWS(script);
    // Place 0 is no place, and the boat is the voyage's, not the Petrel. Two equal notes in the
    // list show that the second did not replace the first and that the cancelled one was not
    // written.
    const Note at{d, voyagetest::hour(11, 5), 0, s.boat};
    QCOMPARE(notes(), (QList<Note>{at, at}));
}

// Entries saved without their boat take their voyage's, once: an entry of another
// boat, and one whose voyage is gone, stay as they are.
void LiveNotesTest::entriesWithoutTheirBoatRepaired()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    const qint32 other = addBoat(QStringLiteral("Petrel"), "1.00", "2.00", 10);
    const auto addEntry = [](qint32 voyage, int h, qint32 boat) {
        // Emptied first so that no field of the row before is carried into this one.
        VIAJESDET.clear();
        VDT::CODIDENTVIAJE = voyage;
        VDT::FECHA = sailingDay;
        VDT::HORA = voyagetest::hour(h);
        VDT::CODIDENT = boat;
        QCOMPARE(Access::VIAJESDET.Insert(), sys::Benign);
    };
    // Of these four entries, the first and the last have boat 0 and an existing voyage, so two are
    // repaired. The second already has a boat, and the third names a voyage number that was not
    // added.
    addEntry(s.voyage, 10, 0);
    addEntry(s.voyage, 11, other);
    addEntry(s.voyage + 100, 12, 0);
    addEntry(s.voyage, 13, 0);
    QCOMPARE(underway::giveEntriesTheirVoyagesBoat(), 2);
    const auto boats = [] {
        QList<qint32> out;
        for (const Note& n : notes())
            out << n.boat;
        return out;
    };
    QCOMPARE(boats(), (QList<qint32>{s.boat, other, 0, s.boat}));
    // A second run finds nothing left to repair: the entry of the lost voyage still has boat 0 but
    // is not counted.
    QCOMPARE(underway::giveEntriesTheirVoyagesBoat(), 0);
    QVERIFY(fixture.port().isEmpty());
}

// File notes through the hub, from the leg under way and from the voyage between
// legs (the leg the hub read has arrived; nobody set the module's arrival). The
// leg's key is 14/12 08:30, it left at 09:00 and, arrived, at 18:00 the next day.
void LiveNotesTest::fileNoteChecks_data()
{
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("file");    // "", "photo" (exists) or "gone"
    QTest::addColumn<int>("place");       // 0 none, 1 known, 2 unknown
    QTest::addColumn<QString>("message");
    const QString bad = QStringLiteral("La fecha y hora ingresada no es válida!");
    const QString date = QStringLiteral("Fecha inválida!");
    const QString time = QStringLiteral("Hora inválida!");
    for (bool arrived : {false, true}) {
        // The prefix keeps the names of the rows apart, since the same seven cases run for both
        // states of the leg.
        const char* from = arrived ? "between legs: " : "under way: ";
        auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QString::fromLatin1(from) + QLatin1String(name)));
        };
        // 08:30 is also before the departure at 09:00, yet the message is the one for the leg's
        // key and not "Hora inválida!", so the key is checked before the hour.
        row("at the leg's key") << arrived << "14/12/2026" << "08:30" << "" << 0 << bad;
        row("the day before it left") << arrived << "13/12/2026" << "12:00" << "" << 0 << date;
        row("before the hour it left") << arrived << "14/12/2026" << "08:59" << "" << 0 << time;
        // Both ends are inclusive: 09:00 passes where 08:59 did not, and in the next row 18:00
        // passes where 18:01 does not once the leg has arrived.
        row("as it left, with file and place") << arrived << "14/12/2026" << "09:00" << "photo" << 1 << "";
        row("at the arrival") << arrived << "15/12/2026" << "18:00" << "" << 0 << "";
        // Under way there is no upper bound yet, so the same moment is accepted. On the arrival's
        // own day the hour is at fault, on a later day the date, hence the different messages here
        // and in the next row.
        row("a minute after the arrival") << arrived << "15/12/2026" << "18:01" << "" << 0 << (arrived ? time : "");
        row("a year later") << arrived << "15/12/2027" << "10:00" << "" << 0 << (arrived ? date : "");
    }
    QTest::newRow("a file that is gone") << false << "14/12/2026" << "10:00" << "gone" << 0
                                         << "No existe un archivo con el nombre ingresado!";
    QTest::newRow("an unknown place") << false << "14/12/2026" << "10:00" << "" << 2 << "No existe el lugar ingresado!";
}

void LiveNotesTest::fileNoteChecks()
{
    QFETCH(bool, arrived);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, file);
    QFETCH(int, place);
    QFETCH(QString, message);
    test::Fixture fixture;
    const Sailing s = sailing();
    if (arrived) {
        // Stores an arrival on 15/12/2026 at 18:00 and clears the mark of the current leg, which
        // puts the voyage between legs.
        QVERIFY(setLeg(s.leg, {QStringLiteral("FECHALLEGADA=%1").arg(sailingDay + 1),
                               QStringLiteral("HORALLEGADA=%1").arg(voyagetest::hour(18)), QStringLiteral("MARACTU=")}));
        // With no arrival in the module's data, the upper bound can come only from the leg the hub
        // has read.
        MOD::FECLLEGADA = 0;   // the window between legs leaves it so
    }
    const QString photo = legtest::writeFile(fixture, QStringLiteral("delfines.jpg"), QStringLiteral("jpg"));
    const QString path = file == QLatin1String("photo") ? photo
                         : file == QLatin1String("gone") ? fixture.path(QStringLiteral("bitacora/no.jpg"))
                                                         : QString();
    // 999 stands for a place that does not exist; 0 leaves the note without one.
    const qint32 code = place == 1 ? s.colonia : place == 2 ? 999 : 0;
    bool stillOpen = false;
    test::WindowScript script;
    script.then(hub, [](ui::Window& w) { test::click(w, QStringLiteral("Agregar fotos y videos")); });
    script.then(fileNote, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QCOMPARE(test::entry(f, VFT::FECHA)->text(), QStringLiteral("14/12/2026"));   // today, by the clock
        test::type(f, VFT::FECHA, date);
        test::type(f, VFT::HORA, time);
        test::type(f, VFT::FOTO, path);
        // The code is put into the buffer, and load() brings it into the control, so that the form
        // holds the place when it is saved.
        VFT::CODLUGAR = code;
        f.control(VFT::CODLUGAR)->load();
        test::click(w, QStringLiteral("Grabar nota"));
        // Noted inside the handler, because the window may no longer exist once callProcedure has
        // returned.
        stillOpen = w.isVisible();
    });
    ui::callProcedure(hub);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(stillOpen, !message.isEmpty());
    QCOMPARE(fileNotes(), message.isEmpty() ? 1 : 0);
    if (message.isEmpty()) {
        Access::VIAJESFOT.SetRecordOrder();
        QCOMPARE(Access::VIAJESFOT.TryNext(), sys::Benign);
        QCOMPARE(VFT::CODIDENTVIAJE.get(), qint64(s.voyage));
        QCOMPARE(VFT::CODLUGAR.get(), qint64(code));
        // The file's path is stored relative to the fixture's folder, although a full one was
        // typed. An empty path stays empty.
        QCOMPARE(VFT::FOTO.get(), QDir(fixture.folder()).relativeFilePath(path));
    }
}

// A file note lies under a logbook entry of its moment and place and of the
// voyage's boat (whichever boat is current), as the boat's logbook lists files
// under their entry; a second note of that moment and place goes under the same
// entry; a refused write leaves neither the entry nor the file.
void LiveNotesTest::fileNoteUnderItsEntry()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    // As with the plain note, another boat is current, so the entry made for the file must take
    // its boat from the voyage.
    GLO::NROINTERNO = addBoat(QStringLiteral("Petrel"), "1.00", "2.00", 10);
    const QString photo = legtest::writeFile(fixture, QStringLiteral("delfines.jpg"), QStringLiteral("jpg"));
    // Adds one file note through the hub. With refused set, the window must stay open after saving
    // and is left with "Cancelar", so that the hub gets control back.
    const auto addNote = [&](const char* time, bool refused) {
        test::WindowScript script;
        script.then(hub, [](ui::Window& w) { test::click(w, QStringLiteral("Agregar fotos y videos")); });
        script.then(fileNote, [&](ui::Window& w) {
            ui::FormWindow& f = asForm(w);
            writeText(f, VFT::NOTA, QStringLiteral("Delfines a babor"));
            test::type(f, VFT::HORA, QString::fromLatin1(time));
            test::type(f, VFT::FOTO, photo);
            VFT::CODLUGAR = s.colonia;
            f.control(VFT::CODLUGAR)->load();
            test::click(w, QStringLiteral("Grabar nota"));
            QCOMPARE(w.isVisible(), refused);
            if (refused)
                test::click(w, QStringLiteral("Cancelar"));
        });
        ui::callProcedure(hub);
        KELN_VERIFY_WINDOWS(script);
    };
    addNote("10:30", false);
    addNote("10:30", false);
    QVERIFY(fixture.port().isEmpty());
    {
        // Commits that touch VIAJESFOT are refused only while this object lives; the block ends
        // before the tables are read again.
        const test::RefusedCommit refused(db::Store::instance().handle(), "VIAJESFOT");
        addNote("11:00", true);
    }
    QVERIFY(!fixture.port().isEmpty());
    // Three attempts leave a single entry: the second note of 10:30 found the first one's entry,
    // and the entry for 11:00 went with its refused file note.
    QCOMPARE(notes(), (QList<Note>{{sailingDay, voyagetest::hour(10, 30), s.colonia, s.boat}}));
    QCOMPARE(fileNotes(), 2);
    Access::VIAJESFOT.SetRecordOrder();
    while (Access::VIAJESFOT.TryNext() == sys::Benign) {
        QCOMPARE(VFT::FECHA.get(), qint64(sailingDay));
        QCOMPARE(VFT::HORA.get(), qint64(voyagetest::hour(10, 30)));
        QCOMPARE(VFT::CODLUGAR.get(), qint64(s.colonia));
    }
}

// The file dialog offers every file from "bitacora/"; cancelled, it keeps the path.
void LiveNotesTest::cancelledDialogKeepsThePath()
{
    test::Fixture fixture;
    sailing();
    QList<ui::FileRequest> asked;
    QString answer = QStringLiteral("bitacora/ballena.mp4");
    // The answer is taken by reference, so the handler below changes what the dialog returns
    // between one click and the next.
    ui::setFileChooser([&](const ui::FileRequest& r) {
        asked << r;
        return answer;
    });
    test::WindowScript script;
    script.then(fileNote, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        QPushButton* browse = w.findChild<QPushButton*>(QStringLiteral("fileButton"));
        browse->click();
        QCOMPARE(test::entry(f, VFT::FOTO)->text(), answer);
        // An empty answer is how the chooser reports a cancelled dialog.
        answer.clear();
        browse->click();
        QCOMPARE(test::entry(f, VFT::FOTO)->text(), QStringLiteral("bitacora/ballena.mp4"));
        // a path longer than the field is refused whole: cut, it names another file
        answer = QStringLiteral("bitacora/") + QString(VFT::FOTO.size(), u'b') + QStringLiteral(".mp4");
        // The folder and the extension add 13 characters to a name already as long as the field,
        // so this path cannot fit.
        browse->click();
        QCOMPARE(test::entry(f, VFT::FOTO)->text(), QStringLiteral("bitacora/ballena.mp4"));
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Ruta demasiado larga")});
        QTest::keyClick(&w, Qt::Key_Escape);   // Esc does not leave
        QVERIFY(w.isVisible());
        asForm(w).cancel();
    });
    // The window is opened without the hub, so the leg it works on has to be read here first.
    QVERIFY(underway::readModuleLeg());
    ui::callProcedure(fileNote);
    // The dialog was asked on all three clicks, including those whose answer was not taken.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[0].startFolder, QStringLiteral("bitacora/"));
    QCOMPARE(asked[0].filters, (QList<QPair<QString, QString>>{{QStringLiteral("Todos los archivos"), QStringLiteral("*.*")}}));
    QCOMPARE(fileNotes(), 0);
}

// The list shows the files of the module voyage at the leg's departure only, even
// when another voyage is in the header's buffer; "Abrir archivo" leaves a file
// that is gone alone; the form refuses one that is gone.
void LiveNotesTest::filesOfTheLeg()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    const QString kml = legtest::writeFile(fixture, QStringLiteral("ida.kml"), QStringLiteral("<kml/>"));
    const QString gone = legtest::writeFile(fixture, QStringLiteral("borrado.kml"), QStringLiteral("<kml/>"));
    // A second voyage of the same boat, so that the boat alone cannot tell their files apart.
    const qint32 other = voyagetest::addVoyage(s.boat, sailingDay - 10, hour(8, 30), QStringLiteral("Otra"));
    const auto link = [](qint32 voyage, qint32 time, const QString& path) {
        VIAJESMP.clear();
        VPM::CODIDENTVIAJE = voyage;
        VPM::FECHA = sailingDay;
        VPM::HORA = time;
        VPM::ARCHIVO = path;
        return Access::VIAJESMP.Insert() == sys::Benign;
    };
    // The first two links belong to the leg. The third has the right voyage but another hour, the
    // fourth the right hour but another voyage: a list filtered by only one of the two would show
    // an extra row.
    QVERIFY(link(s.voyage, s.leg.time, kml));
    QVERIFY(link(s.voyage, s.leg.time, gone));
    QVERIFY(link(s.voyage, hour(9), QStringLiteral("otro tramo.kml")));
    QVERIFY(link(other, s.leg.time, QStringLiteral("otra travesia.kml")));
    // Removed only after it was linked, so its row stays in the list without a file behind it.
    QFile::remove(gone);
    QStringList opened;
    boats::setAttachmentOpener([&](QWidget*, const QString& path) { opened << path; });
    QVERIFY(voyagetest::readLeg(s.leg));
    // Read after the leg, so that the header's buffer holds the wrong voyage when the list opens.
    QVERIFY(voyagetest::readVoyage(other));
    test::WindowScript script;
    script.then(files, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Derrotero de la singladura"));
        QCOMPARE(listRows(w), (QStringList{QDir(fixture.folder()).relativeFilePath(kml), QDir(fixture.folder()).relativeFilePath(gone)}));
        // The row of the missing file is tried first, while the list of opened paths is still
        // empty.
        asList(w).list().setCurrentIndex(1);
        test::click(w, QStringLiteral("Abrir archivo"));
        QVERIFY(opened.isEmpty());
        asList(w).list().setCurrentIndex(0);
        test::click(w, QStringLiteral("Abrir archivo"));
        QCOMPARE(opened, QStringList{QDir(fixture.folder()).relativeFilePath(kml)});
        test::click(w, QStringLiteral("&Agregar"));
    });
    script.then(fileForm, [&](ui::Window& w) {
        test::type(asForm(w), VPM::ARCHIVO, gone);
        asForm(w).save();
        QVERIFY(w.isVisible());
        asForm(w).cancel();
    });
    ui::callProcedure(files);
    KELN_VERIFY_WINDOWS(script);
    // One message for both attempts with the missing file, the button's and the form's.
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Archivo no existe!")});
    // The four links made above and no more: the refused form added none.
    QCOMPARE(legtest::mapRows(), 4);
}

// "Ver lista de datos de derrotero del GPS": the route window for a leg without
// points, the points once it has one.
void LiveNotesTest::pointsOrRouteWindow()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    QVERIFY(voyagetest::readLeg(s.leg));
    const QString button = QStringLiteral("Ver lista de datos de derrotero del GPS");
    test::WindowScript script;
    script.then(files, [&](ui::Window& w) { test::click(w, button); });
    script.then(routeWindow, [](ui::Window& w) { QCOMPARE(w.windowTitle(), QStringLiteral("Derrota seguida")); });
    ui::callProcedure(files);
    // The point carries the leg's full key (voyage, place, date and time of departure), which is
    // how it is recognised as belonging to this leg.
    VIAJESDT.clear();
    VDD::CODIDENTVIAJE = s.voyage;
    VDD::CODLUGPARTIDA = s.leg.place;
    VDD::FECHAPARTIDA = s.leg.date;
    VDD::HORAPARTIDA = s.leg.time;
    VDD::NROORDEN = 1;
    VDD::LONGLETRA = "O";
    VDD::LATLETRA = "S";
    QCOMPARE(Access::VIAJESDT.Insert(), sys::Benign);
    // Read again because the first call and its windows may have moved the shared buffers.
    QVERIFY(voyagetest::readLeg(s.leg));
    script.then(files, [&](ui::Window& w) { test::click(w, button); });
    script.then(QStringLiteral("BrowseViajesDtxTramo"), [](ui::Window&) {});
    ui::callProcedure(files);
}

// A stored route of 2.5, 3.0 and 1.0 between its points, taken with a track file
// in one OK.
void LiveNotesTest::routeFromAStoredRoute()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    for (auto [order, distance] : {std::pair{1, "2.5"}, std::pair{2, "3.0"}, std::pair{3, "1.0"}})
        QVERIFY(routetest::addWaypoint(route, order, 0, routetest::dec(distance)));
    const QString track = legtest::writeFile(fixture, QStringLiteral("track.gpx"), QStringLiteral("<gpx/>"));
    QVERIFY(voyagetest::readLeg(s.leg));
    test::WindowScript script;
    script.then(routeWindow, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        // A button for reading the route from the GPS interface file must not be offered here.
        QVERIFY(!test::button(w, QStringLiteral("Tomar derrota desde archivo de interface del gps")));
        test::click(w, QStringLiteral("Tomar derrota desde un derrotero ya cargado"));
        // The entry for the route's number is bound to no field named here, so it is found as the
        // first visible empty one that is not the file's path. The file's option is ticked
        // afterwards.
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            if (e->isVisible() && e->text().trimmed().isEmpty() && e != test::entry(f, VPM::ARCHIVO)) {
                e->setText(QString::number(route));
                // setText clears the modified flag; it is set by hand so that the number counts as
                // typed by the user.
                e->setModified(true);
                break;
            }
        test::click(w, QStringLiteral("Relacionar con archivo MapSource-Google Earth-etc."));
        test::type(f, VPM::ARCHIVO, track);
        f.save();
        QVERIFY2(!w.isVisible(), qPrintable(fixture.port().texts().join('|')));
    });
    ui::callProcedure(routeWindow);
    KELN_VERIFY_WINDOWS(script);
    QStringList cumulative;
    Access::VIAJESDT.SetRecordOrder();
    while (Access::VIAJESDT.TryNext() == sys::Benign) {
        cumulative << VDD::DISTTOTAL.get().toString();
        // The stored route has no times of its own, so each point takes the moment of the leg's
        // key.
        QCOMPARE(VDD::FECHMOV.get(), qint64(s.leg.date));
        QCOMPARE(VDD::HORAMOV.get(), qint64(s.leg.time));
    }
    // Each distance runs from its point to the next: the first point stands at 0.00, the second at
    // 2.5, the third at 2.5 + 3.0 = 5.50. The 1.0 of the last point leads nowhere and is not
    // added.
    QCOMPARE(cumulative, (QStringList{"0.00", "2.50", "5.50"}));
    QCOMPARE(legtest::mapRows(), 1);
}

// Both ticked, the track file missing: nothing is written, not even the route's
// points, and the window stays open to put it right.
void LiveNotesTest::missingFileWritesNothing()
{
    test::Fixture fixture;
    const Sailing s = sailing();
    const qint32 route = routetest::addRoute(QStringLiteral("Al Delta"));
    // One point is enough: were the route written before the file is checked, it would leave a row
    // in VIAJESDT.
    QVERIFY(routetest::addWaypoint(route, 1, 0, routetest::dec("2.5")));
    QVERIFY(voyagetest::readLeg(s.leg));
    test::WindowScript script;
    script.then(routeWindow, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::click(w, QStringLiteral("Tomar derrota desde un derrotero ya cargado"));
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            if (e->isVisible() && e->text().trimmed().isEmpty() && e != test::entry(f, VPM::ARCHIVO)) {
                e->setText(QString::number(route));
                e->setModified(true);
                break;
            }
        test::click(w, QStringLiteral("Relacionar con archivo MapSource-Google Earth-etc."));
        // Nothing creates this file, so the route's number is valid and only the file is at fault.
        test::type(f, VPM::ARCHIVO, fixture.path(QStringLiteral("bitacora/no.gpx")));
        f.save();
        QVERIFY(w.isVisible());
        QVERIFY(test::button(w, QStringLiteral("OK"))->isVisible());
    });
    ui::callProcedure(routeWindow);
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("El archivo ingresado no existe!")});
    // Both tables stay empty, which shows that the two options are written together or not at all.
    QCOMPARE(voyagetest::rowsIn(VIAJESDT), 0);
    QCOMPARE(legtest::mapRows(), 0);
}

// The moc output is included below because the class with Q_OBJECT is declared in this source and
// not in a header.
KELN_TEST_MAIN(LiveNotesTest)
#include "tst_live_notes.moc"

// The logbook, driven as a user drives it: a voyage's entries with what each
// holds, the form of one entry and its moment within the voyage, the notes of an
// entry, the boat's logbook of a period, and the voyages of every boat.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "voyage_data.h"

#include "boats/attachment_panel.h"
#include "voyages/voyage_entry_rules.h"
#include "platform/db/calendar.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"
#include "voyages/keln3.h"
#include "voyages/voyage_entry_panel.h"
#include "voyages/voyage_entry_rules.h"
#include "voyages/voyage_period.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace voyagetest;
using voyages::Moment;

// Drives the logbook's windows over tables that each test fills for itself, and compares what they
// show, ask and store. Helpers write boats, places, voyages and entries through the record buffers
// the windows also use, so a test prepares or fetches records, sets GLOBALREQUEST where a form
// needs one, and calls the procedure. Steps handed to a WindowScript beforehand act inside the
// window while that call runs. Afterwards the fixture's port tells which messages and questions
// came up, and the tables tell what was kept. The rules on moments and period starts are checked
// directly, without a window.
Q_DECLARE_METATYPE(voyages::Moment)

namespace {

// The same name opens a window and tells the script which window a step is waiting for, so both
// uses must share it.
const QString entries = QStringLiteral("BrowseViajesDet");
const QString entryForm = QStringLiteral("UpdateViajesDet");
const QString logbook = QStringLiteral("BrowseBitacora");
// This text and the next are compared whole with what the port recorded, so the bar inside them
// has to stay exactly as the windows send it.
const QString departureEntry =
    QStringLiteral("Esta anotación es la partida de un tramo de la travesía|Se elimina junto con el tramo!");
const QString arrivalEntry =
    QStringLiteral("Esta anotación es el arribo de un tramo de la travesía|Se elimina junto con el tramo!");

// This cast and the next are unchecked: the caller has to know whether the procedure opens a list
// or a form.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }
// Takes the entry panel found below the window and dereferences it at once, so it fits only
// windows that hold one, here the voyage's entries and the boat's logbook.
voyages::EntryPanel& panelOf(ui::Window& w) { return *w.findChild<voyages::EntryPanel*>(); }

// Reads a column from top to bottom, so comparing the result checks the number and order of the
// rows as well as their contents. Cells are trimmed, so padding around a value makes no
// difference.
QStringList column(ui::BrowseList& l, int c)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, c).trimmed();
    return out;
}

// Finds the line edit by its object name, not by its label. The name must exist in the window,
// since the pointer is used at once.
QString shown(QWidget& w, const QString& name) { return w.findChild<QLineEdit*>(name)->text(); }

// Presses a button inside one named group. This is needed where a caption occurs twice in a
// window: the boat's logbook has "Bitácora completa" among the voyage's prints and again among the
// period's.
void clickIn(QWidget& w, const QString& group, const QString& caption)
{
    test::click(*w.findChild<QGroupBox*>(group), caption);
}

// The window active, so that the focus moves as the user's would.
void activate(ui::Window& w)
{
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Types into one of the form's own entries and leaves it.
void typeAndLeave(ui::Window& f, const QString& name, const QString& text)
{
    auto* e = f.findChild<QLineEdit*>(name);
    QVERIFY2(e, qPrintable(name));
    // Selecting the old text makes the typing replace it. The Tab at the end matters as much as
    // the text: the form judges a part when it is left, so without it the checks that follow would
    // see a value neither accepted nor refused.
    e->setFocus();
    e->selectAll();
    test::typeText(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

// Returns the new waterway's number, read from the record once the insert has succeeded, or 0 if
// it failed. addPlaceIn takes 0 as no waterway.
qint32 addWaterway(const QString& name)
{
    RIOS.clear();
    RIO::NOMBRE = name;
    RIO::TIPO = "R";
    return Access::RIOS.Insert() == sys::Benign ? qint32(RIO::CODIDENTRIO.get()) : 0;
}

// A place on a waterway and in a province of a country (0: none).
qint32 addPlaceIn(const QString& name, qint32 waterway, const QString& province)
{
    // Stays 0 when no province is asked for; then no country is written either, and the windows
    // are expected to show both as empty.
    qint32 provinceId = 0;
    if (!province.isEmpty()) {
        PAISES.clear();
        PAI::NOMBRE = "Argentina";
        test::written(Access::PAISES.Insert());
        PROVINCIAS.clear();
        EST::NOMBRE = province;
        // The country must be inserted before this line, since its number is taken from the record
        // just written. The province's own number is read in the same way after its insert.
        EST::CODIDPAIS = PAI::CODIDPAIS;
        test::written(Access::PROVINCIAS.Insert());
        provinceId = qint32(EST::CODIDPROVIN.get());
    }
    const qint32 place = addPlace(name);
    // addPlace leaves the new place in the record buffer, so these fields are added to that record
    // before it is written again. The code is built from the name: Olivos gives WPOLI, which
    // entriesOfAVoyage expects to see.
    LUG::CODIDENTRIO = waterway;
    LUG::CODIDPROVIN = provinceId;
    LUG::CODIGOGPS = "WP" + name.left(3).toUpper();
    test::written(Access::LUGARES.Update(test::versionNow(Access::LUGARES)));
    return place;
}

// An entry of a boat's voyage, as the forms write it: with its boat.
bool addBoatEntry(qint32 boat, qint32 voyage, qint32 date, qint32 time, qint32 place, const QString& note = {})
{
    if (!addEntry(voyage, date, time, place, note))
        return false;
    // The entry just added is still the current record, so only its boat has to be set before the
    // update. Returns false if either the insert or the update fails.
    VDT::CODIDENT = boat;
    return Access::VIAJESDET.Update(test::versionNow(Access::VIAJESDET)) == sys::Benign;
}

// Lists the file names of the whole table, not of one voyage, and keeps repeats: two legs with a
// salida.jpg each give that name twice.
QStringList storedFiles()
{
    QStringList out;
    // Used only to walk the table: the lambda collects a name from each row and the count is
    // dropped.
    countWhere(VIAJESFOT, [&] {
        out << VFT::FOTO.get().trimmed();
        return true;
    });
    // Sorted, so that the expected lists need not follow the order of the table.
    out.sort();
    return out;
}

// A voyage from 10/05/2026 09:00: to Carmelo on the 11th at 12:00, back to
// Colonia on the 12th at 18:00 (or only leaving, not arrived).
struct Voyage {
    qint32 boat = 0, colonia = 0, carmelo = 0, olivos = 0, voyage = 0;
};

// With legRows the two legs bring four entries, at Colonia, Carmelo, Carmelo and Colonia, together
// with a departure and an arrival file for each leg. Without it the voyage keeps its legs but its
// logbook starts empty, which suits tests that add entries of their own. The boat is also made the
// current one.
Voyage addVoyageOfThreeDays(bool arrived = true, bool legRows = true)
{
    Voyage v;
    v.boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    GLO::NROINTERNO = v.boat;
    GLO::NOMBRE = "Gaviota";
    v.colonia = addPlace(QStringLiteral("Colonia"));
    v.carmelo = addPlace(QStringLiteral("Carmelo"));
    // Olivos is on no leg and is the one place here with a waterway, province and country, so its
    // details can be told from those of the other two.
    v.olivos = addPlaceIn(QStringLiteral("Olivos"), addWaterway(QStringLiteral("Río de la Plata")),
                          QStringLiteral("Buenos Aires"));
    v.voyage = addVoyage(v.boat, day(10, 5, 2026), hour(9), QStringLiteral("A Colonia"));
    if (!arrived) {
        // A single leg with a departure and no arrival leaves the voyage without a last moment,
        // the case in which the entry form refuses a date.
        addLeg({{v.voyage, v.colonia, day(10, 5, 2026), hour(9)}}, legRows);
        return v;
    }
    addLeg({{v.voyage, v.colonia, day(10, 5, 2026), hour(9)}, v.carmelo, day(11, 5, 2026), hour(12)}, legRows);
    addLeg({{v.voyage, v.carmelo, day(11, 5, 2026), hour(14)}, v.colonia, day(12, 5, 2026), hour(18)}, legRows);
    return v;
}

// Opens the entry form for a new entry of the voyage, as its lists do.
void callNewEntry(qint32 voyage)
{
    // The voyage goes into its record first. The entry is cleared before its voyage is set, as
    // clearing afterwards would wipe that field, and the request is set last, just before the call
    // that uses it.
    QVERIFY(readVoyage(voyage));
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = voyage;
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(entryForm);
}

void pickPlace(test::WindowScript& script, ui::Window& form, const QString& name)
{
    // The step has to be handed over before the click below, because the places window opens and
    // closes again while that click is being handled.
    script.then(QStringLiteral("BrowseLugares"), [name](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        int row = -1;
        // Searches column after column and stops at the first that holds the name, so the test
        // does not depend on where the window puts it. The whole cell must match, and row stays -1
        // if no cell does.
        for (int c = 0; row < 0 && c < l.columns().size(); ++c)
            row = int(column(l, c).indexOf(name));
        QVERIFY2(row >= 0, qPrintable(name));
        l.setCurrentIndex(row);
        test::click(w, QStringLiteral("&Seleccionar"));
    });
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("placeButton")), Qt::LeftButton);
    // The form is made active again after the places window has closed, since later typing relies
    // on where the focus goes.
    activate(form);
}

// The form shows the chosen place in a label, so shown, which looks for line edits, cannot read
// it.
QString placeShown(ui::Window& form) { return form.findChild<QLabel*>(QStringLiteral("placeName"))->text(); }

// The place the places window highlights as the form's place button opens it, closed
// without a choice.
QString placesOpenOn(test::WindowScript& script, ui::Window& form)
{
    // Filled by reference from inside the step. That works because the click returns only after
    // the places window has been closed, so the value is there when it is returned.
    QString highlighted;
    script.then(QStringLiteral("BrowseLugares"), [&highlighted](ui::Window& w) {
        highlighted = asList(w).list().highlightedText();
        test::click(w, QStringLiteral("Cerrar"));
    });
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("placeButton")), Qt::LeftButton);
    activate(form);
    return highlighted;
}

// Gives each entry of the voyage as date, time and place number, such as "11/05/2026 10:00 0" for
// an entry without a place. Comparing the lists taken before and after a window shows whether an
// entry was added, removed or moved; notes and conditions are not part of it.
QStringList entriesStored(qint32 voyage)
{
    QStringList out;
    countWhere(VIAJESDET, [&] {
        // Entries of other voyages are skipped here, but true is returned for them too, so the
        // walk goes on to the end of the table.
        if (VDT::CODIDENTVIAJE.get() == voyage)
            out << QStringLiteral("%1 %2 %3")
                       .arg(ui::Picture(QStringLiteral("@d06")).format(VDT::FECHA).trimmed(),
                            ui::Picture(QStringLiteral("@T01")).format(VDT::HORA).trimmed())
                       .arg(VDT::CODLUGAR.get());
        return true;
    });
    // Sorted as text, so the day of the month comes before month and year. This is no order in
    // time, and expected lists of several entries have to be sorted in the same way.
    out.sort();
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, once for each row that the slot of the same name ending
// in _data provides. The class stands outside the unnamed namespace, and its moc file is included
// at the end because it is declared in a source file.
class LogbookTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and each data row, even one that failed, so a "now" fixed at 15/03/2026
    // does not carry over into the next.
    void cleanup() { db::setNowForTests({}); }
    void momentWithinVoyage_data();
    void momentWithinVoyage();
    void periodButtons_data();
    void periodButtons();
    void entriesOfAVoyage();
    void legEntriesGoOnlyWithTheirLeg_data();
    void legEntriesGoOnlyWithTheirLeg();
    void emptyVoyageShowsNothing();
    void tabsByContent_data();
    void tabsByContent();
    void newEntryMoment_data();
    void newEntryMoment();
    void duplicateAndTimeMovedAfterPlace();
    void entryWithoutPlaceAndChangeMode();
    void cancelledEntryTakesItsNewFiles();
    void notesOfAnEntryAreOnlyRead();
    void fullNotesTakeNoMoreTyping();
    void boatLogbookOfAPeriod();
    void boatLogbookPictureAndEmptyPrints();
    void voyagesOfEveryBoat();
    void highlightedFileStaysWhenBackInFront();
};

// dateAccepted is the answer for the date as it is left, inside the answer for the whole moment.
// They differ at the start: 10/05 is a valid day, but 09:00 on it is the departure itself, and an
// entry must come after it.
void LogbookTest::momentWithinVoyage_data()
{
    QTest::addColumn<bool>("arrived");
    // A column can hold a Moment only because the type is declared to Qt's meta-type system above.
    QTest::addColumn<Moment>("entry");
    QTest::addColumn<bool>("dateAccepted");
    QTest::addColumn<bool>("inside");
    QTest::newRow("10/05 09:01") << true << Moment{day(10, 5, 2026), hour(9, 1)} << true << true;
    QTest::newRow("12/05 17:59") << true << Moment{day(12, 5, 2026), hour(17, 59)} << true << true;
    QTest::newRow("10/05 09:00, the start") << true << Moment{day(10, 5, 2026), hour(9)} << true << false;
    // Both ends are excluded: 17:59 is accepted and 18:00 is not. Unlike at the start, the date is
    // refused here too when it comes with that time.
    QTest::newRow("12/05 18:00, the arrival") << true << Moment{day(12, 5, 2026), hour(18)} << false << false;
    // A time of 0 means that none has been given, so the last day is still open. Midnight is
    // written as hour(0) in the next row and is a time like the others.
    QTest::newRow("12/05, no time yet") << true << Moment{day(12, 5, 2026), 0} << true << true;
    QTest::newRow("11/05 at midnight") << true << Moment{day(11, 5, 2026), hour(0)} << true << true;
    QTest::newRow("13/05") << true << Moment{day(13, 5, 2026), hour(8)} << false << false;
    QTest::newRow("09/05") << true << Moment{day(9, 5, 2026), hour(20)} << false << false;
    // Without an arrival nothing lies inside the voyage, not even an hour after its start.
    QTest::newRow("not arrived: 10/05 10:00") << false << Moment{day(10, 5, 2026), hour(10)} << false << false;
}

void LogbookTest::momentWithinVoyage()
{
    QFETCH(bool, arrived);
    QFETCH(Moment, entry);
    QFETCH(bool, dateAccepted);
    QFETCH(bool, inside);
    const Moment start{day(10, 5, 2026), hour(9)};
    // An empty Moment stands for a voyage that has not arrived.
    const Moment last = arrived ? Moment{day(12, 5, 2026), hour(18)} : Moment{};
    QCOMPARE(voyages::dateInsideVoyage(start, last, entry.date, entry.time), dateAccepted);
    QCOMPARE(voyages::insideVoyage(start, last, entry), inside);
}

// The starts fall on the first of a month. The last year begins with the same month one year
// earlier, and the ninety days begin three months back: from 15/03/2026 that is 01/12/2025, which
// is 104 days and not 90.
void LogbookTest::periodButtons_data()
{
    QTest::addColumn<qint32>("today");
    QTest::addColumn<qint32>("month");
    QTest::addColumn<qint32>("lastYear");
    QTest::addColumn<qint32>("ninetyDays");
    QTest::newRow("15/03/2026") << day(15, 3, 2026) << day(1, 3, 2026) << day(1, 3, 2025) << day(1, 12, 2025);
    // Going back three months from January has to change the year as well: 01/10/2025.
    QTest::newRow("20/01/2026") << day(20, 1, 2026) << day(1, 1, 2026) << day(1, 1, 2025) << day(1, 10, 2025);
    // Days that the target month lacks: three months before 31/05 there is no 31/02, and one year
    // before 29/02/2028 there is no 29/02. Starting on the first avoids both.
    QTest::newRow("31/05/2026") << day(31, 5, 2026) << day(1, 5, 2026) << day(1, 5, 2025) << day(1, 2, 2026);
    QTest::newRow("29/02/2028") << day(29, 2, 2028) << day(1, 2, 2028) << day(1, 2, 2027) << day(1, 11, 2027);
}

void LogbookTest::periodButtons()
{
    QFETCH(qint32, today);
    QFETCH(qint32, month);
    QFETCH(qint32, lastYear);
    QFETCH(qint32, ninetyDays);
    QCOMPARE(voyages::periodStart(today), month);
    QCOMPARE(voyages::lastYearStart(today), lastYear);
    QCOMPARE(voyages::lastNinetyDaysStart(today), ninetyDays);
}

// Each row shows its own place: a row without waterway after one with it shows
// none. A leg's departure and arrival entries stay, and the user is told why; an
// entry at an arrival's moment but elsewhere goes after message 9, with its files
// only.
void LogbookTest::entriesOfAVoyage()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays();
    // At the same date and time as the arrival in Carmelo, so only the place tells the two apart.
    // The window must not take this entry for the leg's arrival and refuse to delete it.
    addEntry(v.voyage, day(11, 5, 2026), hour(12), v.olivos, QStringLiteral("Fondeados"));
    addFile(v.voyage, day(11, 5, 2026), hour(12), v.olivos, QStringLiteral("a.jpg"));
    // Same moment but no place. It must neither be listed with the Olivos entry nor go when that
    // entry is deleted.
    addFile(v.voyage, day(11, 5, 2026), hour(12), 0, QStringLiteral("sin_lugar.jpg"));
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    script.then(entries, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Bitácora de la travesía A Colonia"));
        ui::BrowseList& l = asList(w).list();
        voyages::EntryPanel& p = panelOf(w);
        QCOMPARE(column(l, 2), (QStringList{"Colonia", "Carmelo", "Olivos", "Carmelo", "Colonia"}));
        l.setCurrentIndex(2);
        QCOMPARE(shown(w, QStringLiteral("waterway")), QStringLiteral("Río de la Plata"));
        QCOMPARE(shown(w, QStringLiteral("province")), QStringLiteral("Buenos Aires"));
        QCOMPARE(shown(w, QStringLiteral("country")), QStringLiteral("Argentina"));
        QCOMPARE(shown(w, QStringLiteral("gpsCode")), QStringLiteral("WPOLI"));
        QVERIFY(p.isTabShown(p.notesTab()));
        QVERIFY(p.isTabShown(p.filesTab()));
        QCOMPARE(column(p.files()->rows(), 0), QStringList{""});   // a.jpg only, without description
        // The departure from Carmelo has no waterway, province or code. Coming straight from
        // Olivos, it shows that the fields are emptied and do not keep the values of the row
        // before.
        l.setCurrentIndex(3);
        QCOMPARE(shown(w, QStringLiteral("waterway")), QString());
        QCOMPARE(shown(w, QStringLiteral("province")), QString());
        QCOMPARE(shown(w, QStringLiteral("gpsCode")), QString());
        QVERIFY(!p.isTabShown(p.notesTab()));

        // The four leg entries, leaving out row 2, the one at Olivos. None of them goes, so the
        // row numbers stay valid throughout the loop.
        for (int row : {0, 1, 3, 4}) {
            l.setCurrentIndex(row);
            test::click(w, QStringLiteral("Eliminar"));
        }
        QCOMPARE(fixture.port().texts(), (QStringList{departureEntry, arrivalEntry, departureEntry, arrivalEntry}));
        // Forgets the four refusals, so that the captions compared after the window closes belong
        // to the Olivos entry alone.
        fixture.port().clear();
        QCOMPARE(l.rowCount(), 5);
        l.setCurrentIndex(2);
        // The first question answered with no ends the attempt: the one about the files does not
        // follow, as the captions below show.
        fixture.port().answerNo();
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(l.rowCount(), 5);
        l.setCurrentIndex(2);
        // Two answers for two questions: the usual confirmation, then the one that counts the
        // files going with the entry.
        fixture.port().answer({true, true});
        test::click(w, QStringLiteral("Eliminar"));
        QCOMPARE(column(l, 2), (QStringList{"Colonia", "Carmelo", "Carmelo", "Colonia"}));
    });
    ui::callProcedure(entries);
    KELN_VERIFY_WINDOWS(script);
    // the entry's picture is named before it goes with it
    QCOMPARE(fixture.port().captions(),
             (QStringList{"Confirmar Borrado", "Confirmar Borrado", "Eliminar registro de bitácora"}));
    QCOMPARE(fixture.port().last().text, QStringLiteral("Con este registro de bitácora se eliminarán también:|"
                                                        "1 foto o archivo de la travesía|¿Desea eliminarlo igualmente?"));
    // Only a.jpg is gone. The four files of the legs and the one without a place, all of the same
    // voyage, are still stored.
    QCOMPARE(storedFiles(), (QStringList{"llegada.jpg", "llegada.jpg", "salida.jpg", "salida.jpg", "sin_lugar.jpg"}));
}

// From every list that deletes a voyage's entries: a leg's departure or arrival
// entry is not deleted alone, and the user is told that it goes with its leg;
// nothing is asked and nothing goes.
void LogbookTest::legEntriesGoOnlyWithTheirLeg_data()
{
    QTest::addColumn<QString>("window");
    // The messages expected, one for each row from top to bottom. Their number also serves as the
    // number of rows the list must have.
    QTest::addColumn<QStringList>("said");
    QTest::newRow("the logbook of the voyage")
        << entries << QStringList{departureEntry, arrivalEntry, departureEntry, arrivalEntry};
    // (the embarkation entry is shown there as the voyage's conditions and notes)
    QTest::newRow("the voyages window") << QStringLiteral("BrowseViajesCab")
                                        << QStringList{arrivalEntry, departureEntry, arrivalEntry};
}

void LogbookTest::legEntriesGoOnlyWithTheirLeg()
{
    QFETCH(QString, window);
    QFETCH(QStringList, said);
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays();
    const QStringList stored = entriesStored(v.voyage);
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    script.then(window, [&](ui::Window& w) {
        ui::BrowseList* l = nullptr;
        // Where "Eliminar" is looked for: the whole window for the voyage's logbook, but only the
        // logbook group in the voyages window.
        QWidget* buttons = &w;
        if (window == entries) {
            l = &asList(w).list();
        } else {
            // The clock is not fixed in this test, so "Todas" is pressed first and the result does
            // not hang on the day the test is run.
            test::click(w, QStringLiteral("Todas"));
            auto* box = w.findChild<QGroupBox*>(QStringLiteral("logbook"));
            QVERIFY(box);
            l = box->findChild<ui::BrowseList*>();
            buttons = box;
        }
        // Checked again after the loop. Here it makes sure that each message expected has a row to
        // come from: four in one window, three in the other.
        QCOMPARE(l->rowCount(), said.size());
        for (int row = 0; row < l->rowCount(); ++row) {
            l->setCurrentIndex(row);
            test::click(*buttons, QStringLiteral("Eliminar"));
        }
        QCOMPARE(l->rowCount(), said.size());
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(window);
    KELN_VERIFY_WINDOWS(script);
    // No question was asked, the messages came in row order, and the table holds the same entries
    // as before the window opened.
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
    QCOMPARE(fixture.port().texts(), said);
    QCOMPARE(entriesStored(v.voyage), stored);
}

// No entry: nothing shows and the buttons that need one are disabled; with one,
// "Imprimir bitácora" closes the window once the report returns.
void LogbookTest::emptyVoyageShowsNothing()
{
    test::Fixture fixture;
    // Both legs exist but without rows in the logbook, so the voyage is complete while its list of
    // entries is empty.
    const Voyage v = addVoyageOfThreeDays(true, false);
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    script.then(entries, [&](ui::Window& w) {
        voyages::EntryPanel& p = panelOf(w);
        for (QWidget* tab : {p.notesTab(), p.conditionsTab(), p.filesTab()})
            QVERIFY(!p.isTabShown(tab));
        for (const char* caption : {"Mas detalles del lugar", "Imprimir Rol", "Imprimir gastos", "Imprimir bitácora"})
            QVERIFY2(!test::button(w, QString::fromUtf8(caption))->isEnabled(), caption);
        test::click(w, QStringLiteral("Cerrar"));
    });
    ui::callProcedure(entries);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());

    addEntry(v.voyage, day(11, 5, 2026), hour(10), v.olivos);
    bool closed = false;
    script.then(entries, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Imprimir bitácora"));
        // Kept in a variable declared outside the step, so that it can be checked once the call
        // has returned.
        closed = !w.isVisible();
    });
    ui::callProcedure(entries);
    QVERIFY(closed);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(fixture.printing().previews().size(), 1);   // the voyage's logbook
}

// Each row gives an entry one kind of content and names the tabs that must show. One condition is
// enough for the conditions tab, a depth of zero counts as none, and a file shows its tab only if
// it has the entry's place.
void LogbookTest::tabsByContent_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("conditions");
    QTest::addColumn<bool>("notes");
    QTest::addColumn<bool>("files");
    QTest::newRow("only a wind quadrant") << "quadrant" << true << false << false;
    QTest::newRow("only a zero depth") << "depth 0" << false << false << false;
    QTest::newRow("a temperature below zero") << "temperature" << true << false << false;
    QTest::newRow("a state of the water") << "water" << true << false << false;
    QTest::newRow("notes") << "notes" << false << true << false;
    QTest::newRow("a file of the entry") << "file" << false << false << true;
    QTest::newRow("a file at no place") << "file at place 0" << false << false << false;
}

void LogbookTest::tabsByContent()
{
    QFETCH(QString, what);
    QFETCH(bool, conditions);
    QFETCH(bool, notes);
    QFETCH(bool, files);
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays(true, false);
    const qint32 date = day(11, 5, 2026), time = hour(10);
    // Leaves the entry as the current record. The lines below change that record, and a single
    // update then stores it.
    addEntry(v.voyage, date, time, v.olivos);
    // Set in each case, so that outside the quadrant row no wind can be what shows the conditions
    // tab. "depth 0" has no branch of its own: the entry is stored as addEntry left it, with this
    // field empty.
    VDT::CUADVTO = what == "quadrant" ? "N" : "";
    if (what == "temperature")
        VDT::TEMPERATURA.setText(QStringLiteral("-2.5"));
    if (what == "water")
        VDT::CONDRIO = "Picada";
    if (what == "notes")
        VDT::NOTAS = "Niebla";
    QCOMPARE(Access::VIAJESDET.Update(test::versionNow(Access::VIAJESDET)), sys::Benign);
    // Matches both file rows. The exact word then decides the place: Olivos, the entry's own, or
    // 0.
    if (what.startsWith("file"))
        addFile(v.voyage, date, time, what == "file" ? v.olivos : 0, QStringLiteral("x.jpg"));
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    script.then(entries, [&](ui::Window& w) {
        voyages::EntryPanel& p = panelOf(w);
        QCOMPARE(p.isTabShown(p.conditionsTab()), conditions);
        QCOMPARE(p.isTabShown(p.notesTab()), notes);
        QCOMPARE(p.isTabShown(p.filesTab()), files);
    });
    ui::callProcedure(entries);
}

// dateKept and timeKept are what the form shows after each part is left, empty where it was
// refused. A refused date ends the row before any time is typed.
void LogbookTest::newEntryMoment_data()
{
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("dateKept");
    QTest::addColumn<QString>("timeKept");
    QTest::addColumn<bool>("saved");
    QTest::newRow("10/05 09:01") << true << "10/05/2026" << "09:01" << "10/05/2026" << "09:01" << true;
    QTest::newRow("12/05 17:59") << true << "12/05/2026" << "17:59" << "12/05/2026" << "17:59" << true;
    QTest::newRow("10/05 09:00") << true << "10/05/2026" << "09:00" << "10/05/2026" << "" << false;
    // The date is accepted because it is left before a time has been given, and only the time is
    // refused. momentWithinVoyage gives the same pair of answers for 12/05 without a time and for
    // 12/05 at 18:00.
    QTest::newRow("12/05 18:00") << true << "12/05/2026" << "18:00" << "12/05/2026" << "" << false;
    QTest::newRow("13/05") << true << "13/05/2026" << "10:00" << "" << "" << false;
    QTest::newRow("not arrived: 10/05") << false << "10/05/2026" << "10:00" << "" << "" << false;
}

// Each part is tested as it is left; a refused one is cleared, saying where the
// voyage lies, and the tabs show only once date, time and place are accepted.
void LogbookTest::newEntryMoment()
{
    QFETCH(bool, arrived);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, dateKept);
    QFETCH(QString, timeKept);
    QFETCH(bool, saved);
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays(arrived);
    // The four entries of the legs, or fewer if the voyage has not arrived. Taken before the form
    // opens, as the base for what must be stored at the end.
    const QStringList before = entriesStored(v.voyage);
    test::WindowScript script;
    bool stayed = false;
    script.then(entryForm, [&](ui::Window& f) {
        activate(f);
        QCOMPARE(f.windowTitle(), QStringLiteral("Anotación de bitácora en A Colonia"));
        // The form proposes the day the voyage starts. In the row without an arrival that same
        // date is refused as soon as it is left.
        QCOMPARE(shown(f, QStringLiteral("date")), QStringLiteral("10/05/2026"));
        QVERIFY(!asForm(f).tabWidget()->isVisible());
        typeAndLeave(f, QStringLiteral("date"), date);
        QCOMPARE(shown(f, QStringLiteral("date")), dateKept);
        if (dateKept.isEmpty()) {   // refused: back to the date
            QCOMPARE(f.focusWidget(), f.findChild<QLineEdit*>(QStringLiteral("date")));
            stayed = true;
            return;
        }
        QCOMPARE(f.focusWidget(), f.findChild<QLineEdit*>(QStringLiteral("time")));
        typeAndLeave(f, QStringLiteral("time"), time);
        QCOMPARE(shown(f, QStringLiteral("time")), timeKept);
        if (timeKept.isEmpty()) {   // refused: back to the time
            QCOMPARE(f.focusWidget(), f.findChild<QLineEdit*>(QStringLiteral("time")));
            stayed = true;
            return;
        }
        pickPlace(script, f, QStringLiteral("Olivos"));
        QCOMPARE(placeShown(f), QStringLiteral("Olivos"));
        QVERIFY(asForm(f).tabWidget()->isVisible());
        test::click(f, QStringLiteral("OK"));
        stayed = f.isVisible();
    });
    callNewEntry(v.voyage);
    KELN_VERIFY_WINDOWS(script);
    // a part refused says where the voyage lies
    const voyages::Moment start{day(10, 5, 2026), hour(9)};
    const voyages::Moment last = arrived ? voyages::Moment{day(12, 5, 2026), hour(18)} : voyages::Moment{};
    // Exactly one message for a refused part and none for a saved entry. The text is built by the
    // rules' own function from the same limits, so its wording is not fixed here.
    QCOMPARE(fixture.port().texts(), saved ? QStringList() : QStringList{voyages::outsideVoyageMessage(start, last)});
    QCOMPARE(stayed, !saved);
    QStringList after = before;
    if (saved) {
        // The form adds one entry with the moment typed and the place picked. The list is sorted
        // again because entriesStored sorts its result.
        after << QStringLiteral("%1 %2 %3").arg(dateKept, timeKept).arg(v.olivos);
        after.sort();
        // The place of the saved entry is also remembered as the last one used.
        QCOMPARE(qint32(KELN3::MOD::ULTLUGAR.get()), v.olivos);
    }
    QCOMPARE(entriesStored(v.voyage), after);
}

// A second entry at the same place and moment is refused with its message; a
// time moved after the place is written as moved, unless it collides.
void LogbookTest::duplicateAndTimeMovedAfterPlace()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays(true, false);
    // The entry that the new one will collide with: 11/05 at 10:00 in Olivos.
    addEntry(v.voyage, day(11, 5, 2026), hour(10), v.olivos);
    const QString duplicate = QStringLiteral("Ya existe punto relevado en el lugar, fecha y hora ingresados");
    test::WindowScript script;
    script.then(entryForm, [&](ui::Window& f) {
        activate(f);
        typeAndLeave(f, QStringLiteral("date"), QStringLiteral("11/05/2026"));
        typeAndLeave(f, QStringLiteral("time"), QStringLiteral("10:00"));
        pickPlace(script, f, QStringLiteral("Olivos"));
        QCOMPARE(fixture.port().texts(), QStringList{duplicate});
        QCOMPARE(placeShown(f), QString());
        // a place refused leaves none: the places window opens on its first row
        QVERIFY(placesOpenOn(script, f).startsWith(QStringLiteral("Carmelo")));
        typeAndLeave(f, QStringLiteral("time"), QStringLiteral("10:05"));
        pickPlace(script, f, QStringLiteral("Olivos"));
        QCOMPARE(placeShown(f), QStringLiteral("Olivos"));
        // With a place accepted, the window opens on that place. Closing it without a choice
        // leaves the place as it was, which the next line checks.
        QVERIFY(placesOpenOn(script, f).startsWith(QStringLiteral("Olivos")));
        QCOMPARE(placeShown(f), QStringLiteral("Olivos"));
        // Moves the time back onto the stored entry after the place was accepted at 10:05. The
        // form must test again on OK: it stays open, gives the message a second time and clears
        // the place.
        typeAndLeave(f, QStringLiteral("time"), QStringLiteral("10:00"));
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
        QCOMPARE(fixture.port().texts(), (QStringList{duplicate, duplicate}));
        pickPlace(script, f, QStringLiteral("Olivos"));   // the place again, cleared by the refusal
        // Still 10:00, so the place is refused again as soon as it is picked, and this is the
        // third message. Only moving the time to 10:10 frees it.
        QCOMPARE(fixture.port().texts().size(), 3);
        typeAndLeave(f, QStringLiteral("time"), QStringLiteral("10:10"));
        pickPlace(script, f, QStringLiteral("Olivos"));
        test::click(f, QStringLiteral("OK"));
        QVERIFY(!f.isVisible());
    });
    callNewEntry(v.voyage);
    KELN_VERIFY_WINDOWS(script);
    // The entry there before and the one saved at 10:10. The 10:05 accepted for a while in the
    // form was not written.
    QCOMPARE(entriesStored(v.voyage), (QStringList{QStringLiteral("11/05/2026 10:00 %1").arg(v.olivos),
                                                   QStringLiteral("11/05/2026 10:10 %1").arg(v.olivos)}));
}

// OK before any place writes place 0, the wind from the south and no distance; a
// change keeps the entry where it is and refuses one before the voyage's start.
void LogbookTest::entryWithoutPlaceAndChangeMode()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays(true, false);
    test::WindowScript script;
    script.then(entryForm, [&](ui::Window& f) {
        activate(f);
        typeAndLeave(f, QStringLiteral("date"), QStringLiteral("11/05/2026"));
        typeAndLeave(f, QStringLiteral("time"), QStringLiteral("10:00"));
        test::click(f, QStringLiteral("OK"));
    });
    callNewEntry(v.voyage);
    QCOMPARE(entriesStored(v.voyage), QStringList{"11/05/2026 10:00 0"});
    // The key used below is made of voyage, date, time and place. The place is not set because
    // clearing leaves it at 0, the place this entry was written with.
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = v.voyage;
    VDT::FECHA = day(11, 5, 2026);
    VDT::HORA = hour(10);
    QCOMPARE(Access::VIAJESDET.Fetch(VDT::PORVIAJE), sys::Benign);
    QCOMPARE(VDT::CUADVTO.get().trimmed(), QStringLiteral("S"));
    QVERIFY(VDT::DISTORIG.get().isZero());
    QCOMPARE(qint32(VDT::CODIDENT.get()), v.boat);
    // Saving also leaves the entry's date and time behind as the last ones used.
    QCOMPARE(qint32(KELN3::MOD::ULTFECHA.get()), day(11, 5, 2026));
    QCOMPARE(qint32(KELN3::MOD::ULTHORA.get()), hour(10));

    // Written straight to the table, eleven hours before the voyage's start at 09:00 on the 10th,
    // a moment the form would not accept for a new entry.
    addEntry(v.voyage, day(9, 5, 2026), hour(22), v.olivos, QStringLiteral("Antes"));
    // The first pass changes an entry inside the voyage and must save it; the second changes the
    // one before the start and must be refused. Each pass fetches its entry by the full key, so
    // time and place are chosen to go with the date.
    for (const qint32 date : {day(11, 5, 2026), day(9, 5, 2026)}) {
        VIAJESDET.clear();
        VDT::CODIDENTVIAJE = v.voyage;
        VDT::FECHA = date;
        VDT::HORA = date == day(9, 5, 2026) ? hour(22) : hour(10);
        VDT::CODLUGAR = date == day(9, 5, 2026) ? v.olivos : 0;
        QCOMPARE(Access::VIAJESDET.Fetch(VDT::PORVIAJE), sys::Benign);
        QVERIFY(readVoyage(v.voyage));
        bool stayed = false;
        script.then(entryForm, [&](ui::Window& f) {
        activate(f);
            ui::FormWindow& form = asForm(f);
            QVERIFY(form.tabWidget()->isVisible());
            // Date, time and place are locked while changing an entry, so the notes are the part
            // this test edits.
            QVERIFY(f.findChild<QLineEdit*>(QStringLiteral("date"))->isReadOnly());
            QVERIFY(f.findChild<QLineEdit*>(QStringLiteral("time"))->isReadOnly());
            QVERIFY(!f.findChild<QPushButton*>(QStringLiteral("placeButton"))->isEnabled());
            QCOMPARE(qint32(KELN3::MOD::ULTLUGAR.get()), qint32(VDT::CODLUGAR.get()));
            auto* notes = form.control(VDT::NOTAS)->widget();
            notes->setFocus();
            static_cast<QPlainTextEdit*>(notes)->setPlainText(QStringLiteral("Corregida"));
            test::click(f, QStringLiteral("OK"));
            stayed = f.isVisible();
        });
        GLOBALREQUEST = sys::ChangeRecord;
        ui::callProcedure(entryForm);
        QCOMPARE(stayed, date == day(9, 5, 2026));
        // The key fields still hold the entry's values, so this reads the stored record again.
        // What is compared is what the table holds, not what the form left in the buffer.
        QCOMPARE(Access::VIAJESDET.Fetch(VDT::PORVIAJE), sys::Benign);
        QCOMPARE(VDT::NOTAS.get(), stayed ? QStringLiteral("Antes") : QStringLiteral("Corregida"));
    }
    KELN_VERIFY_WINDOWS(script);
    // the entry before the voyage's start is refused, saying why
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("La anotación no puede quedar antes del comienzo de la travesía!")});
}

// Two files attached to a new entry that is then cancelled go with it; a file the
// voyage had at that moment stays.
void LogbookTest::cancelledEntryTakesItsNewFiles()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays(true, false);
    // At the moment the new entry will have, but without a place. It shows that cancelling removes
    // the files added in this form and not every file of that moment.
    addFile(v.voyage, day(11, 5, 2026), hour(10), 0, QStringLiteral("vieja.jpg"));
    test::WindowScript script;
    script.then(entryForm, [&](ui::Window& f) {
        activate(f);
        typeAndLeave(f, QStringLiteral("date"), QStringLiteral("11/05/2026"));
        typeAndLeave(f, QStringLiteral("time"), QStringLiteral("10:00"));
        pickPlace(script, f, QStringLiteral("Olivos"));
        auto* files = f.findChild<boats::AttachmentPanel*>(QStringLiteral("entryFiles"));
        QCOMPARE(files->rows().rowCount(), 1);   // the voyage's file of that moment, at no place
        // Brings the files tab to the front, where "Agregar" adds a file.
        asForm(f).tabWidget()->setCurrentIndex(2);
        for (const char* name : {"uno.jpg", "dos.jpg"}) {
            // Queued anew for each file, just before the click that opens its form. The name is
            // captured by value, as it belongs to the loop.
            script.then(QStringLiteral("UpdateViajesFot"), [&, name](ui::Window& ff) {
                ui::FormWindow& fileForm = asForm(ff);
                // The entry is not stored yet, but its files already carry the date, time and
                // place shown in the form.
                QCOMPARE(test::entry(fileForm, VFT::FECHA)->text(), QStringLiteral("11/05/2026"));
                QCOMPARE(test::entry(fileForm, VFT::HORA)->text(), QStringLiteral("10:00"));
                QCOMPARE(test::entry(fileForm, VFT::CODLUGAR)->text().trimmed(), QString::number(v.olivos));
                test::type(fileForm, VFT::FOTO, QString::fromLatin1(name));
                test::click(ff, QStringLiteral("OK"));
            });
            test::click(f, QStringLiteral("Agregar"));
        }
        // The old file and the two new ones, so both were really added before "Cancelar" is
        // pressed.
        QCOMPARE(files->rows().rowCount(), 3);
        test::click(f, QStringLiteral("Cancelar"));
    });
    callNewEntry(v.voyage);
    KELN_VERIFY_WINDOWS(script);
    // The new files went without a question to the user.
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(entriesStored(v.voyage), QStringList());
    QCOMPARE(storedFiles(), QStringList{"vieja.jpg"});
}

// Opened by the leg forms to read; asked to add, change or delete it refuses.
void LogbookTest::notesOfAnEntryAreOnlyRead()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays(true, false);
    addEntry(v.voyage, day(11, 5, 2026), hour(10), v.olivos, QStringLiteral("Mar calmo"));
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    // Each call must give one message and open no window, which is why no step is queued for it.
    for (int request : {sys::InsertRecord, sys::ChangeRecord, sys::DeleteRecord}) {
        GLOBALREQUEST = request;
        ui::callProcedure(QStringLiteral("VerNotasViaje"));
    }
    QCOMPARE(fixture.port().messages().size(), 3);
    QCOMPARE(script.opened(), QStringList());
    script.then(QStringLiteral("VerNotasViaje"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Notas de A Colonia"));
        auto* text = w.findChild<QPlainTextEdit*>();
        QCOMPARE(text->toPlainText(), QStringLiteral("Mar calmo"));
        // nothing typed there would be kept: it takes no typing
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("Otra cosa"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Mar calmo"));
        test::click(w, QStringLiteral("OK"));
        QVERIFY(!w.isVisible());
    });
    // GLOBALREQUEST is not set again here. The window opens to read, so the refused calls must not
    // have left their last request, a deletion, in force.
    ui::callProcedure(QStringLiteral("VerNotasViaje"));
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(Access::VIAJESDET.Fetch(VDT::PORVIAJE), sys::Benign);
    QCOMPARE(VDT::NOTAS.get(), QStringLiteral("Mar calmo"));
}

// An entry whose notes fill their 1,000 characters: "EXTRA " typed at their start
// is refused key by key, and OK keeps the notes whole, never losing their end.
void LogbookTest::fullNotesTakeNoMoreTyping()
{
    test::Fixture fixture;
    const Voyage v = addVoyageOfThreeDays(true, false);
    QString full;
    // The pieces are numbered so that a shifted or lost part shows up. Ten of 20 characters and 39
    // of 21 make 1,019, cut back to 1,000. The cut falls after the "Mi" of the last piece, so the
    // text does not end in a blank.
    for (int i = 0; full.size() < 1000; ++i)
        full += QStringLiteral("Milla %1, mar calmo. ").arg(i);
    full.truncate(1000);
    addEntry(v.voyage, day(11, 5, 2026), hour(10), v.olivos, full);
    QVERIFY(readVoyage(v.voyage));
    test::WindowScript script;
    script.then(entryForm, [&](ui::Window& f) {
        activate(f);
        auto* notes = static_cast<QPlainTextEdit*>(asForm(f).control(VDT::NOTAS)->widget());
        notes->setFocus();
        // Typing at the start is the hard case: if the keys were accepted, the text would grow at
        // the front and its end would no longer fit.
        notes->moveCursor(QTextCursor::Start);
        QTest::keyClicks(notes, QStringLiteral("EXTRA "));
        QCOMPARE(notes->toPlainText(), full);
        test::click(f, QStringLiteral("OK"));
        QVERIFY(!f.isVisible());
    });
    GLOBALREQUEST = sys::ChangeRecord;
    ui::callProcedure(entryForm);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    // Read back from the table, because the form showing the whole text does not prove that OK
    // stored all of it.
    QCOMPARE(Access::VIAJESDET.Fetch(VDT::PORVIAJE), sys::Benign);
    QCOMPARE(VDT::NOTAS.get(), full);
}

// The current boat's entries of the period by date and time, with their voyage;
// never another boat's; one dated tomorrow only once the period reaches it.
void LogbookTest::boatLogbookOfAPeriod()
{
    test::Fixture fixture;
    // Fixed so that the period the window opens with is known: from 01/03/2026 to 15/03/2026.
    db::setNowForTests(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    const qint32 boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    const qint32 other = addBoat(QStringLiteral("Albatros"), "0", "0", 0);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Gaviota";
    const qint32 tigre = addPlaceIn(QStringLiteral("Tigre"), addWaterway(QStringLiteral("Río Luján")), QString());
    const qint32 march = addVoyage(boat, day(2, 3, 2026), hour(9), QStringLiteral("Al Tigre"));
    const qint32 february = addVoyage(boat, day(10, 2, 2026), hour(9), QStringLiteral("De invierno"));
    const qint32 others = addVoyage(other, day(5, 3, 2026), hour(9), QStringLiteral("Al Tigre"));
    addBoatEntry(boat, march, day(2, 3, 2026), hour(9), tigre);
    addBoatEntry(boat, march, day(16, 3, 2026), hour(8), tigre);
    addBoatEntry(boat, february, day(10, 2, 2026), hour(9), tigre);
    // Also without a place. It shows that the period is compared with the entry's own date and not
    // with the start of its voyage, 10/02/2026.
    addBoatEntry(boat, february, day(3, 3, 2026), hour(7), 0);   // a voyage begun before the period
    // Inside the period and in a voyage of the same name, so only its boat keeps it off the list.
    addBoatEntry(other, others, day(5, 3, 2026), hour(9), tigre);
    test::WindowScript script;
    script.then(logbook, [&](ui::Window& w) {
        activate(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Registros de Bitácora del Gaviota"));
        ui::BrowseList& l = asList(w).list();
        QCOMPARE(qint32(KELN3::MOD::DESDE.get()), day(1, 3, 2026));
        QCOMPARE(qint32(KELN3::MOD::HASTA.get()), day(15, 3, 2026));
        QCOMPARE(column(l, 0), (QStringList{"02/03/2026", "03/03/2026"}));
        QCOMPARE(column(l, 2), (QStringList{"Al Tigre", "De invierno"}));
        QCOMPARE(shown(w, QStringLiteral("placeName")), QStringLiteral("Tigre"));
        QCOMPARE(shown(w, QStringLiteral("waterway")), QStringLiteral("Río Luján"));
        QCOMPARE(shown(w, QStringLiteral("province")), QString());
        QCOMPARE(shown(w, QStringLiteral("country")), QString());
        // From the entry in Tigre to the one without a place: name and waterway must be emptied.
        l.setCurrentIndex(1);
        QCOMPARE(shown(w, QStringLiteral("placeName")), QString());
        QCOMPARE(shown(w, QStringLiteral("waterway")), QString());

        // The buttons change the start of the period to the values periodButtons checks for
        // 15/03/2026.
        test::click(w, QStringLiteral("Ultimo año"));
        QCOMPARE(qint32(KELN3::MOD::DESDE.get()), day(1, 3, 2025));
        test::click(w, QStringLiteral("Ultimos 90 días"));
        QCOMPARE(qint32(KELN3::MOD::DESDE.get()), day(1, 12, 2025));
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("from"))->text(), QStringLiteral("01/12/2025"));
        // A start of 0 leaves the period open at the beginning, which brings in the entry of
        // February. The end is still the 15th, so the one of the 16th stays out.
        test::click(w, QStringLiteral("Completa"));
        QCOMPARE(qint32(KELN3::MOD::DESDE.get()), 0);
        QCOMPARE(column(l, 0), (QStringList{"10/02/2026", "02/03/2026", "03/03/2026"}));
        // Leaving the end date applies it to the list at once, without another button.
        typeAndLeave(w, QStringLiteral("to"), QStringLiteral("16/03/2026"));
        QCOMPARE(column(l, 0), (QStringList{"10/02/2026", "02/03/2026", "03/03/2026", "16/03/2026"}));
    });
    ui::callProcedure(logbook);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(qint32(KELN3::MOD::HASTA.get()), day(16, 3, 2026));   // kept for the period reports
}

// "Visualizar imagen" unticked at opening, read at the next file highlighted; a
// file without a name shows neither picture, box nor open button. With no entry
// the voyage's prints say so (its statistics nothing), the period's still print.
void LogbookTest::boatLogbookPictureAndEmptyPrints()
{
    test::Fixture fixture;
    db::setNowForTests(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    const qint32 boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Gaviota";
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString photo = fixture.path(QStringLiteral("foto.jpg"));
    // The format given here decides how the image is written, not the ending of the name, so the
    // file named .jpg holds PNG data.
    QVERIFY(image.save(photo, "PNG"));
    const qint32 voyage = addVoyage(boat, day(2, 3, 2026), hour(9), QStringLiteral("Al Tigre"));
    // The entry has no place, and neither have the two files below. That is why they count as its
    // own.
    addBoatEntry(boat, voyage, day(2, 3, 2026), hour(9), 0);
    addFile(voyage, day(2, 3, 2026), hour(9), 0, photo);
    addFile(voyage, day(2, 3, 2026), hour(9), 0, QString());
    test::WindowScript script;
    script.then(logbook, [&](ui::Window& w) {
        voyages::EntryPanel& p = panelOf(w);
        QVERIFY(p.isTabShown(p.filesTab()));
        ui::BrowseList& files = p.files()->rows();
        QCOMPARE(files.rowCount(), 2);
        files.setCurrentIndex(0);
        QVERIFY(!p.showPictureBox()->isChecked());
        QVERIFY(!p.picture()->hasPicture());
        p.showPictureBox()->setChecked(true);
        QVERIFY(!p.picture()->hasPicture());   // not before the next file
        // Highlighting the other file and coming back makes the panel read the box again, and now
        // the picture is shown.
        files.setCurrentIndex(1);
        files.setCurrentIndex(0);
        QVERIFY(p.picture()->hasPicture());
        files.setCurrentIndex(1);
        // isHidden tells whether the widget itself was hidden, whatever its parents do; a check on
        // isVisible would also depend on which tab is in front.
        QVERIFY(p.picture()->isHidden());
        QVERIFY(p.showPictureBox()->isHidden());
        QVERIFY(p.files()->openButton()->isHidden());
    });
    ui::callProcedure(logbook);

    // Three months later the window opens on the period from 01/06 to 15/06/2026, in which the
    // boat has no entry, while the entry of March stays in the table.
    db::setNowForTests(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    script.then(logbook, [&](ui::Window& w) {
        QVERIFY(asList(w).list().isEmpty());
        // the prints of the entry's voyage have no voyage: they cannot be pressed
        for (const char* caption : {"Bitácora completa", "Consumos", "Planilla de rol"})
            QVERIFY2(!test::button(*w.findChild<QGroupBox*>(QStringLiteral("voyagePrints")), QString::fromUtf8(caption))
                          ->isEnabled(),
                     caption);
        // Stays enabled on an empty period and answers with a message, unlike the voyage's prints
        // above.
        clickIn(w, QStringLiteral("periodPrints"), QStringLiteral("Bitácora completa"));
    });
    ui::callProcedure(logbook);
    KELN_VERIFY_WINDOWS(script);
    // the period's logbook of a period without voyages: message 22
    QCOMPARE(fixture.port().texts(), (QStringList{"No hay registros disponibles para procesar."}));
}

// Every boat's voyages up to the day the window opened, planned ones left out,
// each with its boat; the embarkation entry is not among the logbook's; the
// totals count what the lists hold. One voyage shows by itself with its crew.
void LogbookTest::voyagesOfEveryBoat()
{
    test::Fixture fixture;
    db::setNowForTests(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    const qint32 gaviota = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    const qint32 albatros = addBoat(QStringLiteral("Albatros"), "0", "0", 0);
    GLO::NROINTERNO = gaviota;
    const qint32 place = addPlace(QStringLiteral("Tigre"));
    const qint32 colonia = addVoyage(gaviota, day(2, 3, 2026), hour(9), QStringLiteral("A Colonia"), "A");
    // Of the voyages that follow only this one belongs on the list at opening. "Plan" is a planned
    // one, "Futuro" starts five days after the fixed today, and "Enero" lies before the period and
    // appears only with "Todas".
    addVoyage(albatros, day(5, 3, 2026), hour(9), QStringLiteral("Al Tigre"));
    addVoyage(albatros, day(6, 3, 2026), hour(9), QStringLiteral("Plan"), "P");
    addVoyage(gaviota, day(20, 3, 2026), hour(9), QStringLiteral("Futuro"));
    addVoyage(albatros, day(10, 1, 2026), hour(9), QStringLiteral("Enero"));
    // At the very moment the voyage starts, so this is its embarkation entry. The voyages window
    // leaves it out of the logbook and shows only the one at 15:00, while the voyage's own logbook
    // further down lists both.
    addEntry(colonia, day(2, 3, 2026), hour(9), place);
    addEntry(colonia, day(2, 3, 2026), hour(15), place);
    for (const char* name : {"Pérez, Juan", "Gómez, Ana"}) {
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = QString::fromUtf8(name);
        TRI::SEXO = "M";
        QCOMPARE(Access::TRIPULANTES.Insert(), sys::Benign);
        VIAJESPASA.clear();
        PAS::CODIDENTVIAJE = colonia;
        // The crew member has to be inserted first, since the number linking the two records is
        // read from the record just written.
        PAS::CODIDENTTRIPU = TRI::CODIDENTTRIPU;
        PAS::NIVEL = 1;
        QCOMPARE(Access::VIAJESPASA.Insert(), sys::Benign);
    }
    test::WindowScript script;
    script.then(QStringLiteral("VerViajesCabTodas"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesías realizadas con todas mis embarcaciones"));
        ui::BrowseList& l = asList(w).list();
        // The window may have no select button at all or keep it hidden; either is accepted.
        QVERIFY(!asList(w).selectButton() || asList(w).selectButton()->isHidden());
        QCOMPARE(column(l, 1), (QStringList{"Gaviota", "Albatros"}));
        QCOMPARE(column(l, 2), (QStringList{"A Colonia", "Al Tigre"}));
        QCOMPARE(shown(w, QStringLiteral("total")), QStringLiteral("2"));
        // The crew of the highlighted voyage, "A Colonia", the first row and the only voyage given
        // a crew.
        QCOMPARE(shown(w, QStringLiteral("crewTotal")), QStringLiteral("2"));
        ui::BrowseList& notes = *w.findChild<QGroupBox*>(QStringLiteral("logbook"))->findChild<ui::BrowseList*>();
        QCOMPARE(column(notes, 1), QStringList{"15:00"});
        auto* legs = w.findChild<QGroupBox*>(QStringLiteral("legs"));
        QCOMPARE(legs->title(), QStringLiteral("Singladuras"));
        QCOMPARE(legs->findChild<ui::BrowseList*>()->columns().at(0).header, QStringLiteral("Puerto de Embarque"));
        test::click(w, QStringLiteral("Todas"));
        QCOMPARE(column(l, 2), (QStringList{"Enero", "A Colonia", "Al Tigre"}));
        QCOMPARE(shown(w, QStringLiteral("total")), QStringLiteral("3"));
    });
    ui::callProcedure(QStringLiteral("VerViajesCabTodas"));

    // The detail window shows the voyage held in the record, so it is read again after the list
    // above has moved through others.
    QVERIFY(readVoyage(colonia));
    script.then(QStringLiteral("VerDetaViajesCab"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Detalle de A Colonia"));
        QCOMPARE(column(asList(w).list(), 1), QStringList{"A Colonia"});
        QCOMPARE(shown(w, QStringLiteral("crewTotal")), QStringLiteral("2"));
        QCOMPARE(w.findChild<QGroupBox*>(QStringLiteral("legs"))->title(), QStringLiteral("Singladuras:"));
        bool captioned = false;
        // The caption is looked for by its text among all labels of the window, as it is not
        // reached by an object name here.
        for (QLabel* label : w.findChildren<QLabel*>())
            captioned = captioned || label->text() == QStringLiteral("Total de tripulantes:");
        QVERIFY(captioned);
        // Queued from inside the running step, before the button that opens this third window is
        // pressed.
        script.then(QStringLiteral("VerViajesDet"), [](ui::Window& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Bitácora de la travesía A Colonia"));
            QCOMPARE(asList(d).list().rowCount(), 2);
        });
        test::click(*w.findChild<QGroupBox*>(QStringLiteral("logbook")), QStringLiteral("Bitácora"));
    });
    ui::callProcedure(QStringLiteral("VerDetaViajesCab"));
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

// The boat's logbook in the frame, the second of an entry's three files
// highlighted: another window brought to the front and this one again, the same
// file stays highlighted, and the button that opens it names it.
void LogbookTest::highlightedFileStaysWhenBackInFront()
{
    test::Fixture fixture;
    db::setNowForTests(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    const qint32 boat = addBoat(QStringLiteral("Gaviota"), "0", "0", 0);
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Gaviota";
    const qint32 voyage = addVoyage(boat, day(2, 3, 2026), hour(9), QStringLiteral("Al Tigre"));
    addBoatEntry(boat, voyage, day(2, 3, 2026), hour(9), 0);
    // Three files, so that the middle one can be highlighted: falling back to the first or the
    // last row would then be noticed.
    for (const char* file : {"uno.txt", "dos.txt", "tres.txt"})
        QVERIFY(addFile(voyage, day(2, 3, 2026), hour(9), 0, fixture.path(QString::fromLatin1(file))));
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    QList<ui::Window*> opened;
    // Opens the logbook twice. startProcedure leaves the window in the frame instead of waiting
    // for it to close, so the test works on it directly, without a script, once the queued work
    // has run.
    for (int i = 0; i < 2; ++i) {
        ui::startProcedure(logbook, &area);
        test::runQueuedWork();
        // The area lists its subwindows in the order they were created unless told otherwise, so
        // the last is the one just opened.
        opened << qobject_cast<ui::Window*>(area.subWindowList().last()->widget());
        QVERIFY(opened.last());
    }
    ui::Window& w = *opened.first();
    // The second window came up in front, so the first is activated before its files are read.
    area.setActiveSubWindow(w.subWindow());
    test::runQueuedWork();
    voyages::EntryPanel& p = panelOf(w);
    p.tabs()->setCurrentWidget(p.filesTab());
    ui::BrowseList& files = p.files()->rows();
    QCOMPARE(files.rowCount(), 3);
    {
        // The guard covers this selection only: the block ends before the other window is brought
        // to the front.
        const ui::InRecordsOf in(&w);
        files.setCurrentIndex(1);
    }
    const QString chosen = files.highlightedText();
    area.setActiveSubWindow(opened.last()->subWindow());
    test::runQueuedWork();
    area.setActiveSubWindow(w.subWindow());
    test::runQueuedWork();
    // Text and row are both compared, so neither the same row with another file nor the same file
    // in another row would pass.
    QCOMPARE(files.highlightedText(), chosen);
    QCOMPARE(files.currentIndex(), 1);
    // The windows are closed and their queued work is run while the area and the fixture still
    // exist.
    area.closeAllSubWindows();
    test::runQueuedWork();
}

KELN_TEST_MAIN(LogbookTest)
#include "tst_logbook.moc"

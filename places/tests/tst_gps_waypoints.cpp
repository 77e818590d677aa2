// Waypoints of a GPS file into places, driven through "Importar waypoints" and the
// import window as a user would, on files the tests write themselves.
#include "places/gps_import_window.h"
#include "places/gps_waypoints.h"
#include "gps_window_steps.h"
#include "testsupport/test_main.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/process.h"
#include "platform/ui/text_file_viewer.h"
#include "testsupport/fixture.h"
#include "testsupport/kill_steps.h"
#include "testsupport/refused_commit.h"
#include "testsupport/stored_rows.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sqlite3.h>

#include <optional>

using sys::Benign;
using gpstest::entryOf;
using gpstest::typeInto;

namespace {

// These names serve twice: ui::callProcedure opens a window by them, and WindowScript waits for a
// window by them. A change of either name has to reach both uses.
const QString fileWindow = QStringLiteral("VentanaDatosWpyGPS");
const QString importWindow = QStringLiteral("VentanaIntFaseGPSWaypoints");

// Three waypoints under a line of titles, as GPS programs export them.
const QString waypoints = QStringLiteral("Nombre;Posición;Comentario;Profundidad\n"
                                         "Boya 12;S34 35.500 W058 22.456;Boya roja;5.2\n"
                                         "Faro Punta Indio;S35 16.200 W057 14.050;Faro;\n"
                                         "Canal Costanero;S34 32.875 W058 25.300;;12\n");

// What a load of the file above says of its names longer than a GPS code.
#define CUT_CODES "|Nombres acortados a su código en el GPS: 2 (el primero: «Faro Punta Indio», línea 3, quedó «Faro Punta»)"

// The places the file above gives, one text per place in code order.
const QStringList waypointPlaces{
    "Boya 12|R|Boya 12|Boya 12|S34 35.500 W058 22.456|34 35 30 S|58 22 27 O|Boya roja Profundidad: 5.2",
    "Faro Punta Indio|R|Faro Punta|Faro Punta Indio|S35 16.200 W057 14.050|35 16 12 S|57 14 3 O|Faro Profundidad: ",
    "Canal Costanero|R|Canal Cost|Canal Costanero|S34 32.875 W058 25.300|34 32 53 S|58 25 18 O| Profundidad: 12",
};

// Puts a file in the "bitacora" folder of the fixture, making the folder when needed, and returns
// its path. A file of that name is replaced, because WriteOnly truncates; loadChanged relies on
// this to load a second version under the same name. The QFile closes when it goes out of scope,
// so the bytes are flushed before a caller opens the path.
QString writeFile(const test::Fixture& fixture, const QString& name, const QByteArray& bytes)
{
    QDir(fixture.folder()).mkpath(QStringLiteral("bitacora"));
    const QString path = fixture.path(QStringLiteral("bitacora/") + name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Text goes out as UTF-8 without a byte order mark; a test that needs other bytes passes a
// QByteArray to the overload above.
QString writeFile(const test::Fixture& fixture, const QString& name, const QString& text)
{
    return writeFile(fixture, name, text.toUtf8());
}

// Walks LUGARES in code order and joins eight columns with "|": name, type, GPS code, GPS name,
// GPS position, latitude, longitude, characteristics. The rows pass through the shared LUG fields,
// so a call overwrites whatever record those fields held.
QStringList storedPlaces()
{
    QStringList rows;
    db::FileManager& access = Access::LUGARES;
    // Setting the key puts the walk at its start; the loop then ends on the first result that is
    // not Benign, so a read error looks like the end of the table.
    access.SetKey(LUG::PORCODIGO);
    while (access.TryNext() == Benign)
        rows << QStringList{LUG::NOMBRE.get(), LUG::TIPOLUGAR.get(), LUG::CODIGOGPS.get(), LUG::ITFGPSNOM.get(),
                            LUG::ITFGPSPOS.get(),
                            QStringLiteral("%1 %2 %3 %4").arg(LUG::LATGR.text(), LUG::LATMIN.text(), LUG::LATSEG.text(),
                                                              LUG::LATLETRA.get()),
                            QStringLiteral("%1 %2 %3 %4").arg(LUG::LONGGR.text(), LUG::LONGMIN.text(), LUG::LONGSEG.text(),
                                                              LUG::LONGLETRA.get()),
                            LUG::CARACTERISTICAS.get()}
                    .join(QLatin1Char('|'));
    return rows;
}

// Inserts a place the way a user would have typed it, with its degrees, minutes and seconds left
// cleared. Returns the new place's code, or 0 if the insert was refused. An empty gpsName makes a
// place that no waypoint should match.
qint32 addPlace(const QString& name, const QString& gpsName, const QString& gpsPosition, const QString& type = "C")
{
    // The fields are shared and may still hold the last record read; without the clear its values
    // would be stored with the new place.
    LUGARES.clear();
    LUG::NOMBRE = name;
    LUG::TIPOLUGAR = type;
    LUG::ITFGPSNOM = gpsName;
    LUG::ITFGPSPOS = gpsPosition;
    LUG::CARACTERISTICAS = QStringLiteral("Escrito a mano");
    LUG::LATLETRA = "S";
    LUG::LONGLETRA = "O";
    return Access::LUGARES.Insert() == Benign ? qint32(LUG::CODINTLUG.get()) : 0;
}

// The stored settings record, field by field.
QStringList storedSettings()
{
    QStringList values;
    // An empty list means that the settings could not be read, which differs from a blank record:
    // that one gives a text for each field, as firstOpeningAddsABlankRecord expects.
    if (!places::gps::readSettings())
        return values;
    for (const db::Field* f : GPSWPOIN.fields())
        values << f->text();
    return values;
}

// What a load that is not kept must leave as it was: a place typed by hand, and the
// settings of an earlier opening of the import window.
struct Untouched {
    QStringList settings;
    QStringList places;
};

// Sets up both records and then takes the snapshot. The members of a braced list are evaluated
// left to right, so the settings are read first and the places second. The mode that openSettings
// reports is not needed here.
Untouched handMadePlaceAndSettings()
{
    addPlace(QStringLiteral("Club Náutico"), QString(), QString());
    places::gps::Mode mode;
    test::written(places::gps::openSettings(places::gps::waypointHalf(), &mode));
    return {storedSettings(), storedPlaces()};
}

// What the user sets in the import window.
struct Layout {
    // The text as the choice shows it, so a Tab is given as "Tabulador" although it is stored as
    // the character itself.
    QString separator = QStringLiteral(";");   // as the choice shows it
    bool fixed = false;
    // One pair per field in the order of Half::fields: name, position, comment, depth. With a
    // separator the first number is the field's order and the second is ignored; with fixed
    // positions they are the starting column, counted from 1, and the length.
    QList<QPair<int, int>> fields = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};   // order or start, length
    // Counted from 1, so 2 skips the line of titles. A file without titles needs 1.
    int first = 2;
    // '1' picks degrees, minutes and seconds; any other value picks degrees and decimal minutes.
    char format = '2';
};

// Found through the field it edits, not by a label. The cast gives null if the control bound to
// WPCARASEPA stops being a combo box.
QComboBox* separatorChoice(ui::FormWindow& form)
{
    return qobject_cast<QComboBox*>(form.control(IWP::WPCARASEPA)->widget());
}

// Types a layout into the open import window without loading anything. The mode is clicked first
// because it decides which controls are shown: the separator for separated fields, the lengths for
// fixed positions.
void fillLayout(ui::Window& w, const Layout& layout)
{
    auto& form = static_cast<ui::FormWindow&>(w);
    if (layout.fixed) {
        test::click(w, QStringLiteral("Posiciones definidas de inicio y longitud"));
    } else {
        test::click(w, QStringLiteral("Separados x caracter"));
        QComboBox* choice = separatorChoice(form);
        // A separator in the list is picked, any other is typed into the box. QComboBox emits
        // activated only for a choice made by the user, so after setCurrentIndex the signal is
        // sent by hand for the window to take the new value.
        const int index = choice->findText(layout.separator);
        if (index >= 0) {
            choice->setCurrentIndex(index);
            emit choice->activated(index);
        } else {
            typeInto(choice->lineEdit(), layout.separator);
        }
    }
    // The entries are found through the table that ties each waypoint field to its start and
    // length, so layout.fields must follow the same order and must not be longer than that table.
    const places::gps::Half& half = places::gps::waypointHalf();
    for (int i = 0; i < layout.fields.size(); ++i) {
        typeInto(test::entry(form, *half.fields[i].start), QString::number(layout.fields[i].first));
        if (layout.fixed)
            typeInto(test::entry(form, *half.fields[i].length), QString::number(layout.fields[i].second));
    }
    typeInto(entryOf(w, QStringLiteral("Importar datos desde el registro:")), QString::number(layout.first));
    test::click(w, layout.format == '1' ? QStringLiteral("Lat/LongGGG MM SS.S") : QStringLiteral("Lat/LongGGG MM.MMMM"));
}

// "Importar waypoints" → the file → the layout → "Cargar datos"; `during` looks at
// the import window once the load has run (it is still open when the load was not kept).
void importWaypoints(const QString& path, const Layout& layout = {},
                     const std::function<void(ui::Window&)>& during = {})
{
    // The chooser stands in for the file dialog: "..." gets this path at once. It is global, so it
    // is taken away again at the end and does not answer for a later test.
    ui::setFileChooser([path](const ui::FileRequest&) { return path; });
    test::WindowScript script;
    script.then(fileWindow, [&](ui::Window& w) {
        test::click(w, QStringLiteral("..."));
        // The step for the import window has to be queued before OK is clicked, since that click
        // is what opens the window.
        script.then(importWindow, [&](ui::Window& import) {
            fillLayout(import, layout);
            test::click(import, QStringLiteral("Cargar datos"));
            if (during)
                during(import);
        });
        test::click(w, QStringLiteral("OK"));
    });
    // The scripted steps run inside this call, which is why the locals can be captured by
    // reference and why callers can check the stored rows as soon as importWaypoints returns.
    ui::callProcedure(fileWindow);
    ui::setFileChooser({});
}

// The import window opened on the file GLO::ASCI2 names, driven by the action.
void inImportWindow(const std::function<void(ui::Window&)>& action)
{
    gpstest::inWindow(importWindow, action);
}

// The waypoint file written again with one text changed and loaded again: what the
// load said.
QStringList loadChanged(test::Fixture& fixture, const QString& text, const QString& changed)
{
    // Each call starts from a copy of the original text, so changes do not add up: two calls with
    // the same arguments load the same file twice. The replacement touches every occurrence of the
    // text.
    QString file = waypoints;
    file.replace(text, changed);
    const QString path = writeFile(fixture, QStringLiteral("waypoints.txt"), file);
    // Earlier loads have left their messages in the port; clearing them makes the returned list
    // hold this load's messages alone.
    fixture.port().clear();
    importWaypoints(path);
    return fixture.port().texts();
}

} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the slot of the same name. The tests build their own Fixture, except the killed
// load, which gets one from its runner, so no test counts on places left by another.
class GpsWaypointsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test, also after one that stopped at a failed check. The hook set by the
    // cancel test captures that test's locals by reference and must not outlive them.
    void cleanup() { places::setGpsLoadHook({}); }
    void firstImportOnAnEmptyCatalogue();
    void secondLoadRefreshes();
    void movedWaypointAddsOnceThenRefreshes();
    void namelessLinesNeverTouchAHandMadePlace();
    void gpsNameMatchesInAnyLetterCase();
    void sameFileInEveryEncoding_data();
    void sameFileInEveryEncoding();
    void fixedPositionsAndTabs();
    void firstOpeningAddsABlankRecord();
    void closeWritesNothing();
    void samplesFollowTheLayout();
    void separatorIsRequired();
    void cancelLeavesEverythingAsItWas();
    void refusedWriteLeavesEverythingAsItWas_data();
    void refusedWriteLeavesEverythingAsItWas();
    void killedLoadLeavesThePlacesAsTheyWere();
    void fileWindowRefusals_data();
    void fileWindowRefusals();
    void fileWindowOffersTheLastFile();
    void unreadableFileOpensNoWindow();
    void fileThatIsNoTextIsRefused_data();
    void fileThatIsNoTextIsRefused();
    void chosenFileLongerThanItsFieldIsRefused();
};

void GpsWaypointsTest::firstImportOnAnEmptyCatalogue()
{
    test::Fixture fixture;
    const QString path = writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints);
    importWaypoints(path);
    // The seconds come from the decimal minutes, rounded: 35.500 gives 35 min 30 s, 22.456 gives
    // 22 min 27 s (0.456 x 60 = 27.36), and 32.875 gives 32 min 53 s (52.5 rounds up). The GPS
    // code keeps the first 10 characters of the name, so "Canal Costanero" becomes "Canal Cost"
    // while the GPS name stays whole.
    QCOMPARE(storedPlaces(), waypointPlaces);
    // Counts that are zero are left out of the message: nothing was refreshed, so "Actualizados"
    // does not appear.
    QCOMPARE(fixture.port().texts(), QStringList{"Datos incorporados: 3|Agregados: 3" CUT_CODES});
    QCOMPARE(fixture.port().last().icon, sys::Icon::Information);
    // Reads the record back from the store, so the checks below see what the load saved and not
    // what the window left in the fields.
    QVERIFY(places::gps::readSettings());
    QCOMPARE(IWP::WPNOMARC.get(), QDir(fixture.folder()).relativeFilePath(path));   // inside the data folder
    QCOMPARE(IWP::WPCARASEPA.get(), QStringLiteral(";"));
    // Blank stands for separated fields; a load with fixed positions stores "X" here.
    QVERIFY(IWP::WPLONGVARI.isEmpty());
    QCOMPARE(QList<qint64>({IWP::WPNOMBOR, IWP::WPCOORDEOR, IWP::WPCOMENOR, IWP::WPPROFUNOR}),
             QList<qint64>({1, 2, 3, 4}));
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCompleted);
}

// Loading the same waypoints again finds each by its GPS name and position and updates it. The
// characteristics are replaced, not appended to, so only the changed word differs and there are
// still three rows.
void GpsWaypointsTest::secondLoadRefreshes()
{
    test::Fixture fixture;
    importWaypoints(writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints));
    QCOMPARE(loadChanged(fixture, QStringLiteral("Boya roja"), QStringLiteral("Boya verde")),
             QStringList{"Datos incorporados: 3|Actualizados: 3" CUT_CODES});
    QStringList expected = waypointPlaces;
    expected[0].replace(QStringLiteral("Boya roja"), QStringLiteral("Boya verde"));
    QCOMPARE(storedPlaces(), expected);
}

// Every place of the waypoint's name is compared, not only the first: a waypoint that
// moved adds one place, and the next load finds that place again.
void GpsWaypointsTest::movedWaypointAddsOnceThenRefreshes()
{
    test::Fixture fixture;
    importWaypoints(writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints));
    const QString before = QStringLiteral("S34 35.500 W058 22.456");
    const QString moved = QStringLiteral("S34 35.750 W058 22.456");
    // "Boya 12" now has a position that no stored place has, so it is added; the other two match
    // and are refreshed.
    QCOMPARE(loadChanged(fixture, before, moved), QStringList{"Datos incorporados: 3|Agregados: 1|Actualizados: 2" CUT_CODES});
    // The same file once more. There are now two places called "Boya 12", and the waypoint must
    // match the second of them; comparing with the first alone would add another place on each
    // load.
    QCOMPARE(loadChanged(fixture, before, moved), QStringList{"Datos incorporados: 3|Actualizados: 3" CUT_CODES});
    const QStringList rows = storedPlaces();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], waypointPlaces[0]);   // the waypoint where it was stays as it was
    // The added place has the highest code and so comes last. 35.750 minutes are 35 min 45 s.
    QVERIFY(rows[3].startsWith(QStringLiteral("Boya 12|R|Boya 12|Boya 12|S34 35.750 W058 22.456|34 35 45 S|")));
}

// A place typed by hand has a blank GPS name, as has an empty line: a line without a
// name is left out and counted, never taken for such a place.
void GpsWaypointsTest::namelessLinesNeverTouchAHandMadePlace()
{
    test::Fixture fixture;
    addPlace(QStringLiteral("Club Náutico"), QString(), QString());
    const QStringList before = storedPlaces();
    const QString path = writeFile(fixture, QStringLiteral("vacias.txt"),
                                   QStringLiteral("Nombre;Posición;Comentario;Profundidad\n"
                                                  "\n"
                                                  ";;;\n"
                                                  "Boya 9;-34.58,-58.37;;\n"
                                                  "   ;S34 35.500 W058 22.456;Sin nombre;3\n"
                                                  "Boya 12;S34 35.500 W058 22.456;Boya roja;5.2\n"));
    // The answer is queued before the load because the question comes up while the load runs.
    fixture.port().answerYes();   // the doubtful line is written all the same
    importWaypoints(path);
    const QStringList after = storedPlaces();
    QCOMPARE(after.size(), 3);
    // The place typed by hand has the same blank GPS name as the nameless lines; a match on blank
    // names would have overwritten it.
    QCOMPARE(after[0], before[0]);
    // A position that cannot be read is still kept as text, while its degrees, minutes and seconds
    // stay 0.
    QCOMPARE(after[1], QStringLiteral("Boya 9|R|Boya 9|Boya 9|-34.58,-58.37|0 0 0 S|0 0 0 O| Profundidad: "));
    QCOMPARE(after[2], waypointPlaces[0]);
    QCOMPARE(fixture.port().texts().last(), "Datos incorporados: 2|Agregados: 2|Líneas sin nombre omitidas: 3|"
                                            "Líneas con datos dudosos: 1 (la primera: línea 4)");
    QCOMPARE(fixture.port().unexpectedQuestions(), 0);
}

void GpsWaypointsTest::gpsNameMatchesInAnyLetterCase()
{
    test::Fixture fixture;
    // The stored place differs from the waypoint in its name, its type and the letter case of its
    // GPS name. Only the position is the same text, so the match has to ignore case.
    const qint32 buoy = addPlace(QStringLiteral("Boya de recalada"), QStringLiteral("BOYA 12"),
                                 QStringLiteral("S34 35.500 W058 22.456"), QStringLiteral("B"));
    importWaypoints(writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints));
    QCOMPARE(storedPlaces().size(), 3);
    // Fetch looks the record up by the key's field, so the code is set first. It fills the LUG
    // fields, and the checks below read the stored row through them.
    LUG::CODINTLUG = buoy;
    QCOMPARE(Access::LUGARES.Fetch(LUG::PORCODIGO), Benign);
    QCOMPARE(LUG::NOMBRE.get(), QStringLiteral("Boya de recalada"));   // refreshed, not renamed
    QCOMPARE(LUG::TIPOLUGAR.get(), QStringLiteral("B"));
    QCOMPARE(LUG::ITFGPSNOM.get(), QStringLiteral("BOYA 12"));
    // The code takes the spelling of the file, while the GPS name above keeps the stored one.
    QCOMPARE(LUG::CODIGOGPS.get(), QStringLiteral("Boya 12"));
    QCOMPARE(LUG::CARACTERISTICAS.get(), QStringLiteral("Boya roja Profundidad: 5.2"));
    // addPlace left the seconds blank, so 30 shows that the refresh works the coordinates out
    // again from the position (35.500 minutes).
    QCOMPARE(LUG::LATSEG.text(), QStringLiteral("30"));
    QCOMPARE(fixture.port().texts(), QStringList{"Datos incorporados: 3|Agregados: 2|Actualizados: 1" CUT_CODES});
}

void GpsWaypointsTest::sameFileInEveryEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Letters such as ñ, º and « take two bytes in UTF-8 and one in Windows-1252, so a wrong guess
    // of the encoding would show in the stored names. The lines end in CR LF, which must not stay
    // in the last field, and the final empty line is counted as one without a name.
    const QString text = QStringLiteral("Nombre\tPosición\tComentario\tProfundidad\r\n"
                                        "Peñón\tS34 35.500 W058 22.456\tRoca al norte\t2\r\n"
                                        "Boya Nº 3\tS34 36.000 W058 20.100\tBoya «amarilla»\t\r\n"
                                        "\r\n");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("Windows-1252") << text.toLatin1();   // these letters are the same in both
}

void GpsWaypointsTest::sameFileInEveryEncoding()
{
    QFETCH(QByteArray, bytes);
    test::Fixture fixture;
    Layout layout;
    layout.separator = QStringLiteral("Tabulador");
    importWaypoints(writeFile(fixture, QStringLiteral("wp.txt"), bytes), layout);
    QCOMPARE(storedPlaces(), QStringList({
                           "Peñón|R|Peñón|Peñón|S34 35.500 W058 22.456|34 35 30 S|58 22 27 O|Roca al norte Profundidad: 2",
                           "Boya Nº 3|R|Boya Nº 3|Boya Nº 3|S34 36.000 W058 20.100|34 36 0 S|58 20 6 O|"
                           "Boya «amarilla» Profundidad: ",
                       }));
    // No shortened names are reported: the longest, "Boya Nº 3", has 9 characters and fits the 10
    // of the code.
    QCOMPARE(fixture.port().texts(), QStringList{"Datos incorporados: 2|Agregados: 2|Líneas sin nombre omitidas: 1"});
    // as stored: the import window's buffers are its own
    QVERIFY(places::gps::readSettings());
    QCOMPARE(IWP::WPCARASEPA.get(), QStringLiteral("\t"));
}

// A load with fixed positions reopens in that mode, with its starts and lengths;
// a Tab separator shows by its name.
void GpsWaypointsTest::fixedPositionsAndTabs()
{
    test::Fixture fixture;
    // Columns counted from 1: the name fills 1 to 10, the position 11 to 29, the comment 32 to 41
    // and the depth 42 to 44. The second line has spaces where the depth would be, and these give
    // an empty depth.
    const QString path = writeFile(fixture, QStringLiteral("fijo.txt"),
                                   QStringLiteral("Boya 12   S34 35 30 W58 22 27  Roja      5.2\n"
                                                  "Faro      S35 16 12 W57 14 03  Blanco       \n"));
    Layout fixed;
    fixed.fixed = true;
    fixed.fields = {{1, 10}, {11, 19}, {32, 10}, {42, 3}};
    fixed.first = 1;
    fixed.format = '1';
    importWaypoints(path, fixed);
    QCOMPARE(storedPlaces(), QStringList({"Boya 12|R|Boya 12|Boya 12|S34 35 30 W58 22 27|34 35 30 S|58 22 27 O|Roja Profundidad: 5.2",
                                    "Faro|R|Faro|Faro|S35 16 12 W57 14 03|35 16 12 S|57 14 3 O|Blanco Profundidad: "}));
    QVERIFY(places::gps::readSettings());
    // The two modes exclude each other in the stored record: fixed positions leave the separator
    // blank and set WPLONGVARI.
    QVERIFY(IWP::WPCARASEPA.isEmpty());
    QCOMPARE(IWP::WPLONGVARI.get(), QStringLiteral("X"));

    // The import window takes its file from this field, so it has to be set before the window is
    // opened directly.
    GLO::ASCI2 = path;
    inImportWindow([&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        QVERIFY(test::button(w, QStringLiteral("Posiciones definidas de inicio y longitud"))->isChecked());
        QVERIFY(!separatorChoice(form)->isVisible());
        QVERIFY(test::entry(form, IWP::WPCOORDELG)->isVisible());
        QCOMPARE(test::entry(form, IWP::WPCOORDELG)->text(), QStringLiteral("19"));
        // back to separated fields: the lengths go, the separator comes, and a Tab is named
        test::click(w, QStringLiteral("Separados x caracter"));
        QVERIFY(separatorChoice(form)->isVisible());
        QVERIFY(!test::entry(form, IWP::WPCOORDELG)->isVisible());
        // Entry 0 of the choice is the Tab. The signal is sent by hand because setCurrentIndex
        // alone does not emit activated.
        separatorChoice(form)->setCurrentIndex(0);
        emit separatorChoice(form)->activated(0);
        QCOMPARE(IWP::WPCARASEPA.get(), QStringLiteral("\t"));
        // Loading is what stores the separator; closing would write nothing. The second opening
        // below then reads it back and shows the name in place of the bare character.
        test::click(w, QStringLiteral("Cargar datos"));
    });
    inImportWindow([&](ui::Window& w) {
        QCOMPARE(separatorChoice(static_cast<ui::FormWindow&>(w))->currentText(), QStringLiteral("Tabulador"));
        QVERIFY(test::button(w, QStringLiteral("Separados x caracter"))->isChecked());
    });
}

void GpsWaypointsTest::firstOpeningAddsABlankRecord()
{
    test::Fixture fixture;
    GLO::ASCI2 = writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints);
    inImportWindow([&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Lista de derroteros cargados"));
        // The record is there as soon as the window opens, before a button is pressed.
        QCOMPARE(Access::GPSWPOIN.Records(), 1);
        QVERIFY(test::button(w, QStringLiteral("Separados x caracter"))->isChecked());
        QVERIFY(test::button(w, QStringLiteral("Lat/LongGGG MM SS.S"))->isChecked());
        QCOMPARE(entryOf(w, QStringLiteral("Importar datos desde el registro:"))->text(), QStringLiteral("1"));
        QCOMPARE(entryOf(w, QStringLiteral("Hasta el registro nro.:"))->text(), QStringLiteral("99999999"));
        QCOMPARE(entryOf(w, QStringLiteral("Mostrar datos de muestra del registro nro.;"))->text(), QStringLiteral("2"));
        test::click(w, QStringLiteral("Cerrar"));
    });
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    // Builds the expected blank record from the field types: empty for a text, "0" for a number.
    // The 1, 99999999 and 2 shown above are defaults of the window and must not turn up in the
    // stored record.
    QStringList blank;
    for (const db::Field* f : GPSWPOIN.fields())
        blank << (f->isText() ? QString() : QStringLiteral("0"));
    QCOMPARE(storedSettings(), blank);
    QVERIFY(storedPlaces().isEmpty());
}

void GpsWaypointsTest::closeWritesNothing()
{
    test::Fixture fixture;
    const QString path = writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints);
    importWaypoints(path);
    const QStringList before = storedSettings();
    // The window opens on the file importWaypoints has just loaded, as GLO::ASCI2 still names it.
    // The layout typed here differs from the stored one in its mode and in its starts, so anything
    // written on closing would show.
    inImportWindow([&](ui::Window& w) {
        Layout other;
        other.fixed = true;
        other.fields = {{3, 5}, {1, 9}, {0, 0}, {7, 2}};
        fillLayout(w, other);
        test::click(w, QStringLiteral("Cerrar"));
    });
    QCOMPARE(storedSettings(), before);
    QCOMPARE(storedPlaces(), waypointPlaces);
}

void GpsWaypointsTest::samplesFollowTheLayout()
{
    test::Fixture fixture;
    GLO::ASCI2 = writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints);
    inImportWindow([&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        auto* viewer = w.findChild<ui::TextFileViewer*>();
        QCOMPARE(viewer->lineCount(), 4);
        QCOMPARE(viewer->cell(1, 0), QStringLiteral("Boya 12;S34 35.500 W058 22.456;Boya roja;5.2"));
        QCOMPARE(viewer->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Registro de datos del archivo de interface"));
        // Collects the sample boxes by what sets them apart, read-only and out of the focus order,
        // in the order name, position, comment, depth. It is called anew for each check because
        // the texts change as the layout is typed.
        const auto samples = [&] {
            QStringList texts;
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                if (e->isReadOnly() && e->focusPolicy() == Qt::NoFocus)
                    texts << e->text();
            return texts;
        };
        // No field has a start yet, so there is nothing to show.
        QCOMPARE(samples(), QStringList({"", "", "", ""}));
        const places::gps::Half& half = places::gps::waypointHalf();
        // With order 1 and no separator the line is one single field; its sample is cut to 20
        // characters, which ends at the "W" of the position.
        typeInto(test::entry(form, *half.fields[places::gps::WpName].start), QStringLiteral("1"));
        // no separator yet: the whole line
        QCOMPARE(samples()[0], QStringLiteral("Boya 12;S34 35.500 W"));
        // Entry 1 of the choice is ";".
        separatorChoice(form)->setCurrentIndex(1);
        emit separatorChoice(form)->activated(1);
        QCOMPARE(samples()[0], QStringLiteral("Boya 12"));
        typeInto(test::entry(form, *half.fields[places::gps::WpPosition].start), QStringLiteral("2"));
        QCOMPARE(samples()[1], QStringLiteral("S34 35.500 W058 22.456"));
        // The number counts lines of the file from 1, titles included, so 3 is "Faro Punta Indio".
        typeInto(entryOf(w, QStringLiteral("Mostrar datos de muestra del registro nro.;")), QStringLiteral("3"));
        QCOMPARE(samples().mid(0, 2), QStringList({"Faro Punta Indio", "S35 16.200 W057 14.050"}));
        // below 1 it becomes 1: the titles
        QLineEdit* line = entryOf(w, QStringLiteral("Mostrar datos de muestra del registro nro.;"));
        typeInto(line, QStringLiteral("0"));
        QCOMPARE(line->text(), QStringLiteral("1"));
        QCOMPARE(samples()[0], QStringLiteral("Nombre"));
        // past the end: blank
        typeInto(line, QStringLiteral("9"));
        QCOMPARE(samples().mid(0, 2), QStringList({"", ""}));
        typeInto(line, QStringLiteral("2"));
        // The start typed as order 1 stays and is now read as column 1. With a length of 4 the
        // name "Boya 12" gives "Boya".
        test::click(w, QStringLiteral("Posiciones definidas de inicio y longitud"));
        QCOMPARE(samples()[0], QString());   // no length yet
        typeInto(test::entry(form, *half.fields[places::gps::WpName].length), QStringLiteral("4"));
        QCOMPARE(samples()[0], QStringLiteral("Boya"));
        test::click(w, QStringLiteral("Cerrar"));
    });
}

void GpsWaypointsTest::separatorIsRequired()
{
    test::Fixture fixture;
    GLO::ASCI2 = writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints);
    inImportWindow([&](ui::Window& w) {
        // A new record opens in separated mode with no separator, so the load is refused before it
        // starts. The window stays open with the focus on the control to fill in.
        test::click(w, QStringLiteral("Cargar datos"));
        QCOMPARE(fixture.port().texts(), QStringList{"Debe especificar caracter de separación de campos!!"});
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), separatorChoice(static_cast<ui::FormWindow&>(w)));
        test::click(w, QStringLiteral("Cerrar"));
    });
    QVERIFY(storedPlaces().isEmpty());
}

void GpsWaypointsTest::cancelLeavesEverythingAsItWas()
{
    test::Fixture fixture;
    const QString path = writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints);
    // Taken before the load; both the place and the settings record must exist by then, or there
    // would be nothing for a cancelled load to damage.
    const Untouched before = handMadePlaceAndSettings();
    int asked = 0;
    // The hook hands the test the progress window while the load runs. The counter makes it press
    // "Cancelar" on the first call alone, even if the load calls again before it stops.
    places::setGpsLoadHook([&](ui::ProgressWindow& progress) {
        QCOMPARE(progress.windowTitle(), QStringLiteral("Procesando interface del GPS"));
        if (++asked == 1)
            test::click(progress, QStringLiteral("Cancelar"));
    });
    Layout layout;
    layout.first = 1;
    importWaypoints(path, layout, [&](ui::Window& import) {
        QVERIFY(import.isVisible());   // the window stays open with what was typed
        QCOMPARE(fixture.port().texts(), QStringList{"Carga cancelada|No se incorporaron datos"});
        QCOMPARE(storedPlaces(), before.places);
        QCOMPARE(storedSettings(), before.settings);
        // and a second try loads
        places::setGpsLoadHook({});
        fixture.port().clear();
        fixture.port().answerYes();   // the line of titles is doubtful: asked first
        test::click(import, QStringLiteral("Cargar datos"));
        // the line of titles was loaded too, and its position did not read
        QCOMPARE(fixture.port().texts().size(), 2);
        QCOMPARE(fixture.port().texts().last(), "Datos incorporados: 4|Agregados: 4|"
                                                "Líneas con datos dudosos: 1 (la primera: línea 1)" CUT_CODES);
    });
    // The place typed by hand, the three waypoints and the one made from the titles.
    QCOMPARE(storedPlaces().size(), 5);
}

void GpsWaypointsTest::refusedWriteLeavesEverythingAsItWas_data()
{
    QTest::addColumn<bool>("atCommit");
    QTest::addColumn<QString>("said");   // a piece of the one message shown
    QTest::newRow("a waypoint refused") << false << "Los datos no cumplen una regla de la base de datos";
    // the failure of the whole load, not of its start
    QTest::newRow("the load's commit refused") << true << "fue experimentado al realizar cambios en los ";
}

void GpsWaypointsTest::refusedWriteLeavesEverythingAsItWas()
{
    QFETCH(bool, atCommit);
    QFETCH(QString, said);
    test::Fixture fixture;
    const QString path = writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints);
    const Untouched before = handMadePlaceAndSettings();
    // Held in an optional so that the fault can be removed inside the callback, while the import
    // window is still open.
    std::optional<test::RefusedCommit> refusedCommit;
    if (atCommit)
        refusedCommit.emplace(db::Store::instance().handle(), "LUGARES");
    else   // the second waypoint cannot be written
        QCOMPARE(sqlite3_exec(db::Store::instance().handle(),
                              "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.LUGARES WHEN NEW.NOMBRE = 'Faro Punta "
                              "Indio' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
    importWaypoints(path, {}, [&](ui::Window& import) {
        QVERIFY(import.isVisible());
        // One message and no more: the error must not be followed by a summary of places that were
        // not kept.
        QCOMPARE(fixture.port().messages().size(), 1);
        QVERIFY2(fixture.port().last().text.contains(said), qPrintable(fixture.port().last().text));
        QCOMPARE(storedPlaces(), before.places);
        QCOMPARE(storedSettings(), before.settings);
        // the settings can be written again once the fault is gone
        refusedCommit.reset();
        sqlite3_exec(db::Store::instance().handle(), "DROP TRIGGER IF EXISTS temp.refuse", nullptr, nullptr, nullptr);
        fixture.port().clear();
        test::click(import, QStringLiteral("Cargar datos"));
        QCOMPARE(fixture.port().texts(), QStringList{"Datos incorporados: 3|Agregados: 3" CUT_CODES});
    });
    // Row 0 is the place typed by hand; the waypoints follow it in file order.
    QCOMPARE(storedPlaces().mid(1), waypointPlaces);
}

// A program killed while it loads leaves the places and the settings as they were.
void GpsWaypointsTest::killedLoadLeavesThePlacesAsTheyWere()
{
    constexpr int kLines = 2000;
    QString text;
    for (int i = 1; i <= kLines; ++i)
        text += QStringLiteral("WP%1;S34 %2.500 W058 22.456;Punto %1;3\n").arg(i).arg(i % 60, 2, 10, QLatin1Char('0'));
    Untouched before;
    const auto prepare = [&](test::Fixture& fixture) {
        // The snapshot is kept outside the lambda because check compares the settings of a killed
        // run with it.
        before = handMadePlaceAndSettings();
        return QStringList{fixture.folder(), writeFile(fixture, QStringLiteral("muchos.txt"), text)};
    };
    const auto check = [&](test::Fixture&, bool finished) {
        // The extra place is the one typed by hand. After a kill it must be alone: no part of the
        // 2000 lines may remain.
        QCOMPARE(Access::LUGARES.Records(), finished ? kLines + 1 : 1);
        if (!finished)
            QCOMPARE(storedSettings(), before.settings);
        sqlite3_stmt* s = nullptr;
        // Besides the row count, SQLite checks the structure of the database; a first row of "ok"
        // means that it found no damage.
        sqlite3_prepare_v2(db::Store::instance().handle(), "PRAGMA integrity_check", -1, &s, nullptr);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))), QByteArray("ok"));
        sqlite3_finalize(s);
    };
    // killed on the first line, on the middle one, then never
    constexpr int kSpread = kLines / 2;
    QCOMPARE(test::runKilledAtEveryStep(QStringLiteral("gps_kill_worker"), prepare, check, kSpread * kSpread, kSpread),
             3);
}

void GpsWaypointsTest::fileWindowRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << "" << "Debe ingresar un nombre de archivo de interface del GPS";
    QTest::newRow("no such file") << "bitacora/nada.txt" << "El archivo de interface no existe!";
    // The folder does exist on disk, but it is not a file that can be loaded, so it gets the same
    // message as a missing one.
    QTest::newRow("a folder") << "bitacora" << "El archivo de interface no existe!";
}

void GpsWaypointsTest::fileWindowRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    test::Fixture fixture;
    // Without this the row "a folder" would name something missing and test the same case as the
    // row before it.
    QDir(fixture.folder()).mkpath(QStringLiteral("bitacora"));
    test::WindowScript script;
    script.then(fileWindow, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Importar waypoints"));
        auto& form = static_cast<ui::FormWindow&>(w);
        QLineEdit* file = test::entry(form, GLO::ASCI2);
        typeInto(file, name);
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().texts(), QStringList{message});
        QVERIFY(w.isVisible());
        QCOMPARE(w.focusWidget(), file);
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(fileWindow);
    KELN_VERIFY_WINDOWS(script);   // the import window never opened
    // Opening the import window adds a settings record when there is none, so a count of 0 also
    // shows that it stayed closed.
    QCOMPARE(Access::GPSWPOIN.Records(), 0);
}

// The name starts as the last waypoint file loaded; the dialog lists every file
// from "bitacora/"; a cancelled dialog keeps the name; the box hides the name.
void GpsWaypointsTest::fileWindowOffersTheLastFile()
{
    test::Fixture fixture;
    const QString path = writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints);
    importWaypoints(path);
    ui::FileRequest asked;
    // Records the request for the checks below and returns an empty path, as a cancelled dialog
    // does.
    ui::setFileChooser([&](const ui::FileRequest& r) {
        asked = r;
        return QString();
    });
    test::WindowScript script;
    script.then(fileWindow, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        QLineEdit* file = test::entry(form, GLO::ASCI2);
        // The name comes from the stored settings, which hold it relative to the data folder.
        QCOMPARE(file->text(), QDir(fixture.folder()).relativeFilePath(path));
        test::click(w, QStringLiteral("..."));
        QCOMPARE(asked.filters, (QList<QPair<QString, QString>>{{"All Files", "*.*"}}));
        QCOMPARE(ui::startFolderOf(asked), QDir::cleanPath(fixture.path(QStringLiteral("bitacora"))));
        QCOMPARE(file->text(), QDir(fixture.folder()).relativeFilePath(path));
        // The box is clicked twice: the first click hides the name and its button, the second
        // brings the name back.
        test::click(w, QStringLiteral("Tomar datos de waypoints desde archivo de interface del gps"));
        QVERIFY(!file->isVisible());
        QVERIFY(!test::button(w, QStringLiteral("..."))->isVisible());
        test::click(w, QStringLiteral("Tomar datos de waypoints desde archivo de interface del gps"));
        QVERIFY(file->isVisible());
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(fileWindow);
    ui::setFileChooser({});
}

void GpsWaypointsTest::unreadableFileOpensNoWindow()
{
    test::Fixture fixture;
    GLO::ASCI2 = fixture.path(QStringLiteral("no-existe.txt"));
    // A script with no steps; it is here to record any window that opens during the call.
    test::WindowScript script;
    ui::callProcedure(importWindow);
    QVERIFY(script.opened().isEmpty());
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(fixture.port().messages().size(), 1);
    // The file is checked before the settings are opened, so not even the blank record of a first
    // opening is added.
    QCOMPARE(Access::GPSWPOIN.Records(), 0);   // nothing written
}

// A picture or a file far larger than any GPS export, chosen by mistake:
// "Importar waypoints" refuses it by name, and the import window, called on it all
// the same, does not open; nothing is read into memory, nothing is written.
void GpsWaypointsTest::fileThatIsNoTextIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("a picture") << "foto.png" << "El archivo de interface no es un archivo de texto!|bitacora/foto.png";
    QTest::newRow("200 MB") << "grande.txt"
                            << "El archivo de interface tiene 200 MB: es demasiado grande para ser un archivo de "
                               "interface del GPS, que no pasa de 32 MB.|bitacora/grande.txt";
}

void GpsWaypointsTest::fileThatIsNoTextIsRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    test::Fixture fixture;
    // The length is given because the bytes contain zeros: without it QByteArray would stop at the
    // first one and the file would hold 8 bytes, not 16.
    const QString path = writeFile(fixture, file, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    if (file == QLatin1String("grande.txt")) {
        QFile big(path);
        // The large file still begins with the bytes of a picture, yet the expected message speaks
        // of its size, so the size has to be tested before the content.
        QVERIFY(big.resize(qint64(200) * 1024 * 1024));   // sparse: nothing written to the disk
    }
    const QString name = QStringLiteral("bitacora/") + file;
    test::WindowScript script;
    script.then(fileWindow, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        QLineEdit* file = test::entry(form, GLO::ASCI2);
        typeInto(file, name);
        test::click(w, QStringLiteral("OK"));
        QCOMPARE(fixture.port().texts(), QStringList{message});
        QCOMPARE(w.focusWidget(), file);
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(fileWindow);
    KELN_VERIFY_WINDOWS(script);   // the import window never opened

    // The second half skips the file window and calls the import window itself, which must make
    // the same check and give the same message.
    fixture.port().clear();
    GLO::ASCI2 = name;
    test::WindowScript direct;
    ui::callProcedure(importWindow);
    QVERIFY(direct.opened().isEmpty());
    QCOMPARE(GLOBALRESPONSE.get(), sys::RequestCancelled);
    QCOMPARE(fixture.port().texts(), QStringList{message});
    QCOMPARE(Access::GPSWPOIN.Records(), 0);
    QCOMPARE(Access::LUGARES.Records(), 0);
}

// A file picked with "..." whose path the name's field cannot hold is refused with
// its length and the field's, never cut to another file's name; the name stays.
void GpsWaypointsTest::chosenFileLongerThanItsFieldIsRefused()
{
    test::Fixture fixture;
    const QString path = writeFile(fixture, QStringLiteral("waypoints.txt"), waypoints);
    // Relative to the data folder the path has 9 + 40 + 1 + 230 + 4 = 284 characters, over the 255
    // of the field. The file is not created: the path is refused for its length, whether or not
    // something is there.
    const QString deep = fixture.path(QStringLiteral("bitacora/") + QString(40, u'c') + u'/') + QString(230, u'n')
        + QStringLiteral(".txt");
    ui::setFileChooser([&](const ui::FileRequest&) { return deep; });
    test::WindowScript script;
    script.then(fileWindow, [&](ui::Window& w) {
        auto& form = static_cast<ui::FormWindow&>(w);
        QLineEdit* file = test::entry(form, GLO::ASCI2);
        // A good name is typed first, so that there is one to keep when the chosen path is
        // refused.
        typeInto(file, path);
        test::click(w, QStringLiteral("..."));
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Ruta demasiado larga")});
        // The length reported is that of the relative path, the form in which a file inside the
        // data folder is kept, and not that of the full path the chooser returned.
        QVERIFY2(fixture.port().last().text.startsWith(
                     QStringLiteral("La ruta elegida tiene %1 caracteres y este campo guarda hasta 255:").arg(QDir(fixture.folder()).relativeFilePath(deep).size())),
                 qPrintable(fixture.port().last().text));
        QCOMPARE(file->text(), path);
        // Both the entry and the field behind it are checked, since a cut path could have reached
        // one and not the other.
        QCOMPARE(GLO::ASCI2.get(), path);
        test::click(w, QStringLiteral("Cancelar"));
    });
    ui::callProcedure(fileWindow);
    ui::setFileChooser({});
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the code moc
// generates for it has to be included here, after the class.
KELN_TEST_MAIN(GpsWaypointsTest)
#include "tst_gps_waypoints.moc"

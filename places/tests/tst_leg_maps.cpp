// The files linked to a leg and the form of one link, driven as a user drives them.
#include "leg_points_data.h"
#include "testsupport/test_main.h"

#include "boats/attachments.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using voyages::LegKey;

namespace {

// Procedure names serve twice: the script waits for a window by this name, and ui::callProcedure
// opens the list by it.
const QString mapsList = QStringLiteral("BrowseViajesMpxTramo");
const QString mapForm = QStringLiteral("ViajesMPxTramo:Ficha");

// The cast is unchecked, so pass only the window of a step scripted for a form; a browse window
// here would be undefined behaviour.
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }
// The child is dereferenced without a null test, so the window must hold a BrowseList.
ui::BrowseList& listOf(ui::Window& w) { return *w.findChild<ui::BrowseList*>(); }

// Reads column 0 of each row in display order, trimmed so that padding doesn't affect comparisons.
// An empty list gives an empty QStringList, while one row with a blank name gives a list holding
// one empty string; movedFile relies on that difference.
QStringList files(ui::BrowseList& l)
{
    QStringList out;
    for (int row = 0; row < l.rowCount(); ++row)
        out << l.cellText(row, 0).trimmed();
    return out;
}

// Creates a real file under the fixture's path and returns its full path. The lists and forms are
// expected to show only the bare name, such as "track.gpx".
QString touch(const test::Fixture& fixture, const QString& name)
{
    const QString path = fixture.path(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("track");
    return path;
}

// Two legs leaving at the same date and time (from different places), a third
// later; the first two have points, the third none.
struct Legs {
    // The keys stay available after construction so that tests can select a leg with showLeg or
    // link a file to its voyage, date and time.
    LegKey first, twin, later;
    Legs()
    {
        const qint32 tigre = legtest::addPlace(QStringLiteral("Tigre"));
        const qint32 colonia = legtest::addPlace(QStringLiteral("Colonia"));
        const qint32 voyage = legtest::addVoyage(legtest::addBoat(QStringLiteral("Alba"), {}, {}), QStringLiteral("Delta"));
        // first and twin differ only in place, and twin and later only in date (80000 against
        // 80001), so each comparison isolates one part of the key.
        first = {voyage, tigre, 80000, 1000};
        twin = {voyage, colonia, 80000, 1000};
        later = {voyage, colonia, 80001, 1000};
        legtest::addLeg(first, colonia);
        legtest::addLeg(twin, tigre);
        legtest::addLeg(later, tigre);
        legtest::addPoint(first, {.order = "1"});
    }
};

// Opening files records the path instead of starting a program.
struct Opened {
    QStringList paths;
    Opened()
    {
        // The callback holds this object's address, so the object must stay where it is until the
        // destructor replaces the opener.
        boats::setAttachmentOpener([this](QWidget*, const QString& path) { paths << path; });
    }
    ~Opened() { boats::setAttachmentOpener({}); }
};

} // namespace

// Qt Test runs the private slots in the order declared; each one builds its own Fixture and Legs,
// so none depends on records left by another.
class LegMapsTest : public QObject {
    Q_OBJECT
private slots:
    void legsLeavingTogetherShareFiles();
    void movedFile();
    void pointsOrRouteWindow();
    void cancelledPickerKeepsTheName();
};

// A link is stored by voyage, date and time, without the place. The file added from the first leg
// must therefore show up for its twin, and not for the later leg.
void LegMapsTest::legsLeavingTogetherShareFiles()
{
    test::Fixture fixture;
    const Legs v;
    const QString track = touch(fixture, QStringLiteral("track.gpx"));
    test::WindowScript script;
    // Steps are consumed in the order queued, and they nest: clicking &Agregar opens the form,
    // whose step runs before the click returns. That is why the new file can be checked on the
    // next line. A failed QCOMPARE in a lambda leaves only that lambda.
    script.then(mapsList, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Derrotero de la singladura"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("leg"))->text(), QStringLiteral("Singladura: Tigre - Colonia"));
        test::click(w, QStringLiteral("&Agregar"));
        QCOMPARE(files(listOf(w)), QStringList{QStringLiteral("track.gpx")});
    });
    script.then(mapForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Derrotero seguido"));
        test::type(asForm(f), VPM::ARCHIVO, track);
        test::click(f, QStringLiteral("OK"));
    });
    script.then(mapsList, [&](ui::Window& w) {
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("leg"))->text(), QStringLiteral("Singladura: Colonia - Tigre"));
        QCOMPARE(files(listOf(w)), QStringList{QStringLiteral("track.gpx")});
    });
    script.then(mapsList, [&](ui::Window& w) { QVERIFY(listOf(w).isEmpty()); });
    // Three passes match the three queued list steps; changing the order of the legs means
    // changing the order of the steps.
    for (const LegKey& leg : {v.first, v.twin, v.later}) {
        // callProcedure receives only a window name, so the leg has to be made current first.
        QVERIFY(legtest::showLeg(leg));
        ui::callProcedure(mapsList);
    }
    KELN_VERIFY_WINDOWS(script);
    QVERIFY2(fixture.port().isEmpty(), qPrintable(fixture.port().texts().join('|')));
}

// A linked file moved away: it is not opened, and the link is not saved until its
// name leads to a file again or is blank.
void LegMapsTest::movedFile()
{
    test::Fixture fixture;
    const Legs v;
    const Opened opened;
    const QString moved = fixture.path(QStringLiteral("gone.gpx"));
    const QString there = touch(fixture, QStringLiteral("there.gpx"));
    legtest::addMapFile(v.first.voyage, v.first.date, v.first.time, moved, QStringLiteral("Recorrido"));
    test::WindowScript script;
    // Each &Cambiar click uses up one of the three form steps below. The first blanks the name,
    // the second types the existing file, and the third looks at it and cancels. Only then does
    // opening from the list record a path.
    script.then(mapsList, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Abrir archivo"));
        QVERIFY(opened.paths.isEmpty());
        test::click(w, QStringLiteral("&Cambiar"));
        QCOMPARE(files(listOf(w)), QStringList{""});
        test::click(w, QStringLiteral("&Cambiar"));
        test::click(w, QStringLiteral("&Cambiar"));
        test::click(w, QStringLiteral("Abrir archivo"));
        QCOMPARE(opened.paths, QStringList{QStringLiteral("there.gpx")});
    });
    script.then(mapForm, [&](ui::Window& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Derroterio seguido"));
        test::click(f, QStringLiteral("Abrir archivo"));
        test::click(f, QStringLiteral("OK"));
        // The refused OK must leave the form open, or the clear and second OK that follow would
        // have no form to act on.
        QVERIFY(f.isVisible());
        QCOMPARE(fixture.port().texts(), QStringList{"Archivo no existe!"});
        test::entry(asForm(f), VPM::ARCHIVO)->clear();
        test::click(f, QStringLiteral("OK"));
    });
    script.then(mapForm, [&](ui::Window& f) {
        test::type(asForm(f), VPM::ARCHIVO, there);
        test::click(f, QStringLiteral("OK"));
    });
    script.then(mapForm, [&](ui::Window& f) {
        QCOMPARE(test::entry(asForm(f), VPM::ARCHIVO)->text().trimmed(), QStringLiteral("there.gpx"));
        test::click(f, QStringLiteral("Cancelar"));
    });
    QVERIFY(legtest::showLeg(v.first));
    ui::callProcedure(mapsList);
    KELN_VERIFY_WINDOWS(script);
    // Same single text as in the middle of the run: saving a blank name, saving an existing file
    // and cancelling add no further message.
    QCOMPARE(fixture.port().texts(), QStringList{"Archivo no existe!"});
    QVERIFY(opened.paths == QStringList{QStringLiteral("there.gpx")});
}

// The leg's points when it has any, else the window where its route is chosen
// (not built here yet: it says so).
void LegMapsTest::pointsOrRouteWindow()
{
    test::Fixture fixture;
    const Legs v;
    test::WindowScript script;
    script.then(mapsList, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Ver lista de datos de derrotero del GPS"));
    });
    script.then(QStringLiteral("BrowseViajesDtxTramo"), [&](ui::Window& w) {
        // One row, the single point that Legs adds to the first leg.
        QCOMPARE(listOf(w).rowCount(), 1);
    });
    script.then(mapsList, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Ver lista de datos de derrotero del GPS"));
    });
    const QString routeWindow = QStringLiteral("TramoDerrota:Ventana");
    const bool routeWindowBuilt = ui::isRegistered(routeWindow);
    // A step is queued only if the window is registered, because a queued step that never runs
    // would be left over when the script is verified.
    if (routeWindowBuilt)
        script.thenCancel(routeWindow);
    QVERIFY(legtest::showLeg(v.first));
    ui::callProcedure(mapsList);
    // Checked between the two calls, so that a message counted at the end can come only from the
    // leg without points.
    QVERIFY(fixture.port().isEmpty());
    QVERIFY(legtest::showLeg(v.later));
    ui::callProcedure(mapsList);
    KELN_VERIFY_WINDOWS(script);
    if (!routeWindowBuilt)
        QCOMPARE(fixture.port().messages().size(), 1);   // message 24
}

// Covers two answers from the picker that must leave the name alone: an empty one, which stands
// for cancelling, and one too long for the field.
void LegMapsTest::cancelledPickerKeepsTheName()
{
    test::Fixture fixture;
    const Legs v;
    const QString kept = touch(fixture, QStringLiteral("kept.gpx"));
    legtest::addMapFile(v.first.voyage, v.first.date, v.first.time, kept);
    ui::FileRequest asked;
    QString answer;
    // Both locals are captured by reference. The form step can thus change answer between clicks,
    // and asked keeps the latest request for the checks at the end.
    ui::setFileChooser([&](const ui::FileRequest& r) {
        asked = r;
        return answer;
    });
    test::WindowScript script;
    script.then(mapsList, [&](ui::Window& w) { test::click(w, QStringLiteral("&Cambiar")); });
    script.then(mapForm, [&](ui::Window& f) {
        // answer is still empty here, so this click acts as a cancelled picker.
        test::click(f, QStringLiteral("..."));
        QCOMPARE(test::entry(asForm(f), VPM::ARCHIVO)->text().trimmed(), QStringLiteral("kept.gpx"));   // as the record names it
        // a path longer than the field is refused whole: cut, it names another file
        answer = QStringLiteral("/mapas/") + QString(VPM::ARCHIVO.size(), u'm') + QStringLiteral(".gpx");
        // The answer is now 7 + size + 4 characters long, 11 more than the field holds; for a
        // field of 64 it would be 75.
        test::click(f, QStringLiteral("..."));
        QCOMPARE(test::entry(asForm(f), VPM::ARCHIVO)->text().trimmed(), QStringLiteral("kept.gpx"));   // as the record names it
        QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Ruta demasiado larga")});
        test::click(f, QStringLiteral("OK"));
    });
    QVERIFY(legtest::showLeg(v.first));
    ui::callProcedure(mapsList);
    // Put back ahead of the checks below, since a failing check returns at once and the chooser
    // refers to locals of this function.
    ui::setFileChooser({});
    KELN_VERIFY_WINDOWS(script);
    // asked holds the request from the second click, the last one made.
    QCOMPARE(asked.title, QStringLiteral("Seleccione archivo asociado"));
    QCOMPARE(asked.startFolder, QStringLiteral("bitacora/"));
    QCOMPARE(asked.filters.size(), 8);
    QCOMPARE(asked.filters.first(), (QPair<QString, QString>{"All files", "*.*"}));
    QCOMPARE(fixture.port().messages().size(), 1);   // the path too long, nothing else
}

// The moc include that follows is needed because a Q_OBJECT class is declared in this .cpp rather
// than in a header.
KELN_TEST_MAIN(LegMapsTest)
#include "tst_leg_maps.moc"

// The voyages window and its read-only twin, driven as a user drives them.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "planned_data.h"
#include "voyage_data.h"

#include "voyages/keln3.h"
#include "voyages/voyage_period.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"
#include "testsupport/written.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using namespace voyagetest;
using voyages::LegKey;

namespace {

// One constant serves both to start the window and to name the script step that drives it, so the
// two cannot drift apart.
const QString browse = QStringLiteral("BrowseViajesCab");
const QString viewer = QStringLiteral("VerViajesCab");

// The cast is unchecked: the window passed in must really be a ListWindow, as the windows opened
// under the two names above are taken to be.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }

// Cells are gathered from the top row down, so a comparison with the result checks the order of
// the rows as well as their content. An empty list gives an empty QStringList.
QStringList column(ui::BrowseList& l, int c)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, c);
    return out;
}

// Column 1 holds the voyage's description, the text by which the tests tell voyages apart and by
// which highlight() finds its row.
QStringList voyagesListed(ui::Window& w) { return column(asList(w).list(), 1); }

// qFatal ends the whole run, so a reference always refers to a real group. QVERIFY would not do
// here: on failure it returns without a value, which this return type does not allow.
QGroupBox& group(ui::Window& w, const QString& name)
{
    auto* box = w.findChild<QGroupBox*>(name);
    if (!box)
        qFatal("no group %s", qPrintable(name));
    return *box;
}

// The group must hold a BrowseList somewhere below it; findChild searches nested children too and
// gives the first one it meets.
ui::BrowseList& listIn(ui::Window& w, const QString& name)
{
    return *group(w, name).findChild<ui::BrowseList*>();
}

QString text(ui::Window& w, const QString& name) { return w.findChild<QLineEdit*>(name)->text(); }

// Takes the first row whose description matches exactly. The voyage must be listed already, which
// is why callers click "Todas" first: the period the window opens on may leave it out. A failed
// check marks the test as failed but leaves only this helper, and the caller runs on.
void highlight(ui::Window& w, const QString& account)
{
    const int row = int(voyagesListed(w).indexOf(account));
    QVERIFY2(row >= 0, qPrintable(account));
    asList(w).list().setCurrentIndex(row);
}

// A boat as the current one, with its voyages around today.
struct Season {
    qint32 boat = 0;
};

// Makes a new boat the current one by setting the globals the window works from. It must run
// before the window opens: the window lists this boat's voyages and carries its name in the title.
Season currentBoat()
{
    Season s;
    s.boat = addBoat(QStringLiteral("Gaviota"), "412.30", "5210.00", 300);
    GLO::NROINTERNO = s.boat;
    GLO::NOMBRE = "Gaviota";
    return s;
}

// Writes two records: the person, then the row that puts that person aboard the voyage. Returns
// the person's id, or 0 when the second insert is refused. Level 1 is written as "Patrón" and any
// other level as "Marinero".
qint32 addCrewMember(qint32 voyage, const char* name, int level)
{
    TRIPULANTES.clear();
    TRI::APEYNOMBRE = name;
    TRI::SEXO = "M";
    // This insert has to come first: nothing here sets the person's id, and the row written next
    // copies it from the record just inserted.
    test::written(Access::TRIPULANTES.Insert());
    // Clearing keeps values of an earlier crew row out of the new one, since only four fields are
    // set below.
    VIAJESPASA.clear();
    PAS::CODIDENTVIAJE = voyage;
    PAS::CODIDENTTRIPU = TRI::CODIDENTTRIPU;
    PAS::NIVEL = level;
    PAS::DESCCARGO = level == 1 ? "Patrón" : "Marinero";
    return Access::VIAJESPASA.Insert() == sys::Benign ? qint32(TRI::CODIDENTTRIPU.get()) : 0;
}

} // namespace

// Qt Test runs each private slot as a test, in the order declared, and a slot ending in _data
// supplies the rows for the one it is named after. Most tests follow one course: build a Fixture,
// fill the store and the globals, register script steps by window name, and only then open the
// window, because the steps run while it is open. What the window left behind is checked
// afterwards.
class VoyageWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before every test and again before every data row, so the lock wait
    // holds whatever ran earlier.
    void init() { db::Store::setLockWait(200); }

    void period_data();
    void period();
    void showsTheVoyageUnderTheCursor();
    void emptyListTurnsButtonsOff();
    void deletesVoyagesAndLegs();
    void questionKeepsTheHighlight();
    void logbookNoteOfALegIsKept();
    void highlightOutlivesComingToFront_data();
    void highlightOutlivesComingToFront();
    void deleteLeavesTheNeighbourHighlighted();
    void laterWindowsAnswerByName();
    void viewerPicksAVoyage_data();
    void viewerPicksAVoyage();
};

// Each row pairs one user action with the exact list expected after it. "Ultimo año" and the typed
// date expect the same voyages because both are meant to start on the same day, the first of this
// month a year ago.
void VoyageWindowsTest::period_data()
{
    QTest::addColumn<QString>("action");   // "", a button, or a date typed into "A partir del:"
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("opens on this month") << "" << QStringList{"Este mes", "En curso"};
    QTest::newRow("last year") << "Ultimo año" << QStringList{"Hace un año", "Este mes", "En curso"};
    QTest::newRow("all") << "Todas" << QStringList{"Muy vieja", "Hace un año", "Este mes", "En curso"};
    QTest::newRow("typed date") << "typed" << QStringList{"Hace un año", "Este mes", "En curso"};
}

void VoyageWindowsTest::period()
{
    QFETCH(QString, action);
    QFETCH(QStringList, listed);
    test::Fixture fixture;
    const Season s = currentBoat();
    const qint32 today = db::today();
    // The voyages are placed from the same functions that give the period bounds, so the test does
    // not depend on the day it is run.
    const qint32 month = voyages::periodStart(today);
    const qint32 year = voyages::lastYearStart(today);
    // This voyage and the next lie one day apart, on either side of the bound for the last year:
    // the day before it must be left out, the bound itself must be listed. Only "Todas" brings
    // this one in.
    addVoyage(s.boat, year - 1, hour(9), QStringLiteral("Muy vieja"));
    addVoyage(s.boat, year, hour(9), QStringLiteral("Hace un año"));
    addVoyage(s.boat, month, hour(9), QStringLiteral("Este mes"));
    addVoyage(s.boat, today, hour(0, 1), QStringLiteral("En curso"), voyages::kUnderWay);
    // No data row expects this voyage or the two added after it: one is planned, one is dated
    // tomorrow, one belongs to another boat. "Todas" lifts the lower date only, so any of them in
    // the list means a condition was lost.
    addVoyage(s.boat, today, hour(10), QStringLiteral("Planeada"), voyages::kPlanned);
    addVoyage(s.boat, today + 1, hour(9), QStringLiteral("Mañana"));
    const qint32 other = addBoat(QStringLiteral("Otra"), "0", "0", 0);
    addVoyage(other, today, hour(9), QStringLiteral("De otra embarcación"));
    test::WindowScript script;
    // The step captures locals by reference, which works because callProcedure returns before they
    // go out of scope. A failed QCOMPARE inside it leaves the lambda only, not the test.
    script.then(browse, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesías del Gaviota"));
        if (action == QLatin1String("typed")) {
            auto* from = w.findChild<QLineEdit*>(QStringLiteral("from"));
            from->setFocus();
            // Goes back a year, then to the first of that month: on 17/05/2024 this gives
            // 17/05/2023, less 16 days, so 01/05/2023 is typed.
            from->setText(QDate::currentDate().addYears(-1).addDays(-QDate::currentDate().day() + 1).toString(
                QStringLiteral("dd/MM/yyyy")));
            // setText does not emit editingFinished, which Qt sends on Enter or when the field
            // loses focus, so the signal is raised by hand to make the window take the date.
            QMetaObject::invokeMethod(from, "editingFinished");
        } else if (!action.isEmpty()) {
            test::click(w, action);
        }
        QCOMPARE(voyagesListed(w), listed);
        // The total must follow the filtered list, not the number of voyages the boat has.
        QCOMPARE(text(w, QStringLiteral("total")), QString::number(listed.size()));
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    // No message may have been put to the user while the list was filtered.
    QVERIFY(fixture.port().isEmpty());
}

// Fills the latest voyage with conditions, a note and a crew, and leaves the older one without
// them. Moving the highlight from the first to the second then shows both that every panel loads
// and that nothing of the previous voyage stays behind.
void VoyageWindowsTest::showsTheVoyageUnderTheCursor()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    // the embarkation entry's conditions, and two people aboard
    const LegKey& first = f.latestFirst.key;
    // The embarkation entry is found by its whole key: voyage, date, time and place of the first
    // leg. The conditions are set only after Fetch has brought the record in, so that Update
    // changes the stored entry.
    VIAJESDET.clear();
    VDT::CODIDENTVIAJE = first.voyage;
    VDT::FECHA = first.date;
    VDT::HORA = first.time;
    VDT::CODLUGAR = first.place;
    QCOMPARE(Access::VIAJESDET.Fetch(VDT::PORVIAJE), sys::Benign);
    VDT::CONDTIEMPO = "Soleado";
    VDT::VELVIENTO = 12;
    VDT::CUADVTO = "NE";
    QCOMPARE(Access::VIAJESDET.Update(test::versionNow(Access::VIAJESDET)), sys::Benign);
    // The voyage has to be read into its buffer before the note is set, so that Update writes the
    // note to this voyage.
    QVERIFY(readVoyage(f.latest));
    VCB::NOTA = "Salimos temprano";
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    // Sosa is added first but with level 2, Paz second with level 1. The crew list is expected to
    // show Paz first, so its order cannot be the order of insertion.
    addCrewMember(f.latest, "Sosa, Juan", 2);
    addCrewMember(f.latest, "Paz, Ana", 1);
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Todas"));
        QCOMPARE(voyagesListed(w), (QStringList{"A Colonia", "A Carmelo"}));
        highlight(w, QStringLiteral("A Carmelo"));
        ui::BrowseList& legs = listIn(w, QStringLiteral("legs"));
        // Columns 0 and 1 are where a leg starts and where it ends: out from Olivos to Carmelo,
        // then back.
        QCOMPARE(column(legs, 0), (QStringList{"Olivos", "Carmelo"}));
        QCOMPARE(column(legs, 1), (QStringList{"Carmelo", "Olivos"}));
        QCOMPARE(column(listIn(w, QStringLiteral("crew")), 0), (QStringList{"Paz, Ana", "Sosa, Juan"}));
        QCOMPARE(text(w, QStringLiteral("crewTotal")), QStringLiteral("2"));
        // the total counts the crew listed, the crew at embarkation, and says so
        const QList<QLabel*> labels = w.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
                            [](QLabel* l) { return l->text() == QLatin1String("Total de navegantes iniciales:"); }));
        // every entry but the embarkation entry
        ui::BrowseList& notes = listIn(w, QStringLiteral("logbook"));
        QCOMPARE(column(notes, 2), (QStringList{"Carmelo", "Carmelo", "Olivos"}));
        // The 12:00 arrival comes after the 17:00 departure because it belongs to a later date;
        // sorting by time alone would put it first.
        QCOMPARE(column(notes, 1), (QStringList{"16:00", "17:00", "12:00"}));
        QGroupBox& conditions = group(w, QStringLiteral("conditions"));
        // Empty fields are skipped, so the comparison also proves that no other condition shows a
        // value.
        QStringList shown;
        for (QLineEdit* e : conditions.findChildren<QLineEdit*>())
            if (!e->text().isEmpty())
                shown << e->text();
        QCOMPARE(shown, (QStringList{"Soleado", "12.00"}));   // every decimal the speed keeps
        // The stored code "NE" has to appear as the checked "Noreste" button.
        QVERIFY(qobject_cast<QRadioButton*>(test::button(conditions, QStringLiteral("Noreste")))->isChecked());
        QCOMPARE(w.findChild<QPlainTextEdit*>(QStringLiteral("notes"))->toPlainText(), QStringLiteral("Salimos temprano"));

        // the older voyage has no conditions of its own: nothing shows
        highlight(w, QStringLiteral("A Colonia"));
        // The crew was added to the latest voyage only, so the list must empty itself and the
        // total must read 0, not keep the 2 from before.
        QCOMPARE(column(listIn(w, QStringLiteral("crew")), 0), QStringList());
        QCOMPARE(text(w, QStringLiteral("crewTotal")), QStringLiteral("0"));
        // The button was checked a moment ago for the other voyage; it must be cleared when the
        // new one has no wind direction.
        QVERIFY(!qobject_cast<QRadioButton*>(test::button(conditions, QStringLiteral("Noreste")))->isChecked());
        QCOMPARE(w.findChild<QPlainTextEdit*>(QStringLiteral("notes"))->toPlainText(), QString());
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

// The boat exists but has no voyages, so every button that needs a current row must be off. Only
// the insert button of the main list stays on, as the way to a first voyage.
void VoyageWindowsTest::emptyListTurnsButtonsOff()
{
    test::Fixture fixture;
    currentBoat();
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        QVERIFY(asList(w).list().isEmpty());
        QCOMPARE(text(w, QStringLiteral("total")), QStringLiteral("0"));
        QVERIFY(!asList(w).changeButton()->isEnabled());
        QVERIFY(!asList(w).deleteButton()->isEnabled());
        QVERIFY(asList(w).insertButton()->isEnabled());
        // Even "Agregar" is off in the inner lists: a leg, a crew member or a note can only be
        // added to a voyage.
        for (const char* name : {"legs", "crew", "logbook"})
            QVERIFY(!test::button(group(w, QString::fromLatin1(name)), QStringLiteral("Agregar"))->isEnabled());
        QVERIFY(!test::button(group(w, QStringLiteral("legs")), QStringLiteral("Eliminar"))->isEnabled());
        QVERIFY(!test::button(group(w, QStringLiteral("logbook")), QStringLiteral("Bitácora"))->isEnabled());
        QVERIFY(!test::button(w, QStringLiteral("Fotos y notas"))->isEnabled());
        QVERIFY(!test::button(w, QStringLiteral("Provisiones"))->isEnabled());
        QVERIFY(!test::button(w, QStringLiteral("Uso de motores"))->isEnabled());
        // nothing acts on a voyage, a leg, a crew member or a note that is not there
        for (const char* print : {"Derrotero", "Ficha de Rol", "Consumos", "Bitácora"})
            QVERIFY2(!test::button(group(w, QStringLiteral("prints")), QString::fromUtf8(print))->isEnabled(), print);
        // Captions go through fromUtf8 because some in this test carry accents; the group names
        // are plain ASCII. The caption is also the failure message, to tell which pair broke the
        // loop.
        for (const auto& [name, caption] : {std::pair{"legs", "Arribos/Partidas"}, std::pair{"legs", "Derrotero"},
                                            std::pair{"legs", "Rol oficial"}, std::pair{"crew", "Cambiar"},
                                            std::pair{"crew", "Eliminar"}, std::pair{"logbook", "Ver/Cambiar"},
                                            std::pair{"logbook", "Eliminar"}})
            QVERIFY2(!test::button(group(w, QString::fromLatin1(name)), QString::fromUtf8(caption))->isEnabled(),
                     caption);
        QVERIFY(fixture.port().isEmpty());
    });
    ui::callProcedure(browse);
}

// Deletes a leg and then the voyage it belonged to, in one sitting, so the second deletion starts
// from lists the first has already changed.
void VoyageWindowsTest::deletesVoyagesAndLegs()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Todas"));
        highlight(w, QStringLiteral("A Carmelo"));
        ui::BrowseList& legs = listIn(w, QStringLiteral("legs"));
        // the first leg goes only with its voyage
        legs.setCurrentIndex(0);
        test::click(group(w, QStringLiteral("legs")), QStringLiteral("Eliminar"));
        QVERIFY(fixture.port().isEmpty());
        legs.setCurrentIndex(1);
        // Deleting a leg asks two questions. Both answers must be queued before the click, since
        // the questions are put and answered while the click is being handled.
        fixture.port().answer({true, true});
        test::click(group(w, QStringLiteral("legs")), QStringLiteral("Eliminar"));
        QCOMPARE(column(legs, 0), QStringList{"Olivos"});
        // An empty LegRows means that nothing stored under the leg's key is left, so the leg is
        // gone from the store and not just from the list.
        QCOMPARE(rowsOf(f.latestSecond.key), LegRows{});

        // the voyage: message 9 and what goes, then the boat's readings as the voyage began
        fixture.port().answer({true, true});
        asList(w).deleteButton()->click();
        QCOMPARE(voyagesListed(w), QStringList{"A Colonia"});
        QCOMPARE(text(w, QStringLiteral("total")), QStringLiteral("1"));
        // With its voyage gone, the highlight passes to the one that remains, and the same legs
        // list must now show that voyage's legs.
        QCOMPARE(column(legs, 0), (QStringList{"Olivos", "Colonia"}));
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    // Two captions for the leg, then two for the voyage. The attempt on the first leg adds none.
    QCOMPARE(fixture.port().captions(),
             QStringList({"Confirmar Borrado", "Eliminar tramo", "Confirmar Borrado", "Eliminar travesía"}));
    // Checked once the window has closed, against the stored boat: the readings must have gone
    // back to those held before the deleted voyage.
    QCOMPARE(boatReadings(f.boat), (Readings{"320.30", "1500.00", 200}));
}

// Started from the menu, the voyages window asks before it deletes a leg; the user
// turns to another program and back while the question is open: the legs list behind
// keeps the leg the question is about highlighted, and that leg is the one deleted.
void VoyageWindowsTest::questionKeepsTheHighlight()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    // startProcedure opens the window inside this area and returns, unlike callProcedure, so the
    // test drives the window directly and needs no script.
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    // The area must be the active window first; otherwise switching away and back would not bring
    // about the change of activation this test is about.
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(browse, &area);
    QCOMPARE(area.subWindowList().size(), 1);
    ui::Window& w = *static_cast<ui::Window*>(area.subWindowList().first()->widget());
    test::click(w, QStringLiteral("Todas"));
    highlight(w, QStringLiteral("A Carmelo"));
    ui::BrowseList& legs = listIn(w, QStringLiteral("legs"));
    legs.setCurrentIndex(1);
    QCOMPARE(legs.cellText(1, 0), QStringLiteral("Carmelo"));
    QStringList highlighted;
    // Runs while a message is open. Messages without Yes and No are let through, so one entry is
    // recorded for each question asked.
    fixture.port().onMessage = [&](const sys::Message& m) {
        if (m.buttons != sys::Buttons::YesNo)
            return;
        test::switchAwayAndBackFromAMessage();
        highlighted << legs.cellText(legs.currentIndex(), 0);
    };
    fixture.port().answer({true, true});
    test::click(group(w, QStringLiteral("legs")), QStringLiteral("Eliminar"));
    // One entry for each of the two questions: the highlight must hold through both, not just the
    // first.
    QCOMPARE(highlighted, (QStringList{"Carmelo", "Carmelo"}));
    QCOMPARE(column(legs, 0), QStringList{"Olivos"});
    QCOMPARE(rowsOf(f.latestSecond.key), LegRows{});
    // The other leg is still stored, which rules out that the highlight slipped back to row 0 and
    // the wrong leg was deleted.
    QVERIFY(!(rowsOf(f.latestFirst.key) == LegRows{}));
    area.closeAllSubWindows();
}

// The added note at 16:30 falls between the arrival at 16:00 and the departure at 17:00, so row 1
// is free and rows 0, 2 and 3 belong to legs. Only the free one may be deleted.
void VoyageWindowsTest::logbookNoteOfALegIsKept()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    addEntry(f.latest, f.latestFirst.arrivalDate, hour(16, 30), f.carmelo, QStringLiteral("Amarrados"));
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Todas"));
        highlight(w, QStringLiteral("A Carmelo"));
        ui::BrowseList& notes = listIn(w, QStringLiteral("logbook"));
        QCOMPARE(column(notes, 1), (QStringList{"16:00", "16:30", "17:00", "12:00"}));
        for (int row : {0, 2, 3}) {   // arrival, departure, arrival: kept, and said why
            notes.setCurrentIndex(row);
            test::click(group(w, QStringLiteral("logbook")), QStringLiteral("Eliminar"));
        }
        QCOMPARE(fixture.port().texts(),
                 (QStringList{QStringLiteral("Esta anotación es el arribo de un tramo de la travesía|Se elimina junto "
                                             "con el tramo!"),
                              QStringLiteral("Esta anotación es la partida de un tramo de la travesía|Se elimina junto "
                                             "con el tramo!"),
                              QStringLiteral("Esta anotación es el arribo de un tramo de la travesía|Se elimina junto "
                                             "con el tramo!")}));
        // Drops the three refusals, so that the count at the end covers only the two questions the
        // free note brings.
        fixture.port().clear();
        notes.setCurrentIndex(1);   // a free note goes to its form, which asks first
        // With No the list must stay whole, which leaves the same note in row 1 for the second
        // try.
        fixture.port().answerNo();
        test::click(group(w, QStringLiteral("logbook")), QStringLiteral("Eliminar"));
        QCOMPARE(column(notes, 1), (QStringList{"16:00", "16:30", "17:00", "12:00"}));
        notes.setCurrentIndex(1);
        fixture.port().answerYes();
        test::click(group(w, QStringLiteral("logbook")), QStringLiteral("Eliminar"));
        QCOMPARE(column(notes, 1), (QStringList{"16:00", "17:00", "12:00"}));
        QCOMPARE(fixture.port().messages().size(), 2);
    });
    ui::callProcedure(browse);
}

// What tells one row of each of the voyage's lists from another.
static db::Field& rowField(const QString& list)
{
    if (list == QLatin1String("legs"))
        return VIA::HORAPARTIDA;
    if (list == QLatin1String("crew"))
        return PAS::CODIDENTTRIPU;
    return VDT::HORA;
}

// Each row names a window, one of its inner lists, a button of that list and the form the button
// opens. The form for crew members is the same from both windows.
void VoyageWindowsTest::highlightOutlivesComingToFront_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::newRow("legs") << browse << "legs" << "Arribos/Partidas" << "UpdateViajesTraNuevo";
    QTest::newRow("crew") << browse << "crew" << "Cambiar" << "UpdateViajesPasa";
    QTest::newRow("logbook notes") << browse << "logbook" << "Ver/Cambiar" << "UpdateViajesDet";
    QTest::newRow("planned legs") << "BrowseViajesProx" << "legs" << "Ver/Cambiar" << "UpdateViajesTraProx";
    QTest::newRow("planned crew") << "BrowseViajesProx" << "crew" << "Cambiar" << "UpdateViajesPasa";
}

// Started from the menu, the window's list is moved to its second row while the
// window stands in front, another window comes to the front and goes: the list's
// buttons act on the second row, and it stays highlighted after the form returns.
void VoyageWindowsTest::highlightOutlivesComingToFront()
{
    QFETCH(QString, window);
    QFETCH(QString, list);
    QFETCH(QString, button);
    QFETCH(QString, form);
    test::Fixture fixture;
    // The list under test needs two rows. The voyages window gets them from the fleet and two crew
    // members, the window of planned voyages from a plan ten days ahead.
    if (window == browse) {
        const Fleet f = addFleet();
        GLO::NROINTERNO = f.boat;
        addCrewMember(f.latest, "Sosa, Juan", 2);
        addCrewMember(f.latest, "Paz, Ana", 1);
    } else {
        plannedtest::addPlan({}, db::today() + 10);
    }
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    ui::startProcedure(window, &area);
    QCOMPARE(area.subWindowList().size(), 1);
    QMdiSubWindow* sub = area.subWindowList().first();
    ui::Window& w = *static_cast<ui::Window*>(sub->widget());
    // Only the voyages window has to be brought to the right voyage; the other is used as it
    // opens.
    if (window == browse) {
        test::click(w, QStringLiteral("Todas"));
        highlight(w, QStringLiteral("A Carmelo"));
    }
    ui::BrowseList& rows = listIn(w, list);
    QVERIFY(rows.rowCount() >= 2);
    db::Field& field = rowField(list);
    qint64 first = 0, second = 0;
    {
        // The guard covers this block only: the field is read among the window's own records while
        // the highlight moves, and the values are kept to compare with what the form opens.
        const ui::InRecordsOf in(&w);
        rows.setCurrentIndex(0);
        first = field.number().toInt();
        rows.setCurrentIndex(1);
        second = field.number().toInt();
    }
    // If both rows gave the same value, the check on the opened form could not tell the right row
    // from the first.
    QVERIFY(first != second);

    // A bare widget is enough to take the front. Activating it and then the first window again
    // sends that window through losing and regaining activation.
    QMdiSubWindow* beside = area.addSubWindow(new QWidget);
    beside->show();
    area.setActiveSubWindow(beside);
    area.setActiveSubWindow(sub);
    QCOMPARE(rows.currentIndex(), 1);

    qint64 opened = 0;
    test::WindowScript script;
    // Registered before the click, because the form opens during it. The step notes which record
    // the form was opened on; opened keeps its 0 if the form never comes up.
    script.then(form, [&](ui::Window&) { opened = field.number().toInt(); });
    test::click(group(w, list), button);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(opened, second);
    QCOMPARE(rows.currentIndex(), 1);
    area.closeAllSubWindows();
}

// A free logbook note deleted: the note after it is highlighted, not the first.
void VoyageWindowsTest::deleteLeavesTheNeighbourHighlighted()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    addEntry(f.latest, f.latestFirst.arrivalDate, hour(16, 30), f.carmelo, QStringLiteral("Amarrados"));
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Todas"));
        highlight(w, QStringLiteral("A Carmelo"));
        ui::BrowseList& notes = listIn(w, QStringLiteral("logbook"));
        // Row 1 is the 16:30 note. Once it is gone the 17:00 entry moves up into row 1, so an
        // unchanged index means the highlight is on the note that followed.
        notes.setCurrentIndex(1);
        fixture.port().answerYes();
        test::click(group(w, QStringLiteral("logbook")), QStringLiteral("Eliminar"));
        QCOMPARE(column(notes, 1), (QStringList{"16:00", "17:00", "12:00"}));
        QCOMPARE(notes.currentIndex(), 1);
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
}

// Windows of other parts are reached by name; "Rol oficial" names the leg first.
void VoyageWindowsTest::laterWindowsAnswerByName()
{
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        test::click(w, QStringLiteral("Todas"));
        highlight(w, QStringLiteral("A Carmelo"));
        // The second leg sets out from Carmelo, so the place, date and time handed to the crew
        // list can be told from those of the first leg.
        listIn(w, QStringLiteral("legs")).setCurrentIndex(1);
        test::click(group(w, QStringLiteral("legs")), QStringLiteral("Rol oficial"));
        QCOMPARE(KELN3::MOD::LUGPARROL.get(), f.carmelo);
        QCOMPARE(KELN3::MOD::FECPARROL.get(), f.latestSecond.key.date);
        QCOMPARE(KELN3::MOD::HORPARROL.get(), f.latestSecond.key.time);
        test::click(group(w, QStringLiteral("legs")), QStringLiteral("Derrotero"));   // has map files
        test::click(group(w, QStringLiteral("legs")), QStringLiteral("Arribos/Partidas"));
        test::click(group(w, QStringLiteral("legs")), QStringLiteral("Agregar"));
        test::click(group(w, QStringLiteral("prints")), QStringLiteral("Bitácora"));
    });
    script.then(QStringLiteral("BrowseViajesMpxTramo"), [](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Derrotero de la singladura"));
    });
    // the leg under the cursor, and a new leg of its voyage
    script.then(QStringLiteral("UpdateViajesTraNuevo"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesía: A Carmelo"));
        // The leg's key is read while the form is open, to show that it was opened on a leg of the
        // highlighted voyage.
        QCOMPARE(voyages::keyOfLeg().voyage, f.latest);
    });
    script.then(QStringLiteral("UpdateViajesTraProxNuevo"), [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Singladura en travesía: A Carmelo"));
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    // the official crew list of the leg and the voyage's logbook
    QCOMPARE(fixture.printing().previews().size(), 2);
    QVERIFY(fixture.port().isEmpty());
}

// Two ways of choosing must end in response 1, and closing the window in response 2.
void VoyageWindowsTest::viewerPicksAVoyage_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("response");
    QTest::newRow("Seleccionar") << "&Seleccionar" << 1;
    QTest::newRow("double click") << "double" << 1;
    QTest::newRow("Cerrar") << "Cerrar" << 2;
}

void VoyageWindowsTest::viewerPicksAVoyage()
{
    QFETCH(QString, how);
    QFETCH(int, response);
    test::Fixture fixture;
    const Fleet f = addFleet();
    GLO::NROINTERNO = f.boat;
    // Empties the voyage buffer before the call, so that after "Cerrar" an id of 0 shows the
    // viewer left nothing of the highlighted voyage in it.
    VIAJESCAB.clear();
    test::WindowScript script;
    script.then(viewer, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesías del ") + GLO::NOMBRE.get());
        QVERIFY(group(w, QStringLiteral("crew")).title() == QStringLiteral("Nómina de los navegantes"));
        // The viewer only reads, so it must have no delete button at all, not merely a disabled
        // one.
        QVERIFY(!test::button(w, QStringLiteral("Eliminar")));
        test::click(w, QStringLiteral("Todas"));
        highlight(w, QStringLiteral("A Colonia"));
        // The list's activated signal is emitted directly and stands in for a real double click on
        // the row.
        if (how == QLatin1String("double"))
            emit asList(w).list().activated();
        else
            test::click(w, how);
    });
    // Set before the call: it tells the window that it is opened to choose a record, and the
    // outcome comes back in GLOBALRESPONSE.
    GLOBALREQUEST = sys::SelectRecord;
    ui::callProcedure(viewer);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(int(GLOBALRESPONSE.get()), response);
    if (response == 1) {
        // The caller gets the whole chosen record in the voyage buffer, not just its id.
        QCOMPARE(VCB::CODIDENTVIAJE.get(), f.older);
        QCOMPARE(VCB::DESCRIPCION.get(), QStringLiteral("A Colonia"));
    } else {
        QCOMPARE(VCB::CODIDENTVIAJE.get(), 0);   // the caller's buffer as it was
    }
}

// The .moc file is included after this because a class with Q_OBJECT declared in a .cpp file needs
// its generated code in the same source.
KELN_TEST_MAIN(VoyageWindowsTest)
#include "tst_voyage_windows.moc"

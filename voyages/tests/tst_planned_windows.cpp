// The planned voyages window and the forms of a plan and of its legs, driven as a
// user drives them.
#include "planned_data.h"
#include "testsupport/version_now.h"
#include "testsupport/test_main.h"

#include "voyages/keln3.h"
#include "voyages/leg_save.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace plannedtest;
using voyages::LegKey;
using voyagetest::LegRows;
using voyagetest::rowsOf;

// Stands at global scope because the macro specialises a Qt template, which can't be done from
// inside the unnamed namespace below.
Q_DECLARE_METATYPE(voyagetest::LegRows)

namespace {

// These names serve twice: callProcedure opens a window by its name, and a WindowScript step is
// registered under the name of the window it drives.
const QString browse = QStringLiteral("BrowseViajesProx");
const QString planForm = QStringLiteral("UpdateViajesProx");
const QString legForm = QStringLiteral("UpdateViajesTraProx");
const QString places = QStringLiteral("BrowseLugares");

// Both casts are unchecked, so they hold only when the step was registered under a name that opens
// that kind of window: a list for asList, a form for asForm.
ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// Reads the text as the list shows it, top to bottom, so a comparison with the result checks the
// order of the rows as well as their content.
QStringList column(ui::BrowseList& l, int c)
{
    QStringList out;
    for (int r = 0; r < l.rowCount(); ++r)
        out << l.cellText(r, c);
    return out;
}

// Column 1 shows a voyage's description, so tests tell plans apart by the description they were
// added with.
QStringList plansListed(ui::Window& w) { return column(asList(w).list(), 1); }

// Finds a group box by its title and skips hidden ones. qFatal ends the whole run and doesn't
// return, which is why no return follows it and callers can use the reference without a check.
QGroupBox& group(ui::Window& w, const QString& title)
{
    for (QGroupBox* box : w.findChildren<QGroupBox*>())
        if (box->title() == title && box->isVisible())
            return *box;
    qFatal("no group %s", qPrintable(title));
}

// The list is looked up inside its group because the window holds several BrowseLists: the plans,
// the legs and the crew.
ui::BrowseList& legsOf(ui::Window& w) { return *group(w, QStringLiteral("Singladuras planificadas")).findChild<ui::BrowseList*>(); }
ui::BrowseList& crewOf(ui::Window& w) { return *group(w, QStringLiteral("Nómina de los navegantes")).findChild<ui::BrowseList*>(); }

// The click is confined to the legs' group because captions repeat in the window: "Agregar", for
// one, also stands in the crew's group.
void clickLegs(ui::Window& w, const QString& caption) { test::click(group(w, QStringLiteral("Singladuras planificadas")), caption); }

// Uses one picture both for typing dates and for comparing what an entry shows, so tests don't
// depend on how a date is written out.
QString dateText(qint32 day) { return ui::Picture(QStringLiteral("@d06b")).formatDate(day); }

// Types into an entry and leaves it as the user does.
void typeAndLeave(QLineEdit* e, const QString& text)
{
    // On a null entry QVERIFY returns from this helper only. The test that called it goes on,
    // already marked as failed.
    QVERIFY(e);
    e->setFocus();
    // The old text is selected so that typing replaces it instead of adding to it.
    e->selectAll();
    test::typeText(e, text);
    // Tab moves the focus away, which is what sets off the checks a form makes when an entry is
    // left. Tests that don't need those checks use test::type.
    QTest::keyClick(e, Qt::Key_Tab);
}

// Opens a form with a request, the window active so that the focus moves as the
// user's would; answers the response.
int open(const QString& form, int request, const std::function<void(ui::FormWindow&)>& action,
         test::WindowScript* more = nullptr)
{
    // The local script serves when the caller passes none. It has to outlive callProcedure, as do
    // the references the step captures, because the step runs while that call is in progress.
    test::WindowScript own;
    test::WindowScript& script = more ? *more : own;
    script.then(form, [&](ui::Window& w) {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        action(asForm(w));
    });
    // The request is a global that the form reads when it opens, so it's set just before the call.
    // The response is read after the call has returned: the tests expect 1 for a form accepted and
    // 2 for one cancelled or still refused when the action ends.
    GLOBALREQUEST = request;
    ui::callProcedure(form);
    return int(GLOBALRESPONSE.get());
}

// The places list picks the place named.
void pickPlace(test::WindowScript& script, const QString& name)
{
    // The name is captured by value because the step runs later, when the places list opens and
    // this helper has long returned.
    script.then(places, [name](ui::Window& w) {
        ui::BrowseList& l = asList(w).list();
        int row = -1;
        // Looks through the columns until one holds the exact name, so the test doesn't depend on
        // which column shows it. Row -1 means not found yet, and the check below then names the
        // place that was looked for.
        for (int c = 0; row < 0 && c < l.columns().size(); ++c)
            row = int(column(l, c).indexOf(name));
        QVERIFY2(row >= 0, qPrintable(name));
        l.setCurrentIndex(row);
        test::click(w, QStringLiteral("&Seleccionar"));
    });
}

// A default crew of three at levels 1, 1 and 3; `gone` names what is removed
// after ("position" of the level 3 member, or "person" of the second).
void addDefaultCrew(qint32 boat, const QString& gone)
{
    // The narrow strings hold UTF-8, hence fromUtf8 for positions such as "Patrón". The names are
    // plain ASCII, so fromLatin1 is enough for them.
    const struct {
        const char* name;
        int level;
        const char* position;
    } members[] = {{"Ana", 1, "Patrón"}, {"Berta", 1, "Timonel"}, {"Carla", 3, "Marinera"}};
    for (const auto& m : members) {
        // Each member takes three inserts in this order: the position, the person, then the
        // default crew row that links both to the boat. The buffer is cleared first so that
        // nothing from the previous member carries over.
        CARGOS.clear();
        CTP::DESCARGO = QString::fromUtf8(m.position);
        CTP::NIVEL = m.level;
        QCOMPARE(Access::CARGOS.Insert(), sys::Benign);
        TRIPULANTES.clear();
        TRI::APEYNOMBRE = m.name;
        TRI::HABINAU = QStringLiteral("Licencia de ") + QString::fromLatin1(m.name);
        TRI::SEXO = "F";
        QCOMPARE(Access::TRIPULANTES.Insert(), sys::Benign);
        TRIPXDEF.clear();
        TPF::CODIDENT = boat;
        // The person's and the position's numbers are read back from the buffers of the two
        // inserts just made. Nothing here sets them, so the link row has to come after both.
        TPF::CODIDENTTRIPU = TRI::CODIDENTTRIPU;
        TPF::CARGO = CTP::CARGO;
        TPF::NIVEL = m.level;
        QCOMPARE(Access::TRIPXDEF.Insert(), sys::Benign);
        // plain deletes: the default crew row stays, naming what is gone
        if (gone == QLatin1String("position") && m.level == 3)
            QCOMPARE(Access::CARGOS.DeleteRecord(), sys::Benign);
        // The delete acts on the record still in the buffer, so it has to happen in the same turn
        // of the loop, before the next member clears it. With `gone` empty neither delete runs and
        // the crew stays whole.
        if (gone == QLatin1String("person") && QLatin1String(m.name) == QLatin1String("Berta"))
            QCOMPARE(Access::TRIPULANTES.DeleteRecord(), sys::Benign);
    }
}

// One crew member of a voyage, reduced to what the tests compare. The defaulted operator== lets
// QCOMPARE check whole lists at once.
struct CrewRow {
    int level = 0;
    QString description, licence;
    // Starts at -1 so that a rating nobody filled in can't pass for the 0 that a new plan's crew
    // is expected to have.
    int rating = -1;
    friend bool operator==(const CrewRow&, const CrewRow&) = default;
};

// Collects the crew rows of one voyage from the whole table and puts them in an order that doesn't
// depend on how they were stored.
QList<CrewRow> crewOfVoyage(qint32 voyage)
{
    QList<CrewRow> rows;
    // countWhere is used here just to visit the rows: the predicate gathers what it needs as a
    // side effect, and the count is ignored.
    voyagetest::countWhere(VIAJESPASA, [&] {
        if (PAS::CODIDENTVIAJE.get() == voyage)
            rows << CrewRow{int(PAS::NIVEL.get()), PAS::DESCCARGO.get(), PAS::HABINAU.get(), int(PAS::PUNTAJE.get())};
        return true;
    });
    // Sorted by level, then by licence. A blank licence comes before any text, so when Berta
    // (level 1) has lost hers, her row goes ahead of Ana's; newPlan_data lists them in that order.
    std::sort(rows.begin(), rows.end(), [](const CrewRow& a, const CrewRow& b) {
        return std::tie(a.level, a.licence) < std::tie(b.level, b.licence);
    });
    return rows;
}

} // namespace

// Each test builds its own Fixture and data, and most queue steps in a WindowScript, open a window
// by name and then check the rows left in the tables. Steps have to be queued before the call,
// because they run while the window is open. The fixture's port records the messages shown and
// supplies the answers to questions.
class PlannedWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row, so the lock wait is the
    // same for each, whatever ran before.
    void init() { db::Store::setLockWait(200); }

    void plansFromADate();
    void legsAndCrewOfThePlan();
    void deletingAPlanTakesItsRows();
    void buttonsNeedAPlan();
    void windowsReachedByName();
    void realizarFromTheWindow();
    void doneOnItsDatesListedFromItsDate();
    void viewRequestChangesNothing();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row.
    void newPlan_data();
    void newPlan();
    void newPlanNamesItsPlaces_data();
    void newPlanNamesItsPlaces();
    void pastDateRefused();
    void cancelledNewPlanLeavesNothing();
    void movedPlanCarriesItsFirstLeg();

    void firstLegOffersOnlyItsDestination();
    void legDeparture_data();
    void legDeparture();
    void untouchedNewLegRefusedAtOk();
    void duplicateDepartureRefused();
    void legFormDeletesNothing();
    void missingDepartureEntryAddedBlank();
};

void PlannedWindowsTest::plansFromADate()
{
    test::Fixture fixture;
    const Plan p = boatAndPlaces();
    const qint32 today = db::today();
    // Added out of date order, so the expected lists also show that the window sorts by date.
    voyagetest::addVoyage(p.boat, today - 1, hour(9), QStringLiteral("Ayer"), voyages::kPlanned);
    voyagetest::addVoyage(p.boat, today + 1, hour(9), QStringLiteral("Mañana"), voyages::kPlanned);
    voyagetest::addVoyage(p.boat, today, hour(9), QStringLiteral("Hoy"), voyages::kPlanned);
    // This row and the next two must stay out of the list though they are dated today: one is
    // done, one is under way and one belongs to another boat.
    voyagetest::addVoyage(p.boat, today, hour(8), QStringLiteral("Hecha"));
    voyagetest::addVoyage(p.boat, today, hour(7), QStringLiteral("En curso"), voyages::kUnderWay);
    const qint32 other = voyagetest::addBoat(QStringLiteral("Otra"), "0", "0", 0);
    voyagetest::addVoyage(other, today, hour(9), QStringLiteral("De otra"), voyages::kPlanned);
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Travesías planificadas del Gaviota"));
        auto* from = w.findChild<ui::VariableEntry*>(QStringLiteral("from"));
        QCOMPARE(from->text(), dateText(today));
        QCOMPARE(plansListed(w), (QStringList{"Hoy", "Mañana"}));
        from->setFocus();
        // Selects the date already there so that the typed one replaces it. Return then applies
        // it, and yesterday's plan joins the list.
        from->selectAll();
        QTest::keyClicks(from, dateText(today - 1));
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(plansListed(w), (QStringList{"Ayer", "Hoy", "Mañana"}));
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
}

void PlannedWindowsTest::legsAndCrewOfThePlan()
{
    test::Fixture fixture;
    const Plan p = addPlan({}, db::today());
    // Row counts over the tables, taken before the window opens. Comparing them again shows that
    // an action neither added nor removed a row, whatever the list displays.
    const QList<int> rowsBefore = voyagetest::allRows();
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        QCOMPARE(plansListed(w), QStringList{"Al Carmelo"});
        ui::BrowseList& legs = legsOf(w);
        // The two columns are where each leg departs from and where it's bound. The second leg
        // leaves from Colonia, where the first one ends.
        QCOMPARE(column(legs, 0), (QStringList{"Olivos", "Colonia"}));
        QCOMPARE(column(legs, 1), (QStringList{"Colonia", "Carmelo"}));
        QCOMPARE(column(crewOf(w), 0), (QStringList{"Paz, Ana", "Sosa, Juan"}));
        // the Delete key deletes nothing, on any list
        for (ui::BrowseList* l : {&asList(w).list(), &legs, &crewOf(w)}) {
            // The keys go to the inner table view, which needs the focus first. Insert is tried
            // along with Delete, so the keyboard can't add a row either.
            l->tableView()->setFocus();
            QTest::keyClick(l->tableView(), Qt::Key_Delete);
            QTest::keyClick(l->tableView(), Qt::Key_Insert);
        }
        QVERIFY(fixture.port().isEmpty());
        QCOMPARE(voyagetest::allRows(), rowsBefore);
        // the first leg goes only with its plan
        legs.setCurrentIndex(0);
        clickLegs(w, QStringLiteral("Eliminar"));
        QVERIFY(fixture.port().isEmpty());
        QCOMPARE(voyagetest::allRows(), rowsBefore);
        legs.setCurrentIndex(1);
        // Answers are queued before the click, since the questions come up while the click is
        // being handled. Two are needed: one to confirm the deletion and one for the "Eliminar
        // tramo" box.
        fixture.port().answer({true, true});
        clickLegs(w, QStringLiteral("Eliminar"));
        QCOMPARE(fixture.port().captions(), (QStringList{"Confirmar Borrado", "Eliminar tramo"}));
        QCOMPARE(column(legs, 0), QStringList{"Olivos"});
        // An empty LegRows means nothing is left under that leg's key. The first leg must still
        // have its full set, so the deletion kept to the leg under the cursor.
        QCOMPARE(rowsOf(p.legs[1]), LegRows{});
        QCOMPARE(rowsOf(p.legs[0]), voyagetest::fullLeg());
    });
    ui::callProcedure(browse);
}

void PlannedWindowsTest::deletingAPlanTakesItsRows()
{
    test::Fixture fixture;
    const Plan p = addPlan({}, db::today());
    // A second plan made from the first, a day later. Both carry the same description, so the list
    // can only show how many are left; the checks by voyage number at the end tell which one went.
    const Plan other = addPlan(p, db::today() + 1);
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        asList(w).list().setCurrentIndex(0);
        // The first attempt is answered "No" and must stop at the first question. That's why the
        // captions below show "Confirmar Borrado" twice but "Eliminar travesía" once.
        fixture.port().answerNo();
        asList(w).deleteButton()->click();
        QCOMPARE(plansListed(w), (QStringList{"Al Carmelo", "Al Carmelo"}));
        fixture.port().answer({true, true});
        asList(w).deleteButton()->click();
        QCOMPARE(plansListed(w), QStringList{"Al Carmelo"});
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().captions(),
             (QStringList{"Confirmar Borrado", "Confirmar Borrado", "Eliminar travesía"}));
    QVERIFY(stampsOf(p.voyage).isEmpty());
    QVERIFY(voyagetest::countWhere(VIAJESPASA, [&] { return PAS::CODIDENTVIAJE.get() == p.voyage; }) == 0);
    // The other plan keeps its two leg rows, so the deletion didn't reach beyond its own voyage.
    QCOMPARE(stampsOf(other.voyage).value(QStringLiteral("d:VIA")).size(), 2);
}

void PlannedWindowsTest::buttonsNeedAPlan()
{
    test::Fixture fixture;
    // Adds the boat and the places but no voyage, so the list opens empty.
    boatAndPlaces();
    const QList<int> rowsBefore = voyagetest::allRows();
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        QVERIFY(asList(w).list().isEmpty());
        // what acts on a plan or a leg has none to act on, a leg or a person added
        // to no plan among it
        for (const char* caption : {"Agregar", "Eliminar", "Rol oficial"})
            QVERIFY2(!test::button(group(w, QStringLiteral("Singladuras planificadas")), QString::fromLatin1(caption))
                          ->isEnabled(),
                     caption);
        QVERIFY(!test::button(group(w, QStringLiteral("Nómina de los navegantes")), QStringLiteral("Agregar"))->isEnabled());
        for (const char* caption : {"Realizar", "Planilla de rol", "Ver plan de provisiones"})
            QVERIFY2(!test::button(w, QString::fromLatin1(caption))->isEnabled(), caption);
        QVERIFY(fixture.port().texts().isEmpty());
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(voyagetest::allRows(), rowsBefore);
}

// Prints and the provisions plan are other windows, reached by name; "Rol
// oficial" names the leg under the cursor first.
void PlannedWindowsTest::windowsReachedByName()
{
    test::Fixture fixture;
    const Plan p = addPlan({}, db::today() + 2);
    // The order matters: the messages expected further down are built by walking this list, and
    // the buttons in the step are clicked in the same order.
    const QStringList called{QStringLiteral("ImprimirPlanilladeRolTravesia"), QStringLiteral("VerConsumosTrav")};
    QStringList notBuilt;
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        // Puts the cursor on the second leg, which departs from Colonia. The three globals checked
        // below must therefore hold that leg's place, date and time, not those of the plan.
        legsOf(w).setCurrentIndex(1);
        clickLegs(w, QStringLiteral("Rol oficial"));
        QCOMPARE(KELN3::MOD::LUGPARROL.get(), p.colonia);
        QCOMPARE(KELN3::MOD::FECPARROL.get(), p.legs[1].date);
        QCOMPARE(KELN3::MOD::HORPARROL.get(), p.legs[1].time);
        // once built, those windows are tested where they are built
        if (!ui::isRegistered(called[0]))
            test::click(w, QStringLiteral("Planilla de rol"));
        if (!ui::isRegistered(called[1]))
            test::click(w, QStringLiteral("Ver plan de provisiones"));
    });
    // A window not registered answers its button with this message. One that is registered isn't
    // clicked above and adds no message here, so the two sides stay in step whichever windows
    // exist.
    for (const QString& procedure : called)
        if (!ui::isRegistered(procedure))
            notBuilt << QStringLiteral("El Procedimiento %1 no fue definido.").arg(procedure);
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.printing().previews().size(), 1);   // the official crew list of the leg
    QCOMPARE(fixture.port().texts(), notBuilt);
}

void PlannedWindowsTest::realizarFromTheWindow()
{
    test::Fixture fixture;
    const qint32 today = db::today();
    const Plan p = addPlan({}, today + 3);
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        // The first "Yes" confirms that the plan is to be carried out; the second brings its date
        // to today. Compare doneOnItsDatesListedFromItsDate, where the second answer is "No" and
        // the plan is done on its own dates.
        fixture.port().answer({true, true});
        test::click(w, QStringLiteral("Realizar"));
        QCOMPARE(plansListed(w), QStringList());
    });
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    QCOMPARE(fixture.port().texts().last(), QStringLiteral("Travesía lista para realizar, dejó de estar planificada!"));
    QCOMPARE(stateOf(p.voyage), QStringLiteral("A"));
    // The plan was dated three days ahead, so finding today here shows that the departure was
    // moved.
    QCOMPARE(VCB::FECHA.get(), today);
    // Only the first leg gets under way with the voyage. The second stays planned.
    QCOMPARE(legStates(p.voyage), (QStringList{"A", "P"}));
}

// "Realizar" answered "No" leaves a plan done on its own dates: "Realizadas con
// esta embarcación" lists the voyages up to today, so a plan of today shows there
// at once and one dated ahead only from its date on.
void PlannedWindowsTest::doneOnItsDatesListedFromItsDate()
{
    test::Fixture fixture;
    const qint32 today = db::today();
    const Plan now = addPlan({}, today);
    const Plan ahead = addPlan(now, today + 3);
    // Gives the later plan a description of its own, since both would otherwise read "Al Carmelo"
    // and the lists below couldn't tell them apart. The record is fetched by its key first, then
    // updated with its current version.
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = ahead.voyage;
    QCOMPARE(Access::VIAJESCAB.Fetch(VCB::PORVIAJE), sys::Benign);
    VCB::DESCRIPCION = QStringLiteral("A Colonia en tres días");
    QCOMPARE(Access::VIAJESCAB.Update(test::versionNow(Access::VIAJESCAB)), sys::Benign);
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        QCOMPARE(plansListed(w), (QStringList{"Al Carmelo", "A Colonia en tres días"}));
        for (int plan = 0; plan < 2; ++plan) {
            // Row 0 both times: a plan that is carried out leaves this list, so the other one
            // moves up to the top.
            asList(w).list().setCurrentIndex(0);
            fixture.port().answer({true, false});
            test::click(w, QStringLiteral("Realizar"));
        }
        QCOMPARE(plansListed(w), QStringList());
    });
    // This step belongs to the second window opened below. It finds only the plan of today, as the
    // other is dated three days ahead.
    script.then(QStringLiteral("BrowseViajesCab"),
                [](ui::Window& w) { QCOMPARE(column(asList(w).list(), 1), QStringList{"Al Carmelo"}); });
    ui::callProcedure(browse);
    ui::callProcedure(QStringLiteral("BrowseViajesCab"));
    KELN_VERIFY_WINDOWS(script);
    // An empty state marks a voyage as done, unlike "P" for planned and "A" for under way. Both
    // plans are done even though the list shows just one.
    QCOMPARE(stateOf(now.voyage), QString());
    QCOMPARE(stateOf(ahead.voyage), QString());
}

void PlannedWindowsTest::viewRequestChangesNothing()
{
    test::Fixture fixture;
    addPlan({}, db::today());
    const QList<int> rowsBefore = voyagetest::allRows();
    test::WindowScript script;
    script.then(browse, [&](ui::Window& w) {
        // Goes through the buttons that would change something. With a view request none may ask a
        // question, show a message or touch a row.
        asList(w).insertButton()->click();
        asList(w).deleteButton()->click();
        for (const char* caption : {"Agregar", "Ver/Cambiar", "Eliminar"})
            clickLegs(w, QString::fromLatin1(caption));
        test::click(w, QStringLiteral("Realizar"));
    });
    // Must be set before the call, as the window takes its request from this global.
    GLOBALREQUEST = sys::ViewRecord;
    ui::callProcedure(browse);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(voyagetest::allRows(), rowsBefore);
}

void PlannedWindowsTest::newPlan_data()
{
    QTest::addColumn<QString>("gone");
    QTest::addColumn<QList<CrewRow>>("crew");
    // The licences are those addDefaultCrew writes, "Licencia de " and the name. The rating is 0
    // because a new voyage's crew hasn't been rated.
    const CrewRow ana{1, "Patrón", "Licencia de Ana", 0};
    const CrewRow berta{1, "Timonel", "Licencia de Berta", 0};
    const CrewRow carla{3, "Marinera", "Licencia de Carla", 0};
    QTest::newRow("every member found") << QString() << QList<CrewRow>{ana, berta, carla};
    // Losing the position blanks the description, and losing the person blanks the licence. In
    // both cases the member still gets a row with the level from the default crew.
    QTest::newRow("a position gone") << "position"
                                     << QList<CrewRow>{ana, berta, {3, QString(), "Licencia de Carla", 0}};
    QTest::newRow("a person gone") << "person" << QList<CrewRow>{{1, "Timonel", QString(), 0}, ana, carla};
}

// A new plan without places: its embarkation entry, first leg (from nothing, with
// no readings whatever the buffer held) and crew-list row at place 0, and the
// boat's default crew.
void PlannedWindowsTest::newPlan()
{
    QFETCH(QString, gone);
    QFETCH(QList<CrewRow>, crew);
    test::Fixture fixture;
    const Plan p = boatAndPlaces();
    addDefaultCrew(p.boat, gone);
    const qint32 date = db::today() + 7;
    // Leaves values of some other leg in the buffer on purpose. The plan form writes its first leg
    // through this same buffer, so values that weren't cleared would end up in the new leg.
    VIAJESTRA.clear();
    VIA::KMINICIAL = 1234;
    VIA::HRSINICIAL = 56;
    VIA::LTSCOMBINI = 80;
    VIA::PRECOMB = 2;
    VIA::NROROL = 77;
    VIA::MARVIRE = "X";
    VIA::OBSERV = "de otra singladura";
    const int response = open(planForm, sys::InsertRecord, [&](ui::FormWindow& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Travesía planificada del Gaviota"));
        // A new plan opens with today's date already filled in.
        QCOMPARE(test::entry(f, VCB::FECHA)->text(), dateText(db::today()));
        test::type(f, VCB::DESCRIPCION, QStringLiteral("Al Carmelo"));
        test::type(f, VCB::FECHA, dateText(date));
        test::type(f, VCB::HORA, QStringLiteral("08:30"));
        test::click(f, QStringLiteral("OK"));
    });
    QCOMPARE(response, 1);
    QVERIFY(fixture.port().isEmpty());
    // The voyage number is given when the plan is written, so it's read from the buffer after the
    // form has closed.
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    QCOMPARE(stateOf(voyage), QStringLiteral("P"));
    // No place was chosen, so the key has 0 for the place, with the date and the time typed in the
    // form.
    const LegKey first{voyage, 0, date, hour(8, 30)};
    // The three ones stand for the three rows a plain new leg has; the other counts must be zero.
    QCOMPARE(rowsOf(first), (LegRows{1, 1, 0, 1, 0, 0, 0, 0}));
    QVERIFY(voyagetest::readLeg(first));
    QCOMPARE(VIA::MARACTU.get(), QStringLiteral("P"));
    QCOMPARE(VIA::CODLUGDESTINO.get(), 0);
    // Looks at the stored leg, read back just above, for the readings put in the buffer earlier.
    // isEmpty is used so that the check also covers fields not set there, such as FECREAPAR.
    for (db::Field* f : std::initializer_list<db::Field*>{&VIA::KMINICIAL, &VIA::HRSINICIAL, &VIA::LTSCOMBINI,
                                                          &VIA::PRECOMB, &VIA::NROROL, &VIA::FECREAPAR})
        QVERIFY2(f->isEmpty(), qPrintable(f->text()));
    QVERIFY(VIA::MARVIRE.isEmpty() && VIA::OBSERV.isEmpty());
    QCOMPARE(crewOfVoyage(voyage), crew);
    // the plan declares what its boat has: a VHF and its safety items
    QVERIFY(voyagetest::readVoyage(voyage));
    // ELEMSEGU is trimmed so that padding at its end doesn't affect the comparison.
    QCOMPARE((QStringList{VCB::VHF.get(), VCB::GPS.get(), VCB::RADAR.get(), VCB::ELEMSEGU.get().trimmed()}),
             (QStringList{"X", "", "", "Costera"}));
}

// Places chosen: the first leg departs from one and is bound for the other, and
// the crew-list row names them as the choice put their names on its tab; a text
// the user then typed over the embarkation there is what the row keeps.
void PlannedWindowsTest::newPlanNamesItsPlaces_data()
{
    QTest::addColumn<QString>("typedEmbarkation");
    QTest::newRow("names as chosen") << QString();
    QTest::newRow("embarkation typed after the choice") << QStringLiteral("Puerto de Olivos amarra 9");
}

void PlannedWindowsTest::newPlanNamesItsPlaces()
{
    QFETCH(QString, typedEmbarkation);
    test::Fixture fixture;
    const Plan p = boatAndPlaces();
    const qint32 date = db::today() + 1;
    test::WindowScript script;
    // Each click on a lookup button opens the places list, whose own step then runs before the
    // click returns. The steps have to be queued in the order the windows open: the form, then
    // Olivos, then Carmelo.
    script.then(planForm, [&](ui::Window& w) {
        ui::FormWindow& f = asForm(w);
        test::type(f, VCB::FECHA, dateText(date));
        test::type(f, VCB::HORA, QStringLiteral("10:00"));
        // Checked before indexing. The first lookup is the embarkation place and the second the
        // destination.
        QCOMPARE(f.lookups().size(), 2);
        f.lookups()[0]->button->click();
        f.lookups()[1]->button->click();
        if (!typedEmbarkation.isEmpty()) {
            ui::FieldControl* embarkation = nullptr;
            // Finds the entry by its prompt, and takes a text field so that the place's number,
            // should it carry the same prompt, isn't chosen.
            for (ui::FieldControl* c : f.controls())
                if (c->prompt() && c->prompt()->text() == QStringLiteral("Lugar de embarque:") && c->field().isText())
                    embarkation = c;
            QVERIFY(embarkation);
            // Focusing the control brings its tab to the front. The entry must already show the
            // name of the place chosen, "Olivos", before the user's text replaces it.
            f.focusControl(*embarkation);
            QCOMPARE(qobject_cast<QLineEdit*>(embarkation->widget())->text().trimmed(), QStringLiteral("Olivos"));
            test::type(f, embarkation->field(), typedEmbarkation);
        }
        test::click(f, QStringLiteral("OK"));
    });
    pickPlace(script, QStringLiteral("Olivos"));
    pickPlace(script, QStringLiteral("Carmelo"));
    GLOBALREQUEST = sys::InsertRecord;
    ui::callProcedure(planForm);
    KELN_VERIFY_WINDOWS(script);
    QVERIFY(fixture.port().isEmpty());
    QCOMPARE(int(GLOBALRESPONSE.get()), 1);
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    // This time the key holds the number of Olivos, not 0, because the departure place is part of
    // a leg's key.
    const LegKey first{voyage, p.olivos, date, hour(10)};
    QCOMPARE(rowsOf(first), (LegRows{1, 1, 0, 1, 0, 0, 0, 0}));
    QVERIFY(voyagetest::readLeg(first));
    QCOMPARE(VIA::CODLUGDESTINO.get(), p.carmelo);
    QVERIFY(voyages::readCrewListRow(first));
    // The typed text changes only what the crew list says. The leg still departs from Olivos, as
    // its key above shows.
    QCOMPARE(VIR::LUGEMBA.get(), typedEmbarkation.isEmpty() ? QStringLiteral("Olivos") : typedEmbarkation);
    QCOMPARE(VIR::LUGDEST.get(), QStringLiteral("Carmelo"));
}

// A plan lies ahead: a date gone by sends the user back to it, saying why, on a
// new plan and on one whose date has passed.
void PlannedWindowsTest::pastDateRefused()
{
    test::Fixture fixture;
    const qint32 today = db::today();
    const Plan p = addPlan({}, today - 2);
    // Loads the voyage into the buffer, which is where the form finds the record for a change
    // request.
    QVERIFY(voyagetest::readVoyage(p.voyage));
    int response = open(planForm, sys::ChangeRecord, [&](ui::FormWindow& f) {
        // Nothing was edited, and OK is still refused because the stored date has passed. The form
        // stays open with the cursor on the date, and since the action ends there the response is
        // 2.
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
        QCOMPARE(f.focusWidget(), test::entry(f, VCB::FECHA));
    });
    QCOMPARE(response, 2);
    response = open(planForm, sys::InsertRecord, [&](ui::FormWindow& f) {
        // Leaving the entry with yesterday's date brings the focus straight back to it. OK is then
        // tried with the same date and refused again.
        typeAndLeave(test::entry(f, VCB::FECHA), dateText(today - 1));
        QCOMPARE(f.focusWidget(), test::entry(f, VCB::FECHA));
        test::click(f, QStringLiteral("OK"));
        QVERIFY(f.isVisible());
        // Today is accepted, so the limit includes the current day.
        typeAndLeave(test::entry(f, VCB::FECHA), dateText(today));
        test::click(f, QStringLiteral("OK"));
    });
    QCOMPARE(response, 1);
    // the first OK, the date left and the second OK
    const QString gone = QStringLiteral("Una travesía planificada es de hoy en adelante: la fecha de embarque ya pasó!");
    QCOMPARE(fixture.port().texts(), (QStringList{gone, gone, gone}));
}

void PlannedWindowsTest::cancelledNewPlanLeavesNothing()
{
    test::Fixture fixture;
    const Plan p = boatAndPlaces();
    // With a default crew in place, a form that wrote the plan's rows too early would leave crew
    // rows behind and change the counts.
    addDefaultCrew(p.boat, {});
    const QList<int> rowsBefore = voyagetest::allRows();
    const int response = open(planForm, sys::InsertRecord, [&](ui::FormWindow& f) {
        test::type(f, VCB::DESCRIPCION, QStringLiteral("Mejor no"));
        test::click(f, QStringLiteral("Cancelar"));
    });
    QCOMPARE(response, 2);
    QCOMPARE(voyagetest::allRows(), rowsBefore);
}

// A plan moved to a later day carries its first leg with its embarkation entry,
// crew-list row and what hangs on them; its later legs keep their dates.
void PlannedWindowsTest::movedPlanCarriesItsFirstLeg()
{
    test::Fixture fixture;
    const qint32 today = db::today();
    const Plan p = addPlan({}, today + 1);
    // Puts a text on the first leg's crew-list row, so that finding it under the new date shows
    // the row was carried over and not made afresh.
    QVERIFY(voyages::readCrewListRow(p.legs[0]));
    VIR::ITIIDA = "Por el canal";
    QCOMPARE(Access::VIAJESROL.Update(test::versionNow(Access::VIAJESROL)), sys::Benign);
    QVERIFY(voyagetest::readVoyage(p.voyage));
    const int response = open(planForm, sys::ChangeRecord, [&](ui::FormWindow& f) {
        test::type(f, VCB::FECHA, dateText(today + 5));
        test::click(f, QStringLiteral("OK"));
    });
    QCOMPARE(response, 1);
    // Place and time stay the same; only the date in the key changes, from tomorrow to five days
    // ahead.
    LegKey moved = p.legs[0];
    moved.date = today + 5;
    QCOMPARE(rowsOf(moved), voyagetest::fullLeg());
    // Nothing may be left under the old key, and the second leg must be whole under its own.
    QCOMPARE(rowsOf(p.legs[0]), LegRows{});
    QCOMPARE(rowsOf(p.legs[1]), voyagetest::fullLeg());
    QVERIFY(voyages::readCrewListRow(moved));
    QCOMPARE(VIR::ITIIDA.get(), QStringLiteral("Por el canal"));
    QCOMPARE(legStates(p.voyage), (QStringList{"P", "P"}));
    QVERIFY(fixture.port().isEmpty());
}

void PlannedWindowsTest::firstLegOffersOnlyItsDestination()
{
    test::Fixture fixture;
    const Plan p = addPlan({}, db::today() + 1);
    // The leg form works on the record in the buffer, so reading a leg first decides which one it
    // opens. The same is done for the second leg below.
    QVERIFY(voyagetest::readLeg(p.legs[0]));
    open(legForm, sys::ChangeRecord, [&](ui::FormWindow& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Singladura en travesía: Al Carmelo"));
        // The first leg departs when and where its plan does, so date, time and departure place
        // are locked on this form. Only the destination can be chosen.
        QVERIFY(test::entry(f, VIA::FECHAPARTIDA)->isReadOnly());
        QVERIFY(test::entry(f, VIA::HORAPARTIDA)->isReadOnly());
        QVERIFY(!f.lookups()[0]->button->isEnabled());
        QVERIFY(f.lookups()[1]->button->isEnabled());
    });
    QVERIFY(voyagetest::readLeg(p.legs[1]));
    open(legForm, sys::ChangeRecord, [&](ui::FormWindow& f) {
        QVERIFY(!test::entry(f, VIA::FECHAPARTIDA)->isReadOnly());
        QVERIFY(f.lookups()[0]->button->isEnabled());
    });
}

// The plan departs at 09:00. Date and time count together: 07:00 on the next day is after it,
// while 12:00 on the day before is not.
void PlannedWindowsTest::legDeparture_data()
{
    QTest::addColumn<int>("dayAfter");   // days after the plan's date
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("offered");
    QTest::newRow("at the plan's own departure") << 0 << "09:00" << false;
    QTest::newRow("earlier the same day") << 0 << "08:00" << false;
    QTest::newRow("one minute later") << 0 << "09:01" << true;
    QTest::newRow("the day before") << -1 << "12:00" << false;
    QTest::newRow("the next day, earlier hour") << 1 << "07:00" << true;
}

// As the user leaves the date and the time, OK is offered only for a departure
// after the plan's; a new leg is written with its departure entry and crew-list row.
void PlannedWindowsTest::legDeparture()
{
    QFETCH(int, dayAfter);
    QFETCH(QString, time);
    QFETCH(bool, offered);
    test::Fixture fixture;
    // The last argument is the number of legs: just the first one here, so the leg added becomes
    // the second.
    const Plan p = addPlan({}, db::today() + 2, 1);
    QVERIFY(voyagetest::readVoyage(p.voyage));
    VIAJESTRA.clear();
    // Tells the form which voyage the new leg belongs to. The rest of the buffer is empty.
    VIA::CODIDENTVIAJE = p.voyage;
    const QList<int> rowsBefore = voyagetest::allRows();
    const int response = open(legForm, sys::InsertRecord, [&](ui::FormWindow& f) {
        QCOMPARE(test::entry(f, VIA::FECHAPARTIDA)->text(), dateText(p.date));
        QCOMPARE(test::entry(f, VIA::HORAPARTIDA)->text(), QStringLiteral("00:00"));
        // At this point the time is still 00:00. In the row "one minute later" no message may
        // appear, so leaving the date on the plan's own day mustn't complain before the time has
        // been typed.
        typeAndLeave(test::entry(f, VIA::FECHAPARTIDA), dateText(p.date + dayAfter));
        typeAndLeave(test::entry(f, VIA::HORAPARTIDA), time);
        QCOMPARE(f.okButton()->isEnabled(), offered);
        // Clicking a disabled button does nothing in Qt, so in the refused cases the form isn't
        // accepted and the response is 2.
        f.okButton()->click();
    });
    QCOMPARE(response, offered ? 1 : 2);
    // a departure withheld says why
    QCOMPARE(fixture.port().isEmpty(), offered);
    if (!offered) {
        QCOMPARE(voyagetest::allRows(), rowsBefore);
    } else {
        const QTime t = QTime::fromString(time, QStringLiteral("hh:mm"));
        // The place is 0 because none was chosen for the new leg.
        const LegKey leg{p.voyage, 0, p.date + dayAfter, hour(t.hour(), t.minute())};
        QCOMPARE(rowsOf(leg), (LegRows{1, 1, 0, 1, 0, 0, 0, 0}));
        QCOMPARE(legStates(p.voyage), (QStringList{"P", "P"}));
        QVERIFY(voyages::readDepartureEntry(leg));
        QCOMPARE(VDT::CUADVTO.get(), QStringLiteral("S"));
        QCOMPARE(VDT::CODIDENT.get(), p.boat);
    }
}

// A new leg left at its primed departure, the plan's date at 00:00, is held to
// the rules by OK.
void PlannedWindowsTest::untouchedNewLegRefusedAtOk()
{
    test::Fixture fixture;
    const Plan p = addPlan({}, db::today() + 2, 1);
    QVERIFY(voyagetest::readVoyage(p.voyage));
    const QList<int> rowsBefore = voyagetest::allRows();
    // No entry is left here, so the checks made on leaving one haven't run and OK has to make them
    // itself. The plan's date at 00:00 is before its 09:00 departure, so the cursor goes to the
    // time.
    const int response = open(legForm, sys::InsertRecord, [&](ui::FormWindow& f) {
        f.okButton()->click();
        QVERIFY(f.isVisible());
        QCOMPARE(f.focusWidget(), test::entry(f, VIA::HORAPARTIDA));
    });
    QCOMPARE(response, 2);
    QCOMPARE(voyagetest::allRows(), rowsBefore);
}

void PlannedWindowsTest::duplicateDepartureRefused()
{
    test::Fixture fixture;
    // Three legs, so that the second can be moved onto the departure of the third.
    const Plan p = addPlan({}, db::today() + 2, 3);
    QVERIFY(voyagetest::readLeg(p.legs[1]));
    const int response = open(legForm, sys::ChangeRecord, [&](ui::FormWindow& f) {
        // the third leg departs from the same place a day later
        typeAndLeave(test::entry(f, VIA::FECHAPARTIDA), dateText(p.legs[2].date));
        f.okButton()->click();
        QVERIFY(f.isVisible());
    });
    QCOMPARE(response, 2);
    QCOMPARE(fixture.port().texts(), QStringList{QStringLiteral("Ya existe una singladura con esa partida")});
    // The refusal must leave both legs with their full set of rows, neither moved nor merged.
    QCOMPARE(rowsOf(p.legs[1]), voyagetest::fullLeg());
    QCOMPARE(rowsOf(p.legs[2]), voyagetest::fullLeg());
}

void PlannedWindowsTest::legFormDeletesNothing()
{
    test::Fixture fixture;
    const Plan p = addPlan({}, db::today() + 2);
    QVERIFY(voyagetest::readLeg(p.legs[1]));
    // The form doesn't take a delete request: it answers with a message and the response 2. Legs
    // are deleted from the plans window instead.
    GLOBALREQUEST = sys::DeleteRecord;
    ui::callProcedure(legForm);
    QCOMPARE(int(GLOBALRESPONSE.get()), 2);
    QCOMPARE(fixture.port().captions(), QStringList{QStringLiteral("Pedido Inválido")});
    QCOMPARE(rowsOf(p.legs[1]), voyagetest::fullLeg());
}

// A planned leg whose departure entry went missing gets one from an untouched OK,
// holding no reading nobody took (a new leg's starts from the south, as shown).
void PlannedWindowsTest::missingDepartureEntryAddedBlank()
{
    test::Fixture fixture;
    const Plan p = addPlan({}, db::today() + 2);
    // Reading the entry puts it in the buffer, and the delete below acts on that record. The leg
    // itself stays and is read again for the form.
    QVERIFY(voyages::readDepartureEntry(p.legs[1]));
    QCOMPARE(Access::VIAJESDET.DeleteRecord(), sys::Benign);
    QVERIFY(voyagetest::readLeg(p.legs[1]));
    const int response = open(legForm, sys::ChangeRecord, [&](ui::FormWindow& f) { f.okButton()->click(); });
    QCOMPARE(response, 1);
    QVERIFY(voyages::readDepartureEntry(p.legs[1]));
    // Blank, where an entry written with a new leg has "S", as legDeparture checks.
    QCOMPARE(VDT::CUADVTO.get(), QString());
}

// Supplies the program's main for this class. The moc file is included after it because a Q_OBJECT
// class declared in a .cpp needs its generated code in the same file.
KELN_TEST_MAIN(PlannedWindowsTest)
#include "tst_planned_windows.moc"

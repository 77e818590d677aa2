#include "netbook_screen.h"
#include "shell_test_data.h"
#include "shell_test_windows.h"
#include "walk_sample.h"

#include "shell/menu_kelni.h"
#include "shell/menu_paneles.h"
#include "shell/panels.h"
#include "shell/program.h"

#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "voyages/voyage_records.h"
#include "platform/sys/ini_manager.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/in_sight.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QApplication>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace shelltest;
using namespace test::walk;

namespace {

// The windows whose contents need more room than a screen of 1024 x 600 gives
// them (596 pixels high for a called window, 527 to 555 inside the frame), and
// why: each scrolls to what it holds, nothing of it cut or squeezed. Every one is
// taller than the screen; three are wider too.
const QList<std::pair<const char*, const char*>> scrollsThere = {
    {"AltaTrabajos", "a task carried out: the task, its parts and its notes, one under another"},
    {"BrowseBitacora", "the logbook: its entries, the place of the highlighted one with its details and the wind "
                       "rose beside them; wider and taller than the screen"},
    {"BrowseLugares", "the places: the list over the highlighted place's details and chart"},
    {"BrowseProblemasxDescri", "the incidents: the list over the highlighted incident's whole description"},
    {"BrowseViajesCab", "the voyages: the voyages, the legs of the highlighted one and a row of buttons for each"},
    {"BrowseViajesDet", "a voyage's logbook entries: the list over the entry's place and the wind rose"},
    {"CopiarDerrotero", "a route copied: the route, its waypoints and the copy's name and direction"},
    {"MiBarco", "the boat's characteristics: the boat's entries beside its picture and notes"},
    {"NuevoTrabajo", "a work: its header, its lines of parts and of tasks and the incident it solves; wider and "
                     "taller than the screen"},
    {"TrabajoSoluProb", "as NuevoTrabajo, from the incident it solves; wider and taller than the screen"},
    {"TramoTravesiaActualRol", "the crew-list step of the voyage under way: the crew, the boat's radio and "
                               "positioning equipment and the person in charge"},
    {"TravesiaActualPaso2NuevoTramo", "the next leg's check list: every step of it, one under another"},
    {"TravesiaActualPaso3", "the voyage's check list: every step of it, one under another"},
    {"UpdateBarcos", "the boat's form: its entries beside its picture and notes"},
    {"UpdateEquipamiento", "an item of equipment: its entries and the concepts of expenses it is tied to"},
    {"UpdatePatas", "a drive leg: its entries, counters and notes"},
    {"UpdateTrabajos", "a work: its header over its lines of parts and of tasks"},
    {"UpdateViajesCabNuevo", "a voyage: its header, the boat's counters at departure and the crew-list data"},
    {"UpdateViajesFot", "a voyage's file: its entries over the picture it shows"},
    {"UpdateViajesTraNuevo", "a leg: departure and arrival with their counters, the weather and the route"},
    {"UpdateViajesTraProxNuevo", "a planned leg: its places, times and the route to be sailed"},
    {"VentanaIntFaseGPSRutas", "the settings of a GPS route file: every field of the file with its position and "
                               "the three ways of writing coordinates"},
    {"VentanaIntFaseGPSTramo", "as VentanaIntFaseGPSRutas, for a leg's route"},
    {"VentanaIntFaseGPSWaypoints", "as VentanaIntFaseGPSRutas, for waypoints"},
    {"VentanaTramoTravesiaActual", "the leg under way: its figures and a button for every step of the leg"},
    {"VerDetaViajesCab", "a voyage's summary: every figure of the voyage and of its legs"},
    {"VerViajesCab", "the voyage queries: the list over the highlighted voyage's figures and its buttons"},
    {"VerViajesCabTodas", "as VerViajesCab, over every voyage"},
    {"VerViajesDet", "a voyage's logbook entries, read only: the list over the entry's place and the wind rose"},
    {"ViajesDTxTramo:Fcha", "a logbook entry of a leg: the moment, the place, the water, weather and wind"},
};

// The forms that open with the focus on another field than their first, and why.
const QList<std::pair<const char*, const char*>> focusedElsewhere = {
    {"TramoTravesiaActualConsumos", "the leg's consumption opens on the fuel in the tanks at departure, the figure it "
                                    "is opened for; the leg's notes stand first, on its left"},
};

bool named(const QString& window)
{
    return std::any_of(scrollsThere.begin(), scrollsThere.end(),
                       [&](const auto& s) { return window == QLatin1String(s.first); });
}

} // namespace

std::unique_ptr<shell::Frame> shelltest::startedFrame(bool panels)
{
    const qint32 boat = addBoat(QStringLiteral("Albatros del Río de la Plata"));
    addSettings(boat, false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"),
                               QString::fromLatin1(shell::kVersion));
    std::unique_ptr<shell::Frame> frame;
    if (panels)
        frame = std::make_unique<shell::MenuPaneles>();
    else
        frame = std::make_unique<shell::MenuKelni>();
    if (!frame->startUp())
        return nullptr;
    frame->showMaximized();
    if (!QTest::qWaitFor([&] { return frame->firstWindowsOpened(); }))
        return nullptr;
    return frame;
}

ui::Window* shelltest::openIn(shell::Frame& frame, const QString& procedure, bool panels)
{
    if (!panels) {
        ui::startProcedure(procedure, frame.area());
        test::runQueuedWork();
        return openWindow(frame, procedure);
    }
    for (const shell::Panel& p : shell::panels())
        for (const shell::PanelButton& b : p.buttons)
            if (b.action == shell::PanelAction::Open && b.procedure && procedure == QLatin1String(b.procedure)) {
                const QString name = QString::fromLatin1(p.name);
                ui::startProcedure(name, frame.area());
                test::runQueuedWork();
                ui::Window* panel = openWindow(frame, name);
                if (!panel)
                    return nullptr;
                test::click(*panel, QString::fromUtf8(b.caption));
                test::runQueuedWork();
                panel->subWindow()->close();
                return openWindow(frame, procedure);
            }
    return nullptr;
}

void shelltest::addEditions()
{
    QTest::addColumn<bool>("panels");
    QTest::newRow("menus") << false;
    QTest::newRow("panels") << true;
}

void NetbookScreenTest::expenseListAtFirstSight_data()
{
    addEditions();
}

// Nine tabs named as they are, three columns and the total, in the letters of a
// usual desktop: the amounts, the total and "Cerrar" are in sight as the list
// opens, with nothing to scroll to them.
void NetbookScreenTest::expenseListAtFirstSight()
{
    QFETCH(bool, panels);
    // in the size of letter the usual desktops give their programs
    const QFont font = QApplication::font();
    const auto back = qScopeGuard([font] { QApplication::setFont(font); });
    QFont desktops = font;
    desktops.setPointSize(11);
    QApplication::setFont(desktops);
    test::Fixture fixture;
    const std::unique_ptr<shell::Frame> frame = startedFrame(panels);
    QVERIFY(frame);
    for (const auto& [description, amount] : {std::pair{"Amarra del mes en el Club Náutico San Isidro", 185000},
                                              std::pair{"Cambio de ánodos y pintura antiincrustante", 2450000}}) {
        GASTOS.clear();
        GSA::CODIDENT = GLO::NROINTERNO.get();
        GSA::FECHA = db::today();
        GSA::DESCRIPCION = description;
        GSA::PRECIO = amount;
        QCOMPARE(Access::GASTOS.Insert(), sys::Benign);
    }
    auto* list = qobject_cast<ui::ListWindow*>(openIn(*frame, QStringLiteral("VerGastos"), panels));
    QVERIFY(list);
    const test::Sight sight = test::sightOf(*list);
    QVERIFY2(sight.outside.isEmpty(), qPrintable(sight.outside.join(QStringLiteral("; "))));
    QVERIFY2(!sight.scrolls, qPrintable(QStringLiteral("it scrolls to: ") + sight.scrolled.join(QStringLiteral("; "))));

    auto* total = list->findChild<QLineEdit*>(QStringLiteral("total"));
    QVERIFY(total);
    QString digits = total->text();
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    QCOMPARE(digits, QStringLiteral("263500000"));
    QVERIFY(test::whollyInSight(*total));
    QVERIFY(list->closeButton() && test::whollyInSight(*list->closeButton()));
    QCOMPARE(list->closeButton()->text(), QStringLiteral("Cerrar"));
    // the amounts' column, whole in the list
    const QHeaderView* header = list->list().tableView()->horizontalHeader();
    int amounts = -1;
    for (int c = 0; c < header->count(); ++c)
        if (header->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Importe"))
            amounts = c;
    QVERIFY(amounts >= 0);
    QVERIFY(test::whollyInSight(*header));
    const QRect column(header->sectionViewportPosition(amounts), 0, header->sectionSize(amounts), header->height());
    QVERIFY2(header->rect().contains(column), qPrintable(QStringLiteral("the amounts at %1..%2 of %3")
                                                             .arg(column.left())
                                                             .arg(column.right())
                                                             .arg(header->width())));
    // every tab is there by its name, reached by the tab bar's arrows when they do
    // not fit
    const QTabBar* bar = list->list().findChild<QTabBar*>();
    QVERIFY(bar);
    QStringList tabs;
    for (int i = 0; i < bar->count(); ++i)
        tabs << bar->tabText(i);
    QCOMPARE(tabs, (QStringList{"Por Tipo", "Todos", "De motores", "De la pata", "De Mot. Secundarios", "De piezas",
                                "De accesorios", "De armamento", "De sectores"}));
}

void NetbookScreenTest::voyageSummariesAtFirstSight_data()
{
    addEditions();
}

// The statistics' list of voyages, "Travesías del", with a voyage of large figures,
// in the letters of a usual desktop: every figure of the list, the period's totals
// and "Cerrar" are in sight as it opens, with nothing to scroll to them.
void NetbookScreenTest::voyageSummariesAtFirstSight()
{
    QFETCH(bool, panels);
    const QFont font = QApplication::font();
    const auto back = qScopeGuard([font] { QApplication::setFont(font); });
    QFont desktops = font;
    desktops.setPointSize(11);
    QApplication::setFont(desktops);
    test::Fixture fixture;
    const std::unique_ptr<shell::Frame> frame = startedFrame(panels);
    QVERIFY(frame);
    // a long crossing of today: 12345.67 run on 23456.7 of fuel at 10.45
    const qint32 today = db::today();
    VIAJESCAB.clear();
    VCB::CODIDENT = GLO::NROINTERNO.get();
    VCB::FECHA = today;
    VCB::HORA = db::timeOf(8, 0);
    VCB::DESCRIPCION = QStringLiteral("Cruce del Atlántico a Cabo Verde y Canarias, ida");
    QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
    VIAJESTRA.clear();
    voyages::putLegKey({qint32(VCB::CODIDENTVIAJE.get()), 0, today, db::timeOf(8, 0)});
    VIA::FECHALLEGADA = today;
    VIA::HORALLEGADA = db::timeOf(20, 0);
    VIA::KMSUSO = *db::Dec::parse(QStringLiteral("12345.67"));
    VIA::HRSINICIAL = *db::Dec::parse(QStringLiteral("100.00"));
    VIA::TOTALHRS = *db::Dec::parse(QStringLiteral("1100.00"));
    VIA::COMBCONSUMO = *db::Dec::parse(QStringLiteral("23456.7"));
    VIA::PRECOMB = *db::Dec::parse(QStringLiteral("10.45"));
    QCOMPARE(Access::VIAJESTRA.Insert(), sys::Benign);
    // and a short one the day before
    VIAJESCAB.clear();
    VCB::CODIDENT = GLO::NROINTERNO.get();
    VCB::FECHA = today - 1;
    VCB::HORA = db::timeOf(9, 30);
    VCB::DESCRIPCION = QStringLiteral("Paseo a Colonia");
    QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
    auto* list = qobject_cast<ui::ListWindow*>(openIn(*frame, QStringLiteral("BrowseResuTravesias"), panels));
    QVERIFY(list);
    const test::Sight sight = test::sightOf(*list);
    QVERIFY2(sight.outside.isEmpty(), qPrintable(sight.outside.join(QStringLiteral("; "))));
    QVERIFY2(!sight.scrolls, qPrintable(QStringLiteral("it scrolls to: ") + sight.scrolled.join(QStringLiteral("; "))));
    QVERIFY(list->closeButton() && test::whollyInSight(*list->closeButton()));
    QCOMPARE(list->closeButton()->text(), QStringLiteral("Cerrar"));
    auto* cost = list->findChild<QLineEdit*>(QStringLiteral("cost"));
    QVERIFY(cost && test::whollyInSight(*cost));
    // every column the list shows, whole in it, the cost last; every figure whole
    // in its cell (the description alone gives way)
    const QHeaderView* header = list->list().tableView()->horizontalHeader();
    QVERIFY(test::whollyInSight(*header));
    const QFontMetrics letters(list->list().tableView()->font());
    QStringList shown, cut;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
            continue;
        const QString caption = header->model()->headerData(c, Qt::Horizontal).toString();
        shown << caption;
        const QRect column(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height());
        if (!header->rect().contains(column))
            cut << QStringLiteral("%1 at %2..%3 of %4")
                       .arg(caption)
                       .arg(column.left())
                       .arg(column.right())
                       .arg(header->width());
        const QString figure = list->list().cellText(0, c);
        if (caption != QLatin1String("Detalle")
            && (figure.contains(QLatin1Char('#')) || letters.horizontalAdvance(figure) > header->sectionSize(c)))
            cut << QStringLiteral("%1 shows %2 in %3").arg(caption, figure).arg(header->sectionSize(c));
    }
    QCOMPARE(shown.value(shown.size() - 1), QStringLiteral("Gasto"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // each voyage told apart by its description: its first words whole in the room
    // its column leaves it, never an ellipsis alone
    int description = -1;
    for (int c = 0; c < header->count(); ++c)
        if (header->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Detalle"))
            description = c;
    QVERIFY(description >= 0);
    QCOMPARE(list->list().rowCount(), 2);
    const int room = header->sectionSize(description) - 2 * (header->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int row = 0; row < 2; ++row) {
        const QString text = list->list().cellText(row, description);
        const QString drawn = letters.elidedText(text, Qt::ElideRight, room);
        QVERIFY2(drawn.startsWith(text.left(12)),
                 qPrintable(QStringLiteral("\"%1\" shows \"%2\" in %3").arg(text, drawn).arg(room)));
    }
}

void NetbookScreenTest::tileKeepsTheFrame_data()
{
    addEditions();
}

// "Mosaico" with windows open that need more room than a tile: the frame keeps its
// size and place, its status bar on the screen, every window inside the area.
void NetbookScreenTest::tileKeepsTheFrame()
{
    QFETCH(bool, panels);
    test::Fixture fixture;
    const std::unique_ptr<shell::Frame> frame = startedFrame(panels);
    QVERIFY(frame);
    for (const char* procedure : {"VerGastos", "BrowseViajesCab", "BrowseLugares", "VerObligaciones"})
        QVERIFY2(openIn(*frame, QString::fromLatin1(procedure), panels), procedure);
    const QRect before = frame->frameGeometry();
    const QRect screen = frame->screen()->availableGeometry();
    QVERIFY(screen.contains(before));

    frame->windowsMenu()->aboutToShow();
    QAction* tile = nullptr;
    for (QAction* a : frame->windowsMenu()->actions())
        if (a->text() == QLatin1String("Mosaico"))
            tile = a;
    QVERIFY(tile);
    tile->trigger();
    test::runQueuedWork();

    QCOMPARE(frame->frameGeometry(), before);
    QVERIFY(test::whollyInSight(*frame->statusBar()));
    const QRect area = frame->area()->viewport()->rect();
    const QList<QMdiSubWindow*> windows = frame->area()->subWindowList();
    QVERIFY(windows.size() >= 4);
    for (const QMdiSubWindow* w : windows)
        QVERIFY2(area.contains(w->geometry()), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                                              .arg(w->widget()->objectName())
                                                              .arg(w->x())
                                                              .arg(w->y())
                                                              .arg(w->width())
                                                              .arg(w->height())
                                                              .arg(area.width())
                                                              .arg(area.height())));
}

// Every window the program opens, in both editions: the windows are reached as the
// form walk reaches them (the menus' and the panels' procedures, and every window
// they call, on the manual's sample logbook and on the states of the data a user
// brings about), each in the room its edition's frame gives it. Each opens inside
// that room, and its buttons and entries are in sight, or reached by scrolling its
// contents; the windows whose contents scroll there are named above with the
// reason, and a window that scrolls unnamed fails, as one named that no longer
// does. Every form opens with the focus on its first field, in sight; in a form
// whose contents scroll, a refusal (as a field is left, and at OK once the user has
// gone down to it) gives the focus to the field refused, in sight, on whichever
// tab, while its box has taken the activation from the form as a window manager's
// does.
void NetbookScreenTest::everyWindowInSight_data()
{
    addEditions();
}

// Every window the walk reaches in the edition (the menus' and the panels'
// procedures, and every window they call, on the manual's sample logbook and on the
// states of the data a user brings about), each in the room the edition's frame
// gives it on this screen, told to `look` as it opens.
void shelltest::surveyEveryWindow(bool panels, const Look& look, const Afterwards& afterwards)
{
    // the room the edition's frame gives its windows on this screen
    QSize room;
    {
        test::Fixture fixture;
        const std::unique_ptr<shell::Frame> frame = startedFrame(panels);
        QVERIFY(frame);
        room = frame->area()->viewport()->size();
    }
    Survey sample;
    QList<Survey> surveys;
    QList<const DataState*> states{nullptr};
    for (const DataState& s : dataStates())
        states << &s;
    for (const DataState* state : states) {
        test::Fixture fixture;
        addSample();
        Driver driver(fixture, rules());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        driver.area().setGeometry(QRect(screen.topLeft(), room + (driver.area().size() - driver.area().viewport()->size())));
        QCOMPARE(driver.area().viewport()->size(), room);
        const Survey none;
        Walk filler(driver, none);
        driver.fill = [&filler](ui::FormWindow& f) {
            filler.typeAll(f, 9, f.procedureName());
            filler.ok(f, f.procedureName());
        };
        driver.whenReached = [&look, &driver](ui::Window& w) { look(w, driver); };
        if (!state && panels)
            for (const shell::Panel& p : shell::panels())
                if (ui::Window* w = driver.openInArea(QString::fromLatin1(p.name))) {
                    look(*w, driver);
                    w->subWindow()->close();
                }
        bringAbout(state, driver, sample);
        QList<const Survey*> earlier;
        for (const Survey& s : surveys)
            earlier << &s;
        surveys << discover(driver, state ? state->starts : startingProcedures(), earlier);
        if (!state)
            sample = surveys.first();
        if (afterwards) {
            driver.whenReached = {};
            afterwards(driver, surveys.last());
        }
    }
}

QString shelltest::firstSightProblem(ui::Window& w)
{
    QStringList wrong;
    // the window whole in its room, its title bar among it
    if (const QString outside = test::outsideItsRoom(w); !outside.isEmpty())
        wrong << outside;
    // the list a list window is read for: its captions and first rows, and in its
    // first column of text, or in the one that gives way to the figures beside it,
    // the first words of what it lists (rows or none)
    if (auto* list = qobject_cast<ui::ListWindow*>(&w)) {
        QTableView* view = list->list().tableView();
        if (view->isVisibleTo(&w) && !test::topLeftInSight(*view))
            wrong << QStringLiteral("its list is out of sight");
        const QHeaderView* header = view->horizontalHeader();
        const int words = 12 * view->fontMetrics().averageCharWidth();
        bool textSeen = false;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                continue;
            const bool text = !textSeen && view->model() && view->model()->rowCount() > 0
                && !view->model()->index(0, c).data().toString().trimmed().isEmpty()
                && !view->model()->index(0, c).data().toString().at(0).isDigit();
            textSeen = textSeen || text;
            if ((text || header->sectionResizeMode(c) == QHeaderView::Stretch) && header->sectionSize(c) < words)
                wrong << QStringLiteral("its column \"%1\" is %2 pixels wide, not a word of it shown")
                             .arg(header->model()->headerData(c, Qt::Horizontal).toString())
                             .arg(header->sectionSize(c));
        }
    }
    if (dynamic_cast<ui::FormWindow*>(&w)) {
        if (const QString problem = test::focusProblem(w, true); !problem.isEmpty())
            wrong << problem;
    } else if (const QString problem = test::focusNotInSight(w); !problem.isEmpty()) {
        wrong << problem;
    }
    return wrong.join(QStringLiteral("; "));
}

void NetbookScreenTest::everyWindowInSight()
{
    QFETCH(bool, panels);
    QMap<QString, test::Sight> sights;
    // every form opens with the focus on its first field, in sight: a space or Enter
    // typed as it opens presses no OK; every window shows at first sight what it
    // is for
    QMap<QString, QString> focus;
    int forms = 0;
    const auto look = [&sights, &focus, &forms](ui::Window& w, Driver& driver) {
        if (sights.contains(w.procedureName()))
            return;
        if (dynamic_cast<ui::FormWindow*>(&w)) {
            ++forms;
            const bool elsewhere = std::any_of(focusedElsewhere.begin(), focusedElsewhere.end(), [&](const auto& f) {
                return w.procedureName() == QLatin1String(f.first);
            });
            // one named may open on another field, but never on a button nor out of sight
            const QString problem = test::focusProblem(w, elsewhere);
            if (!problem.isEmpty())
                focus.insert(w.procedureName(), problem);
        }
        const auto note = [&focus, &w](const QString& problem) {
            if (!problem.isEmpty())
                focus.insert(w.procedureName(), QStringList{focus.value(w.procedureName()), problem}.join(u' ').trimmed());
        };
        note(firstSightProblem(w));
        const test::Sight sight = test::sightOf(w);
        sights.insert(w.procedureName(), sight);
        // where it scrolls, a refusal brings the field refused into sight
        if (auto* form = qobject_cast<ui::FormWindow*>(&w); form && sight.scrolls)
            note(test::refusalOutOfSight(*form, driver.fixture().port()));
    };
    // and so does a refusal at OK, once the user has gone down to OK: each date
    // entry of each form whose contents scroll given a date decades ahead, the form
    // reached again as the user reaches it, what its OK writes undone
    QSet<QString> triedAtOk;
    const auto atOk = [&sights, &focus, &triedAtOk](Driver& driver, const Survey& survey) {
        for (auto it = survey.pathTo.constBegin(); it != survey.pathTo.constEnd(); ++it) {
            const QString& procedure = it.key();
            if (triedAtOk.contains(procedure) || !sights.value(procedure).scrolls || !survey.forms.contains(procedure))
                continue;
            triedAtOk << procedure;
            int next = 0;
            for (bool again = true; again;) {
                again = false;
                const db::Transaction undone;
                driver.reach(it.value(), [&](ui::Window& w) {
                    auto* form = qobject_cast<ui::FormWindow*>(&w);
                    if (!form || w.procedureName() != procedure)
                        return;
                    const QList<int> dates = test::dateEntries(*form);
                    for (; next < dates.size(); ++next) {
                        driver.okFollowers = true;
                        const test::RefusalAtOk refusal =
                            test::refusalAtOkOutOfSight(*form, dates[next], driver.fixture().port());
                        driver.okFollowers = false;
                        if (!refusal.wrong.isEmpty())
                            focus.insert(procedure, QStringList{focus.value(procedure), refusal.wrong}.join(u' ').trimmed());
                        if (refusal.taken) {
                            again = ++next < dates.size();   // reached again for the next
                            return;
                        }
                    }
                });
            }
        }
    };
    surveyEveryWindow(panels, look, atOk);
    qInfo().noquote() << "refusals at OK tried in" << triedAtOk.size() << "forms whose contents scroll";

    QStringList problems, scrolling;
    for (auto it = focus.constBegin(); it != focus.constEnd(); ++it)
        problems << QStringLiteral("%1: %2").arg(it.key(), it.value());
    for (auto it = sights.constBegin(); it != sights.constEnd(); ++it) {
        const test::Sight& s = it.value();
        if (!s.outside.isEmpty())
            problems << QStringLiteral("%1: out of sight: %2").arg(it.key(), s.outside.join(QStringLiteral("; ")));
        if (s.scrolls) {
            scrolling << QStringLiteral("%1 needs %2x%3, has %4x%5: %6")
                             .arg(it.key())
                             .arg(s.needs.width())
                             .arg(s.needs.height())
                             .arg(s.has.width())
                             .arg(s.has.height())
                             .arg(s.scrolled.join(QStringLiteral(", ")));
            if (!named(it.key()))
                problems << QStringLiteral("%1: its contents scroll, to %2").arg(it.key(), s.scrolled.join(QStringLiteral(", ")));
        } else if (named(it.key())) {
            problems << QStringLiteral("%1: fits now, to take off the list of windows that scroll").arg(it.key());
        }
    }
    qInfo().noquote() << sights.size() << "windows," << forms << "of them forms; their contents scroll in"
                      << scrolling.size() << "of them:";
    for (const QString& w : scrolling)
        qInfo().noquote() << "   " << w;
    for (const QString& p : problems)
        qWarning().noquote() << p;
    QVERIFY2(sights.size() > 100, qPrintable(QString::number(sights.size())));
    QVERIFY2(forms > 50, qPrintable(QString::number(forms)));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 windows out of sight, scrolling unnamed or focused "
                                                           "elsewhere than on their first field, above")
                                                .arg(problems.size())));
}

void FirstSightTest::everyWindowAtFirstSight_data()
{
    addEditions();
}

// Every window the program opens, in both editions, at first sight in the least
// room the screen gives it: whole in its room, title bar included, the list a list
// window is read for in sight with the first words of what it lists, the focus on
// a control in sight (a form's on one of its fields). What does not fit scrolls
// there, by the windows' one rule (window_placement.h).
void FirstSightTest::everyWindowAtFirstSight()
{
    QFETCH(bool, panels);
    QMap<QString, QString> problems;
    surveyEveryWindow(panels, [&problems](ui::Window& w, Driver&) {
        if (problems.contains(w.procedureName()))
            return;
        problems.insert(w.procedureName(), firstSightProblem(w));
    });
    QStringList wrong;
    for (auto it = problems.constBegin(); it != problems.constEnd(); ++it)
        if (!it.value().isEmpty())
            wrong << QStringLiteral("%1: %2").arg(it.key(), it.value());
    qInfo().noquote() << problems.size() << "windows at first sight";
    for (const QString& p : wrong)
        qWarning().noquote() << p;
    QVERIFY2(problems.size() > 100, qPrintable(QString::number(problems.size())));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 windows, above").arg(wrong.size())));
}

// Every list of every window keeps the row the user highlighted, and every button
// that acts on the highlighted row acts on that row.
//
// The windows are taken from the program itself: every procedure the menus and
// the panels start (both editions: the menu entry, and the button of the panel
// that holds it), opened in the frame's area as the user opens it; the windows of
// the voyage under way once the user has brought one about; and every window one
// of them calls that shows a list (a form's lines, a pick list, the waypoints a
// route copies into, a voyage's detail), walked where it is first reached. Every
// list of a window is taken from its widgets: every item view, the browse lists
// and the trees, tables and lists a window draws by hand, on every tab of a list
// that has tabs. On the manual's sample logbook, with files attached to a
// waterway, a place and a voyage as the user attaches them, and the sample's
// voyage copied whole twice (so that the voyage queries find three), each list
// with fewer than three rows gets rows as the user adds them (its insert request,
// or the buttons beside it, a record picked where the window lists what a choice
// finds), each under the row its owner's list highlights, else copies of a row it
// shows, or, while it shows none, of a stored row of its table put in its range. A
// list still short fails the test unless it is named with the reason. Then row 2
// of each list, counted from its first row, is highlighted, an owner's before its
// panels' (so row 2 of each panel under row 2 of its owner).
//
// With those rows highlighted, and highlighted again before each step: another
// window of the frame is brought to the front and this one again; another program,
// and this window again; each button that calls another window is pressed with
// whatever opens over the window (a form, a pick list, a listing) closed untouched,
// and pressed twice more with each pick list answered with the record it opens on
// (the value the window holds) and each form opened on a record confirmed
// untouched; a button that calls no window (a period's, a filter's, "Copiar") is
// pressed twice, as the user presses it again. After each, every list still
// highlights the record it did: the range a list lists may move with the first
// press of a button, never with a second one that chooses the same, nor with a
// window cancelled. Then each button that acts on the highlighted row of a list: a
// change opens the form on that very record, cancelled and then confirmed
// untouched; a delete asks before anything goes (answered No) and the question
// names the row as the list showed it. The rows the test expects are the records
// it read from the lists itself as it highlighted them (the texts of the row, for
// a list drawn by hand), and the names are the texts it read in their cells.
//
// A check of a list with no row highlighted would check nothing: before each
// button, and before the row buttons, every list highlighted as the buttons began
// (a panel while its owner highlights the same row) must have its row 2 again, or
// the test fails naming the step that emptied it. A pick list that narrows what
// the window lists (a filter, a tab's object) is answered as a user answers it,
// with a record the lists have rows for: the record it opens on, else the next of
// its rows in turn. What the sample lacks for that (places on a waterway, a kind
// of problem with incidents enough, a leg fitted now with its works and expenses)
// is added as the user records it.
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "walk_sample.h"

#include "shell/menu_kelni.h"
#include "shell/panels.h"

#include "data/dictionary.h"
#include "data/globals.h"
#include "platform/db/file_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace test::walk;
using namespace shelltest;

namespace {

// How an edition opens a window of the frame: the menus by the procedure, the
// panels by the button of the panel that holds it.
struct Opening {
    QString procedure;
    QString panel;    // empty: the menu edition
    QString button;
    // the state of the data the user brings about first (none: the sample logbook)
    const DataState* state = nullptr;
};

// A state of the data some windows open only in (the voyage under way's), with the
// windows of the menus and panels that show it: the windows of the window chain of
// the voyage under way are walked where they have lists, between legs.
const char* const kStateWithLists = "a voyage between legs";

QList<Opening> openings()
{
    QList<Opening> all;
    for (const QString& procedure : startingProcedures()) {
        bool inMenus = false;
        for (const shell::MenuEntry& e : shell::menuEntries())
            inMenus = inMenus || (e.procedure && procedure == QLatin1String(e.procedure));
        if (inMenus)
            all << Opening{procedure, {}, {}};
        for (const shell::Panel& p : shell::panels())
            for (const shell::PanelButton& b : p.buttons)
                if (b.action == shell::PanelAction::Open && b.procedure && procedure == QLatin1String(b.procedure)) {
                    all << Opening{procedure, QString::fromLatin1(p.name), QString::fromUtf8(b.caption)};
                    break;
                }
    }
    // the windows a state shows, once it is brought about: last, as it stays
    for (const DataState& state : dataStates()) {
        if (qstrcmp(state.name, kStateWithLists) != 0)
            continue;
        const qsizetype sampleOnes = all.size();
        for (qsizetype i = 0; i < sampleOnes; ++i)
            if (state.starts.contains(all[i].procedure)) {
                all << all[i];
                all.last().state = &state;
            }
    }
    return all;
}

// Opens a procedure's window in `area` as its edition does; null when none opened there.
ui::Window* openIn(QMdiArea& area, const Opening& o)
{
    const QList<QMdiSubWindow*> before = area.subWindowList();
    GLOBALREQUEST = 0;
    QMdiSubWindow* panel = nullptr;
    if (o.panel.isEmpty()) {
        ui::startProcedure(o.procedure, &area);
    } else {
        ui::startProcedure(o.panel, &area);
        for (QMdiSubWindow* sub : area.subWindowList())
            if (!before.contains(sub) && sub->widget()->objectName() == o.panel)
                panel = sub;
        if (!panel)
            return nullptr;
        QApplication::setActiveWindow(&area);
        area.setActiveSubWindow(panel);
        QAbstractButton* b = test::button(*panel->widget(), o.button);
        if (!b)
            return nullptr;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    test::runQueuedWork();
    // the procedure's window, or the window it opened in the frame (the voyage under
    // way's opens the one of its state)
    ui::Window* opened = nullptr;
    for (QMdiSubWindow* sub : area.subWindowList())
        if (!before.contains(sub) && sub != panel && (!opened || sub->widget()->objectName() == o.procedure))
            opened = qobject_cast<ui::Window*>(sub->widget());
    if (panel)
        panel->close();
    if (opened) {
        QApplication::setActiveWindow(&area);
        area.setActiveSubWindow(opened->subWindow());
        test::runQueuedWork();
    }
    return opened;
}

// A list of a window as the user sees it: a browse list, or a list the window draws
// by hand (a tree, a table or a list of items: any other item view).
struct Listed {
    QPointer<ui::BrowseList> browse;
    QPointer<QAbstractItemView> view;

    QWidget* widget() const { return browse ? static_cast<QWidget*>(browse) : view.data(); }
    bool alive() const { return widget() != nullptr; }
    int rows() const
    {
        if (browse)
            return browse->rowCount();
        return view && view->model() ? view->model()->rowCount() : 0;
    }
    int current() const
    {
        if (browse)
            return browse->currentIndex();
        return view && view->selectionModel() && view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    }
    // The texts of a row's columns in sight, those not blank, as the user reads them.
    QString rowText(int row) const
    {
        QStringList cells;
        if (browse) {
            for (int c = 0; c < browse->columns().size(); ++c)
                if (browse->columns()[c].width > 0 && !browse->cellText(row, c).trimmed().isEmpty())
                    cells << browse->cellText(row, c).trimmed();
        } else if (view && view->model() && row >= 0 && row < view->model()->rowCount()) {
            const auto* tree = qobject_cast<const QTreeView*>(view.data());
            const auto* table = qobject_cast<const QTableView*>(view.data());
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                if ((tree && tree->isColumnHidden(c)) || (table && table->isColumnHidden(c)))
                    continue;
                const QString text = view->model()->index(row, c).data().toString().trimmed();
                if (!text.isEmpty())
                    cells << text;
            }
        }
        return cells.join(QStringLiteral(" - "));
    }
    // The stored record highlighted (a browse list's), 0 for a list drawn by hand.
    qint64 record() const { return browse ? browse->highlightedRowid() : 0; }
    void click(int row) const
    {
        if (browse)
            test::clickRow(*browse, row);
        else if (view)
            test::clickRow(*view, row);
    }
    // A list with tabs: its tab bar (none: no tabs).
    QTabBar* tabs() const
    {
        QTabBar* bar = browse ? browse->findChild<QTabBar*>() : nullptr;
        return bar && bar->count() > 1 ? bar : nullptr;
    }
};

// The lists of a window, the window's own first (its panels follow its row), then
// every other browse list, then every list it draws by hand; not the lists of its
// drop lists, which offer values, not rows.
QList<Listed> listsOf(ui::Window& w)
{
    QList<Listed> lists;
    if (auto* l = qobject_cast<ui::ListWindow*>(&w))
        lists << Listed{&l->list(), nullptr};
    for (ui::BrowseList* l : w.findChildren<ui::BrowseList*>())
        if (std::none_of(lists.cbegin(), lists.cend(), [l](const Listed& e) { return e.browse == l; }))
            lists << Listed{l, nullptr};
    for (QAbstractItemView* v : w.findChildren<QAbstractItemView*>()) {
        bool own = v->window() == w.window();
        for (QWidget* p = v->parentWidget(); own && p && p != &w; p = p->parentWidget())
            own = !qobject_cast<ui::BrowseList*>(p) && !qobject_cast<QComboBox*>(p);
        // a header is its list's, not a list
        if (own && !qobject_cast<QHeaderView*>(v))
            lists << Listed{nullptr, v};
    }
    return lists;
}

// Where the user adds a row to a list: its panel, or the window.
QWidget* scopeOf(ui::Window& w, QWidget* list)
{
    for (QWidget* p = list->parentWidget(); p && p != &w; p = p->parentWidget())
        if (qobject_cast<ui::ListPanel*>(p))
            return p;
    return &w;
}

// A list's name in the test's account: the window's procedure and the list's
// table (a list drawn by hand: its kind), numbered when two lists of a window show
// one table.
QStringList namesOf(const QString& procedure, const QList<Listed>& lists)
{
    QStringList names;
    for (const Listed& l : lists) {
        const QString base = procedure + QLatin1Char('/')
                             + (l.browse ? l.browse->table().label() : QString::fromLatin1(l.view->metaObject()->className()));
        QString name = base;
        for (int n = 2; names.contains(name); ++n)
            name = base + QLatin1Char('#') + QString::number(n);
        names << name;
    }
    return names;
}

// Row 2 of a list, counted from its first row, where Home takes the user: a list
// kept on a row further down (a wider period keeps the row a narrower one
// highlighted) would count from there otherwise.
void highlightSecondRow(ui::BrowseList& list)
{
    if (list.rowCount() > 0)
        list.top();
    list.setCurrentIndex(1);
}

// The buffer's record made a record of its own where a unique key would refuse
// it as a twin of the one it was copied from (the `copy`-th copy).
void makeItsOwn(db::Table& table, int copy)
{
    for (db::Key* key : table.keys()) {
        if (!key->isUnique() || key == table.autoNumberKey())
            continue;
        db::Field* last = key->components().last().field;
        if (last->isText())
            last->setText(last->text().left(qMax(0, last->bytes() - 3)) + QStringLiteral(" %1").arg(copy + 2));
        else
            last->setNumber(last->number() + db::Dec(700 + copy));
    }
}

// The copy named apart in the list's first text column that its range does not
// hold to, so that the user, and a delete's question, tell it from the record it
// was copied from.
void nameTheCopy(ui::BrowseList& list, int copy)
{
    QSet<const db::Field*> ranged;
    for (const auto& [field, source] : list.view().rangeStarts())
        ranged.insert(field);
    for (const ui::Column& c : list.columns())
        if (c.width > 0 && c.field && c.field->table() == &list.table() && c.field->isText()
            && !ranged.contains(c.field)) {
            c.field->setText(c.field->text().left(qMax(0, c.field->bytes() - 4)) + QStringLiteral(" c%1").arg(copy + 2));
            return;
        }
}

// The buffer's copy added to the list's table, named apart where its rules let
// it (a name that names another record by its name stays as it was).
bool insertNamedApart(ui::BrowseList& list, int copy)
{
    db::Table& table = list.table();
    const db::Record asCopied = table.save();
    nameTheCopy(list, copy);
    if (table.access().TryInsert() == sys::Benign)
        return true;
    table.restore(asCopied);
    return table.access().TryInsert() == sys::Benign;
}

// Rows enough in a list the user's own buttons left short (a list without an
// insert of its own, a listing of what other windows write): copies of a row the
// list shows, so each falls in the list's range and under its owner's row, each
// made its own record where a unique key would refuse it. A list added later is
// reached so without a word here.
void copyShownRows(ui::Window& w, ui::BrowseList& list)
{
    const ui::InRecordsOf in(&w);
    db::Table& table = list.table();
    for (int copy = 0; list.rowCount() > 0 && list.rowCount() < 3 && copy < 3; ++copy) {
        list.setCurrentIndex(0);
        makeItsOwn(table, copy);
        if (!insertNamedApart(list, copy))
            return;
        list.refresh();
    }
}

// A list the user's buttons left empty, whose rows other windows make (the places
// on a waterway, made in the places' form; the works of one supplier): a stored
// row of its table copied into the list's range, each field the list's conditions
// range over set to the value its rows begin at (an equal's value before a range's
// end). What the list's own filter leaves out stays out, and a table with no row
// at all gives none: the list is then named among those without rows.
void copyStoredRowInto(ui::Window& w, ui::BrowseList& list)
{
    const ui::InRecordsOf in(&w);
    db::Table& table = list.table();
    QList<db::Record> stored;
    db::FileManager& access = table.access();
    access.SetRecordOrder();
    while (stored.size() < 5 && access.TryNext() == sys::Benign)
        stored << table.save();
    const QList<std::pair<db::Field*, const db::Field*>> starts = list.view().rangeStarts();
    for (int copy = 0; copy < stored.size() && list.rowCount() == 0; ++copy) {
        table.restore(stored[copy]);
        makeItsOwn(table, 10 + copy);
        QSet<const db::Field*> set;
        for (const auto& [field, source] : starts) {
            if (field->table() != &table || !source || set.contains(field))
                continue;
            if (source->isText())
                field->setText(source->text());
            else
                field->setNumber(source->number());
            set.insert(field);
        }
        if (!insertNamedApart(list, 10 + copy))
            continue;
        list.refresh();
    }
}

// The windows where a user attaches files to a record, and the button there that
// opens them: the sample attaches none.
struct Attaching {
    const char* start;
    const char* button;
};
const Attaching kAttachings[] = {
    {"BrowseRios", "Ver Cartas/Mapas"},
    {"BrowseLugares", "Imágenes y textos"},
    {"BrowseViajesCab", "Fotos y notas"},
};

// The rows a list holds in its range, also those below the page it has room for.
qint64 rowsHeld(const Listed& list)
{
    if (!list.browse || list.rows() >= 3)
        return list.rows();
    const QList<db::Record> kept = list.browse->view().saveBuffers();
    const qint64 rows = list.browse->view().count();
    list.browse->view().restoreBuffers(kept);
    return rows;
}

QString readAs(const QAbstractButton* b)
{
    return QString(b->text()).remove(QLatin1Char('&')).trimmed();
}

bool readsAsDelete(const QAbstractButton* b)
{
    const QString c = readAs(b);
    return c == QLatin1String("Eliminar") || c == QLatin1String("Borrar");
}

bool readsAsChange(const QAbstractButton* b)
{
    const QString c = readAs(b);
    return c == QLatin1String("Cambiar") || c == QLatin1String("Ver/Cambiar");
}

// The buttons that end the window on purpose, each with why.
const QHash<QString, QString> kEndTheWindow = {
    {QStringLiteral("Seleccionar para trabajar"), QStringLiteral("the boat made current closes the former boat's windows")},
    {QStringLiteral("Cerrar"), QStringLiteral("closes the window")},
    {QStringLiteral("Salir"), QStringLiteral("closes the window")},
    {QStringLiteral("Cancelar"), QStringLiteral("closes the window")},
    {QStringLiteral("Agregar nuevo tramo / Finalizar travesía"),
     QStringLiteral("the voyage under way goes on to its next leg or its end, in the window of that step")},
    {QStringLiteral("Imprimir bitácora"),
     QStringLiteral("a voyage's logbook entries close once its logbook is printed: the window's work is done")},
};

// The lists the test cannot give three rows, each with why. A list left short
// and not named here fails the test, and so does one named here that has its
// rows: none is left out unseen. A list on another tab than the one it opens on
// is named with the tab.
const QHash<QString, QString> kListsWithoutRows = {
    {QStringLiteral("BrowseViajesProx/VIAJESDET"),
     QStringLiteral("a planned voyage has no logbook entries: the window keeps their box hidden")},
    {QStringLiteral("VerDetaViajesCabxLug/QTreeWidget"), QStringLiteral("the voyage whose detail it is: one row")},
    {QStringLiteral("VerDetaViajesCab/VIAJESCAB"),
     QStringLiteral("the voyage whose detail it is, reached from the voyages on a waterway: one row")},
    {QStringLiteral("UpdateEquipamiento (new)/RELEQICI"),
     QStringLiteral("a new item's expense concepts show once it is saved: they are tied to a written item")},
    {QStringLiteral("UpdateViajesDet (new)/VIAJESFOT"),
     QStringLiteral("a new logbook entry's files show once it is saved: they are known by its moment")},
};

// The lists that show a value of the window rather than rows to act on, each
// with why: the test walks them as the controls they are, not as lists.
const QHash<QString, QString> kValueLists = {
    {QStringLiteral("resguardo/QListWidget"),
     QStringLiteral("the folders a backup may go to: the one highlighted is the drive letter typed beside it, "
                    "and choosing another folder chooses it")},
};

// The openings of the menus and panels that open no window of their own in the
// frame's area, each with why.
const QHash<QString, QString> kOpensNoWindowHere = {
    {QStringLiteral("ListadodelBarco"), QStringLiteral("prints the boat's documentation: reports, no window")},
    {QStringLiteral("NuevoTrabajoWindow"),
     QStringLiteral("new works one after another, each in a form called over the frame (its lines' lists are "
                    "walked where the works' windows call the form)")},
    {QStringLiteral("NuevoGastoWindow"),
     QStringLiteral("new expenses one after another, each in a form called over the frame")},
    {QStringLiteral("VentanaTraveActual"),
     QStringLiteral("with no voyage under way it asks, over the frame, which voyage to begin: the window of the "
                    "voyage under way is walked between legs")},
};

// What a user does in a window before its buttons do what they are for, which the
// test cannot guess from the window, each with why.
struct WindowPreparation {
    const char* window;
    const char* why;
    std::function<void(ui::Window&, Driver&)> prepare;
};

// A value typed into a window's entry named `name`, as the user types it.
void typeInto(ui::Window& w, const char* name, const QString& text)
{
    auto* entry = w.findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!entry)
        return;
    entry->setFocus();
    entry->selectAll();
    test::typeText(entry, text);
    QTest::keyClick(entry, Qt::Key_Tab);
}

const QList<WindowPreparation>& preparations()
{
    // what a voyage query finds once a crew member or a place is chosen
    const auto chooseTheFirst = [](ui::Window& w, Driver&) { typeInto(w, "chosen", QStringLiteral("1")); };
    static const QList<WindowPreparation> all{
        {"BrowseTravxLug", "the voyages to a place list once one is chosen: the sample's first, typed",
         chooseTheFirst},
        {"BrowseTravxTripulante", "the voyages of a crew member list once one is chosen: the sample's first, typed",
         chooseTheFirst},
        {"CopiarDerrotero",
         "\"Copiar\" copies only once a route to copy from and a run of its waypoints are given: the first "
         "route offered that has waypoints, its first waypoint, after none",
         [](ui::Window& w, Driver&) {
             auto* source = w.findChild<QAbstractButton*>(QStringLiteral("pickSource"));
             auto* listed = w.findChild<ui::BrowseList*>(QStringLiteral("sourceWaypoints"));
             // the pick list answered by the walk, one route after another, until one is taken
             for (int attempt = 0; source && listed && listed->isEmpty() && attempt < 12; ++attempt) {
                 source->click();
                 test::runQueuedWork();
             }
             typeInto(w, "fromOrder", QStringLiteral("1"));
             typeInto(w, "toOrder", QStringLiteral("1"));
             typeInto(w, "afterOrder", QStringLiteral("0"));
         }},
    };
    return all;
}

// How the test names an opening in its lists of exceptions: the procedure, and the
// state of the data it is opened in.
QString keyOf(const Opening& o)
{
    return o.state ? o.procedure + QStringLiteral(", ") + QString::fromLatin1(o.state->name) : o.procedure;
}

const QString kQuestion = QStringLiteral("¿ Está seguro que desea eliminar el registro seleccionado?");

// A row the test highlighted: the record, and the list's cells as it showed them.
struct Highlight {
    Listed list;
    QString name;
    qint64 rowid = 0;
    QString shown;
};

// Whether the list still highlights the row: its record, or (a list drawn by hand)
// a row that reads as it did.
bool stillOn(const Highlight& h)
{
    if (h.list.browse)
        return h.list.record() == h.rowid;
    return h.list.current() >= 0 && h.list.rowText(h.list.current()) == h.shown;
}

// Whether the row is still in the list at all (its record not gone).
bool stillListed(const Highlight& h)
{
    if (h.list.browse) {
        const QList<db::Record> kept = h.list.browse->view().saveBuffers();
        db::View::Row row;
        const bool there = h.list.browse->view().rowWithId(h.rowid, &row);
        h.list.browse->view().restoreBuffers(kept);
        return there;
    }
    for (int r = 0; r < h.list.rows(); ++r)
        if (h.list.rowText(r) == h.shown)
            return true;
    return false;
}

// The sample's voyage copied whole, with every record of every table that names
// it, as another voyage of the same boat (described apart): the voyage queries
// find three voyages of one crew, to the same places, as a user who sails the same
// trip again records them.
void copyVoyage(qint32 voyage, int copy)
{
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    QCOMPARE(Access::VIAJESCAB.TryFetch(VCB::PORVIAJE), sys::Benign);
    VCB::CODIDENTVIAJE = 0;   // the next free number
    VCB::DESCRIPCION = VCB::DESCRIPCION.get().trimmed() + QStringLiteral(" (%1)").arg(copy);
    QCOMPARE(Access::VIAJESCAB.TryInsert(), sys::Benign);
    const qint64 copied = VCB::CODIDENTVIAJE.get();
    QVERIFY(copied != voyage);
    for (db::Table* t : db::Table::all()) {
        if (t == &VIAJESCAB || t->isAlias() || t->isTextFile())
            continue;
        db::Field* link = nullptr;
        for (db::Field* f : t->fields())
            if (f->name() == QLatin1String("CODIDENTVIAJE"))
                link = f;
        if (!link)
            continue;
        QList<db::Record> rows;
        t->access().SetRecordOrder();
        while (t->access().TryNext() == sys::Benign)
            if (link->number() == db::Dec(voyage))
                rows << t->save();
        for (const db::Record& r : rows) {
            t->restore(r);
            link->setNumber(db::Dec(copied));
            if (db::Key* own = t->autoNumberKey())
                own->components().first().field->clear();
            QCOMPARE(t->access().TryInsert(), sys::Benign);
        }
    }
}

// The sample's voyage given a third leg (back to where it began) and a third
// person on board, as the user records them.
void addThirdLegAndPerson(qint32 voyage)
{
    VIAJESTRA.clear();
    QList<db::Record> legs;
    Access::VIAJESTRA.SetRecordOrder();
    while (Access::VIAJESTRA.TryNext() == sys::Benign)
        if (VIA::CODIDENTVIAJE.get() == voyage)
            legs << VIAJESTRA.save();
    QVERIFY(!legs.isEmpty());
    VIAJESTRA.restore(legs.last());
    VIA::FECHAPARTIDA = VIA::FECHAPARTIDA.get() + 1;
    VIA::FECHALLEGADA = VIA::FECHALLEGADA.get() + 1;
    VIA::CODLUGPARTIDA = VIA::CODLUGDESTINO.get();
    VIA::CODLUGDESTINO = 1;
    QCOMPARE(Access::VIAJESTRA.TryInsert(), sys::Benign);
    // a person of the crew pool as the others are, by another name
    TRIPULANTES.clear();
    TRI::CODIDENTTRIPU = 2;
    QCOMPARE(Access::TRIPULANTES.TryFetch(TRI::PORCODIGO), sys::Benign);
    TRI::CODIDENTTRIPU = 0;
    TRI::APEYNOMBRE = QStringLiteral("Ferreyra Ana");
    makeItsOwn(TRIPULANTES, 0);
    QCOMPARE(Access::TRIPULANTES.TryInsert(), sys::Benign);
    // on board as the last of the crew is, in the same position
    VIAJESPASA.clear();
    Access::VIAJESPASA.SetRecordOrder();
    db::Record last;
    while (Access::VIAJESPASA.TryNext() == sys::Benign)
        if (PAS::CODIDENTVIAJE.get() == voyage)
            last = VIAJESPASA.save();
    QVERIFY(!last.isEmpty());
    VIAJESPASA.restore(last);
    PAS::CODIDENTTRIPU = TRI::CODIDENTTRIPU.get();
    QCOMPARE(Access::VIAJESPASA.TryInsert(), sys::Benign);
}

// What the filters a user sets over the sample find (a waterway, a kind of
// problem, a leg), as the user records it: the sample's places on a waterway, so
// that the places of a waterway, its voyages and the voyages to its places are
// listed; the noise of the alternator heard twice more, so that one kind of
// problem has incidents enough to list; and a leg fitted in place of the one taken
// off, with works and expenses of its own, so that a leg the pick lists offer (the
// installed ones) has them.
void addWhatTheFiltersFind()
{
    PATAS.clear();
    Access::PATAS.SetRecordOrder();
    QCOMPARE(Access::PATAS.TryNext(), sys::Benign);
    PAT::CODIDENTPAT = 0;   // the next free number
    PAT::FECINSTALA = PAT::FECBAJA.get();
    PAT::FECBAJA = 0;
    PAT::MARCA = QStringLiteral("Mercruiser");
    QCOMPARE(Access::PATAS.TryInsert(), sys::Benign);
    const qint32 leg = qint32(PAT::CODIDENTPAT.get());
    const qint32 engine = qint32(PAT::CODIDENTMOT.get());
    const qint32 fitted = qint32(PAT::FECINSTALA.get());
    for (int n = 1; n <= 2; ++n) {
        TRABAJOS.clear();
        Access::TRABAJOS.SetRecordOrder();
        QCOMPARE(Access::TRABAJOS.TryNext(), sys::Benign);
        TRA::NROREGTRA = 0;
        TRA::CODIDENTMOT = engine;
        TRA::CODIDENTPAT = leg;
        TRA::CODIDENTSEC = 0;
        TRA::CODIDENTACC = 0;
        TRA::CODIDENTPAR = 0;
        TRA::CODIDENTEQUIP = 0;
        TRA::CODIDENTSECTO = 0;
        TRA::FECHA = fitted + n;
        TRA::DESCRIPCION = QStringLiteral("Revisión de la pata nueva %1").arg(n);
        QCOMPARE(Access::TRABAJOS.TryInsert(), sys::Benign);
        GASTOS.clear();
        GSA::CODIDENT = 1;
        GSA::CODIDENTMOT = engine;
        GSA::CODIDENTPAT = leg;
        GSA::FECHA = fitted + n;
        GSA::DESCRIPCION = QStringLiteral("Ánodo de la pata nueva %1").arg(n);
        GSA::PRECIO = db::Dec(1500 * n);
        QCOMPARE(Access::GASTOS.TryInsert(), sys::Benign);
    }

    RIOS.clear();
    RIO::NOMBRE = QStringLiteral("Río de la Plata");
    RIO::TIPO = "R";
    QCOMPARE(Access::RIOS.Insert(), sys::Benign);
    const qint32 river = qint32(RIO::CODIDENTRIO.get());
    QList<db::Record> places;
    Access::LUGARES.SetRecordOrder();
    while (Access::LUGARES.TryNext() == sys::Benign)
        places << LUGARES.save();
    QVERIFY(places.size() >= 3);
    for (const db::Record& place : std::as_const(places)) {
        LUGARES.restore(place);
        QCOMPARE(Access::LUGARES.TryFetch(LUG::PORCODIGO), sys::Benign);
        LUG::CODIDENTRIO = river;
        QCOMPARE(Access::LUGARES.Update(test::versionNow(Access::LUGARES)), sys::Benign);
    }
    db::Record noise;
    Access::DETPROBL.SetRecordOrder();
    while (Access::DETPROBL.TryNext() == sys::Benign)
        if (DPB::FECSOLU.get() == 0)
            noise = DETPROBL.save();
    QVERIFY(!noise.isEmpty());
    for (int again = 1; again <= 2; ++again) {
        DETPROBL.restore(noise);
        DPB::NROIDREPR = 0;   // the next free number
        DPB::FECHA = DPB::FECHA.get() + again;
        QCOMPARE(Access::DETPROBL.TryInsert(), sys::Benign);
    }
}

} // namespace

class ListsKeepTheirRowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyListOfEveryWindow_data();
    void everyListOfEveryWindow();
    void everyListWasCovered();
    void cleanupTestCase();

private:
    // Rows enough in every list of the window, added as the user adds them.
    void fillLists(const Opening& o);
    // Rows enough in the lists of a window on the tabs they stand on: added as the
    // user adds them (through the walk), else copies. `throughEveryButton`: a row
    // also added with the window's other buttons, as the window is opened afresh
    // after (one of them may close it).
    void fillListsOf(ui::Window& w, Driver& driver, bool throughEveryButton = false);
    // A list a window draws by hand of what a choice finds (the voyages of a place)
    // given rows as the user gets them.
    void fillDrawnLists(ui::Window& w);
    // A choice made in the window as the user makes it until the list has `rows`
    // rows: each option in sight chosen, each button that calls a window pressed
    // again and again, the walk answering each pick list with another record.
    void chooseUntilListed(ui::Window& w, const Listed& list, int rows = 1);
    // The file picker answers with a picture of its own each time it is asked for
    // a file to open (a voyage's photo, a place's, a waterway's chart).
    void choosePictures();
    // What the sample lacks for every list to have rows, made as the user makes
    // it: three files attached to the first record of each window of kAttachings,
    // three works loaded for the pending incident, the voyage twice more.
    void addWhatTheSampleLacks();
    // Row 2 of each list highlighted (each panel's under its owner's row 2).
    // `account`: whether a list short of rows is noted.
    QList<Highlight> highlight(ui::Window& w, const QString& procedure, bool account);
    // Whether every list still highlights its record after `step`.
    void expectKept(ui::Window& w, const QList<Highlight>& rows, const QString& step);
    // Whether every list highlighted before (`before`) still has a row to
    // highlight in `now`, after `step`: a list a step emptied would leave every
    // later step with nothing to check, so the step that emptied it is named.
    void expectRows(ui::Window& w, const QList<Highlight>& before, const QList<Highlight>& now, const QString& step);
    // The lists of `before` in sight that `now` has no second row of.
    QList<Highlight> emptiedBy(ui::Window& w, const QList<Highlight>& before, const QList<Highlight>& now);
    // Every list of the window, on each tab of the lists with tabs, through every
    // step the window offers (the header says which). `other`: a window of the
    // frame to bring to the front meanwhile (none: a window called over another).
    void walkWindow(ui::Window& w, const QString& procedure, ui::Window* other);
    void pressButtons(ui::Window& w, const QString& procedure, QList<Highlight>& rows);
    void pressRowButtons(ui::Window& w, const QString& procedure, QList<Highlight>& rows);
    // A window called while the test presses buttons.
    void calledShown(ui::Window* called);
    // Presses a button of a window, its tab in front, with the window's records.
    void press(ui::Window& w, QAbstractButton* b);
    // What the user does in the window before its buttons do what they are for.
    void prepare(ui::Window& w, const QString& procedure);

    std::unique_ptr<test::Fixture> fixture_;
    QList<Opening> openings_;
    QMap<QString, int> covered_;   // list -> how often its highlighted row was kept through a step
    QMap<QString, QString> few_;   // list -> why it was not
    const DataState* stateBrought_ = nullptr;   // the data stand so from then on
    int pictures_ = 0;
    // The sample's boat, current again before each window: a form the test
    // confirmed in another window may have made another boat current.
    qint64 sampleBoat_ = 0;
    QString sampleBoatName_;

    // While the test presses buttons: the walk that fills lists in (the windows it
    // opens meanwhile are its own), how the windows called are answered, and how
    // deep in called windows the test stands.
    Driver* driver_ = nullptr;
    Walk* filler_ = nullptr;
    bool filling_ = false;
    enum class Answer { Cancel, AsHeld };
    Answer answer_ = Answer::Cancel;
    // A pick list answered as held takes the row it opens on, or, while a choice
    // that keeps the window's rows is looked for, this row from its first (and it
    // tells how many it offered).
    int pickRow_ = 0;
    int pickRows_ = 0;
    QSet<QString> reportedEmpty_;   // lists named as emptied in the window's walk
    int depth_ = 0;
    QSet<QString> walkedCalled_;   // called windows whose lists were walked
    QString pass_;   // the tab of a list with tabs the walk shows, as the lists are named
    QStringList problems_;
    // Called windows as they open while the test presses buttons: each one counted
    // and closed untouched (a form's record, if one, noted first).
    int called_ = 0;
    qint64 formRow_ = 0;
    const db::Table* formTable_ = nullptr;

    // Every button of a form that opens a pick list: a record other than the first
    // picked with it (the next one, where the list refuses it), and the list opened
    // again must highlight the record the form holds then: the one picked, or, where
    // the form refused it, what it held before, or, where it holds none, the list's
    // first row.
    void checkPickLists(ui::FormWindow& form);
    enum class Pick { Untouched, ChooseSecond, Reopened };
    Pick pick_ = Pick::Untouched;
    bool inForm_ = false;
    QString pickList_;
    const ui::Lookup* pickLookup_ = nullptr;   // the form's lookup the button belongs to, if any
    qint64 firstOpenedOn_ = 0;
    QString firstOpenedText_;
    qint64 firstRow_ = 0;   // the first row of the list as it opened
    qint64 picked_ = 0;
    QString pickedText_;
    QString pickedValue_;   // what the lookup takes from the record picked
    bool pickTaken_ = false;   // the pick list closed with a record chosen
    qint64 reopenedOn_ = 0;
    QString reopenedText_;
    qint64 reopenedFirst_ = 0;   // the first row of the list opened again
    QStringList pickProblems_;
    QMap<QString, int> picksChecked_;   // form/button -> how often
};

void ListsKeepTheirRowTest::checkPickLists(ui::FormWindow& form)
{
    const QPointer<ui::FormWindow> f(&form);
    for (QAbstractButton* b : callingButtons(form)) {
        if (!f || !f->isVisible())
            return;
        if (kEndTheWindow.contains(captionOf(b)) || readsAsDelete(b) || readsAsChange(b))
            continue;
        const QString name = form.procedureName() + QStringLiteral(" \"") + captionOf(b) + QLatin1Char('"');
        const QPointer<QAbstractButton> button(b);
        pickLookup_ = nullptr;
        for (const ui::Lookup* l : form.lookups())
            if (l->button == b)
                pickLookup_ = l;
        const auto held = [this, f] {
            const ui::InRecordsOf in(f);
            return pickLookup_->value->isEmpty() ? QString() : pickLookup_->value->text().trimmed();
        };
        const QString heldBefore = pickLookup_ ? held() : QString();
        pick_ = Pick::ChooseSecond;
        pickList_.clear();
        picked_ = 0;
        pickedValue_.clear();
        pickTaken_ = false;
        const qsizetype said = fixture_->port().messages().size();
        {
            const ui::InRecordsOf in(f);
            showTabOf(b);
            b->click();
        }
        test::runQueuedWork();
        pick_ = Pick::Untouched;
        if (!picked_ || !button || !f || !f->isVisible())
            continue;
        if (pickLookup_ && heldBefore.isEmpty() && firstOpenedOn_ != firstRow_)
            pickProblems_ << QStringLiteral("%1: %2 opens on «%3», not on its first row: the form holds none")
                                 .arg(name, pickList_, firstOpenedText_);
        // The record the form holds now, read from the form, not from the list: a
        // form may refuse what was picked (saying why) and keep its former value, or
        // clear it.
        enum { Picked, AsBefore, FirstRow, Unknown } expected = Unknown;
        if (pickLookup_) {
            const QString now = held();
            expected = now.isEmpty()               ? FirstRow
                       : now == pickedValue_       ? Picked
                       : now == heldBefore         ? AsBefore
                                                   : Unknown;
        } else if (!pickTaken_) {
            expected = AsBefore;
        } else if (fixture_->port().messages().size() == said) {
            expected = Picked;
        }
        pick_ = Pick::Reopened;
        reopenedOn_ = -1;
        {
            const ui::InRecordsOf in(f);
            showTabOf(button);
            button->click();
        }
        test::runQueuedWork();
        pick_ = Pick::Untouched;
        // the second press opened no pick list (what the first pick settles), or the
        // form holds a record the test cannot name
        if (reopenedOn_ == -1 || expected == Unknown)
            continue;
        ++picksChecked_[name];
        const qint64 on = expected == Picked ? picked_ : expected == AsBefore ? firstOpenedOn_ : reopenedFirst_;
        if (reopenedOn_ != on)
            pickProblems_ << QStringLiteral("%1: %2 opens on «%3», not on %4")
                                 .arg(name, pickList_, reopenedText_,
                                      expected == Picked     ? QStringLiteral("«%1» that the form holds").arg(pickedText_)
                                      : expected == AsBefore ? QStringLiteral("the record the form held before the "
                                                                              "pick it refused")
                                                             : QStringLiteral("its first row: the form holds none"));
    }
}

void ListsKeepTheirRowTest::initTestCase()
{
    fixture_ = std::make_unique<test::Fixture>();
    addSample();
    sampleBoat_ = GLO::NROINTERNO.get();
    sampleBoatName_ = GLO::NOMBRE.get();
    addWhatTheSampleLacks();
    openings_ = openings();
    QVERIFY(openings_.size() > 60);
}

void ListsKeepTheirRowTest::cleanupTestCase()
{
    ui::Window::setShownHook({});
    fixture_.reset();
}

void ListsKeepTheirRowTest::everyListOfEveryWindow_data()
{
    QTest::addColumn<int>("opening");
    for (int i = 0; i < openings_.size(); ++i) {
        const Opening& o = openings_[i];
        QString name = o.panel.isEmpty() ? o.procedure : QStringLiteral("%1 (%2)").arg(o.procedure, o.panel);
        if (o.state)
            name += QStringLiteral(", ") + QString::fromLatin1(o.state->name);
        QTest::newRow(qPrintable(name)) << i;
    }
}

void ListsKeepTheirRowTest::choosePictures()
{
    ui::setFileChooser([this](const ui::FileRequest& request) {
        if (request.kind != ui::FileRequest::Kind::Open)
            return QString();
        const QString path = fixture_->path(QStringLiteral("foto%1.png").arg(++pictures_));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return picture.save(path) ? path : QString();
    });
}

void ListsKeepTheirRowTest::addWhatTheSampleLacks()
{
    // the sample's voyage with a third leg and a third person on board, sailed twice
    // more: each voyage query finds three, and each voyage's detail three of each
    addThirdLegAndPerson(1);
    copyVoyage(1, 2);
    copyVoyage(1, 3);
    addWhatTheFiltersFind();
    // three pages of the astronomy course, as an installation delivers them
    QVERIFY(QDir().mkpath(sys::dataPath(QStringLiteral("imagenes/py"))));
    for (const char* page : {"py001.jpg", "py002.jpg", "py003.jpg"}) {
        QFile file(sys::dataPath(QStringLiteral("imagenes/py/") + QString::fromLatin1(page)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("page") == 4);
    }
    Driver driver(*fixture_, rules());
    const Survey none;
    Walk filler(driver, none);
    int salt = 0;
    driver.fill = [&filler, &salt](ui::FormWindow& f) {
        filler.typeAll(f, 20 + salt++, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    choosePictures();
    for (const Attaching& a : kAttachings) {
        int files = 0;
        ui::Window* w = openIn(driver.area(), Opening{QString::fromLatin1(a.start), {}, {}});
        QVERIFY2(w, a.start);
        {
            // a record to attach files to, as the user adds one where there is none
            if (ui::BrowseList* owner = listsOf(*w).value(0).browse; owner && owner->rowCount() == 0)
                driver.addRow(*w, *owner, scopeOf(*w, owner));
            driver.press(*w, QString::fromUtf8(a.button), [&](ui::Window& attached) {
                const ui::InRecordsOf in(&attached);
                ui::BrowseList* list = listsOf(attached).value(0).browse;
                if (!list)
                    return;
                for (int attempt = 0; attempt < 3 && list->rowCount() < 3; ++attempt)
                    driver.addRow(attached, *list, scopeOf(attached, list));
                files = list->rowCount();
            });
        }
        QVERIFY2(files >= 3, qPrintable(QStringLiteral("%1 \"%2\": %3 file(s) attached")
                                           .arg(QString::fromLatin1(a.start), QString::fromUtf8(a.button))
                                           .arg(files)));
    }
    // works that went towards solving the sample's pending incident, without solving
    // it, as the user loads them from the incidents' register
    ui::Window* incidents = openIn(driver.area(), Opening{QStringLiteral("BrowseProblemasxDescri"), {}, {}});
    QVERIFY(incidents);
    for (int work = 0; work < 3; ++work)
        driver.press(*incidents, QStringLiteral("Cargar trabajo relacionado"), [&](ui::Window& w) {
            auto* form = qobject_cast<ui::FormWindow*>(&w);
            if (!form)
                return;
            filler.typeAll(*form, 30 + work, form->procedureName());
            for (QCheckBox* box : form->findChildren<QCheckBox*>())
                if (box->text().contains(QStringLiteral("solucionó")) && box->isChecked())
                    box->click();
            filler.ok(*form, form->procedureName());
        });
    driver.area().closeAllSubWindows();
    test::runQueuedWork();
}

void ListsKeepTheirRowTest::fillLists(const Opening& o)
{
    Driver driver(*fixture_, rules());
    const Survey none;
    Walk filler(driver, none);
    int salt = 0;
    driver.fill = [&filler, &salt](ui::FormWindow& f) {
        filler.typeAll(f, 40 + salt++, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    choosePictures();
    if (o.state && stateBrought_ != o.state) {
        bringAbout(o.state, driver, Survey());
        stateBrought_ = o.state;
        driver.area().closeAllSubWindows();
        test::runQueuedWork();
    }
    const QPointer<ui::Window> w = openIn(driver.area(), o);
    if (!w)
        return;
    const ui::InRecordsOf in(w);
    widenPeriods(*w);
    fillListsOf(*w, driver, true);
    // each other tab of a list with tabs, with the lists under it
    QList<Listed> tabbed;
    for (const Listed& l : w ? listsOf(*w) : QList<Listed>())
        if (l.tabs())
            tabbed << l;
    for (const Listed& l : std::as_const(tabbed)) {
        if (!w || !l.browse)
            break;
        const int first = l.browse->currentTab();
        for (int tab = 0; w && l.browse && l.tabs() && tab < l.tabs()->count(); ++tab) {
            if (tab == first)
                continue;
            l.browse->setCurrentTab(tab);
            fillListsOf(*w, driver, true);
        }
        if (w && l.browse)
            l.browse->setCurrentTab(first);
    }
    // the lists under the owner's first row too, with copies of their rows where it
    // has none (a route copied from has waypoints, as the one copied into has)
    QList<Listed> lists = w ? listsOf(*w) : QList<Listed>();
    if (w && !lists.isEmpty() && lists.first().browse && lists.first().rows() > 1) {
        lists.first().browse->top();
        for (qsizetype i = 1; w && i < lists.size(); ++i)
            if (ui::BrowseList* list = lists[i].browse; list && list->isVisibleTo(w)) {
                if (list->rowCount() == 0)
                    copyStoredRowInto(*w, *list);
                if (list && list->rowCount() < 3)
                    copyShownRows(*w, *list);
            }
        if (w && lists.first().browse)
            highlightSecondRow(*lists.first().browse);
    }
    driver.area().closeAllSubWindows();
    test::runQueuedWork();
}

void ListsKeepTheirRowTest::fillListsOf(ui::Window& w, Driver& driver, bool throughEveryButton)
{
    const QPointer<ui::Window> guard(&w);
    // a row added through the list's own insert or the buttons of its panel; or,
    // opening the window afresh afterwards, through any button of the window (one
    // may close it)
    const auto mayAdd = [&w, throughEveryButton](const Listed& list) {
        if (throughEveryButton || qobject_cast<ui::ListPanel*>(scopeOf(w, list.browse)))
            return true;
        auto* own = qobject_cast<ui::ListWindow*>(&w);
        return own && &own->list() == list.browse && own->insertButton() != nullptr;
    };
    const ui::InRecordsOf in(&w);
    filling_ = true;
    const auto done = qScopeGuard([this] { filling_ = false; });
    const QList<Listed> lists = listsOf(w);
    for (qsizetype i = 0; i < lists.size(); ++i) {
        const Listed& list = lists[i];
        if (!guard || !list.alive())
            break;   // the window closed as a row was added (its record gone)
        if (!list.browse)
            continue;
        // under row 2 of each list before it, as the test highlights them: a row the
        // window's own insert added there meanwhile may have taken the highlight
        const auto underItsOwners = [&] {
            for (qsizetype owner = 0; guard && owner < i; ++owner)
                if (lists[owner].browse && lists[owner].rows() > 1) {
                    showTabOf(lists[owner].browse);
                    highlightSecondRow(*lists[owner].browse);
                }
            if (list.browse)
                showTabOf(list.browse);
        };
        underItsOwners();
        for (int attempt = 0; guard && list.browse && attempt < 3 && list.rows() < 3 && mayAdd(list); ++attempt)
            driver.addRow(w, *list.browse, scopeOf(w, list.browse));
        underItsOwners();
        if (guard && list.browse && list.rows() == 0)
            copyStoredRowInto(w, *list.browse);
        // a list that lists what a choice of the window finds (the expenses of a
        // sector, the places of a type): a choice made as the user makes it
        if (guard && list.browse && list.rows() == 0) {
            chooseUntilListed(w, list);
            underItsOwners();
            if (guard && list.browse && list.rows() == 0)
                copyStoredRowInto(w, *list.browse);
        }
        if (guard && list.browse && list.rows() < 3)
            copyShownRows(w, *list.browse);
        if (guard && list.browse && list.rows() > 1)
            highlightSecondRow(*list.browse);
    }
}

void ListsKeepTheirRowTest::fillDrawnLists(ui::Window& w)
{
    const QPointer<ui::Window> guard(&w);
    for (const Listed& list : listsOf(w)) {
        if (!guard)
            return;
        if (!list.browse && list.alive() && list.rows() < 3)
            chooseUntilListed(w, list, 3);
    }
}

void ListsKeepTheirRowTest::chooseUntilListed(ui::Window& w, const Listed& list, int rows)
{
    const QPointer<ui::Window> guard(&w);
    filling_ = true;
    const auto done = qScopeGuard([this] { filling_ = false; });
    const auto listed = [&] { return !guard || !list.alive() || list.rows() >= rows; };
    // the options of the window in sight (a type of place), then its buttons, each
    // pressed again and again: the walk answers each pick list with another record
    for (QRadioButton* option : w.findChildren<QRadioButton*>()) {
        if (listed())
            return;
        if (option->isVisibleTo(&w) && option->isEnabled() && !option->isChecked()) {
            const ui::InRecordsOf in(&w);
            option->click();
        }
    }
    for (QAbstractButton* b : callingButtons(w)) {
        const QPointer<QAbstractButton> button(b);
        if (readsAsDelete(b) || readsAsChange(b) || kEndTheWindow.contains(captionOf(b)))
            continue;
        for (int attempt = 0; !listed() && button && button->isVisibleTo(&w) && attempt < 12; ++attempt)
            press(w, button);
    }
}

void ListsKeepTheirRowTest::prepare(ui::Window& w, const QString& procedure)
{
    for (const WindowPreparation& p : preparations())
        if (procedure.startsWith(QLatin1String(p.window))) {
            const ui::InRecordsOf in(&w);
            filling_ = true;
            p.prepare(w, *driver_);
            filling_ = false;
        }
}

void ListsKeepTheirRowTest::press(ui::Window& w, QAbstractButton* b)
{
    {
        const ui::InRecordsOf in(&w);
        showTabOf(b);
        b->click();
    }
    test::runQueuedWork();
}

QList<Highlight> ListsKeepTheirRowTest::highlight(ui::Window& w, const QString& procedure, bool account)
{
    const ui::InRecordsOf in(&w);
    const QList<Listed> lists = listsOf(w);
    const QStringList names = namesOf(procedure, lists);
    QList<Highlight> rows;
    for (int i = 0; i < lists.size(); ++i) {
        const Listed& list = lists[i];
        const QString name = names[i] + pass_;
        if (kValueLists.contains(names[i]))
            continue;
        showTabOf(list.widget());
        if (!list.widget()->isVisibleTo(&w)) {
            if (account)
                few_.insert(name, QStringLiteral("not in sight"));
            continue;
        }
        if (account && rowsHeld(list) < 3)
            few_.insert(name, QStringLiteral("%1 row(s)").arg(rowsHeld(list)));
        // row 2 counted from the list's first row, where Home takes the user
        if (list.browse && list.rows() > 0)
            list.browse->top();
        if (list.rows() >= 2) {
            list.click(1);
        } else if (list.browse && list.rows() == 1 && rowsHeld(list) >= 2) {
            // a list with room for one row: the user goes down to the second
            list.click(0);
            list.browse->lineDown();
        } else {
            continue;
        }
        rows << Highlight{list, name, 0, {}};
    }
    // what the panels highlight is what stands once their owners highlight theirs;
    // read as the user read it: the cells of the row
    for (Highlight& h : rows) {
        h.rowid = h.list.record();
        h.shown = h.list.rowText(h.list.current());
    }
    return rows;
}

void ListsKeepTheirRowTest::expectKept(ui::Window& w, const QList<Highlight>& rows, const QString& step)
{
    const ui::InRecordsOf in(&w);
    for (const Highlight& h : rows) {
        if (!h.list.alive())
            continue;
        if (stillOn(h))
            ++covered_[h.name];
        else if (stillListed(h))   // a row gone leaves its place to its neighbour
            problems_ << QStringLiteral("%1, after %2: highlights «%3», not «%4»")
                             .arg(h.name, step, h.list.rowText(h.list.current()), h.shown);
    }
}

QList<Highlight> ListsKeepTheirRowTest::emptiedBy(ui::Window& w, const QList<Highlight>& before,
                                                  const QList<Highlight>& now)
{
    const ui::InRecordsOf in(&w);
    QList<Highlight> emptied;
    const auto inNow = [&](const Highlight& h) -> const Highlight* {
        // the same list, whatever it is numbered now among lists of one table
        for (const Highlight& n : now)
            if (n.list.widget() == h.list.widget())
                return &n;
        return nullptr;
    };
    for (qsizetype i = 0; i < before.size(); ++i) {
        const Highlight& h = before[i];
        if (!h.list.alive() || !h.list.widget()->isVisibleTo(&w))
            continue;
        // a list that follows the row of a list before it (a panel) lists another
        // record's rows once that one highlights another record: it is that list the
        // step narrowed, and it is named if emptied
        bool ownerMoved = false;
        for (qsizetype o = 0; o < i; ++o) {
            const Highlight* owner = inNow(before[o]);
            ownerMoved = ownerMoved || (owner && owner->shown != before[o].shown);
        }
        if (!ownerMoved && !inNow(h))
            emptied << h;
    }
    return emptied;
}

void ListsKeepTheirRowTest::expectRows(ui::Window& w, const QList<Highlight>& before, const QList<Highlight>& now,
                                      const QString& step)
{
    for (const Highlight& h : emptiedBy(w, before, now)) {
        // named once, by the step that emptied it
        if (reportedEmpty_.contains(h.name))
            continue;
        reportedEmpty_.insert(h.name);
        problems_ << QStringLiteral("%1: no second row to highlight after %2 (%3 row(s) left, «%4» highlighted "
                                    "before): that step emptied the list, and no step after it would be checked")
                         .arg(h.name, step)
                         .arg(h.list.rows())
                         .arg(h.shown);
    }
}

void ListsKeepTheirRowTest::walkWindow(ui::Window& w, const QString& procedure, ui::Window* other)
{
    const QPointer<ui::Window> guard(&w);
    // a window called in the middle of a pass names its lists by its own tabs
    const QString outerPass = std::exchange(pass_, QString());
    const auto backToOuter = qScopeGuard([this, outerPass] { pass_ = outerPass; });
    QList<Listed> lists;
    {
        const ui::InRecordsOf in(&w);
        lists = listsOf(w);
    }
    // as the window opens, then each other tab of each list with tabs
    struct Pass {
        qsizetype list = -1;
        int tab = 0;
    };
    QList<Pass> passes{Pass{}};
    QList<int> openTab(lists.size(), -1);
    for (qsizetype i = 0; i < lists.size(); ++i)
        if (const QTabBar* tabs = lists[i].tabs()) {
            openTab[i] = lists[i].browse->currentTab();
            for (int t = 0; t < tabs->count(); ++t)
                if (t != openTab[i])
                    passes << Pass{i, t};
        }
    for (const Pass& pass : std::as_const(passes)) {
        if (!guard || !guard->isVisible())
            return;
        {
            const ui::InRecordsOf in(&w);
            for (qsizetype i = 0; i < lists.size(); ++i)
                if (openTab[i] >= 0 && lists[i].browse)
                    lists[i].browse->setCurrentTab(i == pass.list ? pass.tab : openTab[i]);
        }
        prepare(w, procedure);
        // the lists of a window called are filled here; a window of the menus had its
        // rows before it opened, but for what its own choices find
        if (guard && guard->isVisible())
            fillListsOf(w, *driver_);
        if (guard && guard->isVisible())
            fillDrawnLists(w);
        if (!guard || !guard->isVisible())
            return;
        // the lists named in this pass by the tab it shows
        pass_ = pass.list < 0 ? QString() : QStringLiteral(" «%1»").arg(lists[pass.list].tabs()->tabText(pass.tab));
        QList<Highlight> rows = highlight(w, procedure, true);
        if (rows.isEmpty())
            continue;
        expectKept(w, rows, QStringLiteral("the highlighting"));
        if (other && w.subWindow() && other->subWindow()) {
            QMdiArea* area = w.subWindow()->mdiArea();
            area->setActiveSubWindow(other->subWindow());
            test::runQueuedWork();
            area->setActiveSubWindow(w.subWindow());
            test::runQueuedWork();
            expectKept(w, rows, QStringLiteral("another window in front and back"));
        }
        test::switchAwayAndBack(w.subWindow() ? *static_cast<QWidget*>(w.subWindow()->mdiArea()) : w);
        test::runQueuedWork();
        expectKept(w, rows, QStringLiteral("another program in front and back"));
        // each owner's row shown again as the user clicks it again: its panels stay
        for (const Highlight& h : std::as_const(rows)) {
            if (!h.list.alive() || h.list.current() < 0)
                continue;
            {
                const ui::InRecordsOf in(&w);
                showTabOf(h.list.widget());
                h.list.click(h.list.current());
            }
            test::runQueuedWork();
            expectKept(w, rows, QStringLiteral("row «%1» of %2 shown again").arg(h.shown, h.name));
        }
        pressButtons(w, procedure, rows);
        if (guard && guard->isVisible())
            pressRowButtons(w, procedure, rows);
    }
    if (guard) {
        const ui::InRecordsOf in(&w);
        for (qsizetype i = 0; i < lists.size(); ++i)
            if (openTab[i] >= 0 && lists[i].browse)
                lists[i].browse->setCurrentTab(openTab[i]);
    }
}

void ListsKeepTheirRowTest::pressButtons(ui::Window& w, const QString& procedure, QList<Highlight>& rows)
{
    const QPointer<ui::Window> guard(&w);
    const auto closed = [&](const QPointer<QAbstractButton>& button, const QString& caption) {
        if (button && guard && guard->isVisible())
            return false;
        problems_ << QStringLiteral("%1: \"%2\" closed the window").arg(procedure, caption);
        return true;
    };
    // the buttons in sight, and those a button before brought into sight (the
    // copy's once a route to copy from is chosen)
    QList<QPointer<QAbstractButton>> buttons;
    const auto more = [&] {
        for (QAbstractButton* b : callingButtons(w))
            if (!readsAsDelete(b) && !readsAsChange(b) && !kEndTheWindow.contains(captionOf(b))
                && !buttons.contains(b))
                buttons << b;
    };
    more();
    // the lists highlighted as the buttons begin, each to be highlighted again
    // before every button; and what was done last, that may have emptied one
    const QList<Highlight> highlightedAtStart = rows;
    QString step = QStringLiteral("the highlighting");
    reportedEmpty_.clear();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const QPointer<QAbstractButton> button = buttons[i];
        if (!guard || !guard->isVisible())
            return;
        if (!button)
            continue;
        const QString caption = captionOf(button);
        // each button from the window as the user leaves it to use the button: a
        // list window's period as wide as it goes (a button before may have narrowed
        // it; a form's dates are its record's), what it needs given
        if (!qobject_cast<ui::FormWindow*>(&w)) {
            const ui::InRecordsOf in(&w);
            widenPeriods(w);
        }
        prepare(w, procedure);
        if (!button || !guard || !guard->isVisible())
            return;
        rows = highlight(w, procedure, false);
        expectRows(w, highlightedAtStart, rows, step);
        called_ = 0;
        answer_ = Answer::Cancel;
        press(w, button);
        if (closed(button, caption))
            return;
        if (called_ > 0) {
            expectKept(w, rows, QStringLiteral("\"%1\" and the window it called cancelled").arg(caption));
            // answered with the record it opens on, what the window holds: the first
            // answer may be another than the window's own (none held), the second is it
            answer_ = Answer::AsHeld;
            const auto back = qScopeGuard([this] {
                answer_ = Answer::Cancel;
                pickRow_ = 0;
            });
            pickRows_ = 0;
            press(w, button);
            if (closed(button, caption))
                return;
            rows = highlight(w, procedure, false);
            // a choice that narrows what the window lists (a filter, the object of a
            // tab) made as a user makes it: one the lists have rows for, the next rows
            // of the pick list taken in turn
            for (int next = 1; next < pickRows_ && !emptiedBy(w, highlightedAtStart, rows).isEmpty();
                 ++next) {
                pickRow_ = next;
                press(w, button);
                if (closed(button, caption))
                    return;
                rows = highlight(w, procedure, false);
            }
            pickRow_ = 0;
            step = QStringLiteral("\"%1\" answered with the value held").arg(caption);
            expectRows(w, highlightedAtStart, rows, step);
            press(w, button);
            if (closed(button, caption))
                return;
            step = QStringLiteral("\"%1\" answered with the value held, twice").arg(caption);
            expectKept(w, rows, step);
        } else {
            // a period, a filter, "Copiar": the first press may set another range, the
            // second sets the same (a period none of a list's rows falls in leaves
            // that list nothing to check here; the next button finds the period
            // widened again)
            rows = highlight(w, procedure, false);
            press(w, button);
            if (closed(button, caption))
                return;
            step = QStringLiteral("\"%1\" pressed again").arg(caption);
            expectKept(w, rows, step);
        }
        more();
    }
    if (!guard || !guard->isVisible())
        return;
    // the row buttons after, from the window as the user leaves it to use them
    if (!qobject_cast<ui::FormWindow*>(&w)) {
        const ui::InRecordsOf in(&w);
        widenPeriods(w);
    }
    prepare(w, procedure);
    rows = highlight(w, procedure, false);
    expectRows(w, highlightedAtStart, rows, step);
    // a period a day shorter, which still holds every row, through the window's own
    // entries, whatever window draws them: every highlighted row stays
    if (!qobject_cast<ui::FormWindow*>(&w)) {
        const ui::InRecordsOf in(&w);
        widenPeriods(w, QStringLiteral("30122099"));
        expectKept(w, rows, QStringLiteral("its period a day shorter"));
        widenPeriods(w);
    }
}

void ListsKeepTheirRowTest::pressRowButtons(ui::Window& w, const QString& procedure, QList<Highlight>& rows)
{
    Q_UNUSED(procedure);
    const QList<Highlight> highlighted = rows;
    for (const Highlight& h : highlighted) {
        if (!h.list.browse)
            continue;
        QWidget* scope = scopeOf(w, h.list.browse);
        // the buttons of a list window act on its own list, not on a list that only
        // shows what its row holds (the places of a waterway)
        if (auto* l = qobject_cast<ui::ListWindow*>(&w); scope == &w && l && &l->list() != h.list.browse)
            continue;
        QList<QPointer<QAbstractButton>> changes;
        QList<QPointer<QAbstractButton>> deletes;
        for (QPushButton* b : scope->findChildren<QPushButton*>()) {
            // beside this list: in its panel, or in the window and in none of its panels
            if (scope == &w) {
                bool inPanel = false;
                for (QWidget* p = b->parentWidget(); p && p != &w; p = p->parentWidget())
                    inPanel = inPanel || qobject_cast<ui::ListPanel*>(p);
                if (inPanel)
                    continue;
            }
            if (!b->isVisibleTo(&w) || !b->isEnabled())
                continue;
            if (readsAsChange(b))
                changes << b;
            else if (readsAsDelete(b))
                deletes << b;
        }
        for (const QPointer<QAbstractButton>& b : std::as_const(changes)) {
            if (!b || !h.list.alive())
                continue;
            formTable_ = nullptr;
            formRow_ = 0;
            called_ = 0;
            press(w, b);
            if (formTable_ && &formTable_->storage() == &h.list.browse->table().storage() && formRow_ != h.rowid)
                problems_ << QStringLiteral("%1: \"%2\" opened its form on another record than «%3»")
                                 .arg(h.name, readAs(b), h.shown);
            expectKept(w, rows, QStringLiteral("\"%1\" cancelled").arg(readAs(b)));
            if (!b)
                continue;
            answer_ = Answer::AsHeld;
            press(w, b);
            answer_ = Answer::Cancel;
            expectKept(w, rows, QStringLiteral("\"%1\" confirmed untouched").arg(readAs(b)));
        }
        for (const QPointer<QAbstractButton>& b : std::as_const(deletes)) {
            if (!b || !h.list.alive())
                continue;
            fixture_->port().clear();
            press(w, b);
            for (const sys::Message& m : fixture_->port().messages())
                if (m.text.startsWith(kQuestion) && !m.text.contains(h.shown))
                    problems_ << QStringLiteral("%1: \"%2\" asks «%3», which does not name «%4»")
                                     .arg(h.name, readAs(b), QString(m.text).replace(QLatin1Char('|'), u' '), h.shown);
            expectKept(w, rows, QStringLiteral("\"%1\" answered No").arg(readAs(b)));
        }
    }
}

void ListsKeepTheirRowTest::calledShown(ui::Window* called)
{
    if (!called->isRunningModally())
        return;
    // what the walk opens as it fills a window in is the walk's
    if (filling_) {
        driver_->take(called);
        return;
    }
    ++called_;
    QPointer<ui::Window> guard(called);
    auto* l = qobject_cast<ui::ListWindow*>(called);
    if (l && l->isSelecting() && pick_ == Pick::ChooseSecond) {
        // where it opens, and its first row; then a pick list of a period shows all
        // of it, as the user widens it to find the record
        const ui::InRecordsOf in(l);
        firstOpenedOn_ = l->list().highlightedRowid();
        firstOpenedText_ = l->list().highlightedText();
        l->list().top();
        firstRow_ = l->list().highlightedRowid();
        widenPeriods(*l);
    }
    if (l && l->isSelecting() && pick_ == Pick::ChooseSecond && l->list().rowCount() > 1) {
        const ui::InRecordsOf in(l);
        pickList_ = l->procedureName();
        l->list().top();
        pick_ = Pick::Untouched;
        const QPointer<ui::ListWindow> list(l);
        // a list that takes only some of its rows ("Seleccionar" does nothing on
        // the others) is offered the next ones
        for (int row = 1; list && list->isVisible() && row < qMin(list->list().rowCount(), 5); ++row) {
            test::clickRow(list->list(), row);
            picked_ = list->list().highlightedRowid();
            pickedText_ = list->list().highlightedText();
            list->selectRecord();
            pickTaken_ = list && list->response() == sys::RequestCompleted;
            if (pickTaken_ && pickLookup_)
                pickedValue_ = pickLookup_->picked->text().trimmed();
        }
        if (list && list->isVisible())
            list->closeCancelled();
        return;
    }
    if (l && l->isSelecting() && pick_ == Pick::Reopened && l->procedureName() == pickList_) {
        const ui::InRecordsOf in(l);
        reopenedOn_ = l->list().highlightedRowid();
        reopenedText_ = l->list().highlightedText();
        l->list().top();
        reopenedFirst_ = l->list().highlightedRowid();
        pick_ = Pick::Untouched;
    }
    auto* f = qobject_cast<ui::FormWindow*>(called);
    if (f) {
        {
            const ui::InRecordsOf in(f);
            formTable_ = &f->table();
            formRow_ = f->table().access().currentRowid();
        }
        if (!inForm_ && depth_ == 0 && answer_ == Answer::Cancel && pick_ == Pick::Untouched) {
            inForm_ = true;
            checkPickLists(*f);
            inForm_ = false;
        }
    }
    // the lists of a window called (a form's lines, a pick list, the waypoints a
    // route copies into), walked where the window is first reached
    // (on a record and on a new one: a form may show lists only on a record saved)
    const bool onNew = f && f->request() == sys::InsertRecord;
    const QString calledAs = called->procedureName() + (onNew ? QStringLiteral(" (new)") : QString());
    // (also one reached only as another is confirmed: a GPS file's lines after its
    // settings)
    if (guard && guard->isVisible() && depth_ == 0 && !inForm_ && pick_ == Pick::Untouched
        && !walkedCalled_.contains(calledAs)) {
        bool shows = false;
        {
            const ui::InRecordsOf in(called);
            shows = !listsOf(*called).isEmpty();
        }
        if (shows) {
            walkedCalled_ << calledAs;
            const Answer asked = answer_;
            ++depth_;
            walkWindow(*called, calledAs, nullptr);
            --depth_;
            answer_ = asked;
        }
    }
    if (!guard || !guard->isVisible())
        return;
    if (answer_ == Answer::AsHeld) {
        // a pick list answered with the record it opens on; a form opened on a
        // record confirmed untouched (a new one is cancelled: it would add a row)
        const ui::InRecordsOf in(called);
        if (l && l->isSelecting() && !l->list().isEmpty()) {
            pickRows_ = l->list().rowCount();
            if (pickRow_ > 0) {
                l->list().top();
                for (int row = 0; row < pickRow_; ++row)
                    l->list().lineDown();
            }
            l->selectRecord();
        }
        else if (f && f->request() != sys::InsertRecord && f->okButton()->isVisibleTo(f) && f->okButton()->isEnabled())
            f->okButton()->click();
    }
    if (!guard || !guard->isVisible())
        return;
    if (l)
        l->closeCancelled();
    else if (!guard->close() && guard)
        guard->finish(sys::RequestCancelled);
}

void ListsKeepTheirRowTest::everyListOfEveryWindow()
{
    QFETCH(int, opening);
    const Opening& o = openings_[opening];
    GLO::NROINTERNO = sampleBoat_;
    GLO::NOMBRE = sampleBoatName_;
    fillLists(o);

    // From here on, whatever opens over the window is closed untouched or answered
    // as held, but for what the walk opens to fill a window called in.
    Driver driver(*fixture_, rules());
    const Survey none;
    Walk filler(driver, none);
    int salt = 0;
    driver.fill = [&filler, &salt](ui::FormWindow& f) {
        filler.typeAll(f, 60 + salt++, f.procedureName());
        filler.ok(f, f.procedureName());
    };
    driver_ = &driver;
    filler_ = &filler;
    ui::Window::setShownHook([this](ui::Window* called) { calledShown(called); });
    const auto unhook = qScopeGuard([this] {
        ui::Window::setShownHook({});
        driver_ = nullptr;
        filler_ = nullptr;
        filling_ = false;
        answer_ = Answer::Cancel;
        depth_ = 0;
    });
    // what a new record saved with its own records asks as it is cancelled (they
    // go with it, as the user who cancels means), and the questions a user answers
    // Yes to go on while the walk fills a window in; any other is answered No
    fixture_->port().onMessage = [this](const sys::Message& m) {
        if (m.buttons == sys::Buttons::YesNo
            && (m.caption.startsWith(QLatin1String("Cancelar ingreso de "))
                || (filling_ && rules().yesToGoOn.contains(m.text))))
            fixture_->port().answerYes();
    };
    ui::setFileChooser([](const ui::FileRequest&) { return QString(); });

    QMdiArea& area = driver.area();
    const auto closeAll = qScopeGuard([&area] {
        area.closeAllSubWindows();
        test::runQueuedWork();
    });
    // another window of the frame, to come to the front meanwhile
    ui::Window* other = openIn(area, Opening{QStringLiteral("BrowseTipBarco"), {}, {}});
    QVERIFY(other);
    const QPointer<ui::Window> w = openIn(area, o);
    if (!w) {
        QVERIFY2(kOpensNoWindowHere.contains(keyOf(o)),
                 "the procedure opened no window in the frame's area, and is not named as one that opens none");
        QSKIP(qPrintable(kOpensNoWindowHere.value(keyOf(o))));
    }
    QVERIFY2(!kOpensNoWindowHere.contains(keyOf(o)),
             "the procedure is named as one that opens no window in the frame's area, yet it opened one");
    {
        const ui::InRecordsOf in(w);
        widenPeriods(*w);
    }
    if (listsOf(*w).isEmpty())
        QSKIP("the window shows no list");
    problems_.clear();
    pickProblems_.clear();
    walkWindow(*w, o.procedure, other);
    problems_ += pickProblems_;
    // each one whole (a failure's message is cut short)
    for (const QString& p : std::as_const(problems_))
        qInfo("%s", qPrintable(p));
    QVERIFY2(problems_.isEmpty(), qPrintable(QStringLiteral("%1 problem(s), each told above: %2")
                                                 .arg(problems_.size())
                                                 .arg(problems_.value(0))));
}

// Every list of every window had three rows, its second highlighted and kept: a
// list left short (none of the user's buttons, nor a copy of a stored row, gave it
// rows) fails unless it is named with the reason, and a list named that had its
// rows fails too.
void ListsKeepTheirRowTest::everyListWasCovered()
{
    QStringList notCovered;
    QStringList unexplained;
    for (auto it = few_.cbegin(); it != few_.cend(); ++it) {
        if (!covered_.contains(it.key()))
            notCovered << it.key() + QStringLiteral(": ") + it.value();
        if (!kListsWithoutRows.contains(it.key()))
            unexplained << it.key() + QStringLiteral(": ") + it.value();
    }
    QStringList stale;
    for (auto it = kListsWithoutRows.cbegin(); it != kListsWithoutRows.cend(); ++it)
        if (!few_.contains(it.key()))
            stale << it.key();
    QStringList lists = covered_.keys();
    qInfo("%s", qPrintable(QStringLiteral("covered:\n  ") + lists.join(QStringLiteral("\n  "))));
    qInfo("%s", qPrintable(QStringLiteral("not covered:\n  ") + notCovered.join(QStringLiteral("\n  "))));
    qInfo("%s", qPrintable(QStringLiteral("pick lists opened again from a form:\n  ")
                           + picksChecked_.keys().join(QStringLiteral("\n  "))));
    // a floor under what the walk reaches on the sample logbook: a change that
    // leaves lists unreached shows here
    QVERIFY2(covered_.size() >= 240, qPrintable(QString::number(covered_.size())));
    QVERIFY2(unexplained.isEmpty(),
             qPrintable(QStringLiteral("lists left with fewer than three rows, named nowhere:\n  ")
                        + unexplained.join(QStringLiteral("\n  "))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("lists named as left without rows, yet they had them: ")
                                         + stale.join(QStringLiteral(", "))));
}

KELN_TEST_MAIN(ListsKeepTheirRowTest)
#include "tst_lists_keep_their_row.moc"

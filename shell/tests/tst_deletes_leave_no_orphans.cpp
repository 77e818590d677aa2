// Every delete the program offers, through every list that offers it, on a rich
// logbook: afterwards no record names one that is not there. A record that named
// another before the delete (it named a record that was there) and names nothing after
// it is an orphan, whatever door the delete went through: an alias's list, a list
// called to pick, a list inside a form, a voyage's or a leg's own delete. The
// links are found from the fields themselves (testsupport/field_links.h), never
// from the relations that the deletes obey: a link no relation declares is checked
// all the same (testsupport/orphans.h). A record that names another by one field,
// or by its name (a province by its name and its country's, while the name is not
// blank), is held to it row by row from the start; one that names it by several
// fields of other kinds (a leg's key) only once it has named it.
//
// The lists are taken from the procedures' registry: every window a procedure makes
// with a button the user reads as a delete ("Eliminar", "Borrar"), on its own list
// or on one of its panels, is opened and each row of each tab of that list deleted
// in turn, every question answered yes, the database put back after each. The
// window opens as the user reaches it: a form on a record that has rows in its
// panels, a list over another's rows (a voyage's logbook, a leg's route, a task's
// works) with that record and those it names in the buffers, as its caller leaves
// them; its periods moved as far as they go; a panel over the rows of the
// window's highlighted record on one that has some (given one, for as long as its
// walk lasts, where none has). The logbook is the manual's sample with, for every
// link that finds no child there, a record of the child naming a record of the
// parent, a record in every table a list offers to delete from, and what the
// sample lacks that lists show as they open (a planned voyage, a work without a
// supplier, the route points and map files of a leg), so that every delete has
// something to take or to be refused by.
//
// Every list that offers a delete deletes a row, but those of kUnreached, below,
// each with why: the lines of a new work and the crew changes of a new leg (their
// forms open for a new record alone, and show only what is added in them), and
// the map files of the leg under way (the live leg window's own leg; the same list
// and delete are walked over a voyage's leg). A list that deletes nothing and is
// not named there fails everyListDeletedARow.
//
// Not probed: the windows a procedure makes only at a step of the voyage under way
// (TravesiaActualPaso2, Paso3 and Paso2NuevoTramo, TramoTravesiaActualRol,
// AltaTravesiaActualdesdePlani);
// none offers a delete.
#include "testsupport/test_main.h"

#include "shell/manual/sample_logbook.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/field_rule.h"
#include "platform/db/file_manager.h"
#include "platform/db/linked_rows.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/field_links.h"
#include "testsupport/orphans.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QMap>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using namespace test::orphans;

// The values a child takes to name a parent's record: its own fields', and what
// the records those name give (a province's country's name).
void namesParent(const test::FieldLink& link, const db::Record& parent)
{
    for (const test::FieldLink::Pair& pair : link.pairs) {
        db::Field& child = *tableOf(link.child).fields()[db::cellIndex(tableOf(link.child), pair.child)];
        if (!pair.through) {
            child.restore(parent[db::cellIndex(tableOf(link.parent), pair.parent)]);
            continue;
        }
        db::Table& named = tableOf(pair.parent->table());
        const db::Record kept = named.save();
        named.clear();
        db::Field& code = *named.fields()[db::cellIndex(named, pair.throughCode)];
        code.restore(parent[db::cellIndex(tableOf(link.parent), pair.through)]);
        const bool there = named.access().TryFetch(*named.primaryKey()) == sys::Benign;
        const db::Cell value = there ? named.save()[db::cellIndex(named, pair.parent)] : db::Cell();
        named.restore(kept);
        child.restore(value);
    }
}

bool sameTable(const db::Table& a, const db::Table& b)
{
    return &a.storage() == &b.storage();
}

// Reads the first stored record of a table into its buffer.
bool readFirst(db::Table& table)
{
    db::FileManager& access = table.access();
    if (table.keys().isEmpty())
        return false;
    table.clear();
    access.SetKey(*table.keys().first());
    return access.TryNext() == sys::Benign;
}

// A new record of a table held to its rules (a code of the list, a value in range,
// a record of another table that is there), dated today, with `fill` applied last.
bool addRecord(db::Table& table, const std::function<void()>& fill, int depth = 0);

bool satisfyRules(db::Table& table, int depth)
{
    for (const db::FieldRule* rule : db::rulesOf(table)) {
        switch (rule->kind) {
        case db::FieldRule::OneOf:
            rule->field->setText(rule->values.first());
            break;
        case db::FieldRule::Between:
            rule->field->setNumber(rule->low);
            break;
        case db::FieldRule::InTable: {
            db::Table& other = *rule->key->table();
            const db::Record kept = table.save();
            bool there = readFirst(other);
            if (!there && depth < 4)
                there = addRecord(other, {}, depth + 1) && readFirst(other);
            table.restore(kept);
            if (!there)
                return false;
            rule->field->restore(other.save()[db::cellIndex(other, rule->key->components().first().field)]);
            break;
        }
        }
    }
    return true;
}

// Whether a field names a record of another table by a text.
bool namesByText(const db::Field* f)
{
    for (const test::FieldLink& link : links())
        for (const test::FieldLink::Pair& pair : link.pairs)
            if (link.child == &f->table()->storage() && pair.child->name() == f->name())
                return true;
    return false;
}

bool addRecord(db::Table& table, const std::function<void()>& fill, int depth)
{
    static int added = 0;
    ++added;
    table.clear();
    for (db::Field* f : table.fields()) {
        if (f->type() == db::FieldType::Date)
            f->setNumber(db::Dec(db::today()));
        // named, so that the lists along a name show it (their keys leave out a blank)
        if (f->type() == db::FieldType::String && static_cast<db::TextField*>(f)->size() >= 10 && !namesByText(f))
            f->setText(QStringLiteral("%1 %2").arg(f->name().toLower()).arg(added));
    }
    if (!satisfyRules(table, depth))
        return false;
    // a record names the first record of each of its parents, as a record the
    // program writes names records that are there
    for (const test::FieldLink& link : links()) {
        if (!sameTable(*link.child, table) || sameTable(*link.parent, table))
            continue;
        const db::Record kept = table.save();
        const bool there = readFirst(tableOf(link.parent));
        const db::Record parent = tableOf(link.parent).save();
        table.restore(kept);
        if (there)
            namesParent(link, parent);
    }
    if (fill)
        fill();
    return table.access().TryInsert() == sys::Benign;
}

// A button the user reads as a delete.
bool readsAsDelete(const QPushButton* b)
{
    const QString caption = QString(b->text()).remove(QLatin1Char('&')).trimmed();
    return caption == QLatin1String("Eliminar") || caption == QLatin1String("Borrar");
}

// Where a window offers a delete: a button read as one, and the list whose
// highlighted row it deletes (the list of the panel it stands in, or the window's).
struct DeletePlace {
    QPushButton* button;
    ui::BrowseList* list;
};

QList<DeletePlace> deletePlaces(ui::Window& w)
{
    QList<DeletePlace> places;
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        if (!readsAsDelete(b))
            continue;
        ui::BrowseList* list = nullptr;
        for (QWidget* p = b->parentWidget(); p && p != &w && !list; p = p->parentWidget())
            if (auto* panel = qobject_cast<ui::ListPanel*>(p))
                list = &panel->list();
        if (!list)
            if (auto* l = qobject_cast<ui::ListWindow*>(&w))
                list = &l->list();
        places << DeletePlace{b, list};
    }
    return places;
}

// How the walk names each place of a window: the procedure and the list's table
// ("BrowseViajesCab/VIAJESTRA"), numbered when two lists of a window show one table.
QStringList placeNames(const QString& procedure, const QList<DeletePlace>& places)
{
    QStringList names;
    for (const DeletePlace& p : places) {
        const QString base = procedure + QLatin1Char('/') + (p.list ? p.list->table().label() : QStringLiteral("?"));
        QString name = base;
        for (int n = 2; names.contains(name); ++n)
            name = base + QLatin1Char('#') + QString::number(n);
        names << name;
    }
    return names;
}

// The sample voyage's first leg in its buffer, and the voyage in its own.
bool readFirstLeg()
{
    if (!readFirst(VIAJESCAB))
        return false;
    VIAJESTRA.clear();
    VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get();
    Access::VIAJESTRA.SetKeyFrom(VIA::PORVIAJE);
    return Access::VIAJESTRA.TryNext() == sys::Benign && VIA::CODIDENTVIAJE.get() == VCB::CODIDENTVIAJE.get();
}

bool readRow(db::Table& table, qint64 rowid)
{
    db::Position at;
    at.rowid = rowid;
    return table.access().TryReget(at) == sys::Benign;
}

// The row of a link's parent that a row of its child names (0: none).
qint64 parentRowOf(const test::FieldLink& link, qint64 childRow)
{
    const QString sql = QStringLiteral("SELECT p._row FROM %1 c, %2 AND c._row=?1 ORDER BY p._row LIMIT 1")
                            .arg(tableOf(link.child).access().sqlTable(), parentsNamed(link));
    sqlite3_stmt* s = nullptr;
    qint64 row = 0;
    if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(s, 1, childRow);
        if (sqlite3_step(s) == SQLITE_ROW)
            row = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    return row;
}

// Puts into the buffers of a row's parents (and of theirs in turn) the records it
// names, as the window that calls a list over a record's rows leaves them: the
// voyage and the leg whose route points a list shows, the task whose works.
void readParentsOf(db::Table& child, qint64 row, QSet<const db::Table*>& read)
{
    for (const test::FieldLink& link : links()) {
        if (!sameTable(*link.child, child) || sameTable(*link.parent, child) || read.contains(link.parent))
            continue;
        const qint64 parent = parentRowOf(link, row);
        if (parent && readRow(tableOf(link.parent), parent)) {
            read.insert(link.parent);
            readParentsOf(tableOf(link.parent), parent, read);
        }
    }
}

// The row of a table that names the most records of others (0: none names any),
// the sample's own before the rows added to it.
qint64 rowWithParents(db::Table& table)
{
    QMap<qint64, int> parents;
    for (const test::FieldLink& link : links())
        if (sameTable(*link.child, table) && !sameTable(*link.parent, table))
            for (qint64 row : childRows(link, true))
                ++parents[row];
    qint64 best = 0;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        if (best == 0 || it.value() > parents.value(best))
            best = it.key();
    return best;
}

// The lists that offer a delete and that the walk cannot reach, each with why.
const QHash<QString, QString> kUnreached = {
    // a new work's lines, and a new leg's crew changes: only those added in the
    // form itself, which opens for a new record alone
    {QStringLiteral("AltaTrabajos/TRABADET"), QStringLiteral("a new work's labour")},
    {QStringLiteral("AltaTrabajos/DETATRAB"), QStringLiteral("a new work's spares")},
    {QStringLiteral("NuevoTrabajo/TRABADET"), QStringLiteral("a new work's labour")},
    {QStringLiteral("NuevoTrabajoWindow/TRABADET"), QStringLiteral("a new work's labour")},
    {QStringLiteral("TrabajoSoluProb/TRABADET"), QStringLiteral("a new work's labour")},
    {QStringLiteral("TrabajoSoluProbWindow/TRABADET"), QStringLiteral("a new work's labour")},
    {QStringLiteral("UpdateViajesTraProxNuevo/VIAMOVPA"), QStringLiteral("a new leg's crew changes")},
    // the map files of the leg under way, listed for the leg the live leg window
    // holds, by the same list and delete as BrowseViajesMpxTramo, walked above
    {QStringLiteral("BrowseViajesMpxTramoTravActual/VIAJESMP"), QStringLiteral("the live leg's map files")},
};

struct Offer {
    QString procedure;
    QString window;
    bool form = false;
    QString table;
    QStringList places;
    QStringList placeTables;
};

// The period of a list moved as far as the user can move it: its date entries
// typed from an early day (the first of a bar) to a late one (the others).
void widenPeriods(ui::Window& w)
{
    if (qobject_cast<ui::FormWindow*>(&w))
        return;   // a form's dates are its record's
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{2,4}$"));
    QHash<const QWidget*, int> inBar;
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(&w) || !e->isEnabled() || e->isReadOnly() || !date.match(e->text().trimmed()).hasMatch())
            continue;
        const bool from = inBar[e->parentWidget()]++ == 0;
        e->setFocus();
        e->selectAll();
        test::typeText(e, from ? QStringLiteral("01011970") : QStringLiteral("31122099"));
        QTest::keyClick(e, Qt::Key_Return);
    }
}

} // namespace

class DeletesLeaveNoOrphansTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theLogbookHasNoOrphan();
    void everyDeleteOfEveryList_data();
    void everyDeleteOfEveryList();
    void theListsDeletedMuch();
    void everyListDeletedARow();
    void cleanupTestCase();

private:
    void deleteEachRow(ui::Window& w, ui::BrowseList& list, QPushButton* button, ui::BrowseList* owners,
                       const QString& where, QStringList& problems, int& deletes);
    QStringList orphans() const;

    std::unique_ptr<test::Fixture> fixture_;
    std::optional<Named> named_;   // what named what at the start
    QList<Offer> offers_;
    QHash<QString, int> deletesAt_;   // the deletes through each place (placeNames)
    int deletes_ = 0;
};

void DeletesLeaveNoOrphansTest::initTestCase()
{
    fixture_ = std::make_unique<test::Fixture>();
    QCOMPARE(manual::addSampleLogbook(), 0);
    for (db::Table* t : db::Table::all())
        if (!t->isTextFile() && t->fileRule() != db::FileRule::Variable)
            QVERIFY2(t->access().ensureOpen(), qPrintable(t->label()));
    // A child of every link that names its parent itself: not through one of the
    // parent's own records (a part of an engine, on none of its legs; a crew member
    // of a country, of none of its provinces), as the lists of a record's own
    // children show them, and as a delete of the parent meets it. Where the logbook
    // has none, one is added naming the first record of the parent (the one a form
    // opens on shows it), and another naming a new record of the parent that nothing
    // else holds: the delete of that record meets the link alone.
    QVERIFY(links().size() > 100);
    for (const test::FieldLink& link : links()) {
        QList<const test::FieldLink*> throughItsOwn;
        QStringList noneOfItsOwn{QStringLiteral("1")};
        for (const test::FieldLink& other : links()) {
            if (other.child != link.child || &other == &link)
                continue;
            // the parent's own records name it by its code (a leg its engine)
            const bool ofTheParent = std::any_of(links().begin(), links().end(), [&](const test::FieldLink& l) {
                return l.child == other.parent && l.parent == link.parent && !l.byText();
            });
            if (!ofTheParent)
                continue;
            throughItsOwn << &other;
            for (const test::FieldLink::Pair& pair : other.pairs)
                if (!link.pairs.contains(pair) && std::none_of(link.pairs.begin(), link.pairs.end(),
                                                               [&](const auto& p) { return p.child == pair.child; }))
                    noneOfItsOwn << QStringLiteral("NOT ") + names(*pair.child);
        }
        if (!childRows(link, true, noneOfItsOwn.join(QLatin1String(" AND "))).isEmpty())
            continue;
        db::Table& parentTable = tableOf(link.parent);
        for (const bool first : {true, false}) {
            if (first ? !readFirst(parentTable) && !(addRecord(parentTable, {}) && readFirst(parentTable))
                      : !addRecord(parentTable, {})) {
                qWarning("no parent added for %s", qPrintable(link.describe()));
                continue;
            }
            const db::Record parent = parentTable.save();
            const bool added = addRecord(tableOf(link.child), [&] {
                for (const test::FieldLink* other : std::as_const(throughItsOwn))
                    for (const test::FieldLink::Pair& pair : other->pairs)
                        tableOf(link.child).fields()[db::cellIndex(tableOf(link.child), pair.child)]->clear();
                namesParent(link, parent);
            });
            if (!added)
                qWarning("no child added for %s", qPrintable(link.describe()));
        }
    }
    // the sample's boat is the current one, as the program starts on it
    QVERIFY(readFirst(BARCOS));
    GLO::NROINTERNO = BAR::CODIDENT.get();
    GLO::NOMBRE = BAR::NOMBRE.get();
    // What the sample lacks that lists show as they open: a planned voyage, a work
    // the owner did himself (listed by a blank supplier), and the route points and
    // a map file of the first leg (listed by the leg's key).
    QVERIFY(addRecord(VIAJESCAB, [] {
        VCB::CODIDENT = GLO::NROINTERNO.get();
        VCB::MARACTU = "P";
        VCB::FECHA = db::today() + 30;
    }));
    QVERIFY(addRecord(TRABAJOS, [] {
        TRA::CODIDENT = GLO::NROINTERNO.get();
        TRA::PROVEEDOR = QString();
    }));
    QVERIFY(readFirstLeg());
    const db::Record leg = VIAJESTRA.save();
    QVERIFY(addRecord(VIAJESDT, [&] {
        VIAJESTRA.restore(leg);
        VDD::CODIDENTVIAJE = VIA::CODIDENTVIAJE.get();
        VDD::CODLUGPARTIDA = VIA::CODLUGPARTIDA.get();
        VDD::FECHAPARTIDA = VIA::FECHAPARTIDA.get();
        VDD::HORAPARTIDA = VIA::HORAPARTIDA.get();
    }));
    QVERIFY(addRecord(VIAJESMP, [&] {
        VIAJESTRA.restore(leg);
        VPM::CODIDENTVIAJE = VIA::CODIDENTVIAJE.get();
        VPM::FECHA = VIA::FECHAPARTIDA.get();
        VPM::HORA = VIA::HORAPARTIDA.get();
    }));

    // Every window with a delete, as its procedure makes it.
    for (const QString& name : ui::registeredProcedures()) {
        Offer offer;
        offer.procedure = name;
        ui::Window::setProbe([&](ui::Window* w) {
            if (!offer.window.isEmpty())
                return;
            const QList<DeletePlace> places = deletePlaces(*w);
            if (places.isEmpty())
                return;
            offer.window = w->procedureName();
            offer.places = placeNames(name, places);
            for (const DeletePlace& p : places)
                offer.placeTables << (p.list ? p.list->table().label() : QString());
            if (auto* f = qobject_cast<ui::FormWindow*>(w)) {
                offer.form = true;
                offer.table = f->table().label();
            }
        });
        GLOBALREQUEST = 0;
        ui::callProcedure(name);
        ui::Window::setProbe({});
        if (offer.window.isEmpty())
            continue;
        offers_ << offer;
        for (const QString& place : std::as_const(offer.places))
            deletesAt_.insert(place, 0);
        // a record in a table a list offers to delete from, where the logbook has none
        for (const QString& label : std::as_const(offer.placeTables))
            if (db::Table* t = db::Table::find(label); t && !readFirst(*t) && !addRecord(*t, {}))
                qWarning("no record added to %s", qPrintable(label));
    }
    named_.emplace();
    fixture_->port().clear();
}

void DeletesLeaveNoOrphansTest::cleanupTestCase()
{
    fixture_.reset();
}

// What a delete left naming nothing: a child that named its parent before and does
// not now, and a child of a link that always has its parent without one.
QStringList DeletesLeaveNoOrphansTest::orphans() const
{
    return named_->orphans();
}

// Row by row, every record of the logbook names what it names; and every link has
// children to take or to be refused by.
void DeletesLeaveNoOrphansTest::theLogbookHasNoOrphan()
{
    QCOMPARE(orphans(), QStringList());
    QStringList childless;
    for (qsizetype i = 0; i < links().size(); ++i)
        if (named_->withParent().value(i).isEmpty())
            childless << links()[i].describe();
    QCOMPARE(childless, QStringList());
    QVERIFY(offers_.size() > 30);
}

void DeletesLeaveNoOrphansTest::everyDeleteOfEveryList_data()
{
    QTest::addColumn<int>("offer");
    for (int i = 0; i < offers_.size(); ++i)
        QTest::newRow(qPrintable(offers_[i].procedure)) << i;
}

void DeletesLeaveNoOrphansTest::deleteEachRow(ui::Window& w, ui::BrowseList& list, QPushButton* button,
                                              ui::BrowseList* owners, const QString& where, QStringList& problems,
                                              int& deletes)
{
    if (!button)
        return;
    // the tab it stands on in front, as the user goes there to use it
    for (QWidget* p = button; p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(button))
                    tabs->setCurrentIndex(i);
    // a list of another's rows (a voyage's legs) on a row that has some, on any
    // tab of the other's list
    if (owners) {
        const QTabBar* ownerTabs = owners->findChild<QTabBar*>();
        for (int tab = 0; tab < (ownerTabs ? ownerTabs->count() : 1) && list.rowCount() == 0; ++tab) {
            if (ownerTabs)
                owners->setCurrentTab(tab);
            for (int row = 0; row < owners->rowCount() && list.rowCount() == 0; ++row)
                owners->setCurrentIndex(row);
        }
    }
    // none has any: the logbook is given one under the first, for as long as the
    // walk of this list lasts
    std::optional<db::Transaction> given;
    if (owners && list.rowCount() == 0 && owners->rowCount() > 0) {
        given.emplace();
        owners->setCurrentIndex(0);
        owners->readSelection();
        for (const test::FieldLink& link : links())
            if (sameTable(*link.parent, owners->table()) && sameTable(*link.child, list.table())) {
                const db::Record owner = owners->table().save();
                if (addRecord(tableOf(link.child), [&] { namesParent(link, owner); }))
                    break;
            }
        list.refresh();
    }
    if (!button->isVisibleTo(&w) || !button->isEnabled())
        return;
    QSet<qint64> done;
    const QTabBar* tabBar = list.findChild<QTabBar*>();
    const int tabs = tabBar ? qMax(1, tabBar->count()) : 1;
    for (int tab = 0; tab < tabs; ++tab) {
        if (tabBar) {
            list.setCurrentTab(tab);
            widenPeriods(w);   // a period shown with its tab
        }
        for (int row = 0; row < list.rowCount(); ++row) {
            list.setCurrentIndex(row);
            list.readSelection();   // the row highlighted is the one read, as the delete takes it
            const qint64 rowid = list.table().access().currentRowid();
            if (done.contains(rowid))
                continue;
            done.insert(rowid);
            {
                db::Transaction undone;
                fixture_->port().clear();
                fixture_->port().answer({true, true, true, true, true, true});
                button->click();
                ++deletes;
                for (const QString& o : orphans())
                    problems << QStringLiteral("%1, row %2 of tab %3: %4").arg(where).arg(row).arg(tab).arg(o);
            }
            list.refresh();
        }
    }
}

void DeletesLeaveNoOrphansTest::everyDeleteOfEveryList()
{
    QFETCH(int, offer);
    const Offer& o = offers_[offer];
    if (std::all_of(o.places.cbegin(), o.places.cend(), [](const QString& p) { return kUnreached.contains(p); }))
        QSKIP("the window's lists are named among those the walk cannot reach");
    db::Table* table = o.form ? db::Table::find(o.table) : nullptr;
    if (table && !readFirst(*table))
        QSKIP("the form's table holds no record");
    // The records its caller leaves in the buffers, that the window shows rows of:
    // a voyage's first leg, and the records a row of each list names (the form's
    // own record among them).
    QVERIFY(readFirstLeg());
    QSet<const db::Table*> read;
    for (const QString& label : o.placeTables) {
        db::Table* t = db::Table::find(label);
        if (t && !(table && sameTable(*t, *table)))
            if (const qint64 row = rowWithParents(*t))
                readParentsOf(*t, row, read);
    }
    QStringList problems;
    int deletes = 0;
    test::WindowScript script;
    script.then(o.window, [&](ui::Window& w) {
        widenPeriods(w);
        auto* listWindow = qobject_cast<ui::ListWindow*>(&w);
        const QList<DeletePlace> places = deletePlaces(w);
        const QStringList names = placeNames(o.procedure, places);
        for (int i = 0; i < places.size(); ++i) {
            if (!places[i].list) {
                problems << names[i] + QStringLiteral(": a delete beside no list");
                continue;
            }
            ui::BrowseList* owners =
                listWindow && places[i].list != &listWindow->list() ? &listWindow->list() : nullptr;
            int& at = deletesAt_[names[i]];
            deleteEachRow(w, *places[i].list, places[i].button, owners, names[i], problems, at);
            deletes += at;
        }
    });
    GLOBALREQUEST = o.form ? sys::ChangeRecord : 0;
    ui::callProcedure(o.procedure);
    KELN_VERIFY_WINDOWS(script);
    deletes_ += deletes;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(orphans(), QStringList());
}

// The walk deleted through the lists, not past them: the logbook's records are
// shown by the lists that offer their delete (a task through both of its lists, a
// place, a supplier, a crew member, a boat…).
void DeletesLeaveNoOrphansTest::theListsDeletedMuch()
{
    QVERIFY2(deletes_ > 120, qPrintable(QString::number(deletes_)));
}

// Every list that offers a delete deleted a row, or is named above with the reason
// it cannot, and every one named is still there and still cannot: a list added
// later does not escape the walk unseen.
void DeletesLeaveNoOrphansTest::everyListDeletedARow()
{
    QStringList none;
    for (auto it = deletesAt_.cbegin(); it != deletesAt_.cend(); ++it)
        if (it.value() == 0 && !kUnreached.contains(it.key()))
            none << it.key();
    none.sort();
    QVERIFY2(none.isEmpty(), qPrintable(none.join(u' ')));
    QStringList reachedAfterAll;
    for (auto it = kUnreached.cbegin(); it != kUnreached.cend(); ++it)
        if (deletesAt_.value(it.key(), -1) != 0)
            reachedAfterAll << it.key();
    reachedAfterAll.sort();
    QCOMPARE(reachedAfterAll, QStringList());
}

KELN_TEST_MAIN(DeletesLeaveNoOrphansTest)
#include "tst_deletes_leave_no_orphans.moc"

// Every delete the program offers, through every list that offers it, on a rich
// logbook: afterwards no record names one that is not there. A record that named
// another before the delete (its relation found its parent) and names nothing after
// it is an orphan, whatever door the delete went through: an alias's list, a list
// called to pick, a list inside a form. The children of a link of several fields
// that always have a parent (a leg's crew list, stops and crew changes) are held to
// it row by row from the start.
//
// The lists are taken from the procedures' registry: every window a procedure makes
// with a delete button, on its own or in one of its panels, is opened (a form on the
// first record of its table) and each row of each of its tabs deleted in turn, every
// question answered yes, the database put back after each. The logbook is the
// manual's sample with, for every relation that finds no child there, a record of
// the child naming a record of the parent, so that every delete has something to
// take or to be refused by.
//
// Not reached: a list that shows its rows only once the user has chosen something
// in it (a period, a voyage) beyond what its opening shows.
#include "testsupport/test_main.h"

#include "shell/manual/sample_logbook.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/field_rule.h"
#include "platform/db/file_manager.h"
#include "platform/db/linked_rows.h"
#include "platform/db/relation.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#include <memory>

namespace {

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The condition that a child's linking field names something.
QString names(const db::Field& f)
{
    return f.isText() ? QStringLiteral("trim(c.%1)<>''").arg(quotedName(f.name()))
                      : QStringLiteral("c.%1<>0").arg(quotedName(f.name()));
}

// The rows of a relation's children that name a parent, whose parent is there
// (`present`) or not.
QSet<qint64> childRows(const db::Relation& r, bool present)
{
    QStringList named, equal;
    for (const db::LinkPair& link : r.links) {
        named << names(*link.child);
        equal << QStringLiteral("p.%1=c.%2").arg(quotedName(link.parent->name()), quotedName(link.child->name()));
    }
    const QString sql = QStringLiteral("SELECT c._row FROM %1 c WHERE (%2) AND %3 EXISTS (SELECT 1 FROM %4 p WHERE %5)")
                            .arg(r.child->access().sqlTable(), named.join(QLatin1String(" OR ")),
                                 present ? QString() : QStringLiteral("NOT"), r.parent->access().sqlTable(),
                                 equal.join(QLatin1String(" AND ")));
    QSet<qint64> rows;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db::Store::instance().handle(), sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        qWarning("%s: %s", qPrintable(sql), sqlite3_errmsg(db::Store::instance().handle()));
        rows.insert(-1);
        return rows;
    }
    while (sqlite3_step(s) == SQLITE_ROW)
        rows.insert(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return rows;
}

QString relationName(const db::Relation& r)
{
    QStringList links;
    for (const db::LinkPair& link : r.links)
        links << link.child->label();
    return QStringLiteral("%1->%2 (%3)").arg(r.parent->label(), r.child->label(), links.join(QLatin1Char(',')));
}

QList<const db::Relation*> systemRelations()
{
    QList<const db::Relation*> out;
    for (const db::Relation& r : db::relations())
        if (!r.parent->label().startsWith(QLatin1String("TD")))
            out << &r;
    return out;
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
    for (const db::Relation* r : systemRelations())
        for (const db::LinkPair& link : r->links)
            if (&link.child->table()->storage() == &f->table()->storage() && link.child->name() == f->name())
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
    // a record that always has a parent by a link of several fields names its first
    for (const db::Relation* r : systemRelations()) {
        if (&r->child->storage() != &table.storage() || r->links.size() < 2 || db::childrenStandAlone(*r))
            continue;
        const db::Record kept = table.save();
        const bool there = readFirst(*r->parent);
        table.restore(kept);
        if (there)
            for (const db::LinkPair& link : r->links)
                link.child->restore(r->parent->save()[db::cellIndex(*r->parent, link.parent)]);
    }
    if (fill)
        fill();
    return table.access().TryInsert() == sys::Benign;
}

// The window a procedure makes, as made: whether it offers a delete, in its own
// list or in one of its panels.
bool offersADelete(ui::Window& w)
{
    if (auto* l = qobject_cast<ui::ListWindow*>(&w); l && l->deleteButton())
        return true;
    for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>())
        if (p->deleteButton())
            return true;
    return false;
}

struct Offer {
    QString procedure;
    QString window;
    bool form = false;
    QString table;
};

} // namespace

class DeletesLeaveNoOrphansTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theLogbookHasNoOrphan();
    void everyDeleteOfEveryList_data();
    void everyDeleteOfEveryList();
    void theListsDeletedMuch();
    void cleanupTestCase();

private:
    void deleteEachRow(ui::Window& w, ui::BrowseList& list, QPushButton* button, const QString& where,
                       QStringList& problems, int& deletes);
    QStringList orphans() const;

    std::unique_ptr<test::Fixture> fixture_;
    QHash<const db::Relation*, QSet<qint64>> withParent_;   // the children that named a parent at the start
    QList<Offer> offers_;
    int deletes_ = 0;
};

void DeletesLeaveNoOrphansTest::initTestCase()
{
    fixture_ = std::make_unique<test::Fixture>();
    QCOMPARE(manual::addSampleLogbook(), 0);
    for (db::Table* t : db::Table::all())
        if (!t->isTextFile() && t->fileRule() != db::FileRule::Variable)
            QVERIFY2(t->access().ensureOpen(), qPrintable(t->label()));
    // A child of every relation, naming the first record of its parent.
    for (const db::Relation* r : systemRelations()) {
        if (!childRows(*r, true).isEmpty())
            continue;
        if (!readFirst(*r->parent) && !(addRecord(*r->parent, {}) && readFirst(*r->parent)))
            continue;
        const db::Record parent = r->parent->save();
        const bool added = addRecord(*r->child, [&] {
            for (const db::LinkPair& link : r->links)
                link.child->restore(parent[db::cellIndex(*r->parent, link.parent)]);
        });
        if (!added)
            qWarning("no child added for %s", qPrintable(relationName(*r)));
    }
    for (const db::Relation* r : systemRelations())
        withParent_.insert(r, childRows(*r, true));
    // the sample's boat is the current one, as the program starts on it
    QVERIFY(readFirst(BARCOS));
    GLO::NROINTERNO = BAR::CODIDENT.get();
    GLO::NOMBRE = BAR::NOMBRE.get();

    // Every window with a delete, as its procedure makes it.
    for (const QString& name : ui::registeredProcedures()) {
        Offer offer;
        offer.procedure = name;
        ui::Window::setProbe([&](ui::Window* w) {
            if (!offer.window.isEmpty() || !offersADelete(*w))
                return;
            offer.window = w->procedureName();
            if (auto* f = qobject_cast<ui::FormWindow*>(w)) {
                offer.form = true;
                offer.table = f->table().label();
            }
        });
        GLOBALREQUEST = 0;
        ui::callProcedure(name);
        ui::Window::setProbe({});
        if (!offer.window.isEmpty())
            offers_ << offer;
    }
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
    QStringList found;
    for (const db::Relation* r : systemRelations()) {
        const QSet<qint64> lost = childRows(*r, false);
        for (qint64 row : lost)
            if (withParent_.value(r).contains(row) || !db::childrenStandAlone(*r))
                found << QStringLiteral("%1 row %2").arg(relationName(*r)).arg(row);
    }
    return found;
}

// Row by row, every record of the logbook names what it names, the children of the
// links of several fields that always have their parent included; and every
// relation has children to take or to be refused by.
void DeletesLeaveNoOrphansTest::theLogbookHasNoOrphan()
{
    QCOMPARE(orphans(), QStringList());
    QStringList childless;
    for (const db::Relation* r : systemRelations())
        if (withParent_.value(r).isEmpty())
            childless << relationName(*r);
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
                                              const QString& where, QStringList& problems, int& deletes)
{
    if (!button)
        return;
    // the tab it stands on in front, as the user goes there to use it
    for (QWidget* p = button; p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(button))
                    tabs->setCurrentIndex(i);
    if (!button->isVisibleTo(&w) || !button->isEnabled())
        return;
    QSet<qint64> done;
    const QTabBar* tabBar = list.findChild<QTabBar*>();
    const int tabs = tabBar ? qMax(1, tabBar->count()) : 1;
    for (int tab = 0; tab < tabs; ++tab) {
        if (tabBar)
            list.setCurrentTab(tab);
        for (int row = 0; row < list.rowCount(); ++row) {
            list.setCurrentIndex(row);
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
    db::Table* table = o.form ? db::Table::find(o.table) : nullptr;
    if (table && !readFirst(*table))
        QSKIP("the form's table holds no record");
    QStringList problems;
    int deletes = 0;
    test::WindowScript script;
    script.then(o.window, [&](ui::Window& w) {
        if (auto* l = qobject_cast<ui::ListWindow*>(&w))
            deleteEachRow(w, l->list(), l->deleteButton(), o.window, problems, deletes);
        for (ui::ListPanel* p : w.findChildren<ui::ListPanel*>())
            deleteEachRow(w, p->list(), p->deleteButton(), o.window + QLatin1Char('/') + p->list().table().label(),
                          problems, deletes);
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

KELN_TEST_MAIN(DeletesLeaveNoOrphansTest)
#include "tst_deletes_leave_no_orphans.moc"

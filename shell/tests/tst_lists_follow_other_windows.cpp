// Every list window of both editions while another window of the program changes
// or deletes a row it lists: the list shows what is stored once it is back in
// front, and no button acts on a record that is gone without a word.
//
// The windows are taken from the program itself: every procedure the menus start
// and every window a panel's button opens, in the frame's area, on the manual's
// sample logbook, the window's period as wide as it goes. The window's first list
// in sight, given two rows as the user adds them where it has fewer, has its
// second row (or its only one) highlighted; then another window of the frame comes to the front, and, as it
// would, the record of that row is written there through the data layer: renamed
// (the list's first text column of its own table that its range does not hold to),
// deleted with what goes with it, or taken away by the delete of the record it
// belongs to (the first relation that cascades from a parent other than the boat).
// Back in front, every list of the window lists stored records only; the renamed
// row shows its new text and stays highlighted, the deleted one is listed no more.
// Then every button in sight is pressed (what opens closed untouched, questions
// answered No): a form opened on a record of the list's table opens on a stored
// one. Last, on a deleted row's window, each button that opened a form on the
// highlighted record is pressed again on a highlighted record deleted while the
// window stood in front: it says so and opens no form on it. Each row's changes
// are undone before the next (one transaction, rolled back).
#include "testsupport/test_main.h"
#include "testsupport/version_now.h"
#include "walk_sample.h"

#include "data/dictionary.h"
#include "data/globals.h"
#include "platform/db/file_manager.h"
#include "platform/db/relation.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/db/version_read.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/form_walk.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <memory>

using namespace test::walk;
using namespace shelltest;

namespace {

using Opening = FrameOpening;

enum class Change { Renamed, Deleted, ParentDeleted };

// The buttons that end the window, or make another boat current (which closes it).
const QStringList kEndTheWindow = {QStringLiteral("Cerrar"), QStringLiteral("Salir"), QStringLiteral("Cancelar"),
                                   QStringLiteral("Seleccionar para trabajar")};

bool stored(db::Table& table, qint64 rowid)
{
    const db::KeptFile kept(table.access());
    db::Position at;
    at.rowid = rowid;
    return table.access().TryReget(at) == sys::Benign;
}

// The stored record `rowid` read into its buffer, as a window reads it to write it.
bool readRow(db::Table& table, qint64 rowid)
{
    db::Position at;
    at.rowid = rowid;
    return table.access().TryReget(at) == sys::Benign;
}

// The list's first text column in sight of its own table that its range does not
// hold to: what the user reads the row by.
const ui::Column* nameColumn(ui::BrowseList& list)
{
    QSet<const db::Field*> ranged;
    for (const auto& [field, source] : list.view().rangeStarts())
        ranged.insert(field);
    for (const ui::Column& c : list.columns())
        if (c.width > 0 && c.field && c.field->table() == &list.table() && c.field->isText() && !c.field->isMemo()
            && !ranged.contains(c.field))
            return &c;
    return nullptr;
}

// The parent whose delete takes the record in the buffer along: the first relation
// that cascades on delete from a parent other than the boat (whose windows close
// with it), linked by the parent's primary key; the parent read into its buffer.
db::Table* readCascadingParent(db::Table& child)
{
    for (const db::Relation& r : db::relations()) {
        if (r.child != &child || r.onDelete != db::Rule::Cascade || r.parent == &BARCOS || !r.parent->primaryKey())
            continue;
        const QList<db::KeyComponent> key = r.parent->primaryKey()->components();
        if (key.size() != r.links.size())
            continue;
        bool byItsKey = true;
        r.parent->clear();
        for (const db::LinkPair& link : r.links) {
            byItsKey = byItsKey && !link.through && !link.child->isEmpty()
                       && std::any_of(key.cbegin(), key.cend(),
                                      [&](const db::KeyComponent& c) { return c.field == link.parent; });
            if (link.parent->isText())
                link.parent->setText(link.child->text());
            else
                link.parent->setNumber(link.child->number());
        }
        if (byItsKey && r.parent->access().TryFetch(*r.parent->primaryKey()) == sys::Benign)
            return r.parent;
    }
    return nullptr;
}

} // namespace

class ListsFollowOtherWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyListWindow_data();
    void everyListWindow();
    void cleanupTestCase();

private:
    // Writes the change into the record of the list's row `rowid`, as another window
    // would; what it renamed the row to, or why it could not.
    bool change(Change kind, ui::BrowseList& list, qint64 rowid, QString* renamedTo, QString* why);
    // Presses a button of the window, its tab in front, with the window's records.
    void press(ui::Window& w, QAbstractButton* b);
    // The buttons of the window a user presses, in sight and enabled.
    QList<QPointer<QAbstractButton>> buttonsOf(ui::Window& w);

    std::unique_ptr<test::Fixture> fixture_;
    QList<Opening> openings_;
    QStringList problems_;
    // While rows are added as the user adds them: the windows called are the walk's.
    Driver* filler_ = nullptr;
    // The sample's boat, current again before each row: a boat deleted in a row
    // before is no longer current, though its records are back.
    qint64 sampleBoat_ = 0;
    QString sampleBoatName_;
    // the form the last button opened: its table and record (none: 0)
    const db::Table* formTable_ = nullptr;
    qint64 formRow_ = 0;
};

void ListsFollowOtherWindowsTest::initTestCase()
{
    fixture_ = std::make_unique<test::Fixture>();
    addSample();
    sampleBoat_ = GLO::NROINTERNO.get();
    sampleBoatName_ = GLO::NOMBRE.get();
    openings_ = frameOpenings();
    QVERIFY(openings_.size() > 60);
    ui::setFileChooser([](const ui::FileRequest&) { return QString(); });
}

void ListsFollowOtherWindowsTest::cleanupTestCase()
{
    ui::Window::setShownHook({});
    fixture_.reset();
}

void ListsFollowOtherWindowsTest::everyListWindow_data()
{
    QTest::addColumn<int>("opening");
    QTest::addColumn<int>("change");
    for (int i = 0; i < openings_.size(); ++i) {
        const Opening& o = openings_[i];
        const QString name = o.panel.isEmpty() ? o.procedure : QStringLiteral("%1 (%2)").arg(o.procedure, o.panel);
        QTest::newRow(qPrintable(name + QStringLiteral(", a row renamed"))) << i << int(Change::Renamed);
        QTest::newRow(qPrintable(name + QStringLiteral(", a row deleted"))) << i << int(Change::Deleted);
        QTest::newRow(qPrintable(name + QStringLiteral(", the record it belongs to deleted")))
            << i << int(Change::ParentDeleted);
    }
}

bool ListsFollowOtherWindowsTest::change(Change kind, ui::BrowseList& list, qint64 rowid, QString* renamedTo,
                                         QString* why)
{
    db::Table& table = list.table();
    if (kind == Change::Renamed) {
        const ui::Column* column = nameColumn(list);
        if (!column) {
            *why = QStringLiteral("its list shows no text of its own rows");
            return false;
        }
        if (!readRow(table, rowid))
            return false;
        // a name no other row has, as long as the column shows
        const int room = qMin(column->picture.width(), static_cast<const db::TextField*>(column->field)->size());
        *renamedTo = QStringLiteral("Cambiado en otra ventana").left(room).trimmed();
        column->field->setText(*renamedTo);
        if (table.relate().Update(test::versionNow(table.access())) != sys::Benign) {
            *why = QStringLiteral("the rename was refused: %1").arg(fixture_->port().texts().join(u' '));
            return false;
        }
        return true;
    }
    if (!readRow(table, rowid))
        return false;
    db::Table* going = &table;
    if (kind == Change::ParentDeleted) {
        going = readCascadingParent(table);
        if (!going) {
            *why = QStringLiteral("its rows belong to no record but the boat");
            return false;
        }
    }
    if (going->relate().Delete(false) != sys::Benign) {
        *why = QStringLiteral("the delete was refused: %1").arg(fixture_->port().texts().join(u' '));
        return false;
    }
    return true;
}

void ListsFollowOtherWindowsTest::press(ui::Window& w, QAbstractButton* b)
{
    formTable_ = nullptr;
    formRow_ = 0;
    {
        const ui::InRecordsOf in(&w);
        showTabOf(b);
        b->click();
    }
    test::runQueuedWork();
}

QList<QPointer<QAbstractButton>> ListsFollowOtherWindowsTest::buttonsOf(ui::Window& w)
{
    QList<QPointer<QAbstractButton>> out;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->isVisibleTo(&w) && b->isEnabled() && !kEndTheWindow.contains(captionOf(b)))
            out << b;
    return out;
}

void ListsFollowOtherWindowsTest::everyListWindow()
{
    QFETCH(int, opening);
    QFETCH(int, change);
    const Opening& o = openings_[opening];
    const auto kind = Change(change);
    GLO::NROINTERNO = sampleBoat_;
    GLO::NOMBRE = sampleBoatName_;
    Driver driver(*fixture_, rules());
    const Survey none;
    Walk walk(driver, none);
    int salt = 0;
    driver.fill = [&walk, &salt](ui::FormWindow& f) {
        walk.typeAll(f, 80 + salt++, f.procedureName());
        walk.ok(f, f.procedureName());
    };
    // whatever opens over a window is noted (a form: its record) and closed untouched
    ui::Window::setShownHook([this](ui::Window* called) {
        if (!called->isRunningModally())
            return;
        if (filler_) {
            filler_->take(called);
            return;
        }
        if (auto* f = qobject_cast<ui::FormWindow*>(called)) {
            const ui::InRecordsOf in(f);
            formTable_ = &f->table();
            formRow_ = f->request() == sys::InsertRecord ? 0 : f->table().access().currentRowid();
        }
        const QPointer<ui::Window> guard(called);
        if (auto* l = qobject_cast<ui::ListWindow*>(called))
            l->closeCancelled();
        else if (guard && !guard->close() && guard)
            guard->finish(sys::RequestCancelled);
    });
    const auto unhook = qScopeGuard([] { ui::Window::setShownHook({}); });
    // this row's writes undone for the next
    db::Transaction undo;
    QVERIFY(undo.started());
    QMdiArea& area = driver.area();
    const auto closeAll = qScopeGuard([&area] {
        area.closeAllSubWindows();
        test::runQueuedWork();
    });
    fixture_->port().clear();
    ui::Window* other = driver.openInArea(QStringLiteral("BrowseTipBarco"));
    QVERIFY(other);
    const QPointer<ui::Window> w = driver.openInArea(o.procedure, o.panel, o.button);
    if (!w)
        QSKIP("opens no window in the frame's area");
    QPointer<ui::BrowseList> list;
    {
        const ui::InRecordsOf in(w);
        widenPeriods(*w);
        QList<ui::BrowseList*> lists = w->findChildren<ui::BrowseList*>();
        if (auto* own = qobject_cast<ui::ListWindow*>(w.data()))
            lists.prepend(&own->list());
        for (ui::BrowseList* l : std::as_const(lists))
            if (!list && l->isVisibleTo(w))
                list = l;
        if (!list)
            QSKIP("no list in sight");
        // rows as the user adds them (a list of what other windows write has
        // those of the sample)
        filler_ = &driver;
        for (int attempt = 0; w && list && attempt < 2 && list->rowCount() < 2; ++attempt)
            driver.addRow(*w, *list, w);
        filler_ = nullptr;
        if (!w || !list || list->isEmpty())
            QSKIP("its list has no row, nor does the user add one there");
        list->top();
        list->setCurrentIndex(1);
    }
    const qint64 row = list->highlightedRowid();
    const QString shown = list->highlightedText();
    db::Table& table = list->table();

    // the figures the window works out beside its lists (a count, a sum), as shown
    // before a row of them goes
    const auto totalsOf = [](ui::Window& window) {
        QStringList texts;
        for (QWidget* t : window.findChildren<QWidget*>(QStringLiteral("total")))
            if (auto* e = qobject_cast<QLineEdit*>(t))
                texts << e->text();
            else if (auto* l = qobject_cast<QLabel*>(t))
                texts << l->text();
        return texts;
    };
    const QStringList totalsBefore = totalsOf(*w);

    // another window in front, where the row is changed
    area.setActiveSubWindow(other->subWindow());
    test::runQueuedWork();
    QString renamedTo;
    QString why;
    bool changed = false;
    {
        const ui::InRecordsOf in(other);
        changed = this->change(kind, *list, row, &renamedTo, &why);
    }
    if (!changed)
        QSKIP(qPrintable(QStringLiteral("«%1» of %2 cannot be changed so: %3").arg(shown, table.label(), why)));
    area.setActiveSubWindow(w->subWindow());
    test::runQueuedWork();
    QVERIFY(w && list);

    problems_.clear();
    {
        const ui::InRecordsOf in(w);
        for (ui::BrowseList* l : w->findChildren<ui::BrowseList*>())
            for (int r = 0; l->hasShown() && r < l->rowCount(); ++r)
                if (!stored(l->table(), l->rowidAt(r)))
                    problems_ << QStringLiteral("%1 lists «%2», gone").arg(l->table().label(), l->cellText(r, 0));
        if (kind == Change::Renamed) {
            if (list->highlightedRowid() != row)
                problems_ << QStringLiteral("the renamed «%1» is no longer highlighted: «%2» is")
                                 .arg(shown, list->highlightedText());
            else if (!list->highlightedText().contains(renamedTo))
                problems_ << QStringLiteral("«%1» renamed «%2» still reads «%3»")
                                 .arg(shown, renamedTo, list->highlightedText());
        } else {
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->rowidAt(r) == row)
                    problems_ << QStringLiteral("«%1», deleted, is still listed").arg(shown);
            // a figure counted or summed over the rows follows them (one of nothing
            // but zeros had nothing to lose)
            static const QRegularExpression someFigure(QStringLiteral("[1-9]"));
            const QStringList totalsAfter = totalsOf(*w);
            for (qsizetype i = 0; i < totalsBefore.size() && i < totalsAfter.size(); ++i)
                if (totalsBefore[i].contains(someFigure) && totalsAfter[i] == totalsBefore[i])
                    problems_ << QStringLiteral("«%1» deleted, its total still reads «%2»").arg(shown, totalsAfter[i]);
        }
    }

    // each button: a form opened on a record of the list's table opens on one stored
    QSet<QString> onTheRow;   // the buttons that opened a form on the highlighted record
    for (const QPointer<QAbstractButton>& b : buttonsOf(*w)) {
        if (!w || !w->isVisible() || !list)
            break;
        if (!b || !b->isVisibleTo(w) || !b->isEnabled())
            continue;
        const qint64 highlighted = list->highlightedRowid();
        const QString caption = captionOf(b);
        press(*w, b);
        if (formTable_ && formRow_ && &formTable_->storage() == &table.storage()) {
            if (!stored(table, formRow_))
                problems_ << QStringLiteral("\"%1\" opened its form on a record that is gone").arg(caption);
            if (formRow_ == highlighted)
                onTheRow.insert(caption);
        }
    }

    // a highlighted record deleted while the window stands in front: each button
    // that acts on it says so, and opens no form on it
    if (kind == Change::Deleted) {
        for (const QPointer<QAbstractButton>& b : buttonsOf(*w)) {
            if (!w || !w->isVisible() || !list || list->isEmpty())
                break;
            if (!b || !onTheRow.contains(captionOf(b)))
                continue;
            qint64 gone = 0;
            QString goneShown;
            {
                const ui::InRecordsOf in(w);
                list->top();
                list->setCurrentIndex(1);
                gone = list->highlightedRowid();
                goneShown = list->highlightedText();
                QVERIFY(readRow(table, gone));
                QCOMPARE(table.relate().Delete(false), sys::Benign);
            }
            fixture_->port().clear();
            press(*w, b);
            if (formTable_ && formRow_ == gone && &formTable_->storage() == &table.storage())
                problems_ << QStringLiteral("\"%1\" opened its form on «%2», deleted").arg(captionOf(b), goneShown);
            else if (!fixture_->port().texts().join(u' ').contains(goneShown))
                problems_ << QStringLiteral("\"%1\" on «%2», deleted, said «%3»")
                                 .arg(captionOf(b), goneShown, fixture_->port().texts().join(u' '));
        }
    }
    for (const QString& p : std::as_const(problems_))
        qInfo("%s", qPrintable(p));
    QVERIFY2(problems_.isEmpty(), qPrintable(QStringLiteral("%1 problem(s), each told above: %2")
                                                 .arg(problems_.size())
                                                 .arg(problems_.value(0))));
}

KELN_TEST_MAIN(ListsFollowOtherWindowsTest)
#include "tst_lists_follow_other_windows.moc"

// Every list of every window keeps the row the user highlighted, and every button
// that acts on the highlighted row acts on that row.
//
// The windows are taken from the program itself: every procedure the menus and
// the panels start (both editions: the menu entry, and the button of the panel
// that holds it), opened in the frame's area as the user opens it, and every list
// in it, its own and those of its panels, on whatever tab they stand. On the
// manual's sample logbook, each list with fewer than three rows gets rows as the
// user adds them (its insert request, or the buttons beside it), each under the
// row its owner's list highlights; then row 2 of each list is highlighted, an
// owner's before its panels' (so row 2 of each panel under row 2 of its owner).
//
// With those rows highlighted: another window of the frame is brought to the
// front and this one again; another program, and this window again; each button
// that calls another window is pressed, and whatever opens over the window (a
// form, a pick list, a listing) is closed untouched. After each, every list still
// highlights the record it did. Then each button that acts on the highlighted row
// of a list: a change opens the form on that very record; a delete asks before
// anything goes (answered No) and the question names the row as the list showed
// it. The rows the test expects are the records it read from the lists itself as
// it highlighted them, and the names are the texts it read in their cells.
//
// A button that opens no window (a period's, a tab's, a filter's) may move a list
// on purpose: the highlights are taken again after it, unchecked.
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "shell/menu_kelni.h"
#include "shell/panels.h"

#include "data/globals.h"
#include "platform/db/file_manager.h"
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
#include <QApplication>
#include <QLineEdit>
#include <QMap>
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

// How an edition opens a window of the frame: the menus by the procedure, the
// panels by the button of the panel that holds it.
struct Opening {
    QString procedure;
    QString panel;    // empty: the menu edition
    QString button;
};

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
    ui::Window* opened = nullptr;
    for (QMdiSubWindow* sub : area.subWindowList())
        if (!before.contains(sub) && sub != panel && sub->widget()->objectName() == o.procedure)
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

// The lists of a window, the window's own first (its panels follow its row).
QList<ui::BrowseList*> listsOf(ui::Window& w)
{
    QList<ui::BrowseList*> lists;
    if (auto* l = qobject_cast<ui::ListWindow*>(&w))
        lists << &l->list();
    for (ui::BrowseList* l : w.findChildren<ui::BrowseList*>())
        if (!lists.contains(l))
            lists << l;
    return lists;
}

// Where the user adds a row to a list: its panel, or the window.
QWidget* scopeOf(ui::Window& w, ui::BrowseList* list)
{
    for (QWidget* p = list->parentWidget(); p && p != &w; p = p->parentWidget())
        if (qobject_cast<ui::ListPanel*>(p))
            return p;
    return &w;
}

// A list's name in the test's account: the window's procedure and the list's
// table, numbered when two lists of a window show one table.
QStringList namesOf(const QString& procedure, const QList<ui::BrowseList*>& lists)
{
    QStringList names;
    for (const ui::BrowseList* l : lists) {
        const QString base = procedure + QLatin1Char('/') + l->table().label();
        QString name = base;
        for (int n = 2; names.contains(name); ++n)
            name = base + QLatin1Char('#') + QString::number(n);
        names << name;
    }
    return names;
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
        for (db::Key* key : table.keys()) {
            if (!key->isUnique() || key == table.autoNumberKey())
                continue;
            db::Field* last = key->components().last().field;
            if (last->isText())
                last->setText(last->text().left(qMax(0, last->bytes() - 3)) + QStringLiteral(" %1").arg(copy + 2));
            else
                last->setNumber(last->number() + db::Dec(700 + copy));
        }
        if (table.access().TryInsert() != sys::Benign)
            return;
        list.refresh();
    }
}

// The period of a window moved as far as it goes: its date entries typed from an
// early day (the first of a row of them) to a late one (the others).
void widenPeriods(ui::Window& w)
{
    static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{2,4}$"));
    QHash<const QWidget*, int> inRow;
    for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(&w) || !e->isEnabled() || e->isReadOnly() || !date.match(e->text().trimmed()).hasMatch())
            continue;
        const bool from = inRow[e->parentWidget()]++ == 0;
        e->setFocus();
        e->selectAll();
        test::typeText(e, from ? QStringLiteral("01011970") : QStringLiteral("31122099"));
        QTest::keyClick(e, Qt::Key_Return);
    }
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
};

// The windows none of whose lists the test can give two rows, each with why. A
// window whose lists stay short and is not named here fails: none is left out
// unseen.
const QHash<QString, QString> kNoRowsToKeep = {
    {QStringLiteral("BrowseTrabajosxTarea"), QStringLiteral("its lists stay empty on the sample: copies are made only of a row a list shows")},
    {QStringLiteral("BrowseTrabajosxProveedor"), QStringLiteral("its lists stay empty on the sample: copies are made only of a row a list shows")},
    {QStringLiteral("BrowseFotosViajes"), QStringLiteral("its lists stay empty on the sample: copies are made only of a row a list shows")},
    {QStringLiteral("BrowseFotosLugares"), QStringLiteral("its lists stay empty on the sample: copies are made only of a row a list shows")},
    {QStringLiteral("BrowseRiosMapa"), QStringLiteral("its lists stay empty on the sample: copies are made only of a row a list shows")},
};

const QString kQuestion = QStringLiteral("¿ Está seguro que desea eliminar el registro seleccionado?");

// A row the test highlighted: the record, and the list's cells as it showed them.
struct Highlight {
    QPointer<ui::BrowseList> list;
    QString name;
    qint64 rowid = 0;
    QString shown;
};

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
    // Row 2 of each list highlighted (each panel's under its owner's row 2).
    QList<Highlight> highlight(ui::Window& w, const QString& procedure);
    // Whether every list still highlights its record after `step`.
    void expectKept(ui::Window& w, const QList<Highlight>& rows, const QString& step, QStringList& problems);
    void pressRowButtons(ui::Window& w, const QList<Highlight>& rows, QStringList& problems);

    std::unique_ptr<test::Fixture> fixture_;
    QList<Opening> openings_;
    QMap<QString, int> covered_;   // list -> how often row 2 was highlighted and checked
    QMap<QString, QString> few_;   // list -> why it was not
    // The sample's boat, current again before each window: a form the test
    // confirmed in another window may have made another boat current.
    qint64 sampleBoat_ = 0;
    QString sampleBoatName_;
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
        const QString name = o.panel.isEmpty() ? o.procedure : QStringLiteral("%1 (%2)").arg(o.procedure, o.panel);
        QTest::newRow(qPrintable(name)) << i;
    }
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
    const QPointer<ui::Window> w = openIn(driver.area(), o);
    if (!w)
        return;
    const ui::InRecordsOf in(w);
    widenPeriods(*w);
    QList<QPointer<ui::BrowseList>> lists;
    for (ui::BrowseList* l : listsOf(*w))
        lists << l;
    for (const QPointer<ui::BrowseList>& list : std::as_const(lists)) {
        if (!w || !list)
            break;   // the window closed as a row was added (its record gone)
        showTabOf(list);
        for (int attempt = 0; w && list && attempt < 3 && list->rowCount() < 3; ++attempt)
            driver.addRow(*w, *list, scopeOf(*w, list));
        if (w && list && list->rowCount() < 3)
            copyShownRows(*w, *list);
        if (w && list && list->rowCount() > 1)
            list->setCurrentIndex(1);
    }
    driver.area().closeAllSubWindows();
    test::runQueuedWork();
}

QList<Highlight> ListsKeepTheirRowTest::highlight(ui::Window& w, const QString& procedure)
{
    const ui::InRecordsOf in(&w);
    const QList<ui::BrowseList*> lists = listsOf(w);
    const QStringList names = namesOf(procedure, lists);
    QList<Highlight> rows;
    for (int i = 0; i < lists.size(); ++i) {
        ui::BrowseList* list = lists[i];
        showTabOf(list);
        if (!list->isVisibleTo(&w)) {
            few_.insert(names[i], QStringLiteral("not in sight"));
            continue;
        }
        if (list->rowCount() < 2) {
            few_.insert(names[i], QStringLiteral("%1 row(s)").arg(list->rowCount()));
            continue;
        }
        test::clickRow(*list, 1);
        rows << Highlight{list, names[i], list->highlightedRowid(), list->highlightedText()};
        // read as the user read it: the cells of row 2
        QStringList cells;
        for (int c = 0; c < list->columns().size(); ++c)
            if (list->columns()[c].width > 0 && !list->cellText(1, c).trimmed().isEmpty())
                cells << list->cellText(1, c).trimmed();
        rows.last().shown = cells.join(QStringLiteral(" - "));
    }
    // what the panels highlight is what stands once their owners highlight theirs
    for (Highlight& h : rows)
        h.rowid = h.list->highlightedRowid();
    return rows;
}

void ListsKeepTheirRowTest::expectKept(ui::Window& w, const QList<Highlight>& rows, const QString& step,
                                       QStringList& problems)
{
    const ui::InRecordsOf in(&w);
    for (const Highlight& h : rows) {
        if (!h.list)
            continue;
        if (h.list->highlightedRowid() != h.rowid)
            problems << QStringLiteral("%1, after %2: highlights «%3», not «%4»")
                            .arg(h.name, step, h.list->highlightedText(), h.shown);
        else
            ++covered_[h.name];
    }
}

void ListsKeepTheirRowTest::pressRowButtons(ui::Window& w, const QList<Highlight>& rows, QStringList& problems)
{
    for (const Highlight& h : rows) {
        if (!h.list)
            continue;
        QWidget* scope = scopeOf(w, h.list);
        QList<QAbstractButton*> changes;
        QList<QAbstractButton*> deletes;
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
        for (QAbstractButton* b : std::as_const(changes)) {
            formTable_ = nullptr;
            formRow_ = 0;
            called_ = 0;
            {
                const ui::InRecordsOf in(&w);
                showTabOf(b);
                b->click();
            }
            test::runQueuedWork();
            if (formTable_ && &formTable_->storage() == &h.list->table().storage() && formRow_ != h.rowid)
                problems << QStringLiteral("%1: \"%2\" opened its form on another record than «%3»")
                                .arg(h.name, readAs(b), h.shown);
            expectKept(w, rows, QStringLiteral("\"%1\" cancelled").arg(readAs(b)), problems);
        }
        for (QAbstractButton* b : std::as_const(deletes)) {
            fixture_->port().clear();
            {
                const ui::InRecordsOf in(&w);
                showTabOf(b);
                b->click();
            }
            test::runQueuedWork();
            for (const sys::Message& m : fixture_->port().messages())
                if (m.text.startsWith(kQuestion) && !m.text.contains(h.shown))
                    problems << QStringLiteral("%1: \"%2\" asks «%3», which does not name «%4»")
                                    .arg(h.name, readAs(b), QString(m.text).replace(QLatin1Char('|'), u' '), h.shown);
            expectKept(w, rows, QStringLiteral("\"%1\" answered No").arg(readAs(b)), problems);
        }
    }
}

void ListsKeepTheirRowTest::everyListOfEveryWindow()
{
    QFETCH(int, opening);
    const Opening& o = openings_[opening];
    GLO::NROINTERNO = sampleBoat_;
    GLO::NOMBRE = sampleBoatName_;
    fillLists(o);

    // From here on, whatever opens over the window is closed untouched.
    ui::Window::setShownHook([this](ui::Window* called) {
        if (!called->isRunningModally())
            return;
        ++called_;
        QPointer<ui::Window> guard(called);
        auto* l = qobject_cast<ui::ListWindow*>(called);
        if (l && l->isSelecting() && pick_ == Pick::ChooseSecond) {
            // a pick list of a period shows all of it, as the user widens it to find
            // the record
            const ui::InRecordsOf in(l);
            widenPeriods(*l);
        }
        if (l && l->isSelecting() && pick_ == Pick::ChooseSecond && l->list().rowCount() > 1) {
            const ui::InRecordsOf in(l);
            pickList_ = l->procedureName();
            firstOpenedOn_ = l->list().highlightedRowid();
            firstOpenedText_ = l->list().highlightedText();
            l->list().top();
            firstRow_ = l->list().highlightedRowid();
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
        if (auto* f = qobject_cast<ui::FormWindow*>(called)) {
            {
                const ui::InRecordsOf in(f);
                formTable_ = &f->table();
                formRow_ = f->table().access().currentRowid();
            }
            if (!inForm_) {
                inForm_ = true;
                checkPickLists(*f);
                inForm_ = false;
            }
        }
        if (l)
            l->closeCancelled();
        else if (guard && guard->isVisible() && !guard->close() && guard)
            guard->finish(sys::RequestCancelled);
    });
    const auto unhook = qScopeGuard([] { ui::Window::setShownHook({}); });
    fixture_->port().onMessage = {};
    ui::setFileChooser([](const ui::FileRequest&) { return QString(); });

    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    const auto closeAll = qScopeGuard([&area] {
        area.closeAllSubWindows();
        test::runQueuedWork();
    });
    // another window of the frame, to come to the front meanwhile
    ui::Window* other = openIn(area, Opening{QStringLiteral("BrowseTipBarco"), {}, {}});
    QVERIFY(other);
    const QPointer<ui::Window> w = openIn(area, o);
    if (!w)
        QSKIP("the procedure opens no window in the frame's area on this logbook");
    widenPeriods(*w);
    if (listsOf(*w).isEmpty())
        QSKIP("the window shows no list");
    QList<Highlight> rows = highlight(*w, o.procedure);
    if (rows.isEmpty()) {
        if (!kNoRowsToKeep.contains(o.procedure))
            QFAIL("no list of the window has two rows, though rows were added to each");
        QSKIP(qPrintable(kNoRowsToKeep.value(o.procedure)));
    }
    QVERIFY2(!kNoRowsToKeep.contains(o.procedure),
             "the window is named as one whose lists cannot be filled, yet they were: take it off the list");
    QStringList problems;
    pickProblems_.clear();
    expectKept(*w, rows, QStringLiteral("the highlighting"), problems);

    area.setActiveSubWindow(other->subWindow());
    test::runQueuedWork();
    area.setActiveSubWindow(w->subWindow());
    test::runQueuedWork();
    expectKept(*w, rows, QStringLiteral("another window in front and back"), problems);
    test::switchAwayAndBack(area);
    test::runQueuedWork();
    expectKept(*w, rows, QStringLiteral("another program in front and back"), problems);
    // each owner's row shown again as the user clicks it again: its panels stay
    for (const Highlight& h : std::as_const(rows)) {
        if (!h.list || h.list->currentIndex() < 0)
            continue;
        {
            const ui::InRecordsOf in(w);
            showTabOf(h.list);
            test::clickRow(*h.list, h.list->currentIndex());
        }
        test::runQueuedWork();
        expectKept(*w, rows, QStringLiteral("row «%1» of %2 shown again").arg(h.shown, h.name), problems);
    }

    // every button that calls another window, the window called closed untouched
    for (QAbstractButton* b : callingButtons(*w)) {
        if (readsAsDelete(b) || readsAsChange(b) || kEndTheWindow.contains(captionOf(b)))
            continue;
        called_ = 0;
        const QString caption = captionOf(b);
        QPointer<QAbstractButton> button(b);
        {
            const ui::InRecordsOf in(w);
            showTabOf(b);
            b->click();
        }
        test::runQueuedWork();
        if (!button || !w || !w->isVisible())
            QFAIL(qPrintable(QStringLiteral("\"%1\" closed the window").arg(caption)));
        if (called_ > 0) {
            expectKept(*w, rows, QStringLiteral("\"%1\" and the window it called closed").arg(caption), problems);
        } else {
            // a period, a tab or a filter may move the lists on purpose
            const ui::InRecordsOf in(w);
            for (Highlight& h : rows)
                if (h.list) {
                    h.rowid = h.list->highlightedRowid();
                    h.shown = h.list->highlightedText();
                }
        }
    }
    rows = highlight(*w, o.procedure);
    pressRowButtons(*w, rows, problems);
    problems += pickProblems_;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The lists the test could not highlight a second row of: each named, for the
// account of what it covers.
void ListsKeepTheirRowTest::everyListWasCovered()
{
    QStringList notCovered;
    for (auto it = few_.cbegin(); it != few_.cend(); ++it)
        if (!covered_.contains(it.key()))
            notCovered << it.key() + QStringLiteral(": ") + it.value();
    QStringList lists = covered_.keys();
    qInfo("%s", qPrintable(QStringLiteral("covered:\n  ") + lists.join(QStringLiteral("\n  "))));
    qInfo("%s", qPrintable(QStringLiteral("not covered:\n  ") + notCovered.join(QStringLiteral("\n  "))));
    qInfo("%s", qPrintable(QStringLiteral("pick lists opened again from a form:\n  ")
                           + picksChecked_.keys().join(QStringLiteral("\n  "))));
    // a floor under what the walk reaches on the sample logbook: a change that
    // leaves lists unreached shows here
    QVERIFY2(covered_.size() >= 40, qPrintable(QString::number(covered_.size())));
}

KELN_TEST_MAIN(ListsKeepTheirRowTest)
#include "tst_lists_keep_their_row.moc"

// Every list of every window of both editions, left empty: a button that acts on
// the highlighted row has none to act on, so it is disabled; pressed, an enabled
// button does what needs no row, and never does nothing, nor only complains.
//
// The windows are taken from the program itself, as the user opens them: every
// procedure the menus start and every window a panel's button opens, in the frame's
// area, over a data folder whose only record is the current boat (and what the
// program delivers with its tables); the boats' list with no boat at all (a first
// start, the last boat deleted), from the menu and its panel; and every other
// registered procedure whose window is a list (as made, taken from the registry),
// called as another window calls it. Every list a window shows that has no row
// (its own list, with every button of the window but its panels', and the lists of
// its panels, each on its tab, with the panel's buttons; those taken from the
// widget tree) has each enabled button pressed, as the user presses it: the button
// must then open a window (a form to add a row, a pick list, a listing, a file
// picker), print something or run a listing that finds nothing to print (message
// 22), close the window, or change what the window shows (a period, a tab). A
// button that does nothing, or only says something (of the row that is not
// there), acts on a row: it is named. Whatever opens is closed untouched, and
// questions are answered No.
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "data/dictionary.h"
#include "data/globals.h"
#include "platform/db/file_manager.h"
#include "platform/db/relation_manager.h"
#include "platform/db/store.h"
#include "platform/sys/requests.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/own_records.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/window_script.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace test::walk;
using namespace shelltest;

namespace {

struct Opening : FrameOpening {
    bool called = false;   // called by another window, not opened in the frame
    bool noBoat = false;   // with no boat at all
};

// Every window of the menus, and every window of the panels by the button that
// opens it; the boats' list with no boat; every other list window the registry
// makes, called.
QList<Opening> openings()
{
    QList<Opening> all;
    for (const FrameOpening& o : frameOpenings())
        all << Opening{o};
    const QStringList started = startingProcedures();
    for (const Opening& o : QList<Opening>(all))
        if (o.procedure == QLatin1String("BrowseBarcos")) {
            all << o;
            all.last().noBoat = true;
        }
    QStringList lists;
    ui::Window::setProbe([&lists](ui::Window* w) {
        if (qobject_cast<ui::ListWindow*>(w))
            lists << w->procedureName();
    });
    for (const QString& procedure : ui::registeredProcedures()) {
        GLOBALREQUEST = 0;
        ui::callProcedure(procedure);
    }
    ui::Window::setProbe({});
    lists.removeDuplicates();
    for (const QString& procedure : std::as_const(lists))
        if (!started.contains(procedure))
            all << Opening{{procedure, {}, {}}, true};
    return all;
}

QString readAs(const QAbstractButton* b) { return QString(b->text()).remove(QLatin1Char('&')).trimmed(); }

// The buttons that end the window, which do something whatever the list holds.
const QStringList kEndTheWindow = {QStringLiteral("Cerrar"), QStringLiteral("Salir"), QStringLiteral("Cancelar")};

// What a listing that finds nothing to print says (message 22): the listing ran.
const QString kNothingToPrint = QStringLiteral("No hay registros disponibles para procesar.");

// What the window shows the user: its texts, choices, boxes and tabs, and how
// many rows each list has.
QString shownIn(QWidget& w)
{
    QStringList out;
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        out << e->text();
    for (QLabel* l : w.findChildren<QLabel*>())
        out << l->text();
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        out << QString::number(b->isChecked()) + QString::number(b->isEnabled()) + b->text();
    for (QComboBox* c : w.findChildren<QComboBox*>())
        out << c->currentText();
    for (QTabBar* t : w.findChildren<QTabBar*>())
        out << QString::number(t->currentIndex());
    for (ui::BrowseList* l : w.findChildren<ui::BrowseList*>())
        out << QString::number(l->rowCount());
    out << w.windowTitle() << QString::number(w.isVisible());
    return out.join(u'\x1f');
}

// The buttons beside a list: a panel's own, or those of the window's row of buttons.
QList<QPushButton*> buttonsOf(ui::ListPanel& panel)
{
    QList<QPushButton*> out;
    for (QPushButton* b : panel.findChildren<QPushButton*>()) {
        QWidget* p = b->parentWidget();
        while (p && p != &panel && !qobject_cast<ui::ListPanel*>(p))
            p = p->parentWidget();
        if (p == &panel)
            out << b;
    }
    return out;
}

// The buttons of a list window beside its own list: every button of the window
// but its panels'.
QList<QPushButton*> buttonsOf(ui::ListWindow& w)
{
    QList<QPushButton*> out;
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
        bool inPanel = false;
        for (QWidget* p = b->parentWidget(); p && p != &w; p = p->parentWidget())
            inPanel = inPanel || qobject_cast<ui::ListPanel*>(p);
        if (!inPanel)
            out << b;
    }
    return out;
}

} // namespace

class EmptyListsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyEmptyListOfEveryWindow_data();
    void everyEmptyListOfEveryWindow();
    void cleanupTestCase();

private:
    // Presses each button beside an empty list; notes a button that did nothing,
    // or only said something.
    void pressBeside(ui::Window& w, ui::BrowseList& list, const QList<QPushButton*>& buttons,
                     QPushButton* insert, const QString& name);
    // Every empty list of the window with the buttons beside it.
    void pressBesideEmptyLists(ui::Window& w);

    std::unique_ptr<test::Fixture> fixture_;
    QList<Opening> openings_;
    bool calledShown_ = false;   // the list window called has shown, to be pressed in
    int called_ = 0;
    int chosen_ = 0;
    QStringList problems_;
    int pressed_ = 0;
};

void EmptyListsTest::initTestCase()
{
    fixture_ = std::make_unique<test::Fixture>();
    BARCOS.clear();
    BAR::NOMBRE = QStringLiteral("Gaviota");
    BAR::ESTADOCPRA = "U";
    BAR::TIPOMOTOR = "I";
    QCOMPARE(Access::BARCOS.Insert(), sys::Benign);
    GLO::NROINTERNO = BAR::CODIDENT.get();
    GLO::NOMBRE = BAR::NOMBRE.get();
    openings_ = openings();
    QVERIFY(openings_.size() > 60);
    ui::setFileChooser([this](const ui::FileRequest&) {
        ++chosen_;
        return QString();
    });
}

void EmptyListsTest::cleanupTestCase()
{
    ui::Window::setShownHook({});
    fixture_.reset();
}

void EmptyListsTest::everyEmptyListOfEveryWindow_data()
{
    QTest::addColumn<int>("opening");
    for (int i = 0; i < openings_.size(); ++i) {
        const Opening& o = openings_[i];
        QString name = o.panel.isEmpty() ? o.procedure : QStringLiteral("%1 (%2)").arg(o.procedure, o.panel);
        if (o.called)
            name += QStringLiteral(", called");
        if (o.noBoat)
            name += QStringLiteral(", with no boat");
        QTest::newRow(qPrintable(name)) << i;
    }
}

void EmptyListsTest::pressBeside(ui::Window& w, ui::BrowseList& list, const QList<QPushButton*>& buttons,
                                 QPushButton* insert, const QString& name)
{
    const QPointer<ui::Window> window(&w);
    for (QPushButton* b : buttons) {
        if (!window || !window->isVisible() || !list.isEmpty())
            return;
        if (b == insert || kEndTheWindow.contains(readAs(b)) || !b->isVisibleTo(&w) || !b->isEnabled())
            continue;
        // the focus on the button first, as the click puts it: an entry left (a
        // date shown again in its picture) is not what the button did
        {
            const ui::InRecordsOf in(&w);
            showTabOf(b);
            b->setFocus();
        }
        test::runQueuedWork();
        const QString before = shownIn(w);
        const int called = called_, chosen = chosen_;
        const qsizetype said = fixture_->port().messages().size();
        const qsizetype previews = fixture_->printing().previews().size();
        {
            const ui::InRecordsOf in(&w);
            showTabOf(b);
            b->click();
        }
        test::runQueuedWork();
        ++pressed_;
        if (!window || !window->isVisible())
            return;
        QStringList told;
        for (qsizetype m = said; m < fixture_->port().messages().size(); ++m)
            told << fixture_->port().messages().at(m).text;
        const bool acted = called_ != called || chosen_ != chosen || told.contains(kNothingToPrint)
                           || fixture_->printing().previews().size() != previews || shownIn(w) != before;
        if (acted)
            continue;
        if (told.isEmpty())
            problems_ << QStringLiteral("%1: \"%2\" is enabled on the empty list and does nothing").arg(name, readAs(b));
        else
            problems_ << QStringLiteral("%1: \"%2\" is enabled on the empty list and only says «%3»: it acts on a row")
                             .arg(name, readAs(b), told.join(QStringLiteral(" / ")));
    }
}

void EmptyListsTest::pressBesideEmptyLists(ui::Window& w)
{
    const QPointer<ui::Window> window(&w);
    const QString name = w.procedureName();
    // the account of the row buttons: those in sight that the empty lists disable
    QStringList idle;
    for (QPushButton* b : w.findChildren<QPushButton*>())
        if (b->isVisibleTo(&w) && !b->isEnabled() && !readAs(b).isEmpty())
            idle << readAs(b);
    qInfo("%s", qPrintable(QStringLiteral("row buttons of %1, idle on its empty lists: %2")
                               .arg(name, idle.isEmpty() ? QStringLiteral("none") : idle.join(QStringLiteral(", ")))));
    if (auto* l = qobject_cast<ui::ListWindow*>(&w); l && l->list().isEmpty())
        pressBeside(w, l->list(), buttonsOf(*l), l->insertButton(), name);
    for (const QPointer<ui::ListPanel> p : w.findChildren<ui::ListPanel*>()) {
        if (!window || !window->isVisible() || !p || !p->list().isEmpty())
            continue;
        {
            const ui::InRecordsOf in(&w);
            showTabOf(p);
        }
        pressBeside(w, p->list(), buttonsOf(*p), p->insertButton(),
                    name + QLatin1Char('/') + p->list().table().label());
    }
}

void EmptyListsTest::everyEmptyListOfEveryWindow()
{
    QFETCH(int, opening);
    const Opening& o = openings_[opening];
    Driver driver(*fixture_, rules());
    problems_.clear();
    pressed_ = 0;
    calledShown_ = false;
    // whatever opens over a window is counted, and closed untouched; a list window
    // called is pressed in first
    ui::Window::setShownHook([this, &o](ui::Window* called) {
        ++called_;
        if (!called->isRunningModally())
            return;
        QPointer<ui::Window> guard(called);
        if (o.called && !calledShown_ && called->procedureName() == o.procedure) {
            calledShown_ = true;
            pressBesideEmptyLists(*called);
        }
        if (auto* l = qobject_cast<ui::ListWindow*>(guard.data()))
            l->closeCancelled();
        else if (guard && !guard->close() && guard)
            guard->finish(sys::RequestCancelled);
    });
    const auto unhook = qScopeGuard([] { ui::Window::setShownHook({}); });
    // the boats deleted for the first start's list, and whatever a row wrote,
    // undone for the next
    db::Transaction undo;
    QVERIFY(undo.started());
    const qint64 boat = GLO::NROINTERNO.get();
    const QString boatName = GLO::NOMBRE.get();
    const auto boatBack = qScopeGuard([boat, boatName] {
        GLO::NROINTERNO = boat;
        GLO::NOMBRE = boatName;
    });
    if (o.noBoat) {
        BARCOS.clear();
        BAR::CODIDENT = boat;
        QCOMPARE(Access::BARCOS.TryFetch(BAR::PORCODINTERNO), sys::Benign);
        QCOMPARE(Relate::BARCOS.Delete(false), sys::Benign);
        GLO::NROINTERNO = 0;
        GLO::NOMBRE.clear();
    }
    QMdiArea& area = driver.area();
    const auto closeAll = qScopeGuard([&area] {
        area.closeAllSubWindows();
        test::runQueuedWork();
    });
    if (o.called) {
        GLOBALREQUEST = 0;
        ui::callProcedure(o.procedure);
        if (!calledShown_)
            QSKIP("opens no window called so (it needs what its caller gives it)");
    } else {
        const QPointer<ui::Window> w = driver.openInArea(o.procedure, o.panel, o.button);
        if (!w)
            QSKIP("opens no window in the frame's area (a form over the frame, a question)");
        if (o.noBoat) {
            auto* l = qobject_cast<ui::ListWindow*>(w.data());
            QVERIFY(l && l->list().isEmpty());
        }
        pressBesideEmptyLists(*w);
    }
    for (const QString& p : std::as_const(problems_))
        qInfo("%s", qPrintable(p));
    QVERIFY2(problems_.isEmpty(), qPrintable(QStringLiteral("%1 problem(s), each told above: %2")
                                                 .arg(problems_.size())
                                                 .arg(problems_.value(0))));
}

KELN_TEST_MAIN(EmptyListsTest)
#include "tst_empty_lists.moc"

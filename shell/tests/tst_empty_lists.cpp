// Every list of every window of both editions, left empty: a button that acts on
// the highlighted row has none to act on, so it is disabled, or it says that there
// is nothing to act on; it never does nothing at all without a word.
//
// The windows are taken from the program itself, as the user opens them: every
// procedure the menus start and every window a panel's button opens, in the frame's
// area, over a data folder whose only record is the current boat (and what the
// program delivers with its tables). Every list a window shows that has no row (its
// own list, and the lists of its panels, each on its tab) has each enabled button
// beside it pressed, as the user presses it: the button must then open a window (a
// form to add a row, a pick list, a listing, a file picker), say something, print
// something, close the window, or change what the window shows (a period, a tab).
// Whatever opens is closed untouched, and questions are answered No.
#include "testsupport/test_main.h"
#include "walk_sample.h"

#include "shell/menu_kelni.h"
#include "shell/panels.h"

#include "data/dictionary.h"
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

struct Opening {
    QString procedure;
    QString panel;    // empty: the menu edition
    QString button;
};

// Every window of the menus, and every window of the panels by the button that
// opens it.
QList<Opening> openings()
{
    QList<Opening> all;
    const QStringList started = startingProcedures();
    for (const shell::MenuEntry& e : shell::menuEntries())
        if (e.procedure && started.contains(QLatin1String(e.procedure)))
            all << Opening{QString::fromLatin1(e.procedure), {}, {}};
    for (const shell::Panel& p : shell::panels())
        for (const shell::PanelButton& b : p.buttons)
            if (b.action == shell::PanelAction::Open && b.procedure)
                all << Opening{QString::fromLatin1(b.procedure), QString::fromLatin1(p.name),
                               QString::fromUtf8(b.caption)};
    return all;
}

QString readAs(const QAbstractButton* b) { return QString(b->text()).remove(QLatin1Char('&')).trimmed(); }

// The buttons that end the window, which do something whatever the list holds.
const QStringList kEndTheWindow = {QStringLiteral("Cerrar"), QStringLiteral("Salir"), QStringLiteral("Cancelar")};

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

QList<QPushButton*> buttonsOf(ui::ListWindow& w)
{
    QList<QPushButton*> out;
    QHBoxLayout* row = w.rowOfButtons();
    for (int i = 0; i < row->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(row->itemAt(i)->widget()))
            out << b;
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
    // Presses each button beside an empty list; notes a button that did nothing.
    void pressBeside(ui::Window& w, ui::BrowseList& list, const QList<QPushButton*>& buttons,
                     QPushButton* insert, const QString& name);

    std::unique_ptr<test::Fixture> fixture_;
    QList<Opening> openings_;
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
        const QString name = o.panel.isEmpty() ? o.procedure : QStringLiteral("%1 (%2)").arg(o.procedure, o.panel);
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
        const bool didSomething = called_ != called || chosen_ != chosen
                                  || fixture_->port().messages().size() != said
                                  || fixture_->printing().previews().size() != previews || shownIn(w) != before;
        if (!didSomething)
            problems_ << QStringLiteral("%1: \"%2\" is enabled on the empty list and does nothing").arg(name, readAs(b));
    }
}

void EmptyListsTest::everyEmptyListOfEveryWindow()
{
    QFETCH(int, opening);
    const Opening& o = openings_[opening];
    Driver driver(*fixture_, rules());
    // whatever opens over a window is counted, and closed untouched
    ui::Window::setShownHook([this](ui::Window* called) {
        ++called_;
        if (!called->isRunningModally())
            return;
        QPointer<ui::Window> guard(called);
        if (auto* l = qobject_cast<ui::ListWindow*>(called))
            l->closeCancelled();
        else if (guard && !guard->close() && guard)
            guard->finish(sys::RequestCancelled);
    });
    const auto unhook = qScopeGuard([] { ui::Window::setShownHook({}); });
    QMdiArea& area = driver.area();
    const auto closeAll = qScopeGuard([&area] {
        area.closeAllSubWindows();
        test::runQueuedWork();
    });
    const QPointer<ui::Window> w = driver.openInArea(o.procedure, o.panel, o.button);
    if (!w)
        QSKIP("opens no window in the frame's area (a form over the frame, a question)");
    problems_.clear();
    pressed_ = 0;
    const QString name = w->procedureName();
    if (auto* l = qobject_cast<ui::ListWindow*>(w.data()); l && l->list().isEmpty())
        pressBeside(*w, l->list(), buttonsOf(*l), l->insertButton(), name);
    for (const QPointer<ui::ListPanel> p : w->findChildren<ui::ListPanel*>()) {
        if (!w || !w->isVisible() || !p || !p->list().isEmpty())
            continue;
        {
            const ui::InRecordsOf in(w);
            showTabOf(p);
        }
        pressBeside(*w, p->list(), buttonsOf(*p), p->insertButton(),
                    name + QLatin1Char('/') + p->list().table().label());
    }
    for (const QString& p : std::as_const(problems_))
        qInfo("%s", qPrintable(p));
    QVERIFY2(problems_.isEmpty(), qPrintable(QStringLiteral("%1 problem(s), each told above: %2")
                                                 .arg(problems_.size())
                                                 .arg(problems_.value(0))));
}

KELN_TEST_MAIN(EmptyListsTest)
#include "tst_empty_lists.moc"

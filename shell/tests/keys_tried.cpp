#include "keys_tried.h"

#include "platform/ui/own_records.h"
#include "platform/ui/window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace keystest {
namespace {

QString captionOf(const QAbstractButton* b)
{
    return b->text().isEmpty() ? b->accessibleName() : b->text();
}

// The tab that holds the control comes to the front.
void showTabOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(control))
                    tabs->setCurrentIndex(i);
}

// The buttons of a window a user presses: its own, not the parts of Qt's controls
// (a tab bar's arrows, a table's corner), nor the boxes and radio buttons, which
// are entries.
QList<QAbstractButton*> buttonsOf(QWidget& w)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b) && !qobject_cast<QTabBar*>(b->parentWidget())
            && !qobject_cast<QAbstractItemView*>(b->parentWidget()) && !b->objectName().startsWith(QLatin1String("qt_")))
            buttons << b;
    return buttons;
}

QString named(const QAbstractButton* b)
{
    const QString caption = captionOf(b);
    return caption.isEmpty() ? QStringLiteral("(a button without a caption)") : QLatin1Char('"') + caption + u'"';
}

// A button reached without Tab: by its letter held with Alt, or by keys of its own
// (a command of the preview's tool bar).
bool reachedByItsKeys(const QAbstractButton* b)
{
    if (!QKeySequence::mnemonic(b->text()).isEmpty() || !b->shortcut().isEmpty())
        return true;
    const auto* tool = qobject_cast<const QToolButton*>(b);
    return tool && tool->defaultAction() && !tool->defaultAction()->shortcuts().isEmpty();
}

bool takesTheFocus(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

bool focusShows(QWidget* control);

// The controls Tab goes through from `start` until it comes back to one it went
// through (a control that keeps the focus on Tab among others ends it too: named in
// `trap`); the stops where the focus shows nothing (hidden from sight, of no size,
// drawn alike with the focus and without) go into `unseen`.
QSet<QWidget*> tabCycle(QWidget& w, QWidget* start, QString* trap, QList<QWidget*>* unseen)
{
    QSet<QWidget*> seen;
    start->setFocus(Qt::TabFocusReason);
    QWidget* at = w.focusWidget();
    for (int i = 0; at && i < 1000; ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = w.focusWidget();
        if (next == at) {
            // the window's only control, or one that takes the Tab for itself
            const QList<QWidget*> controls = w.findChildren<QWidget*>();
            const bool alone = std::count_if(controls.begin(), controls.end(), [&w](const QWidget* c) {
                                   return c->focusPolicy() & Qt::TabFocus && c->isVisibleTo(&w) && c->isEnabled();
                               }) == 1;
            if (alone && at->focusPolicy() & Qt::TabFocus)
                seen << at;
            else
                *trap = QString::fromLatin1(at->metaObject()->className());
            break;
        }
        if (!next || seen.contains(next))
            break;
        // a stop where nothing shows the focus: the user's Tab spent on nothing seen
        if (!unseen->contains(next) && (next->visibleRegion().isEmpty() || !focusShows(next)))
            *unseen << next;
        seen << next;
        at = next;
    }
    return seen;
}

// Whether Enter on the button, with the focus on it, presses it: the main keyboard's
// and the numeric keypad's alike. What pressing it would do is kept from happening:
// its signals are blocked, and the press is seen as the button, made checkable for
// the while, turning checked.
bool enterPresses(QAbstractButton* b)
{
    const QSignalBlocker quiet(b);
    const bool checkable = b->isCheckable();
    const bool checked = b->isChecked();
    b->setCheckable(true);
    bool pressed = true;
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                         std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        b->setChecked(false);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, key, modifiers);
        pressed = pressed && b->isChecked();
    }
    b->setChecked(checked);
    b->setCheckable(checkable);
    return pressed;
}

// Whether the control looks otherwise with the focus than without it, as it is
// drawn on the screen: where Tab has gone is seen.
bool focusShows(QWidget* control)
{
    control->clearFocus();
    const QImage without = control->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    if (!control->hasFocus())
        return true;   // it takes no focus here: nothing to show
    return control->grab().toImage() != without;
}

// The choices of one option among several that show in the window: each group's
// options, or the options that choose by themselves in one box.
QList<QList<QRadioButton*>> choicesOf(QWidget& w)
{
    QList<QList<QRadioButton*>> choices;
    QHash<const QObject*, qsizetype> at;
    for (QRadioButton* r : w.findChildren<QRadioButton*>()) {
        // (Qt takes Tab from the options of a group but the one chosen: any that
        // takes the focus at all counts)
        if (!r->isVisibleTo(&w) || !r->isEnabled() || r->focusPolicy() == Qt::NoFocus)
            continue;
        const QObject* choice = r->group() ? static_cast<const QObject*>(r->group()) : r->parentWidget();
        if (r->group() ? !r->group()->exclusive() : !r->autoExclusive())
            continue;
        if (!at.contains(choice)) {
            at.insert(choice, choices.size());
            choices.append(QList<QRadioButton*>());
        }
        choices[at.value(choice)] << r;
    }
    return choices;
}

void chooseNone(const QList<QRadioButton*>& options)
{
    for (QRadioButton* r : options) {
        if (r->group())
            r->group()->setExclusive(false);
        else
            r->setAutoExclusive(false);
        r->setChecked(false);
        if (r->group())
            r->group()->setExclusive(true);
        else
            r->setAutoExclusive(true);
    }
}

// In a group where nothing is chosen, Left and Right choose, from its first option
// as from its last. What choosing would do is kept from happening (the signals of
// the options and their group blocked), and the group is left with nothing chosen.
void tryTheOptions(QWidget& w, QStringList& problems)
{
    for (const QList<QRadioButton*>& options : choicesOf(w)) {
        if (std::any_of(options.begin(), options.end(), [](const QRadioButton* r) { return r->isChecked(); }))
            continue;
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (QRadioButton* r : options) {
            quiet.push_back(std::make_unique<QSignalBlocker>(r));
            if (r->group())
                quiet.push_back(std::make_unique<QSignalBlocker>(r->group()));
        }
        for (QRadioButton* from : {options.first(), options.last()})
            for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
                from->setFocus(Qt::TabFocusReason);
                QTest::keyClick(from, key);
                const bool chosen =
                    std::any_of(options.begin(), options.end(), [](const QRadioButton* r) { return r->isChecked(); });
                chooseNone(options);
                if (!chosen)
                    problems << QStringLiteral("%1: %2 on \"%3\", nothing chosen, chooses nothing")
                                    .arg(nameOf(w), key == Qt::Key_Left ? QStringLiteral("Left") : QStringLiteral("Right"),
                                         from->text());
            }
    }
}

// The focus shows on every list and table of the window that shows, with rows or
// without.
void tryTheLists(QWidget& w, QStringList& problems, QSet<QAbstractItemView*>& tried)
{
    for (QAbstractItemView* view : w.findChildren<QAbstractItemView*>()) {
        if (tried.contains(view) || !view->isVisibleTo(&w) || !view->isEnabled() || !takesTheFocus(view)
            || !view->model())
            continue;
        tried << view;
        if (!focusShows(view))
            problems << QStringLiteral("%1: a list with %2 rows looks the same with the focus as without")
                            .arg(nameOf(w))
                            .arg(view->model()->rowCount(view->rootIndex()));
    }
}

// The control that has the focus as the window came to the front shows it, before
// any key: the user sees where typing or Enter goes. A window with nothing that
// takes the focus has nothing to show.
void tryTheFocusAsOpened(QWidget& w, QStringList& problems)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != &w && !w.isAncestorOf(focus)))
        focus = w.focusWidget();
    const QList<QWidget*> controls = w.findChildren<QWidget*>();
    const bool anyTaker = std::any_of(controls.begin(), controls.end(), [&w](const QWidget* c) {
        return c->focusPolicy() & Qt::TabFocus && c->isVisibleTo(&w) && c->isEnabled();
    });
    if (!anyTaker)
        return;
    if (!focus || focus == &w) {
        problems << QStringLiteral("%1: opens with no control holding the focus").arg(nameOf(w));
        return;
    }
    const QImage with = focus->grab().toImage();
    focus->clearFocus();
    const QImage without = focus->grab().toImage();
    focus->setFocus(Qt::OtherFocusReason);
    if (with == without)
        problems << QStringLiteral("%1: opens with the focus on a %2 \"%3\" that does not show it")
                        .arg(nameOf(w), QString::fromLatin1(focus->metaObject()->className()),
                             qobject_cast<QAbstractButton*>(focus) ? captionOf(qobject_cast<QAbstractButton*>(focus))
                                                                   : focus->objectName());
}

// An entry of the window: a line, a drop list, a box of numbers (not the line
// inside a drop list or a box of numbers, which is theirs).
bool isEntry(const QWidget* c)
{
    if (qobject_cast<const QComboBox*>(c->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(c->parentWidget()))
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(c))
        return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(c))
        return !spin->isReadOnly();
    return qobject_cast<const QComboBox*>(c) != nullptr;
}

// Enter on every entry that shows (`dropListsOnly`: on every drop list) moves the
// focus on to another control, as Tab does (the entry as it stood: a text the entry
// refuses keeps the user there).
void tryTheEntries(QWidget& w, QStringList& problems, bool dropListsOnly)
{
    for (QWidget* e : w.findChildren<QWidget*>()) {
        if (!isEntry(e) || (dropListsOnly && !qobject_cast<QComboBox*>(e)))
            continue;
        showTabOf(e);
        if ( !e->isVisibleTo(&w) || !e->isEnabled() || !(e->focusPolicy() & Qt::TabFocus))
            continue;
        e->setFocus(Qt::TabFocusReason);
        if (!e->hasFocus())
            continue;
        QTest::keyClick(e, Qt::Key_Return);
        if (e->hasFocus())
            problems << QStringLiteral("%1: Enter on the %2 \"%3\" does not move on")
                            .arg(nameOf(w), QString::fromLatin1(e->metaObject()->className()), e->objectName());
    }
}

} // namespace

// What names a window in what the test says.
QString nameOf(const QWidget& w)
{
    if (const auto* window = qobject_cast<const ui::Window*>(&w))
        return window->procedureName();
    const QString title = w.windowTitle().isEmpty() ? w.objectName() : w.windowTitle();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w.metaObject()->className()), title);
}


// Tab to every button that shows in the window (each tab of its tabs in front in
// turn), and Enter on each; the focus seen on each control; the options of every
// group with nothing chosen, and the lists, on every tab.
void tryTheKeys(QWidget& w, QStringList& problems, int& buttons, bool entries)
{
    const QString name = nameOf(w);
    const QPointer<QWidget> active = QApplication::activeWindow();
    QApplication::setActiveWindow(w.window());
    tryTheFocusAsOpened(w, problems);
    QWidget* focus = w.focusWidget();
    QSet<QWidget*> reached;
    QStringList traps;
    for (QAbstractButton* b : buttonsOf(w)) {
        showTabOf(b);
        if (!b->isVisibleTo(&w) || !b->isEnabled())
            continue;
        ++buttons;
        if (!takesTheFocus(b)) {
            if (!reachedByItsKeys(b))
                problems << QStringLiteral("%1: neither Tab nor keys of its own reach %2").arg(name, named(b));
            continue;
        }
        if (!reached.contains(b)) {
            QString trap;
            QList<QWidget*> unseen;
            reached += tabCycle(w, b, &trap, &unseen);
            for (const QWidget* stop : std::as_const(unseen))
                problems << QStringLiteral("%1: Tab stops on a %2 \"%3\" where the focus does not show")
                                .arg(name, QString::fromLatin1(stop->metaObject()->className()), stop->objectName());
            if (!trap.isEmpty() && !traps.contains(trap)) {
                traps << trap;
                problems << QStringLiteral("%1: Tab stays on a %2").arg(name, trap);
            }
        }
        if (!reached.contains(b) && !reachedByItsKeys(b))
            problems << QStringLiteral("%1: neither Tab nor a letter held with Alt reaches %2").arg(name, named(b));
        if (!enterPresses(b))
            problems << QStringLiteral("%1: Enter does not press %2").arg(name, named(b));
        if (!focusShows(b))
            problems << QStringLiteral("%1: %2 looks the same with the focus as without").arg(name, named(b));
    }
    // every tab in front in turn: a list, an option group, may stand on any, and a
    // list shown on every tab lists what each tab holds (none, on some)
    QSet<QAbstractItemView*> lists;
    tryTheLists(w, problems, lists);
    tryTheOptions(w, problems);
    for (QTabBar* tabs : w.findChildren<QTabBar*>()) {
        if (!tabs->isVisibleTo(&w))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == was || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            QSet<QAbstractItemView*> onTab;
            tryTheLists(w, problems, onTab);
            tryTheOptions(w, problems);
        }
        tabs->setCurrentIndex(was);
    }
    if (qobject_cast<ui::Window*>(&w))
        tryTheEntries(w, problems, !entries);
    problems.removeDuplicates();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    if (active)
        QApplication::setActiveWindow(active);
}

ShownWindows::ShownWindows(QStringList& problems, int& buttons) : problems_(problems), buttons_(buttons)
{
    qApp->installEventFilter(this);
}

ShownWindows::~ShownWindows()
{
    qApp->removeEventFilter(this);
}

void ShownWindows::tryOnce(QWidget& w)
{
    if (tried_.contains(&w))
        return;
    tried_ << &w;
    kinds << QString::fromLatin1(w.metaObject()->className());
    windows << nameOf(w);
    const ui::InRecordsOf records(&w);
    // (Enter in a box or a picker of Qt's own answers it: its entries are tried where
    // they move on, in the program's windows)
    tryTheKeys(w, problems_, buttons_, qobject_cast<ui::Window*>(&w) != nullptr);
}

bool ShownWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    const bool inArea = qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr;
    if ((!w->isWindow() && !inArea) || qobject_cast<QMdiSubWindow*>(w) || qobject_cast<QMainWindow*>(w)
        || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog && !inArea))
        return false;
    const QPointer<QWidget> shown(w);
    QTimer::singleShot(0, w, [this, shown] {
        if (!shown || !shown->isVisible())
            return;
        tryOnce(*shown);
        // a dialog of Qt's kind (the preview, a box, a picker) is closed once tried
        if (auto* dialog = qobject_cast<QDialog*>(shown.data()); dialog && dialog->isModal())
            dialog->reject();
    });
    return false;
}

} // namespace keystest

#include "program_keys.h"
#include "window.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>

namespace ui {
namespace {

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isArrow(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return key->modifiers() == Qt::NoModifier;
    default:
        return false;
    }
}

// A key held with Alt (not AltGr, which some keyboards give as Ctrl and Alt to
// write a character) that would type its letter: a key of a menu or a button (the
// window list's "Ventanas", a caption's underlined letter) that none of the
// windows in front answers, a window called over the frame keeping its menus from
// the user. It types nothing.
bool isAltLetter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return held == Qt::AltModifier && !key->text().isEmpty() && key->text().at(0).isPrint();
}

// A control that takes what is typed into it as text.
bool takesText(const QObject* o)
{
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o)
        || qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o)
        || qobject_cast<const QComboBox*>(o);
}

// An option of a choice of one among several.
bool choosesOne(const QRadioButton* radio)
{
    return radio->group() ? radio->group()->exclusive() : radio->autoExclusive();
}

// Two options of one choice: of the same group, or standing together in the same
// box when they choose by themselves.
bool sameChoice(const QRadioButton* a, const QRadioButton* b)
{
    if (a->group() || b->group())
        return a->group() == b->group() && a->group()->exclusive();
    return a->autoExclusive() && b->autoExclusive() && a->parentWidget() == b->parentWidget();
}

// Nothing of the choice is chosen yet.
bool noneChosen(const QRadioButton* radio)
{
    if (radio->group())
        return !radio->group()->checkedButton();
    if (radio->isChecked())
        return false;
    const QWidget* box = radio->parentWidget();
    if (!box)
        return true;
    for (const QRadioButton* other : box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->isChecked() && sameChoice(radio, other))
            return false;
    return true;
}

// Where the style shows the focus on nothing (a window's default button looks the
// same focused or not; a list without rows, or with none current, as a picker's
// list of places opens, draws no row to mark), the program marks
// it: the rectangle of the control to draw the mark in, empty where the style shows
// the focus itself.
QRect focusMarkOf(QWidget* painted)
{
    if (auto* button = qobject_cast<QPushButton*>(painted))
        return button->isDefault() && button->hasFocus() ? button->rect().adjusted(4, 4, -5, -5) : QRect();
    // the tabs of a sheet of pages: the page in front
    if (auto* tabs = qobject_cast<QTabBar*>(painted)) {
        if (!tabs->hasFocus() || tabs->currentIndex() < 0)
            return {};
        return tabs->tabRect(tabs->currentIndex()).adjusted(3, 3, -4, -4);
    }
    // what scrolls inside a frame the style draws alike focused or not: a note read
    // or written (with no cursor to show when it can only be read), the pages of
    // the preview
    auto* area = painted->parentWidget() ? qobject_cast<QAbstractScrollArea*>(painted->parentWidget()) : nullptr;
    if (area && area->viewport() == painted && area->hasFocus() && !qobject_cast<QAbstractItemView*>(area))
        return painted->rect().adjusted(1, 1, -2, -2);
    auto* view = painted->parentWidget() ? qobject_cast<QAbstractItemView*>(painted->parentWidget()) : nullptr;
    if (!view || view->viewport() != painted || !view->hasFocus() || !view->model()
        || (view->model()->rowCount(view->rootIndex()) > 0 && view->currentIndex().isValid()))
        return {};
    // where the first row would stand
    const int row = painted->fontMetrics().height() + 6;
    return QRect(1, 1, painted->width() - 3, qMin(row, painted->height() - 3));
}

// A key event reaches first the control with the focus: here, before the control
// or its window has seen it, is the one place every window's keys pass. So does the
// focus as it moves, and the painting of every control.
class ProgramKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The control with the focus shows it however the focus got there (a click,
        // Enter, the window opening), not only after the Tab key, as the styles
        // otherwise do: in every window, a form's, a progress window, a preview.
        if (event->type() == QEvent::FocusIn) {
            if (auto* widget = qobject_cast<QWidget*>(watched))
                widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
            return false;
        }
        if (event->type() == QEvent::Paint && !painting_ && watched->isWidgetType())
            return paintFocusMark(static_cast<QWidget*>(watched), event);
        // every widget is polished before it first shows: a table or a list takes
        // Tab for the next control from then on, never for its next cell
        if (event->type() == QEvent::Polish) {
            if (auto* view = qobject_cast<QAbstractItemView*>(watched))
                view->setTabKeyNavigation(false);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (isAltLetter(key) && takesText(watched)) {
            key->accept();
            return true;
        }
        if (auto* dropList = qobject_cast<QComboBox*>(watched); dropList && isEnter(key) && !entering_)
            return enterOnDropList(dropList, key);
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled())
            return false;
        if (auto* radio = qobject_cast<QRadioButton*>(button); radio && isArrow(key) && choosesOne(radio))
            return moveAndChoose(radio, key);
        if (!isEnter(key) || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            return false;
        // held down, it presses once
        if (!key->isAutoRepeat())
            button->click();
        key->accept();
        return true;
    }

private:
    // Qt moves the focus to the next option (and chooses it when the one it leaves
    // was chosen); the option it moved to is then chosen in any case.
    bool moveAndChoose(QRadioButton* radio, QKeyEvent* key)
    {
        if (moving_)
            return false;
        QPointer<QWidget> window = radio->window();
        moving_ = true;
        static_cast<QObject*>(radio)->event(key);
        moving_ = false;
        if (!window)
            return true;
        auto* now = qobject_cast<QRadioButton*>(window->focusWidget());
        if (now && now != radio && now->isEnabled() && !now->isChecked() && sameChoice(radio, now))
            now->click();
        else if (now == radio && noneChosen(radio))
            radio->click();   // nowhere to move to (the first option, Left): the one it is on
        key->accept();
        return true;
    }

    // A drop list takes Enter for itself (what was typed in it chosen, its list
    // closed), and Qt's stops there: the window then has it as from any entry, and
    // moves on where Enter moves on.
    bool enterOnDropList(QComboBox* dropList, QKeyEvent* key)
    {
        if (dropList->view() && dropList->view()->isVisible())
            return false;   // Enter chooses in the open list
        QPointer<Window> window;
        for (QWidget* w = dropList->parentWidget(); w && !window; w = w->parentWidget())
            window = qobject_cast<Window*>(w);
        if (!window)
            return false;   // Qt's own dialogs (a picker) answer Enter themselves
        QPointer<QComboBox> list = dropList;
        entering_ = true;
        static_cast<QObject*>(dropList)->event(key);
        entering_ = false;
        if (list && window && list->hasFocus()) {
            QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(window, &again);
        }
        key->accept();
        return true;
    }

    // The control painted as it paints itself, then the mark of the focus over it.
    bool paintFocusMark(QWidget* painted, QEvent* event)
    {
        const QRect mark = focusMarkOf(painted);
        if (mark.isEmpty())
            return false;
        painting_ = true;
        QCoreApplication::sendEvent(painted, event);
        painting_ = false;
        QPainter painter(painted);
        painter.setPen(QPen(painted->palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(mark);
        return true;
    }

    bool moving_ = false;
    bool painting_ = false;
    bool entering_ = false;
};

} // namespace

void answerKeysEverywhere()
{
    static QPointer<QCoreApplication> installedOn;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installedOn == app)
        return;
    installedOn = app;
    app->installEventFilter(new ProgramKeys(app));
}

} // namespace ui

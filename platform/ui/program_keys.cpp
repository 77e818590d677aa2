#include "program_keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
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

// A key event reaches first the control with the focus: here, before the control
// or its window has seen it, is the one place every window's keys pass.
class ProgramKeys : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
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
        key->accept();
        return true;
    }

    bool moving_ = false;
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

#include "in_sight.h"

#include "platform/ui/window.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

namespace test {

namespace {

QString nameOf(const QWidget* control)
{
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(control))
        text = b->text().isEmpty() ? b->accessibleName() : b->text();
    if (text.isEmpty())
        text = control->objectName();
    if (text.isEmpty())
        if (const auto* e = qobject_cast<const QLineEdit*>(control))
            text = e->text();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(control->metaObject()->className()), text);
}

// Whether the control lies wholly inside every widget around it up to `outer`
// (included; null: up to its top-level window).
bool insideUpTo(const QWidget& control, const QWidget* outer)
{
    for (const QWidget* p = control.parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(QRect(control.mapTo(p, QPoint(0, 0)), control.size())))
            return false;
        if (p == outer)
            return true;
    }
    return true;
}

// The scroll area the control stands in between it and the window: the window's own
// contents when they scroll ("scrolledContents"), or a list's or a view's, which
// shows what it holds as it scrolls.
const QAbstractScrollArea* scrollAreaOf(const QWidget& control, const QWidget& window)
{
    for (const QWidget* p = control.parentWidget(); p && p != &window; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p))
            return area;
    return nullptr;
}

void look(const QWidget& control, const ui::Window& w, Sight& sight)
{
    const QAbstractScrollArea* area = scrollAreaOf(control, w);
    if (area && area->objectName() != QLatin1String("scrolledContents"))
        return;   // the list's or the view's to show
    if (whollyInSight(control))
        return;
    const auto* scroll = qobject_cast<const QScrollArea*>(area);
    if (scroll && scroll->widget() && insideUpTo(control, scroll->widget()))
        sight.scrolled << nameOf(&control);
    else
        sight.outside << nameOf(&control);
}

void lookAtControls(ui::Window& w, Sight& sight)
{
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (!qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QLineEdit*>(c))
            continue;
        if (!c->isVisibleTo(&w))
            continue;
        if (sight.outside.contains(nameOf(c)) || sight.scrolled.contains(nameOf(c)))
            continue;
        look(*c, w, sight);
    }
}

} // namespace

QRect placeOf(const ui::Window& w)
{
    if (const QMdiSubWindow* sub = w.subWindow())
        return sub->geometry();
    return w.frameGeometry();
}

QRect roomOf(const ui::Window& w)
{
    if (const QMdiSubWindow* sub = w.subWindow())
        if (const QMdiArea* area = sub->mdiArea())
            return area->viewport()->rect();
    const QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool whollyInSight(const QWidget& control)
{
    if (!insideUpTo(control, nullptr))
        return false;
    const QWidget* top = control.window();
    const QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    return !screen || screen->availableGeometry().contains(QRect(control.mapToGlobal(QPoint(0, 0)), control.size()));
}

Sight sightOf(ui::Window& w)
{
    Sight sight;
    const QRect place = placeOf(w);
    const QRect room = roomOf(w);
    if (!room.contains(place))
        sight.outside << QStringLiteral("the window at %1,%2 %3x%4 in %5x%6")
                             .arg(place.x())
                             .arg(place.y())
                             .arg(place.width())
                             .arg(place.height())
                             .arg(room.width())
                             .arg(room.height());
    if (const auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("scrolledContents"))) {
        sight.scrolls = true;
        sight.needs = scroll->widget() ? scroll->widget()->minimumSize() : QSize();
        sight.has = scroll->viewport()->size();
    }
    // each tab in front in turn, as the user goes there, then the one the window showed
    lookAtControls(w, sight);
    for (QTabWidget* tabs : w.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            lookAtControls(w, sight);
        }
        tabs->setCurrentIndex(shown);
    }
    return sight;
}

} // namespace test

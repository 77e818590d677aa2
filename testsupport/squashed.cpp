#include "squashed.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

namespace test {
namespace {

// What a layout never takes a widget below, as Qt's layouts work it out: the
// minimum hint where the widget may shrink, its size hint where it may not, a
// minimum set on the widget over both.
QSize leastSize(const QWidget& w)
{
    const QSize hint = w.sizeHint();
    const QSize minimumHint = w.minimumSizeHint();
    const QSizePolicy policy = w.sizePolicy();
    const auto least = [](QSizePolicy::Policy p, int hinted, int minimum) {
        if (p == QSizePolicy::Ignored)
            return 0;
        return (p & QSizePolicy::ShrinkFlag) ? minimum : qMax(hinted, minimum);
    };
    QSize s(least(policy.horizontalPolicy(), hint.width(), minimumHint.width()),
            least(policy.verticalPolicy(), hint.height(), minimumHint.height()));
    if (w.hasHeightForWidth())
        s.setHeight(qMax(0, w.heightForWidth(w.width())));
    if (w.minimumWidth() > 0)
        s.setWidth(w.minimumWidth());
    if (w.minimumHeight() > 0)
        s.setHeight(w.minimumHeight());
    return s.boundedTo(w.maximumSize());
}

// Laid out by a control of its own (a list, a choice, a number entry), not by the
// window's layouts.
bool insideAControl(const QWidget& w, const QWidget& window)
{
    for (const QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p) && p->objectName() != QLatin1String("scrolledContents"))
            return true;
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QTabBar*>(p))
            return true;
    }
    return false;
}

QString described(const QWidget& w)
{
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w))
        text = b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(&w))
        text = l->text();
    else if (const auto* g = qobject_cast<const QGroupBox*>(&w))
        text = g->title();
    return QStringLiteral("%1 %2 \"%3\" %4x%5, needs %6x%7")
        .arg(QString::fromLatin1(w.metaObject()->className()), w.objectName(), text)
        .arg(w.width())
        .arg(w.height())
        .arg(leastSize(w).width())
        .arg(leastSize(w).height());
}

} // namespace

QStringList squashedControls(const QWidget& window)
{
    QStringList squashed;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->isWindow() || insideAControl(*w, window))
            continue;
        const QSize least = leastSize(*w);
        if (w->width() < least.width() || w->height() < least.height())
            squashed << described(*w);
    }
    return squashed;
}

} // namespace test

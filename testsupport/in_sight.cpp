#include "in_sight.h"
#include "recording_port.h"

#include "platform/db/calendar.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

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

// Whether the part `part` of the control (its own rectangle) lies wholly inside
// every widget around it up to `outer` (included; null: up to its top-level window).
bool partInsideUpTo(const QWidget& control, const QRect& part, const QWidget* outer)
{
    for (const QWidget* p = control.parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(QRect(control.mapTo(p, part.topLeft()), part.size())))
            return false;
        if (p == outer)
            return true;
    }
    return true;
}

bool insideUpTo(const QWidget& control, const QWidget* outer)
{
    return partInsideUpTo(control, control.rect(), outer);
}

bool partInSight(const QWidget& control, const QRect& part)
{
    if (!partInsideUpTo(control, part, nullptr))
        return false;
    const QWidget* top = control.window();
    const QScreen* screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    return !screen || screen->availableGeometry().contains(QRect(control.mapToGlobal(part.topLeft()), part.size()));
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

// A control a user types into or chooses with (a button only acts).
bool takesTyping(const QWidget* c)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(c))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(c))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(c))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(c))
        return !e->isReadOnly();
    return qobject_cast<const QComboBox*>(c) || qobject_cast<const QCheckBox*>(c)
        || qobject_cast<const QRadioButton*>(c);
}

// The control that takes the focus for another (an entry's box, a spin box's text).
const QWidget* taker(const QWidget* c)
{
    while (c && c->focusProxy())
        c = c->focusProxy();
    return c;
}

// One field: the same control, or options of one group (the chosen one takes it).
bool same(const QWidget* a, const QWidget* b)
{
    if (qobject_cast<const QRadioButton*>(a) && qobject_cast<const QRadioButton*>(b))
        return a->parentWidget() == b->parentWidget();
    return taker(a) == taker(b) || a->isAncestorOf(b) || b->isAncestorOf(a);
}

} // namespace

QString focusProblem(ui::Window& w, bool anyField)
{
    // what has the focus, or takes it as the window comes to the front
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !w.isAncestorOf(focus))
        focus = w.focusWidget();
    if (!focus || focus == &w)
        return QStringLiteral("no control has the focus: the window gives it to what comes first in its chain");
    const QWidget* first = nullptr;
    for (const QWidget* c = w.nextInFocusChain(); c && c != &w && !first; c = c->nextInFocusChain())
        if (w.isAncestorOf(c) && c->isVisibleTo(&w) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)
            && takesTyping(c))
            first = c;
    QStringList wrong;
    if (anyField && first && !takesTyping(taker(focus)) && !takesTyping(focus))
        wrong << QStringLiteral("the focus is on %1, which takes no typing").arg(nameOf(focus));
    else if (!anyField && first && !same(focus, first))
        wrong << QStringLiteral("the focus is on %1, the first field is %2").arg(nameOf(focus), nameOf(first));
    if (!whollyInSight(*focus))
        wrong << QStringLiteral("%1, which has the focus, is out of sight").arg(nameOf(focus));
    return wrong.join(QStringLiteral("; "));
}

QString focusNotInSight(ui::Window& w)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !w.isAncestorOf(focus))
        focus = w.focusWidget();
    if (!focus || focus == &w)
        return QStringLiteral("no control has the focus");
    if (!topLeftInSight(*focus))
        return QStringLiteral("%1, which has the focus, is out of sight").arg(nameOf(focus));
    return {};
}

namespace {

// Every message said while it lives is shown as the window system shows a box over
// the window behind it: the box takes the activation as it shows and has gone when
// the program goes on, but the window behind gets the activation back only once
// the program has gone on from the box (giveBack), as a window manager gives it.
// The activation is given as the window system's events give it, at once, so that
// none of them comes later out of turn.
class BoxesTakeTheActivation {
public:
    explicit BoxesTakeTheActivation(RecordingPort& port) : port_(port), answering_(port.onMessage)
    {
        port_.onMessage = [this](const sys::Message& message) {
            if (answering_)
                answering_(message);
            said << message.text;
            QWidget box;
            box.setWindowModality(Qt::ApplicationModal);
            box.resize(200, 80);
            box.show();
            QApplication::setActiveWindow(&box);
            QCoreApplication::processEvents();   // what the window system says of its showing
            // answered and gone: nothing is active until the window system says so
            QApplication::setActiveWindow(nullptr);
        };
    }
    ~BoxesTakeTheActivation() { port_.onMessage = answering_; }
    BoxesTakeTheActivation(const BoxesTakeTheActivation&) = delete;
    BoxesTakeTheActivation& operator=(const BoxesTakeTheActivation&) = delete;

    // The window the box stood over is active again, and takes the focus back where
    // it was given.
    void giveBack(QWidget& window)
    {
        if (!said.isEmpty())
            QApplication::setActiveWindow(window.window());
    }

    QStringList said;

private:
    RecordingPort& port_;
    const std::function<void(const sys::Message&)> answering_;
};

// The field of the form a control belongs to, by its caption, or the control.
QString fieldOf(ui::FormWindow& form, const QWidget* control)
{
    for (ui::FieldControl* c : form.controls())
        if (c->widget() == control || c->widget()->isAncestorOf(control))
            if (const QString caption = c->shownAs(); !caption.isEmpty())
                return QStringLiteral("the field \"%1\"").arg(caption);
    return nameOf(control);
}

// After a refusal said in `said`: the control with the focus, a field of the form,
// wholly in sight. What is wrong, or empty.
QString refusedInSight(ui::FormWindow& form, const QStringList& said)
{
    QWidget* focus = QApplication::focusWidget();
    const QString after = QStringLiteral("after \"%1\"").arg(said.join(u' '));
    if (!focus || !form.isAncestorOf(focus))
        return QStringLiteral("%1 no control of the form has the focus").arg(after);
    if (!whollyInSight(*focus))
        return QStringLiteral("%1 %2, which has the focus, is out of sight").arg(after, fieldOf(form, focus));
    return {};
}

// The entry given back what it showed, as a user types it again.
void giveBackText(QLineEdit& entry, const QString& shown)
{
    entry.setText(shown);
    entry.setModified(true);
}

} // namespace

QString refusalOutOfSight(ui::FormWindow& form, RecordingPort& port)
{
    QLineEdit* entry = nullptr;
    for (ui::FieldControl* c : form.controls()) {
        auto* line = qobject_cast<QLineEdit*>(c->widget());
        const ui::Picture* picture = c->picture();
        if (line && picture && !line->isReadOnly() && line->isEnabled() && line->isVisibleTo(&form)
            && (picture->kind() == ui::Picture::Kind::Number || picture->kind() == ui::Picture::Kind::Date)) {
            entry = line;
            form.focusControl(*c);
            break;
        }
    }
    if (!entry)
        return {};
    const QString shown = entry->text();
    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("zz"));
    if (!entry->text().contains(QLatin1String("zz"))) {
        entry->setText(shown);   // an entry that takes no letters refuses nothing
        entry->setModified(false);
        return {};
    }
    QString wrong;
    {
        BoxesTakeTheActivation boxes(port);
        QTest::keyClick(entry, Qt::Key_Tab);
        boxes.giveBack(form);
        if (QApplication::focusWidget() != entry)
            wrong = QStringLiteral("after a refusal the focus is on %1, not on the entry refused %2")
                        .arg(QApplication::focusWidget() ? nameOf(QApplication::focusWidget())
                                                         : QStringLiteral("nothing"),
                             fieldOf(form, entry));
        else
            wrong = refusedInSight(form, boxes.said);
    }
    entry->setText(shown);
    entry->setModified(false);
    return wrong;
}

QList<int> dateEntries(ui::FormWindow& form)
{
    QList<int> dates;
    const QList<ui::FieldControl*> controls = form.controls();
    for (int i = 0; i < controls.size(); ++i) {
        const auto* line = qobject_cast<const QLineEdit*>(controls[i]->widget());
        const ui::Picture* picture = controls[i]->picture();
        if (line && picture && picture->kind() == ui::Picture::Kind::Date && !line->isReadOnly()
            && line->isEnabled() && line->isVisibleTo(&form))
            dates << i;
    }
    return dates;
}

RefusalAtOk refusalAtOkOutOfSight(ui::FormWindow& form, int dateEntry, RecordingPort& port)
{
    RefusalAtOk result;
    const QList<ui::FieldControl*> controls = form.controls();
    ui::FieldControl* control = controls.value(dateEntry);
    auto* entry = control ? qobject_cast<QLineEdit*>(control->widget()) : nullptr;
    QPushButton* ok = form.okButton();
    if (!entry || !ok || !ok->isVisibleTo(&form) || !ok->isEnabled()) {
        result.taken = true;
        return result;
    }
    // typed where it stands, its tab in front
    form.focusControl(*control);
    const QString shown = entry->text();
    entry->selectAll();
    QTest::keyClicks(entry, control->picture()->formatDate(db::today() + 50 * 365));
    // to a tab other than the entry's (the first, or the last when the entry is on
    // the first), so that the refusal must bring its tab in front; down to OK
    for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&form) || tabs->count() < 2)
            continue;
        const bool onFirst = tabs->widget(0) && tabs->widget(0)->isAncestorOf(entry);
        tabs->setCurrentIndex(onFirst ? tabs->count() - 1 : 0);
    }
    if (auto* scroll = form.findChild<QScrollArea*>(QStringLiteral("scrolledContents")))
        scroll->ensureWidgetVisible(ok);
    QPointer<ui::FormWindow> open(&form);
    {
        BoxesTakeTheActivation boxes(port);
        QTest::mouseClick(ok, Qt::LeftButton);
        if (!open || !open->isVisible() || boxes.said.isEmpty()) {
            result.taken = true;
            return result;
        }
        boxes.giveBack(form);
        result.wrong = refusedInSight(form, boxes.said);
    }
    giveBackText(*entry, shown);
    return result;
}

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
    return partInSight(control, control.rect());
}

bool topLeftInSight(const QWidget& control)
{
    // a list's captions and first rows, a text's first lines, the beginning of a row
    const int rows = 4 * control.fontMetrics().height();
    return partInSight(control, QRect(0, 0, qMin(control.width(), 16 * control.fontMetrics().averageCharWidth()),
                                       qMin(control.height(), rows)));
}

QString outsideItsRoom(const ui::Window& w)
{
    const QRect place = placeOf(w);
    const QRect room = roomOf(w);
    if (room.contains(place))
        return {};
    return QStringLiteral("the window at %1,%2 %3x%4 in %5x%6")
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(room.width())
        .arg(room.height());
}

Sight sightOf(ui::Window& w)
{
    Sight sight;
    if (const QString outside = outsideItsRoom(w); !outside.isEmpty())
        sight.outside << outside;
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

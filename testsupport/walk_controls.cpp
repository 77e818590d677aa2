#include "walk_controls.h"

#include "window_script.h"

#include "platform/db/calendar.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace test::walk {

// The name of a control a walk of another form on the same record knows it by: its
// table and field, or (a value of the form's own) its prompt and its place among
// the controls of the same prompt.
QString keyOf(const ui::FormWindow& form, const ui::FieldControl& c)
{
    if (const db::Table* t = c.field().table())
        return t->label() + u':' + c.field().name();
    int same = 0;
    for (const ui::FieldControl* o : form.controls()) {
        if (o == &c)
            break;
        if (!o->field().table() && o->shownAs() == c.shownAs())
            ++same;
    }
    return c.shownAs() + u'#' + QString::number(same);
}

QString shownText(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().trimmed();
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return b->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]");
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText().trimmed();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText().trimmed();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        for (const QRadioButton* r : g->findChildren<QRadioButton*>())
            if (r->isChecked())
                return r->text();
        return {};
    }
    return {};
}

QLabel* promptOf(const ui::FormWindow& form, const QWidget* w)
{
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->buddy() == w)
            return l;
    return nullptr;
}

QString lookupKey(const ui::FormWindow& form, const ui::Lookup& l)
{
    if (const db::Table* t = l.value->table())
        return QStringLiteral("elegido ") + t->label() + u':' + l.value->name();
    const QLabel* prompt = promptOf(form, l.button);
    int same = 0;
    for (const ui::Lookup* o : form.lookups()) {
        if (o == &l)
            break;
        if (!o->value->table() && promptOf(form, o->button) == prompt)
            ++same;
    }
    return QStringLiteral("elegido ") + (prompt ? prompt->text() : QString()) + u'#' + QString::number(same);
}

// What the form shows. A box of the form's own is an order to it (write the
// readings into the boat, make the boat the default one), not a value it keeps;
// and a window called on no record (an import) shows values of its own only as
// working values, none of which it keeps: `recordOnly` leaves them out. A control
// the form hides (a separator with the fields at fixed positions) shows nothing.
Screen screenOf(const ui::FormWindow& form, bool recordOnly)
{
    Screen shown;
    for (const ui::FieldControl* c : form.controls()) {
        const bool own = !c->field().table();
        if (c->widget()->isHidden() || (own && (recordOnly || qobject_cast<const QCheckBox*>(c->widget()))))
            continue;
        shown.insert(keyOf(form, *c), shownText(c->widget()));
    }
    for (const ui::Lookup* l : form.lookups())
        if (l->description && (!recordOnly || l->value->table()))
            shown.insert(lookupKey(form, *l), l->description->text().trimmed());
    return shown;
}

// What each entry of the form holds, read as its field reads it.
QList<Entry> entriesOf(ui::FormWindow& form)
{
    QList<Entry> entries;
    for (ui::FieldControl* c : form.controls()) {
        QString value;
        if (auto* e = qobject_cast<QLineEdit*>(c->widget()); e && !e->isReadOnly() && !c->readOnly) {
            db::Field& f = c->field();
            db::Cell kept;
            f.save(kept);
            if (c->picture() && c->picture()->parse(e->text(), f))
                value = f.text();
            f.restore(kept);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(c->widget()); t && !t->isReadOnly()) {
            value = t->toPlainText();
        }
        const db::Table* table = c->field().table();
        if (!value.trimmed().isEmpty() && value != QLatin1String("0"))
            entries << Entry{keyOf(form, *c), value.trimmed(), table ? table->label() : QString(),
                             table ? c->field().name() : QString(), bool(c->lookup),
                             c->picture() && c->picture()->kind() == ui::Picture::Kind::Time};
    }
    return entries;
}

bool editable(const ui::FormWindow& form, const ui::FieldControl& c)
{
    const QWidget* w = c.widget();
    if (!form.takesTyping(c) || !w->isEnabled() || !w->isVisibleTo(&form))
        return false;
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    return true;
}

// The texts to try in an entry, the likeliest first: what it holds moved on a
// little (a date a day on, a time a minute on, a number one or two on), or a text
// of the walk's own.
QStringList candidates(ui::FieldControl& c, int salt)
{
    const ui::Picture* picture = c.picture();
    db::Field& f = c.field();
    db::Cell kept;
    f.save(kept);
    QStringList texts;
    const auto shownAs = [&](const db::Dec& value) {
        if (!f.setNumber(value))
            return;
        const QString text = picture->formatForEntry(f);
        if (!text.trimmed().isEmpty() && !texts.contains(text))
            texts << text;
    };
    const ui::Picture::Kind kind = picture ? picture->kind() : ui::Picture::Kind::None;
    const db::Dec now = f.number();
    switch (kind) {
    case ui::Picture::Kind::Date: {
        // a change (typed with salt 2) moves a date back, so that a record of today
        // stays in a list that ends today; a new record's goes on
        const db::Dec day = now.isZero() ? db::Dec(db::today()) : now;
        const int way = salt / 100 == 2 ? -1 : 1;
        for (int step : {way * (1 + salt % 3), way, -way})
            shownAs(day + db::Dec(step));
        break;
    }
    case ui::Picture::Kind::Time: {
        const db::Dec time = now.isZero() ? db::Dec(10 * 360000 + 1) : now;
        for (int minutes : {1 + salt % 5, 1, -1})
            shownAs(time + db::Dec(minutes * 6000));
        break;
    }
    case ui::Picture::Kind::Number:
    case ui::Picture::Kind::Pattern:
        for (int step : {1 + salt % 5, 1, 2, -1})
            shownAs(now + db::Dec(step));
        for (int value : {1 + salt % 5, 1, 0})
            shownAs(db::Dec(value));
        break;
    default: {
        const int room = f.isText() ? static_cast<db::TextField&>(f).size() : 10;
        const QString mine = QStringLiteral("W%1").arg(salt);
        if (room >= mine.size())
            texts << mine;
        for (const char* flag : {"X", "S", "N", "A", "B", "P", "1"})
            if (room < mine.size())
                texts << QString::fromLatin1(flag);
        break;
    }
    }
    f.restore(kept);
    return texts;
}

QString normalized(ui::FieldControl& c, const QString& text)
{
    const ui::Picture* picture = c.picture();
    if (!picture || !picture->isNumeric())
        return text.trimmed();
    db::Field& f = c.field();
    db::Cell kept;
    f.save(kept);
    QString shown = text.trimmed();
    if (picture->parse(text, f))
        shown = f.number().toString();
    f.restore(kept);
    return shown;
}

// Types a text over what an entry holds and leaves it, as Tab does.
void retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    test::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// What a control shows, to be put back: an entry's or a note's text, a box's tick,
// the option or the row chosen.
QVariant stateOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return b->isChecked();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentIndex();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        const QList<QRadioButton*> radios = g->findChildren<QRadioButton*>();
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked())
                return i;
        return -1;
    }
    return {};
}

// Puts back what a control showed, as the user would: typing, clicking, choosing.
void putBack(ui::FormWindow& form, ui::FieldControl& c, const QVariant& state)
{
    QWidget* w = c.widget();
    form.focusControl(c);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        retype(e, state.toString());
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        if (b->isChecked() != state.toBool())
            b->click();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(state.toInt());
        emit combo->activated(state.toInt());
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(state.toString());
        QTest::keyClick(t, Qt::Key_Tab);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> radios = g->findChildren<QRadioButton*>();
        if (state.toInt() >= 0 && state.toInt() < radios.size())
            radios[state.toInt()]->click();
    }
}

} // namespace test::walk

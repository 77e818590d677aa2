#pragma once

// Finding and using the controls of the consumption, provisions and summaries
// windows in their tests.
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace consumptiontest {

inline ui::ListWindow& asList(ui::Window& w) { return static_cast<ui::ListWindow&>(w); }
inline ui::FormWindow& asForm(ui::Window& w) { return static_cast<ui::FormWindow&>(w); }

// A read-only value of a window, by its name.
inline QString shown(QWidget& w, const char* name)
{
    return w.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

inline void showTab(ui::Window& w, const QString& caption)
{
    QTabBar* bar = asList(w).list().findChild<QTabBar*>();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption)
            asList(w).list().setCurrentTab(i);
    QCOMPARE(bar->tabText(asList(w).list().currentTab()), caption);
}

// The control a prompt names (its buddy).
template <class Control>
Control* byPrompt(QWidget& w, const QString& prompt)
{
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == prompt)
            return qobject_cast<Control*>(label->buddy());
    return nullptr;
}

// Types into an entry and leaves it, as the user does.
inline void typeInto(QLineEdit* e, const QString& text)
{
    QVERIFY(e);
    e->setText(text);
    e->setModified(true);
    emit e->editingFinished();
}

// The text beside a lookup button, by the row's prompt.
inline QString rowText(QWidget& w, const QString& prompt)
{
    auto* b = byPrompt<QPushButton>(w, prompt);
    return b ? b->parentWidget()->findChild<QLabel*>()->text() : QStringLiteral("?");
}

inline void pressLookup(QWidget& w, const QString& prompt)
{
    QTest::mouseClick(byPrompt<QPushButton>(w, prompt), Qt::LeftButton);
}

} // namespace consumptiontest

#pragma once

// Steps the tests of the GPS windows take as a user would: the entry beside a
// prompt, typing into it, and a window opened by procedure name.
#include "platform/ui/procedures.h"
#include "testsupport/window_script.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace gpstest {

// The entry whose prompt is the text.
inline QLineEdit* entryOf(QWidget& window, const QString& prompt)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == prompt)
            return qobject_cast<QLineEdit*>(label->buddy());
    return nullptr;
}

// Replaces what the entry holds (an empty text clears it) and leaves it with Enter.
inline void typeInto(QLineEdit* entry, const QString& text)
{
    QVERIFY(entry);
    entry->setFocus();
    entry->selectAll();
    if (text.isEmpty())
        QTest::keyClick(entry, Qt::Key_Delete);
    else
        QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);   // accepted as the focus moves on
}

// The procedure's window, driven by the action; no other window opens.
inline void inWindow(const QString& procedure, const std::function<void(ui::Window&)>& action)
{
    test::WindowScript script;
    script.then(procedure, action);
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
}

} // namespace gpstest

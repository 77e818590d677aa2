#pragma once

// What the tests of forms that show several records share: finding an entry by
// the prompt the user reads beside it, and a record changed as another program
// would change it while a form shows it.
#include "platform/db/file_manager.h"
#include "testsupport/version_now.h"
#include "platform/ui/form_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace voyagetest {

// The entry of a prompt: the first whose buddy is an entry (a lookup row may have
// the same prompt), on the first tab that has one (a leg's departure and arrival
// have the same conditions).
inline QLineEdit* entryOfPrompt(ui::FormWindow& form, const QString& prompt)
{
    QList<QWidget*> scopes;
    if (QTabWidget* tabs = form.tabWidget())
        for (int i = 0; i < tabs->count(); ++i)
            scopes << tabs->widget(i);
    scopes << &form;
    for (QWidget* scope : scopes)
        for (QLabel* l : scope->findChildren<QLabel*>())
            if (l->text() == prompt)
                if (auto* e = qobject_cast<QLineEdit*>(l->buddy()))
                    return e;
    return nullptr;
}

// A record read, changed and written back as another program would, the buffer
// and position of its table kept.
template <typename Read, typename Change>
void changeElsewhere(db::Table& table, Read read, Change change)
{
    const db::KeptFile kept(table.access());
    QVERIFY(read());
    change();
    QCOMPARE(table.access().Update(test::versionNow(table.access())), sys::Benign);
}

} // namespace voyagetest

// An entry bound to a window's own variable: a value typed and left reaches the
// variable and is announced once; a text that is no value is refused with its
// message and the variable keeps what it held.
#include "platform/db/field.h"
#include "platform/ui/variable_entry.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

#include <QSignalSpy>
#include <QSignalSpy>
#include <QTest>

class VariableEntryTest : public QObject {
    Q_OBJECT
private slots:
    void typedValues_data();
    void typedValues();
};

void VariableEntryTest::typedValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a new date") << "14122026" << "14/12/2026" << 1 << false;
    QTest::newRow("the same date") << "01/12/2026" << "01/12/2026" << 0 << false;
    QTest::newRow("blank: no date") << "" << "" << 1 << false;
    QTest::newRow("no date at all") << "31/02/2026" << "01/12/2026" << 0 << true;
}

void VariableEntryTest::typedValues()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, announced);
    QFETCH(bool, refused);
    test::Fixture fixture;
    db::Date from;
    QVERIFY(ui::Picture(QStringLiteral("@d06b")).parse(QStringLiteral("01/12/2026"), from));
    const qint32 before = qint32(from.get());
    ui::VariableEntry entry(from, QStringLiteral("@d06b"));
    QCOMPARE(entry.text(), QStringLiteral("01/12/2026"));
    QSignalSpy accepted(&entry, &ui::VariableEntry::accepted);
    entry.show();
    entry.setFocus();
    entry.selectAll();
    if (typed.isEmpty())
        QTest::keyClick(&entry, Qt::Key_Delete);
    else
        QTest::keyClicks(&entry, typed);
    QTest::keyClick(&entry, Qt::Key_Return);
    QCOMPARE(entry.text(), shown);
    QCOMPARE(accepted.count(), announced);
    QCOMPARE(fixture.port().messages().size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(qint32(from.get()), before);
}

KELN_TEST_MAIN(VariableEntryTest)
#include "tst_variable_entry.moc"

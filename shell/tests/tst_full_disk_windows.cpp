// Windows of the menus opened on a full disk, over data whose tables were never
// made: each says once that the disk is full, however many of them it reads.
#include "shell_test_data.h"
#include "testsupport/test_main.h"

#include "platform/db/store.h"
#include "platform/db/table.h"
#include "platform/ui/procedures.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/window_script.h"

#include <QTest>
#include <sqlite3.h>

using namespace shelltest;

class FullDiskWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void oneBoxAWindow_data();
    void oneBoxAWindow();
};

void FullDiskWindowsTest::oneBoxAWindow_data()
{
    QTest::addColumn<QString>("procedure");
    for (const char* p : {"BrowseViajesCab", "VerGastos", "BrowseTrabajosRealizados", "BrowseLugares",
                          "BrowseTareaMante"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void FullDiskWindowsTest::oneBoxAWindow()
{
    QFETCH(QString, procedure);
    test::Fixture fixture;
    const qint32 boat = addBoat(QStringLiteral("Albatros"));
    GLO::NROINTERNO = boat;
    GLO::NOMBRE = "Albatros";
    // the data of a version before every table the windows read, but the boats'
    for (const db::Table* t : db::Table::all())
        if (t->label() != QLatin1String("BARCOS"))
            QCOMPARE(sqlite3_exec(db::Store::instance().handle(),
                                  qPrintable(QStringLiteral("DROP TABLE IF EXISTS ") + t->label()), nullptr, nullptr,
                                  nullptr),
                     SQLITE_OK);
    const test::FullDisk full;
    fixture.port().clear();
    test::WindowScript script;
    script.thenCancel(procedure);
    ui::callProcedure(procedure);
    KELN_VERIFY_WINDOWS(script);
    QStringList boxes;
    for (int i = 0; i < fixture.port().captions().size(); ++i)
        if (fixture.port().captions().at(i) == QStringLiteral("Error en creación de Tabla"))
            boxes << fixture.port().texts().at(i);
    QVERIFY2(boxes.size() == 1, qPrintable(QStringLiteral("%1 boxes: %2").arg(boxes.size()).arg(boxes.join(u'|'))));
    QVERIFY2(boxes.first().startsWith(QStringLiteral("Error: (El disco está lleno)")), qPrintable(boxes.first()));
}

KELN_TEST_MAIN(FullDiskWindowsTest)
#include "tst_full_disk_windows.moc"

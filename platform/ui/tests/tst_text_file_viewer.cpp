// The viewer of a text file's lines: two 255-character columns over a file read
// whole, a line kept whole for those who read it.
#include "platform/db/store.h"
#include "platform/ui/text_file_viewer.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

#include <QHeaderView>
#include <QTest>

class TextFileViewerTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheLinesInTwoColumns();
    void aFileThatCannotBeRead();
};

void TextFileViewerTest::showsTheLinesInTwoColumns()
{
    test::Fixture fixture;
    QFile file(fixture.path(QStringLiteral("track.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray wide = QByteArray(255, 'a') + QByteArray(255, 'b') + "cc";
    file.write("WP1;S34 35 12\r\n" + wide + "\r\n");
    for (int i = 3; i <= 100000; ++i)
        file.write(QByteArray("Punto ") + QByteArray::number(i) + "\r\n");
    file.close();
    ui::TextFileViewer viewer;
    viewer.setHeaders(QStringLiteral("Datos del archivo de interface a importar"), QStringLiteral("Campo 2"));
    QVERIFY(viewer.open(file.fileName()));
    viewer.resize(600, 300);
    viewer.show();
    QCOMPARE(viewer.lineCount(), 100000);
    QCOMPARE(viewer.model()->rowCount(), 100000);
    QCOMPARE(viewer.model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Datos del archivo de interface a importar"));
    QCOMPARE(viewer.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Campo 2"));
    QCOMPARE(viewer.model()->headerData(99999, Qt::Vertical).toInt(), 100000);   // line numbers
    QCOMPARE(viewer.cell(0, 0), QStringLiteral("WP1;S34 35 12"));
    QCOMPARE(viewer.cell(1, 0), QString(255, u'a'));
    QCOMPARE(viewer.cell(1, 1), QString(255, u'b'));
    QCOMPARE(viewer.line(2), QString::fromLatin1(wide));   // whole
    QCOMPARE(viewer.line(100000), QStringLiteral("Punto 100000"));
    QCOMPARE(viewer.line(100001), QString());
    QCOMPARE(viewer.line(0), QString());
    // rows are never measured one by one
    QCOMPARE(viewer.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

void TextFileViewerTest::aFileThatCannotBeRead()
{
    test::Fixture fixture;
    ui::TextFileViewer viewer;
    QVERIFY(!viewer.open(fixture.path(QStringLiteral("falta.txt"))));
    QVERIFY(!viewer.open(fixture.folder()));   // a folder is no file
    QCOMPARE(viewer.lineCount(), 0);
    // the program's own database is never opened by anything but the store
    QCOMPARE(db::Store::instance().open(), db::Store::OpenResult::Opened);
    QVERIFY(!viewer.open(db::Store::instance().databasePath()));
}

KELN_TEST_MAIN(TextFileViewerTest)
#include "tst_text_file_viewer.moc"

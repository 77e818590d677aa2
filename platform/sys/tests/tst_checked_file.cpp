// A file written through the checked device: whole when the system took every
// byte, and otherwise refused with the cause in the user's words, however the
// system refused it (at once, or after cutting a write short).
#include "platform/sys/checked_file.h"
#include "testsupport/file_size_limit.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class CheckedFileTest : public QObject {
    Q_OBJECT
private slots:
    void wholeOrRefusedWithItsCause_data();
    void wholeOrRefusedWithItsCause();
};

void CheckedFileTest::wholeOrRefusedWithItsCause_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");   // empty: written whole
    QTest::newRow("a file") << QStringLiteral("file") << QString();
    // a device is no file to write (the full one would take the place of a full disk)
    QTest::newRow("a device") << QStringLiteral("/dev/full")
                              << QStringLiteral("/dev/full no es un archivo sino un dispositivo");
    QTest::newRow("a disk that takes only part of it")
        << QStringLiteral("limited") << QStringLiteral("El archivo es demasiado grande para el disco");
}

void CheckedFileTest::wholeOrRefusedWithItsCause()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    if (where.startsWith(QLatin1Char('/')) && !QFile::exists(where))
        QSKIP("this system has no full device");
    QTemporaryDir dir;
    const QString path = where.startsWith(QLatin1Char('/')) ? where : dir.filePath(QStringLiteral("hojas.pdf"));
    QByteArray content;
    for (int i = 0; content.size() < 3 * 1024 * 1024; ++i)
        content += QByteArray::number(i) + ' ';

    std::optional<test::FileSizeLimit> limit;
    if (where == QLatin1String("limited"))
        limit.emplace(1024 * 1024 + 17);
    sys::CheckedFile file(path);
    QString why;
    if (where.startsWith(QLatin1Char('/'))) {   // refused as it opens
        QVERIFY(!file.open(&why));
        QCOMPARE(why, reason);
        return;
    }
    QVERIFY(file.open(&why));
    for (qsizetype at = 0; at < content.size(); at += 1000)
        file.write(content.mid(at, 1000));
    const bool whole = file.finish(&why);
    limit.reset();

    QCOMPARE(whole, reason.isEmpty());
    // our sentence, and none of the system's own English
    QVERIFY2(reason.isEmpty() ? why.isEmpty() : why == reason, qPrintable(why));
    if (whole) {
        QFile back(path);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QVERIFY(back.readAll() == content);
    }
}

KELN_TEST_GUILESS_MAIN(CheckedFileTest)
#include "tst_checked_file.moc"

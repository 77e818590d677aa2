// Why the database or the file system refused something, as the user reads it
// inside a message: Spanish only, whatever the cause. The database's and the
// system's own English texts are the oracle: none of them reaches a message, for
// every result code SQLite has and every error number the system gives.
#include "platform/db/database_reason.h"
#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/sys/file_copy.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/test_dictionary.h"
#include "testsupport/test_main.h"

#include <QRegularExpression>
#include <QTest>
#include <sqlite3.h>

#include <cstring>

namespace {

// The result codes SQLite gives: the primary ones and those its extended codes
// are made of (a primary code with a number above it).
QList<int> resultCodes()
{
    QList<int> codes;
    for (int primary = 0; primary <= SQLITE_WARNING; ++primary)
        for (int extended = 0; extended < 32; ++extended)
            codes << (primary | (extended << 8));
    return codes;
}

// An English word of three letters or more, outside a number: what no Spanish
// sentence of ours holds but the foreign texts do ("disk", "full", "denied").
bool holdsEnglish(const QString& text)
{
    static const QRegularExpression english(
        QStringLiteral("\\b(the|disk|is|full|database|file|not|no space|device|permission|denied|"
                       "locked|busy|constraint|failed|malformed|out of memory|unknown|operation)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return english.match(text).hasMatch();
}

} // namespace

class FailureReasonsTest : public QObject {
    Q_OBJECT
private slots:
    void everyDatabaseResultInSpanish();
    void everySystemErrorInSpanish();
    void aTableNeverMadeOnAFullDiskSaysTheDiskIsFull();
};

void FailureReasonsTest::everyDatabaseResultInSpanish()
{
    QStringList foreign;
    for (int code : resultCodes()) {
        const QString reason = db::databaseReason(code);
        const QString own = QString::fromUtf8(sqlite3_errstr(code));
        if (reason.isEmpty() || reason.contains(own, Qt::CaseInsensitive) || reason.contains(QLatin1Char('['))
            || holdsEnglish(reason))
            foreign << QStringLiteral("%1: %2").arg(code).arg(reason);
    }
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(u'\n')));
    QCOMPARE(db::databaseReason(SQLITE_FULL), QStringLiteral("El disco está lleno"));
    QCOMPARE(db::databaseReason(SQLITE_IOERR_WRITE), QStringLiteral("Falló la lectura o la escritura en el disco"));
    // a result we have no sentence for is numbered, for a technician
    QCOMPARE(db::databaseReason(SQLITE_ERROR), QStringLiteral("La base de datos no pudo cumplir lo pedido (código 1)"));
}

void FailureReasonsTest::everySystemErrorInSpanish()
{
    QStringList foreign;
    for (int error = 1; error < 134; ++error) {
        const QString reason = sys::fileSystemReason(error);
        const QString own = QString::fromLocal8Bit(std::strerror(error));
        if (reason.isEmpty() || reason.contains(own, Qt::CaseInsensitive) || reason.contains(QLatin1Char('['))
            || holdsEnglish(reason))
            foreign << QStringLiteral("%1: %2").arg(error).arg(reason);
    }
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(u'\n')));
    QCOMPARE(sys::fileSystemReason(ENOSPC), QStringLiteral("El disco está lleno"));
    // what a FUSE or network disk answers once it has gone, said as what the user did
    QCOMPARE(sys::fileSystemReason(ENOTCONN), QStringLiteral("El disco se desconectó"));
}

// A table that the full disk did not let be made reads as an empty one kept in
// memory, and a write to it is refused as the disk refuses it: said as a full disk,
// never as a rule of the database broken.
void FailureReasonsTest::aTableNeverMadeOnAFullDiskSaysTheDiskIsFull()
{
    test::Fixture fixture;
    QVERIFY(TDPADRES.access().ensureOpen());
    const test::FullDisk full;
    TDTIPOS.clear();
    ZTI::DESCRIPCION = "nuevo";
    QVERIFY(TDTIPOS.access().Insert() != sys::Benign);
    QVERIFY(!fixture.port().isEmpty());
    const QString said = fixture.port().last().text;
    QVERIFY2(said.contains(QStringLiteral("El disco está lleno")), qPrintable(said));
    QVERIFY2(!said.contains(QLatin1Char('[')) && !holdsEnglish(said), qPrintable(said));
}

KELN_TEST_GUILESS_MAIN(FailureReasonsTest)
#include "tst_failure_reasons.moc"

// What the four programs do, as they start, with what a restore or a copy from
// another PC left in the data folder: run as the user runs them, each asked to
// end (SIGTERM) as it starts.

#include "shell_test_data.h"
#include "shell_test_windows.h"

#include "shell/command_line.h"
#include "shell/data_folder_start.h"
#include "shell/data_versions.h"
#include "shell/program.h"

#include "data/dictionary.h"

#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_set_replacement.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/single_instance.h"

#include "testsupport/data_probe.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixture.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace shelltest;

namespace {

// A file's identity on the disk: the same file, not merely the same bytes.
QPair<quint64, quint64> identityOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {quint64(info.st_dev), quint64(info.st_ino)};
}

} // namespace

class InterruptedCopyTest : public QObject {
    Q_OBJECT
private slots:
    void forgedJournalsLoseNothing_data();
    void forgedJournalsLoseNothing();
};

void InterruptedCopyTest::forgedJournalsLoseNothing_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("journal");   // what the working folder's journal says
    QTest::addColumn<QString>("aside");     // what stands among the files set aside
    QTest::addColumn<bool>("stops");        // the start stops, saying what to remove
    for (const char* program : {"kelnmain", "kelndesk", "kelnrest", "kelncopy"}) {
        const auto row = [program](const char* what) {
            QTestData& data = QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(program), QLatin1String(what))));
            data << QString::fromLatin1(program);
            return &data;
        };
        *row("the logbook being placed") << "state placing\nname dalmora.db\n" << "" << false;
        *row("the logbook as a companion") << "state placing\ncompanion dalmora.db\n" << "" << false;
        *row("an older logbook set aside") << "state aside\nname dalmora.db\n" << "older" << true;
        *row("a second name of a file outside") << "state aside\nname dalmora.db\n" << "hard link" << true;
        *row("a case twin") << "state aside\nname dalmora.db\ncompanion DALMORA.DB\n" << "case twin" << true;
        *row("a note of 3 MB") << "huge note" << "" << false;
        *row("20,000 names") << "many names" << "many" << true;
        *row("finished, with its note") << "state done\nnote La copia se completó\n" << "" << false;
        // the logbook, its log and the lock given as companions of the logbook
        // named in other letters, the journal saying nothing of them, giving their
        // own marks, or marking an older one set aside
        for (const char* companion : {"dalmora.db", "dalmora.db-wal", "dalmora.lock"})
            for (const char* marks : {"unmarked", "own marks", "older"})
                *row(qPrintable(QStringLiteral("a case twin with %1 as companion, %2").arg(QLatin1String(companion), QLatin1String(marks))))
                    << QStringLiteral("twin %1 %2").arg(QLatin1String(companion), QLatin1String(marks)) << ""
                    << (QLatin1String(marks) == QLatin1String("older"));
    }
}

// Whatever the journal says and whatever stands set aside, every program keeps
// the logbook in place as it was (the same file, its rows, those its log holds too), touches nothing
// outside the data folder, moves in nothing the journal did not mark, and ends
// when the system asks, also while its first message shows. What it cannot finish
// stops the start, naming the folder to remove.
void InterruptedCopyTest::forgedJournalsLoseNothing()
{
    QFETCH(QString, program);
    QFETCH(QString, journal);
    QFETCH(QString, aside);
    QFETCH(bool, stops);
    test::Fixture fixture;
    addSettings(addBoat(QStringLiteral("Centinela")), false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    const QString logbook = fixture.path(QStringLiteral("dalmora.db"));
    const QString log = logbook + QStringLiteral("-wal");
    // the logbook as a program killed leaves it: its last rows committed in the log
    QTemporaryDir killed;
    for (const QString& file : {logbook, log})
        QVERIFY(QFile::copy(file, killed.filePath(QFileInfo(file).fileName())));
    QVERIFY(QFileInfo(log).size() > 0);
    {
        // (the boat is in the log alone: without it the logbook has none)
        QTemporaryDir bare;
        QVERIFY(QFile::copy(logbook, bare.filePath(QStringLiteral("dalmora.db"))));
        QVERIFY(test::readFromOutside(bare.path(), QStringLiteral("SELECT count(*) FROM BARCOS")) != QStringList{"1"});
    }
    db::Store::instance().close();
    for (const QString& file : {logbook, log}) {
        QFile::remove(file);
        QVERIFY(QFile::copy(killed.filePath(QFileInfo(file).fileName()), file));
    }
    const auto logbookBefore = identityOf(logbook);

    QTemporaryDir outside;
    const QString sentinel = QDir(outside.path()).filePath(QStringLiteral("centinela"));
    test::writeFileBytes(sentinel, "fuera de la carpeta");
    const auto sentinelBefore = identityOf(sentinel);

    const QString work = fixture.path(sys::FileSetReplacement::workFolderName());
    const QString previous = work + QStringLiteral("/previous");
    QVERIFY(QDir().mkpath(previous));
    if (aside == QLatin1String("older"))
        QVERIFY(QFile::copy(logbook, previous + QStringLiteral("/dalmora.db")));
    else if (aside == QLatin1String("hard link"))
        QCOMPARE(::link(QFile::encodeName(sentinel).constData(),
                        QFile::encodeName(previous + QStringLiteral("/dalmora.db")).constData()),
                 0);
    else if (aside == QLatin1String("case twin"))
        QVERIFY(QFile::copy(logbook, previous + QStringLiteral("/DALMORA.DB")));
    constexpr int kMany = 20000;
    QByteArray text = journal.toUtf8();
    if (journal.startsWith(QLatin1String("twin "))) {
        const QString companion = journal.section(QLatin1Char(' '), 1, 1);
        const QString marks = journal.section(QLatin1Char(' '), 2);
        text = "state placing\nname DALMORA.DB\ncompanion " + companion.toUtf8() + "\nabsent DALMORA.DB\nnew 0 0 0 DALMORA.DB\n";
        const auto markLine = [&companion](const char* word, const QString& of) {
            struct stat info;
            if (::lstat(QFile::encodeName(of).constData(), &info) != 0)
                return QByteArray("absent ") + companion.toUtf8() + '\n';
            return QByteArray(word) + ' ' + QByteArray::number(qint64(info.st_size)) + ' '
                + QByteArray::number(quint64(info.st_dev)) + ' ' + QByteArray::number(quint64(info.st_ino)) + ' '
                + companion.toUtf8() + '\n';
        };
        if (marks == QLatin1String("unmarked")) {
            text += "absent " + companion.toUtf8() + '\n';
        } else if (marks == QLatin1String("own marks")) {
            text += markLine("was", fixture.path(companion)) + markLine("made", fixture.path(companion));
        } else {
            QVERIFY(QFile::copy(logbook, previous + QLatin1Char('/') + companion));
            text += markLine("was", previous + QLatin1Char('/') + companion);
        }
    }
    if (journal == QLatin1String("huge note")) {
        text = "state done\nnote " + QByteArray(3 * 1024 * 1024, 'x') + '\n';
    } else if (journal == QLatin1String("many names")) {
        text = "state aside\n";
        for (int i = 0; i < kMany; ++i)
            text += "name #" + QByteArray::number(i) + '\n';
    }
    if (aside == QLatin1String("many"))
        for (int i = 0; i < kMany; ++i)
            QFile(previous + QStringLiteral("/#%1").arg(i)).open(QIODevice::WriteOnly);
    test::writeFileBytes(work + QStringLiteral("/journal"), text);

    // a refusal ends the program with 1, a start that goes on with 0; -1: it never ended
    const int status = statusEndedAtItsStart(qPrintable(program), fixture.folder());
    QCOMPARE(status, stops ? 1 : 0);

    QCOMPARE(identityOf(logbook), logbookBefore);
    {
        // read from a copy: a reader of the folder itself would fold the log into it
        QTemporaryDir copy;
        for (const QString& file : {logbook, log})
            if (QFileInfo::exists(file))
                QVERIFY(QFile::copy(file, copy.filePath(QFileInfo(file).fileName())));
        QCOMPARE(test::readFromOutside(copy.path(), QStringLiteral("SELECT count(*) FROM BARCOS")), QStringList{"1"});
    }
    QCOMPARE(test::fileBytes(sentinel), QByteArray("fuera de la carpeta"));
    QCOMPARE(identityOf(sentinel), sentinelBefore);
    for (const char* stranger : {"#0", "DALMORA.DB"})
        QVERIFY2(!QFileInfo::exists(fixture.path(QString::fromLatin1(stranger))), stranger);
    if (!stops) {
        QVERIFY(!QFileInfo::exists(work));
        return;
    }
    // What a start says when it stops: the folder to remove, not the settings table.
    QVERIFY(QFileInfo::exists(work));
    std::unique_ptr<sys::SingleInstance> lock;
    const bool utility = program == QLatin1String("kelnrest") || program == QLatin1String("kelncopy");
    if (utility) {
        QVERIFY(!shell::recoverInterruptedCopy());
    } else {
        QCOMPARE(shell::takeDataFolder({fixture.folder(), true}, lock), std::optional<int>(1));
    }
    QCOMPARE(fixture.port().texts().size(), 1);
    const QString said = fixture.port().last().text;
    QVERIFY2(said.contains(QDir::toNativeSeparators(work)) && !said.contains(QLatin1String("valores por defecto")),
             qPrintable(said));
    QVERIFY2(said.size() < 2000, qPrintable(said.left(2000)));
}

KELN_TEST_MAIN(InterruptedCopyTest)
#include "tst_interrupted_copy.moc"

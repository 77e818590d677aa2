#include "platform/sys/disk_kinds.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/file_set_replacement.h"
#include "platform/sys/single_instance.h"
#include "testsupport/disk_under_test.h"
#include "testsupport/fixture.h"
#include "testsupport/file_bytes.h"
#include "testsupport/progress_marks.h"
#include "testsupport/test_main.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Enough files for a swap with steps between the first and the last move; every
// step of it is a kill point.
constexpr int kKilledFiles = 12;

QStringList setNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("f%1.dat").arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

// The folder before a replacement: the old set, its companion, and a file the
// replacement does not name.
void makeOldSet(const QDir& dir, int count)
{
    QFile::remove(dir.filePath(QStringLiteral("g.dat")));
    for (const QString& name : setNames(count))
        test::writeFileBytes(dir.filePath(name), "old");
    test::writeFileBytes(dir.filePath(QStringLiteral("f000.dat-wal")), "old");
    test::writeFileBytes(dir.filePath(QStringLiteral("keep.dat")), "keep");
}

// "old" or "new" when the folder holds one whole set, otherwise what is wrong.
QString wholeSet(const QDir& dir, int count)
{
    const QByteArray first = test::fileBytes(dir.filePath(QStringLiteral("f000.dat")));
    for (const QString& name : setNames(count))
        if (test::fileBytes(dir.filePath(name)) != first)
            return QStringLiteral("a mix: %1 holds %2").arg(name, QString::fromLatin1(test::fileBytes(dir.filePath(name))));
    const QByteArray extra = test::fileBytes(dir.filePath(QStringLiteral("g.dat")));
    const QByteArray companion = test::fileBytes(dir.filePath(QStringLiteral("f000.dat-wal")));
    if (first == "old" && extra == "(missing)" && companion == "old")
        return QStringLiteral("old");
    if (first == "new" && extra == "new" && companion == "new")
        return QStringLiteral("new");
    return QStringLiteral("a mix: %1, g.dat %2, companion %3")
        .arg(QString::fromLatin1(first), QString::fromLatin1(extra), QString::fromLatin1(companion));
}

// Writes a file, saying whether it could.
bool put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file's identity on the disk, and how many names it has.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    quint64 links = 0;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {quint64(info.st_dev), quint64(info.st_ino), quint64(info.st_nlink)};
}

// A journal's line giving the digest of a file's bytes ("was" or "new"), as the
// program takes it (BLAKE2b of 256 bits, in hexadecimal).
QByteArray sumLine(const char* which, const QString& of, const QString& name)
{
    QFile file(of);
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QByteArray("sum ") + which + ' ' + hash.result().toHex() + ' ' + name.toUtf8() + '\n';
}

// The same mark line with another number on the disk, as a disk mounted again gives.
QByteArray renumbered(const QByteArray& markLine)
{
    QList<QByteArray> parts = markLine.split(' ');
    parts[3] = QByteArray::number(parts[3].toULongLong() + 7919);
    return parts.join(' ');
}

// A journal's line marking a file as the program marks it (size, device, inode, name).
QByteArray markLine(const char* word, const QString& of, const QString& name)
{
    struct stat info;
    if (::lstat(QFile::encodeName(of).constData(), &info) != 0)
        return {};
    return QByteArray(word) + ' ' + QByteArray::number(qint64(info.st_size)) + ' '
        + QByteArray::number(quint64(info.st_dev)) + ' ' + QByteArray::number(quint64(info.st_ino)) + ' '
        + name.toUtf8() + '\n';
}

} // namespace

class FileSetReplacementTest : public QObject {
    Q_OBJECT
private slots:
    void commitOrRollback_data();
    void commitOrRollback();
    void aFileNotStagedMovesNothing();
    void filesSetAsideWithoutAJournalStay();
    void killedAnywhereLeavesOneWholeSet();
    void forgedJournalsLoseNothing_data();
    void forgedJournalsLoseNothing();
    void forgedCompanionsLeaveTheLogbookAndTheLock_data();
    void forgedCompanionsLeaveTheLogbookAndTheLock();
    void undoTakesBackOnlyWhatItMarked();
    void replacementOnEveryDisk_data();
    void replacementOnEveryDisk();
    void eachMarkDecidesByItself_data();
    void eachMarkDecidesByItself();
    void namesACopyNeverPlaces_data();
    void namesACopyNeverPlaces();
    void oneFoundAsAnotherBeginsStopsIt();
    void renamesKeepTheMoment_data() { test::DiskUnderTest::addRows(); }
    void renamesKeepTheMoment();
};

void FileSetReplacementTest::commitOrRollback_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("commit") << true;
    QTest::newRow("rollback") << false;
}

// Committed, the new set is in place and the old companion gone; rolled back, the
// old set and its companion are back and what the new set made beside it is gone.
void FileSetReplacementTest::commitOrRollback()
{
    QFETCH(bool, commit);
    QTemporaryDir temp;
    const QDir dir(temp.path());
    makeOldSet(dir, 3);
    sys::FileSetReplacement replacement(temp.path());
    QVERIFY(replacement.begin());
    const QStringList names = setNames(3) << QStringLiteral("g.dat");
    for (const QString& name : names)
        test::writeFileBytes(replacement.stagingPath(name), "new");
    QVERIFY2(replacement.swap(names, {QStringLiteral("f000.dat-wal")}), qPrintable(replacement.error()));
    QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("f001.dat"))), QByteArray("new"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("f000.dat-wal"))));
    QVERIFY2(replacement.makeBeside({QStringLiteral("f000.dat-wal")}), qPrintable(replacement.error()));
    test::writeFileBytes(dir.filePath(QStringLiteral("f000.dat-wal")), "new");
    QVERIFY(commit ? replacement.commit() : replacement.rollback());
    QCOMPARE(wholeSet(dir, 3), commit ? QStringLiteral("new") : QStringLiteral("old"));
    QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("keep.dat"))), QByteArray("keep"));
    // Nothing else is left: no working folder, no file of the other set.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), commit ? 6 : 5);
}

void FileSetReplacementTest::aFileNotStagedMovesNothing()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    makeOldSet(dir, 2);
    {
        sys::FileSetReplacement replacement(temp.path());
        QVERIFY(replacement.begin());
        test::writeFileBytes(replacement.stagingPath(QStringLiteral("f000.dat")), "new");
        QVERIFY(!replacement.swap(setNames(2), {QStringLiteral("f000.dat-wal")}));
        QVERIFY(replacement.error().contains(QLatin1String("f001.dat")));
    }
    QCOMPARE(wholeSet(dir, 2), QStringLiteral("old"));
    QVERIFY(!QFile::exists(dir.filePath(sys::FileSetReplacement::workFolderName())));
}

// Files set aside with no journal of the program's beside them (gone, or a link or
// a pipe at its name) are data nobody can tell whole: they stay where they are,
// and the folder is not used until someone sees to them.
void FileSetReplacementTest::filesSetAsideWithoutAJournalStay()
{
    for (const char* journal : {"missing", "a link"}) {
        QTemporaryDir temp;
        const QDir work(QDir(temp.path()).filePath(sys::FileSetReplacement::workFolderName()));
        QVERIFY(work.mkpath(QStringLiteral("previous")));
        test::writeFileBytes(work.filePath(QStringLiteral("previous/f000.dat")), "the user's");
        test::writeFileBytes(temp.filePath(QStringLiteral("elsewhere")), "state aside\nname f000.dat\n");
        if (journal == QLatin1String("a link"))
            QVERIFY(QFile::link(temp.filePath(QStringLiteral("elsewhere")), work.filePath(QStringLiteral("journal"))));
        sys::FileSetReplacement::Recovery recovery;
        QVERIFY2(!sys::FileSetReplacement::recover(temp.path(), &recovery), journal);
        QVERIFY2(recovery.problem.contains(work.filePath(QStringLiteral("previous"))), qPrintable(recovery.problem));
        QCOMPARE(test::fileBytes(work.filePath(QStringLiteral("previous/f000.dat"))), QByteArray("the user's"));
        QVERIFY(!QFileInfo::exists(temp.filePath(QStringLiteral("f000.dat"))));
    }
}

// A program killed at any step of a swap or its commit leaves, once the next start
// has recovered, the whole old set or the whole new one: the old set up to the
// step that records the commit, the new one from there on. The worker is killed
// at every one of its progress marks in turn.
void FileSetReplacementTest::killedAnywhereLeavesOneWholeSet()
{
    const QString worker = QCoreApplication::applicationDirPath() + QStringLiteral("/file_swap_kill_worker");
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QStringList arguments{temp.path(), QString::number(kKilledFiles)};

    makeOldSet(dir, kKilledFiles);
    const test::WorkerRun whole = test::runWorker(worker, arguments, 0);
    QCOMPARE(whole.exitCode, 0);
    QCOMPARE(wholeSet(dir, kKilledFiles), QStringLiteral("new"));
    QCOMPARE(whole.marks.last(), QStringLiteral("committed"));

    QString outcomes;   // one letter a mark: o the old set, n the new one
    QList<int> putBackCounts;   // for each kill that left the old set, how many of its files came back
    for (long aim = 1; aim <= whole.marks.size(); ++aim) {
        makeOldSet(dir, kKilledFiles);
        const test::WorkerRun run = test::runWorker(worker, arguments, aim);
        QVERIFY2(run.killed, qPrintable(QStringLiteral("mark %1 (%2) never reached: %3")
                                            .arg(aim).arg(whole.marks.value(aim - 1), run.problem)));
        // a companion the kill left set aside comes back with an undo, and is said to
        const bool companionAside = QFileInfo::exists(
            dir.filePath(sys::FileSetReplacement::workFolderName() + QStringLiteral("/previous/f000.dat-wal")));
        sys::FileSetReplacement::Recovery recovery;
        QVERIFY(sys::FileSetReplacement::recover(temp.path(), &recovery));
        const QStringList putBack = recovery.putBack;
        const QString state = wholeSet(dir, kKilledFiles);
        QVERIFY2(state == QLatin1String("old") || state == QLatin1String("new"),
                 qPrintable(QStringLiteral("killed at mark %1 (%2): %3").arg(aim).arg(run.marks.last(), state)));
        outcomes += state.front();
        QVERIFY(!QFile::exists(dir.filePath(sys::FileSetReplacement::workFolderName())));
        QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("keep.dat"))), QByteArray("keep"));
        if (state == QLatin1String("new")) {
            QCOMPARE(putBack, QStringList());
        } else {
            for (const QString& name : std::as_const(putBack))
                QVERIFY2(setNames(kKilledFiles).contains(name), qPrintable(name));   // never the companion
            QCOMPARE(recovery.cameBack.contains(QStringLiteral("f000.dat-wal")), companionAside);
            putBackCounts << int(putBack.size());
        }
    }
    // Both outcomes, and the new set never before the old one: once the commit is
    // recorded every later kill keeps it.
    QVERIFY2(QRegularExpression(QStringLiteral("^o+n+$")).match(outcomes).hasMatch(), qPrintable(outcomes));
    // The files said to have come back are the ones the kill had taken away: none
    // before the first was moved, more with every move, the whole set at the end.
    QCOMPARE(putBackCounts.first(), 0);
    QCOMPARE(putBackCounts.last(), kKilledFiles);
    QVERIFY(std::is_sorted(putBackCounts.cbegin(), putBackCounts.cend()));
}

void FileSetReplacementTest::forgedJournalsLoseNothing_data()
{
    // the folder before the start: a logbook in place, one set aside (older), a
    // second name of a file outside, a name in other letter case set aside, the
    // many names of a settings file being saved, nothing
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<QString>("aside");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<bool>("goesOn");   // the start goes on (else it stops, nothing moved)
    for (const char* state : {"aside", "placing", "done"}) {
        const auto row = [state](const char* what) {
            QTestData& data = QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(state), QLatin1String(what))));
            data << QString::fromLatin1(state);
            return &data;
        };
        const bool done = QLatin1String(state) == QLatin1String("done");
        *row("in place, unmarked") << true << "" << "unmarked" << true;
        *row("in place, as a companion") << true << "" << "companion" << true;
        *row("in place, marked as another") << true << "" << "wrong marks" << true;
        *row("set aside, unmarked") << false << "older" << "unmarked" << false;
        *row("set aside, marked as another") << false << "older" << "wrong marks" << false;
        // a copy never leaves a name both in place and set aside: the one in place
        // stays (a finished copy's set aside goes, as it always does)
        *row("both") << true << "older" << "true marks" << done;
        *row("neither") << false << "" << "unmarked" << true;
        *row("a second name of a file outside") << false << "hard link" << "true marks" << false;
        *row("a case twin marked as another") << true << "case twin" << "wrong marks" << false;
        *row("a note of 3 MB") << true << "" << "huge note" << true;
        *row("20,000 names, each in the journal") << true << "older" << "many names" << false;
        *row("20,000 names the journal does not give") << false << "many" << "true marks" << false;
    }
}

// Whatever a journal says, and whatever stands in the folder of the set aside, the
// start never loses the logbook in place, never brings back a file that is not the
// one the replacement set aside, and touches nothing outside the folder; what it
// cannot finish stops the start, naming the folder to remove.
void FileSetReplacementTest::forgedJournalsLoseNothing()
{
    QFETCH(QString, state);
    QFETCH(bool, inPlace);
    QFETCH(QString, aside);
    QFETCH(QString, journal);
    QFETCH(bool, goesOn);
    QTemporaryDir temp;
    QTemporaryDir outside;
    const QDir dir(temp.path());
    const QString work = dir.filePath(sys::FileSetReplacement::workFolderName());
    const QString previous = work + QStringLiteral("/previous");
    QVERIFY(QDir().mkpath(previous));
    QVERIFY(QDir().mkpath(work + QStringLiteral("/new")));
    const QString logbook = dir.filePath(QStringLiteral("dalmora.db"));
    const QString sentinel = QDir(outside.path()).filePath(QStringLiteral("sentinel"));
    const QString decoy = QDir(outside.path()).filePath(QStringLiteral("decoy"));
    test::writeFileBytes(sentinel, "outside");
    test::writeFileBytes(decoy, "decoy");
    if (inPlace)
        test::writeFileBytes(logbook, "the logbook");
    QString asideName = QStringLiteral("dalmora.db");
    if (aside == QLatin1String("older") || aside == QLatin1String("many")) {
        test::writeFileBytes(previous + QStringLiteral("/dalmora.db"), "an older logbook");
    } else if (aside == QLatin1String("hard link")) {
        QCOMPARE(::link(QFile::encodeName(sentinel).constData(),
                        QFile::encodeName(previous + QStringLiteral("/dalmora.db")).constData()),
                 0);
    } else if (aside == QLatin1String("case twin")) {
        asideName = QStringLiteral("DALMORA.DB");
        test::writeFileBytes(previous + QLatin1Char('/') + asideName, "a twin");
    }
    constexpr int kMany = 20000;
    if (aside == QLatin1String("many"))
        for (int i = 0; i < kMany; ++i)
            QFile(previous + QStringLiteral("/#%1").arg(i)).open(QIODevice::WriteOnly);
    const Identity logbookBefore = identityOf(logbook);
    const Identity sentinelBefore = identityOf(sentinel);

    QByteArray text = "state " + state.toLatin1() + '\n';
    if (journal == QLatin1String("huge note")) {
        // a journal naming nothing, whose note would be shown
    } else if (journal == QLatin1String("companion")) {
        text += "companion dalmora.db\n";
    } else {
        text += "name dalmora.db\n";
        if (asideName != QLatin1String("dalmora.db"))
            text += "companion " + asideName.toUtf8() + '\n';
    }
    const QString asidePath = previous + QLatin1Char('/') + asideName;
    if (journal == QLatin1String("wrong marks")) {
        text += markLine("was", decoy, QStringLiteral("dalmora.db")) + markLine("new", decoy, QStringLiteral("dalmora.db"));
        if (asideName != QLatin1String("dalmora.db"))
            text += markLine("was", decoy, asideName);
    } else if (journal == QLatin1String("true marks")) {
        text += markLine("was", asidePath, QStringLiteral("dalmora.db")) + markLine("new", decoy, QStringLiteral("dalmora.db"));
    } else if (journal == QLatin1String("huge note")) {
        text += "note " + QByteArray(3 * 1024 * 1024, 'x') + '\n';
    } else if (journal == QLatin1String("many names")) {
        for (int i = 0; i < kMany; ++i)
            text += "name #" + QByteArray::number(i) + '\n';
    }
    test::writeFileBytes(work + QStringLiteral("/journal"), text);

    sys::FileSetReplacement::Recovery recovery;
    const bool wentOn = sys::FileSetReplacement::recover(temp.path(), &recovery);
    QVERIFY2(wentOn == goesOn, qPrintable(recovery.problem));
    // the logbook in place, as it was: the same file, the same bytes
    if (inPlace) {
        QCOMPARE(test::fileBytes(logbook), QByteArray("the logbook"));
        QCOMPARE(identityOf(logbook), logbookBefore);
    } else {
        QVERIFY(!QFileInfo::exists(logbook) || aside.isEmpty());
    }
    // nothing outside touched, by its bytes and by its file
    QCOMPARE(test::fileBytes(sentinel), QByteArray("outside"));
    QCOMPARE(identityOf(sentinel), sentinelBefore);
    QCOMPARE(test::fileBytes(decoy), QByteArray("decoy"));
    // nothing the journal never marked came into the folder
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("#0"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("DALMORA.DB"))));
    QVERIFY(recovery.cameBack.isEmpty());
    QVERIFY2(recovery.note.size() < 10000, "a note larger than any the program writes");
    if (wentOn) {
        QVERIFY(!QFileInfo::exists(work));
        return;
    }
    // stopped: nothing moved, and the message names what to remove, in a few lines
    if (!aside.isEmpty() && aside != QLatin1String("hard link"))
        QVERIFY(QFileInfo::exists(asidePath));
    QVERIFY2(recovery.problem.contains(QDir::toNativeSeparators(work)), qPrintable(recovery.problem));
    QVERIFY2(recovery.problem.size() < 2000, qPrintable(recovery.problem.left(2000)));
}

void FileSetReplacementTest::forgedCompanionsLeaveTheLogbookAndTheLock_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("name");        // the file of the set the journal gives
    QTest::addColumn<QString>("companion");   // what it gives beside it
    QTest::addColumn<QString>("marks");       // what it says of the companion
    for (const char* state : {"aside", "placing", "done"})
        for (const char* name : {"DALMORA.DB", "dalmora.db"})
            for (const char* companion : {"dalmora.db", "dalmora.db-wal", "dalmora.lock", "DALMORA.LOCK"})
                for (const char* marks : {"none", "its own", "an older one set aside"})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2 with %3, %4").arg(QLatin1String(state), QLatin1String(name),
                                                                                       QLatin1String(companion), QLatin1String(marks))))
                        << QString::fromLatin1(state) << QString::fromLatin1(name) << QString::fromLatin1(companion)
                        << QString::fromLatin1(marks);
}

// A journal that gives the logbook, its log or the lock of the program holding
// the folder as a companion of the set (under the logbook's name in other letters,
// or its own), saying nothing of it, giving its very marks as what the copy set
// aside and made, or marking an older file set aside in its place: the logbook and
// its log stay as they were, with their bytes, the lock stays the running
// program's, and nothing comes back over any of them.
void FileSetReplacementTest::forgedCompanionsLeaveTheLogbookAndTheLock()
{
    QFETCH(QString, state);
    QFETCH(QString, name);
    QFETCH(QString, companion);
    QFETCH(QString, marks);
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString logbook = dir.filePath(QStringLiteral("dalmora.db"));
    const QString log = dir.filePath(QStringLiteral("dalmora.db-wal"));
    test::writeFileBytes(logbook, "years of voyages");
    test::writeFileBytes(log, "the last voyage, committed");
    sys::SingleInstance running(temp.path());
    QVERIFY(running.takeLock());
    const QString lock = running.lockPath();
    const Identity logbookBefore = identityOf(logbook);
    const Identity logBefore = identityOf(log);
    const Identity lockBefore = identityOf(lock);
    const QByteArray lockBytes = test::fileBytes(lock);

    const QString work = dir.filePath(sys::FileSetReplacement::workFolderName());
    const QString previous = work + QStringLiteral("/previous");
    QVERIFY(QDir().mkpath(previous));
    QVERIFY(QDir().mkpath(work + QStringLiteral("/new")));
    const QString decoy = temp.filePath(QStringLiteral("decoy"));
    test::writeFileBytes(decoy, "decoy");
    QByteArray text = "state " + state.toLatin1() + "\nname " + name.toUtf8() + "\ncompanion " + companion.toUtf8() + '\n';
    text += "absent " + name.toUtf8() + '\n' + markLine("new", decoy, name);
    const QString inPlace = dir.filePath(companion);
    if (marks == QLatin1String("none")) {
        text += "absent " + companion.toUtf8() + '\n';
    } else if (marks == QLatin1String("its own")) {
        text += markLine("was", inPlace, companion) + markLine("made", inPlace, companion);
    } else {
        const QString older = previous + QLatin1Char('/') + companion;
        test::writeFileBytes(older, "an older one");
        text += markLine("was", older, companion);
    }
    test::writeFileBytes(work + QStringLiteral("/journal"), text);

    sys::FileSetReplacement::Recovery recovery;
    static_cast<void>(sys::FileSetReplacement::recover(temp.path(), &recovery));
    QCOMPARE(test::fileBytes(logbook), QByteArray("years of voyages"));
    QCOMPARE(identityOf(logbook), logbookBefore);
    QCOMPARE(test::fileBytes(log), QByteArray("the last voyage, committed"));
    QCOMPARE(identityOf(log), logBefore);
    QCOMPARE(identityOf(lock), lockBefore);
    QCOMPARE(test::fileBytes(lock), lockBytes);
    sys::SingleInstance second(temp.path());
    QVERIFY(!second.takeLock());
    QVERIFY2(recovery.cameBack.isEmpty(), qPrintable(recovery.cameBack.join(u',')));
    QVERIFY(!recovery.finished || state == QLatin1String("done"));
    for (const QString& there : dir.entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(there.compare(QLatin1String("dalmora.db"), Qt::CaseInsensitive) != 0 || there == QLatin1String("dalmora.db"),
                 qPrintable(there));
}

// A replacement cut short with its new set in place: what comes back is each file
// it set aside, as it set it aside, and the files it placed go. A file set aside
// whose bytes changed meanwhile is not taken for it, and nothing comes back over
// a file in place that the replacement did not put there: the start stops.
void FileSetReplacementTest::undoTakesBackOnlyWhatItMarked()
{
    for (const char* change : {"none", "set aside file grown", "placed file replaced"}) {
        QTemporaryDir temp;
        const QDir dir(temp.path());
        makeOldSet(dir, 1);
        const QString work = dir.filePath(sys::FileSetReplacement::workFolderName());
        // a program killed once the new set is in place, before its commit
        const QStringList names = setNames(1) << QStringLiteral("g.dat");
        const pid_t child = ::fork();
        if (child == 0) {
            sys::FileSetReplacement replacement(temp.path());
            bool ok = replacement.begin();
            for (const QString& name : names) {
                QFile file(replacement.stagingPath(name));
                ok = ok && file.open(QIODevice::WriteOnly) && file.write("new") == 3;
            }
            ok = ok && replacement.swap(names, {QStringLiteral("f000.dat-wal")});
            ::_exit(ok ? 0 : 1);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("f000.dat"))), QByteArray("new"));
        if (change == QLatin1String("set aside file grown")) {
            QFile grown(work + QStringLiteral("/previous/f000.dat"));
            QVERIFY(grown.open(QIODevice::Append));
            grown.write("er");
        }
        if (change == QLatin1String("placed file replaced")) {
            // (the placed file kept elsewhere, so that the new one is another file)
            QVERIFY(QFile::rename(dir.filePath(QStringLiteral("f000.dat")), temp.filePath(QStringLiteral("placed"))));
            test::writeFileBytes(dir.filePath(QStringLiteral("f000.dat")), "another");
        }
        const QByteArray inPlace = test::fileBytes(dir.filePath(QStringLiteral("f000.dat")));
        sys::FileSetReplacement::Recovery recovery;
        const bool recovered = sys::FileSetReplacement::recover(temp.path(), &recovery);
        QVERIFY2(recovered == (change == QLatin1String("none")), change);
        if (recovered) {
            QCOMPARE(wholeSet(dir, 1), QStringLiteral("old"));
            continue;
        }
        // nothing moved: the new set still in place, what was set aside still there
        QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("f000.dat"))), inPlace);
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/previous/f000.dat")));
        QVERIFY2(recovery.problem.contains(QDir::toNativeSeparators(work)), qPrintable(recovery.problem));
    }
}

void FileSetReplacementTest::replacementOnEveryDisk_data()
{
    QTest::addColumn<int>("disk");
    QTest::addColumn<QString>("end");
    for (const auto kind : test::DiskUnderTest::allKinds())
        for (const char* end : {"committed", "rolled back", "cut short with its new set in place",
                                "cut short once done, before it was said"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(test::DiskUnderTest::describe(kind), QLatin1String(end))))
                << int(kind) << QString::fromLatin1(end);
}

// On every disk a replacement puts its new set in place with the companion it makes
// beside it, or puts the old one back; one cut short is finished or undone by the
// next start as on a fixed disk, the disk taken out and mounted again meanwhile (its
// files renumbered where it numbers them anew: what was set aside and put in place
// is known again by its bytes).
void FileSetReplacementTest::replacementOnEveryDisk()
{
    KELN_DISK_UNDER_TEST(disk);
    QFETCH(QString, end);
    const QDir dir(QDir(disk.folder()).filePath(QStringLiteral("datos")));
    QVERIFY(QDir().mkpath(dir.path()));
    makeOldSet(dir, 3);
    const QStringList names = setNames(3) << QStringLiteral("g.dat");
    const auto replace = [&](bool finish) {
        sys::FileSetReplacement replacement(dir.path());
        bool ok = replacement.begin();
        for (const QString& name : names)
            ok = ok && put(replacement.stagingPath(name), "new");
        ok = ok && replacement.swap(names, {QStringLiteral("f000.dat-wal")});
        if (!ok || !finish)
            return std::make_pair(ok, replacement.error());
        ok = replacement.makeBeside({QStringLiteral("f000.dat-wal")})
            && put(dir.filePath(QStringLiteral("f000.dat-wal")), "new");
        ok = ok && (end == QLatin1String("committed") ? replacement.commit() : replacement.rollback());
        return std::make_pair(ok, replacement.error());
    };
    if (end == QLatin1String("committed") || end == QLatin1String("rolled back")) {
        const auto [ok, error] = replace(true);
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(wholeSet(dir, 3), end == QLatin1String("committed") ? QStringLiteral("new") : QStringLiteral("old"));
    } else {
        // a program killed with its new set in place, or once its commit was written
        const bool done = end.startsWith(QLatin1String("cut short once done"));
        const pid_t child = ::fork();
        if (child == 0) {
            sys::FileSetReplacement replacement(dir.path());
            bool ok = replacement.begin();
            for (const QString& name : names)
                ok = ok && put(replacement.stagingPath(name), "new");
            ok = ok && replacement.swap(names, {QStringLiteral("f000.dat-wal")});
            ok = ok && (!done || replacement.commit(sys::FileSetReplacement::Said::Later));
            ::_exit(ok ? 0 : 1);
        }
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        disk.remount();
        sys::FileSetReplacement::Recovery recovery;
        QVERIFY2(sys::FileSetReplacement::recover(dir.path(), &recovery), qPrintable(recovery.problem));
        QCOMPARE(recovery.finished, done);
        if (done) {
            QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("f000.dat"))), QByteArray("new"));
            QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("f000.dat-wal"))));
        } else {
            QCOMPARE(wholeSet(dir, 3), QStringLiteral("old"));
            QCOMPARE(recovery.putBack.size(), 3);
        }
    }
    QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("keep.dat"))), QByteArray("keep"));
    QVERIFY(!QFileInfo::exists(dir.filePath(sys::FileSetReplacement::workFolderName())));
}

void FileSetReplacementTest::eachMarkDecidesByItself_data()
{
    // names the program gives (a file of the set, its log beside it), so that no
    // rule of names decides in the mark's place
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("goesOn");      // the start goes on (else it stops, nothing moved)
    QTest::addColumn<QByteArray>("file");  // what f000.dat then holds
    QTest::addColumn<QByteArray>("log");   // what f000.dat-wal then holds
    QTest::newRow("a companion made, its own marks") << "placing" << "made, its own" << true << QByteArray("(missing)")
                                                     << QByteArray("(missing)");
    QTest::newRow("a companion made, marked as another file")
        << "placing" << "made, another's" << true << QByteArray("(missing)") << QByteArray("a log of its own");
    QTest::newRow("a file set aside, as set aside") << "aside" << "set aside, its own" << true << QByteArray("the user's")
                                                    << QByteArray("(missing)");
    QTest::newRow("a file set aside, marked as another file")
        << "aside" << "set aside, another's" << false << QByteArray("(missing)") << QByteArray("(missing)");
    QTest::newRow("a file set aside, found again by its bytes on a disk mounted again")
        << "aside" << "set aside, renumbered" << true << QByteArray("the user's") << QByteArray("(missing)");
    QTest::newRow("a file set aside, as long but of other bytes, on a disk mounted again")
        << "aside" << "set aside, renumbered, other bytes" << false << QByteArray("(missing)") << QByteArray("(missing)");
    QTest::newRow("a file placed, marked as another file")
        << "placing" << "placed, another's" << true << QByteArray("placed") << QByteArray("(missing)");
    QTest::newRow("a file placed, found again by its bytes on a disk mounted again")
        << "placing" << "placed, renumbered" << true << QByteArray("(missing)") << QByteArray("(missing)");
}

// Each mark of the journal decides by itself whether what stands at a name is what
// the replacement made, set aside or put there: a companion named as made, a file
// set aside, a file of the set in place, each at a name the program gives, marked
// as another file (the replacement made nothing there: it stays), as itself, or, on
// a disk that came back renumbering its files, known again by its bytes alone.
void FileSetReplacementTest::eachMarkDecidesByItself()
{
    QFETCH(QString, state);
    QFETCH(QString, marks);
    QFETCH(bool, goesOn);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, log);
    QTemporaryDir temp;
    QTemporaryDir outside;
    const QDir dir(temp.path());
    const QString work = dir.filePath(sys::FileSetReplacement::workFolderName());
    const QString previous = work + QStringLiteral("/previous");
    QVERIFY(QDir().mkpath(previous));
    QVERIFY(QDir().mkpath(work + QStringLiteral("/new")));
    const QString decoy = QDir(outside.path()).filePath(QStringLiteral("decoy"));
    test::writeFileBytes(decoy, "the user's");   // as long as what was set aside, other bytes
    const QString name = QStringLiteral("f000.dat");
    const QString companion = QStringLiteral("f000.dat-wal");
    QByteArray text = "state " + state.toLatin1() + "\nname " + name.toUtf8() + '\n';
    if (marks.startsWith(QLatin1String("made"))) {
        // the set in place with a log beside it, nothing there before
        test::writeFileBytes(dir.filePath(name), "placed");
        test::writeFileBytes(dir.filePath(companion), "a log of its own");
        text += "companion " + companion.toUtf8() + "\nabsent " + companion.toUtf8() + "\nabsent " + name.toUtf8() + '\n'
            + markLine("new", dir.filePath(name), name)
            + markLine("made", marks.endsWith(QLatin1String("its own")) ? dir.filePath(companion) : decoy, companion);
    } else if (marks.startsWith(QLatin1String("set aside"))) {
        const QString aside = previous + QLatin1Char('/') + name;
        test::writeFileBytes(aside, marks.endsWith(QLatin1String("other bytes")) ? "the userXs" : "the user's");
        const QString of = marks.endsWith(QLatin1String("another's")) ? decoy : aside;
        const QByteArray was = markLine("was", of, name);
        if (marks.contains(QLatin1String("renumbered")))
            text += renumbered(was) + markLine("new", decoy, name) + sumLine("was", decoy, name);
        else
            text += was + markLine("new", decoy, name);
    } else {
        // the file of the set in place, nothing there before
        test::writeFileBytes(dir.filePath(name), "placed");
        text += "absent " + name.toUtf8() + '\n';
        if (marks.endsWith(QLatin1String("renumbered")))
            text += renumbered(markLine("new", dir.filePath(name), name)) + sumLine("new", dir.filePath(name), name);
        else
            text += markLine("new", decoy, name);
    }
    test::writeFileBytes(work + QStringLiteral("/journal"), text);
    const auto identity = identityOf(dir.filePath(companion));

    sys::FileSetReplacement::Recovery recovery;
    QVERIFY2(sys::FileSetReplacement::recover(temp.path(), &recovery) == goesOn, qPrintable(recovery.problem));
    QCOMPARE(test::fileBytes(dir.filePath(name)), file);
    QCOMPARE(test::fileBytes(dir.filePath(companion)), log);
    if (log != "(missing)")
        QCOMPARE(identityOf(dir.filePath(companion)), identity);
    QCOMPARE(test::fileBytes(decoy), QByteArray("the user's"));
    QCOMPARE(QFileInfo::exists(work), !goesOn);
}

void FileSetReplacementTest::namesACopyNeverPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("the logbook's log") << "dalmora.db-wal";
    QTest::newRow("its shared index") << "dalmora.db-shm";
    QTest::newRow("the lock of the folder") << "dalmora.lock";
    QTest::newRow("a settings file's lock") << "kelnmain.INI.lock";
    QTest::newRow("the record of temporary files") << ".dalmora-temporaries";
    QTest::newRow("the record of a folder attach") << ".dalmora-attach";
    QTest::newRow("the folders chosen for backups") << "resguardo.cfg";
}

// In the data folder a copy puts in place only the logbook, the settings files and
// the files the records name: a journal that gives as a file of its set anything
// else of the program's, with its very marks as the file it put there, is no
// journal of the program's, and what stands at that name stays.
void FileSetReplacementTest::namesACopyNeverPlaces()
{
    QFETCH(QString, name);
    test::Fixture fixture;
    const QDir dir(fixture.folder());
    const QString there = dir.filePath(name);
    test::writeFileBytes(there, "the program's own");
    const auto before = identityOf(there);
    const QString work = dir.filePath(sys::FileSetReplacement::workFolderName());
    QVERIFY(QDir().mkpath(work + QStringLiteral("/new")));
    test::writeFileBytes(work + QStringLiteral("/journal"), "state placing\nname " + name.toUtf8() + "\nabsent "
                                                                 + name.toUtf8() + '\n' + markLine("new", there, name)
                                                                 + sumLine("new", there, name));
    sys::FileSetReplacement::Recovery recovery;
    QVERIFY2(sys::FileSetReplacement::recover(fixture.folder(), &recovery), qPrintable(recovery.problem));
    QCOMPARE(test::fileBytes(there), QByteArray("the program's own"));
    QCOMPARE(identityOf(there), before);
    QVERIFY2(recovery.setAside.contains(QStringLiteral("no dice qué se estaba copiando")), qPrintable(recovery.setAside));
}

// A replacement left half done that a new one finds as it begins, after whoever
// began the new one looked at the files (a restore's question, answered Sí), is
// finished or undone, and the new one stops, saying so: the files it would replace
// are no longer those that were looked at.
void FileSetReplacementTest::oneFoundAsAnotherBeginsStopsIt()
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    makeOldSet(dir, 2);
    const QStringList names = setNames(2);
    const pid_t child = ::fork();
    if (child == 0) {
        sys::FileSetReplacement replacement(temp.path());
        bool ok = replacement.begin();
        for (const QString& name : names)
            ok = ok && put(replacement.stagingPath(name), "new");
        ok = ok && replacement.swap(names, {QStringLiteral("f000.dat-wal")});
        ::_exit(ok ? 0 : 1);   // killed with its new set in place
    }
    int status = -1;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    sys::FileSetReplacement replacement(temp.path());
    QVERIFY(!replacement.begin());
    QVERIFY2(replacement.error().contains(QLatin1String("se deshizo")) && replacement.error().contains(QLatin1String("f000.dat")),
             qPrintable(replacement.error()));
    QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("f000.dat"))), QByteArray("old"));
    QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("f000.dat-wal"))), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(dir.filePath(sys::FileSetReplacement::workFolderName())));
    // asked again, it begins
    QVERIFY2(replacement.begin(), qPrintable(replacement.error()));
}

namespace {
// The moment a file was changed, as the disk gives it (nanoseconds since the epoch).
qint64 momentOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}
} // namespace

// A file given its name, replacing what stood there or never (a copy put in place),
// keeps the moment it was changed at on every disk, one whose renames give the file
// the moment of the rename too: a copy that keeps its source's moment is taken for
// it afterwards, and never copied again.
void FileSetReplacementTest::renamesKeepTheMoment()
{
    KELN_DISK_UNDER_TEST(disk);
    const QDir dir(disk.folder());
    const QDateTime taken(QDate(2024, 3, 1), QTime(10, 0, 1, 123));
    for (const bool replacing : {true, false}) {
        const QString from = dir.filePath(QStringLiteral("a.partial"));
        const QString to = dir.filePath(replacing ? QStringLiteral("a.jpg") : QStringLiteral("b.jpg"));
        QVERIFY(put(from, "the photo"));
        if (replacing)
            QVERIFY(put(to, "the photo before"));
        QFile file(from);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(taken, QFileDevice::FileModificationTime));
        file.close();
        const qint64 before = momentOf(from);
        QString problem;
        QVERIFY2(replacing ? sys::replaceFile(from, to, &problem) : sys::putInPlace(from, to, &problem), qPrintable(problem));
        QVERIFY2(sys::sameMoment(momentOf(to), before),
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(to).arg(momentOf(to)).arg(before)));
    }
}

KELN_TEST_GUILESS_MAIN(FileSetReplacementTest)
#include "tst_file_set_replacement.moc"

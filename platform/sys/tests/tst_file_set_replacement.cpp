#include "platform/sys/file_set_replacement.h"
#include "testsupport/file_bytes.h"
#include "testsupport/progress_marks.h"
#include "testsupport/test_main.h"

#include <QTest>

#include <algorithm>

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
    test::writeFileBytes(dir.filePath(QStringLiteral("c.dat-wal")), "old");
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
    const QByteArray companion = test::fileBytes(dir.filePath(QStringLiteral("c.dat-wal")));
    if (first == "old" && extra == "(missing)" && companion == "old")
        return QStringLiteral("old");
    if (first == "new" && extra == "new" && companion == "new")
        return QStringLiteral("new");
    return QStringLiteral("a mix: %1, g.dat %2, companion %3")
        .arg(QString::fromLatin1(first), QString::fromLatin1(extra), QString::fromLatin1(companion));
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
    QVERIFY2(replacement.swap(names, {QStringLiteral("c.dat-wal")}), qPrintable(replacement.error()));
    QCOMPARE(test::fileBytes(dir.filePath(QStringLiteral("f001.dat"))), QByteArray("new"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("c.dat-wal"))));
    test::writeFileBytes(dir.filePath(QStringLiteral("c.dat-wal")), "new");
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
        QVERIFY(!replacement.swap(setNames(2), {QStringLiteral("c.dat-wal")}));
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
        QStringList putBack;
        QVERIFY(sys::FileSetReplacement::recover(temp.path(), &putBack));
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

KELN_TEST_GUILESS_MAIN(FileSetReplacementTest)
#include "tst_file_set_replacement.moc"

#include "platform/sys/file_set_replacement.h"

#include <QtTest>

namespace {

constexpr int kFiles = 200;

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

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
        write(dir.filePath(name), "old");
    write(dir.filePath(QStringLiteral("c.dat-wal")), "old");
    write(dir.filePath(QStringLiteral("keep.dat")), "keep");
}

// "old" or "new" when the folder holds one whole set, otherwise what is wrong.
QString wholeSet(const QDir& dir, int count)
{
    const QByteArray first = read(dir.filePath(QStringLiteral("f000.dat")));
    for (const QString& name : setNames(count))
        if (read(dir.filePath(name)) != first)
            return QStringLiteral("a mix: %1 holds %2").arg(name, QString::fromLatin1(read(dir.filePath(name))));
    const QByteArray extra = read(dir.filePath(QStringLiteral("g.dat")));
    const QByteArray companion = read(dir.filePath(QStringLiteral("c.dat-wal")));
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
        write(replacement.stagingPath(name), "new");
    QVERIFY2(replacement.swap(names, {QStringLiteral("c.dat-wal")}), qPrintable(replacement.error()));
    QCOMPARE(read(dir.filePath(QStringLiteral("f001.dat"))), QByteArray("new"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("c.dat-wal"))));
    write(dir.filePath(QStringLiteral("c.dat-wal")), "new");
    QVERIFY(commit ? replacement.commit() : replacement.rollback());
    QCOMPARE(wholeSet(dir, 3), commit ? QStringLiteral("new") : QStringLiteral("old"));
    QCOMPARE(read(dir.filePath(QStringLiteral("keep.dat"))), QByteArray("keep"));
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
        write(replacement.stagingPath(QStringLiteral("f000.dat")), "new");
        QVERIFY(!replacement.swap(setNames(2), {QStringLiteral("c.dat-wal")}));
        QVERIFY(replacement.error().contains(QLatin1String("f001.dat")));
    }
    QCOMPARE(wholeSet(dir, 2), QStringLiteral("old"));
    QVERIFY(!QFile::exists(dir.filePath(sys::FileSetReplacement::workFolderName())));
}

// A program killed at any moment of a swap or its commit leaves, once the next
// start has recovered, the whole old set or the whole new one.
void FileSetReplacementTest::killedAnywhereLeavesOneWholeSet()
{
#ifndef Q_OS_UNIX
    QSKIP("the worker kills itself with a signal");
#endif
    const QString worker = QCoreApplication::applicationDirPath() + QStringLiteral("/file_swap_kill_worker");
    QTemporaryDir temp;
    const QDir dir(temp.path());
    // What the worker printed: how long its swap took, when it was not killed.
    const auto run = [&](long delay) {
        QProcess process;
        process.start(worker, {temp.path(), QString::number(kFiles), QString::number(delay)});
        process.waitForFinished(30000);
        return process.readAllStandardOutput().trimmed().toLong();
    };

    makeOldSet(dir, kFiles);
    const long duration = run(60 * 1000 * 1000);
    QVERIFY(duration > 0);
    QCOMPARE(wholeSet(dir, kFiles), QStringLiteral("new"));

    int old = 0;
    int replaced = 0;
    constexpr int kRuns = 40;
    for (int i = 0; i < kRuns; ++i) {
        makeOldSet(dir, kFiles);
        // Half the runs are killed during the swap; the later ones (up to twice its
        // time, in case this run is slower) mostly finish.
        const long delay = 2 * duration * i / kRuns;
        run(delay);
        QVERIFY(sys::FileSetReplacement::recover(temp.path()));
        const QString state = wholeSet(dir, kFiles);
        QVERIFY2(state == QLatin1String("old") || state == QLatin1String("new"),
                 qPrintable(QStringLiteral("killed after %1 us: %2").arg(delay).arg(state)));
        (state == QLatin1String("old") ? old : replaced)++;
        QVERIFY(!QFile::exists(dir.filePath(sys::FileSetReplacement::workFolderName())));
        QCOMPARE(read(dir.filePath(QStringLiteral("keep.dat"))), QByteArray("keep"));
    }
    qInfo("swap of %d files in %ld us; killed runs left the old set %d times, the new one %d times", kFiles,
          duration, old, replaced);
    QVERIFY(old > 0 && replaced > 0);
}

QTEST_GUILESS_MAIN(FileSetReplacementTest)
#include "tst_file_set_replacement.moc"

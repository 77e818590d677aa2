#include "platform/sys/single_instance.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/file.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// One program at a time on a data folder, when several start at one moment.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void askingTakesNothing_data();
    void askingTakesNothing();
    void aLockOnlyJustMadeIsLeftToItsMaker();
};

void SingleInstanceTest::askingTakesNothing_data()
{
    QTest::addColumn<bool>("byName");
    QTest::newRow("by the lock file") << false;
    QTest::newRow("by its name (a folder that cannot be written)") << true;
}

// A second start asks whether a program holds the folder, over and over while the
// first is starting. The asking takes nothing, even for a moment: the program
// starting beside it takes the folder every time, as if none asked, and holds it.
void SingleInstanceTest::askingTakesNothing()
{
    QFETCH(bool, byName);
    const QTemporaryDir folder;
    std::atomic<bool> done = false;
    std::vector<std::thread> askers;
    for (int i = 0; i < 3; ++i)
        askers.emplace_back([&] {
            sys::SingleInstance second(folder.path());
            while (!done)
                second.askRunningToShow();
        });
    int refused = 0;
    int twice = 0;
    for (int take = 0; take < 300; ++take) {
        sys::SingleInstance first(folder.path());
        if (!(byName ? first.takeHold() : first.takeLock())) {
            ++refused;
            continue;
        }
        // and a program that takes it meanwhile, either way, finds it held
        sys::SingleInstance third(folder.path());
        if (third.takeLock() || third.takeHold())
            ++twice;
        first.release();
    }
    done = true;
    for (std::thread& asker : askers)
        asker.join();
    QCOMPARE(refused, 0);
    QCOMPARE(twice, 0);
}

// Two starts at one moment: the first has made the lock file and not yet locked it
// nor named itself in it when the second finds it, empty and held by nobody. The
// second leaves it to its maker for the moment a maker takes, and finds the folder
// held once the maker has named itself; it never takes the folder from under it.
void SingleInstanceTest::aLockOnlyJustMadeIsLeftToItsMaker()
{
    const QTemporaryDir folder;
    // what a maker writes into its lock: this running process, as the lock names it
    QByteArray naming;
    {
        QLockFile model(folder.filePath(QStringLiteral("model.lock")));
        QVERIFY(model.tryLock(0));
        QFile written(folder.filePath(QStringLiteral("model.lock")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        naming = written.readAll();
    }
    sys::SingleInstance second(folder.path());
    QFile made(second.lockPath());
    QVERIFY(made.open(QIODevice::WriteOnly));   // only just made: empty, locked by nobody

    std::mutex m;
    std::condition_variable secondEnded;
    bool ended = false;
    std::thread maker([&] {
        // the maker's moment, or less when the second is already done
        std::unique_lock<std::mutex> lock(m);
        secondEnded.wait_for(lock, std::chrono::milliseconds(250), [&] { return ended; });
        lock.unlock();
        ::flock(made.handle(), LOCK_EX | LOCK_NB);
        made.write(naming);
        made.flush();
    });
    const bool taken = second.takeLock();
    {
        const std::lock_guard<std::mutex> lock(m);
        ended = true;
    }
    secondEnded.notify_one();
    maker.join();
    QVERIFY2(!taken, "the second start took the folder from under the program that made the lock");
    QVERIFY(second.heldByAnother());
}

KELN_TEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"

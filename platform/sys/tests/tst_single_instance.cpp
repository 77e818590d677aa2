#include "platform/sys/single_instance.h"
#include "testsupport/test_main.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

// One program at a time on a data folder, when several start at one moment.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void askingTakesNothing_data();
    void askingTakesNothing();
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

KELN_TEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"

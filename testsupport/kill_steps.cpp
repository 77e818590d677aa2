/*
 * Starts the worker again and again, each time on a new Fixture and with a later step as its last
 * argument, until one run ends by itself. A failed check inside prepare or check only returns from
 * that callback, so QTest::currentTestFailed is asked after each of them.
 */
#include "kill_steps.h"

#include "patience.h"
#include "platform/db/store.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace test {

int runKilledAtEveryStep(const QString& worker, const std::function<QStringList(Fixture&)>& prepare,
                         const std::function<void(Fixture&, bool finished)>& check, int mostSteps, int spread)
{
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + worker;
    const auto fail = [](const QString& what) {
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        return 0;
    };
    if (!QFileInfo::exists(program))
        return fail(QStringLiteral("no worker %1: build the tests").arg(program));
    int runs = 0;
    // With spread 10 and mostSteps 500 the steps are 1, 10 and 100; the next, 1000, is past the
    // limit and the test fails.
    for (qint64 step = 1; step <= mostSteps; step = spread > 1 ? step * spread : step + 1) {
        ++runs;
        Fixture fixture;
        QStringList arguments = prepare(fixture);
        if (QTest::currentTestFailed())
            return 0;
        arguments << QString::number(step);
        // The store belongs to this whole process, so it is closed before another one works on the
        // folder.
        db::Store::instance().close();
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(kPatienceWithAnotherProgramMs))
            return fail(QStringLiteral("%1 did not end at step %2").arg(worker).arg(step));
        // The exit code means something only after a normal end, so it is read only when this is
        // true.
        const bool finished = process.exitStatus() != QProcess::CrashExit;
        if (finished && process.exitCode() != 0)
            return fail(QStringLiteral("%1 ended with %2 at step %3: %4")
                            .arg(worker)
                            .arg(process.exitCode())
                            .arg(step)
                            .arg(QString::fromLocal8Bit(process.readAllStandardError())));
        check(fixture, finished);
        if (QTest::currentTestFailed())
            return 0;
        if (finished)
            return runs;
    }
    return fail(QStringLiteral("%1 was still killed at step %2").arg(worker).arg(mostSteps));
}

} // namespace test

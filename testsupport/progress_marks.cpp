/*
 * Runs a worker and gathers the steps it prints, until it ends, reaches the mark asked for or
 * stays silent for too long. The worker gets the mark's number as its last argument and waits
 * there by itself, so the kill finds it at that step.
 */
#include "progress_marks.h"

#include "patience.h"

#include <QProcess>

namespace test {

WorkerRun runWorker(const QString& program, const QStringList& arguments, long stopAt)
{
    WorkerRun run;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, QStringList(arguments) << QString::number(stopAt));
    if (!process.waitForStarted(kPatienceWithAnotherProgramMs)) {
        run.problem = QStringLiteral("%1 does not start: %2").arg(program, process.errorString());
        return run;
    }
    for (;;) {
        while (process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
            // Drops the number: "3 flush a.pdf" is kept as "flush a.pdf".
            run.marks << line.section(QLatin1Char(' '), 1);
            if (stopAt > 0 && run.marks.size() == stopAt) {
                process.kill();
                process.waitForFinished(kPatienceWithAnotherProgramMs);
                run.killed = true;
                return run;
            }
        }
        if (process.state() == QProcess::NotRunning)
            break;
        // The wait also fails when the worker ends meanwhile; only one still running counts as
        // stuck.
        if (!process.waitForReadyRead(kPatienceWithAnotherProgramMs) && process.state() != QProcess::NotRunning) {
            run.problem = QStringLiteral("no progress after mark %1").arg(run.marks.size());
            process.kill();
            process.waitForFinished(kPatienceWithAnotherProgramMs);
            return run;
        }
    }
    process.waitForFinished(kPatienceWithAnotherProgramMs);
    // A last line without a line break is never reported by canReadLine, so it is picked up here.
    for (const QByteArray& rest : process.readAllStandardOutput().split('\n'))
        if (!rest.trimmed().isEmpty())
            run.marks << QString::fromLocal8Bit(rest.trimmed()).section(QLatin1Char(' '), 1);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

} // namespace test

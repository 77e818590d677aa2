/*
 * Runs the worker program that lies beside the test's executable and turns the lines it prints
 * into answers about locks, rows and copies.
 */
#include "data_probe.h"

#include "patience.h"

#include <QCoreApplication>
#include <QProcess>

namespace test {
namespace {

QStringList runProbe(const QStringList& arguments)
{
    QProcess probe;
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/data_probe_worker"), arguments);
    // A timeout, a crash or a non-zero exit becomes one line of text, so a failure never looks
    // like empty output.
    if (!probe.waitForFinished(kPatienceWithAnotherProgramMs) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return {QStringLiteral("(probe failed: %1)").arg(QString::fromLocal8Bit(probe.readAllStandardError()))};
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

QString locksOnData(const QString& folder)
{
    QStringList states;
    // Keeps each line's last word: "database held" and "shared-memory free" give "held free".
    for (const QString& line : runProbe({QStringLiteral("locks"), folder, QString::number(QCoreApplication::applicationPid())}))
        states << line.section(QLatin1Char(' '), -1);
    return states.join(QLatin1Char(' '));
}

QStringList readFromOutside(const QString& folder, const QString& sql)
{
    return runProbe({QStringLiteral("read"), folder, sql});
}

bool copyDatabaseAlone(const QString& folder, const QString& target)
{
    // A copy that succeeds prints nothing, so an empty list means success.
    return runProbe({QStringLiteral("copy"), folder, target}).isEmpty();
}

} // namespace test

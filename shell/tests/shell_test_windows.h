#pragma once

#include "shell/frame.h"

#include "platform/sys/single_instance.h"
#include "platform/ui/window.h"
#include "testsupport/patience.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>

#include <csignal>

// What the shell's tests look at in a frame, and the programs they start.
namespace shelltest {

// The procedures of the windows open in the frame, in the order they opened.
inline QStringList openWindows(const shell::Frame& frame)
{
    QStringList names;
    for (const QMdiSubWindow* w : frame.area()->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible())
            names << w->widget()->objectName();
    return names;
}

// The procedure of the frame's window in front (empty: none).
inline QString activeWindow(const shell::Frame& frame)
{
    const QMdiSubWindow* active = frame.area()->activeSubWindow();
    return active ? active->widget()->objectName() : QString();
}

inline ui::Window* openWindow(const shell::Frame& frame, const QString& procedure)
{
    for (const QMdiSubWindow* w : frame.area()->subWindowList())
        if (w->isVisible() && w->widget()->objectName() == procedure)
            return static_cast<ui::Window*>(w->widget());
    return nullptr;
}

// A program of the system, built beside the tests.
inline QString programPath(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

// Starts the program on the folder, waits until it has finished its start (it
// answers a later start), and asks it to end as the system does: true when it
// ended by itself with status 0.
inline bool startsAndEndsWhenAsked(const char* program, const QString& folder)
{
    QProcess process;
    process.start(programPath(program), {QStringLiteral("--data"), folder});
    const auto stop = qScopeGuard([&] {
        process.kill();
        process.waitForFinished();
    });
    if (!process.waitForStarted())
        return false;
    sys::SingleInstance probe(folder);
    bool answered = false;
    const bool settled = QTest::qWaitFor(
        [&] { return (answered = probe.askRunningToShow()) || process.state() == QProcess::NotRunning; },
        test::kPatienceWithAnotherProgramMs);
    if (!settled || !answered) {
        qWarning("%s did not finish its start (%s, status %d): %s", program,
                 process.state() == QProcess::NotRunning ? "ended" : "still running", process.exitCode(),
                 process.readAllStandardError().constData());
        return false;
    }
    return ::kill(pid_t(process.processId()), SIGTERM) == 0 && process.waitForFinished(test::kPatienceWithAnotherProgramMs)
        && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Starts the program on the folder and, once it has taken the folder (its lock is
// there, as it listens for the request by then), asks it to end as the system does:
// the status it ended with by itself; -1 when it did not start, take the folder or
// end.
inline int statusEndedAtItsStart(const char* program, const QString& folder)
{
    QProcess process;
    process.start(programPath(program), {QStringLiteral("--data"), folder});
    const auto stop = qScopeGuard([&] {
        process.kill();
        process.waitForFinished();
    });
    if (!process.waitForStarted()
        || !QTest::qWaitFor([&] { return QDir(folder).exists(QStringLiteral("dalmora.lock")); }, test::kPatienceWithAnotherProgramMs)) {
        qWarning("%s did not take its data folder", program);
        return -1;
    }
    if (::kill(pid_t(process.processId()), SIGTERM) != 0 || !process.waitForFinished(test::kPatienceWithAnotherProgramMs)
        || process.exitStatus() != QProcess::NormalExit) {
        qWarning("%s did not end by itself when asked", program);
        return -1;
    }
    return process.exitCode();
}

} // namespace shelltest

/*
 * Starts a sibling program on the data folder in use, closes this program, and holds the folder's
 * lock. The starter and the lock live in function statics, made at first use and shared by the
 * whole process.
 */
#include "program_control.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace shell {
namespace {

ProgramStarter& starter()
{
    static ProgramStarter s;
    return s;
}

} // namespace

QString siblingProgram(const QString& name)
{
#ifdef Q_OS_WIN
    const QString file = name + QLatin1String(".exe");
#else
    const QString& file = name;
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(file);
}

bool startSibling(const QString& name)
{
    const QString program = siblingProgram(name);
    const QStringList arguments{QStringLiteral("--data"), sys::dataFolder()};
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void setProgramStarter(ProgramStarter s)
{
    starter() = std::move(s);
}

void closeProgram()
{
    QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
}

sys::SingleInstance& dataLock()
{
    static std::unique_ptr<sys::SingleInstance> lock;
    static QString folder;
    // While the folder stays the same, each call answers the same lock. The first call after it
    // changes destroys the old object, so a reference from an earlier call must not be kept across
    // a change.
    if (!lock || folder != sys::dataFolder()) {
        lock.reset();   // lets go of the lock of another folder first
        folder = sys::dataFolder();
        lock = std::make_unique<sys::SingleInstance>(folder);
    }
    return *lock;
}

} // namespace shell

#include "open_with.h"

#include "data_folder.h"
#include "message_port.h"
#include "own_files.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace sys {
namespace {

DocumentOpener& opener()
{
    static DocumentOpener current;
    return current;
}

// Whether a file would run rather than open: executables, libraries, installers,
// launchers and scripts, by what the file holds and by its name.
bool runsAsProgram(const QFileInfo& file)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    for (const char* name : {"application/x-executable", "application/x-sharedlib", "application/x-ms-dos-executable",
                             "application/x-msdownload", "application/x-msi", "application/x-desktop"})
        if (type.inherits(QString::fromLatin1(name)))
            return true;
#ifdef Q_OS_WIN
    const QStringList extensions = qEnvironmentVariable("PATHEXT", QStringLiteral(".COM;.EXE;.BAT;.CMD;.VBS;.JS;.WSF"))
                                       .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& e : extensions)
        if (file.fileName().endsWith(e, Qt::CaseInsensitive))
            return true;
    for (const char* e : {".scr", ".pif", ".lnk", ".ps1", ".msc", ".hta", ".cpl"})
        if (file.fileName().endsWith(QLatin1String(e), Qt::CaseInsensitive))
            return true;
#endif
    return false;
}

// How long xdg-open is given to say whether something opened the document. It
// answers at once when the desktop hands the file on or finds nothing to open it
// with; without a desktop session it runs the viewer itself and returns only when
// the viewer closes, so a program still running at the end of the wait is one
// showing the document.
constexpr int kDesktopAnswerWaitMs = 3000;

// The runs of xdg-open still going when their wait ended: each goes as it ends.
// Those still running as the program ends go then, before the application object
// (and the event loop their ends would be told through): xdg-open is stopped, and
// the viewer it started, a process of its own, stays open.
QPointer<QObject>& stillOpening()
{
    static QPointer<QObject> runs;
    return runs;
}

void releaseStillOpening()
{
    if (!stillOpening())
        return;
    for (QProcess* run : stillOpening()->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        run->disconnect();
        if (run->state() != QProcess::NotRunning) {
            run->kill();
            run->waitForFinished();
        }
        delete run;
    }
}

void keepUntilEnded(QProcess* run)
{
    if (!stillOpening()) {
        stillOpening() = new QObject(QCoreApplication::instance());
        qAddPostRoutine(releaseStillOpening);
    }
    run->setParent(stillOpening());
    QObject::connect(run, &QProcess::finished, run, &QObject::deleteLater);
}

// Qt only launches xdg-open and takes the launch for success, so that a desktop
// with no program for the file opened nothing and said nothing. Here xdg-open's
// exit code is awaited, with the windows repainting but taking no input.
bool openWithDesktop(const QUrl& url)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(url);
    // Never killed at the end of the wait: the viewer it may be running outlives it.
    auto* process = new QProcess;
    process->setProgram(xdgOpen);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QEventLoop answer;
    QObject::connect(process, &QProcess::finished, &answer, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &answer, &QEventLoop::quit);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    deadline.start(kDesktopAnswerWaitMs);
    if (process->state() == QProcess::Running)
        answer.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        keepUntilEnded(process);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

} // namespace

void setDocumentOpener(DocumentOpener o)
{
    opener() = std::move(o);
}

OpenFailure openWithAssociatedProgram(const QString& path)
{
    const QString clipped = QStringView(path).trimmed().toString();
    if (clipped.isEmpty())
        return OpenFailure::FileNotFound;
    const QFileInfo file(dataPath(clipped));
    if (!file.absoluteDir().exists())
        return OpenFailure::PathNotFound;
    if (!file.exists())
        return OpenFailure::FileNotFound;
    // The program's own files are no documents, and their type is never probed.
    if (file.isFile() && (isOwnFile(file.absoluteFilePath()) || runsAsProgram(file)))
        return OpenFailure::NoAssociation;
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    const bool opened = opener() ? opener()(url) : openWithDesktop(url);
    return opened ? OpenFailure::None : OpenFailure::NoAssociation;
}

QString openFailureText(OpenFailure failure)
{
    switch (failure) {
    case OpenFailure::None: return {};
    case OpenFailure::FileNotFound: return QStringLiteral("File not found");
    case OpenFailure::PathNotFound: return QStringLiteral("Path not found");
    case OpenFailure::NoAssociation: return QStringLiteral("No program associated with this file");
    }
    return {};
}

void showOpenFailure(OpenFailure failure, const QString& path)
{
    if (failure == OpenFailure::None)
        return;
    const QString text = openFailureText(failure) + QLatin1Char('|') + QStringView(path).trimmed().toString();
    messagePort().show({text, QString(), Icon::Exclamation, Buttons::Ok});
}

} // namespace sys

void AbrirConProgramaAsociado(QWidget* window, const QString& path)
{
    sys::showOpenFailure(sys::openWithAssociatedProgram(path), path);
}

#include "open_with.h"

#include "data_folder.h"
#include "kept_paths.h"
#include "message_port.h"
#include "own_files.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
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

// The runs of xdg-open still going: each goes as it ends, after its answer. Those
// still running as the program ends go then, before the application object (and
// the event loop their ends would be told through): xdg-open is stopped, unanswered,
// and the viewer it started, a process of its own, stays open.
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

// A run of a desktop tool whose end is told to `ended` (exit code, whether it
// ended by itself, what it wrote when `answers`), the program going on meanwhile;
// false when it could not start. A tool that does not answer writes to nothing:
// a viewer it starts keeps no pipe of ours open.
bool runDesktopTool(const QString& program, const QStringList& arguments, bool answers,
                    const std::function<void(int, bool, const QByteArray&)>& ended)
{
    if (!stillOpening()) {
        stillOpening() = new QObject(QCoreApplication::instance());
        qAddPostRoutine(releaseStillOpening);
    }
    auto* process = new QProcess(stillOpening());
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    if (!answers)
        process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended, answers](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         ended(code, status == QProcess::NormalExit,
                               answers ? process->readAllStandardOutput() : QByteArray());
                     });
    process->start();
    if (process->waitForStarted())
        return true;
    process->disconnect();
    delete process;
    return false;
}

// xdg-open's answer when it found nothing to open the file with ("no method
// available"). Its other failures are the failure of the program it ran: without
// a desktop session it runs the viewer itself and answers as the viewer ends, so
// a viewer that showed the document and was then ended by a signal (or by an
// error of its own) answers as a failure too.
constexpr int kNothingOpensIt = 3;

// After such a failure, whether the desktop has a program for the file's type at
// all: told to `hasOne` (false also when that cannot be asked).
void askForAProgram(const QUrl& url, const std::function<void(bool)>& hasOne)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    const QString type = QMimeDatabase().mimeTypeForUrl(url).name();
    if (xdgMime.isEmpty()
        || !runDesktopTool(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type}, true,
                           [hasOne](int code, bool byItself, const QByteArray& program) {
                               hasOne(byItself && code == 0 && !program.trimmed().isEmpty());
                           }))
        hasOne(false);
}

// Qt only launches xdg-open and takes the launch for success, so that a desktop
// with no program for the file opened nothing and said nothing. Here xdg-open's
// answer is taken whenever it ends: at once when the desktop hands the file on or
// finds nothing to open it with, seconds later on a slow desktop, as the viewer
// closes when xdg-open runs it itself. The program does not wait. Only a desktop
// without a program for the file counts as nothing to open it with: once a
// program was there to run, how it ended is its own (as a program the desktop
// hands the file on to, whose end nobody hears of).
void openWithDesktop(const QUrl& url, const std::function<void(bool)>& opened)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        opened(QDesktopServices::openUrl(url));
        return;
    }
    const QString document = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    if (!runDesktopTool(xdgOpen, {document}, false, [url, opened](int code, bool byItself, const QByteArray&) {
            if (byItself && code == 0)
                opened(true);
            else if (byItself && code == kNothingOpensIt)
                opened(false);
            else
                askForAProgram(url, opened);
        }))
        opened(false);
}

} // namespace

void setDocumentOpener(DocumentOpener o)
{
    opener() = std::move(o);
}

void openWithAssociatedProgram(const QString& path, OpenAnswer answered)
{
    const auto answer = [&answered](OpenFailure failure) {
        if (answered)
            answered(failure);
    };
    const QString clipped = QStringView(path).trimmed().toString();
    if (clipped.isEmpty())
        return answer(OpenFailure::FileNotFound);
    const QFileInfo file(fileNamedBy(clipped));
    if (!file.absoluteDir().exists())
        return answer(OpenFailure::PathNotFound);
    if (!file.exists())
        return answer(OpenFailure::FileNotFound);
    // The program's own files are no documents, and their type is never probed.
    if (file.isFile() && (isOwnFile(file.absoluteFilePath()) || runsAsProgram(file)))
        return answer(OpenFailure::NoAssociation);
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    const auto opened = [answered](bool done) {
        if (answered)
            answered(done ? OpenFailure::None : OpenFailure::NoAssociation);
    };
    if (opener())
        opened(opener()(url));
    else
        openWithDesktop(url, opened);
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
    sys::openWithAssociatedProgram(path, [path](sys::OpenFailure failure) { sys::showOpenFailure(failure, path); });
}

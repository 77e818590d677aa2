#include "open_with.h"

#include "data_folder.h"
#include "message_port.h"
#include "own_files.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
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
    const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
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

} // namespace sys

void AbrirConProgramaAsociado(QWidget* window, const QString& path)
{
    const sys::OpenFailure failure = sys::openWithAssociatedProgram(path);
    if (failure == sys::OpenFailure::None)
        return;
    const QString text = sys::openFailureText(failure) + QLatin1Char('|') + QStringView(path).trimmed().toString();
    sys::messagePort().show({text, QString(), sys::Icon::Exclamation, sys::Buttons::Ok});
}

/*
 * Holds the process-wide data folder and resolves file names against it. If none was set, the
 * first dataFolder() call fixes it to the working directory of that moment, and later changes of
 * directory do not move it; chosen stays false. whyFolderCannotBeUsed() looks only at the path it
 * is given, its parameter hiding the shared variable.
 */
#include "data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sys {
namespace {
QString folder;
bool chosen = false;
}

QString defaultDataFolder()
{
    QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (location.isEmpty())
        location = QDir::homePath() + QLatin1String("/.dalmora");
    return location;
}

QString dataFolder()
{
    if (folder.isEmpty())
        folder = QDir::cleanPath(QDir::currentPath());
    return folder;
}

void setDataFolder(const QString& absolutePath)
{
    folder = QDir::cleanPath(QFileInfo(absolutePath).absoluteFilePath());
    chosen = true;
}

bool dataFolderChosen()
{
    return chosen;
}

QString whyFolderCannotBeUsed(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("Es un archivo, no una carpeta.");
    if (!info.exists()) {
        // what stands in the way: the nearest part of the path that is there
        QString existing = QDir::cleanPath(info.absoluteFilePath());
        // Climbs a level at a time: for /a/b/c with only /a present it stops at /a. A root is its
        // own parent, which ends the loop even when the root is not there.
        while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
            existing = QFileInfo(existing).absolutePath();
        const QFileInfo there(existing);
        if (there.exists() && !there.isDir())
            return QStringLiteral("No existe y no se puede crear: %1 es un archivo.").arg(QDir::toNativeSeparators(existing));
        if (there.exists() && !there.isWritable())
            return QStringLiteral("No existe y no se puede crear: no se puede escribir en %1.")
                .arg(QDir::toNativeSeparators(existing));
        return QStringLiteral("No existe y no se puede crear.");
    }
    if (!info.isReadable() || !info.isExecutable())
        return QStringLiteral("No se puede leer: no hay permiso para abrirla.");
    return QStringLiteral("No se puede abrir.");
}

QString dataPath(const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute())
        return fileName;
    const QDir dir(dataFolder());
    const QString exact = dir.filePath(fileName);
    if (fileName.contains(QLatin1Char('/')) || QFileInfo::exists(exact))
        return exact;
    // Reached only for a bare name with no exact match; the first file equal but for case is
    // taken, and folders are not listed.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return exact;
}

} // namespace sys

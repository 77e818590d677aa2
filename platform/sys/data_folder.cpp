#include "data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sys {
namespace {
QString folder;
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
}

QString dataPath(const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute())
        return fileName;
    const QDir dir(dataFolder());
    const QString exact = dir.filePath(fileName);
    if (fileName.contains(QLatin1Char('/')) || QFileInfo::exists(exact))
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return exact;
}

} // namespace sys

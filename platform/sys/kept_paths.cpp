#include "kept_paths.h"

#include "data_folder.h"
#include "own_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace sys {
namespace {

// A path as typed or stored, with the program's separators, when it is a full path
// on one line; else nothing.
QString fullPathGiven(const QString& path)
{
    const QString given = QDir::fromNativeSeparators(path.trimmed());
    if (given.isEmpty() || !QDir::isAbsolutePath(given) || given.contains(QLatin1Char('\n')))
        return {};
    return given;
}

} // namespace

QString pathInsideDataFolder(const QString& path)
{
    const QString given = fullPathGiven(path);
    if (given.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(given);
    const QString prefix = QDir::cleanPath(dataFolder()) + QLatin1Char('/');
    if (!clean.startsWith(prefix))
        return {};
    const QString relative = clean.mid(prefix.size());
    return isCarriedPath(relative) ? relative : QString();
}

QString keptFileName(const QString& path)
{
    const QString relative = pathInsideDataFolder(path);
    if (relative.isEmpty())
        return path;
    // a folder keeps its final separator (a folder of files to come: "Copiarlos a la carpeta")
    const QString given = path.trimmed();
    return given.endsWith(QLatin1Char('/')) || given.endsWith(QLatin1Char('\\')) ? relative + QLatin1Char('/') : relative;
}

QString tailHeldIn(const QString& path, const std::function<bool(const QString& relative)>& holds)
{
    const QString given = fullPathGiven(path);
    if (given.isEmpty())
        return {};
    const QStringList parts = QDir::cleanPath(given).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // the longest first: "Fotos/a.jpg" before a bare "a.jpg" of the folder's top
    for (qsizetype from = 1; from < parts.size(); ++from) {
        const QString tail = parts.mid(from).join(QLatin1Char('/'));
        if (isCarriedPath(tail) && holds(tail))
            return tail;
    }
    return {};
}

QString fileNamedBy(const QString& stored)
{
    const QString name = stored.trimmed();
    if (name.isEmpty())
        return {};
    if (!QDir::isAbsolutePath(QDir::fromNativeSeparators(name)))
        return dataPath(name);
    const QFileInfo there(name);
    if (there.exists() || there.isSymLink() || !pathInsideDataFolder(name).isEmpty())
        return name;
    const QDir data(dataFolder());
    const QString tail = tailHeldIn(name, [&data](const QString& relative) {
        const QFileInfo file(data.filePath(relative));
        return file.isFile() && !file.isSymLink();
    });
    return tail.isEmpty() ? name : data.filePath(tail);
}

} // namespace sys

/*
 * Finds a shipped picture by scanning the names in the resource folder :/works.
 */
#include "plan_pictures.h"

#include <QDir>

namespace works {

QString planPicturePath(const QString& fileName)
{
    const QDir shipped(QStringLiteral(":/works"));
    // Resource paths are case-sensitive, so the path is built from the listed spelling, not the
    // caller's.
    for (const QString& name : shipped.entryList(QDir::Files))
        if (name.compare(fileName.trimmed(), Qt::CaseInsensitive) == 0)
            return shipped.filePath(name);
    return {};
}

} // namespace works

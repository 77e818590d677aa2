/*
 * Walks a source tree and returns its .cpp and .h files with their text, in the order the walk
 * meets them, which is not sorted. Folders are judged by their path below the root, so a root that
 * itself lies under a folder named build leaves nothing out for that.
 */
#include "program_sources.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace test {

QList<SourceFile> programSources(const QString& root, const QStringList& alsoLeftOut)
{
    static const QRegularExpression outside(QStringLiteral("(^|/)(tests|bench|testsupport|build[^/]*)/"));
    QList<SourceFile> sources;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(root.size() + 1);
        if (outside.match(relative).hasMatch()
            || std::any_of(alsoLeftOut.begin(), alsoLeftOut.end(),
                           [&](const QString& left) { return relative.startsWith(left); }))
            continue;
        QFile file(path);
        const bool read = file.open(QIODevice::ReadOnly);
        sources << SourceFile{relative, read ? QString::fromUtf8(file.readAll()) : QString(), read};
    }
    return sources;
}

} // namespace test

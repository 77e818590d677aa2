#pragma once

// The journal of a restore or a copy from another PC as the program writes it, for
// tests that leave a data folder as a copy cut short leaves it.

#include "platform/sys/own_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace test {

// `lines` (the state, the names, the companions, the notes) with the marks the
// program adds: for each name and companion what stood there before (the file set
// aside in the working folder's "previous", or, before it is moved aside, the one
// in place; else nothing), and for each name its new file (staged in "new", or once
// placed the one in place). The files are looked at as they are now: call it once
// the folder holds what the copy left.
inline QByteArray withMarks(const QString& dataFolder, const QByteArray& lines)
{
    const QDir data(dataFolder);
    const QDir work(data.filePath(QString::fromLatin1(sys::kReplacementFolder)));
    const auto mark = [](const char* word, const QString& path, const QString& name) -> QByteArray {
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return {};
        return QByteArray(word) + ' ' + QByteArray::number(qint64(info.st_size)) + ' '
            + QByteArray::number(quint64(info.st_dev)) + ' ' + QByteArray::number(quint64(info.st_ino)) + ' '
            + name.toUtf8() + '\n';
    };
    const bool aside = lines.startsWith("state aside");
    QByteArray marks;
    for (const QByteArray& line : lines.split('\n')) {
        const bool ofTheSet = line.startsWith("name ");
        if (!ofTheSet && !line.startsWith("companion "))
            continue;
        const QString name = QString::fromUtf8(line.mid(line.indexOf(' ') + 1));
        QByteArray was = mark("was", work.filePath(QStringLiteral("previous/") + name), name);
        if (was.isEmpty() && aside)
            was = mark("was", data.filePath(name), name);
        marks += was.isEmpty() ? "absent " + name.toUtf8() + '\n' : was;
        if (!ofTheSet)
            continue;
        QByteArray placed = mark("new", work.filePath(QStringLiteral("new/") + name), name);
        if (placed.isEmpty() && !aside)
            placed = mark("new", data.filePath(name), name);
        marks += placed.isEmpty() ? "new 0 0 0 " + name.toUtf8() + '\n' : placed;
    }
    return lines + marks;
}

} // namespace test

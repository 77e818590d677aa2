/*
 * Tells things on the disk apart by device and inode, so that one made earlier can be recognised
 * later. On Unix the marks come from fstat() and lstat(); markText() and readMark() carry them
 * through a record, and standsAsMade() compares a kept mark with what foundAt() sees now.
 * Elsewhere the marks are blank, so there the kind of thing alone decides the comparison.
 */
#include "made_mark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sys {

#ifdef Q_OS_UNIX

std::optional<MadeMark> markOfMadeFile(int descriptor)
{
    struct stat info;
    // The link count must be exactly 1: with 0 the open file has already lost its name, and with 2
    // or more another name reaches the same file.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1)
        return std::nullopt;
    return MadeMark{quint64(info.st_dev), quint64(info.st_ino)};
}

std::optional<MadeMark> makeFolder(const QString& path, int* error)
{
    const QByteArray name = QFile::encodeName(path);
    // fails with EEXIST on anything standing there, a link included
    if (::mkdir(name.constData(), 0777) != 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    struct stat info;
    // lstat() does not follow links, so a link put in the folder's place is refused rather than
    // its target being marked.
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (error)
            *error = EEXIST;   // something took its place at once
        return std::nullopt;
    }
    return MadeMark{quint64(info.st_dev), quint64(info.st_ino)};
}

FoundAt foundAt(const QString& path)
{
    FoundAt standing;
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return standing;
    standing.any = true;
    standing.plainFile = S_ISREG(info.st_mode) && info.st_nlink == 1;
    standing.folder = S_ISDIR(info.st_mode);
    standing.secondName = S_ISLNK(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink > 1);
    standing.size = qint64(info.st_size);
    standing.mark = {quint64(info.st_dev), quint64(info.st_ino)};
    return standing;
}

#else

// Windows keeps no number of a file that a plain look gives: what stands is only
// looked at for what it is.
std::optional<MadeMark> markOfMadeFile(int)
{
    return MadeMark{};
}

std::optional<MadeMark> makeFolder(const QString& path, int* error)
{
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink() || !QDir().mkdir(path)) {
        if (error)
            *error = EEXIST;
        return std::nullopt;
    }
    return MadeMark{};
}

// every mark the blank one
FoundAt foundAt(const QString& path)
{
    const QFileInfo info(path);
    FoundAt standing;
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well.
    standing.any = info.exists() || info.isSymLink();
    standing.plainFile = !info.isSymLink() && info.isFile();
    standing.folder = !info.isSymLink() && info.isDir();
    standing.secondName = info.isSymLink();
    standing.size = standing.any ? info.size() : -1;
    return standing;
}

#endif

bool standsAsMade(const QString& path, const MadeMark& mark, MadeKind kind)
{
    const FoundAt standing = foundAt(path);
    return (kind == MadeKind::File ? standing.plainFile : standing.folder) && standing.mark.device == mark.device
        && standing.mark.inode == mark.inode;
}

QByteArray markText(const MadeMark& mark)
{
    return QByteArray::number(mark.device) + ' ' + QByteArray::number(mark.inode);
}

bool readMark(const QByteArray& text, MadeMark* mark, QByteArray* rest)
{
    // Both blanks are needed: "2049 131 copy" gives first 4, second 8 and the rest "copy", while
    // "2049 131" alone is refused, so a writer must put a blank after markText().
    const qsizetype first = text.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : text.indexOf(' ', first + 1);
    if (second < 0)
        return false;
    bool deviceRead = false;
    bool inodeRead = false;
    *mark = {text.left(first).toULongLong(&deviceRead), text.mid(first + 1, second - first - 1).toULongLong(&inodeRead)};
    *rest = text.mid(second + 1);
    // By now the mark and the rest are overwritten even when a number did not parse, so they count
    // only on true.
    return deviceRead && inodeRead;
}

} // namespace sys

/*
 * Resolves a stored path to a file fit to open, and reads pictures only through that same check,
 * so a refused path never reaches the reader.
 */
#include "picture_file.h"

#include "platform/sys/kept_paths.h"
#include "platform/sys/own_files.h"

#include <QFileInfo>
#include <QImageReader>

namespace ui {

QString showablePictureFile(const QString& stored)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString path = sys::fileNamedBy(trimmed);
    // isFile() follows a link to what it reaches: a link to a pipe is no plain file.
    if (!QFileInfo(path).isFile() || sys::isOwnFile(path))
        return {};
    return path;
}

bool pictureFileMissing(const QString& stored)
{
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QFileInfo file(sys::fileNamedBy(trimmed));
    // exists() follows a link, so one whose target is gone fails it; isSymLink() sees the link
    // itself and keeps it from counting as missing.
    return !file.exists() && !file.isSymLink();
}

QImage readShowablePicture(const QString& stored, const QSize& room)
{
    const QString file = showablePictureFile(stored);
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    reader.setAutoTransform(true);
    if (room.isValid()) {
        const QSize size = reader.size();
        // Only shrinks: 4000x3000 in a room of 800x800 is read at 800x600, while 640x480 keeps its
        // size.
        if (size.isValid() && (size.width() > room.width() || size.height() > room.height()))
            reader.setScaledSize(size.scaled(room, Qt::KeepAspectRatio));
    }
    return reader.read();
}

} // namespace ui

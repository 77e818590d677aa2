#include "page_pictures.h"

#include "picture_file.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QList>
#include <QMutex>

namespace ui {
namespace {

// Enough for the pictures of the pages in sight; a photograph is tens of megabytes
// once read.
constexpr qsizetype kPicturesKept = 3;

struct Kept {
    QString path;
    QDateTime modified;
    qint64 bytes = 0;
    QImage image;
};

QList<Kept>& kept()
{
    static QList<Kept> pictures;
    return pictures;
}

} // namespace

QSize pictureSize(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);   // as the picture is drawn: turned as the camera says
    if (!reader.canRead())
        return {};
    const QSize size = reader.size();
    if (!size.isValid())
        return reader.read().size();
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size;
}

QImage pagePicture(const QString& path)
{
    // the pages of a PDF are drawn on several threads at once
    static QMutex keeping;
    const QMutexLocker locked(&keeping);
    // what may be shown is asked again: the file may have changed since the page
    // was laid out
    if (showablePictureFile(path).isEmpty())
        return {};
    const QFileInfo file(path);
    const QDateTime modified = file.lastModified();
    const qint64 bytes = file.size();
    QList<Kept>& pictures = kept();
    for (qsizetype i = 0; i < pictures.size(); ++i)
        if (pictures[i].path == path) {
            if (pictures[i].modified == modified && pictures[i].bytes == bytes) {
                pictures.move(i, 0);
                return pictures.first().image;
            }
            pictures.removeAt(i);
            break;
        }
    const QImage image = readShowablePicture(path);
    if (image.isNull())
        return {};
    pictures.prepend({path, modified, bytes, image});
    while (pictures.size() > kPicturesKept)
        pictures.removeLast();
    return image;
}

} // namespace ui

#include "program_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cstring>

namespace shell {

QIcon programIcon()
{
    // Its pixels as they lie in memory (width, height, then the pixels), written at
    // build time: an image reader would first look through every image plugin, and
    // the icon is made before the frame is seen.
    const QByteArray data = QResource(QStringLiteral(":/dalmora/timon.argb")).uncompressedData();
    qint32 size[2] = {0, 0};
    if (data.size() < qsizetype(sizeof size))
        return {};
    std::memcpy(size, data.constData(), sizeof size);
    const qsizetype pixels = qsizetype(size[0]) * size[1] * 4;
    if (size[0] <= 0 || size[1] <= 0 || data.size() != qsizetype(sizeof size) + pixels)
        return {};
    const QImage image(reinterpret_cast<const uchar*>(data.constData()) + sizeof size, size[0], size[1],
                       QImage::Format_ARGB32_Premultiplied);
    return QIcon(QPixmap::fromImage(image.copy()));
}

} // namespace shell

#include "program_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace shell {

QIcon programIcon()
{
    // Read as the PNG it is, by the reader Qt carries within: a reader left to
    // find the format loads every image plugin to ask it, and the start waits.
    QImageReader reader(QStringLiteral(":/dalmora/timon.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace shell

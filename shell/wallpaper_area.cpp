#include "wallpaper_area.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/own_files.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace shell {
namespace {

const QColor kBackground(0x0b, 0x24, 0x45);

QString logoFile()
{
    return QStringLiteral(":/dalmora/") + QString::fromLatin1(kLogo);
}

// A picture read at most as large as the screen: a photo from a camera reads in a
// fraction of the time, and the frame shows at once.
QImage readPicture(const QString& file)
{
    if (sys::isOwnFile(file))
        return {};
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->size() : QSize(1920, 1080);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > room.width() || size.height() > room.height()))
        reader.setScaledSize(size.scaled(room, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

QString pictureFile(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return logoFile();
    const QString path = sys::dataPath(trimmed);
    if (QFileInfo(path).isFile() || trimmed.compare(QLatin1String(kLogo), Qt::CaseInsensitive) != 0)
        return path;
    return logoFile();
}

WallpaperArea::WallpaperArea(QWidget* parent) : QMdiArea(parent)
{
    setBackground(kBackground);
}

void WallpaperArea::setPicture(const QString& name)
{
    picture_ = name;
    file_ = pictureFile(name);
    image_ = readPicture(file_);
    if (image_.isNull()) {
        file_ = logoFile();
        image_ = readPicture(file_);
    }
    scaled_ = QPixmap();
    viewport()->update();
}

void WallpaperArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), kBackground);
    if (image_.isNull())
        return;
    const QSize room = viewport()->size();
    const QSize fitted = image_.size().scaled(room, Qt::KeepAspectRatio);
    if (scaled_.size() != fitted)
        scaled_ = QPixmap::fromImage(image_.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.drawPixmap((room.width() - fitted.width()) / 2, (room.height() - fitted.height()) / 2, scaled_);
}

} // namespace shell

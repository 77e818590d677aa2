#include "wallpaper_area.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/kept_paths.h"
#include "platform/ui/picture_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace shell {
namespace {

const QColor kBackground(0x0b, 0x24, 0x45);

QString logoFile()
{
    return QStringLiteral(":/dalmora/") + QString::fromLatin1(kLogo);
}

// Whether a file holds a picture that can be shown, from its header alone: only a
// file that may be opened at all (never a pipe, which would hold the start).
bool canShow(const QString& file)
{
    const QString showable = ui::showablePictureFile(file);
    return !showable.isEmpty() && QImageReader(showable).canRead();
}

// A picture read at most as large as the screen (`room`). Safe on any thread.
QImage readPicture(const QString& file, const QSize& room)
{
    return ui::readShowablePicture(file, room);
}

QSize screenRoom()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1920, 1080);
}

} // namespace

QString pictureFile(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return logoFile();
    const QString path = sys::fileNamedBy(trimmed);
    if (QFileInfo(path).isFile() || trimmed.compare(QLatin1String(kLogo), Qt::CaseInsensitive) != 0)
        return path;
    return logoFile();
}

WallpaperArea::WallpaperArea(QWidget* parent) : QMdiArea(parent)
{
    setBackground(kBackground);
}

WallpaperArea::~WallpaperArea()
{
    if (reader_.joinable())
        reader_.join();
}

void WallpaperArea::setPicture(const QString& name)
{
    picture_ = name;
    asked_ = pictureFile(name);
    ++request_;
    // Until the area has been seen, the picture waits: looking at its header loads
    // an image reader, which the first sight of the program does not need.
    if (painted_)
        startReading();
}

void WallpaperArea::startReading()
{
    if (read_ == request_)
        return;
    read_ = request_;
    if (reader_.joinable())
        reader_.join();
    reader_ = std::thread([this, request = request_, file = asked_, room = screenRoom()]() mutable {
        if (!canShow(file))
            file = logoFile();
        QImage image = readPicture(file, room);
        if (image.isNull() && file != logoFile()) {
            // the header read well but the picture did not: the logo, which ships with the program
            file = logoFile();
            image = readPicture(file, room);
        }
        // The area outlives the thread (its destructor waits for it), and a posted
        // call goes with the area if it closes first.
        QMetaObject::invokeMethod(
            this, [this, request, file, image] { showRead(request, file, image); }, Qt::QueuedConnection);
    });
}

void WallpaperArea::waitForPicture()
{
    startReading();
    if (reader_.joinable())
        reader_.join();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void WallpaperArea::showRead(quint64 request, const QString& file, const QImage& image)
{
    if (request != request_)
        return;   // a later picture was asked for meanwhile
    file_ = file;
    image_ = image;
    scaled_ = QPixmap();
    viewport()->update();
}

void WallpaperArea::paintEvent(QPaintEvent* event)
{
    if (!painted_) {
        painted_ = true;
        // once this paint has reached the screen
        QTimer::singleShot(0, this, [this] { startReading(); });
    }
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

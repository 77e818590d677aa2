/*
 * Shows a picture fitted to the frame, or a text when its file is missing. The image is kept at
 * full size in image_, and rescale makes the pixmap from it again at every resize, so shrinking
 * and widening the control loses no detail.
 */
#include "image_box.h"

#include "picture_file.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

namespace ui {

ImageBox::ImageBox(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(80, 60);
    setWordWrap(true);
}

void ImageBox::showFile(const QString& path)
{
    file_ = path;
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) {
        clearPicture();
        return;
    }
    // Set before showImage, because rescale reads it to choose the text for a null image.
    missing_ = pictureFileMissing(trimmed)
        ? QStringLiteral("No se encuentra el archivo\n%1").arg(QFileInfo(QDir::fromNativeSeparators(trimmed)).fileName())
        : QString();
    showImage(missing_.isEmpty() ? readShowablePicture(trimmed) : QImage());
}

void ImageBox::showImage(const QImage& image)
{
    image_ = image;
    rescale();
}

void ImageBox::clearPicture()
{
    image_ = QImage();
    missing_.clear();
    clear();
}

void ImageBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    rescale();
}

void ImageBox::rescale()
{
    if (image_.isNull()) {
        clear();
        if (!missing_.isEmpty())
            setText(missing_);
        return;
    }
    const QSize room = contentsRect().size() - QSize(4, 4);
    if (room.width() <= 0 || room.height() <= 0)
        return;
    // Shrinks only: in a room of 200x100 an image of 400x100 becomes 200x50, while one of 50x40
    // stays as it is.
    const QImage scaled = image_.size().boundedTo(room) == image_.size()
        ? image_
        : image_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(scaled));
}

} // namespace ui

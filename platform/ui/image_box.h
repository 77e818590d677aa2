#pragma once

#include <QLabel>

namespace ui {

// A framed picture control: shows the picture in a file, scaled to fit and keeping
// its proportions. A path without a folder is taken in the data folder; a file that
// is not a picture it can read leaves it empty, without a message.
class ImageBox : public QLabel {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    void showFile(const QString& path);
    void showImage(const QImage& image);
    void clearPicture();

    const QString& file() const { return file_; }   // the path last asked for
    bool hasPicture() const { return !image_.isNull(); }

    // The control keeps the size it is given: the picture shown never drives the layout.
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rescale();

    QString file_;
    QImage image_;
};

} // namespace ui

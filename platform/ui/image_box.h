#pragma once

#include <QLabel>

namespace ui {

// A framed picture control: shows the picture in a file, scaled to fit and keeping
// its proportions. A path without a folder is taken in the data folder; a file that
// is not a picture it can read leaves it empty, without a message; a file that is
// not there says so in the frame, with its name (a logbook brought from another PC
// without it, a photo deleted).
class ImageBox : public QLabel {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    void showFile(const QString& path);
    void showImage(const QImage& image);
    void clearPicture();

    const QString& file() const { return file_; }   // the path last asked for
    bool hasPicture() const { return !image_.isNull(); }
    // What the frame says in place of a picture whose file is not there; empty otherwise.
    const QString& missingText() const { return missing_; }

    // The control keeps the size it is given: the picture shown never drives the layout.
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rescale();

    QString file_;
    QImage image_;
    QString missing_;
};

} // namespace ui

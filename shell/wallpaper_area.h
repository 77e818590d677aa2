#pragma once

#include <QImage>
#include <QMdiArea>
#include <QPixmap>

#include <thread>

namespace shell {

// The frame's MDI area with a picture behind the windows, scaled to the area.
// A camera's photo takes longer to read than the whole frame takes to show: it is
// read beside the window, which shows at once and paints the photo once read.
class WallpaperArea : public QMdiArea {
    Q_OBJECT
public:
    explicit WallpaperArea(QWidget* parent = nullptr);
    ~WallpaperArea() override;

    // A picture file (a relative name in the data folder); the product's logo when
    // it names nothing that can be shown.
    void setPicture(const QString& name);
    const QString& picture() const { return picture_; }
    const QString& shownFile() const { return file_; }
    // Waits until the picture asked for last is read and shown.
    void waitForPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showRead(quint64 request, const QImage& image);

    QString picture_;
    QString file_;
    QImage image_;
    QPixmap scaled_;
    std::thread reader_;
    quint64 request_ = 0;
};

// The file a picture name stands for: a file of the data folder (or an absolute
// path); the product's logo, which ships with the program, for its own name.
QString pictureFile(const QString& name);
inline constexpr const char* kLogo = "dalmoralogo.jpg";

} // namespace shell

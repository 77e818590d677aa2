#pragma once

#include <QImage>
#include <QMdiArea>
#include <QPixmap>

#include <thread>

namespace shell {

// The frame's MDI area with a picture behind the windows, scaled to the area.
// A camera's photo takes longer to read than the whole frame takes to show: it is
// read beside the window once the area has first been seen, and painted once read.
class WallpaperArea : public QMdiArea {
    Q_OBJECT
public:
    explicit WallpaperArea(QWidget* parent = nullptr);
    ~WallpaperArea() override;

    // A picture file (a relative name in the data folder); the product's logo when
    // it names nothing that can be shown.
    void setPicture(const QString& name);
    const QString& picture() const { return picture_; }
    // The file whose picture shows: the one asked for last once it has been read.
    const QString& shownFile() const { return file_; }
    // Reads the picture asked for last, if the area has not been seen yet, and
    // waits until it shows.
    void waitForPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startReading();
    void showRead(quint64 request, const QString& file, const QImage& image);

    QString picture_;
    QString asked_;   // the file of the picture asked for last
    QString file_;
    QImage image_;
    QPixmap scaled_;
    std::thread reader_;
    quint64 request_ = 0;   // the picture asked for last
    quint64 read_ = 0;      // the last one being read
    bool painted_ = false;
};

// The file a picture name stands for: a file of the data folder (or an absolute
// path); the product's logo, which ships with the program, for its own name.
QString pictureFile(const QString& name);
inline constexpr const char* kLogo = "dalmoralogo.jpg";

} // namespace shell

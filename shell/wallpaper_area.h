#pragma once

#include <QImage>
#include <QMdiArea>
#include <QPixmap>

namespace shell {

// The frame's MDI area with a picture behind the windows, scaled to the area.
class WallpaperArea : public QMdiArea {
    Q_OBJECT
public:
    explicit WallpaperArea(QWidget* parent = nullptr);

    // A picture file (a relative name in the data folder); the product's logo when
    // it names nothing that can be shown.
    void setPicture(const QString& name);
    const QString& picture() const { return picture_; }
    const QString& shownFile() const { return file_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString picture_;
    QString file_;
    QImage image_;
    QPixmap scaled_;
};

// The file a picture name stands for: a file of the data folder (or an absolute
// path); the product's logo, which ships with the program, for its own name.
QString pictureFile(const QString& name);
inline constexpr const char* kLogo = "dalmoralogo.jpg";

} // namespace shell

// Writes an image's pixels as they lie in memory (its width and height, then its
// premultiplied 32-bit pixels, all in the machine's byte order), so that a program
// shows it without an image reader: the program's icon is made before the frame is
// seen, and a reader looks through every image plugin first.
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: raw_pixels IMAGE OUTPUT\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "raw_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const qint32 size[2] = {image.width(), image.height()};
    if (!out.open(QIODevice::WriteOnly)
        || out.write(reinterpret_cast<const char*>(size), sizeof size) != qint64(sizeof size)
        || out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()
        || !out.flush()) {
        std::fprintf(stderr, "raw_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

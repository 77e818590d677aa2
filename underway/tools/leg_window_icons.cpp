// Draws the two icons of the stop button of the leg window into PNG files, so
// that they ship as resources of keln7: a traffic light showing red ("TRFFC10C",
// stop the boat) and one showing green ("TRFFC10A", go on), at 32 pixels and at 64
// for high-density screens.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

const QColor navy(0x1b, 0x3a, 0x5c);
const QColor housing(0x3a, 0x40, 0x46);
const QColor red(0xd6, 0x33, 0x2a);
const QColor amber(0xe0, 0xa8, 0x3e);
const QColor green(0x2e, 0xa0, 0x5a);
const QColor unlit(0x70, 0x76, 0x7c);

// A vertical light of three lamps in a box of 32 by 32 units; `lit` is 0 (top,
// red) or 2 (bottom, green).
void drawLight(QPainter& p, int lit)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(navy, 1.5));
    p.setBrush(housing);
    p.drawRoundedRect(QRectF(9, 1.5, 14, 29), 4, 4);
    const QColor lamps[3] = {red, amber, green};
    for (int i = 0; i < 3; ++i) {
        const QPointF centre(16, 7 + i * 9);
        if (i == lit) {
            QColor glow = lamps[i];
            glow.setAlpha(90);
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(centre, 5.5, 5.5);
        }
        p.setPen(QPen(navy, 0.8));
        p.setBrush(i == lit ? lamps[i] : unlit);
        p.drawEllipse(centre, 3.6, 3.6);
    }
}

bool write(const QString& folder, const QString& name, int lit)
{
    for (int scale : {1, 2}) {
        QImage image(32 * scale, 32 * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.scale(scale, scale);
        drawLight(p, lit);
        p.end();
        const QString file = folder + QLatin1Char('/') + name + (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
        if (!image.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: leg_window_icons FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    return write(folder, QStringLiteral("TRFFC10C"), 0) && write(folder, QStringLiteral("TRFFC10A"), 2) ? 0 : 1;
}

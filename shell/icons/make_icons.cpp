// Draws the icons of the panel buttons into PNG files (each at 48 pixels and at 96
// for high-density screens), so that they ship as resources of the program. One
// flat style for all: navy outlines, the colours of the product's logo.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Every drawing below works on a grid of 48 by 48 units with y growing downwards, which render()
// scales to the real image size. These colours are shared by all the drawings, so changing one
// recolours every icon that uses it; tones needed in only a few places are written out there.
const QColor navy(0x1b, 0x3a, 0x5c);
const QColor sea(0x2f, 0x7f, 0xb8);
const QColor sky(0xcf, 0xe6, 0xf5);
const QColor gold(0xe0, 0xa8, 0x3e);
const QColor wood(0xa8, 0x74, 0x1a);
const QColor paper(0xfd, 0xfb, 0xf4);
const QColor cream(0xf3, 0xe6, 0xc8);
const QColor red(0xc8, 0x3b, 0x2e);
const QColor green(0x2e, 0x8b, 0x57);
const QColor steel(0x9a, 0xa7, 0xb0);
const QColor skin(0xf0, 0xc8, 0x9e);

// The width is in grid units, so it grows with the painter's scale. The round caps matter beyond
// looks: they turn a line of almost no length into a dot, which the exclamation marks and the
// dotted routes below rely on.
QPen outline(qreal width = 2.0, const QColor& colour = navy)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Leaves its pen and brush set on the painter, as the other helpers do. Code that draws directly
// after a helper must therefore set both itself, or it inherits the last colours used.
void fill(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width = 2.0)
{
    p.setPen(outline(width));
    p.setBrush(colour);
    p.drawPath(path);
}

// Changes the pen only; the brush stays as it was.
void line(QPainter& p, QPointF a, QPointF b, qreal width = 2.0, const QColor& colour = navy)
{
    p.setPen(outline(width, colour));
    p.drawLine(a, b);
}

// Closing the subpath adds the last edge back to the first point, so the points need not repeat it
// and that corner gets a round join like the others.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath rounded(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// Takes the centre and the radii, not a box: ellipse(24, 24, 19, 19) covers 5 to 43 on both axes.
QPainterPath ellipse(qreal cx, qreal cy, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// Draws whole periods of 8 units, a crest and then a trough. The defaults give five, from 4 to 44;
// a span that is no multiple of 8 runs past its end, so 31.5 to 43 gives two periods and stops at
// 47.5.
void waves(QPainter& p, qreal y, qreal from = 4, qreal to = 44, const QColor& colour = sea)
{
    QPainterPath path(QPointF(from, y));
    for (qreal x = from; x < to; x += 8) {
        // The control point lies 2.5 from the middle line, but a quadratic curve only gets halfway
        // to it, so the wave rises and falls by 1.25.
        path.quadTo(QPointF(x + 2, y - 2.5), QPointF(x + 4, y));
        path.quadTo(QPointF(x + 6, y + 2.5), QPointF(x + 8, y));
    }
    p.setPen(outline(2.2, colour));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Draws another icon smaller, within (x, y, size).
void inset(QPainter& p, const std::function<void(QPainter&)>& icon, qreal x, qreal y, qreal size)
{
    // The save and restore undo the move and the scale, and also the pen and brush the inner icon
    // leaves behind. Outlines shrink with the rest: a 2.0 pen at size 30 comes out 1.25 wide.
    p.save();
    p.translate(x, y);
    p.scale(size / 48, size / 48);
    icon(p);
    p.restore();
}

// --- small badges in the lower right corner, for a variant of an icon ---

void badge(QPainter& p, const QColor& colour)
{
    // The white ring parts the badge from the icon beneath, so a badge must be drawn after its
    // icon. Centre 37, radius 9.5 and half the pen width reach 47.5, just inside the grid; the
    // signs drawn on the badge are placed around the same centre.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(colour);
    p.drawEllipse(QPointF(37, 37), 9.5, 9.5);
}

void badgePlus(QPainter& p)
{
    badge(p, green);
    line(p, {37, 32}, {37, 42}, 2.6, Qt::white);
    line(p, {32, 37}, {42, 37}, 2.6, Qt::white);
}

void badgeMinus(QPainter& p)
{
    badge(p, red);
    line(p, {32, 37}, {42, 37}, 2.8, Qt::white);
}

void badgeCheck(QPainter& p)
{
    badge(p, green);
    // Called after badge(), which leaves a solid brush, so the pen and brush are set afresh before
    // the open tick is drawn.
    p.setPen(outline(2.6, Qt::white));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{32.5, 37.5}, {35.8, 40.8}, {41.5, 33.5}}));
}

void badgeAlert(QPainter& p)
{
    badge(p, red);
    line(p, {37, 31.5}, {37, 38.5}, 2.8, Qt::white);
    line(p, {37, 42.2}, {37, 42.3}, 3.0, Qt::white);
}

void badgeClock(QPainter& p)
{
    badge(p, sea);
    line(p, {37, 37}, {37, 31.5}, 2.2, Qt::white);
    line(p, {37, 37}, {41, 39}, 2.2, Qt::white);
}

void badgeCoin(QPainter& p)
{
    badge(p, gold);
    p.setPen(outline(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(37, 37), 5, 5);
}

// --- the icons ---

void sailboat(QPainter& p)
{
    // The mast goes first, so the hull covers its foot; the sails keep 2 units to each side of its
    // centre line and leave it visible between them.
    line(p, {24, 5}, {24, 33}, 2.2);
    fill(p, polygon({{26, 7}, {26, 31}, {41, 31}}), paper);
    fill(p, polygon({{22, 10}, {22, 31}, {9, 31}}), cream);
    fill(p, polygon({{6, 33}, {42, 33}, {37, 40}, {11, 40}}), red);
    waves(p, 44);
}

void motorboat(QPainter& p)
{
    fill(p, polygon({{15, 29}, {18, 19}, {31, 19}, {36, 29}}), paper);
    p.setPen(outline(1.4));
    p.setBrush(sky);
    p.drawRect(QRectF(19.5, 22, 4.5, 4));
    p.drawRect(QRectF(26, 22, 4.5, 4));
    fill(p, polygon({{3, 29}, {45, 29}, {39, 39}, {9, 39}}), sea);
    line(p, {6, 33.5}, {42, 33.5}, 1.4, paper);
    waves(p, 44);
}

void fleet(QPainter& p)
{
    // The order sets the depth: the motorboat overlaps the sailboat and looks nearer. Its offset
    // of 14 and size of 34 take its grid exactly to the edge at 48.
    inset(p, sailboat, 1, 0, 30);
    inset(p, motorboat, 14, 14, 34);
}

void gear(QPainter& p)
{
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        // The transform turns the tooth about the origin first and then moves it to the centre of
        // the icon, so one upright tooth serves all eight positions, 45 degrees apart.
        QTransform t;
        t.translate(24, 24);
        t.rotate(i * 45);
        QPainterPath tooth;
        tooth.addRoundedRect(QRectF(-4, -20, 8, 10), 1.5, 1.5);
        teeth = teeth.united(t.map(tooth));
    }
    // The teeth reach in to radius 10 and the disc out to 14, so uniting them leaves one outline
    // without seams at the roots. The hole is really cut out and stays transparent.
    teeth = teeth.united(ellipse(24, 24, 14, 14)).subtracted(ellipse(24, 24, 5.5, 5.5));
    fill(p, teeth, steel);
    p.setPen(outline(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 24), 9.5, 9.5);
}

void settings(QPainter& p)
{
    fill(p, rounded(5, 6, 38, 36, 5), paper);
    // The three arrays are read with the same index: the last row lies at y 33 and has its red
    // knob at x 25.
    const qreal rows[] = {15, 24, 33};
    const qreal knobs[] = {30, 16, 25};
    const QColor colours[] = {sea, gold, red};
    for (int i = 0; i < 3; ++i) {
        line(p, {11, rows[i]}, {37, rows[i]}, 2.2, steel);
        p.setPen(outline(1.8));
        p.setBrush(colours[i]);
        p.drawEllipse(QPointF(knobs[i], rows[i]), 3.6, 3.6);
    }
}

// Designed 20 units high and scaled by k, pen included, with cx as the axis and top as the upper
// edge of the ring. The logbook passes size 22, so k is 1.1 and the anchor runs from y 11 to 33.
void anchor(QPainter& p, qreal cx, qreal top, qreal size, const QColor& colour)
{
    const qreal k = size / 20;
    p.setPen(outline(2.2 * k, colour));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx, top + 2 * k), 2 * k, 2 * k);
    p.drawLine(QPointF(cx, top + 4 * k), QPointF(cx, top + 20 * k));
    p.drawLine(QPointF(cx - 5 * k, top + 8 * k), QPointF(cx + 5 * k, top + 8 * k));
    // The arms are two mirrored curves that meet at the foot of the shank, 20 k below the top.
    QPainterPath arc(QPointF(cx - 8 * k, top + 13 * k));
    arc.quadTo(QPointF(cx - 6 * k, top + 20 * k), QPointF(cx, top + 20 * k));
    arc.quadTo(QPointF(cx + 6 * k, top + 20 * k), QPointF(cx + 8 * k, top + 13 * k));
    p.drawPath(arc);
}

void logbook(QPainter& p)
{
    // The pages are drawn first and lie 3 units lower and further right than the cover, which
    // leaves a strip of paper showing along those two sides.
    fill(p, rounded(12, 7, 29, 36, 2), paper);
    fill(p, rounded(8, 4, 30, 36, 3), navy);
    line(p, {13, 4.5}, {13, 39.5}, 1.4, sea);
    anchor(p, 25.5, 11, 22, gold);
}

void helm(QPainter& p)
{
    // Each spoke is a thin shaft from radius 4 to 17 and a thick grip from 17.5 to 21. With its
    // round cap the grip reaches about 23.1, still inside the half grid of 24.
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(i * 45.0);
        const QPointF dir(qCos(a), qSin(a));
        line(p, QPointF(24, 24) + dir * 4, QPointF(24, 24) + dir * 17, 2.4, wood);
        line(p, QPointF(24, 24) + dir * 17.5, QPointF(24, 24) + dir * 21, 4.2, wood);
    }
    // The rim and the hub come after the spokes, so the hub hides the place where the shafts meet.
    p.setPen(outline(3.6, wood));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 24), 12.5, 12.5);
    p.setPen(outline(1.6));
    p.setBrush(gold);
    p.drawEllipse(QPointF(24, 24), 4.5, 4.5);
}

void chart(QPainter& p)
{
    fill(p, rounded(4, 5, 40, 38, 4), paper);
    // Bars stand on y 37 and grow upwards, so the top is 37 less the height. They are 6 wide at
    // steps of 8: the last starts at x 34 and, 25 high, tops out at y 12.
    const qreal heights[] = {10, 18, 13, 25};
    const QColor colours[] = {sea, gold, green, red};
    for (int i = 0; i < 4; ++i)
        fill(p, rounded(10 + i * 8, 37 - heights[i], 6, heights[i], 1), colours[i], 1.6);
    line(p, {9, 37.5}, {40, 37.5}, 2);
}

void map(QPainter& p)
{
    // The same points are used again at the end of this function for the border; a change to the
    // sheet must be made in both places.
    fill(p, polygon({{4, 10}, {17, 6}, {31, 10}, {44, 6}, {44, 38}, {31, 42}, {17, 38}, {4, 42}}), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa9, 0xd1, 0x8e));
    QPainterPath land(QPointF(5, 20));
    land.cubicTo(QPointF(12, 16), QPointF(15, 26), QPointF(22, 22));
    land.cubicTo(QPointF(28, 18), QPointF(30, 30), QPointF(24, 38.5));
    land.lineTo(QPointF(17, 37));
    land.lineTo(QPointF(5, 40.5));
    land.closeSubpath();
    p.drawPath(land);
    line(p, {17, 6.5}, {17, 37.5}, 1.4);
    line(p, {31, 10.5}, {31, 41.5}, 1.4);
    QPen dots = outline(2, red);
    // Dash lengths count in pen widths: at width 2 this is a stroke of 0.2 and a gap of 4.4, and
    // the round caps turn each stroke into a dot.
    dots.setDashPattern({0.1, 2.2});
    p.setPen(dots);
    p.setBrush(Qt::NoBrush);
    QPainterPath route(QPointF(10, 33));
    route.cubicTo(QPointF(22, 30), QPointF(28, 14), QPointF(39, 15));
    p.drawPath(route);
    // The border is drawn once more without a brush, so that it lies above the land, the folds and
    // the route.
    p.setPen(outline(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(polygon({{4, 10}, {17, 6}, {31, 10}, {44, 6}, {44, 38}, {31, 42}, {17, 38}, {4, 42}}));
}

// Built around the origin with the head up, so callers must move and turn the painter before
// filling it.
QPainterPath wrenchShape()
{
    QPainterPath handle;
    handle.addRoundedRect(QRectF(-3.5, -4, 7, 26), 3.5, 3.5);
    QPainterPath head = ellipse(0, -8, 8.5, 8.5);
    // The cut starts at -20, above the top of the head at -16.5, so the jaw is open at the end; it
    // stops at -9, short of the handle.
    QPainterPath jaw;
    jaw.addRect(QRectF(-3.5, -20, 7, 11));
    return handle.united(head).subtracted(jaw);
}

void wrench(QPainter& p)
{
    // A positive angle turns clockwise with y downwards, so the head points to the upper right and
    // the handle to the lower left.
    p.save();
    p.translate(22, 24);
    p.rotate(45);
    fill(p, wrenchShape(), steel);
    p.restore();
}

void tools(QPainter& p)
{
    // The screwdriver is turned the other way from the wrench, so the two cross. Each has its own
    // save and restore; without them the second turn would add to the first.
    p.save();
    p.translate(24, 24);
    p.rotate(-45);
    fill(p, rounded(-1.8, -20, 3.6, 24, 1), steel);
    fill(p, rounded(-4.5, 3, 9, 16, 3), red);
    p.restore();
    p.save();
    p.translate(23, 25);
    p.rotate(45);
    fill(p, wrenchShape(), steel);
    p.restore();
}

void calendar(QPainter& p)
{
    fill(p, rounded(5, 8, 38, 34, 3), paper);
    // The band is round at the top and square at the bottom: the plain rectangle covers the lower
    // rounded corners.
    QPainterPath band;
    band.addRoundedRect(QRectF(5, 8, 38, 10), 3, 3);
    band.addRect(QRectF(5, 13, 38, 5));
    // Must be set before simplified() merges the two shapes. Under the default odd-even rule their
    // overlap would count as outside and become a hole.
    band.setFillRule(Qt::WindingFill);
    fill(p, band.simplified(), red);
    line(p, {15, 5}, {15, 11}, 2.6);
    line(p, {33, 5}, {33, 11}, 2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(steel);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(10 + col * 7.6, 22 + row * 6.4, 4.6, 3.8));
    p.setBrush(sea);
    // Paints over the cell of the second row and third column, at x 25.2 and y 28.4. It repeats
    // the spacing of the grid above, so both must change together.
    p.drawRect(QRectF(10 + 2 * 7.6, 22 + 6.4, 4.6, 3.8));
}

void overdue(QPainter& p)
{
    calendar(p);
    badgeAlert(p);
}

void hourglass(QPainter& p)
{
    fill(p, polygon({{14, 9}, {34, 9}, {34, 11}, {26, 24}, {34, 37}, {34, 39}, {14, 39}, {14, 37}, {22, 24}, {14, 11}}),
         sky, 1.8);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPolygon(QPolygonF({{17.5, 14}, {30.5, 14}, {24, 23}}));
    p.drawPolygon(QPolygonF({{24, 30}, {31.5, 37.5}, {16.5, 37.5}}));
    // The two plates come last because they cover the ends of the glass, which runs from y 9 to
    // 39.
    fill(p, rounded(10, 5, 28, 5, 2), wood);
    fill(p, rounded(10, 38, 28, 5, 2), wood);
}

void warning(QPainter& p)
{
    fill(p, polygon({{24, 5}, {44, 41}, {4, 41}}), gold, 2.4);
    line(p, {24, 17}, {24, 29}, 3.6);
    line(p, {24, 35}, {24, 35.1}, 4.2);
}

// x and y are the upper left corner of a note 34 by 20; the middle circle and the two small ones
// are placed from there.
void banknote(QPainter& p, qreal x, qreal y)
{
    fill(p, rounded(x, y, 34, 20, 2.5), QColor(0x8f, 0xc9, 0x9a));
    p.setPen(outline(1.6));
    p.setBrush(QColor(0xd5, 0xef, 0xd9));
    p.drawEllipse(QPointF(x + 17, y + 10), 5.5, 5.5);
    p.drawEllipse(QPointF(x + 5.5, y + 10), 1.2, 1.2);
    p.drawEllipse(QPointF(x + 28.5, y + 10), 1.2, 1.2);
}

void coin(QPainter& p, qreal cx, qreal cy)
{
    fill(p, ellipse(cx, cy, 7.5, 3), gold, 1.6);
}

void money(QPainter& p)
{
    banknote(p, 4, 9);
    // The stack is built from the bottom up, at y 39, 34.8, 30.6 and 26.4. A coin is 6 high and
    // the step is 4.2, so each one overlaps the coin below it by 1.8.
    for (int i = 0; i < 4; ++i)
        coin(p, 34, 39 - i * 4.2);
}

void moneyAdd(QPainter& p)
{
    banknote(p, 3, 8);
    // The coins stand at the left, ending near x 21.5, because the badge takes up the lower right
    // corner.
    coin(p, 14, 38);
    coin(p, 14, 33.8);
    badgePlus(p);
}

void document(QPainter& p)
{
    // The page leaves out its upper right corner; the triangle drawn next fills part of that cut
    // as the folded flap.
    fill(p, polygon({{9, 4}, {31, 4}, {40, 13}, {40, 44}, {9, 44}}), paper);
    fill(p, polygon({{31, 4}, {31, 13}, {40, 13}}), cream, 1.6);
    for (int i = 0; i < 5; ++i)
        line(p, {14, 19.0 + i * 5}, {i == 4 ? 27.0 : 35.0, 19.0 + i * 5}, 1.8, steel);
}

void dueDates(QPainter& p)
{
    document(p);
    badgeClock(p);
}

void ledger(QPainter& p)
{
    document(p);
    badgeCoin(p);
}

void gauge(QPainter& p)
{
    fill(p, ellipse(24, 26, 19, 19), paper);
    p.setPen(outline(2.6, red));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. This one
    // runs from -30 to 20 degrees, the lower right end of the dial.
    p.drawArc(QRectF(9, 11, 30, 30), -30 * 16, 50 * 16);
    for (int i = 0; i <= 6; ++i) {
        // Seven ticks from 210 degrees down to -30, clockwise from the lower left over the top.
        // The last two, at 10 and -30, fall in the red stretch. The sine is negated because y
        // grows downwards here, while these angles count upwards.
        const qreal a = qDegreesToRadians(210.0 - i * 40.0);
        const QPointF dir(qCos(a), -qSin(a));
        line(p, QPointF(24, 26) + dir * 12.5, QPointF(24, 26) + dir * 16, 1.8);
    }
    line(p, {24, 26}, {33, 17}, 2.6, red);
    // The hub is painted after the needle to cover its inner end.
    p.setPen(outline(1.6));
    p.setBrush(navy);
    p.drawEllipse(QPointF(24, 26), 3, 3);
}

void engine(QPainter& p)
{
    fill(p, rounded(11, 9, 22, 8, 1.5), steel);
    fill(p, rounded(7, 16, 30, 22, 2), QColor(0x5d, 0x77, 0x8c));
    line(p, {14, 9}, {14, 5}, 2.4);
    line(p, {22, 9}, {22, 5}, 2.4);
    line(p, {30, 9}, {30, 5}, 2.4);
    fill(p, rounded(37, 22, 6, 10, 1.5), steel, 1.6);
    fill(p, rounded(2, 22, 5, 10, 1.5), steel, 1.6);
    p.setPen(outline(1.6));
    p.setBrush(gold);
    p.drawEllipse(QPointF(22, 27), 5, 5);
    line(p, {12, 38}, {12, 42}, 2.4);
    line(p, {32, 38}, {32, 42}, 2.4);
}

void engineRemoved(QPainter& p)
{
    // The badge has to follow the engine, or the block would cover it.
    engine(p);
    badgeMinus(p);
}

void leg(QPainter& p)
{
    // an outboard drive leg: the housing, the shaft, the plate, the lower unit with
    // its skeg, and the propeller at the back
    const QColor body(0x5d, 0x77, 0x8c);
    fill(p, rounded(15, 3, 16, 9, 2), steel);
    fill(p, polygon({{19, 12}, {27, 12}, {26, 31}, {20, 31}}), body);
    fill(p, rounded(11, 16, 24, 3.5, 1.5), steel, 1.6);
    // The skeg is filled before the lower unit, which then hides its upper edge: they overlap
    // between y 35 and 36.
    fill(p, polygon({{21, 35}, {26, 35}, {23.5, 42}}), body, 1.6);
    fill(p, rounded(11, 29, 22, 7, 3.5), body);
    fill(p, polygon({{11, 32.5}, {4, 24}, {7, 32.5}, {4, 41}}), gold, 1.6);
}

void legRemoved(QPainter& p)
{
    inset(p, leg, 0, -1, 40);   // clear of the badge
    badgeMinus(p);
}

void printer(QPainter& p)
{
    // Painted from back to front: the body covers the foot of the sheet going in, and the sheet
    // coming out covers the front of the body.
    fill(p, polygon({{13, 4}, {30, 4}, {35, 9}, {35, 18}, {13, 18}}), paper);
    fill(p, rounded(4, 16, 40, 18, 3), steel);
    fill(p, rounded(12, 28, 24, 16, 1), paper);
    line(p, {16, 34}, {32, 34}, 1.6, steel);
    line(p, {16, 39}, {28, 39}, 1.6, steel);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QPointF(38.5, 21.5), 1.8, 1.8);
}

void generator(QPainter& p)
{
    fill(p, rounded(5, 10, 38, 28, 4), QColor(0xf0, 0xc4, 0x4c));
    fill(p, polygon({{26, 13}, {15, 26}, {23, 26}, {20, 35}, {33, 21}, {25, 21}}), navy, 1.2);
    line(p, {11, 38}, {11, 43}, 2.6);
    line(p, {37, 38}, {37, 43}, 2.6);
}

void gps(QPainter& p)
{
    // The aerial starts inside the case, which is filled next and hides its lower end.
    line(p, {32, 9}, {32, 2}, 3);
    fill(p, rounded(12, 8, 24, 37, 5), navy);
    fill(p, rounded(15.5, 12, 17, 17, 1.5), sky, 1.4);
    QPen track = outline(1.6, sea);
    // Dots again: at width 1.6 the gap is 3.2. The track ends at the red mark drawn below, so the
    // two must move together.
    track.setDashPattern({0.1, 2});
    p.setPen(track);
    p.setBrush(Qt::NoBrush);
    QPainterPath route(QPointF(18, 26));
    route.cubicTo(QPointF(22, 22), QPointF(20, 16), QPointF(28, 16));
    p.drawPath(route);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawEllipse(QPointF(28.5, 16), 2.2, 2.2);
    p.setBrush(steel);
    p.drawEllipse(QPointF(19, 36), 2.2, 2.2);
    p.drawEllipse(QPointF(29, 36), 2.2, 2.2);
}

void lifebuoy(QPainter& p)
{
    const QPainterPath ring = ellipse(24, 24, 19, 19).subtracted(ellipse(24, 24, 9.5, 9.5));
    fill(p, ring, paper);
    p.save();
    // The wedges reach the centre and, with radius 21, pass the ring's edge at 19. The clip keeps
    // only the parts on the ring, and the restore below lifts it again.
    p.setClipPath(ring);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    for (int i = 0; i < 4; ++i)
        p.drawPie(QRectF(3, 3, 42, 42), (45 + i * 90 - 20) * 16, 40 * 16);
    p.restore();
    // The outline is drawn again because the red bands have covered the inner half of the first
    // one.
    p.setPen(outline(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ring);
}

void inventory(QPainter& p)
{
    // One closed box at any place and size: the two short strokes mark the tape, 3 units to each
    // side of the middle and down 40 percent of the height.
    const auto box = [&](qreal x, qreal y, qreal w, qreal h) {
        fill(p, rounded(x, y, w, h, 1.5), QColor(0xd9, 0xb0, 0x72));
        line(p, {x + w / 2 - 3, y}, {x + w / 2 - 3, y + h * 0.4}, 1.6, wood);
        line(p, {x + w / 2 + 3, y}, {x + w / 2 + 3, y + h * 0.4}, 1.6, wood);
    };
    box(4, 24, 20, 18);
    box(24, 24, 20, 18);
    box(13, 6, 22, 18);
}

// Scale changes the shape but not the outline, which stays 1.8 wide, so figures of different sizes
// keep the same line. The figure ends 31 * scale below top: 45.65 for a top of 10 and a scale of
// 1.15.
void person(QPainter& p, qreal cx, qreal top, qreal scale, const QColor& body)
{
    fill(p, ellipse(cx, top + 7 * scale, 6.5 * scale, 6.5 * scale), skin, 1.8);
    QPainterPath torso(QPointF(cx - 12 * scale, top + 31 * scale));
    torso.cubicTo(QPointF(cx - 12 * scale, top + 17 * scale), QPointF(cx + 12 * scale, top + 17 * scale),
                  QPointF(cx + 12 * scale, top + 31 * scale));
    torso.closeSubpath();
    fill(p, torso, body, 1.8);
}

void crew(QPainter& p)
{
    // The second person is drawn in front, lower and further left, and partly covers the first.
    person(p, 31, 6, 1.0, sea);
    person(p, 17, 12, 1.0, navy);
}

void captain(QPainter& p)
{
    person(p, 24, 10, 1.15, navy);
    // the cap: crown, peak, badge
    fill(p, polygon({{15, 14}, {17, 6}, {31, 6}, {33, 14}}), paper, 1.8);
    // The peak overlaps the lower edge of the crown by one unit, so no gap shows between them.
    fill(p, rounded(14, 13, 20, 4, 1.5), navy, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawEllipse(QPointF(24, 10), 2.2, 2.2);
    line(p, {20, 32}, {28, 32}, 1.8, gold);
}

void worker(QPainter& p)
{
    person(p, 24, 10, 1.15, QColor(0xe0, 0x7b, 0x2c));
    QPainterPath hat(QPointF(15, 14));
    hat.cubicTo(QPointF(15, 4), QPointF(33, 4), QPointF(33, 14));
    hat.closeSubpath();
    fill(p, hat, gold, 1.8);
    // The brim is filled after the dome and covers its flat lower edge.
    fill(p, rounded(12, 13, 24, 3.5, 1.5), gold, 1.6);
    line(p, {24, 30}, {24, 44}, 1.6, navy);
}

void clipboard(QPainter& p)
{
    fill(p, rounded(8, 6, 32, 39, 3), QColor(0xc9, 0x95, 0x4a));
    fill(p, rounded(11, 10, 26, 32, 1.5), paper, 1.6);
    fill(p, rounded(17, 3, 14, 7, 2), steel, 1.6);
}

void checklist(QPainter& p)
{
    clipboard(p);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 18 + i * 8;
        // Set in every round, since line() below leaves a steel pen behind for the next tick.
        p.setPen(outline(2, green));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{14, y}, {16, y + 2.2}, {19.5, y - 2}}));
        line(p, {23, y}, {33, y}, 1.8, steel);
    }
}

void workAdd(QPainter& p)
{
    // Drawn at 42 of 48 units, so that less of the tools lies under the badge.
    inset(p, tools, 0, 0, 42);
    badgePlus(p);
}

void list(QPainter& p)
{
    fill(p, rounded(5, 6, 38, 36, 3), paper);
    for (int i = 0; i < 4; ++i) {
        const qreal y = 14 + i * 7;
        // Needed in each round: line() leaves its steel pen set, and from the second row on the
        // bullets would otherwise get a steel outline.
        p.setPen(Qt::NoPen);
        p.setBrush(sea);
        p.drawEllipse(QPointF(12, y), 2, 2);
        line(p, {18, y}, {37, y}, 1.8, steel);
    }
}

void sector(QPainter& p)
{
    // the boat seen from above, bow up, one stretch of it marked
    QPainterPath hull(QPointF(13, 44));
    hull.lineTo(QPointF(35, 44));
    // The two curves mirror each other about x 24 and meet at the bow: control points 38 and 37 on
    // one side answer 10 and 11 on the other.
    hull.cubicTo(QPointF(38, 30), QPointF(37, 14), QPointF(24, 3));
    hull.cubicTo(QPointF(11, 14), QPointF(10, 30), QPointF(13, 44));
    hull.closeSubpath();
    fill(p, hull, paper);
    p.save();
    // The band is a plain rectangle wider than the boat; the clip trims it to the curve of the
    // hull. The hull is outlined again afterwards because the band covers the inside of its line.
    p.setClipPath(hull);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawRect(QRectF(4, 20, 40, 11));
    p.restore();
    p.setPen(outline(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hull);
    // These two lines mark the ends of the band, which starts at y 20 and is 11 high; they must
    // follow it if it moves.
    line(p, {12, 20}, {36, 20}, 1.6);
    line(p, {11.5, 31}, {36.5, 31}, 1.6);
    p.setBrush(sky);
    p.setPen(outline(1.4));
    p.drawRoundedRect(QRectF(19, 34, 10, 6), 1.5, 1.5);
}

void parts(QPainter& p)
{
    // a bolt and a nut
    p.save();
    p.translate(17, 20);
    p.rotate(-35);
    fill(p, rounded(-3, 0, 6, 24, 1), steel);
    for (int i = 0; i < 5; ++i)
        line(p, {-3, 6.0 + i * 3.6}, {3, 8.0 + i * 3.6}, 1.2);
    // The head comes after the shaft and covers its upper end.
    fill(p, polygon({{-8, -6}, {8, -6}, {8, 1}, {-8, 1}}), steel);
    p.restore();
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts corners at the top and bottom of the nut and upright sides
        // at left and right.
        const qreal a = qDegreesToRadians(i * 60.0 + 30);
        hexagon << QPointF(33 + 10 * qCos(a), 31 + 10 * qSin(a));
    }
    QPainterPath nut;
    nut.addPolygon(hexagon);
    nut.closeSubpath();
    fill(p, nut.subtracted(ellipse(33, 31, 4.5, 4.5)), gold);
}

// x and y are the upper left corner of the screen, 19 by 14; the stand and its foot reach a
// further 4.5 below it.
void monitor(QPainter& p, qreal x, qreal y)
{
    fill(p, rounded(x, y, 19, 14, 1.5), navy, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(QRectF(x + 2.5, y + 2.5, 14, 9));
    line(p, {x + 9.5, y + 14}, {x + 9.5, y + 18}, 2.4);
    line(p, {x + 5, y + 18.5}, {x + 14, y + 18.5}, 2.4);
}

void transfer(QPainter& p)
{
    monitor(p, 2, 20);
    monitor(p, 27, 5);
    p.setPen(outline(2.6, green));
    p.setBrush(Qt::NoBrush);
    QPainterPath arrow(QPointF(30, 28));
    arrow.quadTo(QPointF(28, 36), QPointF(20, 36));
    p.drawPath(arrow);
    // The arrowhead is a separate open line whose tip repeats the end of the curve, (20, 36).
    p.drawPolyline(QPolygonF({{24, 32}, {20, 36}, {24, 40}}));
}

void openBook(QPainter& p, qreal top)
{
    fill(p, polygon({{24, top + 4}, {24, top + 32}, {4, top + 28}, {4, top}}), paper);
    fill(p, polygon({{24, top + 4}, {24, top + 32}, {44, top + 28}, {44, top}}), paper);
    line(p, {4, top + 28}, {4, top + 31}, 2);
    line(p, {44, top + 28}, {44, top + 31}, 2);
    p.setPen(outline(2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{4, top + 31}, {24, top + 35}, {44, top + 31}}));
}

void manual(QPainter& p)
{
    openBook(p, 8);
    for (int i = 0; i < 3; ++i)
        line(p, {8, 16.0 + i * 5}, {19, 18.0 + i * 5}, 1.6, steel);
    // a question mark on the right page
    p.setPen(outline(2.6, sea));
    p.setBrush(Qt::NoBrush);
    QPainterPath q(QPointF(29, 18));
    q.cubicTo(QPointF(29, 11), QPointF(40, 11), QPointF(39, 18));
    q.cubicTo(QPointF(38.5, 22), QPointF(34, 22), QPointF(34, 27));
    p.drawPath(q);
    line(p, {34, 32}, {34, 32.1}, 3, sea);
}

void books(QPainter& p)
{
    fill(p, rounded(5, 10, 9, 33, 1.5), red);
    fill(p, rounded(14, 6, 10, 37, 1.5), sea);
    fill(p, rounded(24, 12, 8, 31, 1.5), green);
    p.save();
    // The origin moves to the foot of the last book before the turn, so it tilts about its base;
    // the negative angle leans its top to the left.
    p.translate(37, 43);
    p.rotate(-14);
    fill(p, rounded(-4, -31, 9, 31, 1.5), gold);
    p.restore();
    line(p, {8, 16}, {11, 16}, 1.6, gold);
    line(p, {17, 12}, {21, 12}, 1.6, gold);
    line(p, {26.5, 18}, {29.5, 18}, 1.6, gold);
    line(p, {3, 44}, {45, 44}, 2.2);
}

void pinAt(QPainter& p, qreal cx, qreal top, qreal scale)
{
    // The outline starts at the tip, 36 * scale below top, climbs the left side, passes over the
    // head and comes down the right side as a mirror image.
    QPainterPath pin(QPointF(cx, top + 36 * scale));
    pin.cubicTo(QPointF(cx - 4 * scale, top + 27 * scale), QPointF(cx - 13 * scale, top + 21 * scale),
                QPointF(cx - 13 * scale, top + 13 * scale));
    // From 180 degrees, the left side of the circle, a sweep of -180 goes clockwise over the top
    // to the right side. The arc starts exactly where the first curve ended, so no extra line
    // joins them.
    pin.arcTo(QRectF(cx - 13 * scale, top, 26 * scale, 26 * scale), 180, -180);
    pin.cubicTo(QPointF(cx + 13 * scale, top + 21 * scale), QPointF(cx + 4 * scale, top + 27 * scale),
                QPointF(cx, top + 36 * scale));
    fill(p, pin.subtracted(ellipse(cx, top + 13 * scale, 4.8 * scale, 4.8 * scale)), red);
}

void pin(QPainter& p)
{
    // The shadow is translucent and goes first; the pin's tip ends at y 40, just above it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QPointF(24, 43), 9, 2.5);
    pinAt(p, 24, 4, 1.0);
}

void river(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa9, 0xd1, 0x8e));
    p.drawRoundedRect(QRectF(4, 6, 40, 36), 4, 4);
    // The lower bank is the upper one shifted down by 12 units and drawn back from right to left,
    // which keeps the river equally deep from edge to edge.
    QPainterPath water(QPointF(4, 20));
    water.cubicTo(QPointF(16, 12), QPointF(30, 32), QPointF(44, 22));
    water.lineTo(QPointF(44, 34));
    water.cubicTo(QPointF(30, 44), QPointF(16, 24), QPointF(4, 32));
    water.closeSubpath();
    p.setBrush(sea);
    p.drawPath(water);
    p.setPen(outline(1.6, sky));
    p.setBrush(Qt::NoBrush);
    QPainterPath ripple(QPointF(8, 26.5));
    ripple.cubicTo(QPointF(18, 21), QPointF(28, 36), QPointF(40, 28.5));
    p.drawPath(ripple);
    p.setPen(outline(2));
    // The frame comes last because the water runs up to its sides. It depends on the empty brush
    // set for the ripple; a solid one would paint over the whole picture.
    p.drawRoundedRect(QRectF(4, 6, 40, 36), 4, 4);
}

void route(QPainter& p)
{
    QPen dots = outline(2.4, sea);
    dots.setDashPattern({0.1, 2.4});
    p.setPen(dots);
    p.setBrush(Qt::NoBrush);
    QPainterPath path(QPointF(9, 39));
    path.cubicTo(QPointF(30, 40), QPointF(6, 20), QPointF(24, 18));
    path.cubicTo(QPointF(32, 17), QPointF(32, 12), QPointF(34, 12));
    p.drawPath(path);
    // The stops and the flag follow the dotted line, so they cover the dots that run beneath them.
    fill(p, ellipse(9, 39, 4, 4), paper);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawEllipse(QPointF(9, 39), 1.6, 1.6);
    fill(p, ellipse(24, 18.5, 3, 3), gold, 1.6);
    line(p, {35, 4}, {35, 20}, 2.2);
    fill(p, polygon({{35, 4.5}, {45, 8}, {35, 11.5}}), red, 1.6);
}

void routeDone(QPainter& p)
{
    route(p);
    badgeCheck(p);
}

void photo(QPainter& p)
{
    fill(p, rounded(3, 6, 40, 32, 2.5), paper);
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRect(QRectF(6.5, 9.5, 33, 25));
    p.setBrush(QColor(0x6a, 0xa8, 0x5c));
    p.drawPolygon(QPolygonF({{6.5, 34.5}, {17, 19}, {24, 28}, {29, 22}, {39.5, 34.5}}));
    p.setBrush(gold);
    p.drawEllipse(QPointF(31, 15), 3, 3);
    // The picture area was filled without a pen, and the hills touch its lower corners, so its
    // border is drawn on top of them.
    p.setPen(outline(1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6.5, 9.5, 33, 25));
}

void photoPlace(QPainter& p)
{
    photo(p);
    // At scale 0.6 the pin is 21.6 high, so from y 22 its tip reaches 43.6.
    pinAt(p, 37, 22, 0.6);
}

void photoRiver(QPainter& p)
{
    photo(p);
    badge(p, sea);
    // The badge serves as the water here: white waves on sea blue, two periods each.
    waves(p, 35.5, 31.5, 43, Qt::white);
    waves(p, 40, 31.5, 43, Qt::white);
}

void compass(QPainter& p)
{
    fill(p, ellipse(24, 24, 19, 19), paper);
    p.setPen(outline(1.4, steel));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 24), 15, 15);
    fill(p, polygon({{24, 6}, {28, 24}, {20, 24}}), red, 1.6);
    fill(p, polygon({{24, 42}, {28, 24}, {20, 24}}), paper, 1.6);
    fill(p, polygon({{6, 24}, {24, 21}, {24, 27}}), sky, 1.4);
    fill(p, polygon({{42, 24}, {24, 21}, {24, 27}}), sky, 1.4);
    // The hub covers the middle, where the bases of the four points overlap.
    p.setPen(outline(1.4));
    p.setBrush(gold);
    p.drawEllipse(QPointF(24, 24), 2.4, 2.4);
}

// The data carried to a drive of their own: a pen drive, a copy going into it.
void backup(QPainter& p)
{
    fill(p, rounded(20, 4, 12, 9, 1.2), steel, 1.8);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawRect(QRectF(23, 7, 2, 3));
    p.drawRect(QRectF(27, 7, 2, 3));
    // The case is filled after the plug and covers its lower end by one unit.
    fill(p, rounded(15, 12, 22, 32, 3), sea);
    fill(p, rounded(19, 30, 14, 9, 1.5), paper, 1.4);
    p.setPen(outline(3, green));
    p.setBrush(Qt::NoBrush);
    QPainterPath arrow(QPointF(4, 8));
    arrow.quadTo(QPointF(4, 22), QPointF(13, 22));
    p.drawPath(arrow);
    p.drawPolyline(QPolygonF({{9, 17.5}, {13.5, 22}, {9, 26.5}}));
}

void exitDoor(QPainter& p)
{
    fill(p, rounded(7, 4, 22, 40, 1.5), QColor(0xc9, 0x95, 0x4a));
    // The leaf stands ajar: its free edge at x 19 starts 4 units lower than the hinged one, and
    // the lighter area to its right is the opening the arrow leaves through.
    fill(p, polygon({{7, 4}, {19, 8}, {19, 44}, {7, 44}}), wood);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawEllipse(QPointF(16, 26), 1.6, 1.6);
    p.setPen(outline(3, red));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(25, 24), QPointF(43, 24));
    p.drawPolyline(QPolygonF({{37, 18}, {43, 24}, {37, 30}}));
}

// Maps the names accepted on the command line to their drawings; a new icon can be asked for only
// once it is listed here. Some drawings, such as engine, leg and photo, have no entry and serve
// only as parts of others. The table is built on the first call and lives until the program ends,
// so references into it stay valid.
const std::map<QString, std::function<void(QPainter&)>>& icons()
{
    static const std::map<QString, std::function<void(QPainter&)>> all{
        {"backup", backup},       {"books", books},         {"calendar", calendar},       {"captain", captain},
        {"chart", chart},         {"checklist", checklist},     {"compass", compass},
        {"crew", crew},           {"document", document},       {"due_dates", dueDates},
        {"engine_removed", engineRemoved}, {"exit", exitDoor},  {"fleet", fleet},
        {"gauge", gauge},         {"gear", gear},               {"generator", generator},
        {"gps", gps},             {"helm", helm},               {"hourglass", hourglass},
        {"inventory", inventory}, {"ledger", ledger},           {"leg_removed", legRemoved},
        {"lifebuoy", lifebuoy},   {"list", list},               {"logbook", logbook},
        {"manual", manual},       {"map", map},                 {"money", money},
        {"money_add", moneyAdd},  {"motorboat", motorboat},     {"overdue", overdue},
        {"parts", parts},         {"photo_place", photoPlace},  {"photo_river", photoRiver},
        {"pin", pin},             {"printer", printer},         {"river", river},
        {"route", route},         {"route_done", routeDone},    {"sailboat", sailboat},
        {"sector", sector},       {"settings", settings},       {"tools", tools},
        {"transfer", transfer},   {"warning", warning},         {"work_add", workAdd},
        {"worker", worker},       {"wrench", wrench},
    };
    return all;
}

// Draws the icon afresh at each scale instead of enlarging a bitmap: at scale 2 the image is 96
// pixels and a 2.0 outline becomes 4 pixels wide. Returns false, after a message, when the file
// cannot be written.
bool render(const std::function<void(QPainter&)>& draw, int scale, const QString& file)
{
    QImage image(48 * scale, 48 * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the background must be cleared before anything is
    // drawn over it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    // Painting has to be finished before the image is saved.
    p.end();
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

// make_icons <folder> <name>...: each named icon as <name>.png and <name>@2x.png.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Needs the folder and at least one name. The exit code is 2 for missing arguments and 1 for a
    // folder, name or file that fails.
    if (argc < 3)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder with its parents; one that already exists counts as success.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    for (int i = 2; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const auto it = icons().find(name);
        // The name must match exactly, including case. The first unknown name ends the run, and
        // the icons written before it stay in the folder.
        if (it == icons().end()) {
            std::fprintf(stderr, "make_icons: no icon named %s\n", argv[i]);
            return 1;
        }
        // Qt picks the @2x file by its name on high-density screens, so both files must keep the
        // same base name. If the first cannot be written, the second is not tried.
        if (!render(it->second, 1, folder.filePath(name + QLatin1String(".png")))
            || !render(it->second, 2, folder.filePath(name + QLatin1String("@2x.png"))))
            return 1;
    }
    return 0;
}

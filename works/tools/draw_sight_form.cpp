// Draws the picture of the celestial navigation worksheet: a sight-reduction form
// for the H.O. 229 tables, filled in by hand. Run at build time; the picture ships
// inside keln4. Usage: draw_sight_form OUTPUT.png
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace {

// The printed size of the picture, millimetres, and its resolution.
constexpr double kWidth = 185;
constexpr double kHeight = 259;
// At 220 dots to the inch this is about 8.66 dots a millimetre, so the picture is 1602 by 2243
// pixels. The layout is in millimetres throughout and only Sheet converts it.
constexpr double kDotsPerMillimetre = 220 / 25.4;

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Turns millimetres into pixels for a painter it borrows, which must outlive it. Font and pen stay
// on the painter until another call changes them, so a drawing function can't count on those its
// caller had set.
class Sheet {
public:
    explicit Sheet(QPainter& p) : p_(p) {}

    void font(double points, bool bold = false, bool italic = false)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        // A point is 0.3528 mm, so 7.2 points give 22 pixels. A size in pixels keeps the text in
        // proportion to the boxes whatever resolution the device reports.
        f.setPixelSize(int(points * 0.3528 * kDotsPerMillimetre + 0.5));
        f.setBold(bold);
        f.setItalic(italic);
        p_.setFont(f);
    }
    void pen(double millimetres) { p_.setPen(QPen(Qt::black, millimetres * kDotsPerMillimetre)); }
    QRectF r(double x, double y, double w, double h) const
    {
        return QRectF(x * kDotsPerMillimetre, y * kDotsPerMillimetre, w * kDotsPerMillimetre, h * kDotsPerMillimetre);
    }
    void text(double x, double y, double w, double h, const QString& s, int flags = Qt::AlignLeft | Qt::AlignVCenter)
    {
        p_.drawText(r(x, y, w, h), flags, s);
    }
    void box(double x, double y, double w, double h) { p_.drawRect(r(x, y, w, h)); }
    void band(double x, double y, double w, double h)
    {
        // The grey goes first: a fill after the outline would cover the inner half of its line.
        p_.fillRect(r(x, y, w, h), QColor(215, 215, 215));
        p_.drawRect(r(x, y, w, h));
    }
    void line(double x1, double y1, double x2, double y2)
    {
        p_.drawLine(QPointF(x1 * kDotsPerMillimetre, y1 * kDotsPerMillimetre),
                    QPointF(x2 * kDotsPerMillimetre, y2 * kDotsPerMillimetre));
    }

private:
    QPainter& p_;
};

// A value written by hand: an angle (degrees and minutes), a time, a date or free.
enum class Kind { Angle, Time, Date, Free, Sign, Tick };

struct Row {
    const char* label;
    Kind kind;
    const char* note = nullptr;   // the sign or rule beside the box
};

struct Section {
    const char* title;
    QList<Row> rows;
    // Lines are parted by '\n' and take 3.6 mm each; nothing wraps them, so each must fit the
    // width of the section.
    const char* footnote = nullptr;
};

constexpr double kRow = 5.6;

// Leaves the pen at 0.18 mm and, except for a tick, the font at 6.5 points: callers must set
// theirs again before they draw more.
void drawValueBox(Sheet& s, double x, double y, double w, Kind kind)
{
    s.pen(0.18);
    const double h = kRow - 1.2;
    // A tick is a small square at the left end of the space, so the width given is not used and no
    // unit marks follow.
    if (kind == Kind::Tick) {
        s.box(x, y + 0.6, 3.2, 3.2);
        return;
    }
    s.box(x, y + 0.6, w, h);
    s.font(6.5);
    // The inner marks stand at a fraction of the width and the last one 2.4 mm from the right
    // edge: in a 27 mm box the degree sign starts at 12.15 mm and the minute sign at 24.6, with
    // room to write before each.
    const auto mark = [&](double at, const char* m) { s.text(x + at, y + 0.6, 2.5, h, t(m), Qt::AlignLeft | Qt::AlignBottom); };
    switch (kind) {
    case Kind::Angle:
        mark(w * 0.45, "°");
        mark(w - 2.4, "'");
        break;
    case Kind::Time:
        mark(w * 0.3, "h");
        mark(w * 0.62, "m");
        mark(w - 2.4, "s");
        break;
    case Kind::Date:
        s.text(x, y + 0.6, w, h, t("/        /"), Qt::AlignCenter);
        break;
    case Kind::Sign:
        s.text(x + 0.6, y + 0.6, 5, h, t("±"), Qt::AlignLeft | Qt::AlignVCenter);
        mark(w * 0.45, "°");
        mark(w - 2.4, "'");
        break;
    default:
        break;
    }
}

// Draws downwards from y and returns the bottom of the frame, since the height depends on the rows
// and the footnote: six rows without a footnote take 7 + 6 x 5.6 + 0.8 = 41.4 mm.
double drawSection(Sheet& s, int number, const Section& section, double x, double y, double w)
{
    s.pen(0.3);
    s.band(x, y, w, 6);
    s.font(8.5, true);
    s.text(x + 1.5, y, w - 3, 6, QStringLiteral("%1. %2").arg(number).arg(t(section.title)));
    double row = y + 7;
    const double boxWidth = 27;
    for (const Row& r : section.rows) {
        s.font(7.2);
        // A long note takes its extra room from the label: in a 91 mm section "N / S" leaves the
        // label 49 mm and "hacia / desde" 43. The length is in bytes, so an accented letter counts
        // as two.
        const double noteWidth = !r.note ? 0 : qstrlen(r.note) > 8 ? 17 : 11;
        s.text(x + 1.5, row, w - boxWidth - noteWidth - 4, kRow, t(r.label));
        if (r.note) {
            s.font(6.5, false, true);
            s.text(x + w - boxWidth - noteWidth - 1.5, row, noteWidth, kRow, t(r.note), Qt::AlignRight | Qt::AlignVCenter);
        }
        drawValueBox(s, x + w - boxWidth - 1, row, boxWidth, r.kind);
        row += kRow;
    }
    if (section.footnote) {
        s.font(6.3, false, true);
        const QStringList lines = t(section.footnote).split(QLatin1Char('\n'));
        for (const QString& l : lines) {
            s.text(x + 1.5, row, w - 3, 3.6, l);
            row += 3.6;
        }
    }
    // The frame comes last, when the final row is known, and needs its pen again after the thinner
    // one of the value boxes.
    s.pen(0.3);
    s.box(x, y, w, row - y + 0.8);
    return row + 0.8;
}

void draw(Sheet& s)
{
    s.pen(0.3);
    s.font(12, true);
    s.text(0, 0, kWidth, 8, t("NAVEGACIÓN ASTRONÓMICA - REDUCCIÓN DE LA OBSERVACIÓN"), Qt::AlignCenter);
    s.font(8, false, true);
    s.text(0, 7, kWidth, 5, t("Tablas H.O. 229 y Almanaque Náutico"), Qt::AlignCenter);

    // The initial data of the sight, in two columns.
    const double top = 14;
    s.band(0, top, kWidth, 6);
    s.font(8.5, true);
    s.text(1.5, top, 100, 6, t("Datos iniciales"));
    const QList<Row> left{{"Fecha local", Kind::Date},
                          {"Hora del log (hora a bordo)", Kind::Time},
                          {"Huso horario (ZD)", Kind::Free, "+ O / - E"},
                          {"Hora universal (TU)", Kind::Time},
                          {"Fecha en el primer meridiano", Kind::Date}};
    const QList<Row> right{{"Astro observado", Kind::Free},
                           {"Limbo:  inferior / superior", Kind::Free},
                           {"Altura del ojo (metros)", Kind::Free},
                           {"Error de índice", Kind::Sign},
                           {"Altura instrumental (Ai)", Kind::Angle}};
    const double half = kWidth / 2;
    for (int column = 0; column < 2; ++column) {
        const QList<Row>& rows = column == 0 ? left : right;
        double y = top + 7;
        const double x = column * half;
        for (const Row& r : rows) {
            s.font(7.2);
            s.text(x + 1.5, y, half - 45, kRow, t(r.label));
            if (r.note) {
                s.font(6.5, false, true);
                s.text(x + half - 45, y, 14, kRow, t(r.note), Qt::AlignRight | Qt::AlignVCenter);
            }
            drawValueBox(s, x + half - 29, y, 27, r.kind);
            y += kRow;
        }
    }
    s.pen(0.3);
    // The 5 is the number of rows in each of the two lists above; a longer list would run through
    // the frame unless it changes too. As it stands the frame ends at 14 + 7 + 28 + 1 = 50 mm.
    const double dataBottom = top + 7 + 5 * kRow + 1;
    s.box(0, top, kWidth, dataBottom - top);
    s.line(half, top + 6, half, dataBottom);

    // The order here is the order on paper: the position gives the printed number, and the first
    // four go in the left column. Results such as LHA, Hc and Ho come up again in the later
    // sections that use them.
    const QList<Section> sections{
        {"Ángulo horario local (LHA)",
         {{"GHA a la hora entera (Almanaque)", Kind::Angle},
          {"Incremento por min. y seg.", Kind::Angle, "+"},
          {"Corrección v", Kind::Angle, "+"},
          {"GHA del astro", Kind::Angle},
          {"Longitud asumida", Kind::Angle, "+E / -O"},
          {"LHA (en grados enteros)", Kind::Angle}}},
        {"Declinación (Dec)",
         {{"Dec a la hora entera (Almanaque)", Kind::Angle, "N / S"},
          {"Valor d", Kind::Free, "+ / -"},
          {"Corrección d", Kind::Angle, "+ / -"},
          {"Dec del astro", Kind::Angle, "N / S"}}},
        {"Datos para la tabla H.O. 229",
         {{"LHA entera", Kind::Free},
          {"Latitud asumida (grados enteros)", Kind::Free, "N / S"},
          {"Dec entera", Kind::Free},
          {"Incremento de Dec (minutos)", Kind::Free},
          {"Latitud y Dec: misma / contraria", Kind::Free},
          {"Hc tabulada", Kind::Angle},
          {"d tabulado", Kind::Free, "+ / -"},
          {"Z tabulado", Kind::Free}}},
        {"Altura calculada (Hc)",
         {{"Hc tabulada", Kind::Angle},
          {"Corrección por d: decenas", Kind::Angle, "+ / -"},
          {"Corrección por d: unidades", Kind::Angle, "+ / -"},
          {"Corrección doble 2ª diferencia", Kind::Angle, "+"},
          {"Altura calculada (Hc)", Kind::Angle}}},
        {"Altura verdadera (Ho)",
         {{"Altura instrumental (Ai)", Kind::Angle},
          {"Error de índice", Kind::Sign},
          {"Depresión del horizonte", Kind::Angle, "-"},
          {"Altura aparente (Ha)", Kind::Angle},
          {"Corrección principal por altura", Kind::Sign},
          {"Corrección adicional (temp. y presión)", Kind::Sign},
          {"Altura verdadera (Ho)", Kind::Angle}}},
        {"Diferencia de alturas (intercepto)",
         {{"Altura verdadera (Ho)", Kind::Angle},
          {"Altura calculada (Hc)", Kind::Angle, "-"},
          {"Diferencia (a), en millas", Kind::Free},
          {"Hacia el astro (Ho mayor que Hc)", Kind::Tick},
          {"Desde el astro (Ho menor que Hc)", Kind::Tick}}},
        {"Azimut (Zn)",
         {{"Z tabulado", Kind::Free}, {"Azimut verdadero (Zn)", Kind::Free}},
         "Latitud N:  LHA mayor que 180°: Zn = Z\n"
         "                  LHA menor que 180°: Zn = 360° - Z\n"
         "Latitud S:  LHA mayor que 180°: Zn = 180° - Z\n"
         "                  LHA menor que 180°: Zn = 180° + Z"},
        {"Datos de la recta de altura",
         {{"Hora universal de la observación", Kind::Time},
          {"Latitud asumida", Kind::Angle, "N / S"},
          {"Longitud asumida", Kind::Angle, "E / O"},
          {"Azimut (Zn)", Kind::Free},
          {"Intercepto (a), en millas", Kind::Free, "hacia / desde"}}},
    };
    const double gap = 3;
    const double columnWidth = (kWidth - gap) / 2;
    double y[2] = {dataBottom + 3, dataBottom + 3};
    for (int i = 0; i < sections.size(); ++i) {
        const int column = i < 4 ? 0 : 1;
        y[column] = drawSection(s, i + 1, sections[i], column * (columnWidth + gap), y[column], columnWidth) + 2.5;
    }

    // Room for the plotting of the line of position.
    const double plotTop = qMax(y[0], y[1]) + 0.5;
    // The longer column decides: the left one, with 23 rows, brings plotTop to 223.5, which leaves
    // a box 35 mm high. Sections that reached down to the last 12 mm would leave no box at all.
    if (plotTop < kHeight - 12) {
        s.pen(0.3);
        s.box(0, plotTop, kWidth, kHeight - plotTop - 0.5);
        s.font(7.2, true);
        s.text(1.5, plotTop, 120, 5, t("Trazado de la recta de altura y observaciones"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any text is drawn, since Qt's fonts depend on it. It also takes its own
    // options, such as -platform offscreen, out of argc, so the arguments are counted after it.
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QImage image(int(kWidth * kDotsPerMillimetre + 0.5), int(kHeight * kDotsPerMillimetre + 0.5),
                 QImage::Format_Grayscale8);
    image.setDotsPerMeterX(int(kDotsPerMillimetre * 1000));
    image.setDotsPerMeterY(int(kDotsPerMillimetre * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Keeps every line inside the picture.
    painter.translate(2, 2);
    // Takes off the 2 pixels of the shift and 2 more at the far side. Without that margin, half of
    // a 2.6 pixel line drawn at 0 would fall outside.
    painter.scale((image.width() - 4.0) / image.width(), (image.height() - 4.0) / image.height());
    Sheet sheet(painter);
    draw(sheet);
    // The drawing has to be finished before the image is saved; a save that fails gives exit code
    // 1.
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

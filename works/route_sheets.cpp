// The route sheets: the positions, times and courses of a passage written down as
// it goes, one row per point.
#include "worksheet.h"

#include "platform/ui/procedures.h"

namespace {

using namespace works::sheet;
using works::Worksheet;

// What differs between the two route sheets. The constants below fill it by position, so a field
// added or moved here must be added or moved in both.
struct RouteTexts {
    const char* procedure;
    bool degreeHeadings;   // "Grs. Min. Seg." under the latitude and longitude
    // A null second line gives a heading of one line.
    const char* distance[2];
    const char* course[2];
    int rows;
    qreal boxHeight;
    qreal notesHeight;
};

// Where each column of a row lies, in millimetres.
struct Columns {
    // The header's headings and the row's boxes both take their x from here, which keeps them in
    // line.
    static constexpr qreal latitude = 0;
    static constexpr qreal longitude = 40;
    static constexpr qreal hour = 81;
    static constexpr qreal distance = 98;
    static constexpr qreal place = 118;
    static constexpr qreal course = 168;
    static constexpr qreal degreeBox = 7.5;
};

class RouteSheet : public Worksheet {
public:
    explicit RouteSheet(const RouteTexts& t) : Worksheet(text(t.procedure), text("FICHA DE DERROTERO"))
    {
        const qreal w = width();
        ui::Band& h = header();
        qreal top = h.height();
        labelledBoxTo(h, 0, top, text("Derrotero:"), w);
        top += kRowStep + 1;
        const auto over = [&](qreal x, qreal width, QStringList lines) { columnHeading(h, x, top, width, lines); };
        // Three boxes of 7.5, each followed by 0.5, make 24. The marks start 1 further on and have
        // until the next column: latitude's from 25 to 40.
        const qreal degrees = 3 * (Columns::degreeBox + 0.5);
        QStringList latitude{text("Latitud")};
        QStringList longitude{text("Longitud")};
        if (t.degreeHeadings) {
            latitude << text("Grs. Min. Seg.");
            longitude << text("Grs. Min. Seg.");
        }
        over(Columns::latitude, degrees, latitude);
        over(Columns::longitude, degrees, longitude);
        over(Columns::hour, 15, {text("Hora")});
        QStringList distance{text(t.distance[0])};
        if (t.distance[1])
            distance << text(t.distance[1]);
        over(Columns::distance, 18, distance);
        over(Columns::place, 48, {text("Detalle del lugar")});
        QStringList course{text(t.course[0])};
        if (t.course[1])
            course << text(t.course[1]);
        over(Columns::course, w - Columns::course, course);
        // The headings get 8, whether they have one line or two.
        h.setHeight(top + 8);

        // The notes start 1 under the boxes, which leaves 3 of the extra 4 before the next row.
        // Twelve voyage rows of 7 + 6 + 4 = 17 take 204; seven of the other sheet's, 11 + 13 + 4 =
        // 28, take 196.
        ui::Band& row = addSection(t.boxHeight + t.notesHeight + 4, t.rows);
        const qreal box = t.boxHeight;
        for (int i = 0; i < 3; ++i) {
            row.box(Columns::latitude + i * (Columns::degreeBox + 0.5), 0, Columns::degreeBox, box);
            row.box(Columns::longitude + i * (Columns::degreeBox + 0.5), 0, Columns::degreeBox, box);
        }
        // Half of what the boxes exceed kBoxHeight by, so the marks move down as the boxes grow.
        const qreal marksTop = (box - kBoxHeight) / 2;
        stackedMarks(row, Columns::latitude + degrees + 1, marksTop, text("Norte"), text("Sur"));
        stackedMarks(row, Columns::longitude + degrees + 1, marksTop, text("Este"), text("Oeste"));
        row.box(Columns::hour, 0, 15, box);
        row.box(Columns::distance, 0, 18, box);
        row.box(Columns::place, 0, 48, box);
        row.box(Columns::course, 0, w - Columns::course, box);
        labelledBoxTo(row, 0, box + 1, text("Notas:"), w, t.notesHeight);
    }
};

// The low boxes trade writing room for more points: 12 rows here against 7 in the next one.
const RouteTexts voyageRoute{"PlanilladeDerroteroV", true, {"Distancia", "recorrida"}, {"Rumbo", "tomado"}, 12, 7, 6};
const RouteTexts route{"PlanilladeDerrotero", false, {"Distancia", nullptr}, {"Rumbo tomado", nullptr}, 7, 11, 13};

} // namespace

void PlanilladeDerroteroV()
{
    RouteSheet sheet(voyageRoute);
    sheet.printCopy();
}

// Printed by no window of the program: kept for whoever wants taller rows.
void PlanilladeDerrotero()
{
    RouteSheet sheet(route);
    sheet.printCopy();
}

// The sheet copies window calls PlanilladeDerroteroV by this name, as text.
KELN_PROCEDURE(PlanilladeDerroteroV)
KELN_PROCEDURE(PlanilladeDerrotero)

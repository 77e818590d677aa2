// The voyage sheets: the passage as it goes (departure, crew, notes on the way,
// arrival) and the crew list and clearance form that the naval authority signs and
// stamps before the boat sails, with the boat's particulars.
#include "worksheet.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

using namespace works::sheet;
using works::Worksheet;

// "Regreso" over "estimado:", then the date and the hour.
void estimatedReturn(ui::Band& b, qreal y)
{
    const ui::ReportFont f = labelFont();
    // The two lines are centred on the height of the box beside them, and start above y if they
    // are taller than it. Both get the width of "estimado:", the longer word, so the boxes that
    // follow start clear of them.
    const qreal top = y + (Worksheet::kBoxHeight - 2 * f.lineHeight()) / 2;
    b.text(0, top, f.width(text("estimado:")) + 1, text("Regreso"));
    b.text(0, top + f.lineHeight(), f.width(text("estimado:")) + 1, text("estimado:"));
    const qreal x = labelledBox(b, f.width(text("estimado:")) + 4, y, text("Fecha:"), 26) + 8;
    labelledBox(b, x, y, text("Hora:"), 18);
}

// "Combustible en: " and the four tanks.
qreal tanks(ui::Band& b, qreal y)
{
    // The x left by each item, plus a gap, is where the next one starts, so the tanks follow the
    // label whatever its width in the font. The y returned is that of the next row.
    qreal x = label(b, 0, y, text("Combustible en: ")) + 2;
    for (const char* tank : {"Tanque 1:", "Tanque 2:", "Tanque 3:", "Tanque 4:"})
        x = labelledBox(b, x, y, text(tank), 20) + 5;
    return y + kRowStep;
}

// The whole sheet is laid out in the constructor, with no step of Worksheet overridden. Each band
// measures from its own top, and the helpers that draw rows return the y where the next row goes.
class VoyageSheet : public Worksheet {
public:
    VoyageSheet() : Worksheet(QStringLiteral("PlanilladeTravesia"), text("FICHA DE REGISTRACIÓN DE TRAVESÍA"))
    {
        const qreal w = width();
        const qreal middle = w * 0.56;
        ui::Band& h = header();
        // Starts under what the header already holds, so its height is read here before it is set
        // again below.
        const qreal top = h.height();
        qreal x = labelledBox(h, 0, top, text("Fecha:"), 26) + 7;
        x = labelledBox(h, x, top, text("Hora:"), 18) + 7;
        x = labelledBox(h, x, top, text("Nro. de Rol:"), 24) + 10;
        checkMarks(h, x, top, {text("VHF:"), text("GPS:"), text("Radar:")}, 8);
        h.setHeight(top + kRowStep + 2);

        ui::Band& departure = addSection(2 * kRowStep + 2);
        labelledBoxTo(departure, 0, 0, text("Puerto de embarque:"), middle);
        labelledBoxTo(departure, middle + 3, 0, text("Destino:"), w);
        estimatedReturn(departure, kRowStep);

        ui::Band& crew = addSection(0);
        heading(crew, 0, text("Tripulación"));
        // Two tables of five rows side by side, 4 apart, for ten people. The post column takes
        // what the name column and a gap of 1 leave, so each table ends exactly at its half.
        const qreal half = (w - 4) / 2;
        const qreal nameWidth = half * 0.66;
        for (int side = 0; side < 2; ++side) {
            const qreal left = side * (half + 4);
            columnHeading(crew, left, 6, nameWidth, {text("Apellido y Nombre")});
            columnHeading(crew, left + nameWidth + 1, 6, half - nameWidth - 1, {text("Puesto")});
            for (int row = 0; row < 5; ++row) {
                crew.box(left, 10 + row * 8, nameWidth, kBoxHeight);
                crew.box(left + nameWidth + 1, 10 + row * 8, half - nameWidth - 1, kBoxHeight);
            }
        }
        crew.setHeight(10 + 5 * 8 + 3);

        // One set of labels serves departure and arrival, so both ask for the same figures in the
        // same units. The units are read while the sheet is being built.
        const ConditionLabels labels{.temperature = {text("Temperatura en"), GLO::UNITEMP.get()},
                                     .pressure = {text("Presión en "), GLO::UNIPRE.get()},
                                     .speed = {text("Velocidad en("), GLO::UNIVELOC.get(), text("): ")}};
        ui::Band& start = addSection(0);
        heading(start, 0, text("Datos al momento de zarpar:"));
        qreal y = conditionRows(start, 6, w, labels);
        y = counters(start, y);
        y = tanks(start, y);
        labelledBoxTo(start, 0, y, text("Notas:"), w, 14);
        // The band was added with height 0 because its height is only known here, after the rows:
        // 14 for the notes box and 3 to spare.
        start.setHeight(y + 17);

        ui::Band& onTheWay = addSection(0);
        heading(onTheWay, 0, text("Anotaciones durante la travesía"));
        columnHeading(onTheWay, 0, 6, 18, {text("Hora")});
        columnHeading(onTheWay, 20, 6, 20, {text("Distancia"), text("recorrida")});
        columnHeading(onTheWay, 42, 6, 58, {text("Datos del lugar")});
        // "Datos del lugar" spans 42 to 100, over longitude (42 to 70) and latitude (72 to 100),
        // whose headings go one line lower. That line is measured in the 7.5 bold font, so the
        // step must follow if the headings change size.
        const qreal second = 6 + ui::ReportFont::sized(7.5, true).lineHeight();
        columnHeading(onTheWay, 42, second, 28, {text("Longitud")});
        columnHeading(onTheWay, 72, second, 28, {text("Latitud")});
        columnHeading(onTheWay, 102, 6, w - 102, {text("Notas y observaciones realizadas")});
        for (int row = 0; row < 9; ++row) {
            // Nine rows, 8 apart from 14, put the last at 78. The boxes repeat the positions and
            // widths of the headings above, so the two must be changed together.
            const qreal rowTop = 14 + row * 8;
            onTheWay.box(0, rowTop, 18, kBoxHeight);
            onTheWay.box(20, rowTop, 20, kBoxHeight);
            onTheWay.box(42, rowTop, 28, kBoxHeight);
            onTheWay.box(72, rowTop, 28, kBoxHeight);
            onTheWay.box(102, rowTop, w - 102, kBoxHeight);
        }
        onTheWay.setHeight(14 + 9 * 8 + 3);

        ui::Band& arrival = addSection(0);
        heading(arrival, 0, text("Datos al llegar a destino:"));
        // Back to the top: y still held the position in the departure band.
        y = 6;
        x = labelledBoxTo(arrival, 0, y, text("Lugar:"), middle) + 6;
        x = labelledBox(arrival, x, y, text("Fecha:"), 24) + 6;
        labelledBoxTo(arrival, x, y, text("Hora:"), w);
        y = conditionRows(arrival, y + kRowStep, w, labels);
        y = counters(arrival, y);
        x = partsBox(arrival, 0, y, {text("Combustible utilizado:"), GLO::UNIVOL.get()}, 22) + 6;
        x = partsBox(arrival, x, y, {text("Distancia recorrida:"), GLO::UNIDISTAN.get()}, 22) + 6;
        labelledBoxTo(arrival, x, y, text("Hrs. de travesía:"), w);
        y = tanks(arrival, y + kRowStep);
        labelledBoxTo(arrival, 0, y, text("Notas:"), w, 14);
        arrival.setHeight(y + 16);
    }

private:
    // Shared by the departure and arrival bands, so the readings at both ends are asked for alike.
    // The unit of distance is the middle part of the first label.
    static qreal counters(ui::Band& b, qreal y)
    {
        const qreal x = partsBox(b, 0, y, {text("Valor del cuenta"), GLO::UNIDISTAN.get(), text(":")}, 30) + 10;
        labelledBox(b, x, y, text("Valor del cuenta horas:"), 30);
        return y + kRowStep;
    }
};

// The crew list and clearance form, with the boat's particulars in its header.
class CrewListSheet : public Worksheet {
public:
    CrewListSheet()
        : Worksheet(QStringLiteral("PlanilladeRol"), text("ROL / DESPACHO DE EMBARCACIONES DEPORTIVAS"), Frame::None)
    {
        // takeBoat reads TIP::DESCRIPCION, which comes through this join on the boat's type;
        // without it the description would not follow the boat.
        view().addJoin(TIPBARCO, TIP::PORCODINTERNO, {&BAR::TIPO});
        const qreal w = width();
        ui::Band& h = header();
        const qreal right = w * 0.68;
        qreal y = 9;
        const qreal step = 6.5;
        // Writes one particular on the current row: label, value over a line, and the unit, if
        // any, up against end. y is captured by reference, so each call uses the row reached by
        // the steps below. Without a unit its width is 0 and the line runs on to end - 1.
        const auto particular = [&](qreal x, qreal end, const char* name, const db::Field& value,
                                    const QString& picture, const QString& unit = {}) {
            const qreal after = label(h, x, y, text(name), 5) + 1.5;
            const qreal unitWidth = unit.isEmpty() ? 0 : labelFont().width(unit) + 1;
            h.field(after, y + (5 - ui::ReportFont::sized(9).lineHeight()) / 2, end - after - unitWidth - 1, value,
                    picture)
                .font(ui::ReportFont::sized(9));
            h.line(after, y + 5, end - unitWidth - 1, y + 5).pen(0.1);
            if (!unit.isEmpty())
                label(h, end - unitWidth, y, unit, 5);
        };
        // Text goes on the left, measures on the right. The type, material and other fields
        // declared below are still empty here: takeBoat is virtual and can reach this class only
        // once the constructor has ended.
        particular(0, right - 6, "Nombre de la embarcación:", name_, QString());
        particular(right, w, "Calado:", draft_, QStringLiteral("@n7.2b"), GLO::UNIDLONG.get());
        y += step;
        particular(0, right - 6, "Matrícula:", registration_, QString());
        particular(right, w, "Eslora:", length_, QStringLiteral("@n7.2b"), GLO::UNIDLONG.get());
        y += step;
        particular(0, right - 6, "Amarras:", club_, QString());
        particular(right, w, "Manga:", beam_, QStringLiteral("@n7.2b"), GLO::UNIDLONG.get());
        y += step;
        particular(0, right - 6, "Propietario:", owner_, QString());
        particular(right, w, "Puntal:", depth_, QStringLiteral("@n7.2b"), GLO::UNIDLONG.get());
        y += step;
        particular(0, right - 6, "Tipo de embarcación:", type_, QString());
        particular(right, w, "Tonelaje:", tonnage_, QStringLiteral("@n10.2b"), text("Tons."));
        y += step;
        particular(0, right * 0.5, "Material:", material_, QString());
        particular(right * 0.5 + 4, right - 6, "Bandera:", flag_, QString());
        y += step;
        particular(0, right - 6, "Color:", colours_, QString());
        y += step + 2;

        qreal x = labelledBox(h, 0, y, text("Fecha:"), 26) + 8;
        x = labelledBox(h, x, y, text("Hora:"), 18) + 8;
        labelledBox(h, x, y, text("Nro. de Rol:"), 24);
        y += kRowStep + 1;
        const qreal third = w / 3;
        label(h, 0, y, text("Equipo de radio VHF:      SI   /    NO"), 5);
        label(h, third, y, text("Equipo de GPS:      SI   /    NO"), 5);
        label(h, 2 * third, y, text("Equipo de Radar:      SI   /    NO"), 5);
        y += 7;
        // These lines are rows of underscores, so their length follows the font, not the measures
        // of the sheet.
        const QString rule(38, QLatin1Char('_'));
        label(h, 0, y, text("Certificado de elementos para la zona:"), 5);
        label(h, right, y, text("Vencimiento:"), 5);
        y += 5;
        label(h, 0, y, rule, 5);
        label(h, right, y, QString(22, QLatin1Char('_')), 5);
        h.setHeight(y + 8);

        ui::Band& b = addSection(0);
        const qreal middle = w * 0.56;
        y = 0;
        labelledBoxTo(b, 0, y, text("Puerto de embarque:"), middle);
        labelledBoxTo(b, middle + 3, y, text("Destino:"), w);
        estimatedReturn(b, y + kRowStep);
        y += 2 * kRowStep;
        const qreal half = (w - 4) / 2;
        label(b, 0, y, text("Itinerario ida:"), 4);
        label(b, half + 4, y, text("Itinerario vuelta:"), 4);
        b.box(0, y + 4.5, half, 22);
        b.box(half + 4, y + 4.5, half, 22);
        y += 29;
        heading(b, y, text("Tripulación y acompañantes"));
        y += 6;
        struct Column {
            const char* heading;
            qreal x;
            qreal width;
        };
        // Headings and boxes are both drawn from this table, so a column is changed in one place.
        // Each starts 1 after the end of the one before (0 + 50, then 51), and the address takes
        // what is left of the width beyond 128.
        const Column columns[] = {{"Apellido y Nombre", 0, 50},
                                  {"Puesto", 51, 24},
                                  {"Nacionalidad", 76, 24},
                                  {"Documento", 101, 26},
                                  {"Domicilio", 128, w - 128}};
        for (const Column& c : columns)
            columnHeading(b, c.x, y, c.width, {text(c.heading)});
        y += 4.5;
        // Ten people, as on the voyage sheet: boxes 6.5 high every 7.5, 75 in all.
        for (int row = 0; row < 10; ++row) {
            for (const Column& c : columns)
                b.box(c.x, y, c.width, 6.5);
            y += 7.5;
        }
        y += 2;
        x = label(b, 0, y, text("Firma del patrón/timonel:")) + 1;
        label(b, x, y, QString(30, QLatin1Char('_')));
        x = label(b, right - 10, y, text("Título habilitante:")) + 1;
        label(b, x, y, QString(20, QLatin1Char('_')));
        y += kRowStep;
        x = labelledBox(b, 0, y, text("Despachado fecha"), 26) + 4;
        x = labelledBox(b, x, y, text("Hora"), 16) + 14;
        x = labelledBox(b, x, y, text("Zarpado fecha"), 26) + 4;
        labelledBox(b, x, y, text("Hora"), 16);
        y += kRowStep + 2;
        b.box(0, y, w, 26);
        label(b, 2, y + 1, text("Firma y sello de la autoridad naval"), 4);
        b.setHeight(y + 27);
    }

protected:
    void takeBoat() override
    {
        // The values are copied into the sheet's own fields, so clearing them for a blank form
        // leaves the boat's record as it was. The boat and its type must already be the current
        // records.
        type_ = TIP::DESCRIPCION;
        material_ = BAR::MATERIAL;
        flag_ = BAR::BANDERA;
        colours_ = BAR::COLORES;
        draft_ = BAR::CALADO;
        length_ = BAR::ESLORA;
        beam_ = BAR::MANGA;
        depth_ = BAR::PUNTAL;
        tonnage_ = BAR::DESPLAZAMIENTO;
        // A blank form has taken the boat's values too by now, so all nine are cleared. A new
        // particular needs a place in this list as well as an assignment above, or a blank form
        // would still show it.
        if (!blank())
            return;
        for (db::Field* f : std::initializer_list<db::Field*>{&type_, &material_, &flag_, &colours_, &draft_,
                                                              &length_, &beam_, &depth_, &tonnage_})
            f->clear();
    }

private:
    db::String type_{50};
    db::String material_{40};
    db::String flag_{30};
    db::String colours_{40};
    db::Decimal draft_{3, 2};
    db::Decimal length_{3, 2};
    db::Decimal beam_{3, 2};
    db::Decimal depth_{3, 2};
    db::Decimal tonnage_{5, 2};
};

} // namespace

// The sheet classes can't be named outside this file, so each is reached through its procedure,
// whose name is also the one its constructor hands to Worksheet.
void PlanilladeTravesia() { works::printSheet<VoyageSheet>(); }
void PlanilladeRol() { works::printSheet<CrewListSheet>(); }

KELN_PROCEDURE(PlanilladeTravesia)
KELN_PROCEDURE(PlanilladeRol)

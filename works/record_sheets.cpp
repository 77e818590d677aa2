// The sheets of one record each, to copy into the program later: a maintenance
// task, a place, a crew member, a logbook note and the expenses.
#include "worksheet.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

namespace {

using namespace works::sheet;
using works::Worksheet;

// Four blocks of one task each.
class TaskSheet : public Worksheet {
public:
    // The block is laid out once, with fixed offsets, and the section repeats it. The rows are
    // kRowStep apart, and everything must end above the rule at 60.
    TaskSheet() : Worksheet(QStringLiteral("PlanilladeTarea"), text("FICHA DE TAREA DE MANTENIMIENTO"))
    {
        const qreal w = width();
        ui::Band& b = addSection(62, 4);
        labelledBoxTo(b, 0, 0, text("Tarea:"), w);
        labelledBoxTo(b, 0, kRowStep, text("Realizada sobre:"), w);
        // The x returned, plus a gap of 6, is where the next label starts, so a longer label or a
        // wider box pushes the rest of the row to the right.
        qreal x = labelledBox(b, 0, 2 * kRowStep, text("Fecha:"), 26) + 6;
        x = labelledBox(b, x, 2 * kRowStep, text("Cuenta Hrs.:"), 26) + 6;
        labelledBoxTo(b, x, 2 * kRowStep, text("Cuenta Kms./Millas:"), w);
        labelledBoxTo(b, 0, 3 * kRowStep, text("Responsable:"), w * 0.66);
        labelledBoxTo(b, w * 0.66 + 4, 3 * kRowStep, text("Costo:"), w);
        const qreal top = 4 * kRowStep + 1;
        // Three columns with two gaps of 2 between them fill the width exactly: for a width of 190
        // each is 62 wide, and they start at 0, 64 and 128.
        const qreal third = (w - 4) / 3;
        const QStringList headings{text("Observaciones:"), text("Mano de obra"), text("Repuestos utilizados")};
        for (int i = 0; i < 3; ++i) {
            const qreal left = i * (third + 2);
            label(b, left, top, headings[i], 4);
            // The box starts 4.5 under the top of its label and ends 21.5 under `top`; a taller
            // one must still clear the rule at 60.
            b.box(left, top + 4.5, third, 17);
        }
        // The rule parts one block from the next, 2 above the end of the 62 high band.
        b.line(0, 60, w, 60).pen(0.1);
    }
};

// A place to register: its kind, where it lies and what it offers.
class PlaceSheet : public Worksheet {
public:
    // Two sections are filled from the top down with `y` as the running position. Each step adds
    // the height of what was just placed, so moving a line means moving its increment with it.
    PlaceSheet() : Worksheet(QStringLiteral("PlanilladeUbicaciones"), text("FICHA DE REGISTRACIÓN DE UBICACIÓN"))
    {
        const qreal w = width();
        // The height is not known yet: the band starts at 0 and is given its real height from `y`
        // once its last row is placed.
        ui::Band& where = addSection(0);
        qreal y = 0;
        labelledBoxTo(where, 0, y, text("Ubicación:"), w);
        y += kRowStep + 1;
        label(where, 0, y, text("Tipo de ubicación"));
        const QStringList kinds{text("Puerto"), text("Club Náutico"), text("Embarcadero"), text("Isla"),
                                text("Playa"), text("Pesquero"), text("Peligro aislado"), text("Banco de arena"),
                                text("Punto de interés"), text("Otros")};
        // Five marks to a row, 31 apart: the eighth kind (i = 7) falls in column 2 of the second
        // row, at x = 94 and 7 lower than the first row.
        for (int i = 0; i < kinds.size(); ++i)
            checkMark(where, 32 + (i % 5) * 31, y + (i / 5) * 7, kinds[i]);
        // Room for the two rows that ten kinds take, and 2 more. An eleventh kind would start a
        // third row and need a larger step here.
        y += 2 * 7 + 2;
        labelledBoxTo(where, 0, y, text("Sobre el:"), w);
        y += kRowStep;
        labelledBoxTo(where, 0, y, text("Provincia:"), w * 0.55);
        labelledBoxTo(where, w * 0.55 + 4, y, text("País:"), w);
        y += kRowStep + 1;
        heading(where, y, text("Coordenadas:"));
        y += 5;
        const qreal boxes = 32;
        const char* const units[] = {"Grados", "Minutos", "Segundos"};
        // The headings use the same x as the boxes below them, 32, 48 and 64; each is 14 wide,
        // which leaves a gap of 2.
        for (int i = 0; i < 3; ++i)
            columnHeading(where, boxes + i * 16, y, 14, {text(units[i])});
        y += 4;
        // Draws one coordinate row and moves `y` past it. It captures `y` by reference, so the
        // order of the two calls is the order on the sheet.
        const auto position = [&](const char* name, const QString& one, const QString& other) {
            label(where, 4, y, text(name));
            for (int i = 0; i < 3; ++i)
                where.box(boxes + i * 16, y, 14, kBoxHeight);
            // The marks start 4 past the slot of the third box, at 32 + 48 + 4 = 84.
            checkMarks(where, boxes + 3 * 16 + 4, y, {one, other}, 6);
            y += kRowStep;
        };
        position("Longitud:", text("Este"), text("Oeste"));
        position("Latitud:", text("Norte"), text("Sur"));
        labelledBox(where, 0, y, text("Código en el GPS:"), 40);
        y += kRowStep + 1;
        heading(where, y, text("Servicios disponibles:"));
        y += 5;
        const QStringList services{text("Amarras"), text("Agua corriente"), text("Energía eléctrica"),
                                   text("Víveres"), text("Nafta"), text("Gas Oil"), text("Serv. Mecánico"),
                                   text("Recolección de residuos")};
        // Four marks to a row, 45 apart: the sixth service (i = 5) falls in column 1 of the second
        // row, at x = 49.
        for (int i = 0; i < services.size(); ++i)
            checkMark(where, 4 + (i % 4) * 45, y + (i / 4) * 7, services[i]);
        // Two rows of 7 for the eight services and 2 to spare, which also closes the section; a
        // ninth service needs another 7.
        y += 2 * 7 + 2;
        where.setHeight(y);

        // A band has its own origin, so `y` starts again at 0 for the second section.
        ui::Band& contact = addSection(0);
        y = 0;
        for (const char* name : {"Canales de VHF:", "Teléfonos:", "Contacto:"}) {
            labelledBoxTo(contact, 0, y, text(name), w);
            y += kRowStep;
        }
        label(contact, 0, y, text("Características:"), 4);
        contact.box(0, y + 4.5, w, 28);
        // The label and box take 4.5 + 28 = 32.5, so a step of 35 leaves 2.5 before the notes.
        y += 35;
        label(contact, 0, y, text("Notas:"), 4);
        contact.box(0, y + 4.5, w, 36);
        // The notes end at 4.5 + 36 = 40.5 under `y`, inside the 42 added here.
        contact.setHeight(y + 42);
    }
};

// Two crew members, to be entered into the crew pool.
class CrewSheet : public Worksheet {
public:
    CrewSheet() : Worksheet(QStringLiteral("PlanilladeTripulantes"), text("FORMULARIO DE TRIPULANTES"))
    {
        const qreal w = width();
        // The split rows share this edge: the left box runs to `half` and the right label starts 4
        // after it, which keeps the right-hand fields aligned down the form.
        const qreal half = w * 0.55;
        ui::Band& b = addSection(0, 2);
        qreal y = 0;
        labelledBoxTo(b, 0, y, text("Apellido y Nombres:"), w);
        y += kRowStep;
        labelledBoxTo(b, 0, y, text("Domicilio:"), w);
        y += kRowStep;
        labelledBoxTo(b, 0, y, text("Localidad:"), half);
        labelledBoxTo(b, half + 4, y, text("Provincia:"), w);
        y += kRowStep;
        labelledBox(b, 0, y, text("Código Postal:"), 24);
        labelledBoxTo(b, half + 4, y, text("País:"), w);
        y += kRowStep;
        labelledBoxTo(b, 0, y, text("Teléfonos:"), w);
        y += kRowStep;
        labelledBoxTo(b, 0, y, text("Ocupación:"), half);
        labelledBoxTo(b, half + 4, y, text("e-mail:"), w);
        y += kRowStep;
        labelledBoxTo(b, 0, y, text("Nro. de Documento:"), half);
        labelledBoxTo(b, half + 4, y, text("Nro. de Pasaporte:"), w);
        y += kRowStep;
        qreal x = labelledBox(b, 0, y, text("Fecha de nacimiento:"), 26) + 6;
        x = labelledBox(b, x, y, text("Sexo:"), 14) + 6;
        labelledBoxTo(b, x, y, text("Nacionalidad:"), w);
        y += kRowStep;
        labelledBoxTo(b, 0, y, text("Habilitación náutica y fecha de vto.:"), w);
        y += kRowStep;
        label(b, 0, y, text("Comentarios:"), 4);
        b.box(0, y + 4.5, w, 22);
        // The comments end at 4.5 + 22 = 26.5, so the rule is drawn 2.5 below the box.
        y += 29;
        b.line(0, y, w, y).pen(0.1);
        // The 4 under the rule keep the second form's first row clear of it.
        b.setHeight(y + 4);
    }
};

// A note of the logbook with the measures of the moment.
class LogbookSheet : public Worksheet {
public:
    // The date and hour go into the header and the rest into a section below it. The unit labels
    // are read from the GLO values while the sheet is built.
    LogbookSheet() : Worksheet(QStringLiteral("PlanilladeBitacora"), text("NOTAS DE BITÁCORA"))
    {
        const qreal w = width();
        ui::Band& h = header();
        // The header already has a height when this constructor runs. The new row starts at that
        // height, and the header is then enlarged to hold it.
        const qreal top = h.height();
        const qreal x = labelledBox(h, 0, top, text("Fecha:"), 26) + 8;
        labelledBox(h, x, top, text("Hora:"), 18);
        h.setHeight(top + kRowStep + 2);

        ui::Band& b = addSection(0);
        qreal y = 0;
        labelledBoxTo(b, 0, y, text("Lugar:"), w);
        y += kRowStep;
        label(b, 0, y, text("Notas:"), 4);
        b.box(0, y + 4.5, w, 100);
        y += 108;
        heading(b, y, text("Mediciones del momento"));
        y += 6;
        // The rows answer the `y` at which the counters' line goes, so that line follows however
        // much the conditions take up.
        y = conditionRows(b, y, w,
                          {.temperature = {text("Temperatura en "), GLO::UNITEMP.get(), text(":")},
                           .pressure = {text("Presión en"), GLO::UNIPRE.get(), text(":")},
                           .speed = {text("Velocidad en ("), GLO::UNIVELOC.get(), text("):")}});
        const qreal after = labelledBox(b, 0, y, text("Valor del cuenta Hrs.:"), 30) + 8;
        labelledBox(b, after, y, text("Valor del cuenta Kms./Millas:"), 30);
        b.setHeight(y + kRowStep);
    }
};

// Expenses: the column headings in the header, one row of boxes under them.
class ExpensesSheet : public Worksheet {
public:
    // The headings in the header and the boxes in the section are placed separately but share
    // their x and widths, so a column must be changed in both. The widths and two gaps of 2 add up
    // to the full width: 28 + 2 + (w - 62) + 2 + 30 = w.
    ExpensesSheet() : Worksheet(QStringLiteral("PlanilladeCargadeGastos"), text("PLANILLA DE GASTOS "))
    {
        const qreal w = width();
        ui::Band& h = header();
        const qreal top = h.height();
        columnHeading(h, 0, top, 28, {text("Fecha")});
        columnHeading(h, 30, top, w - 62, {text("Concepto")});
        columnHeading(h, w - 30, top, 30, {text("Importe")});
        h.setHeight(top + 5);

        ui::Band& b = addSection(kRowStep);
        b.box(0, 0, 28, kBoxHeight);
        b.box(30, 0, w - 62, kBoxHeight);
        b.box(w - 30, 0, 30, kBoxHeight);
    }
};

} // namespace

// The sheet copies window calls these procedures by name, as text, so a new name here must also go
// into its table.
void PlanilladeTarea() { works::printSheet<TaskSheet>(); }
void PlanilladeUbicaciones() { works::printSheet<PlaceSheet>(); }
void PlanilladeTripulantes() { works::printSheet<CrewSheet>(); }
void PlanilladeBitacora() { works::printSheet<LogbookSheet>(); }
void PlanilladeCargadeGastos() { works::printSheet<ExpensesSheet>(); }

KELN_PROCEDURE(PlanilladeTarea)
KELN_PROCEDURE(PlanilladeUbicaciones)
KELN_PROCEDURE(PlanilladeTripulantes)
KELN_PROCEDURE(PlanilladeBitacora)
KELN_PROCEDURE(PlanilladeCargadeGastos)

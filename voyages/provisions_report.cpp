// "Consumos realizados x navegante": the provisions of the voyage in the
// VIAJESCAB buffer, grouped by the crew member responsible (by id: two people of
// one name are two groups), each group with its total and the voyage's total at
// the end. The heading names the voyage's own boat, whichever boat is current.
#include "voyage_panel.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_process.h"

namespace {

using Font = ui::ReportFont;

// Where the columns start, in millimetres from the margin.
constexpr qreal kDescriptionX = 4;
// The amount column runs from 140 to 180 mm. The description starts at 4 mm and is 120 mm wide, so
// it ends at 124 and leaves 16 mm clear before the amounts.
constexpr qreal kAmountX = 140;
constexpr qreal kAmountWidth = 40;

// Must be built while the voyage is still in the VIAJESCAB buffer: the constructor copies what the
// page heading prints into members before the run reads a row. The heading's callbacks read those
// members alone, so later pages don't depend on what the buffers hold by then.
class ProvisionsReport : public ui::ReportProcess {
public:
    ProvisionsReport()
        : ReportProcess(QStringLiteral("ProvisionesxTravesia"), GASTOS,
                        QStringLiteral("Consumos realizados x navegante")),
          groupHeader_(report().addBand(7)), detail_(report().addBand(5)), groupFooter_(report().addBand(8)),
          end_(report().addBand(10))
    {
        // The voyage, date and time have to be set before departurePlace() is called below,
        // because it builds its starting key from them.
        voyage_ = VCB::CODIDENTVIAJE.get();
        date_ = VCB::FECHA.get();
        time_ = VCB::HORA.get();
        description_ = VCB::DESCRIPCION.get().trimmed();
        readBoat(VCB::CODIDENT.get());
        departure_ = voyages::placeName(departurePlace());

        // Groups break where the crew member's id changes from one row to the next, so the rows
        // must come sorted by crew member within the voyage; otherwise one person would print as
        // several groups.
        view().setOrder(&GSA::PORVIAJEYTRIPU);
        view().addEquals(GSA::CODIDENTVIAJE, voyage_);
        // Brings in the crew member's row for each provision, which is where the group header
        // takes the name from.
        view().addJoin(TRIPULANTES, TRI::PORCODIGO, {&GSA::CODIDENTTRIPU});

        ui::Report& r = report();
        layOutHeader();
        layOutFooter();
        ui::GroupBreak& byPerson = r.addBreak([] { return QString::number(GSA::CODIDENTTRIPU.get()); });
        byPerson.header = &groupHeader_;
        byPerson.footer = &groupFooter_;

        const Font label = Font::sized(9, true);
        const QString by = QStringLiteral("Gastos realizados por:");
        // The name starts 2 mm after the prompt as measured in its own font: a prompt 38 mm wide
        // puts the name at 40.
        const qreal nameX = label.width(by) + 2;
        groupHeader_.text(0, 1.5, nameX, by).font(label);
        groupHeader_.field(nameX, 1.5, 100, TRI::APEYNOMBRE, QStringLiteral("@s30")).font(label);

        detail_.setFont(Font::sized(9));
        detail_.field(kDescriptionX, 0.5, 120, GSA::DESCRIPCION, QStringLiteral("@s50"));
        detail_.field(kAmountX, 0.5, kAmountWidth, GSA::PRECIO, QStringLiteral("@n-15.2"));

        groupFooter_.setFont(Font::sized(9));
        // The rule above the group's total runs from 150 to 180 mm, ending flush with the amounts.
        groupFooter_.line(kAmountX + 10, 0.5, kAmountX + kAmountWidth, 0.5).pen(0.2);
        groupFooter_.text(60, 1.5, 80, QStringLiteral("Total ........................................."));
        groupFooter_.sum(kAmountX, 1.5, kAmountWidth, GSA::PRECIO, QStringLiteral("@n-15.2"));

        end_.line(0, 1, r.width(), 1).pen(0.3);
        end_.text(60, 3, 80, QStringLiteral("Total gastado en la travesía:")).font(label);
        end_.sum(kAmountX, 3, kAmountWidth, GSA::PRECIO, QStringLiteral("@n-15.2")).font(label);
    }

protected:
    // Nothing is filtered here: the range on the voyage set in the constructor has already chosen
    // the rows, and each one handed in becomes a detail line.
    bool takeRecord() override
    {
        report().detail(detail_);
        return true;
    }

    void endOfReport() override { report().finish(&end_); }

private:
    // Copies the boat's texts into members because the BARCOS buffer is put back on return. A
    // registration of "AB" and number "123" gives "AB - 123".
    void readBoat(qint64 boat)
    {
        const db::KeptFile kept(Access::BARCOS);
        BARCOS.clear();
        BAR::CODIDENT = boat;
        // An id of 0 or less is not looked up at all. In that case, or when the fetch fails, the
        // buffer is cleared so that the name prints blank and the registration is just the dash.
        if (boat <= 0 || Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
            BARCOS.clear();
        boatName_ = BAR::NOMBRE.get().trimmed();
        registration_ = BAR::REGISTRO.get().trimmed() + QStringLiteral(" - ") + BAR::NROREGISTRO.get().trimmed();
    }

    // The departure place of the first leg found from the voyage's own date and
    // time onward.
    qint64 departurePlace() const
    {
        // Positions on the voyage's own moment with place 0, then reads one row forward. For a
        // voyage starting at 08:00 with legs at 07:00 and 08:00 that day, the 08:00 leg is the one
        // found.
        const db::KeptFile kept(Access::VIAJESTRA);
        VIAJESTRA.clear();
        VIA::CODIDENTVIAJE = voyage_.get();
        VIA::FECHAPARTIDA = date_.get();
        VIA::HORAPARTIDA = time_.get();
        VIA::CODLUGPARTIDA = 0;
        Access::VIAJESTRA.SetKeyFrom(VIA::PORVIAJE);
        // When the voyage has no leg from that moment on, the next row may belong to another
        // voyage, so the voyage is checked before the place is used; 0 then stands for no place.
        if (Access::VIAJESTRA.TryNext() != sys::Benign || VIA::CODIDENTVIAJE.get() != voyage_.get())
            return 0;
        return VIA::CODLUGPARTIDA.get();
    }

    void layOutHeader()
    {
        ui::Report& r = report();
        const qreal width = r.width();
        ui::Band& h = r.pageHeader();
        h.text(0, 0, width, QStringLiteral("Consumos realizados x navegante")).font(Font::sized(13, true)).centred();
        const Font label = Font::sized(9, true);
        const Font value = Font::sized(9);
        // each value a little after its label, as wide as the label prints
        const auto labelled = [&](qreal x, qreal y, const QString& text) {
            h.text(x, y, label.width(text) + 1, text).font(label);
            // Gives back where the value starts: a label 25 mm wide at x = 3 gets a box of 26 mm,
            // and its value starts at 30.
            return x + label.width(text) + 2;
        };
        qreal x = labelled(0, 9, QStringLiteral("Embarcación:"));
        // The width is whatever remains up to 100 mm, so a long boat name stops 10 mm short of the
        // next label at 110.
        h.value(x, 9, 100 - x, [this] { return boatName_; }).font(value);
        x = labelled(110, 9, QStringLiteral("Registro:"));
        h.value(x, 9, width - x, [this] { return registration_; }).font(value);

        // The box spans 15 to 28 mm and encloses the two lines of text at 16.5 and 22; their last
        // values stop 2 mm inside its right edge.
        h.box(0, 15, width, 13).pen(0.3);
        x = labelled(3, 16.5, QStringLiteral("Fecha:"));
        h.field(x, 16.5, 22, date_, QStringLiteral("@d06")).font(value).left();
        x = labelled(45, 16.5, QStringLiteral("Hora:"));
        h.field(x, 16.5, 14, time_, QStringLiteral("@T01")).font(value).left();
        x = labelled(75, 16.5, QStringLiteral("Lugar de embarque:"));
        h.value(x, 16.5, width - x - 2, [this] { return departure_; }).font(value);
        x = labelled(3, 22, QStringLiteral("Travesía:"));
        h.value(x, 22, width - x - 2, [this] { return description_; }).font(value);

        const Font heading = Font::sized(9, true);
        h.text(kDescriptionX, 31, 80, QStringLiteral("Descripción del gasto")).font(heading);
        h.text(kAmountX, 31, kAmountWidth, QStringLiteral("Importe ")).font(heading).right();
        h.line(0, 35.5, width, 35.5).pen(0.3);
        // Leaves 1.5 mm between the rule at 35.5 and the first band below.
        h.setHeight(37);
    }

    void layOutFooter()
    {
        ui::Report& r = report();
        const qreal width = r.width();
        ui::Band& f = r.pageFooter();
        f.setHeight(8);
        f.line(0, 1, width, 1).pen(0.3);
        f.text(0, 2, 80, QStringLiteral("Dalmora - Bitácora electrónica")).font(Font::sized(7, false, true));
        f.pageNumber(width - 40, 2, 40, QStringLiteral("@pPágina <<<#p")).font(Font::sized(7)).right();
    }

    ui::Band& groupHeader_;
    ui::Band& detail_;
    ui::Band& groupFooter_;
    ui::Band& end_;
    // A member and not a local of the constructor, since the view's range compares against it
    // during the run.
    db::Long voyage_;
    db::Date date_;
    db::Time time_;
    QString description_;
    QString boatName_;
    QString registration_;   // LOC:REGISTRO
    QString departure_;
};

} // namespace

// The rows pass through their buffers as they are read: the caller finds them as
// it left them.
void ProvisionesxTravesia()
{
    // Declared before the report and so destroyed after it: both buffers are put back only once
    // the report has finished with them.
    const db::KeptFile rows(Access::GASTOS);
    const db::KeptFile people(Access::TRIPULANTES);
    ProvisionsReport report;
    report.run();
}

KELN_PROCEDURE(ProvisionesxTravesia)

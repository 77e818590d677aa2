// "Registros de consumos": for each voyage its legs with the time under way,
// distance, fuel, engine time, speed and fuel rates, then the voyage's totals with
// its expenses per crew member; for a period or a chosen set, the totals of every
// voyage printed. The single voyage's form adds its embarkation, notes, crew with
// ages and one line per expense.
#include "chosen_voyages.h"
#include "share_report.h"
#include "voyage_measure.h"

#include "voyages/crew_on_board.h"
#include "voyages/official_crew_list.h"
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report.h"

#include <algorithm>

namespace stats {
namespace {

using Font = ui::ReportFont;
using voyages::Moment;

struct CrewRow {
    QString name, nationality, document, sex, position, licence;
    int age = 0;
};

struct ExpenseRow {
    QString person, description;
    db::Dec price;
};

// The crew of a voyage in level and position order, with their ages on its date.
QList<CrewRow> crewOfVoyage(qint32 voyage, qint32 voyageDate)
{
    QList<CrewRow> rows;
    const db::KeptFile keptPeople(Access::TRIPULANTES);
    for (const voyages::CrewMember& m : voyages::voyageCrew(voyage)) {
        CrewRow row;
        row.position = db::clipped(m.positionName);
        row.licence = db::clipped(m.licence);
        TRIPULANTES.clear();
        TRI::CODIDENTTRIPU = m.person;
        if (Access::TRIPULANTES.TryFetch(TRI::PORCODIGO) == sys::Benign) {
            row.name = db::clipped(TRI::APEYNOMBRE.get());
            row.nationality = db::clipped(TRI::NACIONALIDAD.get());
            row.document = shownNumber("@n11b", TRI::NRODNI.get());
            row.sex = TRI::SEXO.get();
            row.age = voyages::ageOn(qint32(TRI::FECNAC.get()), voyageDate);
        }
        rows.append(row);
    }
    return rows;
}

QString personName(qint64 person)
{
    if (person <= 0)
        return {};
    const db::KeptFile kept(Access::TRIPULANTES);
    TRIPULANTES.clear();
    TRI::CODIDENTTRIPU = person;
    return Access::TRIPULANTES.TryFetch(TRI::PORCODIGO) == sys::Benign ? db::clipped(TRI::APEYNOMBRE.get())
                                                                        : QString();
}

QList<ExpenseRow> expensesOfVoyage(qint32 voyage)
{
    QList<ExpenseRow> rows;
    const db::KeptFile kept(Access::GASTOS);
    GASTOS.clear();
    GSA::CODIDENTVIAJE = voyage;
    Access::GASTOS.SetKeyFrom(GSA::PORVIAJEYTRIPU);
    while (Access::GASTOS.TryNext() == sys::Benign && GSA::CODIDENTVIAJE.get() == voyage)
        rows.append({personName(GSA::CODIDENTTRIPU.get()), db::clipped(GSA::DESCRIPCION.get()), GSA::PRECIO.get()});
    return rows;
}

// The figures a line prints: a leg's (blank until it arrives), a voyage's or the
// period's (legs not arrived add nothing).
struct Figures {
    QString hours, distance, fuel, engine, speed, fuelPerHour, distancePerFuel;
};

class ConsumptionReport final : public VoyagesReport {
public:
    ConsumptionReport(const QString& procedure, VoyagesOf source)
        : VoyagesReport(procedure, source, QStringLiteral("Registros de consumos")), single_(source == VoyagesOf::OneVoyage)
    {
        setLandscape(report());
        width_ = report().width();
        layOutHeader();
        if (single_)
            layOutSingle();
        else
            layOutSections();
        addProductFooter(report());
    }

private:

    // The columns of the figures, from the right of the leg's text.
    enum Column { Rol, Hours, Distance, Fuel, Engine, Speed, FuelPerHour, DistancePerFuel, Expenses, PerMember, Count };
    // The period's lines end with the two expense columns, the single voyage's with
    // the distance per fuel. Each column as wide as the largest figure it prints
    // (the figures' largest values: tst_printed_figures), from the right.
    qreal columnWidth(int column) const
    {
        // the largest figure of each column: a rol; hours, engine hours and the
        // quotients of five digits; a distance, fuel and expenses at the largest
        // their fields hold
        static constexpr const char* kWidest[Count] = {"99999999",   "99999.59",    "9999999.99",
                                                       "99999999.90", "99999.59",    "99999.99",
                                                       "99999.99",   "99999.99",    "999999999.99",
                                                       "999999999.99"};
        if (single_ && column > DistancePerFuel)
            return 0;
        return figureColumnWidth(Font::sized(8, true), kWidest[column], single_ ? 18 : 14);
    }
    qreal x(int column) const
    {
        qreal at = width_;
        for (int c = single_ ? DistancePerFuel : PerMember; c >= column; --c)
            at -= columnWidth(c);
        return at;
    }

    void layOutHeader()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        ui::Band& h = r.pageHeader();
        h.setFont(Font::sized(8));
        h.text(0, 0, w, r.title()).font(Font::sized(13, true)).centred();
        h.text(0, 8, 20, QStringLiteral("Embarcación:"));
        h.value(20, 8, 70, [this] { return pageBoat().name; }).bold();
        h.text(95, 8, 15, QStringLiteral("Registro:"));
        h.value(110, 8, 55, [this] { return pageBoat().registration; }).bold();
        h.text(170, 8, 14, QStringLiteral("Bandera:"));
        h.value(184, 8, 35, [this] { return pageBoat().flag; }).bold();
        h.text(0, 13, 27, QStringLiteral("Club de Amarras:"));
        h.value(27, 13, 68, [this] { return pageBoat().club; }).bold();
        qreal top = 19;
        if (source() == VoyagesOf::Period) {
            h.text(0, top, 13, QStringLiteral("Período:"));
            h.text(13, top, 18, shownDate("@d06", from())).bold();
            h.text(32, top, 5, QStringLiteral("al"));
            h.text(37, top, 18, shownDate("@d06", to())).bold();
            top += 5;
        } else if (source() == VoyagesOf::ChosenSet) {
            h.text(0, top, w, chosenTitle().left(100)).bold();
            top += 5;
        }
        if (!single_) {
            const QString dist = db::clipped(GLO::UNIDISTAN.get()), vol = db::clipped(GLO::UNIVOL.get());
            h.line(0, top + 1, w, top + 1).pen(0.2);
            const qreal a = top + 2, b = top + 6;
            h.text(0, a, 100, QStringLiteral("Detalle de singladuras")).bold();
            const auto head = [&](int c, const QString& up, const QString& down) {
                h.text(x(c), a, columnWidth(c), up).right().font(Font::sized(7, true));
                h.text(x(c), b, columnWidth(c), down).right().font(Font::sized(7, true));
            };
            head(Rol, QStringLiteral("Nro. Rol"), QString());
            head(Hours, QStringLiteral("Hrs."), QString());
            head(Distance, QString(), dist);
            head(Fuel, QStringLiteral("Comb."), vol);
            head(Engine, QStringLiteral("Hrs."), QStringLiteral("motor"));
            head(Speed, QStringLiteral("Vel."), QString());
            head(FuelPerHour, vol, QStringLiteral("/hora"));
            head(DistancePerFuel, dist + QStringLiteral(" / ") + vol, QString());
            head(Expenses, QStringLiteral("Gastos"), QStringLiteral("Totales"));
            head(PerMember, QStringLiteral("Gastos"), QStringLiteral("/ Trip."));
            h.line(0, b + 5, w, b + 5).pen(0.2);
            top = b + 6;
        }
        h.setHeight(top + 1);
    }

    // The figures of a line, each under its column.
    void figuresAt(ui::Band& band, qreal y, const Figures* f, bool bold = false)
    {
        const auto col = [&](int c, QString Figures::*member) {
            band.value(x(c), y, columnWidth(c), [f, member] { return f->*member; }).right().bold(bold);
        };
        col(Hours, &Figures::hours);
        col(Distance, &Figures::distance);
        col(Fuel, &Figures::fuel);
        col(Engine, &Figures::engine);
        col(Speed, &Figures::speed);
        col(FuelPerHour, &Figures::fuelPerHour);
        col(DistancePerFuel, &Figures::distancePerFuel);
    }

    void layOutSections()
    {
        ui::Report& r = report();
        voyageHead_ = &r.addBand(6);
        voyageHead_->setKeepWithNext();
        voyageHead_->setFont(Font::sized(8));
        voyageHead_->text(0, 1, 14, QStringLiteral("Travesía:"));
        // the voyage's moment just before the column of the rol, whatever the paper
        const qreal timeAt = x(Rol) - 9;
        voyageHead_->value(14, 1, timeAt - 31, [this] { return voyage_.description; }).bold();
        // the voyage's departure: its first leg's
        voyageHead_->value(timeAt - 17, 1, 17, [this] { return shownDate("@d06", measure_.start.date); });
        voyageHead_->value(timeAt, 1, 9, [this] { return shownTime("@T01", measure_.start.time); });
        voyageHead_->text(x(Hours) + 4, 1, 20, QStringLiteral("Tripulantes:"));
        voyageHead_->value(x(Hours) + 24, 1, 8, [this] { return shownNumber("@n2", measure_.crew); }).bold();
        voyageHead_->value(x(Rol), 1, columnWidth(Rol), [this] { return firstRol_; }).right();

        legLine_ = &r.addBand(4);
        legLine_->setFont(Font::sized(7));
        legLine_->value(3, 0, x(Rol) - 4, [this] { return legText_; }).wrap();
        legLine_->value(x(Rol), 0, columnWidth(Rol), [this] { return legRol_; }).right();
        figuresAt(*legLine_, 0, &leg_);

        voyageTotals_ = &r.addBand(6);
        voyageTotals_->setKeepWithPrevious();
        voyageTotals_->setFont(Font::sized(7.5));
        voyageTotals_->line(x(Hours), 0.5, x(Count), 0.5).pen(0.2);
        figuresAt(*voyageTotals_, 1, &voyageFigures_, true);
        // under the legs' texts: what a voyage without a leg arrived is, in words
        voyageTotals_->value(3, 1, x(Rol) - 4, [this] { return voyageNote_; }).bold();
        voyageTotals_->value(x(Expenses), 1, columnWidth(Expenses), [this] { return shownNumber("@n9.2b", measure_.expenses); }).right().bold();
        voyageTotals_->value(x(PerMember), 1, columnWidth(PerMember), [this] { return shownNumber("@n7.2b", measure_.expensesPerMember()); })
            .right()
            .bold();

        spacer_ = &r.addBand(3);

        closing_ = &r.addBand(9);
        closing_->setKeepWithPrevious();
        closing_->setFont(Font::sized(8));
        closing_->line(0, 1, r.width(), 1).pen(0.3);
        closing_->text(0, 2.5, 60, QStringLiteral("Totales del período:")).bold();
        figuresAt(*closing_, 2.5, &periodFigures_, true);
        closing_->value(x(Expenses), 2.5, columnWidth(Expenses), [this] { return shownNumber("@n9.2b", totals_.expenses); }).right().bold();
        closing_->value(x(PerMember), 2.5, columnWidth(PerMember), [this] { return shownNumber("@n7.2", totals_.expensesPerMember()); })
            .right()
            .bold();
    }

    static Figures legFigures(const LegMeasure& m)
    {
        Figures f;
        // a leg still under way has no figures yet, whatever the leg before it had
        if (m.arrived) {
            f.distance = shownNumber("@n7.2", m.figures.distance);
            f.fuel = shownNumber("@n7.2b", m.figures.fuel);
            f.hours = shownNumber("@n6.2b", m.figures.hoursUnderWay());
            f.engine = shownNumber("@n6.2b", m.figures.engineHours());
            f.speed = shownNumber("@n6.2b", m.figures.speed());
            f.fuelPerHour = shownNumber("@n6.2b", m.figures.fuelPerHour());
            f.distancePerFuel = shownNumber("@n6.2b", m.figures.distancePerFuel());
        }
        return f;
    }

    static Figures sumFigures(const LegSums& s, const char* hours, const char* distance, const char* fuel,
                              const char* speed, const char* rates)
    {
        return {shownNumber(hours, s.hoursUnderWay()), shownNumber(distance, s.distance), shownNumber(fuel, s.fuel),
                shownNumber(hours, s.engineHours()),   shownNumber(speed, s.speed()),   shownNumber(rates, s.fuelPerHour()),
                shownNumber(rates, s.distancePerFuel())};
    }

    // "El 10/5/2005 a las 22:00 de Tigre al 11/5/2005 a las 2:30 en Colonia", from
    // the leg's departure. A leg that has not arrived has no arrival to print: it
    // names where it was bound and says it was not sailed, or that it is being
    // sailed ("El 20/6/2005 a las 10:00 de Colonia a Carmelo (no navegada)").
    QString legText(const LegRecord& leg, const LegMeasure& measure)
    {
        QString text = QStringLiteral("El ") + shownDate("@d6", measure.start.date) + QStringLiteral(" a las ") +
                       shownTime("@T1", measure.start.time) + QStringLiteral(" de");
        if (leg.key.place != 0)
            text += QLatin1Char(' ') + placeName(leg.key.place);
        if (!measure.arrived) {
            if (leg.destination != 0)
                text += QStringLiteral(" a ") + placeName(leg.destination);
            return text + QLatin1Char(' ') + legNotArrivedWords(leg, measure);
        }
        if (leg.destination != 0)
            text += QStringLiteral(" al ") + shownDate("@d6", leg.arrival.date) + QStringLiteral(" a las ") +
                    shownTime("@T1", leg.arrival.time) + QStringLiteral(" en ") +
                    placeName(leg.destination);
        return text;
    }

    // The voyage's totals, or, while none of its legs has arrived, what it is: it
    // has no figure to add up (no line of a lone 0.00 of speed).
    void voyageTotals(const char* hours, const char* distance, const char* fuel, const char* rates)
    {
        voyageFigures_ = voyageSailed(measure_) ? sumFigures(measure_.all, hours, distance, fuel, "@n6.2", rates)
                                                : Figures{};
        voyageNote_ = voyageNotSailedWords(records_, measure_);
    }

    void printVoyage(const VoyageHeader& voyage) override
    {
        voyage_ = voyage;
        records_ = readVoyageRecords(voyage.voyage, {voyage.date, voyage.time});
        measure_ = measureVoyage(records_);
        totals_.add(measure_);
        // the rol number as every printout shows it, in the single voyage's form too
        firstRol_ = records_.legs.isEmpty() ? QString() : shownRol(records_.legs.first().rolNumber);
        if (single_) {
            printSingle();
            return;
        }
        ui::Report& r = report();
        const auto showLeg = [this](qsizetype i) {
            legText_ = legText(records_.legs.at(i), measure_.legs.at(i));
            legRol_ = shownRol(records_.legs.at(i).rolNumber);
            leg_ = legFigures(measure_.legs.at(i));
        };
        voyageTotals("@n7.2b", "@n8.2b", "@n8.2b", "@n6.2b");
        // the last leg and the totals wait for what follows them; so does the
        // heading of a voyage of one leg or none, which goes with them
        headingHeld_ = records_.legs.size() < 2;
        if (!headingHeld_) {
            // the heading never ends a page without the voyage's first line
            showLeg(0);
            beginVoyage(r.heightOf(*voyageHead_) + r.heightOf(*legLine_));
            r.print(*voyageHead_);
            for (qsizetype i = 0; i + 1 < records_.legs.size(); ++i) {
                showLeg(i);
                r.detail(*legLine_);
            }
        }
        if (!records_.legs.isEmpty())
            showLeg(records_.legs.size() - 1);
        voyageEndHeld_ = true;
    }

    // The voyage's last leg and its totals, held back until the report knows what
    // follows: they stand on one page (with the voyage's heading where it has no
    // other leg), and the period's totals after the last voyage stand with them,
    // never alone on a page of their own.
    void printVoyageEnd(const QList<ui::Band*>& after)
    {
        if (!voyageEndHeld_)
            return;
        voyageEndHeld_ = false;
        ui::Report& r = report();
        QList<ui::Band*> together;
        if (headingHeld_)
            together << voyageHead_;
        if (!records_.legs.isEmpty())
            together << legLine_;
        together << voyageTotals_ << after;
        if (headingHeld_) {
            qreal height = 0;
            for (ui::Band* band : std::as_const(together))
                height += r.heightOf(*band);
            beginVoyage(height);
            r.print(*voyageHead_);
        } else {
            keepTogether(r, together);
        }
        if (!records_.legs.isEmpty())
            r.detail(*legLine_);
        r.print(*voyageTotals_);
        if (source() == VoyagesOf::Period)
            r.print(*spacer_);
    }

    void closeVoyage() override
    {
        if (!single_)
            printVoyageEnd({});
    }

    void printClosing() override
    {
        if (single_)
            return;
        // legs none of which has arrived have no figure to add up
        periodFigures_ = totals_.sailed ? sumFigures(totals_.all, "@n8.2b", "@n8.2b", "@n9.2b", "@n6.2", "@n6.2")
                                        : Figures{};
        printVoyageEnd({spacer_, closing_});
        if (source() == VoyagesOf::ChosenSet)
            report().print(*spacer_);
        report().print(*closing_);
    }

    // The single voyage's form.
    void layOutSingle()
    {
        ui::Report& r = report();
        const qreal w = r.width();
        singleHead_ = &r.addBand(12);
        singleHead_->setKeepWithNext();
        ui::Band& v = *singleHead_;
        v.setFont(Font::sized(8));
        v.text(0, 1, 11, QStringLiteral("Fecha:"));
        v.value(11, 1, 20, [this] { return shownDate("@d06", measure_.start.date); }).bold();
        v.text(33, 1, 9, QStringLiteral("Hora:"));
        v.value(42, 1, 12, [this] { return shownTime("@T01", measure_.start.time); }).bold();
        v.text(58, 1, 14, QStringLiteral("Travesía:"));
        v.value(72, 1, 100, [this] { return voyage_.description; }).bold();
        v.text(0, 6, 30, QStringLiteral("Lugar de embarque:"));
        v.value(30, 6, 90, [this] { return embarkation_; }).bold();
        v.text(125, 6, 20, QStringLiteral("Nro. de Rol:"));
        v.value(145, 6, 20, [this] { return firstRol_; }).bold();

        notes_ = &r.addBand(6);
        notes_->setKeepTogether(false);
        notes_->setFont(Font::sized(8));
        notes_->text(0, 0, w, QStringLiteral("Notas registradas al momento del embarque")).bold();
        notes_->value(0, 4.5, w, [this] { return voyage_.note; }).wrap();

        struct Col {
            const char* heading;
            qreal x, width;
        };
        static constexpr Col kCrew[] = {{"Apellido y Nombre", 0, 55},  {"Nacionalidad", 56, 30}, {"Documento", 87, 22},
                                        {"Sexo", 110, 9},              {"Cargo", 120, 32},       {"Habilitación", 153, 100},
                                        {"Edad", 255, 10}};
        crewHead_ = &r.addBand(11);
        crewHead_->setKeepWithNext();
        crewHead_->text(0, 1, w, QStringLiteral("Nómina de la Tripulación")).font(Font::sized(10, true));
        for (const Col& c : kCrew) {
            ui::BandItem& heading = crewHead_->text(c.x, 6, c.width, QString::fromUtf8(c.heading)).font(Font::sized(8, true));
            if (&c == &kCrew[6])   // the age, a number
                heading.right();
        }
        crewHead_->line(0, 10.5, w, 10.5).pen(0.2);
        crewLine_ = &r.addBand(4);
        crewLine_->setFont(Font::sized(7.5));
        const auto crewCol = [this](int c, QString CrewRow::*member) {
            crewLine_->value(kCrew[c].x, 0, kCrew[c].width, [this, member] { return crewRow_.*member; });
        };
        crewCol(0, &CrewRow::name);
        crewCol(1, &CrewRow::nationality);
        crewCol(2, &CrewRow::document);
        crewCol(3, &CrewRow::sex);
        crewCol(4, &CrewRow::position);
        crewCol(5, &CrewRow::licence);
        crewLine_->value(kCrew[6].x, 0, kCrew[6].width, [this] { return shownNumber("@n3b", crewRow_.age); }).right();

        // the legs: departure, arrival, then the figures' columns
        const QString dist = db::clipped(GLO::UNIDISTAN.get()), vol = db::clipped(GLO::UNIVOL.get());
        legsHead_ = &r.addBand(16);
        legsHead_->setKeepWithNext();
        ui::Band& l = *legsHead_;
        l.setFont(Font::sized(7, true));
        l.text(0, 2, 60, QStringLiteral("Singladuras")).font(Font::sized(10, true));
        l.text(0, 7, 60, QStringLiteral("Datos del embarque"));
        for (const qreal at : {0.0, 62.0}) {
            l.text(at, 11, 16, QStringLiteral("Fecha"));
            l.text(at + 16, 11, 10, QStringLiteral("Hora"));
            l.text(at + 27, 11, 30, QStringLiteral("Lugar"));
        }
        const auto head = [&](int c, const QString& up, const QString& down) {
            l.text(x(c), 7, columnWidth(c), up).right();
            l.text(x(c), 11, columnWidth(c), down).right();
        };
        head(Rol, QStringLiteral("Nro. Rol"), QString());
        head(Hours, QStringLiteral("Hrs. de"), QStringLiteral("Travesía"));
        head(Distance, QStringLiteral("Recorridos"), dist);
        head(Fuel, QStringLiteral("Consumo de"), QStringLiteral("combustible"));
        head(Engine, QStringLiteral("Hrs. de"), QStringLiteral("uso motor"));
        head(Speed, QStringLiteral("Vel. Prom."), QString());
        head(FuelPerHour, QStringLiteral("Combustible"), QStringLiteral("x hora"));
        head(DistancePerFuel, QStringLiteral("Consumo"), QStringLiteral("x ") + vol);
        l.line(0, 15.5, w, 15.5).pen(0.2);

        // a leg's departure, then its arrival and figures; a leg not arrived has
        // neither, and says what it is where its arrival would be, before the place
        // it was bound for (its row keeps a leg's columns, those it has not blank)
        const auto layOutLeg = [this](ui::Band& s, bool arrived) {
            s.setFont(Font::sized(7));
            s.value(0, 0, 16, [this] { return shownDate("@d06b", legStart_.date); });
            s.value(16, 0, 10, [this] { return shownTime("@T01b", legStart_.time); });
            s.value(27, 0, 34, [this] { return departure_; });
            if (arrived) {
                s.value(62, 0, 16, [this] { return shownDate("@d06b", legArrival_.date); });
                s.value(78, 0, 10, [this] { return shownTime("@T01b", legArrival_.time); });
            } else {
                s.value(62, 0, 27, [this] { return legWords_; });
                s.value(89, 0, 0, [] { return QString(); });
            }
            s.value(89, 0, 34, [this] { return destination_; });
            s.value(x(Rol), 0, columnWidth(Rol), [this] { return legRol_; }).right();
            figuresAt(s, 0, &leg_);
        };
        singleLeg_ = &r.addBand(4);
        layOutLeg(*singleLeg_, true);
        singleLegNotArrived_ = &r.addBand(4);
        layOutLeg(*singleLegNotArrived_, false);

        singleTotals_ = &r.addBand(16);
        singleTotals_->setKeepWithPrevious();
        ui::Band& t = *singleTotals_;
        t.setFont(Font::sized(7.5));
        t.line(x(Hours), 0.5, x(DistancePerFuel + 1), 0.5).pen(0.2);
        t.text(x(Rol) - 20, 1, 20 + columnWidth(Rol), QStringLiteral("Totales:")).bold();
        figuresAt(t, 1, &voyageFigures_, true);
        t.value(0, 1, x(Rol) - 21, [this] { return voyageNote_; }).bold();
        t.text(0, 7, w, QStringLiteral("Gastos realizados")).font(Font::sized(10, true));
        t.text(0, 12, 55, QStringLiteral("Tripulante")).bold();
        t.text(56, 12, 100, QStringLiteral("Descripción del gasto")).bold();
        t.text(157, 12, 25, QStringLiteral("Importe")).bold().right();
        t.line(0, 15.5, w, 15.5).pen(0.2);

        expenseLine_ = &r.addBand(4);
        expenseLine_->setFont(Font::sized(7.5));
        expenseLine_->value(0, 0, 55, [this] { return expense_.person; });
        expenseLine_->value(56, 0, 100, [this] { return expense_.description; });
        expenseLine_->value(157, 0, 25, [this] { return shownNumber("@n11.2b", expense_.price); }).right();

        expenseTotals_ = &r.addBand(6);
        expenseTotals_->setKeepWithPrevious();
        expenseTotals_->setFont(Font::sized(8, true));
        expenseTotals_->line(157, 0.5, 182, 0.5).pen(0.2);
        expenseTotals_->text(100, 1, 20, QStringLiteral("Total:"));
        expenseTotals_->value(157, 1, 25, [this] { return shownNumber("@n11.2", measure_.expenses); }).right();
        expenseTotals_->text(184, 1, 27, QStringLiteral("Por tripulante:"));
        expenseTotals_->value(211, 1, 28, [this] { return shownNumber("@n7.2b", measure_.expensesPerMember()); }).right();
        spacer_ = &r.addBand(3);
    }

    void printSingle()
    {
        ui::Report& r = report();
        embarkation_.clear();
        if (!records_.legs.isEmpty()) {
            const LegRecord& first = records_.legs.first();
            if (first.key.date == voyage_.date && first.key.time == voyage_.time)
                embarkation_ = placeName(first.key.place);
        }
        r.print(*singleHead_);
        if (!voyage_.note.trimmed().isEmpty())
            r.print(*notes_);
        // a voyage without crew has no list of it to head
        const QList<CrewRow> crew = crewOfVoyage(voyage_.voyage, voyage_.date);
        if (!crew.isEmpty()) {
            TableRows crewRows(r, *crewHead_);
            for (const CrewRow& row : crew) {
                crewRow_ = row;
                crewRows.row(*crewLine_);
            }
        }
        TableRows legRows(r, *legsHead_);
        if (records_.legs.isEmpty())
            r.print(*legsHead_);
        for (qsizetype i = 0; i < records_.legs.size(); ++i) {
            const LegRecord& leg = records_.legs.at(i);
            legStart_ = measure_.legs.at(i).start;
            legArrival_ = leg.arrival;
            departure_ = placeName(leg.key.place);
            destination_ = placeName(leg.destination);
            legWords_ = legNotArrivedWords(leg, measure_.legs.at(i));
            legRol_ = shownRol(leg.rolNumber);
            leg_ = legFigures(measure_.legs.at(i));
            ui::Band& row = measure_.legs.at(i).arrived ? *singleLeg_ : *singleLegNotArrived_;
            legRows.row(row, i + 1 == records_.legs.size() ? QList<ui::Band*>{singleTotals_} : QList<ui::Band*>{});
        }
        voyageTotals("@n8.2b", "@n10.2b", "@n9.2b", "@n6.2b");
        r.print(*singleTotals_);
        for (const ExpenseRow& row : expensesOfVoyage(voyage_.voyage)) {
            expense_ = row;
            r.detail(*expenseLine_);
        }
        if (measure_.expensesPerMember() > db::Dec(0))
            r.print(*expenseTotals_);
        r.print(*spacer_);
    }

    bool single_;
    bool voyageEndHeld_ = false;
    bool headingHeld_ = false;
    qreal width_ = 0;
    VoyageHeader voyage_;
    VoyageRecords records_;
    VoyageMeasure measure_;
    MeasureTotals totals_;
    QString firstRol_, legText_, legRol_, voyageNote_;
    Figures leg_, voyageFigures_, periodFigures_;
    // the single voyage's
    QString embarkation_, departure_, destination_, legWords_;
    Moment legStart_, legArrival_;
    CrewRow crewRow_;
    ExpenseRow expense_;

    ui::Band* voyageHead_ = nullptr;
    ui::Band* legLine_ = nullptr;
    ui::Band* voyageTotals_ = nullptr;
    ui::Band* spacer_ = nullptr;
    ui::Band* closing_ = nullptr;
    ui::Band* singleHead_ = nullptr;
    ui::Band* notes_ = nullptr;
    ui::Band* crewHead_ = nullptr;
    ui::Band* crewLine_ = nullptr;
    ui::Band* legsHead_ = nullptr;
    ui::Band* singleLeg_ = nullptr;
    ui::Band* singleLegNotArrived_ = nullptr;
    ui::Band* singleTotals_ = nullptr;
    ui::Band* expenseLine_ = nullptr;
    ui::Band* expenseTotals_ = nullptr;
};

void printConsumption(const char* procedure, VoyagesOf source)
{
    ConsumptionReport report(QString::fromLatin1(procedure), source);
    GLOBALRESPONSE = report.print();
}

} // namespace
} // namespace stats

void ImprimirEstadTravC() { stats::printConsumption("ImprimirEstadTravC", stats::VoyagesOf::Period); }
void ImprimirEstadTrav() { stats::printConsumption("ImprimirEstadTrav", stats::VoyagesOf::OneVoyage); }
void ListTravSeldeEstadTravC() { stats::printConsumption("ListTravSeldeEstadTravC", stats::VoyagesOf::ChosenSet); }

KELN_PROCEDURE(ImprimirEstadTravC)
KELN_PROCEDURE(ImprimirEstadTrav)
KELN_PROCEDURE(ListTravSeldeEstadTravC)

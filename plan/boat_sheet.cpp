// The data sheet of the current boat: its registration, purchase, hull, measures,
// comforts and propulsion, every engine in service with its legs in service; then
// the listings of its secondary engines, accessories, equipment and inventory, so
// that one command prints the boat's complete documentation.
#include "boat_sheet_texts.h"

#include "boats/current_boat.h"
#include "boats/mooring_club.h"
#include "boats/register_listing.h"
#include "data/dictionary.h"
#include "platform/ui/picture.h"
#include "platform/ui/process.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_process.h"

namespace {

constexpr qreal kRow = 4.5;          // millimetres from one row to the next
constexpr qreal kRightColumn = 95;   // where the second column of a section begins

ui::ReportFont font(qreal points, bool bold = false, bool italic = false)
{
    return ui::ReportFont::sized(points, bold, italic);
}

// A value as its picture shows it, without the picture's padding: for values that
// run on within a sentence.
QString shown(const db::Field& field, const QString& picture = {})
{
    return ui::Picture(picture.isEmpty() ? field.picture() : picture).format(field).trimmed();
}

// A unit label and the blank after it; nothing when the label is blank.
QString unitAfter(const db::Field& unit)
{
    const QString u = unit.text().trimmed();
    return u.isEmpty() ? QString() : u + QLatin1Char(' ');
}

// A value followed by its unit; nothing at all for a value shown blank.
QString withUnit(const QString& value, const QString& unit)
{
    return value.isEmpty() ? QString() : (value + QLatin1Char(' ') + unit).trimmed();
}

// Lays out one band of the sheet row by row: a label in the regular font and its
// value in bold right after it; section headings on a grey strip.
class Rows {
public:
    Rows(ui::Band& band, qreal width, qreal indent = 0) : band_(band), width_(width), indent_(indent)
    {
        band_.setFont(font(8));
    }

    // A section's title (and the title of its second column) on a grey strip.
    void heading(const QString& text, const QString& right = {})
    {
        band_.box(indent_, y_ + 1, width_ - indent_, 5).filled().pen(0.1);
        band_.text(indent_ + 1, y_ + 1.6, width_ / 2, text).font(font(9, true));
        if (!right.isEmpty())
            band_.text(kRightColumn + 1, y_ + 1.6, width_ / 2, right).font(font(9, true));
        y_ += 7.5;
    }
    // A thin rule across the band between two sections without a title.
    void rule()
    {
        band_.line(indent_, y_ + 0.5, width_, y_ + 0.5).pen(0.1);
        y_ += 2;
    }
    void subheading(const QString& text)
    {
        band_.text(indent_, y_, width_ - indent_, text).font(font(8.5, true, true));
        band_.line(indent_, y_ + kRow - 0.3, indent_ + font(8.5, true, true).width(text), y_ + kRow - 0.3).pen(0.1);
        y_ += kRow + 0.5;
    }
    // A label at x (after the band's indent); answers where its value begins.
    qreal label(qreal x, const QString& text)
    {
        const qreal at = indent_ + x;
        band_.text(at, y_, font(8).width(text) + 1, text);
        return at + font(8).width(text) + 1.5;
    }
    void field(qreal x, const QString& text, const db::Field& f, const QString& picture, qreal width)
    {
        const qreal at = label(x, text);
        // numbers too run on from their label, as in a sentence
        band_.field(at, y_, width, f, picture).bold().left();
    }
    void value(qreal x, const QString& text, qreal width, std::function<QString()> v)
    {
        const qreal at = text.isEmpty() ? indent_ + x : label(x, text);
        band_.value(at, y_, width, std::move(v)).bold();
    }
    // A check mark: a small box, crossed when the flag is 'X', with its caption.
    void check(qreal x, const QString& caption, const db::Field& flag)
    {
        const qreal at = indent_ + x;
        band_.box(at, y_ + 0.4, 3, 3).pen(0.2);
        band_.value(at, y_, 3, [&flag] { return flag.text().trimmed().toUpper() == QLatin1String("X")
                                                   ? QStringLiteral("X") : QString(); })
            .bold()
            .centred();
        band_.text(at + 4.5, y_, font(8).width(caption) + 1, caption);
    }
    void next(qreal rows = 1) { y_ += rows * kRow; }
    // The band ends below its last row, with a little space before the next.
    void finish() { band_.setHeight(y_ + 1.5); }

private:
    ui::Band& band_;
    qreal width_;
    qreal indent_;
    qreal y_ = 0;
};

class BoatSheet : public ui::ReportProcess {
public:
    BoatSheet()
        : ReportProcess(QStringLiteral("ListadodelBarco"), BARCOS, QStringLiteral("Ficha de la embarcación")),
          identity_(report().addBand(0)), purchase_(report().addBand(0)), safety_(report().addBand(0)),
          hull_(report().addBand(0)), measures_(report().addBand(0)), sail_(report().addBand(0)),
          comforts_(report().addBand(0)), propulsion_(report().addBand(0)), engine_(report().addBand(0)),
          leg_(report().addBand(0))
    {
        db::View& v = view();
        v.setOrder(&BAR::PORCODINTERNO);
        v.addEquals(BAR::CODIDENT, GLO::NROINTERNO);
        v.addJoin(TIPBARCO, TIP::PORCODINTERNO, {&BAR::TIPO});
        setUserText(QString());

        ui::Report& r = report();
        const qreal w = r.width();
        ui::Band& header = r.pageHeader();
        header.setHeight(12);
        header.text(0, 0, w, QStringLiteral("Ficha de la embarcación")).font(font(14, true)).centred();
        header.line(0, 8, w, 8).pen(0.3);
        ui::Band& footer = r.pageFooter();
        footer.setHeight(11);
        footer.line(0, 0, w, 0).pen(0.3);
        footer.pageNumber(w - 40, 1.5, 40, QStringLiteral("@pHoja <<<#p")).font(font(8));
        footer.text(0, 6, w, QString::fromUtf8(boats::RegisterListing::kClosingLine))
            .font(font(7, false, true))
            .centred();

        layOutBoat(w);
        layOutEngine(w);
        layOutLeg(w);
    }

protected:
    bool takeRecord() override
    {
        composeBoat();
        for (ui::Band* b : {&identity_, &purchase_, &safety_, &hull_, &measures_})
            report().print(*b);
        if (!SUPVELICA.get().isEmpty())
            report().print(sail_);
        report().print(comforts_);
        report().print(propulsion_);
        printEngines(qint32(BAR::CODIDENT.get()));
        return true;
    }

private:
    void composeBoat()
    {
        REGISTRO = plan::registrationText(BAR::REGISTRO.get(), BAR::NROREGISTRO.get());
        CLUB = boats::mooringClub();
        COMANDO = plan::commandText(BAR::DOBLECOMAND.get());
        ESTADO = plan::purchaseConditionText(BAR::ESTADOCPRA.get());
        SUPVELICA = plan::sailAreaText(BAR::SUPVELICA.get(), GLO::UNIDLONG.get());
        PROPULSION = plan::propulsionText(BAR::TIPOMOTOR.get());
        // a boat bought new had no use then, whatever its record says
        const bool isNew = plan::boughtNew(BAR::ESTADOCPRA.get());
        HORASINICIO = isNew ? db::Dec() : BAR::HORASINICIO.get();
        KMINICIO = isNew ? db::Dec() : BAR::KMINICIO.get();
    }

    // The boat's engines in service by number, each with its legs in service.
    void printEngines(qint32 boat)
    {
        const db::KeptFile keptEngine(Access::MOTORES);
        const db::KeptFile keptLeg(Access::PATAS);
        MOTORES.clear();
        MOT::CODIDENT = boat;
        MOT::NROMOTOR = 0;
        Access::MOTORES.SetKeyFrom(MOT::PORBARCO);
        while (Access::MOTORES.TryNext() == sys::Benign && MOT::CODIDENT == boat) {
            if (MOT::FECBAJA != 0)
                continue;
            COMBUSTIBLE = plan::fuelText(MOT::TIPOCOMB.get());
            report().print(engine_);
            const qint32 engine = qint32(MOT::CODIDENTMOT.get());
            PATAS.clear();
            PAT::CODIDENTMOT = engine;
            Access::PATAS.SetKeyFrom(PAT::PORMOTOR);
            while (Access::PATAS.TryNext() == sys::Benign && PAT::CODIDENTMOT == engine)
                if (PAT::FECBAJA == 0)
                    report().print(leg_);
        }
    }

    void layOutBoat(qreal w)
    {
        const qreal half = kRightColumn - 4;
        Rows id(identity_, w);
        id.field(0, QStringLiteral("Tipo:"), TIP::DESCRIPCION, QStringLiteral("@s50"), half - 12);
        id.field(kRightColumn, QStringLiteral("Registro:"), REGISTRO, QStringLiteral("@s33"), 70);
        id.next();
        id.field(0, QStringLiteral("Nombre:"), GLO::NOMBRE, QStringLiteral("@s30"), half - 14);
        id.field(kRightColumn, QStringLiteral("Bandera:"), BAR::BANDERA, QStringLiteral("@s30"), 70);
        id.next();
        id.field(0, QStringLiteral("Propietario:"), BAR::PROPIETARIO, QStringLiteral("@s30"), half - 18);
        id.next();
        // the club's place's name, up to 50 characters, on a row of its own
        id.field(0, QStringLiteral("Club de amarras:"), CLUB, QStringLiteral("@s50"), w - 30);
        id.next();
        id.finish();

        const QString distance = GLO::UNIDISTAN.get().trimmed();
        Rows buy(purchase_, w);
        buy.rule();
        buy.field(0, QStringLiteral("Fecha de compra:"), BAR::FECCOMPRA, QStringLiteral("@d06b"), 20);
        buy.field(kRightColumn, QStringLiteral("Valor de compra:"), BAR::PRECIOCPRA, QStringLiteral("@n13.2b"), 24);
        buy.next();
        buy.value(0, QString(), 40, [] { return QStringLiteral("Estado al comprarlo:"); });
        buy.field(34, QStringLiteral("Condición:"), ESTADO, QStringLiteral("@s10"), 14);
        buy.value(kRightColumn, QString(), 45,
                  [this] { return withUnit(shown(HORASINICIO, QStringLiteral("@n10.2")), QStringLiteral("hrs. de uso")); });
        buy.value(kRightColumn + 45, QString(), 45,
                  [this, distance] { return withUnit(shown(KMINICIO, QStringLiteral("@n11.2")), distance); });
        buy.next();
        buy.value(0, QString(), 40, [] { return QStringLiteral("Estado actual:"); });
        buy.value(kRightColumn, QString(), 45,
                  [] { return withUnit(shown(BAR::HSACTUAL, QStringLiteral("@n10.2b")), QStringLiteral("hrs. de uso")); });
        buy.value(kRightColumn + 45, QString(), 45,
                  [distance] { return withUnit(shown(BAR::KMACTUALES, QStringLiteral("@n13.2b")), distance); });
        buy.next();
        buy.finish();

        Rows safe(safety_, w);
        safe.rule();
        safe.check(0, QStringLiteral("Tiene GPS"), BAR::GPS);
        safe.check(28, QStringLiteral("Tiene Radar"), BAR::RADAR);
        safe.check(58, QStringLiteral("Tiene VHF"), BAR::VHF);
        safe.field(kRightColumn, QStringLiteral("Elementos de seguridad para:"), BAR::ELEMSEGU, QStringLiteral("@s30"), 48);
        safe.next();
        safe.field(kRightColumn, QStringLiteral("Vto.:"), BAR::VTOELESEG, QStringLiteral("@d06"), 20);
        safe.next();
        safe.finish();

        Rows hull(hull_, w);
        hull.heading(QStringLiteral("Datos del casco"), QStringLiteral("Características"));
        hull.field(0, QStringLiteral("Astillero:"), BAR::ASTILLERO, QStringLiteral("@s30"), half - 16);
        hull.field(kRightColumn, QStringLiteral("Material:"), BAR::MATERIAL, QStringLiteral("@s40"), 75);
        hull.next();
        hull.field(0, QStringLiteral("Marca:"), BAR::MARCA, QStringLiteral("@s20"), half - 12);
        hull.field(kRightColumn, QStringLiteral("Colores:"), BAR::COLORES, QStringLiteral("@s40"), 75);
        hull.next();
        hull.field(0, QStringLiteral("Modelo:"), BAR::MODELO, QStringLiteral("@s20"), half - 12);
        hull.next();
        hull.field(0, QStringLiteral("Año:"), BAR::FECFABRIC, QStringLiteral("@n04b"), 10);
        hull.next();
        hull.finish();

        const QString length = GLO::UNIDLONG.get().trimmed();
        const auto measure = [length](const db::Field& f) {
            return [&f, length] { return withUnit(shown(f), length); };
        };
        Rows size(measures_, w);
        size.heading(QStringLiteral("Medidas"));
        size.value(0, QStringLiteral("Eslora:"), 30, measure(BAR::ESLORA));
        size.value(62, QStringLiteral("Manga:"), 30, measure(BAR::MANGA));
        size.value(124, QStringLiteral("Puntal:"), 30, measure(BAR::PUNTAL));
        size.next();
        size.value(0, QStringLiteral("Altura:"), 30, measure(BAR::ALTURA));
        size.value(62, QStringLiteral("Calado:"), 30, measure(BAR::CALADO));
        size.value(124, QStringLiteral("Desplaz."), 40,
                   [] { return withUnit(shown(BAR::DESPLAZAMIENTO, QStringLiteral("@n9.2b")), QStringLiteral("Tons.")); });
        size.next();
        size.finish();
        Rows sail(sail_, w);
        sail.value(0, QString(), 80, [this] { return SUPVELICA.get(); });
        sail.next();
        sail.finish();

        const QString volume = GLO::UNIVOL.get().trimmed();
        Rows comfort(comforts_, w);
        comfort.heading(QStringLiteral("Comodidades"));
        comfort.field(0, QStringLiteral("Camarotes:"), BAR::CAMAROTES, QStringLiteral("@n02b"), 8);
        comfort.field(62, QStringLiteral("Camas:"), BAR::CAMAS, QStringLiteral("@n02b"), 8);
        comfort.field(124, QStringLiteral("Baños:"), BAR::BANOS, QStringLiteral("@n02b"), 8);
        comfort.next();
        comfort.value(0, QStringLiteral("Capacidad de alamacenaje de agua potable:"), 30,
                      [volume] { return withUnit(shown(BAR::CAPAGUA), volume); });
        comfort.field(124, QStringLiteral("Comando:"), COMANDO, QStringLiteral("@s6"), 15);
        comfort.next();
        comfort.finish();

        Rows engines(propulsion_, w);
        engines.heading(QStringLiteral("Motorización"));
        engines.field(0, QStringLiteral("Propulsión principal"), PROPULSION, QStringLiteral("@s20"), 30);
        engines.field(62, QStringLiteral("Motores:"), BAR::CANMOTORES, QStringLiteral("@n1.0b"), 5);
        engines.value(124, QStringLiteral("Capacidad de combustible:"), 25,
                      [volume] { return withUnit(shown(BAR::CAPCOMBUS), volume); });
        engines.next(1.3);
        engines.subheading(QStringLiteral("Detalle del motor"));
        engines.finish();
    }

    // What an engine or a leg was installed with and what it counts now, as
    // sentences: "01/03/2021 con 120.30 hrs. y con 15.00 kms. de uso previo".
    static QString installed(const db::Field& date, const db::Field& hours, const db::Field& distance)
    {
        // a date not recorded leaves the sentence to begin at "con"
        return (shown(date, QStringLiteral("@d06b")) + QStringLiteral(" con ") + shown(hours, QStringLiteral("@n10.2")) +
                QStringLiteral(" hrs. y con ") + shown(distance, QStringLiteral("@n11.2")) + QLatin1Char(' ') +
                unitAfter(GLO::UNIDISTAN) + QStringLiteral("de uso previo"))
            .trimmed();
    }
    static QString current(const db::Field& hours, const db::Field& distance)
    {
        return shown(hours, QStringLiteral("@n10.2")) + QStringLiteral(" hrs. ") +
            withUnit(shown(distance, QStringLiteral("@n13.2")), GLO::UNIDISTAN.get().trimmed());
    }

    // What an engine and a drive leg print alike: the fields of one or the other,
    // and the line that differs (the engine's power and fuel, the leg's propeller).
    struct Unit {
        const db::Field& number;
        const db::Field& brand;
        const db::Field& model;
        const db::Field& year;
        const char* yearPicture;
        const db::Field& serial;
        const db::Field& maker;
        const db::Field& price;
        const db::Field& installedOn;
        const db::Field& hoursAtStart;
        const db::Field& distanceAtStart;
        const db::Field& hours;
        const db::Field& distance;
        const db::Field& oil;
        const db::Field* power;      // null: none printed
        const char* besidePriceLabel;
        const db::Field& besidePrice;
    };

    static void layOutUnit(Rows& r, const Unit& u, qreal rightColumn)
    {
        r.field(0, QStringLiteral("Nro.:"), u.number, QStringLiteral("@n1.0"), 4);
        r.field(16, QStringLiteral("Marca:"), u.brand, QStringLiteral("@s20"), 34);
        r.field(66, QStringLiteral("Modelo:"), u.model, QStringLiteral("@s20"), 34);
        r.field(124, QStringLiteral("Año:"), u.year, QString::fromLatin1(u.yearPicture), 9);
        if (u.power)
            r.field(150, QStringLiteral("Hp:"), *u.power, QStringLiteral("@n6.0b"), 10);
        r.next();
        r.field(0, QStringLiteral("Nro. de serie:"), u.serial, QStringLiteral("@s30"), 50);
        r.field(rightColumn, QStringLiteral("Proveedor:"), u.maker, QStringLiteral("@s30"), 55);
        r.next();
        r.field(0, QStringLiteral("Valor de compra:"), u.price, QStringLiteral("@n15.2b"), 22);
        r.field(rightColumn, QString::fromUtf8(u.besidePriceLabel), u.besidePrice, QStringLiteral("@s30"), 55);
        r.next();
        r.value(0, QStringLiteral("Instalado el:"), 140,
                [&u = u] { return installed(u.installedOn, u.hoursAtStart, u.distanceAtStart); });
        r.next();
        r.value(0, QStringLiteral("Valores actuales:"), 140, [&u = u] { return current(u.hours, u.distance); });
        r.next();
        r.field(0, QStringLiteral("Aceite utilizado:"), u.oil, QStringLiteral("@s20"), 40);
        r.next();
        r.finish();
    }

    void layOutEngine(qreal w)
    {
        Rows e(engine_, w, 2);
        e.rule();
        layOutUnit(e, engineUnit_, kRightColumn - 2);
    }

    void layOutLeg(qreal w)
    {
        Rows l(leg_, w, 10);
        l.subheading(QStringLiteral("Datos de la pata"));
        layOutUnit(l, legUnit_, kRightColumn - 10);
    }

    ui::Band& identity_;
    ui::Band& purchase_;
    ui::Band& safety_;
    ui::Band& hull_;
    ui::Band& measures_;
    ui::Band& sail_;
    ui::Band& comforts_;
    ui::Band& propulsion_;
    ui::Band& engine_;
    ui::Band& leg_;

    // The sheet's own values (LOC:), so that nothing is computed into the boat's
    // record buffer.
    db::String REGISTRO{33};   // the registry (10), " - " and the number (20)
    db::String CLUB{50};       // the mooring club: its place's name as it is now
    db::String COMANDO{6};
    db::String ESTADO{10};
    db::String SUPVELICA{40};
    db::String COMBUSTIBLE{20};
    db::String PROPULSION{20};
    db::Decimal HORASINICIO{4, 2};   // at purchase: 0 for a boat bought new
    db::Decimal KMINICIO{5, 2};

    const Unit engineUnit_{MOT::NROMOTOR,    MOT::MARCA,      MOT::MODELO,   MOT::FECFABRIC,  "@n04b",
                           MOT::NROSERIE,    MOT::FABRICANTE, MOT::PRECIO,   MOT::FECINSTALA, MOT::HORASINICIO,
                           MOT::KMINICIO,    MOT::HSACTUAL,   MOT::KMACTUALES, MOT::ACEITE,   &MOT::HP,
                           "Combustible utilizado:", COMBUSTIBLE};
    const Unit legUnit_{PAT::NROMOTOR,  PAT::MARCA,      PAT::MODELO,  PAT::FECFABRIC,  "@n04b",
                        PAT::NROSERIE,  PAT::FABRICANTE, PAT::PRECIO,  PAT::FECINSTALA, PAT::HORASINICIO,
                        PAT::KMINICIO,  PAT::HSACTUAL,   PAT::KMACTUALES, PAT::ACEITE,  nullptr,
                        "Hélice:",      PAT::HELICE};
};

} // namespace

void ListadodelBarco()
{
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    {
        // the boat and its type stay in their buffers as they were, whatever the sheet read
        const db::KeptFile keptBoat(Access::BARCOS);
        const db::KeptFile keptType(Access::TIPBARCO);
        // without a current boat there is nothing to document: said once
        if (!boats::openOnCurrentBoat())
            return;
        BoatSheet sheet;
        sheet.run();
    }
    // The rest of the documentation follows, also when the sheet was cancelled: a
    // part the boat has nothing for is left out unsaid (the sheet printed, to the
    // printer or to a file, would otherwise end with notices that nothing was).
    const ui::EmptyPartsUnsaid partsOnly;
    for (const char* listing : {"PrintMotorSec", "PrintAccesorios", "PrintEquipamiento", "PrintInventarioAlfa"}) {
        GLOBALREQUEST = 0;
        ui::callProcedure(QString::fromLatin1(listing));
    }
}

KELN_PROCEDURE(ListadodelBarco)

// The printed lists of places: every place by name, and the places of one waterway
// by latitude, by longitude or by name. Each place prints its type, name, position,
// GPS identifier, the services it offers, its contact data, characteristics and
// notes. Contacts, telephones and VHF channels print whole: a listing that cut them
// would print a wrong channel or a telephone without its last digits.
#include "place_rules.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/error_manager.h"
#include "platform/ui/procedures.h"
#include "platform/ui/report_process.h"

#include <QLocale>
#include <QTime>
#include <functional>

namespace {

using Font = ui::ReportFont;

struct Heading {
    const char* text;
    qreal x;
};

// What the four listings share: the progress window's words, the column headings,
// the page footer, and the lines of a place. Each place prints its first line, then
// the lines that have something to say (services, contacts), its characteristics
// and notes side by side, and a rule. Every line is a band of its own, so that a
// text that takes two lines pushes what follows down instead of covering it.
class PlaceListing : public ui::ReportProcess {
public:
    PlaceListing(const QString& procedure, const QString& title)
        : ReportProcess(procedure, LUGARES, title), first_(report().addBand(0))
    {
        setProgressTitle(QStringLiteral("Progress..."));
        setCancelCaption(QStringLiteral("Cancel"));
        ui::Report& r = report();
        const qreal width = r.width();
        const QString started = QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat);
        ui::Band& footer = r.pageFooter();
        footer.setHeight(11);
        footer.text(0, 0, width, QStringLiteral("Dalmora")).font(Font::sized(7, false, true));
        footer.line(0, 4.5, width, 4.5).pen(0.3);
        footer.value(0, 5.5, 40, [this] { return QStringLiteral("Page ") + QString::number(report().pageNumber()); })
            .font(Font::sized(8));
        footer.text(width - 40, 5.5, 40, started).font(Font::sized(8)).right();
        first_.setFont(Font::sized(8));
        first_.setHeight(lineHeight());
    }

protected:
    static constexpr qreal kIndent = 26;   // where a place's second and later lines begin

    static qreal lineHeight() { return Font::sized(8).lineHeight() + 0.5; }
    // The headings under the title (the header band's height so far), and a rule.
    void addHeadings(std::initializer_list<Heading> headings)
    {
        ui::Band& header = report().pageHeader();
        const qreal y = header.height();
        for (const Heading& h : headings)
            header.text(h.x, y, 45, QString::fromUtf8(h.text)).font(Font::sized(8, true));
        header.line(0, y + 4.5, report().width(), y + 4.5).pen(0.3);
        header.setHeight(y + 6);
    }
    ui::Band& firstLine() { return first_; }
    // A further line of a place, printed only when it has something to say.
    ui::Band& addLine(std::function<bool()> shown)
    {
        ui::Band& band = report().addBand(lineHeight());
        band.setFont(Font::sized(8));
        lines_.append({&band, std::move(shown)});
        return band;
    }
    // After the lines of a subclass: the texts and the rule of every place.
    void addTextsAndRule()
    {
        const qreal half = (report().width() - kIndent) / 2;
        ui::Band& texts = addLine([] { return !LUG::CARACTERISTICAS.isEmpty() || !LUG::OBSERVACIONES.isEmpty(); });
        texts.setKeepTogether(false);
        texts.field(kIndent, 0, half - 2, LUG::CARACTERISTICAS, QString()).wrap();
        texts.field(kIndent + half, 0, half, LUG::OBSERVACIONES, QString()).wrap();
        addLine([] { return true; }).line(0, 1, report().width(), 1).pen(0.1);
    }

    // The place's own values, computed before its lines print.
    virtual void compose() = 0;

    bool takeRecord() override
    {
        compose();
        report().detail(first_);
        for (const Line& l : lines_)
            if (l.shown())
                report().print(*l.band);
        return true;
    }

    db::String type_{20};        // LOC:TIPOLUGAR
    db::String services_{70};    // LOC:SERVICIO
    db::String contact_{50};     // LOC:CONTACTO, "Contacto: " and the whole field
    db::String position_{50};    // LOC:COORD

private:
    struct Line {
        ui::Band* band;
        std::function<bool()> shown;
    };
    ui::Band& first_;
    QList<Line> lines_;
};

// "Listado de lugares relevados": every place, by name.
class AllPlacesListing : public PlaceListing {
public:
    AllPlacesListing() : PlaceListing(QStringLiteral("PrintLugares"), QStringLiteral("Listado de lugares relevados"))
    {
        db::View& v = view();
        v.setOrder(&LUG::PORNOMBRE);
        v.addJoin(RIOS, RIO::PORCODIGO, {&LUG::CODIDENTRIO});
        v.addJoin(PROVINCIAS, EST::PORCODIGO, {&LUG::CODIDPROVIN});

        const qreal width = report().width();
        ui::Band& header = report().pageHeader();
        header.text(0, 0, width, report().title()).font(Font::sized(14, true)).centred();
        header.setHeight(10);
        addHeadings({{"Tipo de lugar", 0}, {"Descripción", kIndent}, {"Ubicación", 76}, {"Posición ", 117}, {"En GPS", 167}});

        ui::Band& first = firstLine();
        first.field(0, 0, kIndent - 1, type_, QString()).wrap();
        first.field(kIndent, 0, 49, LUG::NOMBRE, QString()).wrap();
        first.field(76, 0, 40, place_, QString()).wrap();
        first.field(117, 0, 49, position_, QString()).points(7);
        first.field(167, 0, width - 167, LUG::CODIGOGPS, QString());
        ui::Band& services = addLine([this] { return !services_.isEmpty() || !vhf_.isEmpty(); });
        services.field(kIndent, 0, 90, services_, QString());
        services.field(117, 0, width - 117, vhf_, QString()).wrap();
        ui::Band& contact = addLine([this] { return !contact_.isEmpty() || !telephone_.isEmpty(); });
        contact.field(kIndent, 0, 75, contact_, QString()).wrap();
        contact.field(102, 0, width - 102, telephone_, QString()).wrap();
        addTextsAndRule();
    }

protected:
    void compose() override
    {
        const QString type = LUG::TIPOLUGAR;
        type_ = places::typeLabel(type, places::TypeLabels::PlaceListing);
        contact_.clear();
        telephone_.clear();
        vhf_.clear();
        // only clubs, ports and landing stages are called, or called on the radio
        if (places::hasServices(type)) {
            if (!LUG::CANALVHF.isEmpty())
                vhf_ = QStringLiteral("Canales VHF: ") + LUG::CANALVHF.get();
            if (!LUG::TELEFONO.isEmpty())
                telephone_ = QStringLiteral("Teléfonos: ") + LUG::TELEFONO.get();
            if (!LUG::CONTACTO.isEmpty())
                contact_ = QStringLiteral("Contacto: ") + LUG::CONTACTO.get();
        }
        position_ = places::longitudeText() + QStringLiteral(" - ") + places::latitudeText();
        place_ = RIO::NOMBRE.get() + QStringLiteral(" - ") + EST::NOMBRE.get();
        services_ = places::servicesLine();
    }

private:
    db::String telephone_{51};   // LOC:TELEFONO
    db::String vhf_{28};         // LOC:VHF
    db::String place_{83};       // LOC:RIO: the waterway and the province
};

// How a listing of one waterway orders its places.
struct RiverOrder {
    const char* procedure;
    const char* subtitle;
    db::Key* key;
};

// "Listado de lugares relevados sobre el:" a waterway: the one whose code is in the
// waterways' buffer when the listing is called. A code that names no waterway (0
// among them) has nothing to list; a waterway without places prints its heading.
class RiverListing : public PlaceListing {
public:
    explicit RiverListing(const RiverOrder& order)
        : PlaceListing(QString::fromLatin1(order.procedure), QStringLiteral("Listado de lugares relevados sobre el:"))
    {
        river_ = RIO::CODIDENTRIO;
        {
            const db::KeptFile kept(Access::RIOS);
            exists_ = !river_.isEmpty() && Access::RIOS.TryFetch(RIO::PORCODIGO) == sys::Benign;
            if (exists_)
                riverName_ = RIO::NOMBRE;
        }
        db::View& v = view();
        v.setOrder(order.key);
        v.addEquals(LUG::CODIDENTRIO, river_);
        setNoRecordsMessage(false);

        const qreal width = report().width();
        ui::Band& header = report().pageHeader();
        const QString title = report().title();
        const Font big = Font::sized(12, true);
        header.text(0, 0, big.width(title) + 1, title).font(big);
        header.field(big.width(title) + 3, 0, width - big.width(title) - 3, riverName_, QString()).font(big);
        header.text(0, 7, width, QString::fromUtf8(order.subtitle)).font(Font::sized(10, false, true));
        header.line(0, 13, width, 13).pen(0.3);
        header.setHeight(16);
        addHeadings({{"Tipo de lugar", 0}, {"Descripción", kIndent}, {"GPS", 76}, {"VHF", 95}, {"Posición ", 120}});

        ui::Band& first = firstLine();
        first.field(0, 0, kIndent - 1, type_, QString()).wrap();
        first.field(kIndent, 0, 49, LUG::NOMBRE, QString()).wrap();
        first.field(76, 0, 18, LUG::CODIGOGPS, QString());
        first.field(95, 0, 24, LUG::CANALVHF, QString()).wrap();
        first.field(120, 0, width - 120, position_, QString()).points(7);
        addLine([this] { return !services_.isEmpty(); }).field(kIndent, 0, width - kIndent, services_, QString());
        ui::Band& contact = addLine([this] { return !contact_.isEmpty() || !LUG::TELEFONO.isEmpty(); });
        contact.field(kIndent, 0, 75, contact_, QString()).wrap();
        contact.field(102, 0, width - 102, LUG::TELEFONO, QString()).wrap();
        addTextsAndRule();
        closing_.line(0, 1.5, width, 1.5).pen(0.3);
    }

    void start()
    {
        if (!exists_) {
            LUGARES.access().errors().raise(22);
            return;
        }
        run();
    }

protected:
    void compose() override
    {
        const QString type = LUG::TIPOLUGAR;
        type_ = places::typeLabel(type, places::TypeLabels::RiverListing);
        contact_.clear();
        if (places::hasServices(type) && !LUG::CONTACTO.isEmpty())
            contact_ = QStringLiteral("Contacto: ") + LUG::CONTACTO.get();
        position_ = QStringLiteral("Lat: ") + places::latitudeText() + QStringLiteral(" -- Long: ") + places::longitudeText();
        services_ = places::servicesLine();
    }

    // A waterway without places still prints its heading and the closing line.
    void done(Outcome outcome) override { ReportProcess::done(outcome == Outcome::Empty ? Outcome::Completed : outcome); }
    void endOfReport() override { report().print(closing_); }

private:
    db::Long river_;
    db::String riverName_{40};
    bool exists_ = false;
    ui::Band& closing_ = report().addBand(3);
};

const RiverOrder byLatitude{"PrintLugaresxRioxLat", "Ordenados por latitud ", &LUG::PORLATITUD};
const RiverOrder byLongitude{"PrintLugaresxRioxLong", "Ordenados por longitud", &LUG::PORLONGITUD};
const RiverOrder byName{"PrintLugaresxRioxNombre", "Ordenados por descripción", &LUG::PORNOMBRE};

} // namespace

void PrintLugares()
{
    AllPlacesListing listing;
    listing.run();
}

void PrintLugaresxRioxLat()
{
    RiverListing listing(byLatitude);
    listing.start();
}

void PrintLugaresxRioxLong()
{
    RiverListing listing(byLongitude);
    listing.start();
}

void PrintLugaresxRioxNombre()
{
    RiverListing listing(byName);
    listing.start();
}

KELN_PROCEDURE(PrintLugares)
KELN_PROCEDURE(PrintLugaresxRioxLat)
KELN_PROCEDURE(PrintLugaresxRioxLong)
KELN_PROCEDURE(PrintLugaresxRioxNombre)

/*
 * Shows one voyage in a read-only window: its header, legs, crew, log entries and the conditions
 * at boarding, with buttons that open other windows and reports on the same voyage.
 * readVoyageDetail() gathers everything into a plain record, and fill() puts that record on the
 * screen, once at construction and again after each procedure called from a button. Those
 * procedures are given only a name, so the voyage's header row is loaded into the VIAJESCAB buffer
 * just before the call. The window too is opened by name, its voyage and description passing
 * through two variables that showVoyageDetail() sets beforehand.
 */
#include "voyage_queries_detail.h"

#include "share_report.h"

#include "boats/current_boat.h"
#include "voyages/weather_block.h"
#include "voyages/crew_on_board.h"
#include "voyages/voyage_panel.h"
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "data/globals.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/row_keeper.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stats {
namespace {

// Place 0 means no place and gives an empty name without a lookup.
QString nameOfPlace(qint64 place)
{
    return place == 0 ? QString() : voyages::placeName(place).trimmed();
}

// A person not found gives an empty name, so the crew list still shows the row with its position.
// KeptFile holds the TRIPULANTES buffer, which lets this be called in the middle of a loop over
// the crew.
QString nameOfPerson(qint64 person)
{
    const db::KeptFile kept(Access::TRIPULANTES);
    TRIPULANTES.clear();
    TRI::CODIDENTTRIPU = person;
    return Access::TRIPULANTES.TryFetch(TRI::PORCODIGO) == sys::Benign ? TRI::APEYNOMBRE.get().trimmed() : QString();
}

} // namespace

VoyageDetail readVoyageDetail(qint32 voyage)
{
    VoyageDetail d;
    d.voyage = voyage;
    {
        // The header is read first because its date and time decide, further down, which entry
        // gives the conditions and which entries are listed. When the voyage has no header row,
        // the detail is returned with nothing but its number set, and no other table is read.
        const db::KeptFile kept(Access::VIAJESCAB);
        VIAJESCAB.clear();
        VCB::CODIDENTVIAJE = voyage;
        if (Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) != sys::Benign)
            return d;
        d.date = qint32(VCB::FECHA.get());
        d.time = qint32(VCB::HORA.get());
        d.description = VCB::DESCRIPCION.get().trimmed();
        d.note = VCB::NOTA.get();
        d.boat = boats::boatName(VCB::CODIDENT.get());
    }
    // The callback is handed no leg: it finds the current one in the VIA buffer.
    voyages::forEachLeg(voyage, [&d] {
        d.legs.append({nameOfPlace(VIA::CODLUGPARTIDA.get()), nameOfPlace(VIA::CODLUGDESTINO.get())});
    });
    {
        db::FileManager& entries = Access::VIAJESDET;
        const db::KeptFile kept(entries);
        VIAJESDET.clear();
        VDT::CODIDENTVIAJE = voyage;
        // Only the voyage is set in the cleared buffer, not its date, so entries dated before the
        // voyage can come up as well; the tests in the loop deal with them.
        entries.SetKeyFrom(VDT::PORVIAJE);
        bool first = true;
        while (entries.TryNext() == sys::Benign && VDT::CODIDENTVIAJE.get() == voyage) {
            const qint32 date = qint32(VDT::FECHA.get());
            const qint32 time = qint32(VDT::HORA.get());
            // the conditions are those of the first entry from the voyage's own day on
            if (first && date >= d.date) {
                // Cleared only here, so earlier entries do not use up the chance. For a voyage of
                // day 100 with entries on days 98, 100 and 101, the second gives the conditions
                // and the third leaves them alone. With no entry from that day on, they keep their
                // defaults.
                first = false;
                BoardingConditions& c = d.conditions;
                c.weather = VDT::CONDTIEMPO.get().trimmed();
                c.water = VDT::CONDRIO.get().trimmed();
                c.wind = VDT::CONDVIENTO.get().trimmed();
                c.windSpeed = VDT::VELVIENTO.get();
                c.quadrant = VDT::CUADVTO.get().trimmed();
                c.depth = VDT::ALTRIO.get();
                c.humidity = VDT::HUMEDAD.get();
                c.pressure = VDT::PRESION.get();
                c.temperature = VDT::TEMPERATURA.get();
            }
            // An entry stamped with exactly the voyage's own date and time is not listed, though
            // it may have given the conditions above; nor is one without a date. For a voyage of
            // day 100 at time 5, the entry at (100, 5) is skipped while (100, 6) and (101, 5) are
            // listed.
            if (date > 0 && (date != d.date || time != d.time))
                d.entries.append({date, time, nameOfPlace(VDT::CODLUGAR.get())});
        }
    }
    for (const voyages::CrewMember& m : voyages::voyageCrew(voyage))
        d.crew.append({nameOfPerson(m.person), m.positionName.trimmed()});
    return d;
}

namespace {

// `nameColumn`: the first column holds a name, and takes the room for it.
QTreeWidget* readOnlyList(const QStringList& headings, int minimumHeight, bool nameColumn = false)
{
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setHeaderLabels(headings);
    list->setMinimumHeight(minimumHeight);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Widths are measured in the list's own font, so they follow its size. With the horizontal
    // scroll bar off, whatever does not fit cannot be scrolled to, hence a minimum of 44 letters.
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('n'))));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The date sample has one digit more than a full date, which leaves some slack at the column's
    // edge. Only the first column is sized here; the last one stretches, as is QTreeWidget's
    // default.
    const QString widest = nameColumn ? QString(24, QLatin1Char('n')) : QStringLiteral("00/00/00000");
    list->header()->resizeSection(0, list->fontMetrics().horizontalAdvance(widest));
    return list;
}

} // namespace

VoyageDetailWindow::VoyageDetailWindow(qint32 voyage, const QString& description)
    : Window(QStringLiteral("VerDetaViajesCabxLug")), voyage_(voyage)
{
    setWindowTitle(QStringLiteral("Detalle de ") + description.trimmed());
    auto* layout = new QGridLayout(this);

    auto* left = new QVBoxLayout;
    // the voyage's boat beside it: a query reaches every boat's voyages
    voyageRow_ = readOnlyList({QStringLiteral("Fecha"), QStringLiteral("Embarcación"), QStringLiteral("Detalle")}, 0);
    // This list has a middle column, which readOnlyList() does not size: 12 letters for the boat,
    // the rest of the width going to the description.
    voyageRow_->header()->resizeSection(1, voyageRow_->fontMetrics().horizontalAdvance(QString(12, QLatin1Char('n'))));
    // Holds a heading and a single row, so the height is fixed: with a 16-pixel font, 16 × 3 + 8 =
    // 56 pixels.
    voyageRow_->setFixedHeight(voyageRow_->fontMetrics().height() * 3 + 8);
    left->addWidget(voyageRow_);
    left->addWidget(new QLabel(QStringLiteral("Notas tomadas al momento de embarque")));
    note_ = new QPlainTextEdit;
    note_->setReadOnly(true);
    note_->setMaximumHeight(90);
    left->addWidget(note_);
    left->addWidget(new QLabel(QStringLiteral("Singladuras:")));
    legs_ = readOnlyList({QStringLiteral("Desde"), QStringLiteral("Hasta")}, 90, true);
    left->addWidget(legs_);
    left->addWidget(new QLabel(QStringLiteral("Nómina de los navegantes")));
    crew_ = readOnlyList({QStringLiteral("Apellido y Nombre"), QStringLiteral("Cargo")}, 90, true);
    left->addWidget(crew_);
    layout->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    auto* entriesHead = new QHBoxLayout;
    entriesHead->addWidget(new QLabel(QStringLiteral("Detalles de bitácora")));
    entriesHead->addStretch(1);
    // Each button made here is also recorded under its procedure, which is how button() finds it
    // later. The procedure's name is captured by copy, because the click comes long after this
    // constructor has returned.
    const auto button = [this](const QString& caption, const QString& procedure) {
        auto* b = new QPushButton(caption);
        b->setAutoDefault(false);
        buttons_.append({procedure, b});
        connect(b, &QPushButton::clicked, this, [this, procedure] { callWithVoyage(procedure); });
        return b;
    };
    entriesHead->addWidget(button(QStringLiteral("Bitácora"), QStringLiteral("VerViajesDet")));
    right->addLayout(entriesHead);
    entries_ = readOnlyList({QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Lugar")}, 120);
    right->addWidget(entries_);

    auto* box = new QGroupBox(QStringLiteral("Condiciones ambientales al momento de embarque"));
    auto* form = new QFormLayout(box);
    // The units are read once, at construction. fill() renews the values but not these labels, so
    // a unit changed while the window is open shows only when it is opened again.
    const QString speed = db::clipped(GLO::UNIVELOC.get()), depth = db::clipped(GLO::UNIPROFUND.get()),
                  pressure = db::clipped(GLO::UNIPRE.get()), temperature = db::clipped(GLO::UNITEMP.get());
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("Condición del tiempo:"), QString()},
        {QStringLiteral("Estado del agua:"), QString()},
        {QStringLiteral("Condición del viento"), QString()},
        {QStringLiteral("Velocidad:"), speed},
        {QStringLiteral("Cuadrante"), QString()},
        {QStringLiteral("Profundidad:"), depth},
        {QStringLiteral("Humedad:"), QStringLiteral(" % ")},
        {QStringLiteral("Presión:"), pressure},
        {QStringLiteral("Temperatura:"), temperature},
    };
    for (const auto& [label, unit] : rows) {
        // The quadrant's row is recognised by its caption, so the text here and in the table above
        // must change together. It adds nothing to conditions_: wind speed is field 3 and depth,
        // the row after the quadrant, is field 4, the places they have in fill().
        if (label == QLatin1String("Cuadrante")) {
            auto* quadrant = new QWidget;
            quadrant->setObjectName(QStringLiteral("quadrant"));
            auto* grid = new QGridLayout(quadrant);
            grid->setContentsMargins(0, 0, 0, 0);
            quadrants_.build(grid, {{"Norte", "N"},
                                    {"Sur", "S"},
                                    {"Este", "E"},
                                    {"Oeste", "O"},
                                    {"Noreste", "NE"},
                                    {"Noroeste", "NO"},
                                    {"Sureste", "SE"},
                                    {"Suroeste", "SO"}});
            form->addRow(label, quadrant);
            continue;
        }
        auto* value = new QLineEdit;
        value->setReadOnly(true);
        conditions_.append(value);
        if (unit.isEmpty()) {
            form->addRow(label, value);
        } else {
            auto* line = new QHBoxLayout;
            line->addWidget(value, 1);
            auto* shown = new QLabel(unit);
            // A unit shorter than this sample still takes its width, so the value fields beside
            // the units end at the same place.
            shown->setMinimumWidth(shown->fontMetrics().horizontalAdvance(QStringLiteral("Nudos ")));
            line->addWidget(shown);
            form->addRow(label, line);
        }
    }
    right->addWidget(box);
    layout->addLayout(right, 0, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(QStringLiteral("Ficha de rol"), QStringLiteral("ImprimirPlanilladeRolTravesia")));
    buttons->addWidget(button(QStringLiteral("Bitácora"), QStringLiteral("ImprimirBitacoraNueva")));
    buttons->addWidget(button(QStringLiteral("Fotos y notas"), QStringLiteral("VerViajesFot")));
    buttons->addWidget(button(QStringLiteral(" Provisiones"), QStringLiteral("VerConsumosTrav")));
    buttons->addWidget(button(QStringLiteral("Consumos"), QStringLiteral("ImprimirEstadTrav")));
    buttons->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Cerrar"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { finish(sys::RequestCancelled); });
    buttons->addWidget(close);
    layout->addLayout(buttons, 1, 0, 1, 2);
    // Comes last because it writes into the lists, the note, the condition fields and the quadrant
    // built above.
    fill();
}

// Looks up by procedure and not by caption, since two buttons read "Bitácora": one opens
// VerViajesDet, the other prints ImprimirBitacoraNueva. An unknown name gives nullptr.
QPushButton* VoyageDetailWindow::button(const QString& procedure) const
{
    for (const auto& [name, b] : buttons_)
        if (name == procedure)
            return b;
    return nullptr;
}

void VoyageDetailWindow::fill()
{
    detail_ = readVoyageDetail(voyage_);
    const ui::Picture date(QStringLiteral("@d06")), time(QStringLiteral("@T01"));
    // read again as a window called from here returns: each list keeps the row
    // highlighted, known by what it shows
    const QList<db::Cell> range{{voyage_, {}}};
    const auto refill = [&range](QTreeWidget* list, const QList<QStringList>& rows) {
        ui::refillKeepingRow(*list, range, [list, &rows] {
            list->clear();
            for (const QStringList& row : rows)
                list->addTopLevelItem(new QTreeWidgetItem(row));
        });
    };
    refill(voyageRow_, {{date.formatDate(detail_.date), detail_.boat, detail_.description}});
    note_->setPlainText(detail_.note);
    QList<QStringList> legs, entries, crew;
    for (const DetailLeg& leg : detail_.legs)
        legs << QStringList{leg.from, leg.to};
    for (const DetailEntry& e : detail_.entries)
        entries << QStringList{date.formatDate(e.date), time.formatTime(e.time), e.place};
    for (const DetailCrew& c : detail_.crew)
        crew << QStringList{c.name, c.position};
    refill(legs_, legs);
    refill(entries_, entries);
    refill(crew_, crew);
    const BoardingConditions& c = detail_.conditions;
    // In the order of the constructor's rows, without the quadrant, which is shown separately
    // below. A reading added to the form needs its value at the same place here, or the ones after
    // it land in the wrong fields.
    const QStringList values = {
        c.weather,
        c.water,
        c.wind,
        voyages::shownReading(voyages::WeatherPictures::windSpeed, c.windSpeed),
        voyages::shownReading(voyages::WeatherPictures::depth, c.depth),
        voyages::shownReading(voyages::WeatherPictures::humidity, c.humidity),
        voyages::shownReading(voyages::WeatherPictures::pressure, c.pressure),
        voyages::shownReading(voyages::WeatherPictures::temperature, c.temperature),
    };
    // value(i) gives an empty text past the end of the list, where at(i) would be out of range.
    for (int i = 0; i < conditions_.size(); ++i)
        conditions_.at(i)->setText(values.value(i));
    quadrants_.show(c.quadrant);
}

void VoyageDetailWindow::callWithVoyage(const QString& procedure)
{
    // Fetched again for each call, since other code may have moved the shared buffer since the
    // last one. Unlike in readVoyageDetail(), no KeptFile is used: the row has to stay in the
    // buffer for the called procedure to find. When the header row can't be fetched, nothing is
    // called and the window keeps what it shows.
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage_;
    if (Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) != sys::Benign)
        return;
    ui::callProcedure(procedure);
    fill();
}

namespace {

// The voyage the next detail window opens with.
qint32 detailVoyage = 0;
// Goes with detailVoyage: both hold the last values given to showVoyageDetail(), and until its
// first call they are voyage 0 and no text.
QString detailDescription;

} // namespace

void showVoyageDetail(qint32 voyage, const QString& description)
{
    detailVoyage = voyage;
    // Trimmed before it is cut, so that leading blanks do not use up the 50 characters. Both
    // variables must be set before the call below, which passes only the procedure's name.
    detailDescription = description.trimmed().left(50);
    ui::callProcedure(QStringLiteral("VerDetaViajesCabxLug"));
}

} // namespace stats

void VerDetaViajesCabxLug()
{
    // the window keeps the voyage it opened with
    ui::run<stats::VoyageDetailWindow>(stats::detailVoyage, stats::detailDescription);
}

KELN_PROCEDURE(VerDetaViajesCabxLug)

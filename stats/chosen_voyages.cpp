/*
 * Gives the voyage reports their data, the text of their figures and their page breaks. Voyage and
 * boat records are copied into plain values under a db::KeptFile, so the caller's buffers come
 * back after a read. In a running report takeRecord obtains a VoyageHeader from the buffer or the
 * chosen set and hands it to take, which closes the voyage before, refreshes the page's boat and
 * calls the derived class's printVoyage. beginVoyage, keepTogether and TableRows compare heights
 * with the room left before they print, so values must be set first.
 */
#include "chosen_voyages.h"

#include "boats/mooring_club.h"

#include "share_report.h"

#include "voyages/keln3.h"
#include "voyages/voyage_panel.h"
#include "voyages/voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/picture.h"
#include "platform/ui/report.h"

namespace stats {

VoyageHeader voyageHeaderOfBuffer()
{
    VoyageHeader h;
    h.voyage = qint32(VCB::CODIDENTVIAJE.get());
    h.boat = qint32(VCB::CODIDENT.get());
    h.date = qint32(VCB::FECHA.get());
    h.time = qint32(VCB::HORA.get());
    h.description = db::clipped(VCB::DESCRIPCION.get());
    h.state = VCB::MARACTU.get().trimmed();
    h.note = VCB::NOTA.get();
    h.safetyCertificate = db::clipped(VCB::ELEMSEGU.get());
    h.certificateExpiry = qint32(VCB::VTOELESEG.get());
    h.vhf = VCB::VHF.get();
    h.gps = VCB::GPS.get();
    h.radar = VCB::RADAR.get();
    h.returnDate = qint32(VCB::FECREGEST.get());
    h.returnTime = qint32(VCB::HORREGEST.get());
    return h;
}

bool readVoyageHeader(qint32 voyage, VoyageHeader& header)
{
    // Stands until the function returns: the header is copied out while the fetched row is still
    // in the buffer, and the caller's row comes back after that.
    const db::KeptFile kept(Access::VIAJESCAB);
    VIAJESCAB.clear();
    VCB::CODIDENTVIAJE = voyage;
    // A number of zero or less is refused without a read. On false the caller's header is left
    // untouched.
    if (voyage <= 0 || Access::VIAJESCAB.TryFetch(VCB::PORVIAJE) != sys::Benign)
        return false;
    header = voyageHeaderOfBuffer();
    return true;
}

BoatHeader readBoatHeader(qint32 boat)
{
    // The number is set before the fetch, so a boat gone still returns it with blank texts. take()
    // compares that number, and so reads a missing boat once for a run of its voyages.
    BoatHeader b;
    b.boat = boat;
    const db::KeptFile kept(Access::BARCOS);
    BARCOS.clear();
    BAR::CODIDENT = boat;
    if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
        return b;
    b.name = db::clipped(BAR::NOMBRE.get());
    // Neither this call nor mooringClub() is told which boat is meant, so both belong here, while
    // the fetched row is in the buffer.
    b.registration = registrationOfBoat();
    b.flag = db::clipped(BAR::BANDERA.get());
    b.club = boats::mooringClub();
    return b;
}

QList<VoyageHeader> chosenVoyages()
{
    QList<VoyageHeader> out;
    const QList<qint32> ids = GLO::QUETRAV.entries();   // a copy: printing never changes the set
    for (const qint32 id : ids) {
        VoyageHeader h;
        if (readVoyageHeader(id, h) && h.state != QLatin1String(voyages::kPlanned))
            out.append(h);
    }
    return out;
}

namespace {

// A picture is read once: a report of ten seasons shows a few hundred thousand values.
const ui::Picture& pictureOf(const char* picture)
{
    // The key is the pointer, not the text: pass string literals, since a buffer filled with
    // another picture would find the one read before. Use the returned reference at once, as a
    // later insert may move the entries.
    static QHash<const char*, ui::Picture> read;
    auto found = read.constFind(picture);
    if (found == read.constEnd())
        found = read.insert(picture, ui::Picture(QString::fromLatin1(picture)));
    return *found;
}

} // namespace

// a printout never hides a figure as "###": one wider than its picture shows whole
QString shownNumber(const char* picture, const db::Dec& value)
{
    return pictureOf(picture).formatWidening(value).trimmed();
}

QString shownLegFigure(const char* picture, bool arrived, const db::Dec& value)
{
    return arrived ? shownNumber(picture, value) : QString();
}

QString shownRol(qint64 rol)
{
    return shownNumber("@n8b", db::Dec(rol));
}

qreal figureColumnWidth(const ui::ReportFont& font, const char* widest, qreal least)
{
    constexpr qreal kGap = 1.5;   // millimetres between two columns' figures
    // A widest figure of 14.2 mm gives a column of 15.7; with headings that need 18 the column
    // stays at 18.
    return qMax(least, font.width(QString::fromLatin1(widest)) + kGap);
}

QString shownDate(const char* picture, qint32 day)
{
    return pictureOf(picture).formatDate(day).trimmed();
}

QString shownTime(const char* picture, qint32 time)
{
    return pictureOf(picture).formatTime(time).trimmed();
}

void setLandscape(ui::Report& report)
{
    // Turn the paper before laying out bands: their positions are worked out from report.width()
    // when they are added.
    QPageLayout wide = report.pageLayout();
    wide.setOrientation(QPageLayout::Landscape);
    report.setPageLayout(wide);
}

void setPortrait(ui::Report& report)
{
    QPageLayout upright = report.pageLayout();
    upright.setOrientation(QPageLayout::Portrait);
    report.setPageLayout(upright);
}

void addProductFooter(ui::Report& report)
{
    // The page number owns the last 30 mm and the text stops there: on a width of 180 the text
    // runs to 150 and the number from 150 to 180.
    ui::Band& f = report.pageFooter();
    const qreal w = report.width();
    f.line(0, 1, w, 1).pen(0.2);
    f.text(0, 2, w - 30, QStringLiteral("Dalmora - Bitácora electrónica")).font(ui::ReportFont::sized(6.5, false, true));
    f.pageNumber(w - 30, 2, 30, QStringLiteral("@n3")).right().font(ui::ReportFont::sized(6.5));
    f.setHeight(6);
}

void keepTogether(ui::Report& report, const QList<ui::Band*>& bands)
{
    // Bands of 40 mm with 25 left begin a new page. Bands taller than a whole page stay where they
    // are, as a break would not keep them together, and a page still without bands is not left
    // empty.
    qreal height = 0;
    for (ui::Band* band : bands)
        height += report.heightOf(*band);
    if (report.pageHasBands() && height > report.roomLeft() && height <= report.roomOfAPage())
        report.newPage();
}

// Decides the break for the row and the bands after it, but prints only the row; the caller prints
// `withIt` afterwards. On a headed page with 15 mm left, a row of 5 and totals of 12 need 17, so
// the row moves on with them. When the group and its headings exceed a page, only the row's own
// height counts.
void TableRows::row(ui::Band& band, const QList<ui::Band*>& withIt)
{
    ui::Report& r = report_;
    qreal height = r.heightOf(band);
    for (ui::Band* b : withIt)
        height += r.heightOf(*b);
    const bool headed = r.pageHasBands() && r.pageNumber() == headedPage_;
    // what is to stand together, the headings over it where the page has none yet
    const qreal needed = height + (headed ? 0 : r.heightOf(headings_));
    if (r.pageHasBands() && needed > r.roomLeft() && height + r.heightOf(headings_) <= r.roomOfAPage())
        r.newPage();
    else if (r.pageHasBands() && r.heightOf(band) > r.roomLeft())
        r.newPage();   // the row alone would go over: its page repeats the headings
    // Looked up afresh, not taken from `headed`: a newPage() above may have changed the page, and
    // the new one needs its headings.
    if (!r.pageHasBands() || r.pageNumber() != headedPage_) {
        r.print(headings_);
        headedPage_ = r.pageNumber();
    }
    r.detail(band);
}

namespace {

db::Table& tableOf(VoyagesOf source)
{
    return source == VoyagesOf::ChosenSet ? INICIAL : VIAJESCAB;
}

} // namespace

VoyagesReport::VoyagesReport(const QString& procedureName, VoyagesOf source, const QString& title)
    : ReportProcess(procedureName, tableOf(source), title), source_(source)
{
    boat_ = qint32(GLO::NROINTERNO.get());
    db::View& v = view();
    switch (source) {
    case VoyagesOf::OneVoyage:
        voyage_ = VCB::CODIDENTVIAJE.get();
        v.setOrder(&VCB::PORVIAJE);
        v.addEquals(VCB::CODIDENTVIAJE, voyage_);
        break;
    case VoyagesOf::Period:
    case VoyagesOf::PeriodAll: {
        from_ = KELN3::MOD::DESDE.get();
        to_ = KELN3::MOD::HASTA.get();
        v.setOrder(&VCB::PORFECHA);
        v.addBetween(VCB::FECHA, from_, to_);
        // The filter runs after the constructor has returned, when the parameter `source` is gone,
        // so it captures copies. The boat is tested here because the view is limited by date
        // alone.
        const qint32 boat = boat_;
        const bool planned = source == VoyagesOf::PeriodAll;
        v.setFilter([boat, planned] {
            return VCB::CODIDENT.get() == boat && (planned || VCB::MARACTU != voyages::kPlanned);
        });
        setProgressField(VCB::FECHA);
        break;
    }
    case VoyagesOf::ChosenSet:
        chosenTitle_ = GLO::QUETRAV.title();
        // without its one record the run takes no step and prints nothing, silently
        setNoRecordsMessage(false);
        break;
    }
    pageBoat_ = readBoatHeader(boat_);
}

int VoyagesReport::print()
{
    // The process reads its rows through the buffers of the table it walks.
    const db::KeptFile keptVoyages(Access::VIAJESCAB);
    const db::KeptFile keptSettings(Access::INICIAL);
    return run() == Outcome::Completed ? sys::RequestCompleted : sys::RequestCancelled;
}

QString VoyagesReport::placeName(qint64 place)
{
    if (place == 0)
        return {};
    // A blank name is stored like any other, so a place gone is looked up only once too.
    auto found = placeNames_.constFind(place);
    if (found == placeNames_.constEnd())
        found = placeNames_.insert(place, db::clipped(voyages::placeName(place)));
    return *found;
}

void VoyagesReport::noteBoatNamed()
{
    // a page begins with a header naming the boat of the voyage printing then
    if (report().pageNumber() != notedPage_) {
        boatNamed_ = pageBoat_.boat;
        notedPage_ = report().pageNumber();
    }
}

ui::Band& VoyagesReport::boatLine()
{
    // One band serves the whole run: its values read pageBoat_ when it prints, not when it is laid
    // out.
    if (!boatLine_) {
        // laid out once the report has its paper
        ui::Report& r = report();
        const qreal w = r.width();
        boatLine_ = &r.addBand(7);
        ui::Band& b = *boatLine_;
        b.setFont(ui::ReportFont::sized(8));
        b.line(0, 0.5, w, 0.5).pen(0.2);
        b.text(0, 1.5, 20, QStringLiteral("Embarcación:"));
        b.value(20, 1.5, w * 0.4 - 22, [this] { return pageBoat_.name; }).bold();
        b.text(w * 0.4, 1.5, 15, QStringLiteral("Registro:"));
        b.value(w * 0.4 + 15, 1.5, w * 0.3 - 17, [this] { return pageBoat_.registration; }).bold();
        b.text(w * 0.7, 1.5, 27, QStringLiteral("Club de Amarras:"));
        b.value(w * 0.7 + 27, 1.5, w * 0.3 - 27, [this] { return pageBoat_.club; }).bold();
    }
    return *boatLine_;
}

void VoyagesReport::beginVoyage(qreal height)
{
    ui::Report& r = report();
    noteBoatNamed();
    // With 25 mm left, a section of 20 and a boat line of 7 need 27 and go to the next page. There
    // the header names the boat, so the line is dropped, and the test against a full page counts
    // the section alone.
    bool naming = r.pageHasBands() && boatNamed_ != pageBoat_.boat;
    const qreal needed = height + (naming ? r.heightOf(boatLine()) : 0);
    if (r.pageHasBands() && needed > r.roomLeft() && height <= r.roomOfAPage()) {
        r.newPage();   // its page's header names its boat
        naming = false;
    }
    if (naming) {
        r.print(boatLine());
        boatNamed_ = pageBoat_.boat;
        notedPage_ = r.pageNumber();
    }
}

void VoyagesReport::take(const VoyageHeader& voyage)
{
    if (!accepts(voyage))
        return;
    // Runs only when another accepted voyage follows. The last voyage gets no such call, so a
    // report that holds its end back must finish it in printClosing().
    if (printed_ > 0)
        closeVoyage();
    // Must come before pageBoat_ changes: a page begun while the previous voyage closed carries
    // that voyage's boat in its header.
    noteBoatNamed();
    if (pageBoat_.boat != voyage.boat)
        pageBoat_ = readBoatHeader(voyage.boat);
    ++printed_;
    printVoyage(voyage);
    // Pages begun inside the section are noted under this voyage's boat.
    noteBoatNamed();
}

bool VoyagesReport::takeRecord()
{
    if (source_ != VoyagesOf::ChosenSet) {
        take(voyageHeaderOfBuffer());
        return true;
    }
    if (setWalked_)   // the set prints once, whatever INICIAL holds
        return true;
    if (!setRead_) {
        // Read at the first step and kept, so changes to the set during the run do not reach this
        // report.
        chosen_ = chosenVoyages();
        setRead_ = true;
    }
    // a voyage a step, so that a set of thousands keeps the window answering
    if (nextChosen_ < chosen_.size())
        take(chosen_[nextChosen_++]);
    // nextChosen_ has already moved on. Three voyages ask again at 1/3 and 2/3, and the third step
    // marks the set walked; an empty set is marked at its first step.
    if (nextChosen_ < chosen_.size())
        takeAgain(double(nextChosen_) / double(chosen_.size()));
    else
        setWalked_ = true;
    return true;
}

void VoyagesReport::endOfReport()
{
    printClosing();
}

} // namespace stats

#pragma once

#include "platform/db/dec.h"
#include "platform/ui/report_process.h"

#include <QHash>
#include <QString>

// What the voyage reports share: which voyages they print (one voyage, the current
// boat's voyages of a period, or the voyages chosen in a query), the voyage header
// and boat each voyage section prints, and a report that walks its voyages and
// hands each to its own section. The reports read into values of their own and
// leave every record buffer as they found it: a window that called them may still
// be editing those records.
namespace stats {

enum class VoyagesOf {
    OneVoyage,   // the voyage in the VIAJESCAB buffer, whatever its boat or state
    Period,      // the current boat's voyages of KELN3::MOD::DESDE..HASTA, planned ones left out
    PeriodAll,   // the same voyages, planned ones included (the printed logbook)
    ChosenSet,   // the ids of GLO::QUETRAV in its order, planned and missing ones skipped
};

// A voyage header as the reports print it.
struct VoyageHeader {
    qint32 voyage = 0;
    qint32 boat = 0;
    qint32 date = 0;
    qint32 time = 0;
    QString description;
    QString state;
    QString note;
    QString safetyCertificate;
    qint32 certificateExpiry = 0;
    QString vhf, gps, radar;           // the voyage's own equipment ticks
    qint32 returnDate = 0;             // the estimated return (0: none entered)
    qint32 returnTime = 0;
};
VoyageHeader voyageHeaderOfBuffer();
// The stored voyage; false when there is none. The buffers are kept.
bool readVoyageHeader(qint32 voyage, VoyageHeader& header);

// The boat a page header names.
struct BoatHeader {
    qint32 boat = 0;
    QString name;
    QString registration;   // "REGISTRO - NROREGISTRO"
    QString flag;
    QString club;
};
// The boat's header (all blank for a boat gone). The buffers are kept.
BoatHeader readBoatHeader(qint32 boat);

// The voyages of the chosen set as the listings see them: the ids in the set's
// order, each voyage read as it stands, a missing or planned one left out, a
// repeated id twice. The set is not consumed.
QList<VoyageHeader> chosenVoyages();

// Values as a picture shows them ("@n6.2b", "@d06", "@T01b"), without padding.
QString shownNumber(const char* picture, const db::Dec& value);
// A figure of a leg: blank, whatever the picture, while the leg has not arrived.
QString shownLegFigure(const char* picture, bool arrived, const db::Dec& value);
// A crew list's number (a leg's rol) as the voyage form takes it, the same in every
// line and heading of a printout: 702, never 00000702; blank for none.
QString shownRol(qint64 rol);
QString shownDate(const char* picture, qint32 day);
// The millimetres a column of figures takes: as wide as the widest figure it prints
// (`widest`, the largest value its fields hold, as the column shows it) at the
// font it prints it in, with a gap before the column on its left, and never
// narrower than `least` (its headings).
qreal figureColumnWidth(const ui::ReportFont& font, const char* widest, qreal least = 0);
QString shownTime(const char* picture, qint32 time);
// The voyage reports' paper, the printer's turned as the report needs whatever the
// last listing left it as, and their footer, the route printouts' too: a rule,
// the product's line and the page number.
void setLandscape(ui::Report& report);
void setPortrait(ui::Report& report);
void addProductFooter(ui::Report& report);
// Bands read together (a table's last row and the line that closes it, a voyage's
// last leg, its totals and the period's totals after them): when they do not fit
// in what is left of the page but fit on one, the first begins the next page, and
// the others follow it there. Called with their values set, before the first
// prints.
void keepTogether(ui::Report& report, const QList<ui::Band*>& bands);

// The rows of a table with its column headings: the headings stand above its
// first row, never alone at a page's foot, and again above the first row of every
// page the table goes on to. The row's values are set before it prints.
class TableRows {
public:
    TableRows(ui::Report& report, ui::Band& headings) : report_(report), headings_(headings) {}
    // A row of the table (a detail); `withIt`: bands that follow it and are to
    // stand on its page (the totals after the last row: the last leg's row never
    // left at a page's foot without them).
    void row(ui::Band& band, const QList<ui::Band*>& withIt = {});

private:
    ui::Report& report_;
    ui::Band& headings_;
    int headedPage_ = -1;   // the page whose rows stand under the headings printed last
};

// A report over voyages. The record set is the one of `source`: a process over the
// VIAJESCAB row of the voyage in the buffer, over the period's voyages, or over the
// one INICIAL record whose step walks the chosen set. The period and the chosen
// set's title are copied as the report starts, so that another window changing
// them meanwhile changes nothing in a running report.
class VoyagesReport : public ui::ReportProcess {
public:
    VoyagesReport(const QString& procedureName, VoyagesOf source, const QString& title);

    // Runs the report to its preview, the record buffers and positions of the
    // tables it walks put back afterwards; the answer for GLOBALRESPONSE.
    int print();

    VoyagesOf source() const { return source_; }
    qint32 from() const { return from_; }
    qint32 to() const { return to_; }
    const QString& chosenTitle() const { return chosenTitle_; }
    // The boat of the voyage being printed (before the first, the current boat):
    // what the page header shows when a page begins.
    const BoatHeader& pageBoat() const { return pageBoat_; }
    // Voyages printed so far.
    int voyagesPrinted() const { return printed_; }
    // A place's name, clipped (blank for none or a place gone), each place read once
    // a run: ten seasons of legs name the same few ports again and again.
    QString placeName(qint64 place);

protected:
    // Whether a voyage of the record set is printed (the summaries' place filter).
    virtual bool accepts(const VoyageHeader&) { return true; }
    // One voyage's section.
    virtual void printVoyage(const VoyageHeader& voyage) = 0;
    // The end of the voyage printed last, where a report holds it back until it
    // knows what follows (another voyage, or the closing it is to stand with): the
    // next voyage's boat is not yet the page's.
    virtual void closeVoyage() {}
    // After the last voyage (the period's or the set's closing band).
    virtual void printClosing() {}

    // A voyage's section begins: `height`, the millimetres of its opening that are
    // to stand together (its heading and its first row, with their values set).
    // The section begins the next page when they fit on one but not in what is left
    // of this one; and where the boat named above it (the page's header, or a boat
    // line printed since) is not the voyage's, a line naming the voyage's boat goes
    // first, with it. A report over a chosen set, whose voyages may be of several
    // boats, begins each voyage's section here, so that each stands under its own
    // boat (the crew list gives each voyage a page headed by its own boat).
    void beginVoyage(qreal height);

private:
    bool takeRecord() override;
    void endOfReport() override;
    void take(const VoyageHeader& voyage);
    // A page begun since the boat above was last noted names the page's boat.
    void noteBoatNamed();
    ui::Band& boatLine();

    VoyagesOf source_;
    db::Long voyage_;
    db::Date from_;
    db::Date to_;
    qint32 boat_ = 0;
    QString chosenTitle_;
    bool setWalked_ = false;
    bool setRead_ = false;
    QList<VoyageHeader> chosen_;
    qsizetype nextChosen_ = 0;
    BoatHeader pageBoat_;
    qint32 boatNamed_ = 0;    // the boat named above the report's next band (on page notedPage_)
    int notedPage_ = -1;
    ui::Band* boatLine_ = nullptr;
    int printed_ = 0;
    QHash<qint64, QString> placeNames_;
};

} // namespace stats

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
QString shownTime(const char* picture, qint32 time);
// The voyage reports' paper, the printer's turned as the report needs whatever the
// last listing left it as, and their footer, the route printouts' too: a rule,
// the product's line and the page number.
void setLandscape(ui::Report& report);
void setPortrait(ui::Report& report);
void addProductFooter(ui::Report& report);
// A table's last row and the line that closes it (a voyage's legs and their
// totals) are read together: when the two do not fit in what is left of the page
// but fit on one, the row begins the next page, and the totals follow it there.
// Called with the row's values set, before it prints.
void keepLastRowWithItsTotals(ui::Report& report, ui::Band& lastRow, ui::Band& totals);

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
    // After the last voyage (the period's or the set's closing band).
    virtual void printClosing() {}

private:
    bool takeRecord() override;
    void endOfReport() override;
    void take(const VoyageHeader& voyage);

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
    int printed_ = 0;
    QHash<qint64, QString> placeNames_;
};

} // namespace stats

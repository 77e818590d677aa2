#pragma once

#include "platform/db/dec.h"
#include "platform/ui/window.h"
#include "voyages/voyage_panel.h"

#include <QList>
#include <QString>

class QPushButton;
class QTreeWidget;
class QPlainTextEdit;
class QLineEdit;

// The read-only detail of a voyage found by a query: the voyage with its notes,
// its legs, its logbook entries, its crew and the conditions when it set out, and
// the prints and windows of that voyage.
namespace stats {

struct DetailLeg {
    QString from;
    QString to;   // blank for a place gone
};
struct DetailEntry {
    qint32 date = 0;
    qint32 time = 0;
    QString place;
};
struct DetailCrew {
    QString name;
    QString position;
};
// What the first logbook entry of the voyage's own day records; all blank or 0
// when the voyage has none from that day on.
struct BoardingConditions {
    QString weather;
    QString water;
    QString wind;
    db::Dec windSpeed;
    QString quadrant;
    db::Dec depth;
    db::Dec humidity;
    db::Dec pressure;
    db::Dec temperature;
};

struct VoyageDetail {
    qint32 voyage = 0;
    qint32 date = 0;
    qint32 time = 0;
    QString description;
    QString boat;   // the voyage's own boat, by its name: a query finds every boat's voyages
    QString note;
    QList<DetailLeg> legs;
    // Dated entries, those at the voyage's own date and time left out.
    QList<DetailEntry> entries;
    QList<DetailCrew> crew;
    BoardingConditions conditions;
};

// The voyage as the detail window shows it; the buffers are kept.
VoyageDetail readVoyageDetail(qint32 voyage);

class VoyageDetailWindow : public ui::Window {
public:
    VoyageDetailWindow(qint32 voyage, const QString& description);

    const VoyageDetail& detail() const { return detail_; }
    QPushButton* button(const QString& procedure) const;
    QTreeWidget* entriesList() const { return entries_; }

    // Puts this voyage into the VIAJESCAB buffer and calls the procedure, then
    // shows the voyage again.
    void callWithVoyage(const QString& procedure);

private:
    void fill();

    qint32 voyage_;
    VoyageDetail detail_;
    QPlainTextEdit* note_ = nullptr;
    QTreeWidget* voyageRow_ = nullptr;
    QTreeWidget* legs_ = nullptr;
    QTreeWidget* entries_ = nullptr;
    QTreeWidget* crew_ = nullptr;
    QList<QLineEdit*> conditions_;
    voyages::QuadrantRadios quadrants_;
    QList<std::pair<QString, QPushButton*>> buttons_;
};

// Opens the detail window of the voyage, modally.
void showVoyageDetail(qint32 voyage, const QString& description);

} // namespace stats

#pragma once

#include "platform/db/dec.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The cost rows of one listing or statistics run: one row per cost item of the
// current boat in a period (the fuel of a leg, a purchase, an expense, a work),
// field by field the scratch table's record. Each run holds its own rows and its
// own parameters, copied as it starts: two request windows, or a request window
// and the statistics, can run at once without emptying each other's rows or moving
// each other's period.
namespace stats {

struct CostRow {
    quint16 CENTROGASTO = 0;   // 0 purchase or work, 1 fuel, else the expense concept
    qint32 TIPOMANTEN = 0;     // maintenance type of a work's task
    qint32 FECHA = 0;
    QString DESCRIPCION;       // at most 50 characters
    db::Dec PRECIO;
    db::Dec CANTIDAD;
    db::Dec PUNTAJE;
    qint32 TOTMINU = 0;
    qint32 CODIDENT = 0;       // the boat
    qint32 CODIDENTMOT = 0;
    qint32 CODIDENTSEC = 0;
    qint32 CODIDENTPAR = 0;
    qint32 CODIDENTPAT = 0;
    qint32 CODIDENTEQUIP = 0;
    qint32 CODIDENTACC = 0;
    qint32 CODIDENTSECTO = 0;
    qint32 CODIDENTVIAJE = 0;
    qint32 CODIDENTTRIPU = 0;
    qint32 CODIDENTTAM = 0;
    QString CODIDENTPROV;      // the supplier of a work, at most 30 characters
    QString OBSERVACION;       // at most 255 characters

    friend bool operator==(const CostRow&, const CostRow&) = default;
};

} // namespace stats

// A run holds a row per cost item of a long history: they move as their bytes do.
Q_DECLARE_TYPEINFO(stats::CostRow, Q_RELOCATABLE_TYPE);

namespace stats {

// The objects a run is limited to; 0 = none. At most one is set, except that a
// drive leg keeps the engine it was chosen through.
struct CostFilters {
    qint32 engine = 0;
    qint32 leg = 0;
    qint32 secondaryEngine = 0;
    qint32 part = 0;
    qint32 accessory = 0;
    qint32 voyage = 0;
    qint32 crewMember = 0;

    // Ids are positive: a sum of 0 means no filter.
    qint64 sum() const
    {
        return qint64(engine) + leg + secondaryEngine + part + accessory + voyage + crewMember;
    }
    bool any() const { return sum() != 0; }
};

struct CostRunParameters {
    qint32 from = 0;      // first day, included
    qint32 to = 0;        // last day, included
    qint32 boat = 0;      // the current boat as the run started
    CostFilters filters;
    qint32 type = 0;      // expense concept or maintenance type chosen, 0 = all
    bool byDate = false;          // the listing by date is wanted
    bool byClass = false;         // by class, by concept or by maintenance type
    bool summaryTable = false;    // the cost table by period
    bool detailedTable = false;   // the same, maintenance by task
    QString title;        // the listings' title line
    QString filterText;   // what the filter is, blank without one
    QString volumeUnit;   // the unit label fuel rows name

    bool inPeriod(qint32 day) const { return from <= day && day <= to; }
};

// The orders the rows are read in, those of the scratch table's keys; rows equal
// along one are read in the order they were appended.
enum class CostOrder {
    ByDate,              // date, description
    ByClass,             // class, date
    ByMaintenanceType,   // maintenance type, date
    ByTask,              // maintenance task, date
};

class CostRun {
public:
    explicit CostRun(CostRunParameters parameters) : parameters_(std::move(parameters)) {}

    const CostRunParameters& parameters() const { return parameters_; }

    // Texts longer than their field are cut, as the record would cut them.
    void append(CostRow row);
    const QList<CostRow>& rows() const { return rows_; }
    qsizetype size() const { return rows_.size(); }

    // The rows along an order, narrowed to those `where` takes.
    QList<const CostRow*> inOrder(CostOrder order, const std::function<bool(const CostRow&)>& where = {}) const;

private:
    CostRunParameters parameters_;
    QList<CostRow> rows_;
};

} // namespace stats

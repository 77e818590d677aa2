#pragma once

#include "gps_load.h"

#include "platform/db/dec.h"
#include "platform/db/table.h"
#include "voyages/voyage_records.h"

#include <QList>
#include <memory>
#include <optional>

// A route or track exported by GPS software into the route points of one leg
// (VIAJESDT): one point per line, linked to a known place by its GPS name or
// position, with the converted values and the texts as read; then each point's
// distance to the next from the cumulative distances.
namespace places {

class LegRouteLoad final : public gps::Load {
public:
    // The leg is the one in the VIAJESTRA buffer as the load is made.
    explicit LegRouteLoad(const gps::CoordinateFormat& format);

    db::Table& table() const override;
    // The places read, and the order number the leg's points have reached: the
    // points of this load come after them, so that a stored route copied into
    // the leg a moment before keeps its own numbers and distances.
    [[nodiscard]] bool begin() override;
    gps::LineResult line(const QStringList& texts, qint64 number, gps::LineNotes* notes) override;
    [[nodiscard]] bool end(const gps::LoadCounts& counts) override;

    // One line (texts in the route half's order) as a point of the leg, numbered
    // after the last one. The point is written with the next line, once its
    // distance to the next point is known; the last one as the load ends.
    gps::LineResult ProcesarLineaRuta(const QStringList& texts, gps::LineNotes* notes);
    // The final pass over this load's points, from the last to the first: a
    // cumulative distance in metres among kilometres (larger than the next
    // point's) is divided by 1000, and each point gets its distance to the next.
    bool CalcularDistanciaAlProximo();

private:
    // What the final pass needs of a point written, kept so that it reads no row back.
    struct Point {
        db::VersionRead written;   // the row as this load added it
        db::Dec total;          // the cumulative distance as the line gave it
        db::Dec writtenTotal;   // the cumulative and the distance to the next as written
        db::Dec writtenToNext;
    };
    [[nodiscard]] bool writePending(const db::Dec* nextTotal);
    const gps::CoordinateFormat& format_;
    voyages::LegKey leg_;
    db::Dec firstOrder_;
    gps::KnownPlaces places_;
    QList<Point> points_;
    qint64 converted_ = 0;
    std::optional<db::Record> pending_;   // the last line converted, not yet written
};

// The order number the leg's points have reached (0: the leg has none).
db::Dec highestOrderOfLeg(const voyages::LegKey& leg);

// A distance written as a text, as a number reads: no trailing zeros ("1.2", "0").
QString distanceText(const db::Dec& distance);

std::unique_ptr<gps::Load> legRouteLoad(const gps::CoordinateFormat& format);

} // namespace places

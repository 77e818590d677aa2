#pragma once

#include "voyages/leg_arithmetic.h"
#include "voyages/voyage_records.h"

#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"

#include <QString>

// The stops of the leg under way, apart from their windows: the leg named by the
// module leg key, its stop records, the checks a stop and a resume are held to,
// what each writes (the stop record and the leg's stop mark together, as one
// transaction) and the leg's times as its window shows them.
namespace underway {

// The current leg as the module leg key (KELN7::MOD) names it.
voyages::LegKey moduleLeg();
// The current leg read again into the VIAJESTRA buffer and its position; false
// (the buffer cleared) when it is not there.
bool readModuleLeg(db::VersionRead* kept = nullptr);

// A leg read by its key into the VIAJESTRA buffer to be written: the first step
// of every event's transaction (a miss is reported by the data layer); `kept`, the
// version read, for the write over it.
bool fetchLeg(const voyages::LegKey& leg, db::VersionRead* kept = nullptr);

// Where each stop of a leg lies, in key order, to read each again and write it.
QList<db::Position> stopPositions(const voyages::LegKey& leg);
// A leg's stops in key order (stop date and time). Buffers kept.
QList<voyages::StopSpan> legStops(const voyages::LegKey& leg);
// The leg's open stop (stopped and not resumed) into the VIAJESST buffer and its
// position. None: false, the buffer cleared and holding the leg's four fields.
bool readOpenStop(const voyages::LegKey& leg, db::VersionRead* kept = nullptr);

// Why a moment typed for an event of the leg is refused (empty: it is not): before
// `earliest` or after `now`, an earlier or later day with the date's message, the
// same day with the time's. Compared to the minute, as the moment is typed.
QString momentRefusal(const voyages::Moment& earliest, const voyages::Moment& moment, const db::Instant& now,
                      const char* badDate, const char* badTime);
// Why a stop stamped at `stamp` is refused (empty: it is not): before the leg's
// departure, or after `now`.
QString stopRefusal(const voyages::LegKey& leg, const voyages::Moment& stamp, const db::Instant& now);
// Why a resume at `resume` of a stop at `stop` is refused: before the stop, or
// after `now`.
QString resumeRefusal(const voyages::Moment& stop, const voyages::Moment& resume, const db::Instant& now);

// The cause and notes below are taken by value: they usually come from a record
// buffer that the write reads into.
//
// Each holds the stop to the version its window showed (`shown`, the open stop as
// the window read it, or none): a stop another station changed, closed or added
// since is refused as changed elsewhere, and nothing is written.
//
// "Grabar" of a stop: the leg's open stop takes the stamp and cause (a new stop
// record when there is none), and the leg is marked stopped. One transaction; on
// a failure (already shown) nothing is written and the buffers are as before.
[[nodiscard]] bool saveStop(const voyages::LegKey& leg, const voyages::Moment& stamp, QString cause,
                            const db::VersionRead& shown);
// "Grabar" of a resume: the open stop closed at `resume` with its minutes and
// cause, those minutes added to the leg's stopped time, the leg moving again. With
// no open stop (and none shown) only the leg's mark is cleared. One transaction.
// The minutes added into `minutes`.
[[nodiscard]] bool saveResume(const voyages::LegKey& leg, const voyages::Moment& resume, QString cause,
                              const db::VersionRead& shown, qint64* minutes);

// A leg's times as its window shows them, in minutes: from the real departure to
// the arrival (or to now), and stopped (the leg's kept stopped time once arrived,
// else its stops up to now).
struct LegTimes {
    qint64 total = 0;
    qint64 stopped = 0;
    qint64 moving() const { return total - stopped; }
};
// From the leg in the VIAJESTRA buffer and its stops.
LegTimes legTimes(const QList<voyages::StopSpan>& stops, const db::Instant& now);

} // namespace underway

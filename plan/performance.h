#pragma once

#include "next_performance.h"
#include "platform/db/derived_values.h"

#include "platform/db/table.h"
#include "platform/db/version_read.h"

#include <functional>

// Recording that a task of the plan was performed: the plan row read as the form
// opens, its labour steps and spares copied as the new work's lines, and what the
// form's "Grabar" writes with the work (its plan fields, the plan row moved on, the
// lines dated). The plan row is read and written through its second buffer
// (TAMANPGM), so that the plan list's PROGMANT buffer is left alone.
namespace plan {

// A plan row as the form read it, kept with the version it was read at: "Grabar"
// writes it only if no other station changed it meanwhile.
class PlanRowAsRead {
public:
    // Reads the row into the TAMANPGM buffer; false (nothing kept) when missing.
    bool read(qint32 id);
    void reread() { read(id_); }
    bool isRead() const { return id_ > 0; }
    // Whether the row is still stored (another station may have deleted it).
    bool stillStored() const;
    qint32 id() const { return id_; }

    // What the row says, as read.
    Schedule schedule() const;
    NextPoint due() const;   // its stored next date, hours and distance

    // Writes the row as read with what `change` changes in the TAMANPGM buffer;
    // refused, and said so, when another station changed it meanwhile.
    [[nodiscard]] bool write(const std::function<void()>& change);

private:
    qint32 id_ = 0;
    db::Record record_;
    db::VersionRead read_;
};

// Copies the row's labour steps and spares into the work as lines dated `date`,
// in the order of the row's entries, in one transaction: each entry with a step
// or spare text becomes one line (an entry with both is one line with both);
// entries with neither are skipped. Answers false when a write was refused
// (shown to the user; nothing copied).
[[nodiscard]] bool copyPlanLines(qint32 planRow, qint32 work, qint32 date);

// What "Grabar" writes alongside the work in the TRABAJOS buffer, inside the
// caller's transaction: the work's plan fields (from the row as stored: its due
// point and whether the work is late; blank and 0 when no row was read or it is
// no longer stored), the row
// moved on (last done = the work; next = `proposal`, hours and distance only for
// intervals above 0; state blank), and every line of the work dated with the
// work's date. False when a write was refused.
[[nodiscard]] bool writePerformance(PlanRowAsRead& row, const NextPoint& proposal);

// What writePerformance writes that nobody types there: the task's last and next
// performance, following the work. The form that performs a task declares it.
const db::Derivations& performanceDerivations();

} // namespace plan

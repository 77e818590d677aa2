#pragma once

#include <QtGlobal>

// Carrying out a planned voyage ("Realizar" of the planned voyages window): the
// plan stops being planned and becomes the voyage under way, moved to today, or a
// voyage done at its planned dates.
namespace voyages {

enum class PlanBecomes {
    Current,   // under way ('A'), every date moved so that it embarks today; its first leg under way
    Done,      // done (blank), at its planned dates, its legs as legs recorded after the fact
};

// The dialogue of "Realizar" on a plan: the confirmation, then, when a voyage of
// any boat is under way, whether the plan is to be recorded as done at its planned
// dates (naming that voyage and its boat), else whether it is to be the voyage
// under way; each question defaults to No. Then the plan is written as chosen and
// the user told it is no longer planned. False when nothing changed (answered No,
// not a plan any more, or a write refused, which the data layer has shown).
[[nodiscard]] bool carryOutPlan(qint32 voyage);

// The plan written as done or as the voyage under way embarking on `today`, the
// header, the legs' state letters and, made current, every date of the voyage, in
// one transaction. False, with nothing written, when the voyage is no longer a plan
// or a write was refused.
[[nodiscard]] bool writeCarriedOutPlan(qint32 voyage, PlanBecomes becomes, qint32 today);

} // namespace voyages

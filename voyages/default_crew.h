#pragma once

#include <QtGlobal>

namespace voyages {

// How a voyage takes its boat's default crew on board.
enum class CrewRules {
    // A voyage recorded after the fact: the sailing licence of members whose
    // position is of level 4 or less (a missing position counts as 0), every
    // member rated "Excelente".
    AfterTheFact,
    // A planned voyage: the licence at any level, nobody rated yet.
    Planned,
};

// One crew-on-board row per member of the boat's default crew, in hierarchy order,
// with the position's description and the member's licence. No transaction of its
// own: the caller's save holds it. The buffers of the tables read are kept. False
// at the first refused write.
[[nodiscard]] bool copyDefaultCrew(qint32 voyage, qint32 boat, CrewRules rules);

} // namespace voyages

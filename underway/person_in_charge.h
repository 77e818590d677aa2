#pragma once

#include <QString>

// The person in charge of the boat on a voyage: the voyage's crew row of level 1,
// position 1. The check list and the crew-list data of a leg both make sure it
// exists before they show it.
namespace underway {

struct PersonInCharge {
    qint32 person = 0;   // TRIPULANTES id, 0 when nobody is named
    QString name;        // blank when the person is not in the crew pool
    QString licence;
};

// The voyage's row of the person in charge into the VIAJESPASA buffer (its
// position current) and who it names. When the voyage has none, it is added:
// the boat's first default crew member, or nobody (member 0) when the boat has no
// default crew. No transaction of its own. False when the row could not be added.
[[nodiscard]] bool ensurePersonInCharge(qint32 voyage, qint32 boat, PersonInCharge* who);

} // namespace underway

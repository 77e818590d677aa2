#pragma once

#include "platform/db/field.h"
#include "platform/db/version_read.h"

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

// The voyage's row of the person in charge into the VIAJESPASA buffer, its position
// current; false when the voyage has none.
bool readPersonInCharge(qint32 voyage);

// The crew-list data windows write who is in charge over the row as they read it
// (`read`): the row is read again and held to that version, so that a licence
// another station wrote meanwhile is not written over with the one the window
// showed. A row deleted meanwhile from the voyage's crew is added again. No
// transaction of its own.
[[nodiscard]] bool writePersonInCharge(qint32 voyage, qint32 boat, qint32 person, const QString& licence,
                                       const db::VersionRead& read);

// After the voyage's crew window that the crew-list data windows open: a row of
// the person in charge that window wrote is the user's own change, so the window
// shows it as stored now (the person and licence) and its OK holds to that
// version; a row that window left alone keeps what was typed. Buffers kept.
void followPersonInCharge(qint32 voyage, db::Long& person, db::String& licence, db::VersionRead* read);

} // namespace underway

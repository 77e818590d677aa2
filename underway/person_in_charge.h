#pragma once

#include "fields_as_read.h"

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
bool readPersonInCharge(qint32 voyage, db::VersionRead* kept = nullptr);

// The crew-list data windows write who is in charge over the row as they read it
// (`read`, holding `shown`): the row is read again and, when the person or the
// licence differs from what was read, written holding to that version, so that a
// licence another station wrote meanwhile is not written over with the one the
// window showed. A row the window would write the same is left alone. A row
// deleted meanwhile from the voyage's crew is added again. No transaction of its
// own.
[[nodiscard]] bool writePersonInCharge(qint32 voyage, qint32 boat, qint32 person, const QString& licence,
                                       const db::VersionRead& read, const FieldsAsRead& shown);

// The row of the person in charge as stored now: its version, who it names and
// the licence. Buffers kept.
struct PersonInChargeRow {
    db::VersionRead version;
    qint64 person = 0;
    QString licence;
};
PersonInChargeRow personInChargeAsStored(qint32 voyage);

// Whether the voyage's rol names its person in charge: the row is there and names
// someone of the crew pool. A rol without one prints a blank "Responsable", so the
// step that makes the rol is not done until it names one. Buffers kept.
bool namesItsPersonInCharge(qint32 voyage);

// After the voyage's crew window that the crew-list data windows open (`before`:
// the row as stored just before it opened; `ownWrites`: how often that window's
// forms wrote the row): what that window changed of the row is the user's own
// change, so the window shows the person or the licence it changed as stored now,
// and keeps what was typed in the other; its OK holds to the row's new version
// unless another station had changed the row before (then the OK says so, message
// 7). A row that window left alone, or that another station wrote meanwhile too,
// keeps what was typed (the OK then says so). Buffers kept.
void followPersonInCharge(qint32 voyage, db::Long& person, db::String& licence, const PersonInChargeRow& before,
                          int ownWrites, db::VersionRead* read, FieldsAsRead* shown);

} // namespace underway

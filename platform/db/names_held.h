#pragma once

#include "read_failure.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace db {

class Field;
class Table;

// A name the owner knows a record by holds to one rule, on every insert and change
// of a record through its access object. A table's records are known by a name
// where the dictionary says so:
// - the table's name field (the one the questions name its records by,
//   declareRecordNames) orders its records alone in a key: its lists go by name,
//   and the key leaves a blank name out;
// - or other records name it by that name (the parent of a relation whose link is
//   a text, carried to them on a change: a supplier, a country, a province).
// Then:
// - the name is never blank: a record without one would be listed nowhere, or
//   named by no one (a blank province of a country taken for the province of
//   everyone there who gave none);
// - it is its record's only, within the records it goes with (a province's
//   country, a sector's boat: those whose delete takes it along) and the record the
//   whole link names beside it: another of the same name, as db::sameName says it,
//   would stand beside it in its list, leave those that name it not knowing which
//   is theirs, and a rename of one be carried to the other's too. A table whose
//   records are told apart by more than their name is declared so
//   (declareNamesMayRepeat), and holds to the rest of the rule only.
// - A record stored with a twin before the rule (an earlier release) is not held to
//   it while it keeps the name it has: it can be changed, and the message of a
//   rename onto the other's name names that record as stored and says how the two
//   are joined.
// And a record that names another by its name (a work its supplier, a crew member
// its country, or its province in its country) names one that is there, from its
// first save on, and whenever a change gives it another name; a blank name names
// nothing and is left alone. A link whose name is blank names no record
// (db::linkedRows).
//
// A name is one whatever its letter case, accents and blanks (db::sameName), and
// it is stored folded (db::foldedName): a record added, or given another name, is
// written with its name without blanks before or after it and with one between
// words. A name stored before, as it was typed, stays so until its record is given
// another: reading and comparing fold it, and its records keep naming it as they
// did.

// Records of the table may share a name, and why: they are told apart by more than
// it (two people, two harbours of one name). Their name is never blank all the same.
void declareNamesMayRepeat(Table& table, const char* why);

// The buffer's names folded, as they are to be stored: every name of a record
// added; a record's stored at `ownRow` only where the buffer holds another text
// than is stored. False when the stored record could not be read (the read has said
// why).
bool foldNamesToStore(Table& table, qint64 ownRow, bool adding);

// Why a write of the buffer's record, stored at `ownRow` (0: none yet), would break
// the rule, in words for the user: "Ya hay otra provincia llamada «Río Negro» en el
// mismo país: …". Empty when it holds; none when the records could not be read (the
// read has said why). `adding`: the record is written for the first time (a
// pre-added one included), so that what it names is held whatever it held before.
// `refused`, where given, is set to the field refused (the table's own).
std::optional<QString> nameRefusal(Table& table, qint64 ownRow, bool adding, Field** refused = nullptr);

// The one record of `table` whose `name` is the same name as `typed` (db::sameName),
// read into the table's buffer: a name looked up as the rule compares it. Within the
// records whose field `within` holds `withinValue`, where given. No when no record
// has it, or several do (records stored before the rule, for a list to choose
// among); Unreadable when the table could not be read (said).
Found findByName(Table& table, const Field& name, const QString& typed, const Field* within = nullptr,
                 qint64 withinValue = 0);

} // namespace db

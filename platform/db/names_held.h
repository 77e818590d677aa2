#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace db {

class Table;

// A name that is a link names one record or nothing, on every insert and change of
// a record through its access object:
// - a record others name by its name (the parent of a relation whose link is a
//   text, carried to them on a change: a supplier, a country, a province) has a
//   name: a blank one would name none of those that name it, and they would name
//   it all the same as "no name" (a blank province of a country taken for the
//   province of everyone there who gave none);
// - that name is its record's only, within the record named beside it where the
//   whole link names one (a province's country): another of the same name, as
//   db::sameName says it (letter case and accents not counting), would leave
//   those that name it not knowing which is theirs, a rename of one carried to
//   the other's too;
// - a record that names another by its name (a work its supplier, a crew member
//   its country, or its province in its country) names one that is there, from
//   its first save on, and whenever a change gives it another name; a blank name
//   names nothing and is left alone.
// A link whose name is blank names no record (db::linkedRows).
//
// A name is one whatever its letter case, accents and blanks (db::sameName), and
// it is stored folded (db::foldedName): a record added, or given another name, is
// written with its name without blanks before or after it and with one between
// words. A name stored before, as it was typed, stays so until its record is given
// another: reading and comparing fold it, and its records keep naming it as they
// did.

class Field;

// A table whose records are known by their name although no relation carries it
// to those that name them (a problem type: each incident copies its description,
// and the incident register and its listing select incidents by it): its name holds
// to the rule as a link's does.
void declareKnownByName(Table& table, Field& name, const char* why);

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
std::optional<QString> nameRefusal(Table& table, qint64 ownRow, bool adding);

} // namespace db

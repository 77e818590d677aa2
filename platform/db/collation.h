#pragma once

#include <QString>
#include <QStringView>

struct sqlite3;

namespace db {

// The order and equality of every text in a key: letter case never counts; an
// accented vowel sorts beside its plain vowel (equal to it at first sight, after it
// when all else is equal); ñ sorts after n and before o; trailing blanks never count.
int compareText(QStringView a, QStringView b);

// The texts that begin with a beginning at first sight (letter case and accents not
// counting, "jos" begins "José" and "JOSEFA") are those from `low` to `high`, both
// included, in the order above: a key or a condition finds them as one range. A
// blank beginning is begun by every text.
struct TextRange {
    QString low;
    QString high;
};
TextRange beginningRange(QStringView beginning);

// A name as it is stored and compared: the blanks before and after it (spaces, tabs
// and whatever else a paste brings that prints as a blank) away, each run of blanks
// inside it one space, and what prints as nothing (a zero-width space, a byte order
// mark, a soft hyphen) gone: "  Velas\t del  Sur " is "Velas del Sur". Only names
// are folded so: a key orders and compares texts as they stand (compareText).
QString foldedName(QStringView name);

// Whether two texts are the same name: the one rule of every name the owner knows
// a record by (a supplier's business name, a country's, a concept's, a boat's).
// Letter case, accents and blanks never count but as one between words, nor does
// what prints as nothing (foldedName: "Nautica  del Delta " is " NÁUTICA DEL
// DELTA"), for a name typed or pasted either way names one record; ñ is never n.
bool sameName(QStringView a, QStringView b);

// Registers the comparison as the collation "KELN" of a connection, and the same
// name as the collation "KELN_NOMBRE".
bool registerCollation(sqlite3* db);

inline constexpr const char* kCollation = "KELN";
inline constexpr const char* kNameCollation = "KELN_NOMBRE";

} // namespace db

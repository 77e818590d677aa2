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

// Registers the comparison as the collation "KELN" of a connection.
bool registerCollation(sqlite3* db);

inline constexpr const char* kCollation = "KELN";

} // namespace db

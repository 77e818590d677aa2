#include "collation.h"
#include "clipped.h"

#include <QVarLengthArray>
// Built into the program, and into the extension that gives the sqlite3 shell the
// same order, where every call into SQLite goes through the routines it hands over.
#ifdef KELN_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include <cstring>

namespace db {
namespace {

// Primary weight and accent rank of one UTF-16 unit. Letters weigh four times their
// capital's code, which leaves room for Ñ between N and O; everything else weighs
// four times its code, so symbols and other scripts sort after the letters.
struct Weight {
    quint32 primary;
    quint8 accent;
};

constexpr quint32 letter(char capital) { return quint32(capital) * 4; }

Weight weigh(char16_t c)
{
    if (c < 0x80) {
        if (c >= u'a' && c <= u'z')
            return {letter(char(c - 32)), 0};
        return {quint32(c) * 4, 0};
    }
    switch (c) {
    case u'Á': case u'á': return {letter('A'), 1};
    case u'À': case u'à': return {letter('A'), 2};
    case u'Â': case u'â': return {letter('A'), 3};
    case u'Ä': case u'ä': return {letter('A'), 4};
    case u'Ã': case u'ã': return {letter('A'), 5};
    case u'Å': case u'å': return {letter('A'), 6};
    case u'Ç': case u'ç': return {letter('C'), 7};
    case u'É': case u'é': return {letter('E'), 1};
    case u'È': case u'è': return {letter('E'), 2};
    case u'Ê': case u'ê': return {letter('E'), 3};
    case u'Ë': case u'ë': return {letter('E'), 4};
    case u'Í': case u'í': return {letter('I'), 1};
    case u'Ì': case u'ì': return {letter('I'), 2};
    case u'Î': case u'î': return {letter('I'), 3};
    case u'Ï': case u'ï': return {letter('I'), 4};
    case u'Ñ': case u'ñ': return {letter('N') + 2, 0};
    case u'Ó': case u'ó': return {letter('O'), 1};
    case u'Ò': case u'ò': return {letter('O'), 2};
    case u'Ô': case u'ô': return {letter('O'), 3};
    case u'Ö': case u'ö': return {letter('O'), 4};
    case u'Õ': case u'õ': return {letter('O'), 5};
    case u'Ú': case u'ú': return {letter('U'), 1};
    case u'Ù': case u'ù': return {letter('U'), 2};
    case u'Û': case u'û': return {letter('U'), 3};
    case u'Ü': case u'ü': return {letter('U'), 4};
    case u'Ý': case u'ý': return {letter('Y'), 1};
    case u'ÿ': return {letter('Y'), 4};
    default:
        return {quint32(c) * 4, 0};
    }
}

int compareUnits(const char16_t* a, qsizetype na, const char16_t* b, qsizetype nb)
{
    const qsizetype n = qMin(na, nb);
    int accents = 0;   // the first accent difference decides only when the letters tie
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a[i];
        const char16_t cb = b[i];
        if (ca == cb)
            continue;
        const Weight wa = weigh(ca);
        const Weight wb = weigh(cb);
        if (wa.primary != wb.primary)
            return wa.primary < wb.primary ? -1 : 1;
        if (accents == 0 && wa.accent != wb.accent)
            accents = wa.accent < wb.accent ? -1 : 1;
    }
    if (na != nb)
        return na < nb ? -1 : 1;
    return accents;
}

// SQLite hands a text over where its record holds it, at any byte address; UTF-16
// units at an odd one are copied before they are read (reading them in place is
// undefined behaviour, however well the processor copes).
class AlignedUnits {
public:
    AlignedUnits(const void* data, int bytes) : size_(bytes / 2)
    {
        if (reinterpret_cast<quintptr>(data) % alignof(char16_t) == 0) {
            units_ = static_cast<const char16_t*>(data);
        } else {
            copy_.resize(size_);
            std::memcpy(copy_.data(), data, size_t(size_) * sizeof(char16_t));
            units_ = copy_.constData();
        }
    }
    QStringView view() const { return QStringView(units_, size_); }

private:
    qsizetype size_;
    const char16_t* units_ = nullptr;
    QVarLengthArray<char16_t, 128> copy_;
};

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || QChar::isSpace(char32_t(c));
}

// A character that shows nothing where it stands (a zero-width space, a byte order
// mark, a soft hyphen inside a line, the marks of writing direction and joining): a
// paste brings them, and a name with one reads exactly as the name without it.
bool printsAsNothing(char16_t c)
{
    return c == 0x00AD || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF;
}

// The units of a text as its folded name reads them (foldedName), one at a time,
// without making the folded text: a collation compares a name in every row.
class FoldedUnits {
public:
    explicit FoldedUnits(QStringView text) : at_(text.utf16()), end_(text.utf16() + text.size())
    {
        skipBlanks();
    }
    // The next unit; false at the end (trailing blanks are none).
    bool next(char16_t& unit)
    {
        while (at_ != end_ && printsAsNothing(*at_))
            ++at_;
        if (at_ == end_)
            return false;
        if (!isBlank(*at_)) {
            unit = *at_++;
            return true;
        }
        skipBlanks();
        if (at_ == end_)
            return false;
        unit = u' ';
        return true;
    }

private:
    // A run of blanks, with whatever shows nothing among them.
    void skipBlanks()
    {
        while (at_ != end_ && (isBlank(*at_) || printsAsNothing(*at_)))
            ++at_;
    }

    const char16_t* at_;
    const char16_t* end_;
};

// Folded names by their letters alone, accents and case not counting.
int comparePrimary(QStringView a, QStringView b)
{
    FoldedUnits ua(a);
    FoldedUnits ub(b);
    for (;;) {
        char16_t ca = 0;
        char16_t cb = 0;
        const bool moreA = ua.next(ca);
        const bool moreB = ub.next(cb);
        if (!moreA || !moreB)
            return moreA == moreB ? 0 : (moreA ? 1 : -1);
        if (ca == cb)
            continue;
        const quint32 wa = weigh(ca).primary;
        const quint32 wb = weigh(cb).primary;
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
}

int collate(void*, int bytesA, const void* a, int bytesB, const void* b)
{
    const AlignedUnits ua(a, bytesA);
    const AlignedUnits ub(b, bytesB);
    return compareUnits(ua.view().utf16(), clipped(ua.view()).size(), ub.view().utf16(), clipped(ub.view()).size());
}

int collateNames(void*, int bytesA, const void* a, int bytesB, const void* b)
{
    const AlignedUnits ua(a, bytesA);
    const AlignedUnits ub(b, bytesB);
    return comparePrimary(ua.view(), ub.view());
}

} // namespace

QString foldedName(QStringView name)
{
    QString folded;
    folded.reserve(name.size());
    FoldedUnits units(name);
    char16_t unit = 0;
    while (units.next(unit))
        folded += QChar(unit);
    return folded;
}

bool sameName(QStringView a, QStringView b)
{
    return comparePrimary(a, b) == 0;
}

int compareText(QStringView a, QStringView b)
{
    return compareUnits(a.utf16(), clipped(a).size(), b.utf16(), clipped(b).size());
}

TextRange beginningRange(QStringView beginning)
{
    // The lowest text of the beginning's letters is the one without accents: a
    // plain vowel sorts first among its accented ones. Nothing weighs more than
    // the last UTF-16 unit, so the beginning followed by it is above every text
    // that goes on from the beginning.
    QString low;
    const qsizetype n = clipped(beginning).size();
    low.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const Weight w = weigh(beginning[i].unicode());
        low += w.accent == 0 ? beginning[i] : QChar(char16_t(w.primary / 4));
    }
    return {low, low + QChar(char16_t(0xFFFF))};
}

bool registerCollation(sqlite3* db)
{
    return sqlite3_create_collation_v2(db, kCollation, SQLITE_UTF16, nullptr, collate, nullptr) == SQLITE_OK
        && sqlite3_create_collation_v2(db, kNameCollation, SQLITE_UTF16, nullptr, collateNames, nullptr) == SQLITE_OK;
}

} // namespace db

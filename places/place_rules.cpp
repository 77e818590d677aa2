/*
 * Turns a place's type letter, position and service flags into the words that windows and listings
 * show, and carries the name, position and GPS code between the LUGARES and DETDERROTEROS buffers.
 * One table of field pairs drives the copying in both directions as well as the two derivation
 * lists, so they cannot drift apart. Most functions work on whatever the global buffers hold, so
 * the right record must be in them first. For a place's form, readRoutePoints runs as it opens and
 * its result goes to copyChangesToRoutePoints as it is saved.
 */
#include "place_rules.h"

#include "data/dictionary.h"
#include "platform/db/derived_values.h"
#include "platform/db/file_manager.h"
#include "platform/db/linked_rows.h"

#include <QSet>

#include <array>
#include <utility>

namespace places {
namespace {

// The labels hold accented letters and are decoded as UTF-8; the letter is compared as Latin-1.
struct TypeRow {
    const char* letter;
    const char* form;
    const char* rule;
    const char* placeListing;
    const char* riverListing;
};

// The place form's words, the data layer's, and the two families of listings'.
constexpr TypeRow kTypes[] = {
    {"C", "Club", "Club", "Club Náutico", "Club Náutico"},
    {"P", "Puerto", "Puerto", "Puerto", "Puerto"},
    {"I", "Isla", "Isla", "Isla", "Isla"},
    {"E", "Embarcadero", "Embarcadero", "Embarcadero", "Embarcadero"},
    {"Y", "Playa", "Playa", "Playa", "Playa"},
    {"Q", "Pesquero", "Pesquero", "Pesquero", "Pesquero"},
    {"X", "Peligro aislado", "Peligro", "Peligro", "Peligro aislado"},
    {"B", "Banco de arena", "Banco", "Banco de arena", "Banco de arena"},
    {"O", "Otros", "Otros", "Otros", "Otro"},
    {"R", "Punto relevado", "Punto Relevado", "Punto de interés", "Punto de interés"},
};

// Three is a minimum width: 22 gives "022", while 1234 would keep its four digits.
QString threeDigits(const db::Dec& value)
{
    return QStringLiteral("%1").arg(value.toInt(), 3, 10, QLatin1Char('0'));
}

} // namespace

const QStringList& typeLetters()
{
    // Built once, on the first call, in the row order of kTypes: moving a row there moves the
    // letter here too.
    static const QStringList letters = [] {
        QStringList out;
        for (const TypeRow& t : kTypes)
            out << QString::fromLatin1(t.letter);
        return out;
    }();
    return letters;
}

// Finds the letter's row, then the column for `where`; the last three cases replace the word of
// one or two letters and otherwise use the form's. So "B" is "Banco de arena" in the form, "Banco
// de Arena" in the places window and "Bco. de arena" in the file list. The match is
// case-sensitive: "b" gives a blank.
QString typeLabel(const QString& letter, TypeLabels where)
{
    for (const TypeRow& t : kTypes) {
        if (letter != QLatin1String(t.letter))
            continue;
        switch (where) {
        case TypeLabels::Form:
            return QString::fromUtf8(t.form);
        case TypeLabels::DataRule:
            return QString::fromUtf8(t.rule);
        case TypeLabels::PlaceListing:
            return QString::fromUtf8(t.placeListing);
        case TypeLabels::RiverListing:
            return QString::fromUtf8(t.riverListing);
        case TypeLabels::PlacesWindow:
            return letter == u"B" ? QStringLiteral("Banco de Arena") : QString::fromUtf8(t.form);
        case TypeLabels::PlacesFilter:
            return letter == u"R" ? QStringLiteral("Punto Relevado") : QString::fromUtf8(t.form);
        case TypeLabels::FileList:
            if (letter == u"B")
                return QStringLiteral("Bco. de arena");
            return letter == u"R" ? QStringLiteral("Punto de interés") : QString::fromUtf8(t.form);
        }
    }
    return {};
}

bool hasServices(const QString& type)
{
    return type == u"C" || type == u"P" || type == u"E";
}

bool isOffered(const QString& flag)
{
    // The size is tested first because front() needs a non-empty string. A lower-case "x" or a
    // longer text such as "XX" counts as not offered.
    return flag.size() == 1 && flag.front() == QChar(kOffered);
}

QString positionText(const db::Dec& degrees, const db::Dec& minutes, const db::Dec& seconds, const QString& letter)
{
    return threeDigits(degrees) + QStringLiteral("° ") + threeDigits(minutes) + QStringLiteral("´ ")
        + threeDigits(seconds) + QStringLiteral("\" ") + letter;
}

QString longitudeText()
{
    return positionText(LUG::LONGGR, LUG::LONGMIN, LUG::LONGSEG, LUG::LONGLETRA);
}

QString latitudeText()
{
    return positionText(LUG::LATGR, LUG::LATMIN, LUG::LATSEG, LUG::LATLETRA);
}

QString servicesLine()
{
    // Water starts the line; every other service follows a dash, also when water
    // is not there to come before it.
    QString line = isOffered(LUG::SERVICIOS) ? QStringLiteral("Agua") : QString();
    // The array's order is the printing order. With only ENERGIA and COMIDA offered the line
    // becomes "Servicios: -Luz-Víveres".
    const struct {
        const db::String& flag;
        const char* word;
    } others[] = {
        {LUG::ENERGIA, "-Luz"},       {LUG::COMBUSTIBLE, "-Nafta"}, {LUG::GASOIL, "-Gas Oil"},
        {LUG::AMARRAS, "-Amarras"},   {LUG::MECANICA, "-Mecánica"}, {LUG::COMIDA, "-Víveres"},
        {LUG::RECOBASURA, "-Residuos"},
    };
    for (const auto& o : others)
        if (isOffered(o.flag))
            line += QString::fromUtf8(o.word);
    return line.isEmpty() ? QString() : QStringLiteral("Servicios: ") + line;
}

namespace {

// What a waypoint shares with its place: (the waypoint's field, the place's).
const std::array<std::pair<db::Field*, db::Field*>, 10>& sharedWithPlace()
{
    // The array's size is part of its type: a new pair needs the 10 raised, here and in the return
    // type. Raising it without adding the pair leaves null pointers, which the loops below
    // dereference.
    static const std::array<std::pair<db::Field*, db::Field*>, 10> shared{{
        {&DRT::DESCRISINTETICA, &LUG::NOMBRE},
        {&DRT::LONGGR, &LUG::LONGGR},
        {&DRT::LONGMIN, &LUG::LONGMIN},
        {&DRT::LONGSEG, &LUG::LONGSEG},
        {&DRT::LONGLETRA, &LUG::LONGLETRA},
        {&DRT::LATGR, &LUG::LATGR},
        {&DRT::LATMIN, &LUG::LATMIN},
        {&DRT::LATSEG, &LUG::LATSEG},
        {&DRT::LATLETRA, &LUG::LATLETRA},
        {&DRT::CODIGOGPS, &LUG::CODIGOGPS},
    }};
    return shared;
}


// The value travels through a db::Cell, so a pair can be copied without knowing here what type its
// fields have.
void copyField(db::Field& to, const db::Field& from)
{
    db::Cell value;
    from.save(value);
    to.restore(value);
}

} // namespace

const db::Derivations& waypointChangesInPlace()
{
    static const db::Derivations copies = [] {
        db::Derivations d;
        for (const auto& [waypoint, place] : sharedWithPlace())
            d.derives(*place, {waypoint}, "a waypoint's place takes what was changed in the waypoint");
        return d;
    }();
    return copies;
}

const db::Derivations& placeInWaypoints()
{
    static const db::Derivations copies = [] {
        db::Derivations d;
        for (const auto& [waypoint, place] : sharedWithPlace())
            d.derives(*waypoint, {place}, "a waypoint takes its place's position and names");
        return d;
    }();
    return copies;
}

// Overwrites all ten waypoint fields, whatever they held. Only the buffer changes; no record is
// written here.
void putPlaceInWaypoint()
{
    for (const auto& [waypoint, place] : sharedWithPlace())
        copyField(*waypoint, *place);
}

void putWaypointInPlace()
{
    for (const auto& [waypoint, place] : sharedWithPlace())
        copyField(*place, *waypoint);
}

namespace {

// Whether `field` of `table` holds another value now than in `asRead`, a record of
// that table (a field the record does not hold counts as changed).
bool changedSince(const db::Record& asRead, const db::Table& table, const db::Field* field)
{
    db::Cell now;
    field->save(now);
    const int at = db::cellIndex(table, field);
    // A field missing from the record errs towards "changed", so its value is copied rather than
    // silently dropped.
    return at < 0 || at >= asRead.size() || asRead[at] != now;
}

} // namespace

bool putWaypointChangesInPlace(const db::Record& asTaken)
{
    bool any = false;
    for (const auto& [waypoint, place] : sharedWithPlace()) {
        // Each field is judged alone: if the waypoint took minute 22 of longitude and now holds
        // 25, only LONGMIN is copied, and the other nine place fields stay as the LUGARES buffer
        // has them.
        if (!changedSince(asTaken, DETDERROTEROS, waypoint))
            continue;
        copyField(*place, *waypoint);
        any = true;
    }
    return any;
}

RoutePointsRead readRoutePoints()
{
    RoutePointsRead read;
    read.place = LUG::CODINTLUG.get();
    // Without this, number 0 would gather the points whose CODLUGA is 0, which belong to no place.
    if (read.place == 0)
        return read;
    db::FileManager& points = Access::DETDERROTEROS;
    // Must live until the walk ends: it puts back the buffer and reading position that the loop
    // below disturbs.
    const db::KeptFile kept(points);
    // Cleared first, so that nothing left from an earlier record takes part in the starting key.
    DETDERROTEROS.clear();
    DRT::CODLUGA = read.place;
    points.SetKeyFrom(DRT::PORLUGAR);
    db::VersionRead point;
    // The key order runs on into the next place's points, so the change of CODLUGA is what ends
    // the walk.
    while (points.TryNext(point) == sys::Benign && DRT::CODLUGA.get() == read.place)
        read.points << point;
    return read;
}

bool copyChangesToRoutePoints(const db::Record& placeAsRead, const RoutePointsRead& read)
{
    // Renaming a place leaves a single pair here, so the points' own positions are not touched.
    QList<std::pair<db::Field*, db::Field*>> changed;
    for (const auto& [waypoint, place] : sharedWithPlace())
        if (changedSince(placeAsRead, LUGARES, place))
            changed << std::pair{waypoint, place};
    const qint64 place = LUG::CODINTLUG.get();
    // Having nothing to write counts as success, so the caller's save goes on.
    if (changed.isEmpty() || place == 0)
        return true;
    db::FileManager& points = Access::DETDERROTEROS;
    const db::KeptFile kept(points);
    const auto take = [&changed] {
        for (const auto& [waypoint, from] : changed)
            copyField(*waypoint, *from);
    };
    // the points as read then, written over their versions read then
    QSet<qint64> readThen;
    for (const db::VersionRead& point : read.points) {
        // Points read for another place are all passed over; readThen then stays empty and the
        // second pass takes every point of this place.
        if (read.place != place)
            continue;
        // Noted before the point is read again, so the second pass leaves it out whatever happens
        // here.
        readThen << point.row();
        db::Position at;
        at.rowid = point.row();
        // a point gone since has nothing to take; one moved to another place is
        // written over its version, and refused
        if (points.TryReget(at) != sys::Benign)
            continue;
        // Has to stand between the reading and the writing: TryReget refills the buffer and would
        // wipe out values put in earlier.
        take();
        // Points already written stay in the caller's transaction, so after a false the caller
        // must roll it back.
        if (points.Update(point) != sys::Benign)
            return false;
    }
    // and those that came to name the place since, which the form never read: read
    // again in the OK's transaction, they take what was changed
    QList<db::Position> since;
    // Positions are gathered first and written afterwards, because reading and writing a point
    // uses the same buffer and file position as this walk.
    DETDERROTEROS.clear();
    DRT::CODLUGA = place;
    points.SetKeyFrom(DRT::PORLUGAR);
    while (points.TryNext() == sys::Benign && DRT::CODLUGA.get() == place)
        if (!readThen.contains(points.currentRowid()))
            since << points.GetPosition();
    for (const db::Position& at : std::as_const(since)) {
        db::VersionRead point;
        // A point that can no longer be read is skipped; only a failed write ends the pass with
        // false.
        if (points.TryReget(at, point) == sys::Benign && points.RereadAndWrite(point, take) != sys::Benign)
            return false;
    }
    return true;
}

} // namespace places

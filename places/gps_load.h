#pragma once

#include "gps_text.h"

#include "platform/db/file_manager.h"

#include <functional>
#include <span>

// Loading a GPS text file: every import writes its layout settings and takes the
// lines of the chosen range in one transaction, counting what each line gave, so
// that a cancel, a refused write or a program that dies midway leaves the data as
// it was. The imports differ only in what they do with one line.
namespace places::gps {

// BeyondLimit: not written, its order number would pass what the table holds.
enum class LineResult { Added, Updated, Unnamed, BeyondLimit, Failed };

// What a line written leaves to be told: whether a text did not read as what it
// should be, and the name as the record keeps it where a field of the record holds
// less of it than the file gives (the GPS code, the first characters of the name).
struct LineNotes {
    bool doubtful = false;
    QString nameKeptAs;   // empty: the name kept whole
};

// What an import does with the lines of its range: a place per waypoint, a route
// point per line of a leg's route, a waypoint of a stored route.
class Load {
public:
    virtual ~Load() = default;
    // The table the load writes, named by the messages of its transaction.
    virtual db::Table& table() const = 0;
    // Inside the transaction, before the first line; false stops the load (after
    // the data layer said why).
    [[nodiscard]] virtual bool begin() { return true; }
    // One line of the range: its field texts in the half's order, its number in the
    // file. Notes a text that did not read as what it should be, and a name cut to
    // a field of the record; Failed when a write was refused (the data layer said why).
    virtual LineResult line(const QStringList& texts, qint64 number, LineNotes* notes) = 0;
    // After the last line, before the commit (a final pass); false stops the load.
    [[nodiscard]] virtual bool end(const LoadCounts& counts) { return true; }
};

// Why the GPS file named cannot be loaded, as every window that names one says it:
// no name ("Debe ingresar un nombre de archivo de interface del GPS"), no such file
// ("El archivo de interface no existe!"), or no text at all, a picture or a program
// chosen by mistake ("El archivo de interface no es un archivo de texto!" and its
// name); empty when it can be.
QString fileRefusal(const QString& name);

struct LoadRequest {
    const Half* half = nullptr;
    Mode mode = Mode::Separated;   // the separator is the half's, as the settings buffer holds it
    qint64 first = 1;              // the range of lines, both included
    qint64 last = 99999999;
    qint64 expectedLines = 0;      // for the thermometer (0: unknown)
    db::VersionRead settings = {};   // the settings record as the window read it
};

// Declined: the lines read were doubtful, and the user chose not to write them (or
// every one was, and nothing was asked): nothing is written.
enum class LoadOutcome { Kept, Cancelled, Declined, Failed };

// Asked between lines, every tenth of a second or so, with the counts so far and
// how far through the file the load is (0 to 100): false cancels the load.
using KeepGoing = std::function<bool(const LoadCounts& counts, int percent)>;

// Rewrites the half of the settings record (the layout as the buffer holds it, the
// mode's mark, the file name GLO:ASCI2) and loads the range of the file's lines, in
// one transaction: a savepoint inside the caller's when one is open. Kept: all of
// it is written; Cancelled or Failed: none of it, and the settings buffer's record
// can be written again. A file that cannot be loaded (fileRefusal) is refused with
// its message before anything is written. Control characters other than Tab are
// never taken into a field: they read as blanks, and their line is doubtful. When
// lines were doubtful the counts are shown and the user asked before the commit
// (No, or every line doubtful: Declined, none of it written); names and texts cut
// to their width are counted.
LoadOutcome runLoad(Load& load, const LoadRequest& request, LoadCounts* counts, const KeepGoing& keepGoing = {});

// Each point's distance to the next from the cumulative distances a route file
// gives, taken from the last point back to the first: the last point is 0 from
// the next; a cumulative larger than the next point's is in metres among
// kilometres and becomes kilometres; the distance is the next point's cumulative
// less the point's own. The leg's points and a stored route's waypoints alike.
class DistancesToNext {
public:
    struct Step {
        db::Dec cumulative;   // the point's cumulative, in the unit of the next one
        db::Dec toNext;
    };
    // The point before the one taken last (the first call: the last point).
    Step take(const db::Dec& cumulative);

private:
    bool started_ = false;
    db::Dec next_;   // the next point's cumulative
};

// Writes fields of the buffer to a row the load wrote earlier (at the version its
// write left), without reading the row back: the final passes change a
// few fields of every row. A row that cannot be written so is read and rewritten
// whole with those fields, so that the data layer says why it is refused. False
// when it is.
[[nodiscard]] bool rewriteWritten(db::FileManager& file, const db::VersionRead& row, std::span<db::Field* const> fields);

// The places a route line can be linked to, read once as a load begins so that a
// file of a hundred thousand lines is matched in memory: the places that carry a
// GPS exchange name, in the order of that key, and those that carry a GPS
// exchange position, in the order of theirs. Texts compare as the keys do
// (db::compareText: letter case and trailing blanks never count).
class KnownPlaces {
public:
    struct Place {
        qint32 code = 0;      // LUG:CODINTLUG
        QString gpsCode;      // LUG:CODIGOGPS
    };
    // Reads them; the places' buffer and reading position are kept.
    void read();
    // The first place (in key order) whose GPS name is the name text, else the
    // first whose GPS position is the position text; null when none is. A blank
    // text is never looked up: a place typed by hand has blank GPS texts, and a
    // line without a name or a position must not be taken for it.
    const Place* find(const QString& name, const QString& position) const;

private:
    struct Entry {
        QString text;
        Place place;
    };
    static const Place* first(const QList<Entry>& entries, const QString& text);
    QList<Entry> byName_;
    QList<Entry> byPosition_;
};

// The fields of a record that take a route line's place and its texts as read.
struct RouteLineFields {
    db::Long* place;
    db::String* gpsCode;
    db::String* name;
    db::String* position;
    db::String* course;
    db::String* distance;
    db::String* cumulative;
    db::String* legTime;
    db::String* totalTime;
    db::String* speed;
    db::String* dateTime;
};
// A route line (texts in the route half's order) linked to its place, the one
// whose GPS name is the line's name, else whose GPS position is the line's
// position, and its texts kept as read. Without a place, the GPS code is the first
// characters of the name (gpsCodeOf), noted when the name is cut to it.
void linkAndKeepTexts(const KnownPlaces& places, const QStringList& texts, const RouteLineFields& fields,
                      LineNotes* notes);

// What a GPS code field keeps of a point's name: its first characters, as many as
// the field holds. A name longer than that is noted in `notes`, so that the load
// says how many were cut.
QString gpsCodeOf(const QString& name, const db::String& code, LineNotes* notes);

} // namespace places::gps

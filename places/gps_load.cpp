#include "gps_load.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/collation.h"
#include "platform/db/file_manager.h"
#include "platform/db/one_transaction.h"
#include "platform/db/text_file.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/kept_paths.h"
#include "platform/sys/message_port.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>

namespace places::gps {
namespace {

constexpr qint64 kAskEveryMs = 100;

int percentOf(qint64 done, qint64 expected)
{
    return expected > 0 ? int(qBound(qint64(0), done * 100 / expected, qint64(100))) : 0;
}

bool isControl(QChar c)
{
    return (c < u' ' && c != u'\t') || (c >= u'\x7f' && c < u'\xa0');
}

// Blanks the control characters of a line in place (a form feed, a NUL past the
// start that told the file text, a stray escape): none of them is ever stored in
// a name or a text. Answers whether there were any.
bool blankControls(QString* line)
{
    const qsizetype first = std::find_if(line->cbegin(), line->cend(), isControl) - line->cbegin();
    if (first == line->size())
        return false;
    for (auto c = line->begin() + first; c != line->end(); ++c)
        if (isControl(*c))
            *c = u' ';
    return true;
}

// A size as the user reads it: megabytes with one decimal, a comma before it ("200,0").
QString megabytes(qint64 bytes)
{
    const qint64 tenths = (bytes * 10 + 512 * 1024) / (1024 * 1024);
    return tenths % 10 == 0 ? QString::number(tenths / 10) : QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

} // namespace

QString fileRefusal(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Debe ingresar un nombre de archivo de interface del GPS");
    const QString path = sys::fileNamedBy(name);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("El archivo de interface no existe!");
    if (const qint64 size = db::tooLargeTextFile(path))
        return QStringLiteral("El archivo de interface tiene %1 MB: es demasiado grande para ser un archivo de "
                              "interface del GPS, que no pasa de %2 MB.|")
                   .arg(megabytes(size), megabytes(db::kLargestTextFile))
            + name.trimmed();
    if (db::isBinaryFile(path))
        return QStringLiteral("El archivo de interface no es un archivo de texto!|") + name.trimmed();
    return {};
}

namespace {

// The lines of the file, read and written inside the load's transaction: Kept when
// every one was, and the transaction may be committed.
LoadOutcome loadLines(Load& load, const LoadRequest& request, LoadCounts* counts, const KeepGoing& keepGoing)
{
    const Half& half = *request.half;
    if (writeSettings(half, request.mode, GLO::ASCI2.get(), request.settings) != sys::Benign || !load.begin())
        return LoadOutcome::Failed;
    const Layout layout{request.mode, half.separator->get().isEmpty() ? QChar() : half.separator->get().front()};

    db::FileManager& file = Access::XXASCI2;
    file.SetRecordOrder();
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    if (keepGoing && !keepGoing(*counts, 0))
        return LoadOutcome::Cancelled;
    while (file.TryNext() == sys::Benign) {
        const qint64 number = ++counts->linesRead;
        if (number >= request.first && number <= request.last) {
            ++counts->inRange;
            QString line = file.currentLine();
            const bool controls = blankControls(&line);
            LineNotes notes;
            quint32 cut = 0;
            const QStringList texts = fieldTexts(line, layout, half, &cut);
            const LineResult result = load.line(texts, number, &notes);
            bool& doubtful = notes.doubtful;
            if (result == LineResult::Added || result == LineResult::Updated) {
                // a name cut to its field reads as another place: said, with the first one
                if (cut & 1u)
                    counts->noteShortenedName(number, wholeFieldText(line, layout, half.fields.front()).trimmed(),
                                              texts.front().trimmed());
                // and so is one cut to the GPS code its record keeps
                if (!notes.nameKeptAs.isEmpty())
                    counts->noteCodeOfShortenedName(number, wholeFieldText(line, layout, half.fields.front()).trimmed(),
                                                    notes.nameKeptAs);
                if (cut & ~1u)
                    counts->noteShortenedText(number);
            }
            switch (result) {
            case LineResult::Added:
                ++counts->added;
                doubtful = doubtful || controls;
                break;
            case LineResult::Updated:
                ++counts->updated;
                doubtful = doubtful || controls;
                break;
            case LineResult::Unnamed:
                ++counts->unnamed;
                doubtful = false;   // not loaded: nothing of it is doubtful
                break;
            case LineResult::BeyondLimit:
                ++counts->beyondLimit;
                doubtful = false;
                break;
            case LineResult::Failed:
                return LoadOutcome::Failed;
            }
            if (doubtful)
                counts->noteDoubtful(number);
        }
        if (keepGoing && sinceAsked.elapsed() >= kAskEveryMs) {
            if (!keepGoing(*counts, percentOf(number, request.expectedLines)))
                return LoadOutcome::Cancelled;
            sinceAsked.restart();
        }
    }
    if (!load.end(*counts))
        return LoadOutcome::Failed;
    if (keepGoing && !keepGoing(*counts, 100))
        return LoadOutcome::Cancelled;
    return LoadOutcome::Kept;
}

} // namespace

LoadOutcome runLoad(Load& load, const LoadRequest& request, LoadCounts* counts, const KeepGoing& keepGoing)
{
    *counts = {};
    if (const QString refusal = fileRefusal(GLO::ASCI2.get()); !refusal.isEmpty()) {
        sys::notify(refusal);
        return LoadOutcome::Failed;
    }
    LoadOutcome outcome = LoadOutcome::Failed;
    if (db::writeTogether({&load.table().access(), &Access::GPSWPOIN}, [&] {
            outcome = loadLines(load, request, counts, keepGoing);
            if (outcome != LoadOutcome::Kept || counts->doubtful == 0)
                return outcome == LoadOutcome::Kept;
            // Doubtful lines are written with blanks and zeros that no list tells from
            // real ones, and a load is undone only place by place: the user sees the
            // counts first. A file none of whose lines reads is of another layout.
            if (counts->doubtful >= counts->written()) {
                sys::notify(notOfTheLayout(*counts), QStringLiteral("Datos dudosos"));
                outcome = LoadOutcome::Declined;
            } else if (!sys::askDefaultingToNo(doubtfulQuestion(*counts), QStringLiteral("Datos dudosos"))) {
                outcome = LoadOutcome::Declined;
            }
            return outcome == LoadOutcome::Kept;
        }))
        return LoadOutcome::Kept;
    // a refused commit lost what was loaded as surely as a refused line
    return outcome == LoadOutcome::Cancelled || outcome == LoadOutcome::Declined ? outcome : LoadOutcome::Failed;
}

DistancesToNext::Step DistancesToNext::take(const db::Dec& cumulative)
{
    if (!started_) {
        started_ = true;
        next_ = cumulative;
        return {cumulative, db::Dec()};
    }
    Step step{cumulative, db::Dec()};
    if (cumulative > next_)
        step.cumulative = db::Dec::divide(cumulative, 1000, 3);
    step.toNext = next_ - step.cumulative;
    next_ = step.cumulative;
    return step;
}

bool rewriteWritten(db::FileManager& file, const db::VersionRead& row, std::span<db::Field* const> fields)
{
    if (file.TryUpdateFields(fields, row) == sys::Benign)
        return true;
    QVarLengthArray<db::Cell, 4> values(fields.size());
    for (qsizetype i = 0; i < qsizetype(fields.size()); ++i)
        fields[i]->save(values[i]);
    if (file.Reget({row.row(), {}}) != sys::Benign)
        return file.Update(row) == sys::Benign;   // gone: the data layer's message
    // a row this load wrote, read again in its transaction, the fields put back
    return file.RereadAndWrite(row, [&] {
        for (qsizetype i = 0; i < qsizetype(fields.size()); ++i)
            fields[i]->restore(values[i]);
    }) == sys::Benign;
}

void KnownPlaces::read()
{
    byName_.clear();
    byPosition_.clear();
    db::FileManager& places = Access::LUGARES;
    db::KeptFile kept(places);
    const auto readAlong = [&](db::Key& key, const db::String& text, QList<Entry>* entries) {
        places.SetKey(key);
        while (places.TryNext() == sys::Benign)
            if (!text.get().trimmed().isEmpty())
                entries->append({text.get(), {qint32(LUG::CODINTLUG.get()), LUG::CODIGOGPS.get()}});
    };
    readAlong(LUG::PORCODITFGPS, LUG::ITFGPSNOM, &byName_);
    readAlong(LUG::PORPOSITFGPS, LUG::ITFGPSPOS, &byPosition_);
}

const KnownPlaces::Place* KnownPlaces::first(const QList<Entry>& entries, const QString& text)
{
    if (text.trimmed().isEmpty())
        return nullptr;
    // read along their key, the entries are in the order compareText gives
    const auto at = std::lower_bound(entries.begin(), entries.end(), text, [](const Entry& e, const QString& t) {
        return db::compareText(e.text, t) < 0;
    });
    return at != entries.end() && db::compareText(at->text, text) == 0 ? &at->place : nullptr;
}

const KnownPlaces::Place* KnownPlaces::find(const QString& name, const QString& position) const
{
    if (const Place* place = first(byName_, name))
        return place;
    return first(byPosition_, position);
}

QString gpsCodeOf(const QString& name, const db::String& code, LineNotes* notes)
{
    const QString kept = name.left(code.size());
    if (db::clipped(name).size() > code.size())
        notes->nameKeptAs = db::clipped(kept);
    return kept;
}

void linkAndKeepTexts(const KnownPlaces& places, const QStringList& texts, const RouteLineFields& f, LineNotes* notes)
{
    const QString& name = texts[RuName];
    const QString& position = texts[RuPosition];
    if (const KnownPlaces::Place* place = places.find(name, position)) {
        *f.place = place->code;
        *f.gpsCode = place->gpsCode;
    } else {
        *f.place = 0;
        *f.gpsCode = gpsCodeOf(name, *f.gpsCode, notes);
    }
    *f.name = name;
    *f.position = position;
    *f.course = texts[RuCourse];
    *f.distance = texts[RuDistance];
    *f.cumulative = texts[RuCumulative];
    *f.legTime = texts[RuLegTime];
    *f.totalTime = texts[RuTotalTime];
    *f.speed = texts[RuSpeed];
    *f.dateTime = texts[RuDateTime];
}

} // namespace places::gps

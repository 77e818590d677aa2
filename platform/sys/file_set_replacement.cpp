#include "file_set_replacement.h"

#include "data_folder.h"
#include "disk_kinds.h"
#include "file_copy.h"
#include "made_mark.h"
#include "own_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <future>
#include <limits>
#include <vector>

#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sys {
namespace {

// The folders this process is replacing files in right now: recover() leaves them
// alone (the replacing code opens the new set itself before it commits).
QMutex activeMutex;
QSet<QString>& activeFolders()
{
    static QSet<QString> folders;
    return folders;
}

QString key(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

bool isActive(const QString& folder)
{
    QMutexLocker lock(&activeMutex);
    return activeFolders().contains(key(folder));
}

void setActive(const QString& folder, bool active)
{
    QMutexLocker lock(&activeMutex);
    if (active)
        activeFolders().insert(key(folder));
    else
        activeFolders().remove(key(folder));
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('\n'));
}

// Whether a name is a folder of its own, not a link to one (nor anything else).
bool isPlainFolder(const QString& path)
{
    return foundAt(path).folder;
}

// A path inside the replaced folder, as the journal keeps it: relative, down only.
bool isInsidePath(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char('\n')))
        return false;
    for (const QString& part : path.split(QLatin1Char('/')))
        if (!isPlainName(part))
            return false;
    return true;
}

// Makes the folders above `relative` inside `root`, each a folder of its own: a
// link, a file or anything else on the way is never gone through (nor taken away:
// it may be the user's), and the answer is false.
bool makeFoldersAbove(const QString& root, const QString& relative)
{
    QString at = root;
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        at += QLatin1Char('/') + parts[i];
        const FoundAt standing = foundAt(at);
        if (standing.folder)
            continue;
        if (standing.any || !QDir().mkdir(at))
            return false;
    }
    return true;
}

// Whether every folder above `relative` inside `root` that is there is a folder of
// its own (not a link to one): a file at such a path is reached without a link.
bool reachedWithoutLink(const QString& root, const QString& relative)
{
    QString at = root;
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        at += QLatin1Char('/') + parts[i];
        const FoundAt standing = foundAt(at);
        if (!standing.any)
            return true;
        if (!standing.folder)
            return false;
    }
    return true;
}

// What the journal keeps of a file standing, but the digest of its bytes (which
// swap() takes of each file it moves, side by side).
FileSetReplacement::Mark markOf(const FoundAt& standing)
{
    return {standing.size, standing.mark.device, standing.mark.inode, {}};
}

// Whether what stands at `path` is the file the journal marked: a plain file, its
// only name, and the same file on the disk (`sizeToo`, for a file nothing writes
// meanwhile: as long), or, where the disk numbers its files anew as it is mounted
// again, one as long with the bytes the journal took the digest of.
bool isMarked(const QString& path, const FoundAt& standing, const FileSetReplacement::Mark& mark, bool sizeToo)
{
    if (!standing.plainFile || mark.size < 0)
        return false;
    if (standing.mark.device == mark.device && standing.mark.inode == mark.inode
        && (!sizeToo || standing.size == mark.size))
        return true;
    return !mark.digest.isEmpty() && standing.size == mark.size && contentDigest(path) == mark.digest;
}

// The name of the set a companion goes with (its name begins with it, in any
// letter case): the longest, as "f.dat-wal" goes with "f.dat" rather than "f".
QString ownerOf(const QString& companion, const QStringList& names)
{
    QString owner;
    for (const QString& name : names)
        if (companion.startsWith(name, Qt::CaseInsensitive) && name.size() > owner.size())
            owner = name;
    return owner;
}

// Whether a name is one of the program's own that no journal may give as a
// companion: the logbook under its own name (in any letter case; it is always a
// name of the set, never set aside beside one) and the lock a program holds on the
// folder, with its take-over's.
bool neverACompanion(const QString& name)
{
    if (name.compare(QLatin1String(kDatabaseName), Qt::CaseInsensitive) == 0)
        return true;
    const OwnName* own = ownNameOf(name);
    return own && own->kind == OwnKind::Lock;
}

// Whether a journal may name a file of the set (`ofTheSet`) or a companion: in the
// data folder (`dataFolderItself`) the files of the set may be the user's files
// the records name, at their paths inside the folder, and of the program's own
// only what a copy brings (the logbook, the settings), never what it never places
// (a log, the lock, a record); companions stand beside the program's own.
bool mayBeNamed(const QString& name, bool ofTheSet, bool dataFolderItself)
{
    if (ofTheSet && name.contains(QLatin1Char('/')))
        return isInsidePath(name) && (!dataFolderItself || isCarriedPath(name));
    if (!isPlainName(name))
        return false;
    if (!dataFolderItself)
        return true;
    return ofTheSet ? isBroughtOwnName(name) || isCarriedPath(name) : isOwnPath(name);
}

// The longest line the program writes in a journal: a note names a folder of the
// data folder, whose path the system keeps under 4096 bytes. A longer line, or a
// journal larger than largestRead(OwnKind::WorkFolder), is no journal of its.
constexpr qsizetype kLongestJournalLine = 8 * 1024;

// At most this many of the problems found are named; the rest are counted.
constexpr int kProblemsNamed = 5;

const char* stateWord(int state)
{
    static const char* const words[] = {"none", "aside", "placing", "done"};
    return words[state];
}

} // namespace

FileSetReplacement::FileSetReplacement(const QString& folder) : folder_(QDir::cleanPath(QDir(folder).absolutePath())) {}

FileSetReplacement::~FileSetReplacement()
{
    // a rollback that fails leaves its journal, by which the next start puts the
    // folder right (recover)
    if (active_)
        static_cast<void>(rollback());
}

QString FileSetReplacement::workFolderName()
{
    return QString::fromLatin1(kReplacementFolder);
}

QString FileSetReplacement::work() const
{
    return QDir(folder_).filePath(workFolderName());
}

QString FileSetReplacement::stagingFolder() const
{
    return work() + QLatin1Char('/') + QLatin1String(kStagedSet);
}

QString FileSetReplacement::asideFolder() const
{
    return work() + QLatin1Char('/') + QLatin1String(kAsideSet);
}

QString FileSetReplacement::journalPath() const
{
    return work() + QLatin1Char('/') + QLatin1String(kReplacementJournal);
}

QString FileSetReplacement::nextJournalPath() const
{
    return work() + QLatin1Char('/') + QLatin1String(kReplacementJournalNext);
}

QString FileSetReplacement::keptFolder() const
{
    return work() + QLatin1Char('/') + QLatin1String(kKeptCopy);
}

void FileSetReplacement::keepAt(const QString& destination)
{
    journal_.keep = QDir(folder_).relativeFilePath(destination);
}

QString FileSetReplacement::stagingPath(const QString& name) const
{
    return stagingFolder() + QLatin1Char('/') + name;
}

bool FileSetReplacement::fail(const QString& text)
{
    error_ = text;
    return false;
}

bool FileSetReplacement::writeJournal(const Journal& journal)
{
    QByteArray text = QByteArray("state ") + stateWord(int(journal.state)) + '\n';
    for (const QString& name : journal.names)
        text += "name " + name.toUtf8() + '\n';
    for (const QString& name : journal.companions)
        text += "companion " + name.toUtf8() + '\n';
    const auto markLine = [](const char* word, const Mark& mark, const QString& name) {
        return QByteArray(word) + ' ' + QByteArray::number(mark.size) + ' ' + QByteArray::number(mark.device) + ' '
            + QByteArray::number(mark.inode) + ' ' + name.toUtf8() + '\n';
    };
    for (const QString& name : journal.companions + journal.names) {
        const Mark mark = journal.was.value(name);
        text += mark.size < 0 ? "absent " + name.toUtf8() + '\n' : markLine("was", mark, name);
    }
    for (const QString& name : journal.names)
        text += markLine("new", journal.placed.value(name), name);
    for (const QString& name : journal.companions)
        if (journal.made.contains(name))
            text += markLine("made", journal.made.value(name), name);
    // the digests of the bytes set aside and put in place, for a disk mounted again
    for (const QString& name : journal.companions + journal.names)
        if (const QByteArray digest = journal.was.value(name).digest; !digest.isEmpty())
            text += "sum was " + digest + ' ' + name.toUtf8() + '\n';
    for (const QString& name : journal.names)
        if (const QByteArray digest = journal.placed.value(name).digest; !digest.isEmpty())
            text += "sum new " + digest + ' ' + name.toUtf8() + '\n';
    if (!journal.note.isEmpty())
        text += "note " + journal.note.toUtf8() + '\n';
    if (!journal.undoneNote.isEmpty())
        text += "undone " + journal.undoneNote.toUtf8() + '\n';
    if (!journal.keep.isEmpty())
        text += "keep " + journal.keep.toUtf8() + '\n';
    // What a start would refuse to read is never written.
    for (const QByteArray& line : text.split('\n'))
        if (line.size() > kLongestJournalLine)
            return fail(QStringLiteral("Una nota de la copia es demasiado larga"));
    if (text.size() > largestRead(OwnKind::WorkFolder))
        return fail(QStringLiteral("La copia reemplaza demasiados archivos"));
    // The journal is what a later start trusts: it is on the disk, whole, before
    // any file moves. It is made afresh under its next name: whatever stood there
    // (a link to another file, a pipe) is no file of the program's to write through.
    const QString next = nextJournalPath();
    QString problem;
    if (int error = 0; !writeOwnFileAnew(next, text, &error))
        problem = QStringLiteral("No se pudo grabar en la carpeta %1: %2")
                      .arg(QDir::toNativeSeparators(folder_), fileSystemReason(error));
    if (!problem.isEmpty() || !replaceFile(next, journalPath(), &problem) || !syncFolder(work()))
        return fail(problem.isEmpty() ? QStringLiteral("No se pudo grabar en la carpeta %1").arg(QDir::toNativeSeparators(folder_))
                                      : problem);
    return true;
}

bool FileSetReplacement::readJournal(const QString& path, Journal* journal)
{
    QByteArray bytes;
    if (!readOwnFile(path, largestRead(OwnKind::WorkFolder), &bytes))
        return false;
    // In the data folder a replacement sets aside and brings only the program's own
    // files, and keeps what it replaced among the safety copies: a journal naming
    // anything else is no journal of the program's.
    const bool dataFolderItself =
        dataFolderChosen() && key(QFileInfo(path).absolutePath() + QLatin1String("/..")) == key(dataFolder());
    const auto mayName = [dataFolderItself](const QString& name, bool ofTheSet) {
        return mayBeNamed(name, ofTheSet, dataFolderItself);
    };
    const auto mayKeepAt = [dataFolderItself](const QString& place) {
        const OwnName* own = ownNameOf(place.section(QLatin1Char('/'), 0, 0));
        return isInsidePath(place)
            && (!dataFolderItself || (own && own->kind == OwnKind::KeptFolder && place.count(QLatin1Char('/')) == 1 && isOwnPath(place)));
    };
    *journal = {};
    bool stateSeen = false;
    QSet<QString> listed;   // every name and companion, once
    const auto readMark = [](const QByteArray& value, Mark* mark, QString* name) {
        const QList<QByteArray> parts = value.split(' ');
        if (parts.size() < 4)
            return false;
        bool sizeOk = false, deviceOk = false, inodeOk = false;
        *mark = {parts[0].toLongLong(&sizeOk), parts[1].toULongLong(&deviceOk), parts[2].toULongLong(&inodeOk), {}};
        *name = QString::fromUtf8(value.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3));
        return sizeOk && deviceOk && inodeOk && mark->size >= 0;
    };
    for (const QByteArray& raw : bytes.split('\n')) {
        if (raw.isEmpty())
            continue;
        // a line longer than any the program writes is not its own (and a note of
        // megabytes is never shown)
        if (raw.size() > kLongestJournalLine)
            return false;
        const int blank = raw.indexOf(' ');
        if (blank < 0)
            return false;
        const QByteArray word = raw.left(blank);
        const QString value = QString::fromUtf8(raw.mid(blank + 1));
        if (word == "state") {
            stateSeen = true;
            if (value == QLatin1String("aside"))
                journal->state = State::Aside;
            else if (value == QLatin1String("placing"))
                journal->state = State::Placing;
            else if (value == QLatin1String("done"))
                journal->state = State::Done;
            else
                return false;
        } else if (word == "note") {
            journal->note = value;
        } else if (word == "undone") {
            journal->undoneNote = value;
        } else if (word == "keep" && mayKeepAt(value)) {
            journal->keep = value;
        } else if ((word == "name" || word == "companion") && mayName(value, word == "name")) {
            QStringList& list = word == "name" ? journal->names : journal->companions;
            // the program takes its own names in any letter case: one of them named
            // twice, or the logbook or the lock given as a companion, is no journal
            // of its (the user's files the set carries keep their letters)
            const bool own = !value.contains(QLatin1Char('/')) && ownNameOf(value);
            if (listed.contains(value) || (own && word == "name" && list.contains(value, Qt::CaseInsensitive))
                || (word == "companion" && neverACompanion(value)))
                return false;
            listed.insert(value);
            list << value;
        } else if (word == "absent") {
            if (journal->was.contains(value))
                return false;
            journal->was.insert(value, Mark{});
        } else if (word == "sum") {
            // a digest of what a mark line gave (above it): one a name, of the kind
            // contentDigest gives, or the journal is none of the program's
            const QList<QByteArray> parts = raw.mid(blank + 1).split(' ');
            if (parts.size() < 3 || (parts[0] != "was" && parts[0] != "new") || parts[1].size() != 64
                || QByteArray::fromHex(parts[1]).toHex() != parts[1])
                return false;
            const QString name = QString::fromUtf8(raw.mid(blank + 1 + parts[0].size() + 1 + parts[1].size() + 1));
            QHash<QString, Mark>& marks = parts[0] == "was" ? journal->was : journal->placed;
            const auto marked = marks.find(name);
            if (marked == marks.end() || marked->size < 0 || !marked->digest.isEmpty())
                return false;
            marked->digest = parts[1];
        } else if (word == "was" || word == "new" || word == "made") {
            Mark mark;
            QString name;
            QHash<QString, Mark>& marks = word == "was" ? journal->was : word == "new" ? journal->placed : journal->made;
            if (!readMark(raw.mid(blank + 1), &mark, &name) || marks.contains(name))
                return false;
            marks.insert(name, mark);
        } else {
            return false;
        }
    }
    // Every file of the set and every companion has what stood at its name marked,
    // and every file of the set its staged copy; a companion goes with a file of the
    // set (its name begins with that file's, in any letter case) and is none of
    // them. A journal that leaves anything unmarked, or marks anything else, never
    // told what the replacement moved.
    const QStringList all = journal->names + journal->companions;
    if (journal->was.size() != all.size() || journal->placed.size() != journal->names.size())
        return false;
    for (const QString& name : all)
        if (!journal->was.contains(name))
            return false;
    for (const QString& name : std::as_const(journal->names))
        if (!journal->placed.contains(name))
            return false;
    for (const QString& companion : std::as_const(journal->companions))
        if (ownerOf(companion, journal->names).isEmpty())
            return false;
    // What the new set made beside itself is a companion that goes with a file of
    // the set, and none of them in other letters.
    for (auto it = journal->made.cbegin(); it != journal->made.cend(); ++it)
        if (!journal->companions.contains(it.key()) || journal->names.contains(it.key(), Qt::CaseInsensitive))
            return false;
    return stateSeen;
}

bool FileSetReplacement::recover(const QString& folder, QStringList* putBack)
{
    Recovery recovery;
    if (!recover(folder, &recovery))
        return false;
    if (putBack)
        *putBack = recovery.putBack;
    return true;
}

bool FileSetReplacement::recover(const QString& folder, Recovery* recovery)
{
    *recovery = {};
    FileSetReplacement replacement(folder);
    const QFileInfo work(replacement.work());
    if ((!work.exists() && !work.isSymLink()) || isActive(folder))
        return true;
    // Only a folder of the program's own is worked in: anything else at its name (a
    // link to another folder above all) goes, never what it reaches.
    if (!isPlainFolder(replacement.work())) {
        const QString found = QStringLiteral("%1 era %2")
                                  .arg(QDir::toNativeSeparators(replacement.work()), whatStandsAt(replacement.work()));
        if (!removeOwnTree(replacement.work())) {
            recovery->problem = QStringLiteral("%1 no se puede quitar").arg(QDir::toNativeSeparators(replacement.work()));
            return false;
        }
        recovery->setAside = found;
        return true;
    }
    // The journal is written before anything is set aside and goes after the files
    // set aside: files set aside with no journal of the program's beside them are
    // the user's data with nothing to tell whether they are whole, and are never
    // taken away.
    const QString journalPath = replacement.journalPath();
    const bool setAside = isPlainFolder(replacement.asideFolder())
        && !QDir(replacement.asideFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const auto keptAside = [&](const QString& why) {
        static_cast<void>(replacement.stop({why}));
        recovery->problem = replacement.error();
        return false;
    };
    if (!QFileInfo::exists(journalPath) && !QFileInfo(journalPath).isSymLink()) {
        if (setAside)
            return keptAside(QStringLiteral("falta su registro, %1").arg(QDir::toNativeSeparators(journalPath)));
        return replacement.clear();   // staged files of an attempt that never started to move anything
    }
    // The journal is a plain file of the program's making, naming the program's
    // files: anything else at its name (a link, a pipe, a second name of another
    // file), or a journal that says anything else, never wrote down a set. With
    // nothing set aside there is nothing it could have told, and it goes with the
    // rest; with files set aside, nothing is guessed.
    Journal journal;
    const bool plain = isPlainOwnFile(journalPath, largestRead(OwnKind::WorkFolder));
    if (!plain || !readJournal(journalPath, &journal)) {
        const QString found = plain ? QStringLiteral("el registro %1 no dice qué se estaba copiando")
                                          .arg(QDir::toNativeSeparators(journalPath))
                                    : QStringLiteral("%1 era %2, no el registro que el programa escribe")
                                          .arg(QDir::toNativeSeparators(journalPath), whatStandsAt(journalPath));
        if (setAside)
            return keptAside(found);
        if (!replacement.clear()) {
            recovery->problem = replacement.error();
            return false;
        }
        recovery->setAside = found;
        return true;
    }
    replacement.journal_ = journal;
    if (journal.state == State::Done) {
        if (!replacement.finish(journal) || !replacement.clear()) {
            recovery->problem = replacement.error();
            return false;
        }
        recovery->finished = true;
        recovery->note = journal.note;
        recovery->tookAway = replacement.finishedAway_;
        recovery->keptPlaced = replacement.keptPlaced_;
        return true;
    }
    if (!replacement.undo(journal) || !replacement.clear()) {
        recovery->problem = replacement.error();
        return false;
    }
    recovery->putBack = replacement.putBack_;
    recovery->cameBack = replacement.cameBack_;
    recovery->removed = replacement.removed_;
    recovery->note = journal.undoneNote;
    return true;
}

bool FileSetReplacement::Recovery::movedAnything() const
{
    return !cameBack.isEmpty() || !removed.isEmpty() || !tookAway.isEmpty() || !keptPlaced.isEmpty();
}

QString FileSetReplacement::Recovery::whatMoved() const
{
    const auto named = [](const QStringList& files) {
        QStringList shown = files.mid(0, kProblemsNamed);
        for (QString& file : shown)
            file = QDir::toNativeSeparators(file);
        return shown.join(QStringLiteral(", ")) + (files.size() > kProblemsNamed ? QStringLiteral("…") : QString());
    };
    QStringList said;
    if (!cameBack.isEmpty())
        said << QStringLiteral("volvieron a su lugar los archivos que había antes: %1").arg(named(cameBack));
    if (!removed.isEmpty())
        said << QStringLiteral("se quitaron los archivos que había puesto: %1").arg(named(removed));
    if (!tookAway.isEmpty())
        said << QStringLiteral("se quitaron los archivos que había apartado: %1").arg(named(tookAway));
    if (!keptPlaced.isEmpty())
        said << QStringLiteral("la copia de los datos que reemplazó quedó en %1").arg(QDir::toNativeSeparators(keptPlaced));
    return said.join(QStringLiteral("; "));
}

bool FileSetReplacement::leftIn(const QString& folder)
{
    const FileSetReplacement replacement(folder);
    return !isActive(folder) && foundAt(replacement.journalPath()).any;
}

QString FileSetReplacement::standingFor(const QString& folder, const QString& name)
{
    const FileSetReplacement replacement(folder);
    const QString inPlace = QDir(replacement.folder_).filePath(name);
    Journal journal;
    if (!isPlainOwnFile(replacement.journalPath(), largestRead(OwnKind::WorkFolder))
        || !readJournal(replacement.journalPath(), &journal) || journal.state == State::Done)
        return inPlace;
    const QString aside = replacement.asideFolder() + QLatin1Char('/') + name;
    return foundAt(aside).plainFile ? aside : inPlace;
}

void FileSetReplacement::setNote(const QString& finished, const QString& undone)
{
    journal_.note = QString(finished).replace(QLatin1Char('\n'), QLatin1Char(' '));
    journal_.undoneNote = QString(undone).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

bool FileSetReplacement::begin()
{
    if (active_)
        return fail(QStringLiteral("Ya se están reemplazando los archivos"));
    Recovery recovery;
    if (!recover(folder_, &recovery))
        return fail(QStringLiteral("Un reemplazo de archivos que quedó sin terminar en %1 no se puede completar ni "
                                   "deshacer: %2")
                        .arg(QDir::toNativeSeparators(folder_), recovery.problem));
    // One found now, after whoever began this one looked at the files (and told the
    // user what goes, and what is kept aside first), has just moved, removed or put
    // some of them: this one does not go on over what nobody looked at.
    foundEarlier_ = recovery.movedAnything();
    if (foundEarlier_)
        return fail(QStringLiteral("En %1 había quedado sin terminar un reemplazo de archivos anterior, que %2: %3. Este "
                                   "no se hizo: vuelva a pedirlo, para ver qué reemplazará ahora")
                        .arg(QDir::toNativeSeparators(folder_),
                             recovery.finished ? QStringLiteral("se completó") : QStringLiteral("se deshizo"),
                             recovery.whatMoved()));
    if (!removeOwnTree(work()) || !QDir().mkpath(stagingFolder()))
        return fail(QStringLiteral("No se pudo crear %1").arg(stagingFolder()));
    journal_ = {};
    active_ = true;
    setActive(folder_, true);
    return true;
}

bool FileSetReplacement::swap(const QStringList& names, const QStringList& companions)
{
    if (!active_ || journal_.state != State::None)
        return fail(QStringLiteral("No hay reemplazo que hacer"));
    for (const QString& name : names) {
        if (!isInsidePath(name))
            return fail(QStringLiteral("No es un nombre de archivo: %1").arg(name));
        if (!reachedWithoutLink(folder_, name))
            return fail(QStringLiteral("%1 no es una carpeta común: el archivo %2 no se puede poner en ella, y nada se "
                                       "cambió")
                            .arg(QDir::toNativeSeparators(QFileInfo(QDir(folder_).filePath(name)).absolutePath()),
                                 QDir::toNativeSeparators(name)));
    }
    for (const QString& name : companions)
        if (!isPlainName(name))
            return fail(QStringLiteral("No es un nombre de archivo: %1").arg(name));
    // what a start would refuse to read is never written
    const bool dataFolderItself = dataFolderChosen() && key(folder_) == key(dataFolder());
    for (const QString& name : names)
        if (!mayBeNamed(name, true, dataFolderItself))
            return fail(QStringLiteral("%1 no es un archivo que una copia de datos ponga en su lugar").arg(name));
    for (const QString& name : companions)
        if (!mayBeNamed(name, false, dataFolderItself))
            return fail(QStringLiteral("%1 no es un archivo que una copia de datos aparte").arg(name));
    for (const QString& name : names)
        if (!QFileInfo::exists(stagingPath(name)))
            return fail(QStringLiteral("%1 no se preparó").arg(name));
    if (!QDir().mkpath(asideFolder()))
        return fail(QStringLiteral("No se pudo crear %1").arg(asideFolder()));

    // What stands at every name is marked before anything moves, and each staged
    // file: an undo or a finish touches a file only when it is the one marked.
    const QDir folder(folder_);
    Journal marked{State::Aside, names, companions, {}, {}, {}, journal_.note, journal_.undoneNote, journal_.keep};
    // the marks whose digests are taken below: set aside (else placed), the name, the file read
    struct Digested {
        bool was;
        QString name;
        QString path;
        QByteArray digest;
    };
    QList<Digested> digests;
    for (const QString& name : companions + names) {
        FoundAt standing = foundAt(folder.filePath(name));
        // A link or a second name of another file at a name of the program's (but the
        // database's, which the user may name as they like) is no file of its: the
        // start takes such a thing away, and so does this, never what it reaches.
        const OwnName* own = ownNameOf(name);
        if (standing.any && !standing.plainFile && standing.secondName && own && own->kind != OwnKind::Database
            && QFile::remove(folder.filePath(name)))
            standing = foundAt(folder.filePath(name));
        if (standing.any && !standing.plainFile)
            return fail(QStringLiteral("%1 no es un archivo común con un solo nombre (es %2): la copia no lo aparta, y "
                                       "nada se cambió")
                            .arg(QDir::toNativeSeparators(folder.filePath(name)), whatStandsAt(folder.filePath(name))));
        marked.was.insert(name, standing.any ? markOf(standing) : Mark{});
        if (standing.plainFile)
            digests.append({true, name, folder.filePath(name), {}});
    }
    for (const QString& name : names) {
        const FoundAt standing = foundAt(stagingPath(name));
        if (!standing.plainFile)
            return fail(QStringLiteral("%1 no se preparó").arg(name));
        marked.placed.insert(name, markOf(standing));
        digests.append({false, name, stagingPath(name), {}});
    }
    // The digests read every file moved (a logbook set aside and the one put in its
    // place, of a hundred megabytes each): side by side, each a part of its own.
    {
        std::atomic<qsizetype> next{0};
        Digested* const files = digests.data();   // each written by the one thread that took it
        const qsizetype count = digests.size();
        const auto work = [&] {
            for (qsizetype i = next++; i < count; i = next++)
                files[i].digest = contentDigest(files[i].path);
        };
        std::vector<std::future<void>> helpers;
        for (int h = 1; h < std::clamp(QThread::idealThreadCount(), 1, 4); ++h)
            helpers.push_back(std::async(std::launch::async, work));
        work();
        for (auto& helper : helpers)
            helper.get();
    }
    for (const Digested& file : std::as_const(digests))
        (file.was ? marked.was : marked.placed)[file.name].digest = file.digest;
    const Journal notes = journal_;
    journal_ = marked;
    if (!writeJournal(journal_)) {
        journal_ = notes;
        return false;
    }
    QString problem;
    // Companions first: a database never stays without the journal it relies on.
    for (const QString& name : companions + names) {
        const QString current = folder.filePath(name);
        if (!QFileInfo::exists(current))
            continue;
        if (!makeFoldersAbove(asideFolder(), name)) {
            undo(journal_);
            return fail(QStringLiteral("No se pudo crear %1").arg(QFileInfo(asideFolder() + QLatin1Char('/') + name).absolutePath()));
        }
        if (!replaceFile(current, asideFolder() + QLatin1Char('/') + name, &problem)) {
            undo(journal_);
            return fail(problem);
        }
    }
    syncFolder(asideFolder());
    syncFolder(folder_);

    journal_.state = State::Placing;
    if (!writeJournal(journal_)) {
        const QString text = error_;
        journal_.state = State::Aside;
        undo(journal_);
        return fail(text);
    }
    for (const QString& name : names) {
        // a file of a folder the data folder lacks gets its folder (which stays, empty,
        // should the replacement be undone); one reached through a link is never placed
        if (!makeFoldersAbove(folder_, name)) {
            undo(journal_);
            return fail(QStringLiteral("%1 no es una carpeta común: el archivo %2 no se puede poner en ella, y nada se "
                                       "cambió")
                            .arg(QDir::toNativeSeparators(QFileInfo(folder.filePath(name)).absolutePath()),
                                 QDir::toNativeSeparators(name)));
        }
        if (!replaceFile(stagingPath(name), folder.filePath(name), &problem)) {
            undo(journal_);
            return fail(problem);
        }
    }
    syncFolder(folder_);
    return true;
}

bool FileSetReplacement::makeBeside(const QStringList& companions)
{
    if (!active_ || journal_.state != State::Placing)
        return fail(QStringLiteral("No hay reemplazo en curso"));
    const QDir folder(folder_);
    Journal marked = journal_;
    QStringList staged;
    const auto giveUp = [&](const QString& text) {
        for (const QString& name : std::as_const(staged))
            QFile::remove(stagingPath(name));
        return fail(text);
    };
    // Made in the staging folder and marked there: a program killed before the
    // journal says so leaves nothing at the companion's name.
    for (const QString& name : companions) {
        if (!journal_.companions.contains(name) || journal_.made.contains(name))
            return giveUp(QStringLiteral("%1 no acompaña a los archivos de la copia").arg(name));
        int error = 0;
        const int fd = openToWrite(stagingPath(name), Standing::Refuse, nullptr, &error);
        if (fd < 0)
            return giveUp(QStringLiteral("No se pudo crear %1: %2")
                              .arg(QDir::toNativeSeparators(stagingPath(name)), fileSystemReason(error)));
#ifdef Q_OS_WIN
        _close(fd);
#else
        ::close(fd);
#endif
        staged << name;
        const FoundAt made = foundAt(stagingPath(name));
        if (!made.plainFile)
            return giveUp(QStringLiteral("No se pudo crear %1").arg(QDir::toNativeSeparators(stagingPath(name))));
        marked.made.insert(name, markOf(made));
    }
    syncFolder(stagingFolder());
    if (!writeJournal(marked))
        return giveUp(error_);
    journal_ = marked;
    // Each takes its name only where nothing stands: what stood there was set aside
    // with the old set, and anything put there since is none of the replacement's.
    QString problem;
    for (const QString& name : companions)
        if (!putInPlace(stagingPath(name), folder.filePath(name), &problem))
            return giveUp(problem);
    syncFolder(folder_);
    return true;
}

// What is in the folder of the set aside, against the journal's marks: each file
// that is the one marked goes into `comingBack`; anything else there (a file the
// journal marked as another, one it never set aside, a second name of a file
// elsewhere) is a problem, named.
QStringList FileSetReplacement::setAsideProblems(const Journal& journal, QStringList* comingBack) const
{
    QStringList problems;
    if (!isPlainFolder(asideFolder()))
        return problems;
    const QString aside = asideFolder() + QLatin1Char('/');
    QStringList strangers;
    // every file set aside, at its path: the folders made for them are no files,
    // and a link is listed, never gone through
    QStringList entries;
    QDirIterator walk(asideFolder(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (!foundAt(path).folder)
            entries << path.mid(aside.size());
    }
    entries.sort();
    for (const QString& name : std::as_const(entries)) {
        if (!journal.was.contains(name) || journal.was.value(name).size < 0) {
            strangers << name;
            continue;
        }
        if (!isMarked(aside + name, foundAt(aside + name), journal.was.value(name), true)) {
            problems << QStringLiteral("%1 no es el archivo que la copia apartó (es %2)")
                            .arg(QDir::toNativeSeparators(aside + name), whatStandsAt(aside + name));
            continue;
        }
        *comingBack << name;
    }
    if (!strangers.isEmpty())
        problems << QStringLiteral("en %1 hay %2 que la copia no apartó: %3%4")
                        .arg(QDir::toNativeSeparators(asideFolder()),
                             strangers.size() == 1 ? QStringLiteral("un archivo")
                                                   : QStringLiteral("%1 archivos").arg(strangers.size()),
                             QStringList(strangers.mid(0, kProblemsNamed)).join(QStringLiteral(", ")),
                             strangers.size() > kProblemsNamed ? QStringLiteral("…") : QString());
    return problems;
}

// Nothing was moved: what was found is named, and what the user removes so that
// the program can go on. The folder of the set aside is looked at first, as it may
// hold data the user wants.
bool FileSetReplacement::stop(const QStringList& problems)
{
    QStringList named = problems.mid(0, kProblemsNamed);
    if (problems.size() > kProblemsNamed)
        named << QStringLiteral("y %1 más").arg(problems.size() - kProblemsNamed);
    return fail(QStringLiteral("%1. Nada se movió. Guarde lo que quiera conservar de %2 y quite la carpeta %3; luego "
                               "vuelva a abrir el programa")
                    .arg(named.join(QStringLiteral("; ")), QDir::toNativeSeparators(asideFolder()),
                         QDir::toNativeSeparators(work())));
}

bool FileSetReplacement::undo(Journal journal)
{
    const QDir folder(folder_);
    // Everything is looked at before anything moves: a file comes back only when it
    // is the one set aside and nothing stands at its name; a file in place goes only
    // when it is the one the replacement put there (or its companion), and what it
    // replaced comes back or nothing stood there before. Anything else stops here,
    // with nothing moved.
    QStringList comingBack;
    QStringList problems = setAsideProblems(journal, &comingBack);
    QStringList removals;
    if (journal.state == State::Placing) {
        // The files of the set are looked at first: a companion made beside one goes
        // only with it.
        QStringList setRemoved;
        for (const QString& name : journal.names + journal.companions) {
            const QString path = folder.filePath(name);
            const FoundAt here = foundAt(path);
            if (!here.any)
                continue;
            const bool ofTheSet = journal.names.contains(name);
            // a file of the set is the one placed once its staged copy has moved; a
            // companion is one the replacement made beside the file of the set it
            // goes with (makeBeside), that file going too: anything else at its
            // name (the logbook's log with rows of its own, a lock) is no making of
            // the replacement's
            const bool placed = ofTheSet
                ? !foundAt(stagingPath(name)).any && isMarked(path, here, journal.placed.value(name), false)
                : journal.made.contains(name) && isMarked(path, here, journal.made.value(name), false)
                    && setRemoved.contains(ownerOf(name, journal.names));
            if (!placed)
                continue;   // not the replacement's: stays, and nothing comes back over it (below)
            if (comingBack.contains(name) || journal.was.value(name).size < 0) {
                removals << name;
                if (ofTheSet)
                    setRemoved << name;
            } else {
                problems << QStringLiteral("%1 es el archivo que la copia puso, y el que había antes no está en %2")
                                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(asideFolder()));
            }
        }
    }
    // Nothing comes back where a file stands that stays, under its name in any
    // letter case: the program takes it for the same name, and a disk that does too
    // would have it replaced.
    const QStringList standing =
        QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : std::as_const(comingBack)) {
        QStringList there;
        if (!removals.contains(name) && foundAt(folder.filePath(name)).any)
            there << name;
        for (const QString& other : standing)
            if (other != name && other.compare(name, Qt::CaseInsensitive) == 0 && !removals.contains(other))
                there << other;
        for (const QString& in : std::as_const(there))
            problems << QStringLiteral("%1 está en su lugar y la copia apartó otro en %2")
                            .arg(QDir::toNativeSeparators(folder.filePath(in)),
                                 QDir::toNativeSeparators(asideFolder() + QLatin1Char('/') + name));
    }
    if (!problems.isEmpty())
        return stop(problems);

    if (journal.state == State::Placing) {
        // Whatever the new set made beside itself (a database's journals) and the
        // new files already in place go; the staged copies left are the ones not moved.
        for (const QString& name : std::as_const(removals)) {
            if (!QFile::remove(folder.filePath(name)))
                return fail(QStringLiteral("No se pudo borrar %1").arg(folder.filePath(name)));
            // a file of the set that nothing takes the place of again is told
            if (journal.names.contains(name) && !comingBack.contains(name))
                removed_ << name;
        }
        syncFolder(folder_);
        journal.state = State::Aside;
        if (!writeJournal(journal))
            return false;
        journal_ = journal;
    }
    // Companions first, as they went.
    QString problem;
    for (const QString& name : journal.companions + journal.names) {
        if (!comingBack.contains(name))
            continue;
        if (!replaceFile(asideFolder() + QLatin1Char('/') + name, folder.filePath(name), &problem))
            return fail(problem);
        cameBack_ << name;
        if (journal.names.contains(name))
            putBack_ << name;
    }
    syncFolder(folder_);
    return true;
}

// A replacement recorded as done: what it set aside goes (once each is the file it
// set aside) and its kept folder takes its place.
bool FileSetReplacement::finish(const Journal& journal)
{
    QStringList replaced;
    if (const QStringList problems = setAsideProblems(journal, &replaced); !problems.isEmpty())
        return stop(problems);
    finishedAway_ = replaced;
    return placeKept(journal);
}

bool FileSetReplacement::placeKept(const Journal& journal)
{
    if (journal.keep.isEmpty() || !isPlainFolder(keptFolder()))
        return true;
    const QString destination = QDir(folder_).filePath(journal.keep);
    // a safety copy never goes over anything
    if (foundAt(destination).any)
        return stop({QStringLiteral("la copia de seguridad de %1 iba a %2, donde ya hay %3")
                         .arg(QDir::toNativeSeparators(keptFolder()), QDir::toNativeSeparators(destination),
                              whatStandsAt(destination))});
    if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
        return fail(QStringLiteral("No se pudo crear %1").arg(QFileInfo(destination).absolutePath()));
    QString problem;
    if (!replaceFile(keptFolder(), destination, &problem))
        return fail(problem);
    keptPlaced_ = destination;
    syncFolder(QFileInfo(destination).absolutePath());
    return true;
}

bool FileSetReplacement::clear()
{
    // The journal goes last: until then a later start knows what the rest was.
    removeOwnTree(stagingFolder());
    removeOwnTree(asideFolder());
    removeOwnTree(keptFolder());
    removeOwnTree(nextJournalPath());
    removeOwnTree(journalPath());
    const bool cleared = removeOwnTree(work());
    syncFolder(folder_);
    return cleared || fail(QStringLiteral("No se pudo borrar %1").arg(work()));
}

bool FileSetReplacement::commit(Said said)
{
    if (!active_ || journal_.state != State::Placing)
        return fail(QStringLiteral("No hay reemplazo que confirmar"));
    journal_.state = State::Done;
    if (!writeJournal(journal_)) {
        journal_.state = State::Placing;   // still to be committed or rolled back
        return false;
    }
    active_ = false;
    setActive(folder_, false);
    // The new set is in place whatever happens to the files it replaced now. A kept
    // folder that cannot take its place stays with the record, for the next start.
    if (!placeKept(journal_))
        return true;
    if (said == Said::Now)
        clear();
    else
        removeOwnTree(asideFolder());   // the record alone stays, with its note
    return true;
}

void FileSetReplacement::forgetFinished(const QString& folder)
{
    FileSetReplacement replacement(folder);
    Journal journal;
    QStringList replaced;
    if (!isActive(folder) && isPlainFolder(replacement.work())
        && readJournal(replacement.journalPath(), &journal) && journal.state == State::Done
        && replacement.setAsideProblems(journal, &replaced).isEmpty())
        replacement.clear();
}

bool FileSetReplacement::rollback()
{
    if (!active_)
        return fail(QStringLiteral("No hay reemplazo que deshacer"));
    const bool undone = journal_.state == State::None || undo(journal_);
    if (undone)
        clear();
    active_ = false;
    setActive(folder_, false);
    return undone;
}

} // namespace sys

#include "file_set_replacement.h"

#include "data_folder.h"
#include "file_copy.h"
#include "own_files.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMutex>
#include <QSet>

#include <limits>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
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
#ifdef Q_OS_UNIX
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
#else
    const QFileInfo info(path);
    return !info.isSymLink() && info.isDir();
#endif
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
    if (!journal.note.isEmpty())
        text += "note " + journal.note.toUtf8() + '\n';
    if (!journal.undoneNote.isEmpty())
        text += "undone " + journal.undoneNote.toUtf8() + '\n';
    if (!journal.keep.isEmpty())
        text += "keep " + journal.keep.toUtf8() + '\n';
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
    const auto mayName = [dataFolderItself](const QString& name) {
        return isPlainName(name) && (!dataFolderItself || isOwnPath(name));
    };
    const auto mayKeepAt = [dataFolderItself](const QString& place) {
        const OwnName* own = ownNameOf(place.section(QLatin1Char('/'), 0, 0));
        return isInsidePath(place)
            && (!dataFolderItself || (own && own->kind == OwnKind::KeptFolder && place.count(QLatin1Char('/')) == 1 && isOwnPath(place)));
    };
    *journal = {};
    bool stateSeen = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        if (raw.isEmpty())
            continue;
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
        } else if ((word == "name" || word == "companion") && mayName(value)) {
            (word == "name" ? journal->names : journal->companions) << value;
        } else {
            return false;
        }
    }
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
        recovery->problem = QStringLiteral("%1, y los archivos apartados en %2 quedan como están")
                                .arg(why, QDir::toNativeSeparators(replacement.asideFolder()));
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
        if (!replacement.placeKept(journal) || !replacement.clear()) {
            recovery->problem = replacement.error();
            return false;
        }
        recovery->finished = true;
        recovery->note = journal.note;
        return true;
    }
    if (!replacement.undo(journal) || !replacement.clear()) {
        recovery->problem = replacement.error();
        return false;
    }
    recovery->putBack = replacement.putBack_;
    recovery->note = journal.undoneNote;
    return true;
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
    if (Recovery recovery; !recover(folder_, &recovery))
        return fail(QStringLiteral("Un reemplazo de archivos que quedó sin terminar en %1 no se puede completar ni "
                                   "deshacer: %2")
                        .arg(QDir::toNativeSeparators(folder_), recovery.problem));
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
    for (const QString& name : names + companions)
        if (!isPlainName(name))
            return fail(QStringLiteral("No es un nombre de archivo: %1").arg(name));
    for (const QString& name : names)
        if (!QFileInfo::exists(stagingPath(name)))
            return fail(QStringLiteral("%1 no se preparó").arg(name));
    if (!QDir().mkpath(asideFolder()))
        return fail(QStringLiteral("No se pudo crear %1").arg(asideFolder()));

    const Journal notes = journal_;
    journal_ = {State::Aside, names, companions, notes.note, notes.undoneNote, notes.keep};
    if (!writeJournal(journal_)) {
        journal_ = notes;
        return false;
    }
    const QDir folder(folder_);
    QString problem;
    // Companions first: a database never stays without the journal it relies on.
    for (const QString& name : companions + names) {
        const QString current = folder.filePath(name);
        if (QFileInfo::exists(current) && !replaceFile(current, asideFolder() + QLatin1Char('/') + name, &problem)) {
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
        if (!replaceFile(stagingPath(name), folder.filePath(name), &problem)) {
            undo(journal_);
            return fail(problem);
        }
    }
    syncFolder(folder_);
    return true;
}

bool FileSetReplacement::undo(Journal journal)
{
    const QDir folder(folder_);
    if (journal.state == State::Placing) {
        // Whatever the new set made beside itself (a database's journals) and the
        // new files already in place go; the staged copies left are the ones not moved.
        for (const QString& name : journal.companions)
            if (QFileInfo::exists(folder.filePath(name)) && !QFile::remove(folder.filePath(name)))
                return fail(QStringLiteral("No se pudo borrar %1").arg(folder.filePath(name)));
        for (const QString& name : journal.names)
            if (!QFileInfo::exists(stagingPath(name)) && QFileInfo::exists(folder.filePath(name))
                && !QFile::remove(folder.filePath(name)))
                return fail(QStringLiteral("No se pudo borrar %1").arg(folder.filePath(name)));
        syncFolder(folder_);
        journal.state = State::Aside;
        if (!writeJournal(journal))
            return false;
        journal_ = journal;
    }
    // Only the program's own files come back: what the journal names, as plain files,
    // the companions each the only name of its file (the files of the set, the
    // database above all, with whatever other names the user gave them). A folder
    // reached through a link, a link in it, or a name the journal does not give is
    // nothing it set aside.
    if (journal.state == State::Aside && isPlainFolder(asideFolder())) {
        QString problem;
        const QStringList aside = QDir(asideFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : aside) {
            const bool ofTheSet = journal.names.contains(name);
            if (!(ofTheSet || journal.companions.contains(name))
                || !isPlainOwnFile(asideFolder() + QLatin1Char('/') + name, std::numeric_limits<qint64>::max(),
                                   ofTheSet ? Names::Any : Names::One))
                continue;
            if (!replaceFile(asideFolder() + QLatin1Char('/') + name, folder.filePath(name), &problem))
                return fail(problem);
            if (journal.names.contains(name))
                putBack_ << name;
        }
        syncFolder(folder_);
    }
    return true;
}

bool FileSetReplacement::placeKept(const Journal& journal)
{
    if (journal.keep.isEmpty() || !isPlainFolder(keptFolder()))
        return true;
    const QString destination = QDir(folder_).filePath(journal.keep);
    if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
        return fail(QStringLiteral("No se pudo crear %1").arg(QFileInfo(destination).absolutePath()));
    QString problem;
    if (!replaceFile(keptFolder(), destination, &problem))
        return fail(problem);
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
    if (!isActive(folder) && isPlainFolder(replacement.work())
        && readJournal(replacement.journalPath(), &journal) && journal.state == State::Done)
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

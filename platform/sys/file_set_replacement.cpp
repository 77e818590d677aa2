#include "file_set_replacement.h"

#include "file_copy.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>

#include <cerrno>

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
    return QStringLiteral(".dalmora-replace");
}

QString FileSetReplacement::work() const
{
    return QDir(folder_).filePath(workFolderName());
}

QString FileSetReplacement::stagingFolder() const
{
    return work() + QLatin1String("/new");
}

QString FileSetReplacement::asideFolder() const
{
    return work() + QLatin1String("/previous");
}

QString FileSetReplacement::journalPath() const
{
    return work() + QLatin1String("/journal");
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
    const QString next = journalPath() + QLatin1String(".next");
    QFile file(next);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush()) {
        const int error = errno != 0 ? errno : EIO;
        file.remove();
        return fail(QStringLiteral("No se pudo grabar en la carpeta %1: %2")
                        .arg(QDir::toNativeSeparators(folder_), fileSystemReason(error)));
    }
    file.close();
    // The journal is what a later start trusts: it is on the disk, whole, before
    // any file moves.
    QString problem;
    int error = 0;
    if (!syncFile(next, &error))
        problem = QStringLiteral("No se pudo grabar en la carpeta %1: %2")
                      .arg(QDir::toNativeSeparators(folder_), fileSystemReason(error));
    if (!problem.isEmpty() || !replaceFile(next, journalPath(), &problem) || !syncFolder(work()))
        return fail(problem.isEmpty() ? QStringLiteral("No se pudo grabar en la carpeta %1").arg(QDir::toNativeSeparators(folder_))
                                      : problem);
    return true;
}

bool FileSetReplacement::readJournal(const QString& path, Journal* journal)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *journal = {};
    bool stateSeen = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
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
        } else if ((word == "name" || word == "companion") && isPlainName(value)) {
            (word == "name" ? journal->names : journal->companions) << value;
        } else {
            return false;
        }
    }
    return stateSeen;
}

bool FileSetReplacement::recover(const QString& folder, QStringList* putBack)
{
    FileSetReplacement replacement(folder);
    if (!QFileInfo::exists(replacement.work()) || isActive(folder))
        return true;
    if (!QFileInfo::exists(replacement.journalPath()))
        return replacement.clear();   // staged files of an attempt that never started to move anything
    Journal journal;
    if (!readJournal(replacement.journalPath(), &journal))
        return false;   // never guess which set is whole
    replacement.journal_ = journal;
    if (journal.state == State::Done)
        return replacement.clear();
    if (!replacement.undo(journal) || !replacement.clear())
        return false;
    if (putBack)
        *putBack = replacement.putBack_;
    return true;
}

bool FileSetReplacement::begin()
{
    if (active_)
        return fail(QStringLiteral("Ya se están reemplazando los archivos"));
    if (!recover(folder_))
        return fail(QStringLiteral("Un reemplazo de archivos que quedó sin terminar en %1 no se puede completar ni "
                                   "deshacer").arg(folder_));
    if (!QDir(work()).removeRecursively() || !QDir().mkpath(stagingFolder()))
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

    journal_ = {State::Aside, names, companions};
    if (!writeJournal(journal_)) {
        journal_ = {};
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
    if (journal.state == State::Aside) {
        QString problem;
        const QStringList aside = QDir(asideFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : aside) {
            if (!replaceFile(asideFolder() + QLatin1Char('/') + name, folder.filePath(name), &problem))
                return fail(problem);
            if (journal.names.contains(name))
                putBack_ << name;
        }
        syncFolder(folder_);
    }
    return true;
}

bool FileSetReplacement::clear()
{
    // The journal goes last: until then a later start knows what the rest was.
    QDir(stagingFolder()).removeRecursively();
    QDir(asideFolder()).removeRecursively();
    QFile::remove(journalPath() + QLatin1String(".next"));
    QFile::remove(journalPath());
    const bool cleared = QDir(work()).removeRecursively();
    syncFolder(folder_);
    return cleared || fail(QStringLiteral("No se pudo borrar %1").arg(work()));
}

bool FileSetReplacement::commit()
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
    clear();   // the new set is in place whatever happens to the safety copy now
    return true;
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

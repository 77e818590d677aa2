#include "folder_attach.h"

#include "platform/db/one_transaction.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/kept_paths.h"
#include "platform/sys/disk_kinds.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/made_mark.h"
#include "platform/sys/own_files.h"
#include "platform/sys/termination.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace voyages {
namespace {

constexpr int kExtensionSize = 20;   // LOC:TIPO

// A file of the folder as the disk names it, and as a text. A name that is no text
// in the system's encoding (a camera's Latin-1 bytes) is shown with its bytes read
// as Latin-1: it can be opened by its bytes alone, and copied under that name.
struct FolderEntry {
    QString name;
    std::filesystem::path native;
    bool nameless = false;   // its name, as a text, reaches no file
};

// The record of a batch under way, in the data folder: the voyage and what the
// batch makes on the disk, each line written down as soon as it is made afresh,
// before anything is put into it, with its mark (sys::MadeMark, "DEVICE INODE"):
//   voyage V
//   folder MARK TEMPORARY<tab>REAL     the outermost folder made, under a temporary name
//   copy MARK STORED<tab>TEMPORARY<tab>REAL   a copy, under a temporary name, and the path its row keeps
// so that what a batch killed on the way leaves is put right at the next start or
// the next batch. Gone once the rows are written and the copies in place, or
// refused. The paths are wherever the user copies to: only what stands there as
// the mark says is ever moved or taken away by it (a copy is made without a name
// and named once its line is written: a batch killed between leaves nothing of it,
// where the disk makes such files).
//
// No line is longer than this (a mark, a stored path of VFT::FOTO's 255 characters
// and two paths as long as the system takes them); a record with a longer one, or
// larger than largestRead(OwnKind::Record), is not the program's.
constexpr qsizetype kLongestRecordLine = 16 * 1024;

QString batchRecordPath()
{
    return QDir(sys::dataFolder()).filePath(QString::fromLatin1(sys::kAttachRecord));
}

// With the system once it answers: what it names was made just before.
void noteInBatch(const QByteArray& line, bool first = false)
{
    if (line.size() <= kLongestRecordLine)
        sys::appendToRecord(batchRecordPath(), line, first);
}

void endBatch()
{
    QFile::remove(batchRecordPath());
}

// The stored paths of a voyage's files; none when they cannot be read.
std::optional<QSet<QString>> storedPathsOf(qint32 voyage)
{
    db::FileManager& files = Access::VIAJESFOT;
    const db::Record buffer = VIAJESFOT.save();
    const db::KeptFile kept(files);
    VIAJESFOT.clear();
    VFT::CODIDENTVIAJE = voyage;
    files.SetKeyFrom(VFT::PORCODIGO);
    QSet<QString> paths;
    while (files.TryNext() == sys::Benign && VFT::CODIDENTVIAJE.get() == voyage)
        paths.insert(VFT::FOTO.get().trimmed());
    const bool failed = files.readFailed();
    VIAJESFOT.restore(buffer);
    if (failed)
        return std::nullopt;
    return paths;
}

// Takes away the row of the voyage that names `stored`, the last written of those
// that do (the batch's own): true when none names it any more. Silent: the caller
// says what became of the file.
bool dropRowNaming(qint32 voyage, const QString& stored)
{
    db::FileManager& files = Access::VIAJESFOT;
    const db::Record buffer = VIAJESFOT.save();
    const db::KeptFile kept(files);
    VIAJESFOT.clear();
    VFT::CODIDENTVIAJE = voyage;
    files.SetKeyFrom(VFT::PORCODIGO);
    qint64 last = 0;
    while (files.TryNext() == sys::Benign && VFT::CODIDENTVIAJE.get() == voyage)
        if (VFT::FOTO.get().trimmed() == stored)
            last = std::max(last, files.GetPosition().rowid);
    bool dropped = !files.readFailed();
    if (dropped && last != 0)
        dropped = files.TryReget(db::Position{last, {}}) == sys::Benign && files.TryDeleteRecord() == sys::Benign;
    VIAJESFOT.restore(buffer);
    return dropped;
}

bool endsWithSeparator(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

// Where a folder as typed is on the disk: a relative one in the data folder.
QString folderOnDisk(const QString& folder)
{
    return sys::dataPath(QDir::cleanPath(QDir::fromNativeSeparators(folder.trimmed())));
}

// The path a row keeps: the folder as the user gave it and the file's name, relative
// to the data folder when it lies inside it, as the row stores it (and as the record
// of the batch names what the rows claim).
QString storedPath(const QString& folder, const QString& name)
{
    return sys::keptFileName(
        QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(folder.trimmed()) + u'/' + name)));
}

// A file that can be opened and read: one that fails its first read (a broken
// disk, a locked file) would only give a row that opens nothing.
bool readable(const QString& path)
{
    QFile file(path);
    char byte;
    return file.open(QIODevice::ReadOnly) && file.read(&byte, 1) >= 0;
}

// The copy of an attached file goes in beside the others, whole, under a temporary
// name of the name it takes once its row is written (a link found at that name is
// then replaced, never written through), into the file the record marks.
bool copyAttachment(const std::filesystem::path& from, const QString& to, const QString& stored, QString* temporary,
                    QString* reason)
{
    sys::MadeMark marked;
    return sys::writeBeside(to, [&](const QString& written, QString* why) {
        return sys::copyIntoMade(from, written, marked, why);
    }, [&](const QString& made, const sys::MadeMark& mark) {
        marked = mark;
        noteInBatch("copy " + sys::markText(mark) + ' ' + stored.toUtf8() + '\t' + made.toUtf8() + '\t' + to.toUtf8());
    }, temporary, reason);
}

// The plain, visible files of a folder as the disk names them, in name order:
// no folders, nothing hidden, no devices or broken links, none of the program's
// own files (whose locks would go when another opened them).
QList<FolderEntry> plainFilesOf(const QString& folder)
{
    QList<FolderEntry> entries;
    std::error_code error;
    const std::filesystem::path where = std::filesystem::path(QFile::encodeName(folder).toStdString());
    for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (!it->is_regular_file(kind))
            continue;
        const std::string bytes = it->path().filename().string();
        if (bytes.empty() || bytes.front() == '.')
            continue;
        FolderEntry entry;
        const QByteArray raw = QByteArray::fromStdString(bytes);
        entry.name = QFile::decodeName(raw);
        entry.native = it->path();
        if (QFile::encodeName(entry.name) != raw) {
            entry.name = QString::fromLatin1(raw);
            entry.nameless = true;
        } else if (sys::isOwnFile(QDir(folder).filePath(entry.name))) {
            continue;
        }
        entries.append(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FolderEntry& a, const FolderEntry& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return entries;
}

// The files of the folder that the extension takes.
QList<FolderEntry> entriesToAttach(const QString& folder, const QString& extension)
{
    QString wanted = extension.trimmed();
    const bool every = wanted == QLatin1String("*.*");
    if (wanted.startsWith(QLatin1String("*.")))
        wanted.remove(0, 2);
    else if (wanted.startsWith(QLatin1Char('.')))
        wanted.remove(0, 1);
    if (folder.trimmed().isEmpty() || (!every && wanted.isEmpty()))
        return {};
    QList<FolderEntry> entries = plainFilesOf(folderOnDisk(folder));
    if (every)
        return entries;
    const QString suffix = u'.' + wanted;
    entries.removeIf([&suffix](const FolderEntry& e) {
        return !(e.name.size() > suffix.size() && e.name.endsWith(suffix, Qt::CaseInsensitive));
    });
    return entries;
}

// A name that a row keeps as it is: a row's text loses its trailing blanks, and
// would then name another file.
bool keptAsItIs(const QString& name)
{
    return !name.isEmpty() && !name.back().isSpace();
}

// The folders that making `folder` would make, the outermost first.
QStringList missingFolders(const QString& folder)
{
    QStringList missing;
    for (QString at = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            break;
        at = up;
    }
    return missing;
}

void removeEmptiedFolders(const std::filesystem::path& folder);

// Takes back, the last made first, what a batch made: a folder only while it holds
// nothing but folders.
void removeMade(const QStringList& made)
{
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        if (QFileInfo(*it).isDir())
            removeEmptiedFolders(std::filesystem::path(QFile::encodeName(*it).toStdString()));
        else
            QFile::remove(*it);
    }
}

// Whether a path stands for something the batch made: under a temporary name of
// `real`, beside it, never one of the program's own files, and what the record
// marked, as it was made (a plain file of one name, a folder; never a link).
bool isBatchTemporary(const QString& temporary, const QString& real, const sys::MadeMark& mark, sys::MadeKind kind)
{
    const QFileInfo at(temporary);
    QString of;
    if (!sys::isTemporaryName(at.fileName(), &of) || of != QFileInfo(real).fileName()
        || QDir::cleanPath(at.absolutePath()) != QDir::cleanPath(QFileInfo(real).absolutePath())
        || sys::isOwnFileName(temporary))
        return false;
    return sys::standsAsMade(temporary, mark, kind);
}

// Takes away the folders inside a folder of a batch's, then the folder, each only
// while it holds nothing: anything else in them (a link, a file) keeps them.
void removeEmptiedFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (std::error_code kind; it->is_directory(kind) && !it->is_symlink(kind))
            removeEmptiedFolders(it->path());
    std::filesystem::remove(folder, error);   // only while it is empty
}

// The name under which a file goes into a folder without overwriting anything.
// The program's own files are taken without a look inside: only their owner opens
// them (see sys::isOwnFile). `given`: the names the batch gave meanwhile, compared
// as the folder's disk compares names (`caseApart`: in any letter case as one on a
// stick).
QString freeName(const QString& name, const QString& folder, const std::function<bool(const QString&)>& sameBytes,
                 const QSet<QString>& given = {}, bool caseApart = true)
{
    const QDir dir(folder);
    const auto takenByOther = [&](const QString& candidate) {
        if (given.contains(caseApart ? candidate : candidate.toCaseFolded()))
            return true;
        const QFileInfo there(dir.filePath(candidate));
        return there.exists() && (sys::isOwnFile(there.filePath()) || !(there.isFile() && sameBytes(there.filePath())));
    };
    if (!takenByOther(name))
        return name;
    // "IMG_0001.JPG" goes as "IMG_0001 (2).JPG"; a name starting with "." keeps it whole
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(extension);
        if (!takenByOther(candidate))
            return candidate;
    }
}

} // namespace

FolderPick folderOfPickedFile(const QString& path)
{
    const QString picked = path.trimmed();
    if (picked.isEmpty())
        return {};
    const qsizetype slash = std::max(picked.lastIndexOf(QLatin1Char('/')), picked.lastIndexOf(QLatin1Char('\\')));
    const QString name = picked.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return {picked.left(slash + 1), dot < 0 ? QString() : name.mid(dot + 1).left(kExtensionSize)};
}

QString withFinalSeparator(const QString& folder)
{
    const QString typed = folder.trimmed();
    if (typed.isEmpty() || endsWithSeparator(typed))
        return typed;
    return typed + QDir::separator();
}

QStringList filesToAttach(const QString& folder, const QString& extension)
{
    QStringList names;
    for (const FolderEntry& entry : entriesToAttach(folder, extension))
        names << entry.name;
    return names;
}

QString freeNameFor(const QString& source, const QString& folder)
{
    return freeName(QFileInfo(source).fileName(), folder,
                    [&source](const QString& there) { return sys::sameContents(source, there); });
}

FolderFiles prepareFolderFiles(qint32 voyage, const QString& folder, const QString& extension,
                               const QString& destination, const std::function<void()>& step)
{
    FolderFiles files;
    const QList<FolderEntry> entries = entriesToAttach(folder, extension);
    const QString source = folderOnDisk(folder);
    const bool copied = !destination.trimmed().isEmpty();
    const QString target = copied ? QDir::cleanPath(QFileInfo(folderOnDisk(destination)).absoluteFilePath()) : QString();
    // What a batch killed before its rows were written made goes first.
    removeUnclaimedCopies();
    // Where the copies are made: the destination, or, when folders are to be made
    // for it, the same folders under the temporary name of the outermost one.
    QString making = target;
    QSet<QString> given;
    if (copied && !entries.isEmpty()) {
        files.batch = true;
        noteInBatch("voyage " + QByteArray::number(voyage), true);
        const QStringList missing = missingFolders(target);
        std::error_code error;
        if (!missing.isEmpty()) {
            const QString outermost = missing.first();
            const QString temporary =
                QDir(QFileInfo(outermost).absolutePath()).filePath(sys::temporaryNameFor(QFileInfo(outermost).fileName()));
            making = temporary + target.mid(outermost.size());
            // made here, where nothing stood, and marked before anything goes into it
            int failed = 0;
            if (const std::optional<sys::MadeMark> mark = sys::makeFolder(temporary, &failed)) {
                noteInBatch("folder " + sys::markText(*mark) + ' ' + temporary.toUtf8() + '\t' + outermost.toUtf8());
                std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(making).toStdString()), error);
            } else {
                error = std::error_code(failed, std::generic_category());
            }
            if (!error) {
                files.made << temporary;
                files.toPlace.append({temporary, outermost});
            }
        } else if (!QFileInfo(target).isDir()) {
            error = std::make_error_code(std::errc::not_a_directory);
        }
        // one that cannot be made fails every copy below, for the reason said here
        if (error)
            files.cause = QStringLiteral("No se pudo crear la carpeta %1: %2")
                              .arg(QDir::toNativeSeparators(target), sys::fileSystemReason(error.value()));
    }
    const int longest = VFT::FOTO.size();
    // two names of the camera's that differ only in letter case are one on a disk
    // that takes names so (a stick): the second copy takes a free name of its own
    const bool caseApart = !copied || sys::keepsCaseApart(making);
    QList<std::pair<QString, QString>> copies;   // temporary -> real, placed before the folder
    for (const FolderEntry& entry : entries) {
        QString path;
        if (!copied) {
            // the row names the file where it is: by a name it keeps as it is
            const QString from = QDir(source).filePath(entry.name);
            if (!entry.nameless && keptAsItIs(entry.name) && readable(from))
                path = storedPath(folder, entry.name);
        } else {
            // the copy takes a name the row keeps as it is
            QString name = entry.name;
            while (!name.isEmpty() && name.back().isSpace())
                name.chop(1);
            // a file named by its bytes alone is never taken for one already there
            const QString from = QDir(source).filePath(entry.name);
            const QString as = name.isEmpty() ? QString() : freeName(name, making, [&](const QString& there) {
                return !entry.nameless && sys::sameContents(from, there);
            }, given, caseApart);
            const QString to = QDir(making).filePath(as);
            const QString stored = storedPath(destination, as);
            if (as.isEmpty() || stored.size() > longest) {
                // refused below
            } else if (QFileInfo::exists(to)) {
                path = stored;   // the same bytes, there already
            } else {
                QString temporary;
                QString reason;
                if (copyAttachment(entry.native, to, stored, &temporary, &reason)) {
                    path = stored;
                    given.insert(caseApart ? as : as.toCaseFolded());
                    files.made << temporary;
                    files.rowOf.insert(temporary, stored);
                    copies.append({temporary, to});
                } else if (files.cause.isEmpty()) {
                    // told of the folder the user named, not of the name it has
                    // while it is made
                    files.cause = reason.replace(QDir::toNativeSeparators(making), QDir::toNativeSeparators(target));
                }
            }
        }
        if (!path.isEmpty() && path.size() <= longest)
            files.paths << path;
        else
            ++files.refused;
        if (step)
            step();
    }
    files.toPlace = copies + files.toPlace;
    return files;
}

bool writeFolderRows(qint32 voyage, FolderFiles& files)
{
    db::FileManager& rows = Access::VIAJESFOT;
    const db::Record typed = VIAJESFOT.save();
    const bool written = db::inOneTransaction(rows, [&] {
        for (const QString& path : files.paths) {
            VIAJESFOT.restore(typed);
            VFT::CODIDENTVIAJE = voyage;
            VFT::FOTO = path;
            if (rows.Insert() != sys::Benign)
                return false;
        }
        return true;
    });
    VIAJESFOT.restore(typed);
    bool placed = true;
    if (!written) {
        removeMade(files.made);
    } else {
        // the rows name them: now the copies, then the folder made for them, take
        // their names
        for (const auto& [temporary, real] : files.toPlace) {
            QString problem;
            if (sys::putInPlace(temporary, real, &problem))
                continue;
            qWarning().noquote() << "a copy attached to a voyage is not in place:" << problem;
            // A file put at the copy's name since it was found free (another
            // program, a camera's sync, another station) keeps its name and its
            // bytes: the copy is not attached, its row goes first and the copy
            // after it, so that a program killed between leaves only what the next
            // start takes back.
            const auto stored = files.rowOf.constFind(temporary);
            if (stored != files.rowOf.cend() && sys::foundAt(real).any && dropRowNaming(voyage, *stored)) {
                QFile::remove(temporary);
                files.paths.removeOne(*stored);
                ++files.refused;
                if (files.cause.isEmpty()) {
                    // told of the folder the user named, not of the name it has
                    // while it is made
                    for (const auto& [made, name] : std::as_const(files.toPlace))
                        if (!files.rowOf.contains(made))
                            problem.replace(QDir::toNativeSeparators(made), QDir::toNativeSeparators(name));
                    files.cause = problem;
                }
                continue;
            }
            placed = false;
        }
    }
    // one that could not take its name is tried again by the next start
    if (files.batch && placed)
        endBatch();
    return written;
}

void removeUnclaimedCopies()
{
    // Read only when it is the program's own plain file: a pipe at its name would
    // hold the program, a link lead to another file.
    QByteArray bytes;
    if (!sys::readOwnFile(batchRecordPath(), sys::largestRead(sys::OwnKind::Record), &bytes)) {
        if (const QFileInfo at(batchRecordPath()); at.isSymLink() || (at.exists() && !at.isDir()))
            endBatch();
        return;
    }
    struct Made {
        QString stored;   // the path a row keeps, for a copy
        QString temporary;
        QString real;
        sys::MadeMark mark;
    };
    qint32 voyage = 0;
    bool voyageSeen = false;
    QList<Made> folders;
    QList<Made> copies;
    QString copiesFolder;
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();   // cut as the batch was killed: its line never said what it made
    for (const QByteArray& line : std::as_const(lines)) {
        // no record of the program's: nothing it says is done. A batch writes its
        // voyage first, one folder at most (the outermost it makes), and its copies
        // into one folder.
        const auto notItsOwn = [] { endBatch(); };
        if (line.size() > kLongestRecordLine)
            return notItsOwn();
        const qsizetype blank = line.indexOf(' ');
        const QByteArray kind = line.left(blank);
        sys::MadeMark mark;
        QByteArray rest = line.mid(blank + 1);
        if (kind == "voyage") {
            if (voyageSeen || !folders.isEmpty() || !copies.isEmpty())
                return notItsOwn();
            voyageSeen = true;
            voyage = QString::fromUtf8(rest).toInt();
            continue;
        }
        // what is named without its mark was never proved made: it stays
        if (!sys::readMark(rest, &mark, &rest))
            continue;
        const QStringList parts = QString::fromUtf8(rest).split(u'\t');
        if (kind == "folder" && parts.size() == 2) {
            if (!folders.isEmpty())
                return notItsOwn();
            folders.append({{}, parts[0], parts[1], mark});
        } else if (kind == "copy" && parts.size() == 3) {
            const QString into = QFileInfo(parts[1]).absolutePath();
            if (copiesFolder.isEmpty())
                copiesFolder = into;
            else if (into != copiesFolder)
                return notItsOwn();
            copies.append({parts[0], parts[1], parts[2], mark});
        }
    }
    // What a row names is put in place, the rest goes; when the rows cannot be
    // read, nothing moves.
    const std::optional<QSet<QString>> named = storedPathsOf(voyage);
    if (!named)
        return;
    const auto inside = [](const QString& path, const QString& folder) {
        return QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + u'/');
    };
    // Whether the path a copy's row keeps is the very name the copy was to take
    // (inside the folder made for it, once that has its name): only then is the
    // row the copy's own.
    const auto namesItsCopy = [&](const Made& copy) {
        QString real = QDir::cleanPath(copy.real);
        for (const Made& folder : std::as_const(folders))
            if (inside(real, folder.temporary))
                real = QDir::cleanPath(folder.real) + real.mid(QDir::cleanPath(folder.temporary).size());
        const QString kept = QDir::fromNativeSeparators(copy.stored);
        return QDir::cleanPath(QFileInfo(kept).isAbsolute() ? kept : QDir(sys::dataFolder()).filePath(kept)) == real;
    };
    bool folderClaimed = false;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        // a program asked to end meanwhile leaves the rest for its next start: the
        // record stays, and what is done is done
        if (i % 256 == 0 && sys::endAsked())
            return;
        const Made& copy = copies[i];
        const bool claimed = named->contains(copy.stored);
        // (a claimed copy already in place claims the folder it went into)
        if (claimed && !folders.isEmpty() && inside(copy.real, folders.first().temporary))
            folderClaimed = true;
        if (!isBatchTemporary(copy.temporary, copy.real, copy.mark, sys::MadeKind::File))
            continue;
        if (!claimed) {
            QFile::remove(copy.temporary);
        } else if (!sys::putInPlace(copy.temporary, copy.real) && sys::foundAt(copy.real).any && namesItsCopy(copy)) {
            // a file put at its name meanwhile keeps it: the copy's row, which would
            // name that file, goes, then the copy (a row that cannot go yet leaves
            // the record to the next start)
            if (!dropRowNaming(voyage, copy.stored))
                return;
            QFile::remove(copy.temporary);
        }
    }
    for (const Made& folder : std::as_const(folders)) {
        if (!isBatchTemporary(folder.temporary, folder.real, folder.mark, sys::MadeKind::Folder))
            continue;
        if (folderClaimed)
            static_cast<void>(sys::putInPlace(folder.temporary, folder.real));
        else
            removeEmptiedFolders(std::filesystem::path(QFile::encodeName(folder.temporary).toStdString()));
    }
    endBatch();
}

QString folderAttachMessage(int attached, int refused, const QString& cause)
{
    QString text = QStringLiteral("Se han asociado %1 archivos satisfactoriamente!").arg(attached);
    if (refused > 0)
        text += QStringLiteral("|No se pudieron asociar %1 archivos.").arg(refused);
    if (refused > 0 && !cause.isEmpty())
        text += u'|' + cause;
    return text;
}

} // namespace voyages

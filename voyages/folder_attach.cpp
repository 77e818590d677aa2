#include "folder_attach.h"

#include "platform/db/one_transaction.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/own_files.h"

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
// batch made on the disk (folders, then copies), each written down before it is
// made, so that what a batch killed before its rows were written leaves is taken
// back at the next start or the next batch. Gone once the rows are written or
// refused.
QString batchRecordPath()
{
    return QDir(sys::dataFolder()).filePath(QString::fromLatin1(sys::kAttachRecord));
}

// What it names is made next: the system holds the line first.
void noteInBatch(const QByteArray& line, bool first = false)
{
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

bool endsWithSeparator(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

// Where a folder as typed is on the disk: a relative one in the data folder.
QString folderOnDisk(const QString& folder)
{
    return sys::dataPath(QDir::cleanPath(QDir::fromNativeSeparators(folder.trimmed())));
}

// The path a row keeps: the folder as the user gave it and the file's name.
QString storedPath(const QString& folder, const QString& name)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(folder.trimmed()) + u'/' + name));
}

// A file that can be opened and read: one that fails its first read (a broken
// disk, a locked file) would only give a row that opens nothing.
bool readable(const QString& path)
{
    QFile file(path);
    char byte;
    return file.open(QIODevice::ReadOnly) && file.read(&byte, 1) >= 0;
}

// The copy of an attached file goes in beside the others as a whole file under its
// own name: a link found at that name is replaced, never written through.
bool copyAttachment(const std::filesystem::path& from, const QString& to, QString* reason)
{
    return sys::replaceWhole(to, [&from](const QString& temporary, QString* why) {
        return sys::copyFileDurably(from, temporary, why);
    }, reason);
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

// Takes back, the last made first, what a batch made: a folder only while it is
// still empty.
void removeMade(const QStringList& made)
{
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        if (QFileInfo(*it).isDir())
            QDir().rmdir(*it);
        else
            QFile::remove(*it);
    }
}

// The name under which a file goes into a folder without overwriting anything.
// The program's own files are taken without a look inside: only their owner opens
// them (see sys::isOwnFile).
QString freeName(const QString& name, const QString& folder, const std::function<bool(const QString&)>& sameBytes)
{
    const QDir dir(folder);
    const auto takenByOther = [&](const QString& candidate) {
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
    const QString target = copied ? folderOnDisk(destination) : QString();
    // What a batch killed before its rows were written made goes first.
    removeUnclaimedCopies();
    if (copied && !entries.isEmpty()) {
        files.batch = true;
        noteInBatch("voyage " + QByteArray::number(voyage), true);
        const QStringList missing = missingFolders(target);
        for (const QString& made : missing)
            noteInBatch("folder " + made.toUtf8());
        // one that cannot be made fails every copy below, for the reason said here
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(target).toStdString()), error);
        if (!error)
            files.made << missing;
        else
            files.cause = QStringLiteral("No se pudo crear la carpeta %1: %2")
                              .arg(QDir::toNativeSeparators(target), sys::fileSystemReason(error.value()));
    }
    const int longest = VFT::FOTO.size();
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
            const QString as = name.isEmpty() ? QString() : freeName(name, target, [&](const QString& there) {
                return !entry.nameless && sys::sameContents(from, there);
            });
            const QString to = QDir(target).filePath(as);
            const QString stored = storedPath(destination, as);
            if (as.isEmpty() || stored.size() > longest) {
                // refused below
            } else if (QFileInfo::exists(to)) {
                path = stored;   // the same bytes, there already
            } else {
                noteInBatch("copy " + stored.toUtf8() + '\t' + to.toUtf8());
                QString reason;
                if (copyAttachment(entry.native, to, &reason)) {
                    path = stored;
                    files.made << to;
                } else if (files.cause.isEmpty()) {
                    files.cause = reason;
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
    return files;
}

bool writeFolderRows(qint32 voyage, const FolderFiles& files)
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
    if (!written)
        removeMade(files.made);
    if (files.batch)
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
    qint32 voyage = 0;
    QStringList folders;
    QList<std::pair<QString, QString>> copies;   // stored path, file
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();   // cut as the batch was killed: what it named was not made yet
    for (const QByteArray& line : std::as_const(lines)) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray kind = line.left(blank);
        const QString rest = QString::fromUtf8(line.mid(blank + 1));
        if (kind == "voyage")
            voyage = rest.toInt();
        else if (kind == "folder")
            folders << rest;
        else if (kind == "copy" && rest.contains(u'\t'))
            copies.append({rest.section(u'\t', 0, 0), rest.section(u'\t', 1)});
    }
    // Only what no row names goes; when the rows cannot be read, nothing does.
    const std::optional<QSet<QString>> named = storedPathsOf(voyage);
    if (!named)
        return;
    for (const auto& [stored, file] : std::as_const(copies)) {
        const QFileInfo info(file);
        if (!named->contains(stored) && !info.isSymLink() && info.isFile())
            QFile::remove(file);
    }
    for (auto it = folders.crbegin(); it != folders.crend(); ++it)
        QDir().rmdir(*it);   // only while empty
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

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

namespace voyages {
namespace {

constexpr int kExtensionSize = 20;   // LOC:TIPO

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
bool copyAttachment(const QString& from, const QString& to)
{
    QString reason;
    return sys::replaceWhole(to, [&from](const QString& temporary, QString*) {
        return sys::copyFileDurably(from, temporary);
    }, &reason);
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
    QString wanted = extension.trimmed();
    const bool every = wanted == QLatin1String("*.*");
    if (wanted.startsWith(QLatin1String("*.")))
        wanted.remove(0, 2);
    else if (wanted.startsWith(QLatin1Char('.')))
        wanted.remove(0, 1);
    if (folder.trimmed().isEmpty() || (!every && wanted.isEmpty()))
        return {};
    const QDir dir(folderOnDisk(folder));
    // plain files only: no folders, nothing hidden, no devices or broken links
    QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // the program's own files are never opened by anyone but their owner (their
    // locks would go): the data folder's database is no attachment
    names.removeIf([&dir](const QString& name) { return sys::isOwnFile(dir.filePath(name)); });
    if (every)
        return names;
    const QString suffix = u'.' + wanted;
    QStringList matching;
    for (const QString& name : names)
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive))
            matching << name;
    return matching;
}

QString freeNameFor(const QString& source, const QString& folder)
{
    const QString name = QFileInfo(source).fileName();
    const QDir dir(folder);
    // The program's own files are taken without a look inside: only their owner
    // opens them (see sys::isOwnFile).
    const auto takenByOther = [&](const QString& candidate) {
        const QFileInfo there(dir.filePath(candidate));
        return there.exists()
            && (sys::isOwnFile(there.filePath()) || !(there.isFile() && sys::sameContents(source, there.filePath())));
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

FolderFiles prepareFolderFiles(const QString& folder, const QString& extension, const QString& destination,
                               const std::function<void()>& step)
{
    FolderFiles files;
    const QStringList names = filesToAttach(folder, extension);
    const QString source = folderOnDisk(folder);
    const bool copied = !destination.trimmed().isEmpty();
    const QString target = copied ? folderOnDisk(destination) : QString();
    if (copied && !names.isEmpty()) {
        const QStringList missing = missingFolders(target);
        if (QDir().mkpath(target))   // one that cannot be made fails every copy below
            files.made << missing;
    }
    const int longest = VFT::FOTO.size();
    for (const QString& name : names) {
        const QString from = QDir(source).filePath(name);
        QString path;
        if (!copied) {
            if (readable(from))
                path = storedPath(folder, name);
        } else {
            const QString as = freeNameFor(from, target);
            const QString to = QDir(target).filePath(as);
            const QString stored = storedPath(destination, as);
            if (stored.size() > longest) {
                // refused below
            } else if (QFileInfo::exists(to)) {
                path = stored;   // the same bytes, there already
            } else if (copyAttachment(from, to)) {
                path = stored;
                files.made << to;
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
    return written;
}

QString folderAttachMessage(int attached, int refused)
{
    QString text = QStringLiteral("Se han asociado %1 archivos satisfactoriamente!").arg(attached);
    if (refused > 0)
        text += QStringLiteral("|No se pudieron asociar %1 archivos.").arg(refused);
    return text;
}

} // namespace voyages

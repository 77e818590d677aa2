#include "backup_locations.h"

#include "platform/sys/ini_manager.h"
#include "platform/sys/own_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace shell {
namespace {

VolumeSource& source()
{
    static VolumeSource s;
    return s;
}

// File systems that hold no user files: the kernel's views, memory, images.
bool isVirtual(const QByteArray& type)
{
    static const QList<QByteArray> types{"tmpfs",  "devtmpfs", "ramfs",      "proc",      "sysfs",     "devpts",
                                         "cgroup", "cgroup2",  "securityfs", "debugfs",   "tracefs",   "pstore",
                                         "bpf",    "autofs",   "mqueue",     "hugetlbfs", "configfs",  "fusectl",
                                         "nsfs",   "squashfs", "overlay",    "efivarfs",  "binfmt_misc"};
    return types.contains(type);
}

// Where the system keeps itself: no place for a backup.
bool isSystemPath(const QString& root)
{
    if (root == QLatin1String("/"))
        return true;
    static const QStringList prefixes{QStringLiteral("/boot"), QStringLiteral("/proc"), QStringLiteral("/sys"),
                                      QStringLiteral("/dev"),  QStringLiteral("/snap"), QStringLiteral("/var"),
                                      QStringLiteral("/tmp"),  QStringLiteral("/usr"),  QStringLiteral("/etc")};
    for (const QString& prefix : prefixes)
        if (root == prefix || root.startsWith(prefix + QLatin1Char('/')))
            return true;
    return root.startsWith(QLatin1String("/run")) && !root.startsWith(QLatin1String("/run/media/"));
}

bool isRemovable(const QStorageInfo& storage)
{
    const QString root = storage.rootPath();
    if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
        || root.startsWith(QLatin1String("/Volumes/")))
        return true;
#ifdef Q_OS_LINUX
    // The kernel marks the disks that can be taken out; a partition's mark is its disk's.
    const QString device = QFileInfo(QString::fromLocal8Bit(storage.device())).fileName();
    QString dir = QFileInfo(QStringLiteral("/sys/class/block/") + device).canonicalFilePath();
    for (; dir.contains(QLatin1String("/block/")); dir = QFileInfo(dir).path()) {
        QFile mark(dir + QLatin1String("/removable"));
        if (mark.open(QIODevice::ReadOnly))
            return mark.readAll().trimmed() == "1";
    }
#endif
    return false;
}

// The folders chosen with "...", kept in the data folder where every program of it
// reads them. They are this PC's folders: kept in a file of their own, which no
// backup takes along and no restore or replication replaces (those bring the INI
// files of the backup).
const QString keptSection = QStringLiteral("Resguardo");

QString keptKey(int n)
{
    return QStringLiteral("Carpeta%1").arg(n);
}

sys::IniManager& keptFolders()
{
    static sys::IniManager ini(QString::fromLatin1(sys::kBackupLocationsFile),
                               QStringLiteral("Las carpetas elegidas con «...» para los resguardos"));
    return ini;
}

QStringList chosenBefore()
{
    QStringList folders;
    for (int n = 1; keptFolders().contains(keptSection, keptKey(n)); ++n)
        folders << keptFolders().fetch(keptSection, keptKey(n));
    return folders;
}

void keepChosen(const QString& path)
{
    const QStringList before = chosenBefore();
    for (const QString& folder : before)
        if (QDir(folder) == QDir(path))
            return;
    keptFolders().update(keptSection, keptKey(int(before.size()) + 1), QDir::cleanPath(path));
}

QString describeFolder(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

QList<Volume> mountedVolumes()
{
    QList<Volume> out;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = storage.rootPath();
        if (!storage.isValid() || !storage.isReady() || storage.isReadOnly() || isVirtual(storage.fileSystemType())
            || isSystemPath(root) || !QFileInfo(root).isWritable())
            continue;
        out.append({root, storage.name(), isRemovable(storage)});
    }
    return out;
}

void setVolumeSource(VolumeSource s)
{
    source() = std::move(s);
}

BackupLocations::BackupLocations()
{
    QList<Volume> volumes = source() ? source()() : mountedVolumes();
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const Volume& a, const Volume& b) { return a.removable && !b.removable; });
    for (const Volume& v : volumes) {
        QString description = v.name.isEmpty() ? v.path : QStringLiteral("%1 (%2)").arg(v.name, v.path);
        if (v.removable)
            description += QStringLiteral(" - extraíble");
        add(v.path, description);
    }
    const QString home = QDir::homePath();
    if (!home.isEmpty() && !findFolder(home))
        add(home, QStringLiteral("Carpeta personal (%1)").arg(home));
    // A folder on a drive not plugged in now is not offered (a backup never makes it
    // again on another disk), but stays kept for when it is.
    for (const QString& folder : chosenBefore())
        if (QFileInfo(folder).isDir() && !findFolder(folder))
            add(folder, describeFolder(folder));
}

QChar BackupLocations::add(const QString& path, const QString& description)
{
    if (locations_.size() >= 26)
        return {};
    const QChar letter(char16_t(u'A' + locations_.size()));
    locations_.append({letter, QDir::cleanPath(path), description});
    return letter;
}

const BackupLocation* BackupLocations::find(QChar letter) const
{
    for (const BackupLocation& l : locations_)
        if (l.letter == letter.toUpper())
            return &l;
    return nullptr;
}

const BackupLocation* BackupLocations::findFolder(const QString& path) const
{
    for (const BackupLocation& l : locations_)
        if (QDir(l.path) == QDir(path))
            return &l;
    return nullptr;
}

QChar BackupLocations::addFolder(const QString& path)
{
    if (const BackupLocation* offered = findFolder(path))
        return offered->letter;
    keepChosen(path);
    return add(path, describeFolder(path));
}

} // namespace shell

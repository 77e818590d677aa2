#include "own_files.h"

#include "data_folder.h"
#include "file_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <limits>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sys {
namespace {

struct Companion {
    OwnKind kind;
    const char* suffix;
};

// What a file of a kind brings beside it under a name of its own.
const Companion kCompanions[] = {
    {OwnKind::Database, "-wal"}, {OwnKind::Database, "-shm"}, {OwnKind::Database, "-journal"},
    {OwnKind::Scratch, "-wal"},  {OwnKind::Scratch, "-shm"},  {OwnKind::Scratch, "-journal"},
    {OwnKind::Lock, ".rmlock"},  {OwnKind::Settings, ".lock"},
};

bool isFolderKind(OwnKind kind)
{
    return kind == OwnKind::WorkFolder || kind == OwnKind::KeptFolder;
}

// The temporary file through which a file is replaced whole: ".name.0123abcd.part".
const QRegularExpression& temporaryOf()
{
    static const QRegularExpression name(QStringLiteral("^\\.(.+)\\.[0-9a-f]{8}\\.part$"));
    return name;
}

const OwnName* declared(const QString& name)
{
    for (const OwnName& own : ownNames())
        if (name.compare(QLatin1String(own.name), Qt::CaseInsensitive) == 0)
            return &own;
    return nullptr;
}

// The declared name a file name is, or is a companion of (not its temporary).
const OwnName* declaredOrCompanion(const QString& fileName)
{
    if (const OwnName* own = declared(fileName))
        return own;
    for (const Companion& c : kCompanions) {
        const QLatin1String suffix(c.suffix);
        if (fileName.size() > suffix.size() && fileName.endsWith(suffix, Qt::CaseInsensitive))
            if (const OwnName* own = declared(fileName.chopped(suffix.size())); own && own->kind == c.kind)
                return own;
    }
    return nullptr;
}

// The path of a file relative to the data folder, when it is inside it.
QString inDataFolder(const QString& absolute, const QString& data)
{
    if (data.isEmpty())
        return {};
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString prefix = data.endsWith(QLatin1Char('/')) ? data : data + QLatin1Char('/');
    return absolute.startsWith(prefix, cs) ? absolute.mid(prefix.size()) : QString();
}

// Whether a path relative to the data folder is an own name or inside one.
bool ownRelative(const QString& relative)
{
    return !relative.isEmpty() && ownNameOf(relative.section(QLatin1Char('/'), 0, 0));
}

QString canonicalDataFolder()
{
    return QFileInfo(dataFolder()).canonicalFilePath();
}

#ifdef Q_OS_UNIX
// What stands at a name, as the user reads it.
QString describe(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("un enlace");
    if (S_ISFIFO(mode))
        return QStringLiteral("una tubería (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("un dispositivo");
    if (S_ISSOCK(mode))
        return QStringLiteral("un socket");
    if (S_ISDIR(mode))
        return QStringLiteral("una carpeta");
    return QStringLiteral("un archivo");
}
#endif

} // namespace

const QList<OwnName>& ownNames()
{
    static const QList<OwnName> names{
        {kDatabaseName, OwnKind::Database},
        // the scratch tables of the listings and of the astronomy course
        {"temporal.tps", OwnKind::Scratch},
        {"tmplibro.tps", OwnKind::Scratch},
        {kLockName, OwnKind::Lock},
        // the programs' settings ("Kelnmain.ini" is kelnmain.INI), and the libraries'
        // own, which no program writes while it hands them its own
        {"kelnmain.INI", OwnKind::Settings},
        {"kelndesk.INI", OwnKind::Settings},
        {"kelncopy.INI", OwnKind::Settings},
        {"kelnrest.INI", OwnKind::Settings},
        {"keln1.INI", OwnKind::Settings},
        {"keln2.INI", OwnKind::Settings},
        {"keln3.INI", OwnKind::Settings},
        {"keln4.INI", OwnKind::Settings},
        {"keln5.INI", OwnKind::Settings},
        {"keln6.INI", OwnKind::Settings},
        {"keln7.INI", OwnKind::Settings},
        // the folders chosen for backups, this PC's own
        {kBackupLocationsFile, OwnKind::Settings},
        // the temporary files of replacements under way, and the copies of a folder attach
        {kTemporariesRecord, OwnKind::Record},
        {kAttachRecord, OwnKind::Record},
        // the files of a restore or a copy from another PC while they are replaced
        {kReplacementFolder, OwnKind::WorkFolder},
        // the safety copies of the data a restore or a copy replaced
        {kReplacedDataFolder, OwnKind::KeptFolder},
    };
    return names;
}

qint64 largestRead(OwnKind kind)
{
    switch (kind) {
    case OwnKind::Lock:
        return 64 * 1024;
    case OwnKind::Settings:
    case OwnKind::WorkFolder:   // its journal
        return 4 * 1024 * 1024;
    case OwnKind::Record:
        return 64 * 1024 * 1024;
    default:
        return std::numeric_limits<qint64>::max();
    }
}

namespace {

// The name Qt gives a settings file it writes as it puts it in place ("#1234567",
// the number of its file on the disk), in the same folder.
const OwnName* settingsBeingSaved(const QString& fileName)
{
    static const QRegularExpression name(QStringLiteral("^#[0-9]+$"));
    static const OwnName saved{"#", OwnKind::Settings};
    return name.match(fileName).hasMatch() ? &saved : nullptr;
}

} // namespace

const OwnName* ownNameOf(const QString& fileName)
{
    if (const OwnName* own = declaredOrCompanion(fileName))
        return own;
    if (const OwnName* own = settingsBeingSaved(fileName))
        return own;
    const QRegularExpressionMatch temporary = temporaryOf().match(fileName);
    if (!temporary.hasMatch())
        return nullptr;
    const OwnName* own = declaredOrCompanion(temporary.captured(1));
    return own && !isFolderKind(own->kind) ? own : nullptr;
}

bool isOwnFileName(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return ownRelative(inDataFolder(absolute, QDir::cleanPath(dataFolder())));
}

bool isOwnFile(const QString& path)
{
    if (isOwnFileName(path))
        return true;
    if (path.trimmed().isEmpty())
        return false;
    // Reached through a link to the data folder or to one of its files: where the
    // name leads, every link followed.
    const QString data = canonicalDataFolder();
    const QFileInfo info(path);
    QString reached = info.canonicalFilePath();
    if (reached.isEmpty()) {   // not there yet: where its folder leads
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            return false;
        reached = folder + QLatin1Char('/') + info.fileName();
    }
    if (ownRelative(inDataFolder(reached, data)))
        return true;
#ifdef Q_OS_UNIX
    // A second name of one of them (a hard link).
    struct stat target;
    if (::stat(QFile::encodeName(path).constData(), &target) != 0 || S_ISDIR(target.st_mode) || target.st_nlink < 2)
        return false;
    const QDir folder(dataFolder());
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat own;
        if (ownNameOf(entry) && ::stat(QFile::encodeName(folder.filePath(entry)).constData(), &own) == 0
            && own.st_dev == target.st_dev && own.st_ino == target.st_ino)
            return true;
    }
#endif
    return false;
}

bool isPlainOwnFile(const QString& path, qint64 largest)
{
#ifdef Q_OS_UNIX
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largest;
#else
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile() && info.size() <= largest;
#endif
}

bool readOwnFile(const QString& path, qint64 largest, QByteArray* bytes)
{
    bytes->clear();
#ifdef Q_OS_UNIX
    // Not through a link, and a pipe answers at once instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largest;
    if (ok) {
        bytes->resize(qsizetype(info.st_size));
        qsizetype at = 0;
        while (at < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + at, size_t(bytes->size() - at));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            at += n;
        }
        bytes->truncate(at);   // a file cut meanwhile reads as what it holds
    }
    ::close(fd);
    return ok;
#else
    if (!isPlainOwnFile(path, largest))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.read(largest);
    return true;
#endif
}

bool removeOwnTree(const QString& path)
{
    // remove_all takes a link away without following it, in the folder and at its name
    std::error_code error;
#ifdef Q_OS_WIN
    std::filesystem::remove_all(std::filesystem::path(path.toStdWString()), error);
#else
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
#endif
    return !error;
}

QString OwnNamesCheck::message() const
{
    if (blocking.isEmpty())
        return {};
    return QStringLiteral("En la carpeta de datos hay algo que no es del programa en el lugar de sus archivos, y no se "
                          "puede quitar:|%1|Quítelo o cámbielo de nombre, y vuelva a iniciar Dalmora.")
        .arg(blocking.join(QLatin1Char('|')));
}

OwnNamesCheck clearTheWay()
{
    OwnNamesCheck check;
#ifdef Q_OS_UNIX
    const QDir folder(dataFolder());
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const OwnName* own = ownNameOf(entry);
        // the lock is the holder's, looked at as it was taken
        if (!own || own->kind == OwnKind::Lock)
            continue;
        const QString path = folder.filePath(entry);
        const QByteArray name = QFile::encodeName(path);
        struct stat info;
        if (::lstat(name.constData(), &info) != 0)
            continue;
        const bool folderKept = isFolderKind(own->kind);
        if (folderKept ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode))
            continue;
        const QString found = describe(info.st_mode);
        // What may lead to the user's data is never taken away on a guess.
        const bool database = own->kind == OwnKind::Database && entry.compare(QLatin1String(own->name), Qt::CaseInsensitive) == 0;
        if (database && (S_ISLNK(info.st_mode) || S_ISDIR(info.st_mode))) {
            check.blocking << QStringLiteral("%1 es %2: el programa guarda allí sus datos y no lo sigue ni lo quita")
                                  .arg(QDir::toNativeSeparators(path), found);
            continue;
        }
        const bool gone = S_ISDIR(info.st_mode) ? ::rmdir(name.constData()) == 0 : ::unlink(name.constData()) == 0;
        if (gone) {
            check.removed << QStringLiteral("%1 (%2)").arg(entry, found);
            if (folderKept)
                check.setAside << check.removed.last();
            continue;
        }
        const int error = errno;
        const QString why = S_ISDIR(info.st_mode) && (error == ENOTEMPTY || error == EEXIST)
            ? QStringLiteral("es una carpeta con archivos, donde el programa guarda un archivo")
            : QStringLiteral("es %1 y no se puede quitar: %2").arg(found, fileSystemReason(error));
        check.blocking << QStringLiteral("%1 %2").arg(QDir::toNativeSeparators(path), why);
    }
#endif
    return check;
}

} // namespace sys

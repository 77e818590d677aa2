#include "own_files.h"

#include "data_folder.h"
#include "file_copy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

// A file a backup holds: the database, with the log kept beside it when it is kept
// as it was, or a settings file.
bool isBackedUpFile(const QString& name)
{
    const OwnName* own = declaredOrCompanion(name);
    if (!own)
        return false;
    return own->kind == OwnKind::Database || (own->kind == OwnKind::Settings && declared(name) == own);
}

// The same, or one of them being written: "dalmora.db.partial", with the journals
// SQLite makes beside it.
bool isBackupFile(const QString& name)
{
    if (isBackedUpFile(name))
        return true;
    for (const char* journal : {"", "-wal", "-shm", "-journal"}) {
        const QString end = QLatin1String(kPartialSuffix) + QLatin1String(journal);
        if (name.size() > end.size() && name.endsWith(end, Qt::CaseInsensitive))
            return isBackedUpFile(name.chopped(end.size()));
    }
    return false;
}

// A file of the user's that travels with the logbook, at its path inside the data
// folder (isCarriedPath), as parts.
bool isCarriedParts(const QStringList& parts)
{
    if (parts.isEmpty() || ownNameOf(parts[0]))
        return false;
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// "KelnBack", a file of a backup in it, or its folder of the files the records
// name with what it holds.
bool isBackupFolderPath(const QStringList& parts)
{
    if (parts.isEmpty() || parts[0] != QLatin1String(kBackupFolderName))
        return false;
    if (parts.size() >= 2 && parts[1] == QLatin1String(kBackupFilesFolder))
        return parts.size() == 2 || isCarriedParts(parts.mid(2));
    return parts.size() == 1 || (parts.size() == 2 && isBackupFile(parts[1]));
}

// Inside the replacement's working folder.
bool isInsideReplacement(const QStringList& parts)
{
    const QString& first = parts[0];
    if (parts.size() == 1)
        return first == QLatin1String(kReplacementJournal) || first == QLatin1String(kReplacementJournalNext)
            || first == QLatin1String(kStagedSet) || first == QLatin1String(kAsideSet) || first == QLatin1String(kKeptCopy);
    if (first == QLatin1String(kStagedSet) || first == QLatin1String(kAsideSet))
        return (parts.size() == 2 && isBackedUpFile(parts[1])) || isCarriedParts(parts.mid(1));
    return first == QLatin1String(kKeptCopy) && isBackupFolderPath(parts.mid(1));
}

// Inside the folder of the safety copies: a copy's folder, named by its moment.
bool isInsideSafetyCopies(const QStringList& parts)
{
    const QString format = QString::fromLatin1(kSafetyCopyMoment);
    const QDateTime moment = QDateTime::fromString(parts[0], format);
    return moment.isValid() && moment.toString(format) == parts[0]
        && (parts.size() == 1 || isBackupFolderPath(parts.mid(1)));
}

#ifdef Q_OS_UNIX
bool isFolderOfItsOwn(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}
#endif

// The own path (isOwnPath) of `path` inside the data folder, with every step above
// it a folder of its own; empty when it is not one.
QString plainOwnPath(const QString& path)
{
    const QString data = QDir::cleanPath(dataFolder());
    const QString relative = inDataFolder(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), data);
    if (!isOwnPath(relative))
        return {};
#ifdef Q_OS_UNIX
    QString at = data;
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        at += QLatin1Char('/') + parts[i];
        if (!isFolderOfItsOwn(at))
            return {};
    }
#endif
    return relative;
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

const QStringList& usersFolders()
{
    static const QStringList folders{QString::fromLatin1(kCoursePagesFolder), QString::fromLatin1(kUsersFilesFolder)};
    return folders;
}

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
    case OwnKind::WorkFolder:   // its journal: a line or three for every file it replaces, two notes
        return 32 * 1024 * 1024;
    case OwnKind::Settings:
        return 4 * 1024 * 1024;
    case OwnKind::Record:
        return 64 * 1024 * 1024;
    default:
        return std::numeric_limits<qint64>::max();
    }
}

namespace {

// The names Qt gives a settings file it writes before it takes its place, in the
// same folder: "#1234567" (the number of its file on the disk) when the disk makes
// it without a name first, else the settings file's name and six letters of its
// own ("kelnmain.INI.aB3xYz").
const OwnName* settingsBeingSaved(const QString& fileName)
{
    static const QRegularExpression number(QStringLiteral("^#[0-9]+$"));
    static const QRegularExpression named(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    static const OwnName saved{"#", OwnKind::Settings};
    if (number.match(fileName).hasMatch())
        return &saved;
    const QRegularExpressionMatch match = named.match(fileName);
    if (!match.hasMatch())
        return nullptr;
    const OwnName* own = declared(match.captured(1));
    return own && own->kind == OwnKind::Settings ? own : nullptr;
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

bool isBroughtOwnName(const QString& fileName)
{
    const OwnName* own = declared(fileName);
    return own
        && (own->kind == OwnKind::Database
            || (own->kind == OwnKind::Settings && fileName.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)));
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

bool isCarriedPath(const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.contains(QLatin1Char('\n')))
        return false;
    return isCarriedParts(relative.split(QLatin1Char('/')));
}

bool isOwnPath(const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return false;
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    const OwnName* own = ownNameOf(parts[0]);
    if (!own)
        return false;
    if (parts.size() == 1)
        return true;
    if (own->kind == OwnKind::WorkFolder)
        return isInsideReplacement(parts.mid(1));
    if (own->kind == OwnKind::KeptFolder)
        return isInsideSafetyCopies(parts.mid(1));
    return false;
}

bool isPlainOwnFile(const QString& path, qint64 largest, Names names)
{
#ifdef Q_OS_UNIX
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largest
        && (names == Names::Any || info.st_nlink == 1);
#else
    Q_UNUSED(names);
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
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_size <= largest;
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

bool isPlainOwnPath(const QString& path, qint64 largest)
{
    return !plainOwnPath(path).isEmpty() && isPlainOwnFile(path, largest);
}

bool isPlainOwnFolder(const QString& path)
{
#ifdef Q_OS_UNIX
    return !plainOwnPath(path).isEmpty() && isFolderOfItsOwn(path);
#else
    const QFileInfo info(path);
    return !plainOwnPath(path).isEmpty() && !info.isSymLink() && info.isDir();
#endif
}

QString temporaryNameFor(const QString& name)
{
    return QStringLiteral(".%1.%2.part").arg(name).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

bool isTemporaryName(const QString& fileName, QString* of)
{
    const QRegularExpressionMatch match = temporaryOf().match(fileName);
    if (match.hasMatch() && of)
        *of = match.captured(1);
    return match.hasMatch();
}

QString whatStandsAt(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("nada");
    if (S_ISREG(info.st_mode) && info.st_nlink > 1)
        return QStringLiteral("otro nombre de un archivo (un enlace duro)");
    if (S_ISREG(info.st_mode))
        return QStringLiteral("un archivo de %1 bytes").arg(qint64(info.st_size));
    return describe(info.st_mode);
#else
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("un enlace");
    if (!info.exists())
        return QStringLiteral("nada");
    return info.isDir() ? QStringLiteral("una carpeta") : QStringLiteral("un archivo de %1 bytes").arg(info.size());
#endif
}

bool writeOwnFileAnew(const QString& path, const QByteArray& bytes, int* error)
{
    int failed = 0;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    errno = 0;
    if (::lstat(name.constData(), &info) == 0
        && (S_ISDIR(info.st_mode) ? ::rmdir(name.constData()) : ::unlink(name.constData())) != 0)
        failed = errno;
    // made here, or not at all: never a file or a link someone put there meanwhile
    const int fd = failed != 0 ? -1 : ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (failed == 0 && fd < 0)
        failed = errno;
    for (qsizetype at = 0; fd >= 0 && failed == 0 && at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failed = n < 0 ? errno : EIO;
        else
            at += n;
    }
    if (fd >= 0 && failed == 0 && ::fsync(fd) != 0)
        failed = errno;
    if (fd >= 0)
        ::close(fd);
    if (fd >= 0 && failed != 0)
        ::unlink(name.constData());
#else
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush())
        failed = EIO;
#endif
    if (failed != 0 && error)
        *error = failed;
    return failed == 0;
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
        const bool database = own->kind == OwnKind::Database && entry.compare(QLatin1String(own->name), Qt::CaseInsensitive) == 0;
        // A second name of a file is that file's as much as the program's: what the
        // program wrote through it (SQLite's index of the log, a record) would land
        // in the other. The database is the user's, whatever names it has.
        if (folderKept ? S_ISDIR(info.st_mode) : (S_ISREG(info.st_mode) && (info.st_nlink == 1 || database)))
            continue;
        const QString found = S_ISREG(info.st_mode) ? QStringLiteral("otro nombre de un archivo (un enlace duro)")
                                                    : describe(info.st_mode);
        // What may lead to the user's data is never taken away on a guess.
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

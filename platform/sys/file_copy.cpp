#include "file_copy.h"

#include "data_folder.h"
#include "own_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sys {
namespace {

FileStepListener stepListener = nullptr;
FileFailure failureMaker = nullptr;
// Steps are announced one at a time: a restore writes its safety copy beside the
// copy of the backup, and a listener takes the steps of both in turn (a kill test
// that stops at one of them holds the other where it is).
QMutex announcing;

// Announces a step; answers the system error a test makes it fail with (0: none).
int announce(const char* step, const QString& path)
{
    if (!stepListener && !failureMaker)
        return 0;
    const QMutexLocker inTurn(&announcing);
    if (stepListener)
        stepListener(step, path);
    return failureMaker ? failureMaker(step, path) : 0;
}

// The system's error number of the call that just failed; one that left none
// counts as a failed transfer.
int lastSystemError()
{
    return errno != 0 ? errno : EIO;
}

bool flush(QFile& file, int* error)
{
    errno = 0;
    if (!file.flush()) {
        *error = lastSystemError();
        return false;
    }
#ifdef Q_OS_WIN
    if (_commit(file.handle()) != 0) {
#else
    if (::fsync(file.handle()) != 0) {
#endif
        *error = lastSystemError();
        return false;
    }
    return true;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString folderOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// Our sentence for a system error.
QString sentenceFor(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("El disco está lleno");
    case EFBIG:
        return QStringLiteral("El archivo es demasiado grande para el disco");
    case EROFS:
        return QStringLiteral("El disco no admite escritura");
    case EACCES:
    case EPERM:
        return QStringLiteral("No hay permiso para usar el archivo o la carpeta");
    case EIO:
        return QStringLiteral("Falló la lectura o la escritura en el disco");
    case ENOENT:
        return QStringLiteral("El archivo o la carpeta no existe");
    case ENOTDIR:
        return QStringLiteral("Una parte del nombre no es una carpeta");
    case EISDIR:
        return QStringLiteral("Es una carpeta, no un archivo");
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("Ya hay otro archivo o carpeta con ese nombre");
    case ENAMETOOLONG:
        return QStringLiteral("El nombre es demasiado largo");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("El archivo está en uso");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Hay demasiados archivos abiertos");
    case ELOOP:
        return QStringLiteral("El nombre lleva a un ciclo de enlaces");
    case EXDEV:
        return QStringLiteral("El archivo no se puede mover a otro disco");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("El disco no está disponible");
#ifdef ENOTCONN
    case ENOTCONN:
        // what a FUSE or network disk answers once it has gone (a stick pulled out)
        return QStringLiteral("El disco se desconectó");
#endif
    case ENOMEM:
        return QStringLiteral("No hay memoria suficiente");
    default:
        return {};
    }
}

#ifdef Q_OS_UNIX
// What stands at a name that is no file to write, as the user reads it: empty for
// nothing, a plain file or a link, which a write may take the place of.
QString noFileAt(const QByteArray& name)
{
    struct stat info;
    if (::lstat(name.constData(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        return {};
    return whatStandsAt(QFile::decodeName(name));
}
#endif

QString notAFile(const QString& path, const QString& what)
{
    return QStringLiteral("%1 no es un archivo sino %2").arg(shown(path), what);
}

QString temporariesJournal()
{
    return dataFolderChosen() ? QDir(dataFolder()).filePath(QString::fromLatin1(kTemporariesRecord)) : QString();
}

// The temporary files through which this process replaces its own files of the
// data folder (the settings) and has not yet put in place or removed, written down
// in the data folder ("+" made, "-" gone) as they come and go, so that the next
// start finds those of a program killed meanwhile. A record that cannot be written
// leaves only that chance of a clean-up. The temporary files beside files the user
// named are in no record: the next start would have to trust a line naming a file
// anywhere on the disk (removeLeftoversBeside takes them away instead).
//
// The record holds a line per temporary file made or gone, each a sign and a path,
// and is taken away as soon as none is open: anything larger, or with a longer
// line, is no record of the program's.
constexpr qint64 kLongestTemporariesLine = 1 + 4096;   // a sign, and a path as long as the system takes
constexpr qint64 kLargestTemporariesRecord = 1 << 20;
class Temporaries {
public:
    void made(const QString& path) { note('+', path); }
    void gone(const QString& path) { note('-', path); }

private:
    void note(char sign, const QString& path)
    {
        const QString journal = temporariesJournal();
        if (journal.isEmpty())
            return;
        const QMutexLocker lock(&mutex_);
        if (sign == '+')
            open_.insert(path);
        else
            open_.remove(path);
        if (open_.isEmpty()) {
            QFile::remove(journal);
            return;
        }
        appendToRecord(journal, QByteArray(1, sign) + path.toUtf8());
    }

    QMutex mutex_;
    QSet<QString> open_;
};

Temporaries& temporaries()
{
    static Temporaries t;
    return t;
}

// Who keeps count of a temporary file until it takes its name or goes: told of
// each name before it is made (`made`), or of each file once made with its mark
// (`marked`), and of each gone again. The record of temporaries, or the caller's
// own (writeBeside).
struct Count {
    std::function<void(const QString&)> made;
    std::function<void(const QString&)> gone;
    std::function<void(const QString&, const MadeMark&)> marked{};
};

// What a write of the file at `path` killed before it ended left beside it: a plain
// file of a single name, of the temporary shape of that very name. In no record
// (see Temporaries), it goes as the same file is written again.
void removeLeftoversBeside(const QString& path)
{
    const QFileInfo target(path);
    const QString name = target.fileName();
    const QString start = u'.' + name + u'.';
    QDirIterator it(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString at = it.next();
        QString of;
        if (it.fileName().startsWith(start) && isTemporaryName(it.fileName(), &of) && of == name
            && isPlainOwnFile(at, std::numeric_limits<qint64>::max()))
            QFile::remove(at);
    }
}

#ifdef Q_OS_LINUX
// A file for a record to mark, made first with no name in the folder, marked, and
// only once the record has its mark given its name (never in place of anything):
// a program killed before the record says so leaves nothing at all. -1 where the
// disk makes no such file (EOPNOTSUPP...): the file is then made by its name.
int openUnnamedIn(const QString& folder, MadeMark* mark)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    struct stat info;
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    if (fd >= 0)
        *mark = {quint64(info.st_dev), quint64(info.st_ino)};
    return fd;
}

bool giveName(int fd, const QString& path, int* error)
{
    const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    *error = errno;
    return false;
}

// A rename that never takes the place of anything: the system's own where the disk
// offers it. Many disks refuse it (EINVAL: exFAT and FAT through FUSE, network
// folders), and there a file takes its name as a second name, which fails where
// anything stands, and then loses its first. A disk that keeps no second names
// either (exFAT, FAT) is asked what stands at the name, as it compares names (in
// any letter case where it takes them so), and the rename made only where nothing
// does: the program holding the folder is the only one writing there meanwhile.
// Answers 0 or the system's error number.
int renameWithoutReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    const int refused = errno;
    if (refused != EINVAL && refused != ENOSYS && refused != EOPNOTSUPP && refused != ENOTSUP)
        return refused;
    struct stat info;
    if (::lstat(from.constData(), &info) != 0)
        return errno;
    if (S_ISREG(info.st_mode)) {
        if (::link(from.constData(), to.constData()) == 0) {
            if (::unlink(from.constData()) == 0)
                return 0;
            const int error = errno;
            ::unlink(to.constData());   // the second name made here, the file keeping its first
            return error;
        }
        if (errno == EEXIST)
            return EEXIST;
    }
    if (::lstat(to.constData(), &info) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}
#endif

// Takes away the file a write made at `path`, by its mark: what was put at the
// name since (by the writer called, or anyone) is none of the write's to remove.
void takeAwayMade(const QString& path, const std::optional<MadeMark>& made)
{
    if (made && standsAsMade(path, *made, MadeKind::File))
        QFile::remove(path);
}

// Writes the file under a temporary name beside `path`, whole and on the disk:
// false, with nothing of its own left behind, when it could not. `made` receives
// the mark of the temporary file, by which only it is taken away when a record
// marks it.
bool writeTemporary(const QString& path, const std::function<bool(const QString& temporary, QString* reason)>& write,
                    QString* written, QString* reason, const Count& count, std::optional<MadeMark>* made)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        *reason = QStringLiteral("La carpeta %1 no existe").arg(QDir::toNativeSeparators(folder.path()));
        return false;
    }
    const auto noteMade = [&count](const QString& temporary) {
        if (count.made)
            count.made(temporary);
    };
    const auto gone = [&count](const QString& temporary) {
        if (count.gone)
            count.gone(temporary);
    };
    // A name of its own beside the target, on the same volume, so that putting it
    // in place is a rename; made here so that no other file is ever overwritten.
    QString temporary;
    bool unnamedRefused = false;   // a disk that gives no name to a file made without one
    for (int attempt = 0;; ++attempt) {
        temporary = folder.filePath(temporaryNameFor(target.fileName()));
        noteMade(temporary);
        int error = announce("reserve", temporary);
#ifdef Q_OS_LINUX
        if (error == 0 && count.marked && !unnamedRefused) {
            MadeMark mark;
            if (const int fd = openUnnamedIn(folder.path(), &mark); fd >= 0) {
                count.marked(temporary, mark);
                const bool named = giveName(fd, temporary, &error);
                ::close(fd);
                if (named) {
                    *made = mark;
                    break;
                }
                gone(temporary);
                // a disk that keeps no second name of a file (exFAT, FAT): made by
                // its name, as where it makes no file without one
                if (error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == EXDEV) {
                    unnamedRefused = true;
                    continue;
                }
                if (error != EEXIST || attempt == 20) {
                    *reason = QStringLiteral("No se puede escribir en la carpeta %1: %2")
                                  .arg(QDir::toNativeSeparators(folder.path()), fileSystemReason(error));
                    return false;
                }
                continue;
            }
        }
#endif
        if (error == 0) {
            const int fd = openToWrite(temporary, Standing::Refuse, nullptr, &error);
            // told of the file it made, empty, before anything is written into it
            const std::optional<MadeMark> mark = fd >= 0 ? markOfMadeFile(fd) : std::nullopt;
            if (fd >= 0) {
#ifdef Q_OS_WIN
                _close(fd);
#else
                ::close(fd);
#endif
            }
            if (fd >= 0 && count.marked && !mark) {
                QFile::remove(temporary);   // no file of one name that a record could prove
                error = EEXIST;
            } else if (fd >= 0) {
                if (mark && count.marked)
                    count.marked(temporary, *mark);
                *made = mark;
                break;
            }
        }
        gone(temporary);
        if (error != EEXIST || attempt == 20) {
            *reason = QStringLiteral("No se puede escribir en la carpeta %1: %2")
                          .arg(QDir::toNativeSeparators(folder.path()), fileSystemReason(error));
            return false;
        }
    }
    bool ok = write(temporary, reason);
    if (!ok) {
        // The disk tells what the writer could not (a library that says only that
        // it failed): asked while the temporary file still takes its room. A writer
        // that had the system's answer has said it already, and it is said once.
        if (const QString cause = diskCondition(folder.path()); !cause.isEmpty() && !reason->contains(cause))
            *reason = reason->isEmpty() ? cause : cause + QLatin1String(" (") + *reason + QLatin1Char(')');
        else if (reason->isEmpty())
            *reason = QStringLiteral("No se pudo grabar el archivo");
    }
    int error = 0;
    if (ok && !syncFile(temporary, &error)) {
        *reason = QStringLiteral("No se pudo grabar el archivo completo: %1").arg(fileSystemReason(error));
        ok = false;
    }
    if (!ok) {
        // What a record marks (writeBeside: the copy goes into that very file) goes
        // by its mark; a temporary file in no record is the writer's to fill as it
        // does (made afresh at its name by the one open), and goes by that name.
        if (count.marked)
            takeAwayMade(temporary, *made);
        else
            QFile::remove(temporary);
        gone(temporary);
        return false;
    }
    *written = temporary;
    return true;
}

// Whether the temporary file of a whole write is written down for the next start
// (a file of the program's own in the data folder) or cleaned in place (a file the
// user named, anywhere).
enum class Kept { Recorded, InPlace };

bool writeWhole(const QString& path, const std::function<bool(const QString& temporary, QString* reason)>& write,
                QString* reason, Kept kept)
{
    QString temporary;
    Count count;
    if (kept == Kept::Recorded)
        count = {[](const QString& t) { temporaries().made(t); }, [](const QString& t) { temporaries().gone(t); }};
    else
        removeLeftoversBeside(path);
    std::optional<MadeMark> made;
    if (!writeTemporary(path, write, &temporary, reason, count, &made))
        return false;
    const QFileInfo target(path);
    QString problem;
    const bool placed = replaceFile(temporary, target.absoluteFilePath(), &problem);
    if (!placed) {
        *reason = problem;
        QFile::remove(temporary);
    }
    if (count.gone)
        count.gone(temporary);
    if (placed)
        syncFolder(target.absolutePath());
    return placed;
}

} // namespace

int openToWrite(const QString& path, Standing standing, QString* reason, int* error)
{
    const auto failed = [&](int code, const QString& why) {
        if (error)
            *error = code;
        if (reason)
            *reason = why;
        return -1;
    };
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    if (const QString what = noFileAt(name); !what.isEmpty())
        return failed(EEXIST, notAFile(path, what));
    if (struct stat info; ::lstat(name.constData(), &info) == 0) {
        if (standing == Standing::Refuse)
            return failed(EEXIST, fileSystemReason(EEXIST));
        // a plain file or a link: the name is taken away, what a link reaches stays
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            return failed(errno, fileSystemReason(errno));
    }
    // made here, or not at all: whatever was put at the name meanwhile makes it fail
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int code = errno;
        // something put there meanwhile is said as what it is
        if (const QString what = noFileAt(name); !what.isEmpty())
            return failed(code, notAFile(path, what));
        return failed(code, fileSystemReason(code));
    }
    return fd;
#else
    if (const QFileInfo at(path); at.isDir())
        return failed(EISDIR, notAFile(path, QStringLiteral("una carpeta")));
    if (standing == Standing::TakeAway)
        QFile::remove(path);
    const int fd = _wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return failed(errno, fileSystemReason(errno));
    return fd;
#endif
}

void setFileStepListener(FileStepListener listener)
{
    stepListener = listener;
}

void setFileFailure(FileFailure failure)
{
    failureMaker = failure;
}

QString fileSystemReason(int error)
{
    const QString sentence = sentenceFor(error);
    return sentence.isEmpty() ? QStringLiteral("El sistema no pudo cumplir lo pedido (error %1)").arg(error) : sentence;
}

QString diskCondition(const QString& folder)
{
    if (const int error = announce("space", folder); error != 0)
        return fileSystemReason(error);
    const QStorageInfo disk(folder);
    // a file system that reports no size (/proc, a system view) says nothing of room
    if (!disk.isValid() || disk.bytesTotal() <= 0)
        return {};
    if (disk.isReadOnly())
        return sentenceFor(EROFS);
    // what a writer needs to go on: less than this is a disk that filled up
    constexpr qint64 kRoomLeft = 1 << 20;
    if (disk.bytesAvailable() < kRoomLeft)
        return sentenceFor(ENOSPC);
    return {};
}

bool diskIsFull(const QString& folder)
{
    return diskCondition(folder) == sentenceFor(ENOSPC);
}

bool syncFile(const QString& path, int* error)
{
    int failed = announce("flush", path);
    QFile file(path);
    errno = 0;
    // Windows flushes only through a handle that may write.
#ifdef Q_OS_WIN
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::ExistingOnly;
#else
    const QIODevice::OpenMode mode = QIODevice::ReadOnly;
#endif
    if (failed == 0 && !file.open(mode))
        failed = lastSystemError();
    if (failed == 0)
        flush(file, &failed);
    if (failed != 0 && error)
        *error = failed;
    return failed == 0;
}

bool syncFolder(const QString& path)
{
    announce("flush folder", path);
#ifdef Q_OS_WIN
    // Renames on NTFS reach the disk with the journal of the volume.
    Q_UNUSED(path);
    return true;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

namespace {

// Opens for the copy the file made for it at `path` with that mark, and only that
// file: what was put at the name meanwhile is never written (a pipe there never
// holds the program). Answers the descriptor, or -1 with the system's error number.
int openMade(const QString& path, const MadeMark& mark, int* error)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    const std::optional<MadeMark> there = markOfMadeFile(fd);
    // emptied only when anything went into it: some disks refuse to change a
    // file's length (FAT through FUSE), and a copy needs nothing of the disk but
    // plain writes
    struct stat info;
    const bool empty = ::fstat(fd, &info) == 0 && info.st_size == 0;
    if (!there || there->device != mark.device || there->inode != mark.inode || (!empty && ::ftruncate(fd, 0) != 0)
        || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        *error = there ? EEXIST : EIO;
        ::close(fd);
        return -1;
    }
    return fd;
#else
    Q_UNUSED(mark);
    const int fd = _wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_WRONLY | _O_TRUNC | _O_BINARY);
    if (fd < 0)
        *error = errno;
    return fd;
#endif
}

// Copies from a source opened by `open` (false with the system's error number),
// into a file made afresh at `to`, or into the file made for it there (`into`).
bool copyFrom(const std::function<bool(QFile& source, int* error)>& open, const QString& from, const QString& to,
              QString* error, const MadeMark* into = nullptr, CopyFailure* failure = nullptr)
{
    const auto cannotRead = [&](int code) {
        setError(error, QStringLiteral("No se pudo leer el archivo %1: %2").arg(from, fileSystemReason(code)));
        if (failure)
            *failure = {CopyFailure::Side::Reading, code};
        return false;
    };
    const auto cannotWrite = [&](int code) {
        setError(error, QStringLiteral("No se pudo grabar en la carpeta %1: %2").arg(folderOf(to), fileSystemReason(code)));
        if (failure)
            *failure = {CopyFailure::Side::Writing, code};
        return false;
    };
    if (const int failed = announce("copy", to); failed != 0)
        return cannotWrite(failed);
    QFile source;
    if (int failed = 0; !open(source, &failed))
        return cannotRead(failed);
    QFile target;
    QString refused;
    int failed = 0;
    const int fd = into ? openMade(to, *into, &failed) : openToWrite(to, Standing::TakeAway, &refused, &failed);
    if (fd < 0 && !into && failed == EEXIST) {   // no file at that name: said as what it is
        setError(error, QStringLiteral("No se pudo grabar %1").arg(refused));
        if (failure)
            *failure = {CopyFailure::Side::Writing, failed};
        return false;
    }
    if (fd < 0)
        return cannotWrite(failed);
    // What the copy made, by its identity: a failed copy takes away that file, and
    // never another put at its name meanwhile.
    const std::optional<MadeMark> made = markOfMadeFile(fd);
    if (!target.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        takeAwayMade(to, made);
        return cannotWrite(EIO);
    }
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    int readError = 0;
    int writeError = 0;
    for (;;) {
        errno = 0;
        const qint64 read = source.read(buffer.data(), kChunk);
        if (read < 0) {
            readError = lastSystemError();
            break;
        }
        if (read == 0)
            break;
        if (const int failed = announce("write", to); failed != 0) {
            writeError = failed;
            break;
        }
        errno = 0;
        if (target.write(buffer.constData(), read) != read) {
            writeError = lastSystemError();
            break;
        }
    }
    if (readError == 0 && writeError == 0)
        flush(target, &writeError);
    target.close();
    if (readError == 0 && writeError == 0)
        return true;
    takeAwayMade(to, made);
    return readError != 0 ? cannotRead(readError) : cannotWrite(writeError);
}

// The source of a copy named as a text.
std::function<bool(QFile&, int*)> openNamed(const QString& from)
{
    return [from](QFile& source, int* failed) {
        source.setFileName(from);
        errno = 0;
        if (source.open(QIODevice::ReadOnly))
            return true;
        *failed = lastSystemError();
        return false;
    };
}

bool copyFromNative(const std::filesystem::path& from, const QString& to, QString* error, const MadeMark* into)
{
#ifdef Q_OS_WIN
    const QString name = QString::fromStdWString(from.wstring());
    return copyFrom(openNamed(name), shown(name), to, error, into);
#else
    const QByteArray bytes = QByteArray::fromStdString(from.string());
    return copyFrom([&bytes](QFile& source, int* failed) {
        const int fd = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && source.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return true;
        *failed = lastSystemError();
        if (fd >= 0)
            ::close(fd);
        return false;
    }, QFile::encodeName(QFile::decodeName(bytes)) == bytes ? QFile::decodeName(bytes) : QString::fromLatin1(bytes), to,
       error, into);
#endif
}

} // namespace

bool copyFileDurably(const QString& from, const QString& to, QString* error)
{
    return copyFrom(openNamed(from), shown(from), to, error);
}

bool copyFileDurably(const QString& from, const QString& to, QString* error, CopyFailure* failure)
{
    return copyFrom(openNamed(from), shown(from), to, error, nullptr, failure);
}

bool copyFileDurably(const std::filesystem::path& from, const QString& to, QString* error)
{
    return copyFromNative(from, to, error, nullptr);
}

bool copyIntoMade(const std::filesystem::path& from, const QString& to, const MadeMark& mark, QString* error)
{
    return copyFromNative(from, to, error, &mark);
}

namespace {

// The moment a file was changed, as it was before a rename: a rename keeps it, but
// some disks give the file the moment of the rename (FAT through FUSE), and a copy
// that keeps its source's moment (a backup's) would seem changed at every backup.
#ifdef Q_OS_UNIX
class KeptMoment {
public:
    explicit KeptMoment(const QString& path)
    {
        if (::lstat(QFile::encodeName(path).constData(), &before_) != 0 || !S_ISREG(before_.st_mode))
            before_.st_mode = 0;
    }
    // Given again to the file now at `path` when the disk did not keep it.
    void keptBy(const QString& path) const
    {
        struct stat now;
        const QByteArray name = QFile::encodeName(path);
        if (before_.st_mode == 0 || ::lstat(name.constData(), &now) != 0 || !S_ISREG(now.st_mode)
            || now.st_ino != before_.st_ino || now.st_dev != before_.st_dev
            || (now.st_mtim.tv_sec == before_.st_mtim.tv_sec && now.st_mtim.tv_nsec == before_.st_mtim.tv_nsec))
            return;
        // its access given too: exFAT through FUSE keeps no moment given without one
        const struct timespec moments[2] = {{0, UTIME_NOW}, before_.st_mtim};
        ::utimensat(AT_FDCWD, name.constData(), moments, AT_SYMLINK_NOFOLLOW);
    }

private:
    struct stat before_ {};
};
#else
// (NTFS keeps a file's moment through a rename)
struct KeptMoment {
    explicit KeptMoment(const QString&) {}
    void keptBy(const QString&) const {}
};
#endif

} // namespace

bool replaceFile(const QString& from, const QString& to, QString* error)
{
    int failed = announce("rename", to);
    const KeptMoment moment(from);
    if (failed == 0) {
        // std::filesystem::rename replaces the target in one step, also on Windows.
        std::error_code code;
        std::filesystem::rename(nativePath(from), nativePath(to), code);
        failed = code ? code.value() : 0;
    }
    if (failed == 0) {
        moment.keptBy(to);
        return true;
    }
    setError(error, QStringLiteral("No se pudo poner el archivo %1 en su lugar: %2").arg(shown(to), fileSystemReason(failed)));
    return false;
}

bool putInPlace(const QString& from, const QString& to, QString* error)
{
    int failed = announce("rename", to);
    const KeptMoment moment(from);
#ifdef Q_OS_LINUX
    if (failed == 0)
        failed = renameWithoutReplace(QFile::encodeName(from), QFile::encodeName(to));
#else
    if (failed == 0 && (QFileInfo::exists(to) || QFileInfo(to).isSymLink()))
        failed = EEXIST;
    if (failed == 0) {
        std::error_code code;
        std::filesystem::rename(nativePath(from), nativePath(to), code);
        failed = code ? code.value() : 0;
    }
#endif
    if (failed == 0) {
        moment.keptBy(to);
        return true;
    }
    setError(error, QStringLiteral("No se pudo poner %1 en su lugar: %2").arg(shown(to), fileSystemReason(failed)));
    return false;
}

bool sameContents(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    constexpr qint64 kChunk = 1 << 16;
    for (;;) {
        const QByteArray x = first.read(kChunk);
        const QByteArray y = second.read(kChunk);
        if (x != y)
            return false;
        if (x.isEmpty())
            return true;
    }
}

bool mayReplace(const QString& path, QString* reason)
{
    if (isOwnFile(path)) {
        *reason = QStringLiteral("El archivo %1 es del programa y no se puede reemplazar")
                      .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        return false;
    }
#ifdef Q_OS_UNIX
    if (const QString what = noFileAt(QFile::encodeName(path)); !what.isEmpty()) {
        *reason = notAFile(path, what);
        return false;
    }
#else
    if (QFileInfo(path).isDir()) {
        *reason = notAFile(path, QStringLiteral("una carpeta"));
        return false;
    }
#endif
    return true;
}

bool replaceWhole(const QString& path, const std::function<bool(const QString& temporary, QString* reason)>& write,
                  QString* reason)
{
    if (!mayReplace(path, reason))
        return false;
    return writeWhole(path, write, reason, Kept::InPlace);
}

bool writeBeside(const QString& path, const std::function<bool(const QString& temporary, QString* reason)>& write,
                 const std::function<void(const QString& temporary, const MadeMark& mark)>& noteMade,
                 QString* temporary, QString* reason)
{
    std::optional<MadeMark> made;
    return mayReplace(path, reason) && writeTemporary(path, write, temporary, reason, {{}, {}, noteMade}, &made);
}

bool replaceOwnFile(const QString& path, const std::function<bool(const QString& temporary, QString* reason)>& write,
                    QString* reason)
{
    return writeWhole(path, write, reason, Kept::Recorded);
}

bool appendToRecord(const QString& path, const QByteArray& line, bool fresh)
{
    const QByteArray bytes = line + '\n';
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // a second name of another file is that file's as much as the record's
    if (::lstat(name.constData(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_nlink > 1)
        && ::unlink(name.constData()) != 0)
        return false;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | (fresh ? O_TRUNC : 0),
                          0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return written;
#else
    QFile file(path);
    return file.open(fresh ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::Append)
        && file.write(bytes) == bytes.size();
#endif
}

int removeLeftoverTemporaries()
{
    const QString journal = temporariesJournal();
    if (journal.isEmpty())
        return 0;
    const auto notItsOwn = [&journal] {
        // anything else at its name (a pipe, a link, a record larger than any the
        // program writes) is no record of the program's: it goes, unread
        if (const QFileInfo at(journal); at.isSymLink() || !at.isDir())
            QFile::remove(journal);
        return 0;
    };
    QByteArray bytes;
    if (!readOwnFile(journal, kLargestTemporariesRecord, &bytes))
        return notItsOwn();
    QSet<QString> left;
    QStringList made;   // in the order they were made
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.size() > kLongestTemporariesLine)
            return notItsOwn();
        if (line.isEmpty())
            continue;
        const QString path = QString::fromUtf8(line.mid(1));
        if (line.front() != '+') {
            left.remove(path);
        } else if (!left.contains(path)) {
            left.insert(path);
            made.append(path);
        }
    }
    const QString folder = QDir::cleanPath(dataFolder());
    int removed = 0;
    for (const QString& path : std::as_const(made)) {
        // Only what the record may name goes: the temporary file of one of the
        // program's own files, in the data folder itself, a plain file of one name.
        const QFileInfo info(path);
        QString of;
        if (left.contains(path) && QDir::cleanPath(info.absolutePath()) == folder
            && isTemporaryName(info.fileName(), &of) && ownNameOf(of)
            && isPlainOwnFile(path, std::numeric_limits<qint64>::max()) && QFile::remove(path))
            ++removed;
    }
    QFile::remove(journal);
    return removed;
}

} // namespace sys

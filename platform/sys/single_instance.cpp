#include "single_instance.h"

#include "instance_channel.h"
#include "module.h"
#include "file_copy.h"
#include "own_files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace sys {
namespace {

// A lock file only just made is left alone: between making it and writing its
// program into it, its maker has it empty for a moment.
constexpr qint64 kLockBeingWrittenMs = 2000;

// Whether the lock file was made so lately that its maker may still be writing its
// program into it.
bool lockBeingWritten(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const qint64 age = QDateTime::currentMSecsSinceEpoch() - qint64(info.st_mtime) * 1000;
    return age >= 0 && age < kLockBeingWrittenMs;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// Removes a lock file that no process holds. A program holding the lock holds the
// two locks of the system on it (the ones its maker takes, and checks as it takes
// a stale lock away); when both can be had here, nobody holds it. One only just
// made is spared when its maker may still be about to take them.
bool removeUnheldLock(const QString& path, bool spareANewOne = true)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT;   // gone meanwhile: the next try makes it
    // a link, a folder or a pipe at that name is nobody's lock to take
    if (!S_ISREG(info.st_mode) || (spareANewOne && lockBeingWritten(path)))
        return false;
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(fd, F_SETLK, &whole) == 0;
    const bool removed = unheld && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
#else
    Q_UNUSED(path);
    return false;
#endif
}

// Makes way at a name QLockFile reads to judge a lock (the lock, and the ".rmlock"
// of its take-over): anything but a small plain file there would hold it for ever
// (a pipe nobody writes to), feed it for ever (a link to /dev/zero) or be read
// whole (a file of gigabytes). Such a thing is nobody's lock: a link, a pipe, a
// device or an empty folder goes; a plain file too large to be a lock goes when no
// process holds it. False, with what stands there, when it cannot.
bool makeWayForLock(const QString& path, QString* blocker)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return true;
    if (S_ISREG(info.st_mode) && info.st_size <= largestRead(OwnKind::Lock))
        return true;
    bool gone = false;
    if (S_ISREG(info.st_mode)) {
        const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        gone = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(fd, F_SETLK, &whole) == 0
            && ::unlink(name.constData()) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!gone) {
            *blocker = QStringLiteral("El archivo %1 no es un bloqueo del programa (tiene %2 bytes) y otro programa lo "
                                      "tiene abierto o no se puede borrar.|Cierre los programas que usen la carpeta de "
                                      "datos, o borre ese archivo, y vuelva a iniciar Dalmora.")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(qint64(info.st_size));
            return false;
        }
        return true;
    }
    gone = S_ISDIR(info.st_mode) ? ::rmdir(name.constData()) == 0 : ::unlink(name.constData()) == 0;
    if (!gone)
        *blocker = QStringLiteral("En lugar del archivo de bloqueo %1 hay %2 que no se puede quitar.|Quítelo o cámbielo "
                                  "de nombre, y vuelva a iniciar Dalmora.")
                       .arg(QDir::toNativeSeparators(path),
                            S_ISDIR(info.st_mode) ? QStringLiteral("una carpeta con archivos")
                                                  : QStringLiteral("algo que no es un archivo (%1)").arg(fileSystemReason(errno)));
    return gone;
#else
    Q_UNUSED(path);
    Q_UNUSED(blocker);
    return true;
#endif
}

#ifdef Q_OS_LINUX
// The folder's name in the system's abstract namespace (no file is made for it).
socklen_t holdAddress(const QString& folderName, sockaddr_un* address)
{
    *address = {};
    address->sun_family = AF_UNIX;
    const QByteArray name = folderName.toUtf8() + "-hold";
    const std::size_t length = std::min<std::size_t>(std::size_t(name.size()), sizeof(address->sun_path) - 1);
    std::memcpy(address->sun_path + 1, name.constData(), length);   // sun_path[0] stays 0: abstract
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// A socket bound to the folder's name: the name is one program's at a time, and
// goes with the program, however it ends. It listens, so that others can tell it
// is held without binding the name themselves. -1 when another holds the name (or
// no socket can be had).
int bindHoldName(const QString& folderName, bool* taken)
{
    *taken = false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address;
    const socklen_t length = holdAddress(folderName, &address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        *taken = errno == EADDRINUSE;
        ::close(fd);
        return -1;
    }
    // nobody is ever accepted: the queue only has to be there
    if (::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether a program holds the folder's name. Asking reaches for the holder and
// takes nothing: a check that bound the name, however briefly, would make a
// program starting at that moment take the folder for held, and refuse it.
bool holdNameTaken(const QString& folderName)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    sockaddr_un address;
    const socklen_t length = holdAddress(folderName, &address);
    // a holder whose queue is full still listens
    const bool taken = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 || errno == EAGAIN
        || errno == EINPROGRESS;
    ::close(fd);
    return taken;
}

// The program that holds the folder's name, by what the system says of the socket
// it listens on: its process and user. False when none holds it.
bool holdHolder(const QString& folderName, qint64* pid, uid_t* uid)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    sockaddr_un address;
    const socklen_t length = holdAddress(folderName, &address);
    bool known = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 || errno == EINPROGRESS) {
        struct ucred credentials = {};
        socklen_t size = sizeof credentials;
        known = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.pid > 0;
        *pid = credentials.pid;
        *uid = credentials.uid;
    }
    ::close(fd);
    return known;
}
#endif

#ifdef Q_OS_UNIX
// The user a process of this computer runs as; false when the system does not say
// (a process of another user that the system hides).
bool ownerOf(qint64 pid, uid_t* uid)
{
    struct stat info;
    if (::stat(QFile::encodeName(QStringLiteral("/proc/%1").arg(pid)).constData(), &info) != 0)
        return false;
    *uid = info.st_uid;
    return true;
}

QString userName(uid_t uid)
{
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

// A file's identity on the disk, whatever name reaches it; false when nothing is there.
bool identityOf(const QString& path, dev_t* device, ino_t* number)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    *device = info.st_dev;
    *number = info.st_ino;
    return true;
}
#endif

// The name by which the programs of a folder find one another: the folder as the
// disk knows it, so that every path that reaches it (a link, a path with "..", a
// second mount of its disk) names the same program.
QString serverNameOf(const QString& folder)
{
    QString key;
#ifdef Q_OS_UNIX
    dev_t device = 0;
    ino_t number = 0;
    if (identityOf(folder, &device, &number))
        key = QStringLiteral("%1:%2").arg(quint64(device)).arg(quint64(number));
#endif
    if (key.isEmpty()) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        key = canonical.isEmpty() ? folder : canonical;
    }
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("dalmora-") + QString::fromLatin1(hash);
}

bool runs(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    Q_UNUSED(pid);
    return true;
#endif
}

} // namespace

bool removeLockNobodyHolds(const QString& path)
{
    return removeUnheldLock(path, false);
}

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent), folder_(QDir(dataFolder).absolutePath())
{
    lock_ = std::make_unique<QLockFile>(lockPath());
    // A lock left by a program that died is taken over (the lock file knows its process).
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::serverName() const
{
    return serverNameOf(folder_);
}

QString SingleInstance::viewOf(qint64 pid) const
{
#ifdef Q_OS_UNIX
    // The files of ours a program holds open name the folder as it reaches it: the
    // very file (the same on the disk), or else its lock by its name (a view of the
    // folder that numbers its files otherwise).
    dev_t lockDevice = 0;
    ino_t lockNumber = 0;
    dev_t dataDevice = 0;
    ino_t dataNumber = 0;
    const bool lockThere = identityOf(lockPath(), &lockDevice, &lockNumber);
    const bool dataThere = identityOf(QDir(folder_).filePath(QString::fromLatin1(kDatabaseName)), &dataDevice, &dataNumber);
    QString byName;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    const QDir::Filters everyEntry = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString& fd : QDir(fds).entryList(everyEntry)) {
        const QString link = fds + QLatin1Char('/') + fd;
        // what the link says, whether it names a file of this computer's view or not
        char named[4096];
        const ssize_t length = ::readlink(QFile::encodeName(link).constData(), named, sizeof named - 1);
        const QString target = length > 0 ? QFile::decodeName(QByteArray(named, int(length))) : QString();
        if (target.isEmpty() || !QDir::isAbsolutePath(target))
            continue;
        dev_t device = 0;
        ino_t number = 0;
        if (identityOf(link, &device, &number)
            && ((lockThere && device == lockDevice && number == lockNumber)
                || (dataThere && device == dataDevice && number == dataNumber)))
            return QFileInfo(target).path();
        if (QFileInfo(target).fileName() == QLatin1String(kLockName) && byName.isEmpty())
            byName = QFileInfo(target).path();
    }
    return byName;
#else
    Q_UNUSED(pid);
    return {};
#endif
}

SingleInstance::Holder SingleInstance::holder() const
{
    Holder h;
#ifdef Q_OS_UNIX
    uid_t uid = 0;
    bool userKnown = false;
    if (lockInfo(&h.pid, &h.host, &h.program)) {
        h.here = h.host == QSysInfo::machineHostName() && runs(h.pid);
    }
#ifdef Q_OS_LINUX
    else if (hold_ < 0 && holdHolder(serverName(), &h.pid, &uid)) {
        // the folder's name, held by a program of this computer that could only read it
        userKnown = true;
        h.here = true;
        h.host = QSysInfo::machineHostName();
        QFile comm(QStringLiteral("/proc/%1/comm").arg(h.pid));
        if (comm.open(QIODevice::ReadOnly))
            h.program = QString::fromLocal8Bit(comm.readAll()).trimmed();
    }
#endif
    if (!h.here)
        return h;
    if (!userKnown)
        userKnown = ownerOf(h.pid, &uid);
    // a process the system hides is another user's (it says it runs, not whose it is)
    if (userKnown ? uid != ::geteuid() : (::kill(pid_t(h.pid), 0) != 0 && errno == EPERM)) {
        h.otherUser = true;
        if (userKnown)
            h.user = userName(uid);
        return h;
    }
    const QString view = viewOf(h.pid);
    const QString canonical = QFileInfo(folder_).canonicalFilePath();
    if (!view.isEmpty() && QDir::cleanPath(view) != QDir::cleanPath(folder_) && view != canonical)
        h.view = view;
#endif
    return h;
}

bool SingleInstance::acquire(int waitMs)
{
    if (!takeLock(waitMs))
        return false;
    listen();
    return true;
}

bool SingleInstance::holdTakenElsewhere() const
{
#ifdef Q_OS_LINUX
    return hold_ < 0 && holdNameTaken(serverName());
#else
    return false;
#endif
}

bool SingleInstance::takeHold()
{
    if (held_)
        return true;
    blocker_.clear();
    heldElsewhere_ = false;
    // a program of this computer holding the lock file (started before the disk
    // filled) holds the folder
    if (lockHeldByLiveProgramHere()) {
        heldElsewhere_ = true;
        return false;
    }
#ifdef Q_OS_LINUX
    bool taken = false;
    hold_ = bindHoldName(serverName(), &taken);
    if (hold_ < 0 && taken) {
        heldElsewhere_ = true;
        return false;
    }
    if (hold_ < 0)
        qWarning("Dalmora: the data folder cannot be held against a second start: %s", qPrintable(folder_));
#endif
    held_ = true;
    return true;
}

bool SingleInstance::takeLock(int waitMs)
{
    if (held_)
        return true;
    blocker_.clear();
    heldElsewhere_ = false;
    // a program that could only hold the folder's name (its disk full, or mounted
    // to be read, as it started) holds it all the same
    if (holdTakenElsewhere()) {
        heldElsewhere_ = true;
        return false;
    }
    // what QLockFile reads as it takes over a lock left by a program that died, too
    if (!makeWayForLock(lockPath(), &blocker_) || !makeWayForLock(lockPath() + QLatin1String(".rmlock"), &blocker_))
        return false;
    if (!lock_->tryLock(waitMs)) {
        // QLockFile takes over a lock whose program is gone, never one that names
        // none: it would wait on it for ever. One only just made is given the time
        // its maker needs to name itself (a second start at the same moment).
        const QDeadlineTimer patience(kLockBeingWrittenMs + 500);
        for (;;) {
            qint64 pid = 0;
            QString host;
            QString program;
            if (lock_->error() != QLockFile::LockFailedError || lockInfo(&pid, &host, &program))
                return false;
            if (removeUnheldLock(lockPath()) && lock_->tryLock(0))
                break;
            if (!lockBeingWritten(lockPath()) || patience.hasExpired())
                return false;
            QThread::msleep(100);
            if (lock_->tryLock(0))
                break;
        }
    }
    held_ = true;
    return true;
}

QString SingleInstance::lockPath() const
{
    return QDir(folder_).filePath(QString::fromLatin1(kLockName));
}

QString SingleInstance::whyHeld() const
{
    const QString file = QDir::toNativeSeparators(lockPath());
    if (!blocker_.isEmpty())
        return blocker_;
    const Holder h = asked_.pid != 0 ? asked_ : holder();
    const QString program = h.program.isEmpty() ? QStringLiteral("desconocido") : h.program;
    if (h.otherUser)
        // It is that user's: never brought to this user's screen, nor taken from it.
        return QStringLiteral("Dalmora está abierto con esta carpeta de datos por %1 de esta computadora (programa "
                              "%2, proceso %3).|Una carpeta de datos la usa un solo programa a la vez: cuando ese "
                              "usuario cierre Dalmora, vuelva a iniciarlo.")
            .arg(h.user.isEmpty() ? QStringLiteral("otro usuario") : QStringLiteral("el usuario «%1»").arg(h.user),
                 program)
            .arg(h.pid);
    if (!h.view.isEmpty())
        return QStringLiteral("Dalmora está abierto con esta carpeta de datos desde otra vista de ella: %1 (programa "
                              "%2, proceso %3).|Una carpeta de datos la usa un solo programa a la vez: use ese "
                              "programa, o ciérrelo y vuelva a iniciar Dalmora.")
            .arg(QDir::toNativeSeparators(h.view), program)
            .arg(h.pid);
    if (!h.host.isEmpty() && h.host != QSysInfo::machineHostName())
        // This PC cannot tell whether a program of another runs: it never takes
        // the folder from it, and says how to free it when that PC is off.
        return QStringLiteral("El programa %1 (proceso %2) de la computadora «%3» tiene tomada la carpeta de datos con "
                              "el archivo %4.|Si sigue abierto en esa computadora, ciérrelo allí. Si esa computadora "
                              "está apagada, o el programa se cerró allí sin terminar, borre el archivo %4 y vuelva a "
                              "iniciar Dalmora.")
            .arg(program)
            .arg(h.pid)
            .arg(h.host, file);
    qint64 pid = 0;
    QString host;
    QString named;
    if (lockInfo(&pid, &host, &named))
        return QStringLiteral("El programa %1 (proceso %2) tiene tomada la carpeta de datos con el archivo %3 y no "
                              "responde.|Si se está abriendo, espere a que aparezca; si no, ciérrelo y vuelva a iniciar "
                              "Dalmora.")
            .arg(program)
            .arg(pid)
            .arg(file);
    if (h.here)   // by the folder's name alone: a program that could only read it
        return QStringLiteral("Otro programa de Dalmora la está usando y no responde.|Ciérrelo y vuelva a iniciar "
                              "Dalmora.");
    return QStringLiteral("El archivo %1 tiene tomada la carpeta de datos: no dice qué programa la usa, y otro programa "
                          "lo tiene abierto o no se puede borrar.|Cierre los programas que usen la carpeta de datos o "
                          "reinicie la PC, y vuelva a iniciar Dalmora.")
        .arg(file);
}

bool SingleInstance::listen()
{
    if (!held_)
        return false;
    if (server_)
        return true;
    QString reason;
    auto* listener = moduleFunction<InstanceListener>(kInstanceModule, kInstanceListener, &reason);
    if (listener)
        server_ = listener(serverName(), this, [this](const QByteArray& message) {
            if (message == "show")
                emit showRequested();
        });
    if (!server_)
        qWarning("Dalmora: a later start cannot reach this program: %s", qPrintable(reason.isEmpty() ? serverName() : reason));
    return server_ != nullptr;
}

bool SingleInstance::heldByAnother() const
{
    return heldElsewhere_ || (blocker_.isEmpty() && lock_->error() == QLockFile::LockFailedError);
}

bool SingleInstance::lockHeldByLiveProgramHere() const
{
    // a program of another computer is never this one's process of that number
    qint64 pid = 0;
    QString host;
    QString program;
    return lockInfo(&pid, &host, &program) && host == QSysInfo::machineHostName() && runs(pid);
}

bool SingleInstance::lockInfo(qint64* pid, QString* host, QString* program) const
{
    // read only when it is what a lock is: never a pipe or a link
    return isPlainOwnFile(lockPath(), largestRead(OwnKind::Lock)) && lock_->getLockInfo(pid, host, program);
}

void SingleInstance::release()
{
    if (!held_)
        return;
    delete server_;
    server_ = nullptr;
    lock_->unlock();
#ifdef Q_OS_UNIX
    if (hold_ >= 0)
        ::close(hold_);
#endif
    hold_ = -1;
    held_ = false;
}

bool SingleInstance::send(const QString& server, const QByteArray& message)
{
    auto* sender = moduleFunction<InstanceSender>(kInstanceModule, kInstanceSender);
    return sender && sender(server, message);
}

bool SingleInstance::askRunningToShow(int patienceMs)
{
    const QDeadlineTimer deadline(patienceMs);
    for (;;) {
        asked_ = holder();
        if (asked_.otherUser)
            return false;
        if (send(serverName(), "show"))
            return true;
        // a program that reaches the folder from another view of it (one that
        // numbers its files otherwise) listens under the name of its view
        const bool viewReached = !asked_.view.isEmpty() && QFileInfo(asked_.view).isDir();
        if (viewReached && send(serverNameOf(asked_.view), "show"))
            return true;
        // one holding the folder by its name alone is this computer's
        const bool starting = (asked_.here && (asked_.view.isEmpty() || viewReached)) || holdTakenElsewhere();
        if (deadline.hasExpired() || !starting)
            return false;
        QThread::msleep(100);
    }
}

} // namespace sys

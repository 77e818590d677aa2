#include "mounted_image.h"

#include "patience.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace test {
namespace {

// The folders of these disks are named after the process that made them, so that
// one a dead test left mounted is known as such.
constexpr const char* kPrefix = "keln-disk-";

QString tool(const QString& name)
{
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                 QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

// Runs a program to its end: its output, or nothing with `why` when it failed.
bool run(const QString& program, const QStringList& arguments, QString* why, QString* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kPatienceWithAnotherProgramMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        if (why)
            *why = QStringLiteral("%1 %2 failed: %3")
                       .arg(program, arguments.join(QLatin1Char(' ')),
                            QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return true;
}

QStringList mountPoints()
{
    QFile mounts(QStringLiteral("/proc/mounts"));
    QStringList points;
    if (!mounts.open(QIODevice::ReadOnly))
        return points;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 1)
            points << QString::fromLocal8Bit(fields[1]).replace(QStringLiteral("\\040"), QStringLiteral(" "));
    }
    return points;
}

bool isMounted(const QString& point)
{
    return mountPoints().contains(point);
}

// Whether a path is one of these disks' of a process that has ended.
bool leftByTheDead(const QString& path)
{
    static const QRegularExpression made(QStringLiteral("/%1(\\d+)-").arg(QLatin1String(kPrefix)));
    const QRegularExpressionMatch match = made.match(path);
    return match.hasMatch() && match.captured(1).toLongLong() != QCoreApplication::applicationPid()
        && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(match.captured(1)));
}

// What an earlier run that died left: its disks unmounted, their loop devices let go.
void clearWhatTheDeadLeft()
{
    for (const QString& point : mountPoints())
        if (leftByTheDead(point))
            run(tool(QStringLiteral("umount")), {QStringLiteral("-l"), point}, nullptr);
    QString listed;
    if (!run(tool(QStringLiteral("losetup")), {QStringLiteral("--list"), QStringLiteral("--noheadings"),
                                               QStringLiteral("--output"), QStringLiteral("NAME,BACK-FILE")},
             nullptr, &listed))
        return;
    for (const QString& line : listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() > 1 && leftByTheDead(fields[1]))
            run(tool(QStringLiteral("losetup")), {QStringLiteral("-d"), fields[0]}, nullptr);
    }
}

// A loop device lets itself go once nothing holds it open any more (its disk
// unmounted, or its server ended with the test).
bool letGoWhenUnused(const QString& device)
{
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    loop_info64 info{};
    bool set = ::ioctl(fd, LOOP_GET_STATUS64, &info) == 0;
    info.lo_flags |= LO_FLAGS_AUTOCLEAR;
    set = set && ::ioctl(fd, LOOP_SET_STATUS64, &info) == 0;
    ::close(fd);
    return set;
}

} // namespace

MountedImage::MountedImage(Format format)
    : format_(format),
      work_(QDir::tempPath() + QStringLiteral("/%1%2-XXXXXX").arg(QLatin1String(kPrefix)).arg(QCoreApplication::applicationPid()))
{
    const bool exfat = format == Format::Exfat;
    if (::geteuid() != 0) {
        why_ = QStringLiteral("mounting a disk image needs the superuser");
        return;
    }
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
        why_ = QStringLiteral("no /dev/fuse on this machine");
        return;
    }
    const QStringList needed = exfat ? QStringList{QStringLiteral("mkfs.exfat"), QStringLiteral("mount.exfat-fuse"),
                                                   QStringLiteral("losetup"), QStringLiteral("fusermount")}
                                     : QStringList{QStringLiteral("mkfs.vfat"), QStringLiteral("fusefat"),
                                                   QStringLiteral("fusermount")};
    for (const QString& name : needed)
        if (tool(name).isEmpty()) {
            why_ = QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(name);
            return;
        }
    if (!work_.isValid()) {
        why_ = QStringLiteral("no temporary folder");
        return;
    }
    clearWhatTheDeadLeft();
    image_ = work_.filePath(QStringLiteral("disco.img"));
    mountPoint_ = work_.filePath(QStringLiteral("disco"));
    QFile file(image_);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(32 * 1024 * 1024) || !QDir().mkpath(mountPoint_)) {
        why_ = QStringLiteral("cannot make %1").arg(image_);
        return;
    }
    file.close();
    if (!run(tool(exfat ? QStringLiteral("mkfs.exfat") : QStringLiteral("mkfs.vfat")), {image_}, &why_))
        return;
    mount();
}

MountedImage::~MountedImage()
{
    unmount();
}

bool MountedImage::mount()
{
    path_.clear();
    QString program;
    QStringList arguments;
    if (format_ == Format::Exfat) {
        // the FUSE exFAT driver wants a block device; its server in the foreground
        // (-d) ends, and the disk with it, when the test does
        if (!run(tool(QStringLiteral("losetup")), {QStringLiteral("--find"), QStringLiteral("--show"), image_}, &why_,
                 &loop_))
            return false;
        program = tool(QStringLiteral("mount.exfat-fuse"));
        arguments = {QStringLiteral("-d"), loop_, mountPoint_};
    } else {
        program = tool(QStringLiteral("fusefat"));
        arguments = {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("rw+"), image_, mountPoint_};
    }
    server_ = std::make_unique<QProcess>();
    server_->setStandardOutputFile(QProcess::nullDevice());
    server_->setStandardErrorFile(QProcess::nullDevice());
    server_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_->start(program, arguments);
    // the disk is there once the system lists it: a condition, not a time
    const QDeadlineTimer patience(kPatienceWithAnotherProgramMs);
    while (!isMounted(mountPoint_)) {
        if (server_->state() == QProcess::NotRunning || patience.hasExpired()) {
            why_ = QStringLiteral("%1 did not mount %2").arg(program, image_);
            unmount();
            return false;
        }
        QThread::msleep(5);
    }
    // held open by its server now: it lets itself go once the server ends
    if (!loop_.isEmpty() && !letGoWhenUnused(loop_)) {
        why_ = QStringLiteral("cannot set %1 to let itself go").arg(loop_);
        unmount();
        return false;
    }
    path_ = mountPoint_;
    return true;
}

void MountedImage::unmount()
{
    path_.clear();
    if (!mountPoint_.isEmpty() && isMounted(mountPoint_))
        run(tool(QStringLiteral("fusermount")), {QStringLiteral("-u"), mountPoint_}, nullptr);
    if (server_) {
        if (!server_->waitForFinished(kPatienceWithAnotherProgramMs)) {
            server_->terminate();
            server_->waitForFinished(kPatienceWithAnotherProgramMs);
        }
        server_.reset();
    }
    if (!mountPoint_.isEmpty() && isMounted(mountPoint_))
        run(tool(QStringLiteral("umount")), {QStringLiteral("-l"), mountPoint_}, nullptr);
    // let go by itself once its server closed it; said again where it was not
    if (!loop_.isEmpty()) {
        QString backing;
        if (run(tool(QStringLiteral("losetup")), {QStringLiteral("--list"), QStringLiteral("--noheadings"),
                                                  QStringLiteral("--output"), QStringLiteral("BACK-FILE"), loop_},
                nullptr, &backing)
            && backing.contains(image_))
            run(tool(QStringLiteral("losetup")), {QStringLiteral("-d"), loop_}, nullptr);
        loop_.clear();
    }
}

bool MountedImage::remount()
{
    unmount();
    return mount();
}

} // namespace test

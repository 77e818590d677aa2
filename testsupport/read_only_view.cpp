/*
 * Shows a folder at a second path for as long as an object lives. The constructor makes the mount
 * point, binds the folder there and, if asked, mounts it again read-only; a step that fails leaves
 * its reason in why_.
 */
#include "read_only_view.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace test {

FolderView::FolderView(const QString& folder, const QString& at, Access access) : at_(at)
{
    if (!QDir().mkpath(at)) {
        why_ = QStringLiteral("the folder of the view %1 cannot be made").arg(at);
        return;
    }
    const QByteArray from = QFile::encodeName(folder);
    const QByteArray to = QFile::encodeName(at);
    // a bind mount is read-only only once mounted again so (below)
    if (::mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0) {
        why_ = QStringLiteral("this machine does not let the test mount a folder (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Set before the read-only step, so a view refused there is still unmounted by the destructor.
    mounted_ = true;
    if (access == Access::ReadOnly && ::mount(nullptr, to.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        why_ = QStringLiteral("this machine does not let the test mount a folder to be read (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

FolderView::~FolderView()
{
    const QByteArray to = QFile::encodeName(at_);
    // Unmounting comes first, since rmdir cannot remove a folder that is a mount point.
    if (mounted_)
        ::umount2(to.constData(), MNT_DETACH);
    QDir().rmdir(at_);
}

} // namespace test

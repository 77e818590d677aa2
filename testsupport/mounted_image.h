#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace test {

// A real disk of a kind a user mounts, made for a test where the machine offers it:
// a small image formatted as exFAT (mounted through FUSE on a loop device: names in
// any letter case one, times to the second, no rename without replace, files
// numbered anew at each mount) or FAT (through fusefat: the same, times to two
// seconds, no length set but nothing). It needs the superuser, /dev/fuse, loop
// devices and the programs of exfat-fuse, exfatprogs, fusefat and dosfstools
// (scripts/setup installs them); where any is missing, why() says so and the test
// skips. The disk is unmounted and its loop device let go as the object goes; the
// program serving it runs in the foreground as a child told to end with the test
// process, so that a test that dies leaves no disk mounted, and a mount an earlier
// run left behind all the same is taken away first.
class MountedImage {
public:
    enum class Format { Exfat, Fat };
    explicit MountedImage(Format format);
    ~MountedImage();
    MountedImage(const MountedImage&) = delete;
    MountedImage& operator=(const MountedImage&) = delete;

    bool ready() const { return !path_.isEmpty(); }
    QString why() const { return why_; }
    // The disk's top folder, while it is mounted.
    QString path() const { return path_; }
    // Unmounted and mounted again (another loop device may serve it): false, with
    // why(), when it could not be.
    bool remount();

private:
    bool mount();
    void unmount();

    Format format_;
    QTemporaryDir work_;
    QString image_;
    QString mountPoint_;
    QString path_;
    QString loop_;
    std::unique_ptr<QProcess> server_;
    QString why_;
};

} // namespace test

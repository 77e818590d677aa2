/*
 * Gives a test a folder on one of several kinds of disk and tells what that disk can hold. An
 * ordinary disk is a plain temporary folder, a simulated one is the same folder with a
 * SimulatedDisk laid over it, and the exFAT and FAT kinds are mounted images. A test takes its
 * kind from the rows of addRows(), and asks missing() whether the disk can be used here before
 * relying on folder().
 */
#include "disk_under_test.h"

#include <QDir>
#include <QTest>

namespace test {
namespace {

// Ordinary, Exfat and Fat have no simulated counterpart, and the callers handle them first. A new
// simulated kind needs its own case, or it would act as NoTruncate.
DiskKind simulatedKind(DiskUnderTest::Kind kind)
{
    switch (kind) {
    case DiskUnderTest::Kind::NamesWithoutCase:
        return DiskKind::NamesWithoutCase;
    case DiskUnderTest::Kind::TimesToTwoSeconds:
        return DiskKind::TimesToTwoSeconds;
    case DiskUnderTest::Kind::RenumberedAtMount:
        return DiskKind::RenumberedAtMount;
    case DiskUnderTest::Kind::NoRenameWithoutReplace:
        return DiskKind::NoRenameWithoutReplace;
    case DiskUnderTest::Kind::TimesToWholeSeconds:
        return DiskKind::TimesToWholeSeconds;
    case DiskUnderTest::Kind::LocalTime:
        return DiskKind::LocalTime;
    case DiskUnderTest::Kind::RenameStampsTheMoment:
        return DiskKind::RenameStampsTheMoment;
    case DiskUnderTest::Kind::RefusesNames:
        return DiskKind::RefusesNames;
    default:
        return DiskKind::NoTruncate;
    }
}

} // namespace

DiskUnderTest::DiskUnderTest(Kind kind) : kind_(kind), currentFolder_(QDir::currentPath())
{
    switch (kind) {
    case Kind::Ordinary:
        break;
    case Kind::Exfat:
    case Kind::Fat:
        image_ = std::make_unique<MountedImage>(kind == Kind::Exfat ? MountedImage::Format::Exfat
                                                                    : MountedImage::Format::Fat);
        break;
    default:
        simulated_ = std::make_unique<SimulatedDisk>(temporary_.path(), simulatedKind(kind));
    }
}

DiskUnderTest::~DiskUnderTest()
{
    // The destructor's body runs before the members are destroyed, so the process has left the
    // disk's folder by the time the disk goes.
    QDir::setCurrent(currentFolder_);
}

QString DiskUnderTest::missing() const
{
    // An empty answer means the disk can be used; otherwise the text says why not.
    if (image_ && !image_->ready())
        return image_->why();
    if (simulated_ && !SimulatedDisk::works())
        return QStringLiteral("the simulated disks are not linked into this program (keln_trace_writes)");
    return {};
}

QString DiskUnderTest::folder() const
{
    return image_ ? image_->path() : temporary_.path();
}

void DiskUnderTest::remount()
{
    // A file system that is some process's current folder counts as busy and cannot be unmounted,
    // so the test steps out first.
    QDir::setCurrent(currentFolder_);
    if (simulated_)
        simulated_->remount();
    if (image_ && !image_->remount())
        QTest::qFail(qPrintable(image_->why()), __FILE__, __LINE__);
}

bool DiskUnderTest::keepsCase() const
{
    return kind_ != Kind::NamesWithoutCase && kind_ != Kind::Exfat && kind_ != Kind::Fat;
}

bool DiskUnderTest::holdsName(const QString& relative) const
{
    if (kind_ != Kind::RefusesNames && kind_ != Kind::Exfat && kind_ != Kind::Fat)
        return true;
    // A slash passes, since the relative path may name folders: "a/b" is held and "a:b" is not.
    // "é" (0xe9) is refused on Fat alone.
    for (const QChar c : relative)
        if (c.unicode() < 0x20 || QStringLiteral("\"*:<>?\\|").contains(c) || (kind_ == Kind::Fat && c.unicode() > 0x7e))
            return false;
    return true;
}

bool DiskUnderTest::holdsALogbook() const
{
    return kind_ != Kind::NoTruncate && kind_ != Kind::Fat;
}

QString DiskUnderTest::describe(Kind kind)
{
    switch (kind) {
    case Kind::Ordinary:
        return QStringLiteral("a disk of today");
    case Kind::Exfat:
        return QStringLiteral("an exFAT image through FUSE");
    case Kind::Fat:
        return QStringLiteral("a FAT image through FUSE");
    default:
        return test::describe(simulatedKind(kind));
    }
}

QList<DiskUnderTest::Kind> DiskUnderTest::allKinds()
{
    // Listed by hand: a kind left out here gets no row in addRows().
    return {Kind::Ordinary,
            Kind::NamesWithoutCase,
            Kind::TimesToTwoSeconds,
            Kind::RenumberedAtMount,
            Kind::NoRenameWithoutReplace,
            Kind::NoTruncate,
            Kind::TimesToWholeSeconds,
            Kind::LocalTime,
            Kind::RenameStampsTheMoment,
            Kind::RefusesNames,
            Kind::Exfat,
            Kind::Fat};
}

void DiskUnderTest::addRows()
{
    QTest::addColumn<int>("disk");
    // The row carries the kind as an int, to be cast back to Kind by the test that fetches "disk".
    for (const Kind kind : allKinds())
        QTest::newRow(qPrintable(describe(kind))) << int(kind);
}

} // namespace test

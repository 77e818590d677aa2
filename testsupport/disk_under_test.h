#pragma once

#include "mounted_image.h"
#include "simulated_disks.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace test {

// A disk of each kind a boat owner uses, for the tests that run over all of them (a
// `_data()` table of disk kinds): a disk of today, the nine simulated ones
// (simulated_disks.h: the program needs keln_trace_writes) and the two real images
// (mounted_image.h), which a machine without the superuser, FUSE or loop devices
// does not offer: the test then skips their rows, saying why.
class DiskUnderTest {
public:
    enum class Kind {
        Ordinary,
        NamesWithoutCase,
        TimesToTwoSeconds,
        RenumberedAtMount,
        NoRenameWithoutReplace,
        NoTruncate,
        TimesToWholeSeconds,
        LocalTime,
        RenameStampsTheMoment,
        RefusesNames,
        Exfat,
        Fat,
    };
    // Every kind, in the order of the tables' rows.
    static QList<Kind> allKinds();
    explicit DiskUnderTest(Kind kind);
    ~DiskUnderTest();
    DiskUnderTest(const DiskUnderTest&) = delete;
    DiskUnderTest& operator=(const DiskUnderTest&) = delete;

    // Empty when the disk is there; otherwise why the machine offers none.
    QString missing() const;
    // Its top folder.
    QString folder() const;
    // Taken out and mounted again (a stick in another port): its files renumbered
    // where the disk numbers them anew.
    void remount();

    // Whether it keeps apart names that differ only in letter case.
    bool keepsCase() const;
    // Whether it holds a name (a path, "/" between parts) as a disk of today does:
    // FAT and exFAT refuse some characters, FAT through FUSE every letter beyond
    // ASCII.
    bool holdsName(const QString& relative) const;
    // Whether a logbook can live on it: SQLite's log needs a shared index whose
    // length a disk that sets none refuses.
    bool holdsALogbook() const;

    static QString describe(Kind kind);
    // The rows of a table over every kind: a column "disk" (the kind, as an int).
    static void addRows();

private:
    Kind kind_;
    // A start on a data folder makes it the current folder (as the program's does):
    // the process leaves the disk before it is let go, which a disk the process
    // stands in refuses.
    const QString currentFolder_;
    QTemporaryDir temporary_;
    std::unique_ptr<SimulatedDisk> simulated_;
    std::unique_ptr<MountedImage> image_;
};

} // namespace test

// The disk of the row, in a test over addRows(): skipped where the machine offers none.
#define KELN_DISK_UNDER_TEST(name)                                                       \
    test::DiskUnderTest name(                                                            \
        static_cast<test::DiskUnderTest::Kind>(*static_cast<int*>(QTest::qData("disk", ::qMetaTypeId<int>())))); \
    if (const QString missing_ = name.missing(); !missing_.isEmpty())                    \
        QSKIP(qPrintable(missing_));

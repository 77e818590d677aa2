#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sys {

// What the disks a user mounts do differently, asked of the disk itself, never
// taken from the one the program was written on: a USB stick (FAT, exFAT) takes
// names in any letter case as one and keeps times to the second or two, a network
// or FUSE folder refuses a rename that may not replace (file_copy.h, putInPlace),
// and a disk mounted again numbers its files anew (file_set_replacement.h proves
// what it set aside by its bytes too).

// Whether two moments a file was changed at, as two disks keep them (nanoseconds
// since the epoch), are one: the same, or the same to the precision the coarser of
// them shows it was kept at (FAT keeps two seconds, exFAT through FUSE one second,
// some disks hundredths), so that a copy on a stick is taken for its source.
bool sameMoment(qint64 a, qint64 b);
// Whether two moments are one as a disk that keeps the time of the place (FAT)
// may show it: the same (sameMoment), or whole hours apart, up to a day, to the
// precision the coarser keeps (a stick read in another time zone, or after the
// clocks changed for summer, shows every moment so).
bool sameMomentAnyZone(qint64 a, qint64 b);
// The precision a moment a disk gave (nanoseconds since the epoch) may have been
// kept at, as it shows in what it lacks below it: two seconds, one second, a
// hundredth, or a nanosecond. A disk of finer times gives a round one now and then,
// which is only taken for coarser than it is.
qint64 keptPrecision(qint64 moment);

// Whether the disk of `folder` keeps apart names that differ only in letter case,
// as it answers for a name of the folder spelled otherwise (a probe file of the
// temporary shape made and taken away when the folder has no name to ask by).
// True when it cannot be told.
bool keepsCaseApart(const QString& folder);

// The name under which the disk of `folder` holds `name`: `name` itself when the
// folder lists it, the spelling it lists when the disk takes `name` in other
// letter case for it, empty when nothing stands there as the disk compares names.
QString spellingIn(const QString& folder, const QString& name);

// The files of `folder` whose names differ from `name` only in letter case and
// that the disk keeps apart from it: none on a disk that takes them for one, where
// such a name is `name` itself.
QStringList otherSpellings(const QString& folder, const QString& name);

// Whether a name the disk of `folder` refused to make there (the system's `error`)
// is refused for what it is, a character the disk does not keep or its length:
// the folder stands and takes a name of the program's own shape (made and taken
// away at once). exFAT through FUSE answers that nothing is there, FAT through
// FUSE that it is not permitted, other disks that the name is wrong or too long.
bool refusesName(const QString& folder, int error);

// A digest of a file's bytes (BLAKE2b, 256 bits, in hexadecimal), by which a
// file is known again wherever the disk numbers it; empty when it cannot be read.
QByteArray contentDigest(const QString& path);

} // namespace sys

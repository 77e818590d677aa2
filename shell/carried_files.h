#pragma once

#include "copy_teller.h"
#include "logbook_files.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace shell {

// The one step by which a backup, a restore and a copy from another PC carry the
// files the records name (logbook_files.h): for each name a record holds, the file
// is carried, or it is named to the user with why it was not, after "Datos copiados
// satisfactoriamente". Nothing a record names is left out unsaid.

// The files a copy did not carry, each list with its reason.
struct FilesNotCarried {
    QStringList missing;          // in neither folder
    QStringList keptFromBefore;   // (a backup) gone from the data folder: the backup keeps the copy it had
    QStringList outside;          // named by a path outside the data folder, as the records keep it
    QList<QStringList> caseTwins; // whose names the disk they go to takes for one: none of each group
    QStringList refusedNames;     // whose names (or a folder's on the way) the disk they go to cannot hold
    QStringList lineBreaks;       // whose names hold a line break
    QStringList vanished;         // gone from where they were between the look and their copy
    QStringList swapped;          // where a link, or what is no plain file, stands in the place of one
    bool isEmpty() const;
};

// What the user is told of the files not carried, and what to do, as lines of a
// message: of a backup, or (`fromBackup`) of a restore or a copy from another PC.
// Empty when nothing is to be told.
QString notCarriedText(const FilesNotCarried& files, bool fromBackup);

// A folder a copy reads or writes, as the user is told of it when it fails there.
struct CopyEnd {
    QString words;    // "la carpeta de datos", "la carpeta del resguardo"
    QString folder;
};
CopyEnd dataFolderEnd();
CopyEnd backupEnd(const QString& backupFolder);
// Why reading at, or writing into, an end failed (`error`, the system's error
// number), naming the end: the file read, when given, inside it.
QString cannotRead(const CopyEnd& end, int error, const QString& file = {});
QString cannotWrite(const CopyEnd& end, int error);

// Which end of a copy failed.
struct CopyFailed {
    enum class End { None, From, To };
    End end = End::None;
    bool fromGone = false;   // the end it reads is gone: its disk taken out, or no longer answering
    QString problem;         // for the user, naming the end
};
// Whether an error reading a disk says it has gone (taken out, disconnected).
bool diskGone(int error);

// What a backup keeps beside its files of each file it carried ("archivos.lista"):
// its size and its moment in the data folder and in the backup, as each disk gave
// them once it was copied. A disk that keeps the time of the place (FAT) shows
// every moment whole hours off once it is read in another time zone, or after the
// clocks changed for summer: the list tells that the file did not change.
inline constexpr const char* kCarriedList = "archivos.lista";
class CarriedList {
public:
    struct Entry {
        qint64 size = -1;
        qint64 here = 0;    // nanoseconds since the epoch, in the data folder
        qint64 there = 0;   // in the backup
    };
    // The list a backup in `backupFolder` keeps; empty when it keeps none, or one
    // the program did not write.
    static CarriedList of(const QString& backupFolder);
    void set(const QString& relative, const Entry& entry) { entries_.insert(relative, entry); }
    const Entry* find(const QString& relative) const;
    QByteArray text() const;

private:
    QHash<QString, Entry> entries_;
};

// Which files a backup carries from the data folder (`data`) into its files
// (`files`): what it copies, what it keeps, and what it names. A file is not copied
// again when the backup holds it as it is here: as long and changed at the same
// moment, as finely as the coarser disk keeps moments, or, where the backup's disk
// shows its moments whole hours off, as `list` says it was copied.
struct BackupFiles {
    QList<FileToCopy> toCopy;
    QStringList present;   // what the backup holds once done (copied, held alike or kept from before)
    CarriedList list;      // of what it holds alike
    FilesNotCarried named;
};
BackupFiles backupFiles(const NamedFiles& named, const QString& data, const QString& files, bool keepsCase,
                        const CarriedList& list);

// Which files a restore or a copy from another PC brings from a backup's files
// (`files`) into the data folder (`data`): those it holds and this PC does not hold
// alike, one question and one copy, so that what the copy replaces is what its
// question counts.
struct BroughtFiles {
    QList<FileToCopy> toCopy;
    QStringList replaced;   // of those, what stands here at their paths
    FilesNotCarried named;
};
BroughtFiles broughtFiles(const NamedFiles& named, const QString& files, const QString& data, bool keepsCase);

// Carries `files` from `fromRoot` into `toRoot`, each at its path, told to
// `teller` as `stage`: a file gone meanwhile, swapped for a link, or whose name the
// disk it goes to cannot hold is named in `named` and the rest go on; `carried`
// receives what was copied. Failed (`failed` naming the end) when an end cannot be
// read or written, Stopped when a stop was asked between two.
Teller::Each carryFiles(Teller& teller, CopyStage stage, const QList<FileToCopy>& files, const CopyEnd& from,
                        const QString& fromRoot, const CopyEnd& to, const QString& toRoot, FilesNotCarried* named,
                        QList<FileToCopy>* carried, CopyFailed* failed);

} // namespace shell

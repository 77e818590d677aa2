#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <functional>

namespace shell {

// Where a backup can go or come from. The user names it by a letter, as a drive
// letter: the mounted volumes (removable ones first) and the home folder get one
// each, then the folders chosen with "..." before (in any window of the data copy,
// kept in the data folder's "resguardo.cfg"), and a folder chosen now gets the
// next. Only a letter of the list names a location.

struct Volume {
    QString path;   // where it is mounted
    QString name;   // its label, when it has one
    bool removable = false;
};

struct BackupLocation {
    QChar letter;
    QString path;
    QString description;   // what the list beside the letter shows
};

// The volumes this system has mounted that a backup can be written to.
QList<Volume> mountedVolumes();
// Where the offered volumes come from (the tests give their own); an empty
// function puts back mountedVolumes().
using VolumeSource = std::function<QList<Volume>()>;
void setVolumeSource(VolumeSource source);

class BackupLocations {
public:
    // The volumes, removable first, then the home folder, then the folders chosen
    // before that are still there.
    BackupLocations();

    const QList<BackupLocation>& all() const { return locations_; }
    // The location of a letter (either case); null when the letter is not offered.
    const BackupLocation* find(QChar letter) const;
    // The location of a folder already offered, or null.
    const BackupLocation* findFolder(const QString& path) const;
    // A folder chosen by the user: its letter (the one it already has when offered),
    // and kept for the next time. A null letter when every letter is taken.
    QChar addFolder(const QString& path);
    // Another location offered with a description of its own (a safety copy of the
    // data folder); not kept. A null letter when every letter is taken.
    QChar add(const QString& path, const QString& description);

private:
    QList<BackupLocation> locations_;
};

} // namespace shell

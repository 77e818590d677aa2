#pragma once

#include "command_line.h"

#include "platform/sys/file_set_replacement.h"

#include <memory>
#include <optional>

namespace sys {
class SingleInstance;
}

namespace shell {

// How a main program takes its data folder as it starts: entered (see
// enterDataFolder), held against every other program of the system, and its
// database opened. Answers the exit status when the program must end here:
// - 0: another program holds the folder; it is asked to come to the front, and
//   nothing of the data is touched;
// - 1: the folder cannot be made, entered, written or locked, or a lock that no
//   program answers for holds it; said, naming it (and the lock's file).
// - 1 also: the data are of a newer version of the program; said, and left alone.
// Answers nothing when the program goes on, `lock` holding the folder. A database
// that can only be read says so (message 2) and the program goes on reading it; one
// on a disk that has filled up is read so too, said with why. Where no lock file can
// be made (those two cases), the folder is held by its name on this computer
// (SingleInstance::takeHold): a second start finds the program all the same, as 0.
std::optional<int> takeDataFolder(const CommandLine& options, std::unique_ptr<sys::SingleInstance>& lock);

// After a failed lock.acquire(): when the lock could not be made at all (rather
// than held by another program), or something that is no lock stands at its name,
// says so naming the folder and answers true.
bool refuseUnwritableFolder(const sys::SingleInstance& lock, const QString& folder);

// What the program holding the data folder does before it opens any file of it:
// every name it keeps there looked at, and what is not of its kind taken away (a
// link, a pipe...; said) or, when it cannot be, named, and false; then the
// temporary files of replacements a killed program left go.
bool clearDataFolder();

// For a program that holds the data folder without opening its database (the
// restore and the copy from another PC): data of a newer version are said, and
// true; they are left alone.
bool refuseNewerData();

// What opening the database found of a restore or a copy from another PC, told:
// one cut short and undone, one finished that was not told of, or something at the
// working folder's name that was taken away.
void sayReplacementNews();
void sayReplacementNews(const sys::FileSetReplacement::Recovery& recovery);

// Finishes or undoes a restore or a copy from another PC left half done, and tells
// what it did, before anything looks at the data without opening the database:
// the utilities before they list the safety copies and ask their question, the
// sample's writer before it looks for a logbook. A logbook set aside by a copy cut
// short is back in its place before anyone asks whether there is one. False, said,
// when it cannot: the data are then not to be touched. Run by the program holding
// the data folder's lock.
bool recoverInterruptedCopy();

} // namespace shell

#pragma once

#include "made_mark.h"

#include <QString>

#include <filesystem>
#include <functional>

namespace sys {

// Copies and renames for the files that hold the user's data: every step is on the
// disk before the next one relies on it, and nothing goes through a shell.

// Each durable step of the routines below (a flush, a copy, a rename) is announced
// to the listener, when one is set, just before it is taken: the kill tests stop a
// worker at any one of them. The program sets none.
using FileStepListener = void (*)(const char* step, const QString& path);
void setFileStepListener(FileStepListener listener);

// The disk's answers the tests make: a step for which `failure` answers a system
// error (ENOSPC, EROFS...) fails with it, as if the disk had answered so. The
// steps are those announced above, "reserve" (a temporary file made), "write"
// (bytes written) and "space" (the disk asked for its room). The program sets none.
using FileFailure = int (*)(const char* step, const QString& path);
void setFileFailure(FileFailure failure);

// Why the system refused a file operation, as the user reads it inside a message:
// a sentence of ours in Spanish, and nothing of the system's own English text ("El
// disco está lleno", never "[No space left on device]"); an error we have no
// sentence for gives its number, for a technician. `error` is the system's error
// number of the call that failed. Every reason the file system gives reaches the
// user through here.
QString fileSystemReason(int error);

// What the disk of `folder` shows now that explains a write refused there, when
// the writer could not say why (a library that tells only that it failed): "El
// disco está lleno", "El disco no admite escritura"; empty when it shows nothing.
QString diskCondition(const QString& folder);
// Whether the disk of `folder` has filled up (diskCondition's "El disco está lleno").
bool diskIsFull(const QString& folder);

// Flushes a file's contents to the disk. `error`: the system's error number.
[[nodiscard]] bool syncFile(const QString& path, int* error = nullptr);
// Flushes a folder's entries (names just created, renamed or removed) to the disk.
bool syncFolder(const QString& path);

// Copies a file over `to` (replacing it) and flushes the copy. A failed copy leaves
// no partial file behind (the file it made, by its identity, not whatever stands at
// the name by then); `error` names the file that could not be read, or the
// folder that could not be written (never a working name of the caller's), and the
// reason (fileSystemReason).
[[nodiscard]] bool copyFileDurably(const QString& from, const QString& to, QString* error = nullptr);
// Which side of a copy failed, and the system's error number: the file read, or
// the file written (made, written or flushed).
struct CopyFailure {
    enum class Side { None, Reading, Writing };
    Side side = Side::None;
    int error = 0;
};
[[nodiscard]] bool copyFileDurably(const QString& from, const QString& to, QString* error, CopyFailure* failure);
// The same from a file named as the disk names it: a name that is no text in the
// system's encoding (a camera's Latin-1 bytes) is opened by its bytes.
[[nodiscard]] bool copyFileDurably(const std::filesystem::path& from, const QString& to, QString* error = nullptr);
// The same into the very file made for it at `to` (writeBeside), which a record
// already marks: the copy goes into that file, never into another put at its name
// meanwhile, so that what the record marks is what holds the copy.
[[nodiscard]] bool copyIntoMade(const std::filesystem::path& from, const QString& to, const MadeMark& mark,
                                QString* error = nullptr);

// Gives a file a new name, replacing the file that had it, in one step. `error`
// names `to` and the reason.
[[nodiscard]] bool replaceFile(const QString& from, const QString& to, QString* error = nullptr);

// Gives a file or a folder the name `to`, which nothing has, in one step: never in
// place of anything there (EEXIST then). `error` names `to` and the reason.
[[nodiscard]] bool putInPlace(const QString& from, const QString& to, QString* error = nullptr);

// The one open of every file the program writes, wherever it is (a temporary file
// beside a file the user named, a backup's file being written, the copy of an
// attachment): what stands at the name is looked at first, without following a
// link. A pipe, a device, a socket or a folder there is refused, never opened (a
// pipe would hold the program until someone read it); a plain file or a link
// there is taken away (`standing` TakeAway, never what the link reaches) or makes
// the open fail with EEXIST (Refuse); and the file is made afresh, never through
// what stood at its name nor anything put there meanwhile. Answers the descriptor
// (to close), or -1 with the system's error number in `error` and the reason for
// the user in `reason`.
enum class Standing { Refuse, TakeAway };
[[nodiscard]] int openToWrite(const QString& path, Standing standing, QString* reason, int* error = nullptr);

// Writes a file the user named (a PDF, an export, the copy of an attachment)
// through a temporary file beside it: `write` fills the temporary file (named by
// its path, which exists and is empty) and the result replaces `path` in one step
// once it is on the disk. A link at `path` is itself replaced, never written
// through; a `path` that is, or reaches, one of the program's own files (see
// own_files.h) is refused. On any failure the file that was there stays as it was,
// nothing is left behind and `reason` says why, for the user, the cause first when
// the disk shows it (a full disk). A program killed meanwhile leaves its temporary
// file to the next start (removeLeftoverTemporaries).
[[nodiscard]] bool replaceWhole(const QString& path,
                                const std::function<bool(const QString& temporary, QString* reason)>& write,
                                QString* reason);

// The same, but the file written stays under its temporary name beside `path`
// (sys::temporaryNameFor), for the caller to put in place (putInPlace) once
// something else is done, or take away: `temporary` receives its path. It is in no
// record of the program's: the caller keeps one of its own, by which the next start
// puts it in place or takes it away, and is told of the temporary file as soon as
// it is made, empty, with its mark (`noteMade`, see made_mark.h); `write` then
// writes into that very file (copyIntoMade), so that the mark is the proof.
[[nodiscard]] bool writeBeside(const QString& path,
                               const std::function<bool(const QString& temporary, QString* reason)>& write,
                               const std::function<void(const QString& temporary, const MadeMark& mark)>& noteMade,
                               QString* temporary, QString* reason);

// The same for one of the program's own files (a settings file of the data folder),
// which it is meant to replace: a link or anything else at its name is replaced by
// a plain file, never written through.
[[nodiscard]] bool replaceOwnFile(const QString& path,
                                  const std::function<bool(const QString& temporary, QString* reason)>& write,
                                  QString* reason);

// The refusal replaceWhole() starts with, for a dialog that asks before anything is
// written: false, with the reason for the user, when `path` is, or reaches, one of
// the program's own files, or is no file at all (a pipe, a device, a socket, a
// folder). Only asks the disk what the name is and reaches; opens nothing.
bool mayReplace(const QString& path, QString* reason);

// Adds a line to a record the program keeps in the data folder (of work in
// progress), made when missing; `fresh` starts it anew. Anything at its name that is
// not a plain file of its own (a link, a pipe, a second name of another file) is
// taken away first: a record is never written through. The line is with the system once this answers true.
bool appendToRecord(const QString& path, const QByteArray& line, bool fresh = false);

// Removes the temporary files that replacements of a program killed before they
// ended left beside their files (written down in the data folder as they are
// made). Run by the program holding the data folder as it starts, before it writes
// any file. Answers how many it removed.
int removeLeftoverTemporaries();

// Whether two files hold the same bytes.
bool sameContents(const QString& a, const QString& b);

} // namespace sys

#pragma once

#include <QString>

#include <functional>

namespace sys {

// Copies and renames for the files that hold the user's data: every step is on the
// disk before the next one relies on it, and nothing goes through a shell.

// Each durable step of the routines below (a flush, a copy, a rename) is announced
// to the listener, when one is set, just before it is taken: the kill tests stop a
// worker at any one of them. The program sets none.
using FileStepListener = void (*)(const char* step, const QString& path);
void setFileStepListener(FileStepListener listener);

// Flushes a file's contents to the disk.
[[nodiscard]] bool syncFile(const QString& path);
// Flushes a folder's entries (names just created, renamed or removed) to the disk.
bool syncFolder(const QString& path);

// Copies a file over `to` (replacing it) and flushes the copy. A failed copy leaves
// no partial file behind.
[[nodiscard]] bool copyFileDurably(const QString& from, const QString& to, QString* error = nullptr);

// Gives a file a new name, replacing the file that had it, in one step.
[[nodiscard]] bool replaceFile(const QString& from, const QString& to, QString* error = nullptr);

// Writes a file the user named (a PDF, an export, the copy of an attachment)
// through a temporary file beside it: `write` fills the temporary file (named by
// its path, which exists and is empty) and the result replaces `path` in one step
// once it is on the disk. A link at `path` is itself replaced, never written
// through; a `path` that is, or reaches, one of the program's own files (its
// database and journals) is refused. On any failure nothing is left behind and
// `reason` says why, for the user.
[[nodiscard]] bool replaceWhole(const QString& path,
                                const std::function<bool(const QString& temporary, QString* reason)>& write,
                                QString* reason);

// The refusal replaceWhole() starts with, for a dialog that asks before anything is
// written: false, with the reason for the user, when `path` is, or reaches, one of
// the program's own files. Only asks the disk what the name reaches; opens nothing.
bool mayReplace(const QString& path, QString* reason);

// Whether two files hold the same bytes.
bool sameContents(const QString& a, const QString& b);

} // namespace sys

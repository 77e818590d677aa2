#pragma once

#include <QString>

namespace sys {

// The stamp of the build the running program comes from. Every library of the
// program (its libraries of windows and its modules) carries its own build's
// stamp, in a section named "dalmora_stamp" of its file.
const char* buildStamp();

// Whether the library file at `path` is one of this build of the program, looked at
// before anything of it is loaded: a plain file someone may read, whole (every part
// the loader maps lies inside the file: one cut short would end the program with a
// bus error as soon as it was loaded), for this system, carrying this build's
// stamp. Empty when it is; otherwise why not, for the user, in Spanish, naming the
// file. Where libraries are not ELF files only the file itself is looked at.
QString programLibraryProblem(const QString& path);

} // namespace sys

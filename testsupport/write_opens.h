#pragma once

#include <QStringList>

namespace test {

// Every file the whole test process opens for writing, or gives a name to, while a
// watch lives: whatever in the process does it (the program's code, Qt, SQLite, the
// export libraries, the C++ streams, a library of windows loaded meanwhile).
//
// How: the test program itself defines the C library's calls that open or name a
// file (open, openat, creat, fopen, freopen and their 64-bit names; rename,
// renameat, renameat2, link, linkat, symlink), so that every library of the process reaches
// them before the C library's own, and each notes its path before it goes on to the
// C library. No LD_PRELOAD, no tracer process, no watch of the disk (inotify on the
// whole disk would cost far more, and sees no process but by folder): each call costs
// one look at a flag while no watch lives. What it does not see: a program the test
// starts (a watch of the data folder covers those), and a file the C library opens
// from inside itself (tmpfile(): nameless, gone when closed).
//
// Linked into a test program, a watch needs the program to export those names
// (`keln_trace_writes` in cmake/KelnTest.cmake).
class WriteOpens {
public:
    WriteOpens();
    ~WriteOpens();
    WriteOpens(const WriteOpens&) = delete;
    WriteOpens& operator=(const WriteOpens&) = delete;

    // The paths written so far, absolute and clean (as named, no link resolved),
    // each once, in the order first seen. A file made without a name in a folder
    // (O_TMPFILE), to be given one later, is the folder's path followed by "/*".
    static constexpr const char* kNameless = "/*";
    QStringList paths() const;
    // Whether the watch is seen by the libraries of the process at all: a write made
    // here through Qt is among the paths.
    static bool works();
};

} // namespace test

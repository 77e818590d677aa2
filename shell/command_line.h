#pragma once

#include <QString>

namespace shell {

// The caption of what the programs say before any window of theirs is up.
inline constexpr const char* kProgramCaption = "Dalmora";

struct CommandLine {
    QString dataFolder;   // absolute
    bool folderGiven = false;   // named with --data rather than the default one
};

// Reads the options every program of the system shares (--data DIR, --help); --help
// prints them and ends the process. Runs before the application object exists, so
// that --help works without a display.
CommandLine readCommandLine(int argc, char** argv, const QString& description);

// Creates the data folder when missing and makes it the current folder, once, as
// the program starts; every file name of the system is relative to it. A folder
// named with --data is made only where its parent is there: a disk that is not
// connected is never stood in for by an empty folder on another one. When it
// cannot, says so (through the message port) and answers false.
bool enterDataFolder(const CommandLine& options);

} // namespace shell

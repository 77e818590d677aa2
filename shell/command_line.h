#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// The caption of what the programs say before any window of theirs is up.
inline constexpr const char* kProgramCaption = "Dalmora";

struct CommandLine {
    QString dataFolder;   // absolute
    bool folderGiven = false;   // named with --data rather than the default one
};

// What a command line asks of a program, read by the system's own rules: its only
// options are --data CARPETA (also --data=CARPETA) and the help (-h, --help, -?,
// --help-all); anything else is refused with a Spanish sentence that names it.
struct CommandLineRequest {
    enum class Kind { Run, Help, Refused };
    Kind kind = Kind::Run;
    bool folderGiven = false;
    QString dataFolder;   // as given (the last --data counts)
    QString refusal;      // why the line is refused, in Spanish
};
CommandLineRequest parseCommandLine(const QStringList& arguments);   // arguments[0]: the program

// The help the programs print: their use, their description and their own options.
QString commandLineHelp(const QString& program, const QString& description);

// Reads the options every program of the system shares (--data DIR, --help); the
// help is printed and ends the process, as does a refused line (its reason on the
// error output, exit code 1). Runs before the application object exists, so that
// --help works without a display.
CommandLine readCommandLine(int argc, char** argv, const QString& description);

// Creates the data folder when missing and makes it the current folder, once, as
// the program starts; every file name of the system is relative to it. A folder
// named with --data is made only where its parent is there: a disk that is not
// connected is never stood in for by an empty folder on another one. When it
// cannot, says so (through the message port) and answers false.
bool enterDataFolder(const CommandLine& options);

} // namespace shell

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace sys {
class SingleInstance;
}

namespace shell {

// How the main programs and the utilities hand the data folder to one another: a
// program of the system starts another from its own folder, on the same data
// folder, and ends; the one that copies takes the data folder's lock first.

// The file of a program of the system, in the folder of the program running.
QString siblingProgram(const QString& name);
// Starts a program of the system without waiting for it, with the data folder in
// use (an argument list: no shell). False when it could not be started.
bool startSibling(const QString& name);
// What starts the programs (the tests put their own); an empty function puts back
// QProcess::startDetached.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void setProgramStarter(ProgramStarter starter);

// Ends this program once the caller has returned: its windows are asked to close,
// as when the user closes the frame.
void closeProgram();

// The lock of the data folder in use, one per process.
sys::SingleInstance& dataLock();

} // namespace shell

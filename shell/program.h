#pragma once

#include "data_versions.h"

#include <QString>
#include <functional>
#include <memory>

namespace sys {
class ErrorManager;
class IniManager;
class MessagePort;
}

namespace shell {

class Frame;

// The running edition of the main program, as its own windows need it.
struct Program {
    sys::IniManager* ini = nullptr;    // the edition's INI file: window positions
    bool keepsPositions = true;        // whether its small windows keep their place there
    // Loads the libraries of windows once (see ProgramaPrincipal); null in a program
    // that links them.
    std::function<bool()> readyTheWindows;
};
Program& program();

// Whether windows may open: their libraries are there, loaded now if they were not
// (false while they load, and after the message naming one that is missing).
bool windowsReady();

// "Kelnmain.ini": the program version (kVersion), kept there by both editions.
sys::IniManager& versionIni();

// One edition of the main program.
struct Edition {
    const char* iniFile;          // "kelnmain.INI", "kelndesk.INI"
    const char* description;      // what --help says
    bool keepsPositions;
    std::function<std::unique_ptr<Frame>()> frame;
    // Where its messages go; none: real message boxes. (A worker of the tests
    // answers them itself.)
    sys::MessagePort* messages = nullptr;
};

// The seven libraries, in their order, given the program's managers (false after
// the message naming one that could not be loaded); and their end.
bool startLibraries(sys::ErrorManager* errors, sys::IniManager* ini);
void endLibraries();

// Start-up and shut-down of both editions: the managers, one program at a time on
// a data folder (a second start brings the first to the front and ends), keln1, the
// frame, the libraries of windows once it has been seen, the frame until it
// closes, and the libraries' KILL entries. A library of windows that cannot be
// used ends the program after the message naming it, with status 1.
int ProgramaPrincipal(int argc, char** argv, const Edition& edition);

} // namespace shell

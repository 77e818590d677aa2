#pragma once

#include "platform/sys/module.h"

namespace sys {
class ErrorManager;
class IniManager;
}

namespace shell {

// The libraries of windows, keln2 to keln7. The main programs link keln1 alone and
// load these once their frame has been seen: loading and relocating them before
// the first paint cost the start about a third again of a bare window's.

// Loads the six in their order, once, and hands each the program's managers (its
// INIT). False after the message that says which could not be loaded.
bool startWindowLibraries(sys::ErrorManager* errors, sys::IniManager* ini);
// The KILL entries of the ones started.
void endWindowLibraries();

// An entry of library `library` ("keln6") by its plain name, the library loaded
// if it is not yet; null after the message that says why.
QFunctionPointer windowLibraryEntry(const char* library, const char* symbol);

template <typename Function>
Function* windowLibraryEntry(const char* library, const char* symbol)
{
    return reinterpret_cast<Function*>(windowLibraryEntry(library, symbol));
}

} // namespace shell

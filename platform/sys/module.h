#pragma once

#include <QString>
#include <QtGlobal>

namespace sys {

// Parts of the program that only some of its uses need live in modules of their
// own, with the libraries that only they need (the export's spreadsheet and zip
// writers, the socket a second start talks to): a start loads none of them, the
// first use loads the module once, and it stays. A module lies beside the
// programs in the build, and in the libraries folder (../lib) when installed.
//
// The function `symbol` of module `name`, or null with the reason in words a user
// can act on (the program's installation is incomplete).
QFunctionPointer moduleFunction(const char* name, const char* symbol, QString* reason = nullptr);

// moduleFunction() as the function's own type.
template <typename Function>
Function* moduleFunction(const char* name, const char* symbol, QString* reason = nullptr)
{
    return reinterpret_cast<Function*>(moduleFunction(name, symbol, reason));
}

} // namespace sys

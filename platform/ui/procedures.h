#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMdiArea;

namespace ui {

// Every exported procedure is known by its name, so that menus and panels can
// name all of them before every window exists.
using ProcedureFunction = void (*)();

void registerProcedure(const char* name, ProcedureFunction function);
bool isRegistered(const QString& name);
// Every procedure registered so far, by name in order (the libraries loaded first).
QStringList registeredProcedures();

// Where the procedures of libraries a program loads once it runs come from: a
// name not registered yet asks `loadLibraries` first (which loads them all, once),
// so that a window asked for before they are loaded still opens. None by default.
void setProcedureSource(std::function<void()> loadLibraries);

// Calls a procedure as one procedure calls another: modally, the request set
// beforehand in GLOBALREQUEST, the response left in GLOBALRESPONSE when it returns.
// A name that is not built yet says so (message 24) and answers cancelled.
void callProcedure(const QString& name);

// For the tests that watch every call of one procedure by another: told as the call
// begins (the caller's records in the buffers, the request set) and as it returns
// (the response set).
void setCallWatch(std::function<void(const QString& procedure, bool returning)> watch);

// Starts a procedure from the menu frame: its window opens as a child of the area,
// in a context of its own, and the call returns at once without blocking the frame.
void startProcedure(const QString& name, QMdiArea* area);

// Inside a procedure: the area its window is to open in (once), null when the
// procedure was called modally.
QMdiArea* takeMdiArea();

// Runs a window procedure: as an MDI child when started from the menu, modally
// otherwise.
template <class W, class... Arguments>
void run(Arguments&&... arguments)
{
    if (QMdiArea* area = takeMdiArea()) {
        auto* window = new W(std::forward<Arguments>(arguments)...);
        window->runInMdi(area);
        return;
    }
    W window(std::forward<Arguments>(arguments)...);
    window.runModal();
}

} // namespace ui

// Registers a procedure under its own name as the library loads.
#define KELN_PROCEDURE(Name)                                                                                  \
    namespace {                                                                                              \
    [[maybe_unused]] const bool registered_##Name = (ui::registerProcedure(#Name, &Name), true);             \
    }

// For the names that are not C++ names ("Partes:Ficha").
#define KELN_PROCEDURE_NAMED(Text, Function)                                                                  \
    namespace {                                                                                              \
    [[maybe_unused]] const bool registered_##Function = (ui::registerProcedure(Text, &Function), true);      \
    }

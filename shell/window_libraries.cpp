/*
 * Finds the window libraries' entries by name at run time, so that their INIT and KILL can be
 * called without linking to them. Starting and ending walk the same list in the same order, and
 * the shared `started` flag makes a second start, or an end without a complete start, do nothing.
 * Both look entries up through windowLibraryEntry, which tells the user the reason when one is not
 * found.
 */
#include "window_libraries.h"

#include "platform/sys/library_entries.h"
#include "platform/sys/message_port.h"

#include <QByteArray>

namespace shell {
namespace {

// In the order of their INIT entries, each after the libraries it links.
constexpr const char* kWindowLibraries[] = {"keln2", "keln3", "keln4", "keln5", "keln6", "keln7"};

bool started = false;

QByteArray moduleName(const char* library)
{
    return QByteArrayLiteral(DALMORA_LIBRARY_PREFIX) + library;
}

// "keln2" with "INIT" gives "KELN2_INIT".
QByteArray entryName(const char* library, const char* entry)
{
    return QByteArray(library).toUpper() + '_' + entry;
}

} // namespace

QFunctionPointer windowLibraryEntry(const char* library, const char* symbol)
{
    QString reason;
    const QFunctionPointer entry = sys::moduleFunction(moduleName(library).constData(), symbol, &reason);
    if (!entry)
        sys::notify(reason, QStringLiteral("Dalmora"), sys::Icon::Exclamation);
    return entry;
}

bool startWindowLibraries(sys::ErrorManager* errors, sys::IniManager* ini)
{
    if (started)
        return true;
    for (const char* library : kWindowLibraries) {
        auto* init = windowLibraryEntry<sys::LibraryInit>(library, entryName(library, "INIT").constData());
        if (!init)
            return false;
        init(errors, ini);
    }
    // Reached only when every INIT has been found and called.
    started = true;
    return true;
}

void endWindowLibraries()
{
    if (!started)
        return;
    for (const char* library : kWindowLibraries) {
        if (auto* kill = windowLibraryEntry<sys::LibraryKill>(library, entryName(library, "KILL").constData()))
            kill();
    }
    started = false;
}

} // namespace shell

#pragma once

#include "platform/sys/library_frame.h"

// Declares a library's two entries and its frame: INIT hands the library the
// program's managers (a null argument leaves that one alone), KILL does nothing.
// A program that loads the library once it is running (sys::moduleFunction)
// reaches the same two entries by their plain names: KELN2_INIT and KELN2_KILL.
#define KELN_DECLARE_LIBRARY(NS)                                   \
    namespace NS {                                                 \
    void INIT(sys::ErrorManager* errors, sys::IniManager* ini);   \
    void KILL();                                                   \
    sys::LibraryFrame& frame();                                    \
    }

// The types of a library's two plain entries.
namespace sys {
using LibraryInit = void(ErrorManager* errors, IniManager* ini);
using LibraryKill = void();
}

#define KELN_DEFINE_LIBRARY(NS, INI_FILE)                          \
    namespace NS {                                                 \
    sys::LibraryFrame& frame()                                     \
    {                                                              \
        static sys::LibraryFrame f(QStringLiteral(INI_FILE));     \
        return f;                                                  \
    }                                                              \
    namespace {                                                    \
    /* built when the library loads, as every library does */      \
    [[maybe_unused]] sys::LibraryFrame& loaded = frame();          \
    }                                                              \
    void INIT(sys::ErrorManager* errors, sys::IniManager* ini)     \
    {                                                              \
        frame().init(errors, ini);                                 \
    }                                                              \
    void KILL() {}                                                 \
    }                                                              \
    extern "C" Q_DECL_EXPORT void NS##_INIT(sys::ErrorManager* errors, sys::IniManager* ini) \
    {                                                              \
        NS::INIT(errors, ini);                                     \
    }                                                              \
    extern "C" Q_DECL_EXPORT void NS##_KILL()                      \
    {                                                              \
        NS::KILL();                                                \
    }

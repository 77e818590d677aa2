#pragma once

#include "platform/sys/library_frame.h"

// Declares a library's two entries and its frame: INIT hands the library the
// program's managers (a null argument leaves that one alone), KILL does nothing.
#define KELN_DECLARE_LIBRARY(NS)                                   \
    namespace NS {                                                 \
    void INIT(sys::ErrorManager* errors, sys::IniManager* ini);   \
    void KILL();                                                   \
    sys::LibraryFrame& frame();                                    \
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
    }

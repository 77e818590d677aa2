// A library of windows that is not the one the program was built with, in two
// kinds, each with this build's stamp: one whose entry calls a function the program
// does not have (a library of another version), and one without its entry.
#include <QtGlobal>

#if defined(DALMORA_LACKING_FUNCTION)
extern "C" void KELN_FUNCTION_THE_PROGRAM_LACKS();

extern "C" Q_DECL_EXPORT void KELN6_INIT(void*, void*)
{
    KELN_FUNCTION_THE_PROGRAM_LACKS();
}
#endif

extern "C" Q_DECL_EXPORT void KELN6_KILL() {}

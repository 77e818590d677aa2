/*
 * Keeps two pointers to the managers in force, which start at the library's own, are redirected
 * one by one by init() and turned back by reset().
 */
#include "library_frame.h"

namespace sys {

LibraryFrame::LibraryFrame(const QString& iniFileName)
    : ownIni_(iniFileName), errorsInForce_(&ownErrors_), iniInForce_(&ownIni_)
{
    fuzzy_.setIgnoreCase(true);
    fuzzy_.setWholeWordsOnly(false);
}

void LibraryFrame::init(ErrorManager* errors, IniManager* ini)
{
    if (errors)
        errorsInForce_ = errors;
    if (ini)
        iniInForce_ = ini;
}

void LibraryFrame::reset()
{
    errorsInForce_ = &ownErrors_;
    iniInForce_ = &ownIni_;
}

} // namespace sys

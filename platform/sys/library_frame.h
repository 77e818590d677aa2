#pragma once

#include "error_manager.h"
#include "fuzzy_matcher.h"
#include "ini_manager.h"

namespace sys {

// What every shared library of the system builds when it is loaded: an error
// manager, an INI manager on its own file and a fuzzy matcher of its own. Its INIT
// entry may hand it the program's managers, which are then the ones in force.
class LibraryFrame {
public:
    explicit LibraryFrame(const QString& iniFileName);

    // A null argument leaves that manager as it is.
    void init(ErrorManager* errors, IniManager* ini);

    ErrorManager& errors() const { return *errorsInForce_; }
    IniManager& ini() const { return *iniInForce_; }
    FuzzyMatcher& fuzzy() { return fuzzy_; }

    ErrorManager& ownErrors() { return ownErrors_; }
    IniManager& ownIni() { return ownIni_; }

    // Back to the library's own managers, as after loading.
    void reset();

private:
    ErrorManager ownErrors_;
    IniManager ownIni_;
    FuzzyMatcher fuzzy_;
    ErrorManager* errorsInForce_;
    IniManager* iniInForce_;
};

} // namespace sys

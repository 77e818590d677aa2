#pragma once

#include <initializer_list>
#include <vector>

namespace db {

class Field;

// A value an OK writes that the user does not type there: taken from another
// record (a place's name, a position's name, the pool's licence, the boat's
// reading) or worked out from other fields (a distance run, the fuel used). Each is
// named where it is computed, with the fields it follows (the controls it comes
// from): it is written only when one of them changed in that window, never afresh
// on every OK. The list is what a check of the forms reads to tell a column an OK
// worked out from one it wrote unasked.
struct Derivation {
    const Field* written = nullptr;
    std::vector<const Field*> follows;
    const char* what = "";
};

// Names a derivation as the library that computes it loads (a file-scope constant
// beside the computation), or as a form that computes it is built: named again, it
// is kept once. Answers true.
bool derives(const Field& written, std::initializer_list<const Field*> follows, const char* what);

// Every derivation named so far, in the order named.
const std::vector<Derivation>& derivations();

} // namespace db

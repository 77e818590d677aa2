#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace db {

class Field;

// A value an OK writes that the user does not type there: taken from another
// record (a place's name, a position's name, the pool's licence, the boat's
// reading) or worked out from other fields (a distance run, the fuel used). Each is
// declared for the forms whose OK computes it (by their procedures' names), with the
// fields it follows (the controls it comes from): it is written only when one of
// them changed in that window, never afresh on every OK. The declarations are what
// a check of the forms reads, form by form, to tell a column an OK worked out from
// one it wrote unasked: a form that starts copying into a column is not excused
// because another form declares a copy into it.
struct Derivation {
    QString form;   // the procedure of the form whose OK computes it; empty: named for none
    const Field* written = nullptr;
    std::vector<const Field*> follows;
    const char* what = "";
};

// What a rule shared by several forms computes (the boat's readings carried to its
// engines, a leg's entries kept in step with it), named once beside the rule; each
// form whose OK runs the rule declares the set as its own (derivesIn).
class Derivations {
public:
    Derivations& derives(const Field& written, std::initializer_list<const Field*> follows, const char* what);
    Derivations& derives(const Field& written, std::vector<const Field*> follows, const char* what);
    Derivations& take(const Derivations& other);
    const std::vector<Derivation>& all() const { return all_; }

private:
    std::vector<Derivation> all_;
};

// The OK of each of the forms `forms` computes the derivation: named where it is
// computed, as its library loads (a file-scope constant) or as the form is built.
// Named again, it is kept once. Answers true.
bool derives(std::initializer_list<const char*> forms, const Field& written, std::initializer_list<const Field*> follows,
             const char* what);
bool derives(const QString& form, const Field& written, std::vector<const Field*> follows, const char* what);
// The OK of each of the forms `forms` computes every derivation of `set`.
bool derivesIn(std::initializer_list<const char*> forms, const Derivations& set);

// A derivation named for no form, as an older declaration names it: it excuses no
// form's write, and the check of the forms names it until the forms that compute
// it are declared.
bool derives(const Field& written, std::initializer_list<const Field*> follows, const char* what);

// Every derivation named so far, in the order named, one per form.
const std::vector<Derivation>& derivations();
// Those of the form `form`.
std::vector<Derivation> derivationsOf(const QString& form);

} // namespace db

/*
 * Keeps one process-wide list of which fields a form's OK computes and which fields they follow.
 * The free functions add to it through name(), which drops repeats. A Derivations set is a private
 * list that reaches the process list when derivesIn() copies it in for the forms it is given.
 */
#include "derived_values.h"

namespace db {
namespace {

std::vector<Derivation>& named()
{
    // Built on first use, so file-scope constants in other sources can declare before this file's
    // own statics would exist.
    static std::vector<Derivation> all;
    return all;
}

void name(const QString& form, const Field& written, std::vector<const Field*> follows, const char* what)
{
    // Fields are compared by address and `follows` in its order; `what` is not compared, so a
    // repeat keeps the first wording.
    for (const Derivation& d : named())
        if (d.form == form && d.written == &written && d.follows == follows)
            return;
    named().push_back({form, &written, std::move(follows), what});
}

} // namespace

Derivations& Derivations::derives(const Field& written, std::initializer_list<const Field*> follows, const char* what)
{
    return derives(written, std::vector<const Field*>(follows), what);
}

Derivations& Derivations::derives(const Field& written, std::vector<const Field*> follows, const char* what)
{
    all_.push_back({QString(), &written, std::move(follows), what});
    return *this;
}

Derivations& Derivations::take(const Derivations& other)
{
    all_.insert(all_.end(), other.all_.begin(), other.all_.end());
    return *this;
}

bool derives(std::initializer_list<const char*> forms, const Field& written, std::initializer_list<const Field*> follows,
             const char* what)
{
    for (const char* form : forms)
        name(QString::fromLatin1(form), written, follows, what);
    return true;
}

bool derives(const QString& form, const Field& written, std::vector<const Field*> follows, const char* what)
{
    name(form, written, std::move(follows), what);
    return true;
}

bool derivesIn(std::initializer_list<const char*> forms, const Derivations& set)
{
    // Entries are copied, so derivations added to the set later do not reach these forms.
    for (const char* form : forms)
        for (const Derivation& d : set.all())
            name(QString::fromLatin1(form), *d.written, d.follows, d.what);
    return true;
}

bool derives(const Field& written, std::initializer_list<const Field*> follows, const char* what)
{
    name(QString(), written, follows, what);
    return true;
}

const std::vector<Derivation>& derivations()
{
    return named();
}

std::vector<Derivation> derivationsOf(const QString& form)
{
    std::vector<Derivation> of;
    for (const Derivation& d : named())
        if (d.form == form)
            of.push_back(d);
    return of;
}

} // namespace db

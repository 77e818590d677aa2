#include "derived_values.h"

namespace db {
namespace {

std::vector<Derivation>& named()
{
    static std::vector<Derivation> all;
    return all;
}

} // namespace

bool derives(const Field& written, std::initializer_list<const Field*> follows, const char* what)
{
    std::vector<const Field*> sources(follows);
    for (const Derivation& d : named())
        if (d.written == &written && d.follows == sources)
            return true;
    named().push_back({&written, std::move(sources), what});
    return true;
}

const std::vector<Derivation>& derivations()
{
    return named();
}

} // namespace db

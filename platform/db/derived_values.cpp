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
    named().push_back({&written, std::vector<const Field*>(follows), what});
    return true;
}

const std::vector<Derivation>& derivations()
{
    return named();
}

} // namespace db

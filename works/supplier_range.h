#pragma once

#include "platform/db/collation.h"

// The suppliers a works browse or listing asks for: the works without a supplier
// when none is given; otherwise every supplier whose name begins with what was
// given, letter case and accents not counting ("jos" finds "José Pérez" and
// "JOSEFA SRL"; a picked supplier's whole name finds the longer names that begin
// with it). A name going on with accented letters, ñ or lower case is never left
// out, as a fixed upper bound such as "zz" would.
namespace works {

inline db::TextRange supplierRange(const QString& beginning)
{
    if (beginning.trimmed().isEmpty())
        return {};
    return db::beginningRange(beginning);
}

} // namespace works

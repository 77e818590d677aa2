/*
 * Runs the caller's `alongside` and then the work's own write within one writeTogether, so that a
 * refusal by either undoes both.
 */
#include "work_save.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"

namespace works {
namespace {

bool writeWork(bool isNew, const db::Record& asRead, const db::VersionRead& read)
{
    if (isNew)
        return Access::TRABAJOS.Insert() == sys::Benign;
    if (TRABAJOS.save() == asRead)
        return true;   // nothing differs: nothing to write
    return Relate::TRABAJOS.Update(read, true) == sys::Benign;
}

} // namespace

bool writeWorkWith(bool isNew, const db::Record& asRead, const db::VersionRead& read,
                   const std::function<bool()>& alongside)
{
    // `alongside` goes first; when it answers false, writeWork is not reached.
    return db::writeTogether({&Access::TRABAJOS},
                             [&] { return (!alongside || alongside()) && writeWork(isNew, asRead, read); });
}

} // namespace works

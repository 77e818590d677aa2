#include "work_save.h"

#include "data/dictionary.h"
#include "platform/db/one_transaction.h"

namespace works {
namespace {

bool writeWork(bool isNew, const db::Record& asRead)
{
    if (isNew)
        return Access::TRABAJOS.Insert() == sys::Benign;
    if (TRABAJOS.save() == asRead)
        return true;   // nothing differs: nothing to write
    return Relate::TRABAJOS.Update(true) == sys::Benign;
}

} // namespace

bool writeWorkWith(bool isNew, const db::Record& asRead, const std::function<bool()>& alongside)
{
    const db::FileManager::WriteState before = Access::TRABAJOS.writeState();
    bool written = false;
    if (db::inOneTransaction(Access::TRABAJOS, [&] {
            written = (!alongside || alongside()) && writeWork(isNew, asRead);
            return written;
        }))
        return true;
    // A refused change has read the work again as stored now; otherwise the work is
    // where it was (a new one still pre-added).
    if (written || isNew)
        Access::TRABAJOS.restoreWriteState(before);
    return false;
}

} // namespace works

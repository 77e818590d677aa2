#include "work_save.h"

#include "data/dictionary.h"
#include "platform/db/store.h"
#include "platform/sys/error_manager.h"

namespace works {
namespace {

void raiseAboutWorks(int message)
{
    sys::ErrorManager& e = Access::TRABAJOS.errors();
    e.setFile(Access::TRABAJOS.GetName());
    e.setErrorText(db::Store::instance().lastError());
    e.raise(message);
}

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
    db::Transaction t;
    if (!t.started()) {
        raiseAboutWorks(21);
        return false;
    }
    const bool written = (!alongside || alongside()) && writeWork(isNew, asRead);
    if (written && t.commit())
        return true;
    if (written)
        raiseAboutWorks(25);   // the commit failed: nothing of it holds
    else
        t.rollback();
    // A refused change has read the work again as stored now; otherwise the work is
    // where it was (a new one still pre-added).
    if (written || isNew)
        Access::TRABAJOS.restoreWriteState(before);
    return false;
}

} // namespace works

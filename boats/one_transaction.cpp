/*
 * Brackets a caller's writes in one store transaction and itself raises a failed start or commit,
 * with the store's last error as the text.
 */
#include "one_transaction.h"

#include "platform/db/file_manager.h"
#include "platform/db/store.h"
#include "platform/sys/error_manager.h"

namespace boats {
namespace {

void raiseAbout(db::FileManager& table, int message)
{
    sys::ErrorManager& e = table.errors();
    e.setFile(table.GetName());
    e.setErrorText(db::Store::instance().lastError());
    e.raise(message);
}

} // namespace

bool inOneTransaction(db::FileManager& reporter, const std::function<bool()>& writes)
{
    db::Transaction t;
    if (!t.started()) {
        raiseAbout(reporter, 21);
        return false;
    }
    if (!writes()) {
        // Nothing is raised here: the refusal behind a false `writes` has already been said, and a
        // second message would repeat it.
        t.rollback();
        return false;
    }
    if (t.commit())
        return true;
    raiseAbout(reporter, 25);   // the commit failed: nothing of it holds
    return false;
}

} // namespace boats

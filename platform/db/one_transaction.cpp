#include "one_transaction.h"

#include "file_manager.h"
#include "store.h"

#include "platform/sys/error_manager.h"

namespace db {

void reportStoreFailure(FileManager& reporter, int message)
{
    sys::ErrorManager& e = reporter.errors();
    e.setFile(reporter.GetName());
    e.setErrorText(Store::instance().lastError());
    e.raise(message);
}

bool inOneTransaction(FileManager& reporter, const std::function<bool()>& writes)
{
    Transaction t;
    if (!t.started()) {
        reportStoreFailure(reporter, 21);
        return false;
    }
    if (!writes()) {
        t.rollback();
        return false;
    }
    if (t.commit())
        return true;
    reportStoreFailure(reporter, 25);   // the commit failed: nothing of it holds
    return false;
}

} // namespace db

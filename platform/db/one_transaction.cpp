#include "one_transaction.h"

#include "file_manager.h"
#include "store.h"

#include "platform/sys/error_manager.h"

#include <QVarLengthArray>

namespace db {
namespace {

bool writePuttingBack(std::initializer_list<FileManager*> touched, const std::function<bool()>& writes, bool fromForm)
{
    Q_ASSERT(touched.size() > 0);
    struct AsBefore {
        FileManager* access;
        FileManager::WriteState state;
        quint64 changedElsewhere;
    };
    QVarLengthArray<AsBefore, 8> before;
    for (FileManager* access : touched)
        before.append({access, access->writeState(), access->refusedAsChangedElsewhere()});
    if (inOneTransaction(*before.front().access, writes))
        return true;
    for (const AsBefore& b : before) {
        const bool formRecordReadAgain =
            fromForm && &b == &before.front() && b.access->refusedAsChangedElsewhere() != b.changedElsewhere;
        if (!formRecordReadAgain)
            b.access->restoreWriteState(b.state);
    }
    return false;
}

} // namespace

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

bool writeTogether(std::initializer_list<FileManager*> touched, const std::function<bool()>& writes)
{
    return writePuttingBack(touched, writes, false);
}

bool writeTogetherFromForm(std::initializer_list<FileManager*> touched, const std::function<bool()>& writes)
{
    return writePuttingBack(touched, writes, true);
}

} // namespace db

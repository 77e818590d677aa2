/*
 * Runs a named pick list through the shared request and response globals, at most twice.
 */
#include "pick_list.h"

#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

namespace works {

std::optional<qint32> pickId(const QString& pickList, db::IntegerField& pickedId, qint32 current,
                             const std::function<bool(qint32)>& exists)
{
    std::optional<qint32> picked;
    qint32 id = current;
    for (int round = 0; round < 2; ++round) {
        pickedId.set(id);
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(pickList);
        if (GLOBALRESPONSE == sys::RequestCompleted) {
            id = qint32(pickedId.get());
            picked = id;
        }
        // Id 0 ends the loop without asking `exists`; a missing id, picked or merely current,
        // opens the list again.
        if (id == 0 || exists(id))
            break;
    }
    return picked;
}

} // namespace works

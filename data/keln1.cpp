#include "keln1.h"

#include "globals.h"

#include "platform/db/file_manager.h"
#include "platform/db/table.h"

KELN_DEFINE_LIBRARY(KELN1, "keln1.INI")

namespace KELN1 {

namespace {
// The access objects report through keln1's own error manager from the moment the
// library is loaded, whatever INIT is handed later.
[[maybe_unused]] const bool bound = (db::setDefaultErrors(&frame().ownErrors()), true);
} // namespace

// Every global and buffer is constructed blank as the library loads; this puts
// them back so, for a test or a restart of the data.
void clearGlobalsAndBuffers()
{
    GLO::clearAll();
    for (db::Table* t : db::Table::all())
        t->clear();
    sys::clearRequests();
}

} // namespace KELN1

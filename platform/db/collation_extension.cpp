// The sort order of the program's keys as a loadable SQLite extension, so that the
// standard sqlite3 shell can read and check a data folder's database:
//   sqlite3 -cmd ".load /path/to/kelncollation" dalmora.db "PRAGMA integrity_check"
#include "collation.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" Q_DECL_EXPORT int sqlite3_kelncollation_init(sqlite3* db, char** error, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    if (db::registerCollation(db))
        return SQLITE_OK;
    *error = sqlite3_mprintf("the collation %s cannot be registered", db::kCollation);
    return SQLITE_ERROR;
}

#include "refused_reads.h"

#include "platform/db/store.h"

#include <QTest>
#include <sqlite3.h>

namespace test {
namespace {

int refuseReadsOf(void* refused, int action, const char* table, const char* column, const char*, const char*)
{
    const auto& r = *static_cast<const RefusedReads::Refused*>(refused);
    if (action != SQLITE_READ || !table || qstricmp(table, r.table.constData()) != 0)
        return SQLITE_OK;
    if (!r.column.isEmpty() && (!column || qstricmp(column, r.column.constData()) != 0))
        return SQLITE_OK;
    return SQLITE_DENY;
}

} // namespace

RefusedReads::RefusedReads(const QString& table, const QString& column) : refused_{table.toUtf8(), column.toUtf8()}
{
    db::Store& store = db::Store::instance();
    if (!store.isOpen())
        QVERIFY(store.open() != db::Store::OpenResult::CannotOpen);
    // SQLite makes every statement again at its next step, asking about each read
    sqlite3_set_authorizer(store.handle(), &refuseReadsOf, &refused_);
}

RefusedReads::~RefusedReads()
{
    if (sqlite3* handle = db::Store::instance().handle())
        sqlite3_set_authorizer(handle, nullptr, nullptr);
    // a statement first made while reads were refused is made again on its next use
    db::Store::instance().close();
}

} // namespace test

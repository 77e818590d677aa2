/*
 * Registers search indexes in one list and finds those of a table by its address.
 */
#include "search_index.h"

#include <deque>

namespace db {
namespace {
std::deque<SearchIndex>& declaredIndexes()
{
    // Made on first use, so static initialisers may declare; a deque's push_back leaves earlier
    // pointers valid.
    static std::deque<SearchIndex> all;
    return all;
}
} // namespace

void declareSearchIndex(Table& table, const char* name, std::initializer_list<Field*> fields)
{
    declaredIndexes().push_back(SearchIndex{&table, QString::fromLatin1(name), QList<Field*>(fields)});
}

QList<const SearchIndex*> searchIndexesOf(const Table& table)
{
    QList<const SearchIndex*> out;
    for (const SearchIndex& index : declaredIndexes())
        if (index.table == &table)
            out.append(&index);
    return out;
}

} // namespace db

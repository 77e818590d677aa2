#include "relation.h"

#include "table.h"

namespace db {
namespace {
QList<Relation>& registry()
{
    static QList<Relation> all;
    return all;
}
} // namespace

void declareRelation(Table& parent, Table& child, Key& childKey, Rule onUpdate, Rule onDelete,
                     std::initializer_list<LinkPair> links)
{
    registry().append(Relation{&parent, &child, &childKey, onUpdate, onDelete, QList<LinkPair>(links)});
}

const QList<Relation>& relations()
{
    return registry();
}

QList<const Relation*> relationsOf(const Table& parent)
{
    QList<const Relation*> out;
    for (const Relation& r : registry())
        if (r.parent == &parent)
            out.append(&r);
    return out;
}

QList<Table*> parentsOf(const Table& child)
{
    QList<Table*> out;
    for (const Relation& r : registry())
        if (r.child == &child && !out.contains(r.parent))
            out.append(r.parent);
    return out;
}

} // namespace db

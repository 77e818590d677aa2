#include "relation.h"

#include "table.h"

#include <QHash>

namespace db {
namespace {
QList<Relation>& declaredRelations()
{
    static QList<Relation> all;
    return all;
}

QList<Unrelated>& declaredUnrelated()
{
    static QList<Unrelated> all;
    return all;
}
} // namespace

void declareUnrelated(std::initializer_list<Field*> fields, const char* why)
{
    for (Field* f : fields)
        declaredUnrelated().append(Unrelated{f, why});
}

const QList<Unrelated>& unrelatedFields()
{
    return declaredUnrelated();
}

void declareRelation(Table& parent, Table& child, Key& childKey, Rule onUpdate, Rule onDelete,
                     std::initializer_list<LinkPair> links)
{
    declaredRelations().append(Relation{&parent, &child, &childKey, onUpdate, onDelete, QList<LinkPair>(links)});
}

const QList<Relation>& relations()
{
    return declaredRelations();
}

QList<const Relation*> relationsOf(const Table& parent)
{
    // Asked for every record a cascade reaches: kept per table once the
    // declarations are all made.
    static QHash<const Table*, QList<const Relation*>> byParent;
    static qsizetype declared = -1;
    if (declared != declaredRelations().size()) {
        byParent.clear();
        declared = declaredRelations().size();
    }
    const auto it = byParent.constFind(&parent);
    if (it != byParent.constEnd())
        return *it;
    QList<const Relation*> out;
    for (const Relation& r : declaredRelations())
        if (r.parent == &parent)
            out.append(&r);
    byParent.insert(&parent, out);
    return out;
}

QList<Table*> parentsOf(const Table& child)
{
    QList<Table*> out;
    for (const Relation& r : declaredRelations())
        if (r.child == &child && !out.contains(r.parent))
            out.append(r.parent);
    return out;
}

} // namespace db

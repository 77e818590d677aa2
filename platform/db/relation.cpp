#include "relation.h"

#include "table.h"

#include <QHash>
#include <QMutex>
#include <utility>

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
QList<std::pair<const Table*, const Table*>>& standingAlone()
{
    static QList<std::pair<const Table*, const Table*>> all;
    return all;
}
} // namespace

void declareChildrenStandAlone(Table& parent, Table& child, const char*)
{
    standingAlone().append(std::pair<const Table*, const Table*>(&parent, &child));
}

bool childrenStandAlone(const Relation& r)
{
    return r.links.size() > 1 && standingAlone().contains(std::pair<const Table*, const Table*>{r.parent, r.child});
}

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
    // declarations are all made. The readings of a copy's question ask it from
    // threads of their own at once.
    static QMutex keeping;
    const QMutexLocker locked(&keeping);
    static QHash<const Table*, QList<const Relation*>> byParent;
    static qsizetype declared = -1;
    if (declared != declaredRelations().size()) {
        byParent.clear();
        declared = declaredRelations().size();
    }
    const auto it = byParent.constFind(&parent);
    if (it != byParent.constEnd())
        return *it;
    // An alias is a second buffer over its base's records: a record deleted or
    // changed through it is the base's, and goes, refuses and carries its links as
    // the base's relations say, before those declared on the alias itself.
    QList<const Relation*> out;
    for (const Table* owner : {static_cast<const Table*>(parent.aliasOf()), &parent}) {
        if (!owner)
            continue;
        for (const Relation& r : declaredRelations())
            if (r.parent == owner)
                out.append(&r);
    }
    byParent.insert(&parent, out);
    return out;
}

QList<Table*> parentsOf(const Table& child)
{
    QList<Table*> out;
    for (const Table* owner : {static_cast<const Table*>(child.aliasOf()), &child}) {
        if (!owner)
            continue;
        for (const Relation& r : declaredRelations())
            if (r.child == owner && !out.contains(r.parent))
                out.append(r.parent);
    }
    return out;
}

} // namespace db

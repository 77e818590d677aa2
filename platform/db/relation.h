#pragma once

#include <QList>
#include <initializer_list>

namespace db {

class Field;
class Key;
class Table;

// What happens to the children when a parent's linking fields change or the parent
// is deleted.
enum class Rule { None = 0, Clear = 1, Restrict = 2, Cascade = 3 };

// One pair of a relation's linking fields: the parent's value and the child's field
// that holds it. A value the parent holds through another of its links is read
// there: `parent` is then a field of another table, of the record that the parent's
// own field `through` names along `throughKey` (a province's country, held by the
// suppliers by its name beside the province's). A link by name is declared whole
// so: a name alone names every record that has it.
struct LinkPair {
    Field* parent;
    Field* child;
    Field* through = nullptr;
    Key* throughKey = nullptr;
};

// The parent's own field of a link: the one whose change carries it (its `through`
// field where it has one).
inline Field* ownField(const LinkPair& link)
{
    return link.through ? link.through : link.parent;
}

// A relation from a parent to the table that depends on it: the children are the
// records whose linking fields equal the parent's, found along the child key.
struct Relation {
    Table* parent;
    Table* child;
    Key* childKey;
    Rule onUpdate;
    Rule onDelete;
    QList<LinkPair> links;
};

// Declares a relation; a parent's relations apply in the order they are declared.
// Only addresses are kept, so declarations may run before the tables they name
// are constructed.
void declareRelation(Table& parent, Table& child, Key& childKey, Rule onUpdate, Rule onDelete,
                     std::initializer_list<LinkPair> links);

// Every relation, in declared order.
const QList<Relation>& relations();
// The relations a table is the parent of, in order: the one place every rule is
// looked up. An alias has its base's, then its own: its records are the base's.
// Their linking fields are the base's; an alias's record has its fields at the same
// places (cellIndex).
QList<const Relation*> relationsOf(const Table& parent);
// The tables a table is the child of (without rules: opening a child opens them
// too), an alias's base's included.
QList<Table*> parentsOf(const Table& child);

// A relation of several linking fields whose children need not have a parent: a
// logbook entry stands at a leg's departure or at any other moment of the voyage.
// Its children's fields then name their records each by a relation of its own;
// the children of any other relation always have their parent.
void declareChildrenStandAlone(Table& parent, Table& child, const char* why);
bool childrenStandAlone(const Relation& relation);

// A number field (whole or decimal) that is not the link of a relation, and why it
// needs none: it holds no record's code (a date, an amount, a meter reading), or the
// records that hold the code are kept right another way. Every number field of the
// dictionary is its table's own code, a relation's link with a delete rule, or
// declared here.
struct Unrelated {
    Field* field;
    const char* why;
};
void declareUnrelated(std::initializer_list<Field*> fields, const char* why);
const QList<Unrelated>& unrelatedFields();

} // namespace db

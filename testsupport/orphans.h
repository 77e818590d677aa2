#pragma once

#include "field_links.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Which stored records name a record that is not there: read from the rows
// themselves, along the links the fields make (field_links.h), never from the
// relations the program declares. The oracle of the checks that no delete leaves an
// orphan and that no save makes one.
//
// A record that names another by one field (a code, a name) names one that is
// there, always: 0 or blank names nothing. One that names a record by its name and
// that record's parent by its own (a crew member's province in its country) names
// it while its name is not blank. One that names a record by several fields of
// other kinds (a leg's key: its voyage, departure date, time and place) is held to
// it only once it has named it: a logbook entry stands at any moment of its voyage.
namespace test::orphans {

// The links of the fields, found once, by the table they name. A data folder must
// be open (a test::Fixture).
const QList<FieldLink>& links();

// The table of the program a link's table is.
db::Table& tableOf(const db::Table* t);
// The SQL condition that a child's field `c.<field>` names something.
QString names(const db::Field& f);
// The condition that a child row `c` names a record through the link: its name
// where it has one, any of its fields otherwise.
QString namesThrough(const FieldLink& link);
// The parent's rows `p` (with the records their own fields name) and the
// conditions that they are the ones a child `c` names: "FROM … WHERE …".
QString parentsNamed(const FieldLink& link);
// The rows of a link's children that name a parent, whose parent is there
// (`present`) or not, and that meet `besides` too.
QSet<qint64> childRows(const FieldLink& link, bool present, const QString& besides = QStringLiteral("1"));
// Whether every child of a link that names something has its parent, whatever it
// named before.
bool heldFromTheStart(const FieldLink& link);

// What names what at a moment, and the records that name nothing since.
class Named {
public:
    // Takes what names what now.
    Named();
    // Each record that names nothing now and should name something, as
    // "TRIPULANTES(PAIS) -> PAISES(NOMBRE) [nombre] row 7".
    QStringList orphans() const;
    // Of each link (in the order of links()), the children that named a parent then.
    const QList<QSet<qint64>>& withParent() const { return withParent_; }

private:
    QList<QSet<qint64>> withParent_;
};

} // namespace test::orphans

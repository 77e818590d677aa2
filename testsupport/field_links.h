#pragma once

#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QList>
#include <QString>
#include <QStringList>

// The links the dictionary's fields make, found from the fields themselves and not
// from the relations the program declares: the oracle of the checks that every link
// is declared, and that no delete leaves a record naming one that is not there.
//
// A field holds another table's code or name when:
// - a number field, not its table's own code nor declared unrelated with its reason,
//   is named as another table's own code ("CODIDPROVIN"), or a form looks it up in
//   another table, or a rule holds it to a record of another table, or it is one
//   of the few whose names do not say their table (kNamesThatDoNotSay in the
//   source, taken from the tables' descriptions);
// - a group of fields is named as all the fields of another table's key of several
//   fields (a leg's voyage, departure place, date and time): the group names that
//   record;
// - a text field is looked up by a form in another table by a text, or is named as
//   another table ("PROVEEDOR") or one of its records ("PROVINCIA", "PAIS"): it
//   holds that table's name, the field its records are known by;
// - a record that names a record by its name and that record's parent by its name
//   (a supplier's province and country) names it by both: the whole link.
// Found so, nothing of what a relation says is taken for granted; what the oracle
// cannot find (a number of no table it can name) is given as a problem.
namespace test {

struct FieldLink {
    struct Pair {
        const db::Field* child;
        const db::Field* parent;    // of the table named, or of the record its `through` names
        const db::Field* through = nullptr;   // the named table's field that names that record
        const db::Field* throughCode = nullptr;
        bool operator==(const Pair&) const = default;
    };
    const db::Table* child = nullptr;
    const db::Table* parent = nullptr;
    QList<Pair> pairs;
    QString foundBy;   // "nombre", "búsqueda", "regla", "lista", "clave", "nombre y padre"

    bool byText() const;
    // "PROVEEDOR(PAIS,PROVINCIA) -> PROVINCIAS(PAISES.NOMBRE,NOMBRE)"
    QString describe() const;
};

struct FieldLinks {
    QList<FieldLink> links;
    QStringList unknown;   // numbers the oracle finds no table of
};

// Whether a field holds a number, whole or decimal.
bool isNumber(const db::Field* f);
// The field the record stores: an alias's field is its base's at the same place.
const db::Field* stored(const db::Field* f);

// A form that looks a record up by its name: the form's procedure, the field the
// form keeps the name in and the register's field it is looked up by (as stored:
// an alias's field is its base's).
struct NameLookup {
    QString form;
    const db::Field* value = nullptr;
    const db::Field* name = nullptr;
    bool operator==(const NameLookup&) const = default;
};

// Every lookup by a name of every form the procedures make, made as in fieldLinks.
QList<NameLookup> nameLookups();

// Every link of every table of the system's dictionary (aliases are their base's).
// The forms are made by their procedures under a probe, so a data folder must be
// open (a test::Fixture).
FieldLinks fieldLinks();

} // namespace test

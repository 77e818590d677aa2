#include "field_links.h"

#include "platform/db/delete_plan.h"
#include "platform/db/field_rule.h"
#include "platform/db/key.h"
#include "platform/db/relation.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace test {
namespace {

// Numbers whose names do not say the table whose code they hold, as the tables'
// descriptions give it ("TABLE:FIELD" of the child, then of the code it holds).
const QList<std::pair<const char*, const char*>> kNamesThatDoNotSay = {
    {"BAR:TIPO", "TIP:CODINTERNO"},
    {"BAR:LUGAMARRA", "LUG:CODINTLUG"},
    {"GSA:TIPOGASTO", "CEN:TIPO"},
    {"STK:TIPOGASTO", "CEN:TIPO"},
    {"OBL:TIPO", "CEN:TIPO"},
    {"LGM:CODIDENTVIAJE", "LUG:CODINTLUG"},
    {"VIA:CODLUGPARTIDA", "LUG:CODINTLUG"},
    {"VIA:CODLUGDESTINO", "LUG:CODINTLUG"},
    {"VDT:CODLUGAR", "LUG:CODINTLUG"},
    {"VFT:CODLUGAR", "LUG:CODINTLUG"},
    {"CDT:CODLUGARDESDE", "LUG:CODINTLUG"},
    {"CDT:CODLUGARHASTA", "LUG:CODINTLUG"},
    {"DRT:CODLUGA", "LUG:CODINTLUG"},
    // a stored route's, whose code is named as a chart's too
    {"DRT:NROREGISTRO", "CDT:NROREGISTRO"},
    {"IMD:NROREGISTRO", "CDT:NROREGISTRO"},
};

// The keys of several fields that name a record in the other tables that repeat
// them, as the tables' descriptions give them: a leg (its voyage, departure date,
// time and place) and a logbook entry (its voyage, date, time and place).
const QStringList kKeysRepeated = {"VIA:PORVIAJE", "VDT:PORVIAJE"};

bool isSystemTable(const db::Table& t)
{
    return !t.label().startsWith(QLatin1String("TD"));
}

QList<const db::Table*> baseTables()
{
    QList<const db::Table*> out;
    for (const db::Table* t : db::Table::all())
        if (isSystemTable(*t) && !t->isAlias() && !t->isTextFile())
            out << t;
    return out;
}

// A table's own code: its single-component primary or auto-numbered key's field.
const db::Field* ownCode(const db::Table& t)
{
    for (const db::Key* k : t.keys())
        if ((k->isPrimary() || k->isAutoNumbered()) && k->components().size() == 1)
            return k->components().first().field;
    return nullptr;
}

const db::Field* fieldByLabel(const char* label)
{
    const QString text = QString::fromLatin1(label);
    const QString prefix = text.section(QLatin1Char(':'), 0, 0);
    const QString name = text.section(QLatin1Char(':'), 1);
    for (const db::Table* t : db::Table::all())
        if (t->prefix() == prefix && !t->isAlias())
            return t->field(name);
    return nullptr;
}

struct Lookup {
    const db::Field* value;
    const db::Field* keyField;
    QString form;
};

// Every lookup of every form the procedures make, each procedure called with a
// probe that takes its window as made, without showing it.
QList<Lookup> formLookups()
{
    QList<Lookup> found;
    for (const QString& name : ui::registeredProcedures()) {
        ui::Window::setProbe([&](ui::Window* w) {
            if (auto* form = qobject_cast<ui::FormWindow*>(w))
                for (const ui::Lookup* l : form->lookups())
                    if (l->value->table() && l->keyField)
                        found << Lookup{stored(l->value), stored(l->keyField), form->procedureName()};
        });
        GLOBALREQUEST = 0;
        ui::callProcedure(name);
        ui::Window::setProbe({});
    }
    return found;
}

// The tables a text field's name says it names: one called as the field
// ("PROVEEDOR"), or one whose records are called so ("PROVINCIA", "PAIS").
const db::Table* tableNamedBy(const db::Field& f)
{
    for (const db::Table* t : baseTables()) {
        if (t == f.table())
            continue;
        const QString label = t->label();
        if (f.name() == label || f.name() + QLatin1Char('S') == label || f.name() + QLatin1String("ES") == label)
            return t;
    }
    return nullptr;
}

} // namespace

QList<NameLookup> nameLookups()
{
    QList<NameLookup> found;
    for (const Lookup& l : formLookups()) {
        const NameLookup each{l.form, l.value, l.keyField};
        if (l.value->isText() && l.keyField->isText() && !found.contains(each))
            found << each;
    }
    return found;
}

bool isNumber(const db::Field* f)
{
    switch (f->type()) {
    case db::FieldType::Byte:
    case db::FieldType::Short:
    case db::FieldType::UShort:
    case db::FieldType::Long:
    case db::FieldType::Decimal:
        return true;
    default:
        return false;
    }
}

const db::Field* stored(const db::Field* f)
{
    const db::Table* t = f->table();
    if (!t || !t->isAlias())
        return f;
    return t->aliasOf()->fields().value(t->fields().indexOf(const_cast<db::Field*>(f)));
}

bool FieldLink::byText() const
{
    return std::any_of(pairs.begin(), pairs.end(), [](const Pair& p) { return p.child->isText(); });
}

QString FieldLink::describe() const
{
    QStringList children, parents;
    for (const Pair& p : pairs) {
        children << p.child->name();
        parents << (p.through ? p.parent->table()->label() + QLatin1Char('.') + p.parent->name() : p.parent->name());
    }
    return QStringLiteral("%1(%2) -> %3(%4) [%5]")
        .arg(child->label(), children.join(u','), parent->label(), parents.join(u','), foundBy);
}

FieldLinks fieldLinks()
{
    FieldLinks out;
    QSet<const db::Field*> unrelated;
    for (const db::Unrelated& u : db::unrelatedFields())
        unrelated.insert(stored(u.field));
    QHash<const db::Field*, const db::Field*> byList;
    for (const auto& [child, parent] : kNamesThatDoNotSay)
        byList.insert(fieldByLabel(child), fieldByLabel(parent));
    const QList<Lookup> lookups = formLookups();
    QHash<QString, QList<const db::Field*>> codesByName;   // the own codes of the tables, by their names
    for (const db::Table* t : baseTables())
        if (const db::Field* code = ownCode(*t))
            codesByName[code->name()] << code;

    // Groups named as the fields of another table's key of several fields.
    QSet<const db::Field*> inGroups;
    for (const db::Table* parent : baseTables()) {
        for (const db::Key* k : parent->keys()) {
            if (!kKeysRepeated.contains(k->label()))
                continue;
            for (const db::Table* child : baseTables()) {
                if (child == parent)
                    continue;
                FieldLink link{child, parent, {}, QStringLiteral("clave")};
                for (const db::KeyComponent& c : k->components())
                    if (const db::Field* f = child->field(c.field->name()))
                        link.pairs << FieldLink::Pair{f, c.field};
                if (link.pairs.size() != k->components().size())
                    continue;
                for (const FieldLink::Pair& p : std::as_const(link.pairs))
                    inGroups.insert(p.child);
                out.links << link;
            }
        }
    }

    // Numbers, one by one.
    QHash<const db::Field*, const db::Field*> codeLinks;   // a number and the code it holds
    for (const db::Table* t : baseTables()) {
        const db::Field* own = ownCode(*t);
        QSet<const db::Field*> ownKeys;
        for (const db::Key* k : t->keys())
            if (k->isAutoNumbered())
                ownKeys.insert(k->numberedField());
        for (const db::Field* f : t->fields()) {
            if (!isNumber(f) || f == own || ownKeys.contains(f) || unrelated.contains(f) || inGroups.contains(f))
                continue;
            const db::Field* code = nullptr;
            QString how;
            if (byList.contains(f)) {
                code = byList.value(f);
                how = QStringLiteral("lista");
            } else if (const QList<const db::Field*> named = codesByName.value(f->name()); named.size() == 1) {
                code = named.first();
                how = QStringLiteral("nombre");
            } else {
                for (const Lookup& l : lookups)
                    if (l.value == f && l.keyField->table() != t) {
                        code = l.keyField;
                        how = QStringLiteral("búsqueda");
                    }
                for (const db::FieldRule& r : db::fieldRules())
                    if (!code && r.kind == db::FieldRule::InTable && stored(r.field) == f) {
                        code = r.key->components().first().field;
                        how = QStringLiteral("regla");
                    }
            }
            if (!code) {
                out.unknown << f->label();
                continue;
            }
            codeLinks.insert(f, code);
            out.links << FieldLink{t, &code->table()->storage(), {{f, code}}, how};
        }
    }

    // Texts that name a record by its name.
    QHash<const db::Table*, QList<FieldLink>> textLinks;   // by the child
    for (const db::Table* t : baseTables()) {
        for (const db::Field* f : t->fields()) {
            if (!f->isText())
                continue;
            const db::Field* name = nullptr;
            QString how;
            for (const Lookup& l : lookups)
                if (l.value == f && l.keyField->isText() && l.keyField->table() != t) {
                    name = l.keyField;
                    how = QStringLiteral("búsqueda");
                }
            // a table whose records have no name is named by none (a photo's file
            // is no attachment's record)
            if (!name)
                if (const db::Table* named = tableNamedBy(*f)) {
                    name = db::recordNamesOf(*named).name;
                    how = QStringLiteral("nombre");
                }
            if (name)
                textLinks[t] << FieldLink{t, &name->table()->storage(), {{f, name}}, how};
        }
    }
    // A record named by its name and its parent's name (the table it names by a
    // code) is named by both: the whole link, in place of the name alone.
    for (auto it = textLinks.cbegin(); it != textLinks.cend(); ++it) {
        for (const FieldLink& link : it.value()) {
            FieldLink whole = link;
            for (const FieldLink& ofParent : it.value()) {
                if (&ofParent == &link)
                    continue;
                for (auto code = codeLinks.cbegin(); code != codeLinks.cend(); ++code) {
                    if (code.key()->table() != link.parent || &code.value()->table()->storage() != ofParent.parent)
                        continue;
                    whole.pairs.prepend({ofParent.pairs.first().child, ofParent.pairs.first().parent, code.key(),
                                         code.value()});
                    whole.foundBy = QStringLiteral("nombre y padre");
                }
            }
            out.links << whole;
        }
    }
    return out;
}

} // namespace test

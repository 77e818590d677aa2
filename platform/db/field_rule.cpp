/*
 * Keeps the rules declared for fields, tests a field's current value against them, and chooses the
 * words a message uses for the field and its allowed values. Declarations append to one
 * process-wide list, and rulesOf() picks out a table's share. Living FieldCaptions objects form a
 * chain from the innermost outwards, which shownAs() and valuesShown() search before falling back
 * on declared text.
 */
#include "field_rule.h"

#include "field.h"

#include "file_manager.h"
#include "key.h"
#include "table.h"

#include <QHash>

namespace db {
namespace {
QList<FieldRule>& declaredRules()
{
    static QList<FieldRule> all;
    return all;
}
} // namespace

namespace {
// Top of the chain of living FieldCaptions; null when there is none.
FieldCaptions* innermostCaptions = nullptr;

QHash<const Field*, QString>& declaredWords()
{
    static QHash<const Field*, QString> words;
    return words;
}
} // namespace

void declareWords(Field& field, const char* words)
{
    // Declaring words again for the same field replaces the earlier ones.
    declaredWords().insert(&field, QString::fromUtf8(words));
}

QString declaredWordsOf(const Field& field)
{
    return declaredWords().value(&field);
}

FieldCaptions::FieldCaptions(QHash<const Field*, QString> captions, QHash<const Field*, OptionsShown> options)
    : captions_(std::move(captions)), options_(std::move(options)), outer_(innermostCaptions)
{
    innermostCaptions = this;
}

FieldCaptions::~FieldCaptions()
{
    // Puts back the scope that was current at construction, so scopes must end in the reverse
    // order they began.
    innermostCaptions = outer_;
}

QString FieldCaptions::shownAs(const FieldRule& rule)
{
    // a description of the dictionary's own stays as it is
    if (rule.shownAs.compare(rule.field->label(), Qt::CaseInsensitive) != 0)
        return rule.shownAs;
    // The nearest scope with a caption wins; after the scopes come the declared words, and last
    // the rule's own label.
    for (const FieldCaptions* scope = innermostCaptions; scope; scope = scope->outer_) {
        const QString caption = scope->captions_.value(rule.field);
        if (!caption.isEmpty())
            return caption;
    }
    return declaredWords().value(rule.field, rule.shownAs);
}

QString FieldCaptions::valuesShown(const FieldRule& rule)
{
    if (rule.kind != FieldRule::OneOf)
        return rule.message;
    const OptionsShown* shown = nullptr;
    // Stops at the first scope with a non-empty list for the field; lists of outer scopes are not
    // merged in.
    for (const FieldCaptions* scope = innermostCaptions; scope && !shown; scope = scope->outer_) {
        const auto it = scope->options_.constFind(rule.field);
        if (it != scope->options_.constEnd() && !it->isEmpty())
            shown = &*it;
    }
    if (!shown)
        return rule.message;
    // what the user can choose there, as it reads there (a value the rule allows
    // that the window does not offer is not the user's to choose)
    QStringList names;
    // With allowed values A and B and options Uno=A, Dos=B, Tres=C, the result is 'Uno','Dos'. Two
    // codes sharing a caption show it once.
    for (const auto& [caption, code] : *shown)
        if (rule.values.contains(code) && !names.contains(caption))
            names << caption;
    if (names.isEmpty())
        return rule.message;
    return QLatin1Char('\'') + names.join(QStringLiteral("','")) + QLatin1Char('\'');
}

bool FieldRule::passes() const
{
    if (kind == OneOf) {
        const QString value = field->text();   // numbers as their digits; texts without trailing blanks
        // An empty value fails even if the rule lists an empty one.
        return !value.isEmpty() && values.contains(value);
    }
    if (kind == InTable) {
        if (field->isEmpty())
            return noneAllowed;
        FileManager& other = key->table()->access();
        // The lookup below overwrites the other table's shared buffer, so this must be made before
        // the key field is set and live until the fetch has answered.
        const KeptFile kept(other);
        // Only the key's first component is filled from the field. Any answer but sys::Benign, a
        // read error included, fails the rule.
        key->components().first().field->setText(field->text());
        return other.TryFetch(*key) == sys::Benign;
    }
    const Dec value = field->number();
    // Both ends are allowed. Blank or non-numeric text reads as 0, so it passes when the range
    // contains 0.
    return value >= low && value <= high;
}

void declareOneOf(Field& field, const char* shownAs, std::initializer_list<const char*> values, const char* message)
{
    FieldRule rule{&field, FieldRule::OneOf, QString::fromUtf8(shownAs), {}, {}, {}, QString::fromUtf8(message)};
    for (const char* v : values)
        rule.values << QString::fromUtf8(v);
    // Appending may move the whole list, so pointers into it do not survive a new declaration.
    declaredRules().append(rule);
}

void declareBetween(Field& field, const char* shownAs, Dec low, Dec high, const char* message)
{
    declaredRules().append(
        FieldRule{&field, FieldRule::Between, QString::fromUtf8(shownAs), {}, low, high, QString::fromUtf8(message)});
}

void declareInTable(Field& field, const char* shownAs, Key& key, const char* message, bool noneAllowed)
{
    FieldRule rule{&field, FieldRule::InTable, QString::fromUtf8(shownAs), {}, {}, {}, QString::fromUtf8(message)};
    rule.key = &key;
    rule.noneAllowed = noneAllowed;
    declaredRules().append(rule);
}

const QList<FieldRule>& fieldRules()
{
    return declaredRules();
}

QList<const FieldRule*> rulesOf(const Table& table)
{
    // Asked before every insert and change: kept per table once the declarations
    // are all made.
    static QHash<const Table*, QList<const FieldRule*>> byTable;
    // Starts at -1 so that it differs from any size on the first call. Rules are only ever
    // appended, so a changed size is enough to show that the kept pointers may be stale.
    static qsizetype declared = -1;
    if (declared != declaredRules().size()) {
        byTable.clear();
        declared = declaredRules().size();
    }
    const auto it = byTable.constFind(&table);
    if (it != byTable.constEnd())
        return *it;
    // Rules come in the order of the table's fields, then in order of declaration. A table without
    // rules is kept as an empty list, so it is not searched again.
    QList<const FieldRule*> out;
    for (const Field* f : table.fields())
        for (const FieldRule& r : declaredRules())
            if (r.field == f)
                out.append(&r);
    byTable.insert(&table, out);
    return out;
}

} // namespace db

/*
 * Turns a key's declaration into the SQL pieces that order rows, filter them and resume reading at
 * a position. The pieces of each key are built once and cached, and qualified() and then() return
 * altered copies that leave the cached one as it was. Component i is bound to parameter i+1 in a
 * position, with the row number after the components. The static functions bind values and build
 * the column lists of a write, numbering fields first and memos after them.
 */
#include "key_sql.h"

#include "statement.h"
#include "stored_number.h"
#include "table.h"

#include <QHash>
#include <memory>

namespace db {

const KeySql& KeySql::of(const Key* key)
{
    // The hash holds pointers, so a reference handed out earlier stays good when the hash grows
    // and moves its entries.
    static QHash<const Key*, std::shared_ptr<KeySql>> cache;
    std::shared_ptr<KeySql>& k = cache[key];
    if (!k)
        k.reset(new KeySql(key));
    return *k;
}

KeySql::KeySql(const Key* key)
{
    // Without a key there are no terms and no partial condition, which leaves row_ as the whole
    // order.
    if (!key)
        return;
    QStringList empties;
    const QList<Field*>& fields = key->table()->fields();
    for (const KeyComponent& c : key->components()) {
        terms_.append({quoted(c.field->name()), c.descending});
        cellIndex_.append(int(fields.indexOf(c.field)));
        textTerm_.append(c.field->isText());
        empties << quoted(c.field->name()) + (c.field->isText() ? QStringLiteral("<>''") : QStringLiteral("<>0"));
    }
    // Written exactly as the partial index says it, so SQLite reads along that index.
    if (!key->keepsEmpty())
        partial_ = QLatin1Char('(') + empties.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

// The partial condition is rebuilt from the prefixed names, since its text already holds the bare
// ones. Every term gets the prefix, including expressions added by then(), so qualify first and
// add terms afterwards.
KeySql KeySql::qualified(const QString& alias) const
{
    KeySql k = *this;
    const QString prefix = quoted(alias) + QLatin1Char('.');
    QStringList empties;
    for (qsizetype i = 0; i < k.terms_.size(); ++i) {
        k.terms_[i].name = prefix + terms_[i].name;
        empties << k.terms_[i].name + (textTerm_[i] ? QStringLiteral("<>''") : QStringLiteral("<>0"));
    }
    k.row_ = prefix + QStringLiteral("_row");
    if (!partial_.isEmpty())
        k.partial_ = QLatin1Char('(') + empties.join(QLatin1String(" OR ")) + QLatin1Char(')');
    return k;
}

KeySql KeySql::then(const QList<Then>& terms) const
{
    KeySql k = *this;
    for (const Then& t : terms) {
        k.terms_.append({t.expression, t.descending});
        // An expression has no cell in the record, so -1 keeps this list in step with terms_.
        k.cellIndex_.append(-1);
        k.textTerm_.append(t.text);
    }
    return k;
}

QString KeySql::orderBy(bool forward) const
{
    QStringList parts;
    // Reading backward flips each term: a descending component becomes ascending, and an ascending
    // one gets DESC.
    for (const Term& t : terms_)
        parts << t.name + ((t.descending != !forward) ? QStringLiteral(" DESC") : QString());
    // The row number settles ties between equal components, so the order is total and reading can
    // resume at an exact row.
    parts << (forward ? row_ : row_ + QStringLiteral(" DESC"));
    return parts.join(QLatin1String(", "));
}

QString KeySql::equalities(qsizetype count, int firstParameter) const
{
    QStringList parts;
    for (qsizetype i = 0; i < count && i < terms_.size(); ++i)
        parts << QStringLiteral("%1=?%2").arg(terms_[i].name).arg(firstParameter + i);
    return parts.join(QLatin1String(" AND "));
}

// Builds the condition that continues a read from a bound position. The result is empty when no
// component takes part and the row is left out, so a caller has to allow for that before joining
// it to other conditions.
QString KeySql::position(bool forward, bool withRow, bool inclusive, qsizetype terms) const
{
    struct Part {
        QString name;
        int parameter;
        QChar op;
    };
    QList<Part> parts;
    const int n = int(terms_.size());
    const int used = terms < 0 ? n : int(qMin<qsizetype>(terms, n));
    // Ascending read forward, or descending read backward, moves to greater values; the other two
    // cases move to smaller ones.
    for (int i = 0; i < used; ++i)
        parts.append({terms_[i].name, i + 1, (terms_[i].descending == forward) ? u'<' : u'>'});
    // The row stays at ?n+1 even when `terms` leaves out some components, so the numbering does
    // not shift.
    if (withRow)
        parts.append({row_, n + 1, forward ? u'>' : u'<'});
    if (parts.isEmpty())
        return {};
    const QString orEqual = inclusive ? QStringLiteral("=") : QString();
    bool sameWay = true;
    for (const Part& p : parts)
        sameWay = sameWay && p.op == parts.first().op;
    // When every part moves the same way, one row-value comparison is enough, as SQLite compares
    // the parts from left to right. A descending component read forward together with the row does
    // not qualify: one needs < and the other >.
    if (sameWay) {
        if (parts.size() == 1)
            return QStringLiteral("%1 %2%3 ?%4").arg(parts[0].name).arg(parts[0].op).arg(orEqual).arg(parts[0].parameter);
        QStringList names;
        QStringList params;
        for (const Part& p : parts) {
            names << p.name;
            params << QStringLiteral("?%1").arg(p.parameter);
        }
        return QStringLiteral("(%1) %2%3 (%4)")
            .arg(names.join(QLatin1String(", ")))
            .arg(parts.first().op)
            .arg(orEqual, params.join(QLatin1String(", ")));
    }
    // Components read in different directions: spelled out term by term.
    QStringList alternatives;
    // Each alternative holds the first i parts equal and moves past the next one. With a ascending
    // and b descending, read forward without the row, this gives ((a>?1) OR (a=?1 AND b<?2));
    // inclusive adds a last alternative with all parts equal.
    for (int i = 0; i <= parts.size(); ++i) {
        if (i == parts.size() && !inclusive)
            break;
        QStringList all;
        for (int j = 0; j < i; ++j)
            all << QStringLiteral("%1=?%2").arg(parts[j].name).arg(parts[j].parameter);
        if (i < parts.size())
            all << QStringLiteral("%1%2?%3").arg(parts[i].name).arg(parts[i].op).arg(parts[i].parameter);
        alternatives << QLatin1Char('(') + all.join(QLatin1String(" AND ")) + QLatin1Char(')');
    }
    return QLatin1Char('(') + alternatives.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

void KeySql::bindField(Statement& s, int index, const Field& f)
{
    switch (f.type()) {
    case FieldType::String:
    case FieldType::Memo:
        s.bindView(index, static_cast<const TextField&>(f).get());
        break;
    // A decimal is bound as its scaled integer units, not as a fraction.
    case FieldType::Decimal:
        s.bind(index, static_cast<const Decimal&>(f).get().units());
        break;
    default:
        s.bind(index, static_cast<const IntegerField&>(f).get());
    }
}

void KeySql::bindCell(Statement& s, int index, const Field& f, const Cell& cell)
{
    if (f.isText())
        s.bind(index, cell.text);
    else
        s.bind(index, cell.number);
}

QString KeySql::differs(const Field& field, int parameter)
{
    return changesColumn(field, parameter);
}

QString KeySql::assignment(const Field& field, int parameter)
{
    return quoted(field.name()) + QLatin1Char('=') + writtenValue(field, parameter);
}

QString KeySql::anyDiffers(const Table& table)
{
    QStringList parts;
    // Fields and then memos are numbered from 1 exactly as in assignments(), so one set of bound
    // values serves both texts in a statement.
    int i = 1;
    for (const Field* f : table.fields())
        parts << differs(*f, i++);
    for (const Field* f : table.memos())
        parts << differs(*f, i++);
    return QLatin1Char('(') + parts.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

QString KeySql::assignments(const Table& table)
{
    QStringList parts;
    int i = 1;
    for (const Field* f : table.fields())
        parts << assignment(*f, i++);
    for (const Field* f : table.memos())
        parts << assignment(*f, i++);
    return parts.join(QLatin1String(", "));
}

} // namespace db

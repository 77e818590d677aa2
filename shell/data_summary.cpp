#include "data_summary.h"

#include "data/boat_tables.h"
#include "data/settings_tables.h"

#include "platform/db/clipped.h"
#include "platform/db/database_copy.h"
#include "platform/db/delete_plan.h"
#include "platform/db/relation.h"

#include <QFileInfo>
#include <QSet>

namespace shell {
namespace {

// The settings record is no record of the user's logbook.
bool isCounted(const db::Table& t)
{
    return !t.isAlias() && !t.isTextFile() && t.fileRule() != db::FileRule::Variable && db::hasRecordNames(t)
        && &t != &INICIAL;
}

// What a table's records take along, as a delete takes it: its children, each with
// its own, in the order of the relations.
void addWithTheirs(const db::Table& table, QList<const db::Table*>& tables, QSet<const db::Table*>& seen)
{
    const db::Table* stored = &table.storage();
    if (seen.contains(stored))
        return;
    seen.insert(stored);
    if (isCounted(*stored))
        tables << stored;
    for (const db::Relation* r : db::relationsOf(*stored))
        if (r->onDelete == db::Rule::Cascade)
            addWithTheirs(*r->child, tables, seen);
}

// The tables of the database whose records the user knows by a name: the boats
// with what is theirs first (voyages with their legs, works, expenses…), as a
// boat's delete names them, then the others in the order of the dictionary.
QList<const db::Table*> namedTables()
{
    QList<const db::Table*> tables;
    QSet<const db::Table*> seen;
    addWithTheirs(BARCOS, tables, seen);
    for (const db::Table* t : db::Table::all())
        if (isCounted(*t) && !tables.contains(t))
            tables << t;
    return tables;
}

// The boats by their names, the first few.
QString boatNames(const QString& databasePath, qint64 boats)
{
    constexpr int shown = 5;
    const std::optional<QStringList> names =
        db::columnTexts(databasePath, BARCOS.label(), BAR::NOMBRE.name(), shown);
    if (!names || names->isEmpty())
        return {};
    QStringList clipped;
    for (const QString& name : *names)
        clipped << db::clipped(name);
    return boats > shown ? clipped.join(QStringLiteral(", ")) + QStringLiteral("…") : db::enumerated(clipped);
}

} // namespace

DataSummary summarizeDatabase(const QString& databasePath)
{
    DataSummary summary;
    if (!QFileInfo(databasePath).isFile())
        return summary;
    const QList<const db::Table*> tables = namedTables();
    QStringList labels;
    for (const db::Table* t : tables)
        labels << t->label();
    QString problem;
    const QList<qint64> counts = db::countRows(databasePath, labels, &problem);
    QStringList counted;
    QStringList uncounted;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const db::RecordNames names = db::recordNamesOf(*tables[i]);
        if (counts[i] < 0) {
            uncounted << names.many;
            continue;
        }
        if (counts[i] == 0)
            continue;
        QString text = db::countedText(counts[i], names);
        if (tables[i] == &BARCOS)
            if (const QString boats = boatNames(databasePath, counts[i]); !boats.isEmpty())
                text += QStringLiteral(" (%1)").arg(boats);
        counted << text;
    }
    summary.counts = db::enumerated(counted);
    if (uncounted.size() == tables.size())
        summary.unreadable = QStringLiteral("no se pudieron leer (%1)").arg(problem);
    else if (!uncounted.isEmpty())
        summary.unreadable = QStringLiteral("no se pudieron contar %1 (%2)").arg(db::enumerated(uncounted), problem);
    return summary;
}

} // namespace shell

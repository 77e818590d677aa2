#include "named_files.h"

#include "connection.h"
#include "field.h"
#include "statement.h"
#include "table.h"

#include <QSet>
#include <sqlite3.h>

namespace db {

std::optional<QStringList> textsThatMayNameFiles(const QString& path, const QStringList& bareNames, QString* error)
{
    const auto failed = [&](const QString& why) -> std::optional<QStringList> {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        return std::nullopt;
    };
    Connection c(path, SQLITE_OPEN_READONLY);
    if (!c)
        return failed(c.error());
    QStringList lowered;
    for (const QString& name : bareNames)
        lowered << name.toLower();
    QSet<QString> seen;
    QStringList texts;
    for (const Table* table : Table::all()) {
        if (table->isAlias() || table->isTextFile() || table->fileRule() == FileRule::Variable)
            continue;
        const std::optional<QStringList> columns = c.columns(QStringLiteral("main"), table->label());
        if (!columns)
            return failed(c.error());
        // the fields this database holds (an earlier version's may lack some)
        QStringList texted;
        for (const Field* field : table->fields())
            if (field->type() == FieldType::String && columns->contains(field->name(), Qt::CaseInsensitive))
                texted << quoted(field->name());
        if (texted.isEmpty())
            continue;
        // SQLite picks out the few texts that can be a path: every row is read once,
        // and only those come back
        QStringList tests;
        for (const QString& column : std::as_const(texted)) {
            QString test = QStringLiteral("instr(%1, '/') > 0").arg(column);
            if (!lowered.isEmpty()) {
                QStringList bound;
                for (qsizetype i = 0; i < lowered.size(); ++i)
                    bound << QStringLiteral("?%1").arg(i + 1);
                test += QStringLiteral(" OR lower(rtrim(%1)) IN (%2)").arg(column, bound.join(QLatin1Char(',')));
            }
            tests << QLatin1Char('(') + test + QLatin1Char(')');
        }
        QString where = tests.join(QStringLiteral(" OR "));
        if (columns->contains(QStringLiteral("_pre"), Qt::CaseInsensitive))
            where = QStringLiteral("_pre = 0 AND (%1)").arg(where);
        Statement s(c.get(), QStringLiteral("SELECT %1 FROM main.%2 WHERE %3").arg(texted.join(QLatin1Char(',')),
                                                                                   quoted(table->label()), where),
                    false);
        if (!s.isValid())
            return failed(c.error());
        for (qsizetype i = 0; i < lowered.size(); ++i)
            s.bind(int(i + 1), lowered[i]);
        int rc = SQLITE_ERROR;
        while ((rc = s.step()) == SQLITE_ROW) {
            for (int i = 0; i < texted.size(); ++i) {
                QString text = s.text(i);
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                if (!text.isEmpty() && !seen.contains(text)) {
                    seen.insert(text);
                    texts << text;
                }
            }
        }
        if (rc != SQLITE_DONE)
            return failed(c.error());
    }
    return texts;
}

} // namespace db

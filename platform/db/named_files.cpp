#include "named_files.h"

#include "connection.h"
#include "field.h"
#include "statement.h"
#include "table.h"

#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <future>
#include <vector>
#include <sqlite3.h>

namespace db {

namespace {

// A part of the reading: one table's texts that can be a path, or the rows of a
// large one between two row numbers.
struct Part {
    QString sql;
    int columns = 0;
    qint64 from = 0;   // row numbers, both included; 0, 0: every row
    qint64 to = 0;
    QStringList texts;
    QString error;
};

// A table of more rows than this is read in shares side by side, each share on a
// connection of its own: a large logbook's route points are most of its bytes.
constexpr qint64 kRowsInOnePart = 20000;
constexpr int kShares = 4;

void readPart(const QString& path, const QStringList& lowered, Part* part)
{
    const Connection c(path, SQLITE_OPEN_READONLY);
    if (!c) {
        part->error = c.error();
        return;
    }
    Statement s(c.get(), part->sql, false);
    if (!s.isValid()) {
        part->error = c.error();
        return;
    }
    int at = 1;
    for (const QString& name : lowered)
        s.bind(at++, name);
    if (part->to > 0) {
        s.bind(at++, part->from);
        s.bind(at++, part->to);
    }
    int rc = SQLITE_ERROR;
    while ((rc = s.step()) == SQLITE_ROW)
        for (int i = 0; i < part->columns; ++i) {
            QString text = s.text(i);
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            if (!text.isEmpty())
                part->texts << text;
        }
    if (rc != SQLITE_DONE)
        part->error = c.error();
}

} // namespace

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
    std::vector<Part> parts;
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
        const QString select = QStringLiteral("SELECT %1 FROM main.%2 WHERE %3")
                                   .arg(texted.join(QLatin1Char(',')), quoted(table->label()), where);
        const qint64 last = c.value(QStringLiteral("SELECT max(rowid) FROM main.%1").arg(quoted(table->label())))
                                .toLongLong();
        if (last <= kRowsInOnePart) {
            parts.push_back({select, int(texted.size()), 0, 0, {}, {}});
            continue;
        }
        const QString ranged = QStringLiteral("%1 AND rowid BETWEEN ?%2 AND ?%3")
                                   .arg(select)
                                   .arg(lowered.size() + 1)
                                   .arg(lowered.size() + 2);
        const qint64 share = (last + kShares - 1) / kShares;
        for (qint64 from = 1; from <= last; from += share)
            parts.push_back({ranged, int(texted.size()), from, std::min(last, from + share - 1), {}, {}});
    }
    // each part read by the one thread that took it
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < parts.size(); i = next++)
            readPart(path, lowered, &parts[i]);
    };
    std::vector<std::future<void>> helpers;
    for (int h = 1; h < std::clamp(QThread::idealThreadCount(), 1, kShares); ++h)
        helpers.push_back(std::async(std::launch::async, work));
    work();
    for (auto& helper : helpers)
        helper.get();
    QSet<QString> seen;
    QStringList texts;
    for (const Part& part : parts) {
        if (!part.error.isEmpty())
            return failed(part.error);
        for (const QString& text : part.texts)
            if (!seen.contains(text)) {
                seen.insert(text);
                texts << text;
            }
    }
    return texts;
}

} // namespace db

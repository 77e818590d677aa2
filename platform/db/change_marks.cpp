#include "change_marks.h"

#include "calendar.h"
#include "statement.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSysInfo>
#include <sqlite3.h>

namespace db {

QString writerIdentity(const QString& folder)
{
    const QFileInfo info(folder);
    const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    // The host name beside the machine's own id: a system without that id (some
    // containers) is still told from another with the same user's folder.
    const QByteArray who = QSysInfo::machineUniqueId() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n'
        + path.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(who, QCryptographicHash::Sha256).toHex().left(32));
}

bool makeChangeTables(sqlite3* db)
{
    return execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1(n INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE)")
                           .arg(QLatin1String(kWritersTable)))
        == SQLITE_OK
        && execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1(tbl TEXT NOT NULL, writer INTEGER NOT NULL, "
                                      "at INTEGER NOT NULL, PRIMARY KEY(tbl, writer)) WITHOUT ROWID")
                           .arg(QLatin1String(kChangesTable)))
        == SQLITE_OK;
}

void ChangeMarks::forget()
{
    writer_ = 0;
    latest_ = 0;
    transaction_ = 0;
    moment_ = 0;
    noted_.clear();
}

std::optional<ChangeMark> ChangeMarks::mark(sqlite3* db, const QString& databasePath, const void* table,
                                            const QString& label, quint64 transaction)
{
    if (writer_ == 0) {
        const QString identity = writerIdentity(QFileInfo(databasePath).absolutePath());
        Statement add(db, QStringLiteral("INSERT OR IGNORE INTO %1(id) VALUES (?)").arg(QLatin1String(kWritersTable)),
                      false);
        add.bind(1, identity);
        if (add.step() != SQLITE_DONE)
            return std::nullopt;
        Statement find(db,
                       QStringLiteral("SELECT w.n, (SELECT max(c.at) FROM %2 AS c WHERE c.writer = w.n) FROM %1 AS w "
                                      "WHERE w.id = ?")
                           .arg(QLatin1String(kWritersTable), QLatin1String(kChangesTable)),
                       false);
        find.bind(1, identity);
        if (find.step() != SQLITE_ROW)
            return std::nullopt;
        writer_ = find.int64(0);
        latest_ = find.int64(1);
    }
    if (transaction_ != transaction) {
        transaction_ = transaction;
        noted_.clear();
        // A clock set back never puts a change before one the writer made earlier.
        moment_ = qMax(currentMoment().toMSecsSinceEpoch(), latest_ + 1);
        latest_ = moment_;
    }
    if (!noted_.contains(table)) {
        Statement note(db, QStringLiteral("INSERT INTO %1(tbl, writer, at) VALUES (?1, ?2, ?3) "
                                          "ON CONFLICT(tbl, writer) DO UPDATE SET at = max(at, excluded.at)")
                               .arg(QLatin1String(kChangesTable)),
                       false);
        note.bind(1, label);
        note.bind(2, writer_);
        note.bind(3, moment_);
        if (note.step() != SQLITE_DONE)
            return std::nullopt;
        noted_.insert(table);
    }
    return ChangeMark{writer_, moment_};
}

} // namespace db

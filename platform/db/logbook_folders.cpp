#include "logbook_folders.h"

#include "connection.h"
#include "statement.h"
#include "store.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/kept_paths.h"
#include "platform/sys/own_files.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace db {
namespace {

constexpr char kFoldersTable[] = "_keln_folders";

std::optional<QStringList> foldersIn(sqlite3* db)
{
    QStringList folders;
    Statement s(db, QStringLiteral("SELECT path FROM main.%1 ORDER BY rowid").arg(QLatin1String(kFoldersTable)), false);
    if (!s.isValid())
        return std::nullopt;
    int rc = SQLITE_ERROR;
    while ((rc = s.step()) == SQLITE_ROW)
        folders << s.text(0);
    return rc == SQLITE_DONE ? std::optional<QStringList>(folders) : std::nullopt;
}

// The folders of the logbook of the data folder: through the connection that holds
// it, or, while none does, read from its file (nobody's locks to drop then).
QStringList foldersOfTheDataFolder()
{
    const QString database = sys::dataPath(QString::fromLatin1(Store::kDatabaseFile));
    Store& store = Store::instance();
    if (store.isOpen() && store.databasePath() == database)
        return foldersIn(store.handle()).value_or(QStringList());   // none before they were kept
    if (store.isOpen() || !sys::isPlainOwnFile(database, std::numeric_limits<qint64>::max(), sys::Names::Any))
        return {};
    return logbookFoldersIn(database).value_or(QStringList());
}

[[maybe_unused]] const bool readWithTheLogbook = (sys::setLogbookFoldersSource(&foldersOfTheDataFolder), true);

} // namespace

void noteLogbookFolder(sqlite3* db, const QString& folder)
{
    // the folder as the program took it, and as the disk reaches it (a link to it,
    // a path with a link on the way): a record kept either
    QStringList forms{QDir::cleanPath(folder)};
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty() && !forms.contains(canonical))
        forms << canonical;
    const std::optional<QStringList> kept = foldersIn(db);
    if (kept && std::all_of(forms.cbegin(), forms.cend(), [&kept](const QString& f) { return kept->contains(f); }))
        return;
    if (execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS main.%1(path TEXT PRIMARY KEY)")
                        .arg(QLatin1String(kFoldersTable)))
        != SQLITE_OK)
        return;
    Statement add(db, QStringLiteral("INSERT OR IGNORE INTO main.%1(path) VALUES (?)").arg(QLatin1String(kFoldersTable)),
                  false);
    for (const QString& form : std::as_const(forms)) {
        add.bind(1, form);
        add.step();
        add.reset();
    }
}

std::optional<QStringList> logbookFoldersIn(const QString& database, QString* error)
{
    Connection c(database, SQLITE_OPEN_READONLY);
    const std::optional<bool> kept = c ? c.hasTable(QStringLiteral("main"), QLatin1String(kFoldersTable)) : std::nullopt;
    std::optional<QStringList> folders = kept && !*kept ? std::optional<QStringList>(QStringList()) : std::nullopt;
    if (kept && *kept)
        folders = foldersIn(c.get());
    if (!folders && error)
        *error = QStringLiteral("%1: %2").arg(database, c.error());
    return folders;
}

} // namespace db

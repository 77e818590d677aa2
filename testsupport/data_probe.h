#pragma once

#include <QString>
#include <QStringList>

namespace test {

// Another process on the data folder (data_probe_worker, beside the test).

// Whether this process still holds its locks on the database and on its shared
// memory, as another process asks the system with fcntl(F_GETLK). "held held" when
// both are, e.g. "held free" when the second was dropped.
QString locksOnData(const QString& folder);

// The first column of each row the SQL reads, on a connection of that process's own,
// opened and closed as an outside reader does.
QStringList readFromOutside(const QString& folder, const QString& sql);

// Copies the database file alone (no journal beside it) into another folder, as a
// user copying "the database" would, while this process may still have it open.
bool copyDatabaseAlone(const QString& folder, const QString& target);

} // namespace test

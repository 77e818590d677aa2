#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace shell {

// What the database of a data set holds, counted and named as the questions before
// a delete name records ("1 embarcación (Alfa), 2 travesías y 5 tramos"), so that
// the question before a copy that replaces it says what goes. Read where it lies,
// nothing written.
struct DataSummary {
    QString counts;       // empty: nothing of the user's
    QString unreadable;   // what could not be counted, and why; empty when all was read
    bool isEmpty() const { return counts.isEmpty() && unreadable.isEmpty(); }
    // what it says, in order: the counts, then what could not be counted
    QStringList parts() const;
};

DataSummary summarizeDatabase(const QString& databasePath);
// The summary of a database that could not be read at all, and why.
DataSummary unreadSummary(const QString& problem);

// How the question before a copy is to account for it.
struct CopyAccounting {
    // The copy brings its own settings record (a restore), which replaces this
    // PC's; a copy from another PC keeps them.
    bool settingsReplaced = false;
    // Asked now and then as the account goes: false stops it.
    std::function<bool()> goOn;
};

// What the data of this PC (the database at `here`) hold that a copy about to
// replace them (at `copy`) lacks, as lines of the question before the copy: the
// records changed here that the copy has not seen (every change a data folder
// made after the copy's latest change of that folder), by kind and counted, the
// latest named, with the latest moment of each side; the records deleted here that
// the copy would bring back, named; the settings of this PC that a restore
// replaces, each named with what this PC holds; and each voyage under way here that
// the copy does not hold under way, by name. Rows a form is still adding are no
// records. Empty when the copy lacks nothing of these; nothing when `goOn` stopped
// the account.
std::optional<QString> whatTheCopyLacks(const QString& here, const QString& copy, const CopyAccounting& how = {});
// The line of the question when what the copy lacks could not be found, and why.
QString accountNotFound(const QString& problem);

// A backup's database as the question before a copy reads it. A folder a program
// left as it died (another PC's data folder) keeps its latest rows in a log beside
// the database, which any reading would fold into it: then both are copied apart
// into a temporary folder of ours and read there, so that reading never writes
// where they lie and reads every row. Otherwise (a backup, one file) the file
// itself. path() is empty when the copy could not be made; problem() says why.
class BackupAsRead {
public:
    explicit BackupAsRead(const QString& database);
    QString path() const { return path_; }
    QString problem() const { return problem_; }

private:
    std::optional<QTemporaryDir> folder_;
    QString path_;
    QString problem_;
};

} // namespace shell

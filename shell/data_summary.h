#pragma once

#include <QString>

namespace shell {

// What the database of a data set holds, counted and named as the questions before
// a delete name records ("1 embarcación (Alfa), 2 travesías y 5 tramos"), so that
// the question before a copy that replaces it says what goes. Read where it lies,
// nothing written.
struct DataSummary {
    QString counts;       // empty: nothing of the user's
    QString unreadable;   // what could not be counted, and why; empty when all was read
    bool isEmpty() const { return counts.isEmpty() && unreadable.isEmpty(); }
};

DataSummary summarizeDatabase(const QString& databasePath);

} // namespace shell

#pragma once

#include <QtGlobal>

namespace sys {
class ErrorManager;
}

namespace db {

class Table;

// Whether a step through the rows of a read met an error rather than a row or the
// end of the rows.
bool isReadError(int resultCode);

// What a read of one record found. A read that met an error (a damaged table, rows
// held by another program) is never "none": whoever must tell a record that is not
// there from one that could not be read asks for this, not for a yes or no.
enum class Found {
    Yes,
    No,
    Unreadable,   // the user has been told why
};

// Tells the user that a read of a table met an error instead of its rows, so that a
// damaged table never passes for an empty one: message 28 when another program
// holds the rows, message 1 with the reason otherwise, through the reader's error
// manager. A table is spoken of once until the user next acts (a key or a click): a
// page whose every row looks into a damaged table shows one box, not one a row, and
// every reading the user asks for again says it again. Every failure counts (see
// ReadWatch), told or not.
void reportReadFailure(sys::ErrorManager& errors, const Table& table, int resultCode);

// A table that could not be made, or completed with what this version keeps in it,
// for the moment (a full disk): what it holds cannot be read now, and it never
// passes for a table without rows. Counted and told as a read that failed, with
// message `message` (10 creating it, 23 opening it) and the reason as a notice: the
// data are whole and the program goes on.
// Tables not made for one reason are told together: one box until the user next
// acts, however many tables a window reads, naming the first.
void reportUnmadeTable(sys::ErrorManager& errors, const Table& table, int message, const QString& reason);

// A table never made, read for the moment from an empty one (nothing was lost, as it
// held nothing): message 10 as a notice, told with the tables not made, and no
// failed read.
void reportTableStandingIn(sys::ErrorManager& errors, const Table& table, const QString& reason);

// Whether a read failed while the watch lived: a window that opened, a listing that
// ran, a transaction that wrote over what it read. What was read then is not all
// there is, and nothing is shown or written as if it were.
class ReadWatch {
public:
    ReadWatch();
    bool failed() const;
    // From now on only.
    void restart();

private:
    quint64 start_;
};

} // namespace db

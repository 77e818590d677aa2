#pragma once

// Whose a record is, read from the data alone: the boats a row names along the
// links of its fields (field_links.h), itself or through the records it names,
// never what a window's code says of itself. The oracle of the tests that open
// windows on another boat's records.
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>

namespace db {
class RowsRead;
class Table;
}

namespace ui {
class BrowseList;
class Window;
}

namespace shelltest {

// Every boat of the data by its code, with its name as stored.
QMap<qint64, QString> boatNames();
// The boats a text names, by their names as whole words.
QSet<qint64> boatsNamedIn(const QString& text, const QMap<qint64, QString>& names);
// The boats by their names, in order ("no boat" for none).
QString namesOf(const QSet<qint64>& boats, const QMap<qint64, QString>& names);

// The boats of the nearest records a stored row names that belong to a boat (a
// voyage's provision names its voyage's boat and the boat: one), up to a few links
// away; a boat's own row, that boat.
QSet<qint64> boatsOfRow(db::Table& table, qint64 row);
// The same of the record a table's buffer holds now: a form's record as it will be
// stored, a new one too.
QSet<qint64> boatsOfBuffer(db::Table& table);
// The boats of the records a window shows: the rows of its lists, a form's record;
// for a window of neither kind, or a form whose record names no boat yet, the rows
// read to reach it (`onTheWay`), a boat read for its name or its readings aside; a
// pick list, the rows it offers alone.
QSet<qint64> boatsShownBy(ui::Window& w, const db::RowsRead* onTheWay);

// The first row of a list whose record belongs to another boat than `current`, as
// a user who works on another boat's records highlights it: -1 when none does.
int rowOfAnotherBoat(ui::BrowseList& list, qint64 current);

// The lines of a window that name a boat, as it shows them: its labels, entries and
// frames, the rows of its lists and its title aside.
QStringList boatLinesOf(ui::Window& w, const QMap<qint64, QString>& names);

// Every stored row of the data that names a boat, by its table (as stored) and row,
// with every boat it names along its links, a few links away (a part its engine's,
// a logbook entry the boat it names and its voyage's): a row of one boat names one.
// The settings record, which names the boat the program starts on, belongs to none.
using BoatsOfRows = QHash<QString, QHash<qint64, QSet<qint64>>>;
BoatsOfRows boatsOfEveryRow();
// What a step changed of whose the rows are, a line each: a stored row whose boats
// are not those it named before, a row added that names more than one boat.
QStringList boatsMoved(const BoatsOfRows& before, const BoatsOfRows& after, const QMap<qint64, QString>& names);

} // namespace shelltest

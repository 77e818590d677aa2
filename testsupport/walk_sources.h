#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace test::walk {

// The records a stored row takes values from, found along the links its fields make
// (field_links.h), not from what a window happened to read as it opened: a form may
// read a source only at its OK (a spare-part line's part, and the part's class
// behind it), and the walk moves those under it too. A data folder must be open.
struct Sources {
    // (table label, row) of every record the row names, and of those they name in
    // turn, `depth` links away at most
    QList<std::pair<QString, qint64>> rows;
    // the links of the row itself that name no record: what a form takes through
    // them has nothing stored for the walk to move
    struct Unnamed {
        QString link;   // as field_links.h describes it
        QStringList columns;   // of the row, that make it
        QString parent;   // the table it would name a record of
    };
    QList<Unnamed> unnamed;
    // a row of each table that names the row and holds a copy of one of its texts
    // (a route point carrying its place's name): what a form may carry its changes
    // to at OK
    QList<std::pair<QString, qint64>> copies;
};
Sources sourcesOf(const QString& table, qint64 row, int depth = 2);

} // namespace test::walk

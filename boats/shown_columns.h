#pragma once

#include <QList>

namespace db {
class Field;
}

namespace ui {
class BrowseList;
}

namespace boats {

// A column of one of the register's lists, as the list declares it.
struct ShownColumn {
    const char* header;
    db::Field* field;
    const char* picture;
    int width;   // dialog units
};

// Adds the columns in order, then the ids the rows carry in columns of no width.
void addShownColumns(ui::BrowseList& list, const QList<ShownColumn>& columns, const QList<db::Field*>& ids);

// How every list of the register shows an engine and a drive leg: the pick lists of
// the installed ones and the lists of those that left the boat alike.
const QList<ShownColumn>& engineColumns();
const QList<ShownColumn>& legColumns();

} // namespace boats

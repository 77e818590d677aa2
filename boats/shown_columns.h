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

} // namespace boats

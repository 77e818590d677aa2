#include "shown_columns.h"

#include "platform/ui/browse_list.h"

namespace boats {

void addShownColumns(ui::BrowseList& list, const QList<ShownColumn>& columns, const QList<db::Field*>& ids)
{
    for (const ShownColumn& c : columns)
        list.addColumn(*c.field, QString::fromUtf8(c.header), QString::fromLatin1(c.picture), c.width);
    for (db::Field* id : ids)
        list.addColumn(*id, QString(), QStringLiteral("@n-14"), 0);
}

} // namespace boats

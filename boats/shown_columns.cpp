/*
 * Gives the lists of engines and drive legs their shared columns: a caller takes one of the two
 * fixed sets and passes it to addShownColumns, which turns each entry into a list column and each
 * id into a hidden one.
 */
#include "shown_columns.h"

#include "data/dictionary.h"
#include "platform/ui/browse_list.h"

namespace boats {

// Field pointers are dereferenced unchecked, so none may be null.
void addShownColumns(ui::BrowseList& list, const QList<ShownColumn>& columns, const QList<db::Field*>& ids)
{
    for (const ShownColumn& c : columns)
        list.addColumn(*c.field, QString::fromUtf8(c.header), QString::fromLatin1(c.picture), c.width);
    for (db::Field* id : ids)
        list.addColumn(*id, QString(), QStringLiteral("@n-14"), 0);
}

const QList<ShownColumn>& engineColumns()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QList<ShownColumn> columns{{"Motor", &MOT::NROMOTOR, "@n1.0", 30},
                                            {"Marca", &MOT::MARCA, "@s20", 90},
                                            {"Modelo", &MOT::MODELO, "@s20", 90},
                                            {"Nro. de  Serie", &MOT::NROSERIE, "@s30", 120}};
    return columns;
}

const QList<ShownColumn>& legColumns()
{
    static const QList<ShownColumn> columns{{"Motor", &PAT::NROMOTOR, "@n1.0", 30},
                                            {"Marca de la pata", &PAT::MARCA, "@s20", 90},
                                            {"Modelo", &PAT::MODELO, "@s20", 90},
                                            {"Nro. de Serie", &PAT::NROSERIE, "@s30", 120}};
    return columns;
}

} // namespace boats

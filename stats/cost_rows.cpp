/*
 * Fills a run's rows and reads them back sorted: append cuts the texts to their field widths, and
 * inOrder sorts pointers into the run's own list, leaving the rows themselves as they were
 * appended.
 */
#include "cost_rows.h"

#include "platform/db/collation.h"

#include <algorithm>

namespace stats {

void CostRun::append(CostRow row)
{
    row.DESCRIPCION.truncate(50);
    row.CODIDENTPROV.truncate(30);
    row.OBSERVACION.truncate(255);
    rows_.append(std::move(row));
}

QList<const CostRow*> CostRun::inOrder(CostOrder order, const std::function<bool(const CostRow&)>& where) const
{
    // The pointers lead into rows_, so an append made after this call can move the rows and leave
    // the list dangling.
    QList<const CostRow*> list;
    list.reserve(rows_.size());
    for (const CostRow& row : rows_)
        if (!where || where(row))
            list.append(&row);
    const auto before = [order](const CostRow* a, const CostRow* b) {
        switch (order) {
        case CostOrder::ByDate:
            if (a->FECHA != b->FECHA)
                return a->FECHA < b->FECHA;
            return db::compareText(a->DESCRIPCION, b->DESCRIPCION) < 0;
        case CostOrder::ByClass:
            if (a->CENTROGASTO != b->CENTROGASTO)
                return a->CENTROGASTO < b->CENTROGASTO;
            break;
        case CostOrder::ByMaintenanceType:
            if (a->TIPOMANTEN != b->TIPOMANTEN)
                return a->TIPOMANTEN < b->TIPOMANTEN;
            break;
        case CostOrder::ByTask:
            if (a->CODIDENTTAM != b->CODIDENTTAM)
                return a->CODIDENTTAM < b->CODIDENTTAM;
            break;
        }
        // Rows of the same class, maintenance type or task leave the switch and are put by date
        // here.
        return a->FECHA < b->FECHA;
    };
    // stable: equal keys keep the order they were appended in
    std::stable_sort(list.begin(), list.end(), before);
    return list;
}

} // namespace stats

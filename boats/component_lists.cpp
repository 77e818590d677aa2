#include "component_lists.h"

#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

namespace boats {

QString placeOnBoard(qint64 uninstalled, const QString& sector)
{
    if (uninstalled > 0)
        return QStringLiteral("Desintalado el ") + ui::Picture(QStringLiteral("@d06")).formatDate(qint32(uninstalled));
    return sector;
}

void callForHighlighted(ui::BrowseList& list, const QString& procedure)
{
    if (list.isEmpty())
        return;
    list.loadSelection();
    if (!list.readSelection())
        return;
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
    list.refresh();
}

} // namespace boats

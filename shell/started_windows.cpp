/*
 * Learns which windows a procedure opened by comparing the area's sub-windows before and after it
 * runs, and remembers the first under its entry, with the boat number read before the start.
 */
#include "started_windows.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace shell {

QList<QMdiSubWindow*> StartedWindows::start(const void* entry, const QString& procedure, QMdiArea* area)
{
    const qint64 boat = GLO::NROINTERNO.get();
    const auto open = started_.constFind(entry);
    // Opened on boat 3 and chosen again on boat 3, the window comes forward; on boat 5, or once it
    // is hidden, the procedure starts again.
    if (open != started_.constEnd() && open->window && open->window->isVisible() && open->boat == boat) {
        if (auto* window = qobject_cast<ui::Window*>(open->window->widget())) {
            window->bringForward();
            return {};
        }
    }
    const QList<QMdiSubWindow*> before = area ? area->subWindowList() : QList<QMdiSubWindow*>();
    ui::startProcedure(procedure, area);
    QList<QMdiSubWindow*> opened;
    if (area)
        for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder))
            if (!before.contains(w))
                opened.append(w);
    if (opened.isEmpty())
        started_.remove(entry);
    else
        started_.insert(entry, {opened.first(), boat});
    return opened;
}

} // namespace shell

#include "window_tiling.h"

#include "platform/ui/window_placement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtMath>

namespace shell {

void tileInside(QMdiArea* area)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    const QRect room = area->viewport()->rect();
    // as many columns as rows, or one more
    const int count = int(windows.size());
    const int columns = qCeil(qSqrt(qreal(count)));
    const int rows = (count + columns - 1) / columns;
    const int height = room.height() / rows;
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* w = windows[i];
        if (w->isMaximized())
            w->showNormal();
        const int row = i / columns;
        // the last row's windows share its whole width
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int width = room.width() / inRow;
        const QRect tile(room.left() + (i % columns) * width, room.top() + row * height, width, height);
        if (QWidget* contents = w->widget()) {
            const QSize frame = w->size() - contents->size();
            ui::scrollWhenLarger(contents, tile.size() - frame);
        }
        // a window that asks for more keeps its tile all the same
        w->setMinimumSize(0, 0);
        w->setGeometry(tile);
    }
}

} // namespace shell

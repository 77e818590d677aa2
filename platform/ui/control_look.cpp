/*
 * Recolours a control through its palette alone; it does not itself stop typing.
 */
#include "control_look.h"

#include <QPalette>
#include <QWidget>

namespace ui {

void showReadOnly(QWidget* control, bool readOnly)
{
    if (!readOnly) {
        control->setPalette(QPalette());   // back to the window's own
        return;
    }
    QPalette palette = control->palette();
    // Each group has its own Base: one left out would keep its old colour.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Window));
    control->setPalette(palette);
}

} // namespace ui

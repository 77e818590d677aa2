/*
 * Turns the mark in PRO::ESTADO, read at the moment of the call, into an icon or red-text cell; a
 * mark other than X yields the default cell.
 */
#include "plan_look.h"

#include "data/dictionary.h"

#include <QApplication>
#include <QStyle>

namespace plan {
namespace {

bool overdue()
{
    return PRO::ESTADO == "X";
}

} // namespace

QIcon overdueIcon()
{
    // Fetched once, on the first call, and kept; a QApplication must exist by then.
    static const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton);
    return icon;
}

ui::CellColours overdueIconCell()
{
    ui::CellColours cell;
    if (overdue())
        cell.icon = overdueIcon();
    return cell;
}

ui::CellColours overdueTextCell()
{
    ui::CellColours cell;
    if (overdue())
        cell.text = QColor(255, 0, 0);
    return cell;
}

} // namespace plan

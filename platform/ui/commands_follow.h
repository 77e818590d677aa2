#pragma once

#include <QList>

class QHBoxLayout;
class QWidget;

namespace ui {

// The commands of a row of buttons stand right after the list they act on by Tab,
// in the order they show, before whatever else follows the list: the row chosen,
// a command is a few Tabs away, whatever the window holds besides.
void commandsFollowTheList(QWidget* list, QHBoxLayout* row);

// What stands above a list and chooses what it lists (its period) comes right
// before it by Tab, in the order given: Shift+Tab from the row reaches it at once,
// however many commands follow the list.
void leadsToTheList(const QList<QWidget*>& controls, QWidget* list);

} // namespace ui

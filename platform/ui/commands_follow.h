#pragma once

class QHBoxLayout;
class QWidget;

namespace ui {

// The commands of a row of buttons stand right after the list they act on by Tab,
// in the order they show, before whatever else follows the list: the row chosen,
// a command is a few Tabs away, whatever the window holds besides.
void commandsFollowTheList(QWidget* list, QHBoxLayout* row);

} // namespace ui

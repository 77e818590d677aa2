#pragma once

#include "frame.h"
#include "started_windows.h"

#include <QList>

class QAction;
class QMenu;

namespace shell {

// One entry of the menu frame: an item of a menu (a submenu after a slash), the
// procedure it starts, or a separator line ("-").
struct MenuEntry {
    const char* menu;
    const char* item;
    const char* procedure;   // null: the frame's own action
};
const QList<MenuEntry>& menuEntries();

// The menu frame of kelnmain: every window of the system opens from its menus as
// a window of its own inside the frame.
class MenuKelni : public Frame {
    Q_OBJECT
public:
    explicit MenuKelni(QWidget* parent = nullptr);

    QMenu* menu(const QString& path) const;
    // The action of an item ("Mantenimiento/Gastos Varios", "Ver gastos realizados").
    QAction* action(const QString& menuPath, const QString& item) const;

protected:
    void boatCurrent(bool current) override;

private:
    void addEntry(const MenuEntry& entry);
    QMenu* menuFor(const QString& path);

    QList<QPair<QString, QMenu*>> menus_;
    StartedWindows started_;
};

} // namespace shell

#include "menu_paneles.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace shell {

MenuPaneles::MenuPaneles(QWidget* parent) : Frame(parent)
{
    system_ = menuBar()->addMenu(QStringLiteral("Sistema"));
    addPrinterSetup(system_);
    addExit(system_);
    // an item of the menu bar itself: the main panel, brought forward when it is open
    mainPanel_ = menuBar()->addAction(QStringLiteral("PANEL INICIAL"));
    connect(mainPanel_, &QAction::triggered, this, [this] { showMainPanel(); });
    addWindowsMenu();
}

void MenuPaneles::openFirstWindow()
{
    if (GLO::NROINTERNO.get() == 0) {
        // the boat list first; the main panel once a boat has been chosen there
        awaitingBoat_ = true;
        Frame::openFirstWindow();
    } else {
        showMainPanel();
    }
}

void MenuPaneles::boatCurrent(bool current)
{
    if (!current || !awaitingBoat_)
        return;
    showMainPanel();
}

ui::Window* MenuPaneles::mainPanel() const
{
    for (QMdiSubWindow* w : area()->subWindowList())
        if (w->isVisible() && w->widget() && w->widget()->objectName() == QLatin1String("MNUPRI"))
            return qobject_cast<ui::Window*>(w->widget());
    return nullptr;
}

// One main panel: a second one, hidden behind the windows, would be taken for the
// first, and its "Salir" ends the program all the same.
void MenuPaneles::showMainPanel()
{
    awaitingBoat_ = false;
    if (ui::Window* open = mainPanel())
        open->bringForward();
    else
        ui::startProcedure(QStringLiteral("MNUPRI"), area());
}

} // namespace shell

#include "menu_paneles.h"

#include "data/dictionary.h"
#include "platform/ui/procedures.h"

#include <QMenu>
#include <QMenuBar>

namespace shell {

MenuPaneles::MenuPaneles(QWidget* parent) : Frame(parent)
{
    system_ = menuBar()->addMenu(QStringLiteral("Sistema"));
    addPrinterSetup(system_);
    addExit(system_);
    // an item of the menu bar itself: each choice opens another main panel
    mainPanel_ = menuBar()->addAction(QStringLiteral("PANEL INICIAL"));
    connect(mainPanel_, &QAction::triggered, this, [this] { ui::startProcedure(QStringLiteral("MNUPRI"), area()); });
    addWindowsMenu();
}

void MenuPaneles::openFirstWindow()
{
    if (GLO::NROINTERNO.get() == 0)
        Frame::openFirstWindow();
    else
        ui::startProcedure(QStringLiteral("MNUPRI"), area());
}

} // namespace shell

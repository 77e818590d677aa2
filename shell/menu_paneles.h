#pragma once

#include "frame.h"

class QAction;
class QMenu;

namespace ui {
class Window;
}

namespace shell {

// The frame of kelndesk: a small menu ("Sistema", "PANEL INICIAL", "&Ventanas"); the
// windows of the system open from the panels, the main panel first.
class MenuPaneles : public Frame {
    Q_OBJECT
public:
    explicit MenuPaneles(QWidget* parent = nullptr);

    QMenu* systemMenu() const { return system_; }
    QAction* mainPanelAction() const { return mainPanel_; }
    // The main panel open in the frame (none when none is).
    ui::Window* mainPanel() const;

protected:
    // The main panel when a boat is current, the boat list otherwise, and the main
    // panel once a boat is chosen there.
    void openFirstWindow() override;
    void boatCurrent(bool current) override;

private:
    // The main panel, or the one open brought forward.
    void showMainPanel();

    QMenu* system_;
    QAction* mainPanel_;
    bool awaitingBoat_ = false;   // the start opened the boat list for want of a boat
};

} // namespace shell

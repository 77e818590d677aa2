#pragma once

#include "frame.h"

class QAction;
class QMenu;

namespace shell {

// The frame of kelndesk: a small menu ("Sistema", "PANEL INICIAL", "&Ventanas"); the
// windows of the system open from the panels, the main panel first.
class MenuPaneles : public Frame {
    Q_OBJECT
public:
    explicit MenuPaneles(QWidget* parent = nullptr);

    QMenu* systemMenu() const { return system_; }
    QAction* mainPanelAction() const { return mainPanel_; }

protected:
    // The main panel when a boat is current, the boat list otherwise.
    void openFirstWindow() override;

private:
    QMenu* system_;
    QAction* mainPanel_;
};

} // namespace shell

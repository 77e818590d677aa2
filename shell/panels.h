#pragma once

#include "started_windows.h"

#include "platform/ui/window.h"

#include <QList>
#include <QString>
#include <functional>

class QMdiArea;

namespace shell {

// What a button of a panel does.
enum class PanelAction {
    Open,           // opens the procedure's window in the frame, beside the panel
    ClosePanel,     // "Salir": back to the panel that opened this one
    CloseProgram,   // "Salir" of the main panel: every window, then the frame
};

struct PanelButton {
    const char* caption;
    const char* icon;        // a drawing of ":/panels/"; null: the button has none
    const char* procedure;   // null for "Salir"
    PanelAction action = PanelAction::Open;
    const char* group = nullptr;   // the framed group the button stands in
};

// A panel of the panel edition: its title and its buttons, in the order they
// appear, "Salir" last.
struct Panel {
    const char* name;
    const char* title;
    QList<PanelButton> buttons;
};
const QList<Panel>& panels();
const Panel* panel(const QString& name);

// How the buttons reach their procedures; the tests record the calls. An empty
// function puts back ui::startProcedure.
using PanelCaller = std::function<void(const QString& procedure, QMdiArea* area)>;
void setPanelCaller(PanelCaller caller);

// A panel: a small window of large buttons, each with its icon over its caption.
// What a button opens is a window of the frame, as a menu entry's window is: the
// panel, the other panels and their windows stay usable beside it, and only what
// those windows call in turn waits for an answer.
class PanelWindow : public ui::Window {
    Q_OBJECT
public:
    explicit PanelWindow(const QString& name);

    const Panel& panel() const { return panel_; }

protected:
    void aboutToShow() override;

private:
    void press(const PanelButton& button);
    QMdiArea* frameArea() const;

    const Panel& panel_;
    StartedWindows started_;
};

} // namespace shell

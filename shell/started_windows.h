#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

class QMdiArea;
class QMdiSubWindow;

namespace shell {

// What the frame's menu entries, or a panel's buttons, have started: an entry
// chosen again while the window it opened is still open brings that window to the
// front rather than opening a second copy of it (a copy the user took for the
// first, lost behind others). It opens another once the working boat has changed
// meanwhile: the window open shows the boat it was opened on.
class StartedWindows {
public:
    // Starts `procedure` from the frame for `entry` (the menu's action, the panel's
    // button: any object that stands for the choice), or brings forward the
    // window it opened. Answers the sub-windows the start opened (none when one
    // was brought forward or the procedure opened no window in the frame).
    QList<QMdiSubWindow*> start(const void* entry, const QString& procedure, QMdiArea* area);

private:
    struct Started {
        QPointer<QMdiSubWindow> window;
        qint64 boat = 0;
    };
    QHash<const void*, Started> started_;
};

} // namespace shell

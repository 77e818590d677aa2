#pragma once

#include "platform/db/dec.h"
#include "platform/ui/window.h"

class QCheckBox;

namespace ui {
class BrowseList;
}

namespace shell {

// The delay columns of an overdue task in the alert, for the plan row in the buffer.
struct TaskDelay {
    QString dueAt;   // "ó al llegar a"
    QString delay;   // "Atraso"
};
TaskDelay taskDelay(qint32 today, const db::Dec& hourMeter, const db::Dec& distanceCounter, const QString& distanceUnit);

// The warning the start-up opens when the current boat's plan has overdue tasks:
// those tasks, the obligations not yet paid and the incidents not yet solved.
class StartupAlert : public ui::Window {
    Q_OBJECT
public:
    StartupAlert();

    ui::BrowseList& tasks() const { return *tasks_; }
    ui::BrowseList& obligations() const { return *obligations_; }
    ui::BrowseList& incidents() const { return *incidents_; }
    QCheckBox* dontShowAgain() const { return dontShowAgain_; }

private:
    void proceed();

    qint32 today_;
    db::Dec hourMeter_;
    db::Dec distanceCounter_;
    QString distanceUnit_;
    ui::BrowseList* tasks_;
    ui::BrowseList* obligations_;
    ui::BrowseList* incidents_;
    QCheckBox* dontShowAgain_;
};

} // namespace shell

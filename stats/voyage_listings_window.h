#pragma once

#include "platform/ui/window.h"

#include <QStringList>

class QCheckBox;
class QPushButton;

// "Listados de travesías": which listings of the chosen voyages to print. The
// ticked ones run one after the other, each when the previous preview closes,
// always in the same order whatever order they were ticked in; the window stays
// open with its ticks so that the same set can be printed again.
namespace stats {

enum class VoyageListing { Logbook, Measurements, Consumption, CrewLists, Summaries, Comparative };

// The procedures the ticked listings run, in the order they print.
QStringList listingProcedures(const QList<VoyageListing>& ticked);

class VoyageListingsWindow : public ui::Window {
public:
    VoyageListingsWindow();

    QCheckBox* box(VoyageListing listing) const { return boxes_.at(int(listing)); }
    QPushButton* printButton() const { return print_; }
    QPushButton* cancelButton() const { return cancel_; }

    void printTicked();

private:
    QList<QCheckBox*> boxes_;
    QPushButton* print_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace stats

#pragma once

#include "voyage_records.h"

#include "platform/db/field.h"

#include <QObject>
#include <functional>

namespace ui {
class BrowseList;
class FormWindow;
class ListPanel;
} // namespace ui

namespace voyages {

// Whether a person has a crew change in the voyage, on any leg, later than a
// moment (the same moment does not count). Buffers kept.
bool hasLaterCrewChange(qint32 voyage, qint32 person, const Moment& after);

// Whether the crew change in the VIAMOVPA buffer may go: not while the same person
// has a later one in the voyage, which would then stand on nothing (said so).
bool crewChangeMayGo();

// The crew changes of one leg in a list, by the moment they happened: date, time,
// the person (under `personHeading`), embarked or left, cause. The leg is the one
// in the four values, as they hold when the list is read.
void listLegCrewChanges(ui::BrowseList& list, const QString& personHeading, db::Long& voyage, db::Long& place,
                        db::Date& date, db::Time& time);

// Removes the crew changes kept under a leg's key (those a new leg made before it
// was cancelled). No transaction of its own.
[[nodiscard]] bool deleteCrewChanges(const LegKey& leg);

// The crew changes made at a leg's departure, on a tab of a leg form: date, time,
// person, embarked or left, cause; "Agregar", "Cambiar" and "Borrar" open the
// crew change form, with the form's leg in the VIAJESTRA buffer as typed so far
// but keyed as the leg whose changes are listed (a change is made where the list
// shows it).
// A change is not deleted while the same person has a later one in the voyage:
// the later one would then stand on nothing.
class LegCrewChanges : public QObject {
public:
    // On the form's current page.
    explicit LegCrewChanges(ui::FormWindow& form);

    // The leg whose changes are listed.
    void showLeg(const LegKey& leg);
    void setReadOnly(bool readOnly);
    ui::ListPanel& panel() const { return *panel_; }

    // Asked before a change is added; false: nothing opens (it has said why).
    std::function<bool()> mayAdd;

private:
    void updateButtons();
    void remove();

    ui::FormWindow& form_;
    ui::ListPanel* panel_;
    QWidget* change_ = nullptr;
    QWidget* remove_ = nullptr;
    db::Long voyage_;
    db::Long place_;
    db::Date date_;
    db::Time time_;
};

} // namespace voyages

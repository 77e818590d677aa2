#pragma once

#include "voyage_panel.h"

#include "data/voyage_tables.h"
#include "platform/db/view.h"
#include "platform/ui/list_window.h"

class QGridLayout;
class QLineEdit;
class QVBoxLayout;

namespace voyages {

// Which voyages a voyages window lists.
enum class VoyagesReach {
    CurrentBoat,   // the current boat's voyages of the period
    AllBoats,      // every boat's, each with its boat's name
    OneVoyage,     // the voyage in the VIAJESCAB buffer as the window opens, no period
};

// A window over the current boat's voyages of a period ("A partir del:" to
// today, planned voyages left out) with, for the voyage under the cursor, its
// legs, crew, conditions and notes at embarkation and its logbook notes. The
// voyages window and its read-only twin differ in their buttons.
class VoyagesWindow : public ui::ListWindow {
    Q_OBJECT
public:
    VoyagesWindow(const QString& procedureName, const PanelTexts& texts,
                  VoyagesReach reach = VoyagesReach::CurrentBoat);

    VoyagePanel& panel() const { return *panel_; }
    // The lower bound of the period (0: none).
    qint32 periodFrom() const { return qint32(from_.get()); }
    void setPeriodFrom(qint32 day);
    qint64 voyageCount();

protected:
    void aboutToShow() override;
    void backInFront() override;
    // The window's title once open (the current boat's voyages: "Travesías del "
    // and its name).
    virtual QString title() const;

    // The column beside the voyages list, for the window's own groups.
    QVBoxLayout* sideColumn() const { return side_; }
    QVBoxLayout* listColumn() const { return left_; }
    // A button that needs a voyage: with none under the cursor it says "No hay
    // travesía seleccionada" and does nothing; otherwise the voyage is read whole
    // into its buffer first.
    QPushButton* addVoyageButton(QLayout* row, const QString& caption, std::function<void()> action);
    bool haveVoyage();
    // Calls a procedure on the voyage under the cursor and shows the window again.
    void callOnVoyage(const QString& procedure);
    // The window shows its lists again, with the period as it stands, on the
    // voyage it was on.
    void reset();
    // Buttons that act on the highlighted voyage: none while the list is empty.
    void enableWithVoyages(QAbstractButton* button) { list().addRowButton(button); }

private:
    QWidget* makePeriodBar();
    void startPeriodAtHeldVoyage();
    void voyageChanged();
    void showCount();
    void inPeriod(db::View& view);

    VoyagesReach reach_;
    db::Long oneVoyage_;
    VoyagePanel* panel_;
    db::Date from_;
    db::Date today_;
    db::String plannedLetter_{1};
    db::View period_{VIAJESCAB};    // the period's voyages, to count them
    db::View planned_{VIAJESCAB};   // and its planned ones
    QLineEdit* fromEntry_ = nullptr;
    QLineEdit* total_ = nullptr;
    QVBoxLayout* left_ = nullptr;
    QVBoxLayout* side_ = nullptr;
};

// Puts a row of buttons into a layout (a group's).
QHBoxLayout* buttonRow(QLayout* into);

// The read-only voyages window: what each voyage holds, the read-only views of
// its logbook, files and provisions, and its prints, each checking first that a
// voyage is under the cursor.
class VoyageViewer : public VoyagesWindow {
    Q_OBJECT
public:
    VoyageViewer(const QString& procedureName, const PanelTexts& texts, VoyagesReach reach);
};

} // namespace voyages

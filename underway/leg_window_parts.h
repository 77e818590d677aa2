#pragma once

#include "leg_stops.h"

#include "platform/db/field.h"
#include "platform/ui/window.h"

#include <QGroupBox>
#include <QIcon>

#include <array>
#include <functional>
#include <optional>

class QBoxLayout;
class QFormLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {
class FormWindow;
}

// Pieces shared by the windows of the voyage under way.
namespace underway {

// A value shown in a sunken frame, selectable to be copied.
QLabel* valueLabel(QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft);
// A moment as the live logbook shows it (day/month/year and hh:mm:ss), blank for
// none.
QString momentText(qint64 date, qint64 time);
// A departure as the live logbook shows it: the real one once taken, else the
// moment planned, said so (voyages::departureOf).
QString departureText(const voyages::Moment& at, bool departed);
// The leg's in the VIAJESTRA buffer.
QString legDepartureText();

// The top of a leg's windows: the voyage's description ("Travesía"), the leg's
// places ("Tramo:", "Desde:", "A:") and its departure and arrival ("Fechas y
// horarios"), added to the window's column.
struct LegHeading {
    QLabel* description = nullptr;
    QLabel* from = nullptr;
    QLabel* to = nullptr;
    QLabel* departure = nullptr;
    QLabel* arrival = nullptr;
};
LegHeading addLegHeading(QWidget* window, QBoxLayout* column);

// Fields added to the form after this go into a framed group of its current page.
QFormLayout* openGroup(ui::FormWindow& form, const QString& title);

// The "Fecha" and "Hora" entries of a moment typed in a window of its own, with
// the button that puts today and the clock in them.
void addStampEntries(ui::FormWindow& form, db::Long& date, db::Time& time);

// A leg's three times, each as days, hours and minutes: "Tiempo total de
// navegación:", "Tiempo detenido" and "Tiempo en movimiento"; a voyage's grid
// adds rows of its own below them (the whole voyage).
class LegTimesGrid : public QGroupBox {
    Q_OBJECT
public:
    explicit LegTimesGrid(QWidget* parent = nullptr, const QStringList& moreRows = {});
    void showTimes(const LegTimes& times);
    // Every row's span in minutes, in order.
    void showSpans(const QList<qint64>& minutes);
    // What each row shows, "days hours minutes" with blanks for zeros, for tests.
    QStringList figures() const;

private:
    QList<std::array<QLabel*, 3>> cells_;
};

// A window of a leg of the voyage under way: it stays where the user left it, its
// figures are read again every second once it is open, and Esc does not close it
// (the logbook of a leg is left through its own buttons).
class LiveLegWindow : public ui::Window {
    Q_OBJECT
public:
    explicit LiveLegWindow(const QString& name);

protected:
    // The leg and its stops read again, and shown.
    virtual void refresh() = 0;
    // From now on, every second.
    void startRefreshing();
    void keyPressEvent(QKeyEvent* event) override;

    // A button running one of the window's steps; never a default button, so that
    // Enter in the window presses none of them.
    template <class W>
    QPushButton* button(const QString& caption, void (W::*action)(), QWidget* parent)
    {
        return stepButton(caption, parent, [window = static_cast<W*>(this), action] { (window->*action)(); });
    }

    // The top of the window, added to `column`: the leg's heading, and below it the
    // leg's three times beside a box with the clock and the leg's state. Answers
    // that box's column, where the window adds what it shows with the state.
    QVBoxLayout* addLegTop(QBoxLayout* column);
    // What showLegTop() read of the leg.
    struct LegState {
        bool arrived = false;
        bool stopped = false;
    };
    // The leg and its stops read again, and the top shows them: the departure and
    // the arrival, the times, the clock and the state ("NAVEGANDO"; stopped, "DETENIDO"
    // in its place, below; "FINALIZADO" once arrived). Nothing when the leg cannot be
    // read (the top stays as it was).
    std::optional<LegState> showLegTop();

    // As the window opens: the module leg, the voyage's description, the title (its
    // prefix and the voyage's boat), the leg's arrival, consumption mark and
    // destination in the module's variables; its place names are the top's
    // (showLegTop), which every opening shows next.
    void openModuleLeg(const QString& titlePrefix);
    // The names of the leg's places (the leg in the VIAJESTRA buffer) as the places
    // are named now: a place renamed while the window is open shows its new name,
    // as every other window of the voyage does.
    void showPlaceNames();
    // A window of the voyage under way called with the header and the leg in their
    // buffers, as those windows read them.
    void call(const QString& procedure);

    voyages::LegKey leg_;   // the module leg as the window opened
    LegHeading heading_;

private:
    QPushButton* stepButton(const QString& caption, QWidget* parent, std::function<void()> action);

    LegTimesGrid* times_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* state_ = nullptr;    // "NAVEGANDO", "FINALIZADO", blank while stopped
    QLabel* state2_ = nullptr;   // "DETENIDO" while stopped
};

// The two state texts of a leg under way, as its windows show them.
struct LegStateTexts {
    QString state;
    QString stopped;
};
LegStateTexts legStateTexts(bool arrived, bool stopped);

// "Datos del rol" of the windows of a leg: asks whether to change the leg's
// crew-list data and then whether to print the official crew list, calling each
// window (through the window's own call) on Yes.
void askRolData(const std::function<void(const QString& procedure)>& call);

// The stop button's two icons: the red light to stop ("TRFFC10C"), the green one
// to go on ("TRFFC10A").
QIcon stopIcon();
QIcon resumeIcon();

} // namespace underway

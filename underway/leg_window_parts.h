#pragma once

#include "leg_stops.h"

#include "platform/db/field.h"

#include <QGroupBox>
#include <QIcon>

#include <array>

class QBoxLayout;
class QFormLayout;
class QLabel;

namespace ui {
class FormWindow;
}

// Pieces shared by the windows of the voyage under way.
namespace underway {

// The name of the boat of the voyage in the VIAJESCAB buffer: the voyage under way
// need not be the current boat's. The boats' buffer is kept.
QString voyageBoatName();

// A value shown in a sunken frame, selectable to be copied.
QLabel* valueLabel(QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft);
// A moment as the live logbook shows it (day/month/year and hh:mm:ss), blank for
// none.
QString momentText(qint64 date, qint64 time);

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

// The stop button's two icons: the red light to stop ("TRFFC10C"), the green one
// to go on ("TRFFC10A").
QIcon stopIcon();
QIcon resumeIcon();

} // namespace underway

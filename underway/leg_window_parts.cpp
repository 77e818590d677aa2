/*
 * Builds the widgets that the windows of a leg share and fills them from the voyage's record
 * buffers. In LiveLegWindow, addLegTop() creates the labels, openModuleLeg() fixes the leg and
 * fills the description and the title, and showLegTop() reads the leg again and repaints.
 * addLegTop() has to run first, because the other two write through label pointers that are null
 * until then. The VIAJESTRA buffer is the shared state: the departure, arrival and place texts
 * come from whatever leg was read into it last. startRefreshing() then drives the window's own
 * refresh() from a timer.
 */
#include "leg_window_parts.h"

#include "departure.h"
#include "keln7.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "voyages/voyage_records.h"
#include "voyages/voyage_panel.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace underway {

QLabel* valueLabel(QWidget* parent, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    // Callers pass the horizontal alignment only; the vertical centring is added here.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString momentText(qint64 date, qint64 time)
{
    // Only the date decides whether there is a moment: a time of 0 with a valid date is still
    // shown.
    if (date <= 0)
        return {};
    return ui::Picture(QStringLiteral("@d06")).formatDate(qint32(date)) + QStringLiteral("  ") +
           ui::Picture(QStringLiteral("@T04")).formatTime(qint32(time));
}

QString departureText(const voyages::Moment& at, bool departed)
{
    if (at.date <= 0)
        return {};
    // Only the time goes through departureTimeShown(), so the date reads the same for a planned
    // departure and a real one.
    return ui::Picture(QStringLiteral("@d06")).formatDate(at.date) + QStringLiteral("  ") +
           voyages::departureTimeShown(ui::Picture(QStringLiteral("@T04")).formatTime(at.time), departed);
}

// Takes no leg, so the caller must have read the right one first, as showLegTop() does with
// readModuleLeg().
QString legDepartureText() { return departureText(voyages::legDeparture(), voyages::legHasDeparted()); }

LegHeading addLegHeading(QWidget* window, QBoxLayout* column)
{
    // Only pointers are handed back: the labels belong to their group boxes and these to the
    // window, so nobody else deletes them.
    LegHeading h;
    auto* voyage = new QGroupBox(QStringLiteral("Travesía"), window);
    auto* voyageRow = new QHBoxLayout(voyage);
    h.description = valueLabel(voyage);
    voyageRow->addWidget(h.description);
    column->addWidget(voyage);

    // Two values side by side, each after its prompt.
    const auto pair = [&](const QString& title, const QString& first, QLabel** firstValue, const QString& second,
                          QLabel** secondValue) {
        auto* group = new QGroupBox(title, window);
        auto* grid = new QGridLayout(group);
        grid->addWidget(new QLabel(first, group), 0, 0);
        *firstValue = valueLabel(group);
        grid->addWidget(*firstValue, 0, 1);
        grid->addWidget(new QLabel(second, group), 0, 2);
        *secondValue = valueLabel(group);
        grid->addWidget(*secondValue, 0, 3);
        // The value columns 1 and 3 share the spare width equally, and the prompts in 0 and 2 keep
        // their own size.
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        column->addWidget(group);
    };
    pair(QStringLiteral("Tramo:"), QStringLiteral("Desde:"), &h.from, QStringLiteral("A:"), &h.to);
    pair(QStringLiteral("Fechas y horarios"), QStringLiteral("Partida:"), &h.departure, QStringLiteral("Arribo:"),
         &h.arrival);
    return h;
}

QFormLayout* openGroup(ui::FormWindow& form, const QString& title)
{
    auto* group = new QGroupBox(title, &form);
    auto* layout = new QFormLayout(group);
    layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // The current page itself is not switched here. Fields go into the group once the caller hands
    // the returned layout to setCurrentPage(), and the caller also puts the outer page back.
    form.currentPage()->addRow(group);
    return layout;
}

void addStampEntries(ui::FormWindow& form, db::Long& date, db::Time& time)
{
    form.addEntry(date, QStringLiteral("Fecha"), QStringLiteral("@d06")).keepsHistory = false;
    form.addEntry(time, QStringLiteral("Hora"), QStringLiteral("@t04")).keepsHistory = false;
    // The button keeps references to the form and both fields, so date and time must live as long
    // as the button can be pressed.
    form.addButtonRow(QStringLiteral("Resetear a la fecha y hora actual"), [&form, &date, &time] {
        // One reading serves both fields; two readings around midnight could pair the old date
        // with the new day's time.
        const db::Instant now = db::now();
        date = now.date;
        time = now.time;
        form.loadControls();
    });
}

LegTimesGrid::LegTimesGrid(QWidget* parent, const QStringList& moreRows) : QGroupBox(parent)
{
    auto* grid = new QGridLayout(this);
    // The three fixed rows come first, in the order in which showTimes() passes its spans; further
    // rows follow them.
    const QStringList rows = QStringList{QStringLiteral("Tiempo total de navegación:"), QStringLiteral("Tiempo detenido"),
                                         QStringLiteral("Tiempo en movimiento")} +
                             moreRows;
    const QStringList columns{QStringLiteral("Días"), QStringLiteral("Hrs."), QStringLiteral("Min.")};
    for (int c = 0; c < 3; ++c) {
        auto* head = new QLabel(columns[c], this);
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(head, 0, c + 1);
    }
    const QFontMetrics metrics(font());
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(new QLabel(rows[r], this), r + 1, 0);
        // The row is appended before its cells are made, so that cells_[r] exists when they are
        // stored. Row r of cells_ is row r + 1 of the grid, whose row 0 holds the headings.
        cells_.append(std::array<QLabel*, 3>{});
        for (int c = 0; c < 3; ++c) {
            auto* cell = new QLabel(this);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Room for five digits in each cell keeps the columns from shifting as figures come
            // and go.
            cell->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00000")));
            cell->setFrameShape(QFrame::StyledPanel);
            cell->setFrameShadow(QFrame::Sunken);
            cells_[r][c] = cell;
            grid->addWidget(cell, r + 1, c + 1);
        }
    }
    grid->setColumnStretch(0, 1);
}

void LegTimesGrid::showTimes(const LegTimes& times)
{
    // Fills the first three rows only; a grid made with more rows needs showSpans() with a span
    // for each of them.
    showSpans({times.total, times.stopped, times.moving()});
}

void LegTimesGrid::showSpans(const QList<qint64>& spans)
{
    const ui::Picture days(QStringLiteral("@n5b")), twoDigits(QStringLiteral("@n02b"));
    // The shorter list sets the limit: surplus spans are ignored, and rows without a span keep
    // their earlier text. A span of 1565 minutes is 1 day, 2 hours and 5 minutes (1440 + 120 + 5).
    for (int r = 0; r < qMin(spans.size(), cells_.size()); ++r) {
        const voyages::DaysHoursMinutes parts = voyages::splitMinutes(spans[r]);
        cells_[r][0]->setText(days.formatNumber(db::Dec(parts.days)).trimmed());
        cells_[r][1]->setText(twoDigits.formatNumber(db::Dec(parts.hours)).trimmed());
        cells_[r][2]->setText(twoDigits.formatNumber(db::Dec(parts.minutes)).trimmed());
    }
}

QStringList LegTimesGrid::figures() const
{
    QStringList rows;
    for (const auto& row : cells_)
        rows << QStringLiteral("%1|%2|%3").arg(row[0]->text(), row[1]->text(), row[2]->text());
    return rows;
}

void askRolData(const std::function<void(const QString& procedure)>& call)
{
    // The two questions are independent: a No here still leads to the second, which is asked once
    // the first call has returned.
    if (sys::ask(QStringLiteral("Desea modificar datos para el rol oficial?"),
                 QStringLiteral("Confirmación de actualización")))
        call(QStringLiteral("TramoTravesiaActualRol"));
    if (sys::ask(QStringLiteral("Desea imprimir la planilla de rol oficial?"),
                 QStringLiteral("Confirmación de impresión")))
        call(QStringLiteral("PlanilladeRolOficialTramoActual"));
}

QIcon stopIcon() { return QIcon(QStringLiteral(":/underway/TRFFC10C.png")); }
QIcon resumeIcon() { return QIcon(QStringLiteral(":/underway/TRFFC10A.png")); }

LiveLegWindow::LiveLegWindow(const QString& name) : Window(name)
{
    keepPositionIn(&KELN7::frame().ini());
}

void LiveLegWindow::openModuleLeg(const QString& titlePrefix)
{
    using namespace KELN7;
    // Kept for the stops, which showLegTop() looks up by this key, while the leg's row is read
    // through readModuleLeg().
    leg_ = moduleLeg();
    const db::KeptFile headers(Access::VIAJESCAB);
    const db::KeptFile legs(Access::VIAJESTRA);
    if (readHeader(qint32(MOD::CODIDENTVIAJE.get()))) {
        heading_.description->setText(VCB::DESCRIPCION.get().trimmed());
        showRecordsOf(BARCOS, VCB::CODIDENT.get());
    }
    setWindowTitle(boats::titleNamingBoat(titlePrefix, VCB::CODIDENT.get()));
    // When the leg cannot be read, the module's variables keep the values they had.
    if (readModuleLeg()) {
        MOD::FECLLEGADA = VIA::FECHALLEGADA.get();
        MOD::HORLLEGADA = VIA::HORALLEGADA.get();
        // Reduces the amount to a mark: 12.5 gives 1, and 0 gives 0.
        MOD::MARCONSU = VIA::KMSUSO.get() > db::Dec(0) ? 1 : 0;
        MOD::LUGDESTINO = VIA::CODLUGDESTINO.get();
    }
}

void LiveLegWindow::showPlaceNames()
{
    heading_.from->setText(voyages::placeName(VIA::CODLUGPARTIDA.get()).trimmed());
    heading_.to->setText(voyages::placeName(VIA::CODLUGDESTINO.get()).trimmed());
}

void LiveLegWindow::call(const QString& procedure)
{
    // The buffers are shared and may have moved to other records since the last refresh, so both
    // are filled again just before the call.
    readHeader(qint32(KELN7::MOD::CODIDENTVIAJE.get()));
    readModuleLeg();
    // Cleared so that the called procedure does not take up a request left from an earlier one.
    GLOBALREQUEST = 0;
    ui::callProcedure(procedure);
}

void LiveLegWindow::startRefreshing()
{
    // The window owns the timer, so the ticks end with it. The first comes after a full second, so
    // the window has to show its figures once by itself.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { refresh(); });
    timer->start(1000);
}

void LiveLegWindow::keyPressEvent(QKeyEvent* event)
{
    // Returning without the base class swallows the key; the event stays accepted, so it does not
    // travel on to a parent widget either.
    if (event->key() == Qt::Key_Escape)
        return;
    Window::keyPressEvent(event);
}

QPushButton* LiveLegWindow::stepButton(const QString& caption, QWidget* parent, std::function<void()> action)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    // With the window as context the connection ends when the window goes, so the action cannot
    // run on a destroyed window.
    connect(b, &QPushButton::clicked, this, std::move(action));
    return b;
}

LegStateTexts legStateTexts(bool arrived, bool stopped)
{
    // Arrival wins over the stop mark: a leg with both gives "FINALIZADO" and a blank second text.
    if (arrived)
        return {QStringLiteral("FINALIZADO"), QString()};
    if (stopped)
        return {QString(), QStringLiteral("DETENIDO")};
    return {QStringLiteral("NAVEGANDO"), QString()};
}

QVBoxLayout* LiveLegWindow::addLegTop(QBoxLayout* column)
{
    heading_ = addLegHeading(this, column);
    auto* middle = new QHBoxLayout;
    times_ = new LegTimesGrid(this);
    middle->addWidget(times_, 1);
    auto* box = new QGroupBox(this);
    auto* boxColumn = new QVBoxLayout(box);
    clock_ = new QLabel(box);
    clock_->setAlignment(Qt::AlignCenter);
    boxColumn->addWidget(clock_);
    // the state texts, large and bold
    for (QLabel** text : {&state_, &state2_}) {
        *text = new QLabel(box);
        (*text)->setAlignment(Qt::AlignCenter);
        (*text)->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("FINALIZADO")) * 3 / 2);
        // The minimum width was measured in the window's plain font, hence its factor of 3/2: a
        // word 100 pixels wide gets 150, which leaves room for the 1.3 enlargement and the bold
        // strokes.
        QFont bold = (*text)->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.3);
        (*text)->setFont(bold);
        boxColumn->addWidget(*text);
    }
    // This colour is fixed, while that of state_ is set at each showLegTop(), as it depends on the
    // arrival.
    state2_->setStyleSheet(QStringLiteral("color: #b42318;"));
    middle->addWidget(box);
    column->addLayout(middle);
    return boxColumn;
}

std::optional<LiveLegWindow::LegState> LiveLegWindow::showLegTop()
{
    // The clock and the leg's times use the same instant, so they agree within one repaint.
    const db::Instant now = db::now();
    // Set before the leg is read, so the clock goes on even when the leg cannot be read; the other
    // labels then keep their last texts.
    clock_->setText(momentText(now.date, now.time));
    const QList<voyages::StopSpan> stops = legStops(leg_);
    const db::KeptFile legs(Access::VIAJESTRA);
    if (!readModuleLeg())
        return std::nullopt;
    showPlaceNames();
    LegState read;
    read.arrived = voyages::legHasArrived();
    // The state comes from the mark in the leg's row, not from the list of stops, which only feeds
    // the times.
    read.stopped = VIA::MARDETE == "X";
    heading_.departure->setText(legDepartureText());
    // The arrival stays blank until the leg counts as arrived, even if its row already holds a
    // date.
    heading_.arrival->setText(read.arrived ? momentText(VIA::FECHALLEGADA.get(), VIA::HORALLEGADA.get()) : QString());
    times_->showTimes(legTimes(stops, now));
    const LegStateTexts texts = legStateTexts(read.arrived, read.stopped);
    state_->setText(texts.state);
    state_->setStyleSheet(read.arrived ? QStringLiteral("color: #1f4e99;") : QStringLiteral("color: #1a7f37;"));
    state2_->setText(texts.stopped);
    return read;
}

} // namespace underway

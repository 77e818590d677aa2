// The current boat's logbook across its voyages: every entry of a period with the
// voyage it belongs to, its place, conditions, notes and files (with a picture
// preview), and the prints of the entry's voyage or of the period's voyages.
#include "voyage_entry_panel.h"
#include "voyage_period.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"
#include "voyages/keln3.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using KELN3::MOD::DESDE;
using KELN3::MOD::HASTA;

// Every push button of the period bar and the print groups comes from here, added to `row` in call
// order. `owner` is the connection's context object, so the action can no longer run once the
// window it captures is destroyed.
QPushButton* button(QBoxLayout* row, QObject* owner, const QString& caption, std::function<void()> action,
                    const QString& tip = {})
{
    auto* b = new QPushButton(caption);
    // In a dialog an auto-default button answers Enter, which this window uses to move the focus.
    b->setAutoDefault(false);
    b->setToolTip(tip);
    QObject::connect(b, &QPushButton::clicked, owner, std::move(action));
    row->addWidget(b);
    return b;
}

// The list selects by the current boat and by DESDE and HASTA, and the highlighted entry passes
// through the VIAJESDET buffer to the panel, the prints and the place window. Whatever changes the
// period or the selection must therefore end in showSelected(), or the panel and that buffer fall
// behind the list.
class BoatLogbook : public ui::ListWindow {
public:
    BoatLogbook() : ListWindow(QStringLiteral("BrowseBitacora"), VIAJESDET)
    {
        setEnterMovesFocus(true);
        // Read once: a window left open past midnight keeps the day it was opened on, in its
        // period buttons too.
        today_ = db::today();
        // DESDE and HASTA are variables outside the window, so each new window sets them again and
        // a period typed in an earlier one is not carried over.
        DESDE = voyages::periodStart(qint32(today_.get()));
        HASTA = today_.get();

        ui::BrowseList& l = list();
        l.setOrder(&VDT::PORFECHA);
        // The boat and the dates are read when this runs, not captured here, which is why a new
        // period needs only new values in DESDE and HASTA and a refresh. Both end dates belong to
        // the period.
        l.setConditions([](db::View& v) {
            v.addEquals(VDT::CODIDENT, GLO::NROINTERNO);
            v.addBetween(VDT::FECHA, DESDE, HASTA);
        });
        // Brings in the voyage of each entry by its code, for the description column below.
        l.addJoin(VIAJESCAB, VCB::PORVIAJE, {&VDT::CODIDENTVIAJE});
        voyages::EntryPanel::joinPlaces(l);
        l.setStepLocator(VDT::FECHA);
        l.addColumn(VDT::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
        l.addColumn(VDT::HORA, QStringLiteral("Hora"), QStringLiteral("@T01"), 26);
        l.addHeaderGroup(QStringLiteral("Registro de bitácora"), 0, 1);
        l.addColumn(VCB::DESCRIPCION, QStringLiteral("Registrada en la travesía"), QStringLiteral("@s50"), 150);
        // Takes no width on screen; selectedVoyage() works from this same field.
        l.addColumn(VDT::CODIDENTVIAJE, QStringLiteral("Cod Ident Viaje"), QStringLiteral("@n-14"), 0);

        panel_ = new voyages::EntryPanel(voyages::EntryPanelKind::BoatLogbook, this);
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        // The base window has already placed the list in its own layout. Taking it out does not
        // delete it, and it goes back in between the period bar and the prints.
        layout->removeWidget(&l);
        auto* left = new QVBoxLayout;
        left->addWidget(makePeriodBar());
        left->addWidget(&l, 1);
        left->addWidget(makePrints());
        auto* right = new QVBoxLayout;
        right->addWidget(panel_, 1);
        placeButton_ = new QPushButton(QStringLiteral("Mas detalles del lugar"));
        placeButton_->setAutoDefault(false);
        connect(placeButton_, &QPushButton::clicked, this, [this] { showPlace(); });
        auto* placeRow = new QHBoxLayout;
        placeRow->addStretch(1);
        placeRow->addWidget(placeButton_);
        right->addLayout(placeRow);
        auto* columns = new QHBoxLayout;
        columns->addLayout(left, 1);
        columns->addLayout(right, 1);
        // At position 0 the two columns stand above what the base window laid out, and the stretch
        // gives them the spare height.
        layout->insertLayout(0, columns, 1);
        connect(&l, &ui::BrowseList::rowShown, this, [this] { showSelected(); });
        setCloseButton(QStringLiteral("Cerrar"));
        resize(1180, 760);
    }

protected:
    void aboutToShow() override
    {
        ListWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Registros de Bitácora del ") + GLO::NOMBRE.get().trimmed());
        boats::showsCurrentBoat(*this);
        showSelected();
    }

    // A window opened over this one may have left another record in the shared buffers, so the
    // entry is loaded again on return.
    void backInFront() override
    {
        ListWindow::backInFront();
        showSelected();
    }

private:
    QWidget* makePeriodBar()
    {
        auto* bar = new QWidget;
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        // Called only while the bar is being built, so capturing `row` by reference is sound; the
        // connection inside outlives this function and captures `this` alone.
        const auto date = [&](const QString& prompt, db::Date& variable, const char* name, const QString& tip) {
            auto* label = new QLabel(prompt);
            auto* entry = new ui::VariableEntry(variable, QStringLiteral("@d06b"));
            entry->setObjectName(QString::fromLatin1(name));
            entry->setToolTip(tip);
            entry->setFixedWidth(entry->fontMetrics().averageCharWidth() * 12 + 12);
            label->setBuddy(entry);
            row->addWidget(label);
            row->addWidget(entry);
            connect(entry, &ui::VariableEntry::accepted, this, [this] { reread(); });
            entries_ << entry;
        };
        date(QStringLiteral("Registros desde el:"), DESDE, "from", QStringLiteral("Ingresar fecha de incio del período"));
        date(QStringLiteral("hasta el:"), HASTA, "to", QStringLiteral("Ingresar la fecha de finalización del período "));
        const qint32 today = qint32(today_.get());
        // A start of 0 lies before any real date, so the list runs from the first entry up to
        // today; entries dated later stay out.
        button(row, this, QStringLiteral("Completa"), [this] { setPeriod(0); });
        button(row, this, QStringLiteral("Ultimo año"), [this, today] { setPeriod(voyages::lastYearStart(today)); });
        button(row, this, QStringLiteral("Ultimos 90 días"),
               [this, today] { setPeriod(voyages::lastNinetyDaysStart(today)); });
        row->addStretch(1);
        return bar;
    }

    QWidget* makePrints()
    {
        auto* area = new QWidget;
        auto* row = new QHBoxLayout(area);
        row->setContentsMargins(0, 0, 0, 0);
        auto* voyage = new QGroupBox(QStringLiteral("Impresiones de la travesía"));
        voyage->setObjectName(QStringLiteral("voyagePrints"));
        auto* voyageRow = new QHBoxLayout(voyage);
        // the voyage of the entry highlighted: none while the list is empty
        for (QPushButton* b :
             {button(voyageRow, this, QStringLiteral("Bitácora completa"),
                     [this] { printVoyage(QStringLiteral("ImprimirBitacoraNueva"), true); },
                     QStringLiteral("correspondientes a la travesía seleccionada de la lista")),
              button(voyageRow, this, QStringLiteral("Consumos"),
                     [this] { printVoyage(QStringLiteral("ImprimirEstadTrav"), false); }),
              button(voyageRow, this, QStringLiteral("Planilla de rol"),
                     [this] { printVoyage(QStringLiteral("ImprimirPlanilladeRolTravesia"), true); })})
            list().addRowButton(b);
        // These prints depend on the period and not on a row, so unlike the voyage's buttons they
        // are not handed to the list.
        auto* period = new QGroupBox(QStringLiteral("Impresiones de bitácora del período"));
        period->setObjectName(QStringLiteral("periodPrints"));
        auto* periodRow = new QHBoxLayout(period);
        button(periodRow, this, QStringLiteral("Bitácora completa"),
               [this] { callThenShow(QStringLiteral("ImprimirBitacoraNuevaC")); },
               QStringLiteral("correspondientes a todas las travesías mostradas en la lista"));
        button(periodRow, this, QStringLiteral("Consumos"), [this] { callThenShow(QStringLiteral("ImprimirEstadTravC")); });
        button(periodRow, this, QStringLiteral("Planillas de rol"),
               [this] { callThenShow(QStringLiteral("ImprimirPlanilladeRolTravesiaC")); });
        row->addWidget(voyage);
        row->addWidget(period);
        return area;
    }

    // The end goes back to today as well: with 1 March to 31 March typed, a preset replaces both
    // dates, not just the first.
    void setPeriod(qint32 from)
    {
        DESDE = from;
        HASTA = today_.get();
        reread();
    }

    // The date entries are loaded first because a preset changes the variables behind them; the
    // list is then read for the new period, and the panel last, from the row now selected.
    void reread()
    {
        for (ui::VariableEntry* entry : entries_)
            entry->load();
        list().refresh();
        showSelected();
    }

    // With no rows the buffer is cleared before the panel is told, so that the last entry shown
    // does not linger in VIAJESDET.
    void showSelected()
    {
        const bool any = !list().isEmpty();
        if (any)
            list().loadSelection();
        else
            VIAJESDET.clear();
        panel_->showEntry(any);
        placeButton_->setEnabled(any);
    }

    // The voyage of the entry under the cursor, read whole into its buffer (0: none).
    qint32 selectedVoyage()
    {
        // The entry is read again at the moment of use; if that fails, callers get 0, as for an
        // empty list.
        if (list().isEmpty() || !list().readSelection())
            return 0;
        const qint32 voyage = qint32(VDT::CODIDENTVIAJE.get());
        // An entry without a voyage leaves VIAJESCAB as it was.
        if (voyage != 0) {
            VIAJESCAB.clear();
            VCB::CODIDENTVIAJE = voyage;
            Access::VIAJESCAB.TryFetch(VCB::PORVIAJE);
        }
        return voyage;
    }

    // The logbook and the crew list of no voyage say so; its statistics say nothing.
    void printVoyage(const QString& report, bool saysWhenNone)
    {
        const qint32 voyage = selectedVoyage();
        // The two tests differ for negative codes: with -3 the logbook and the crew list stop with
        // the message, while the statistics are still called. With 0 none of them runs.
        if (saysWhenNone ? voyage <= 0 : voyage == 0) {
            if (saysWhenNone)
                sys::notify(QStringLiteral("No hay travesía seleccionada"));
            return;
        }
        callThenShow(report);
    }

    void showPlace()
    {
        // Called mainly to read the highlighted entry, whose CODLUGAR is used below; an entry
        // whose voyage code is 0 opens no place.
        if (selectedVoyage() == 0)
            return;
        // Declared before LUGARES is cleared and in scope until the place window returns, so it
        // spans the whole use of that buffer here.
        const db::KeptFile kept(Access::LUGARES);
        LUGARES.clear();
        LUG::CODINTLUG = VDT::CODLUGAR.get();
        // Without a place code nothing is fetched, and the window is called with a cleared record.
        if (VDT::CODLUGAR.get() > 0)
            Access::LUGARES.TryFetch(LUG::PORCODIGO);
        callThenShow(QStringLiteral("VerDetalleLugar"));
    }

    void callThenShow(const QString& procedure)
    {
        // Reset first, so that the called procedure does not find a request left over from an
        // earlier window.
        GLOBALREQUEST = sys::NoRequest;
        ui::callProcedure(procedure);
        // The called procedure may have changed entries or moved the buffers, so both the list and
        // the panel are brought up to date.
        list().refresh();
        showSelected();
    }

    voyages::EntryPanel* panel_;
    QPushButton* placeButton_;
    // The two date entries, kept so that reread() can show dates set by a button.
    QList<ui::VariableEntry*> entries_;
    db::Date today_;
};

} // namespace

void BrowseBitacora() { ui::run<BoatLogbook>(); }

KELN_PROCEDURE(BrowseBitacora)

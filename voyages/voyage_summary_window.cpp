// "Travesías del ...": the current boat's voyages of a period, each with its
// crew, duration, distance, engine time, speed, fuel and cost, the period's
// totals and averages under the list, a filter to a place or a waterway, and the
// voyage windows and listings for the selected voyage or the whole period.
// Nothing is written: every figure is computed as the list is read.
#include "keln3.h"
#include "voyage_records.h"
#include "voyage_summary_window_figures.h"
#include "voyage_summary_window_filter.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/control_look.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"
#include "stats/voyage_measure.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// The list's figures and the totals panel both format through here, so a value under the same
// picture reads alike in both places. The pictures are plain ASCII literals, which fromLatin1
// takes over unchanged.
QString shownAs(const char* picture, const db::Dec& value)
{
    return ui::Picture(QString::fromLatin1(picture)).formatNumber(value);
}

// The view's filter calls listedVoyage for a row, the computed columns take their text from that
// same call, and recompute adds up its measures over the whole view. The result is kept in listed_
// under the voyage's code, so one reading serves all three. Only recompute empties that store: a
// plain list refresh shows the rows again with the figures already held, and changed legs or
// expenses appear after a recompute.
class VoyageSummaries : public ui::ListWindow {
public:
    VoyageSummaries() : ListWindow(QStringLiteral("BrowseResuTravesias"), VIAJESCAB)
    {
        setWindowTitle(QStringLiteral("Travesías del ") + GLO::NOMBRE.get().trimmed());
        boats::showsCurrentBoat(*this);
        setEnterMovesFocus(true);
        // Made before the list's conditions and the filter bar are set up, because both go through
        // filter_, which has no initial value. Its widgets come later, when makeFilterBar calls
        // addRows.
        filter_ = new voyages::PlaceWaterwayFilter(this);
        connect(filter_, &voyages::PlaceWaterwayFilter::changed, this, [this] { recompute(); });
        const qint32 today = db::today();
        // The period starts as the current month up to today: opened on 17 March, it runs from 1
        // March to 17 March.
        from_ = db::composeDate(db::yearOf(today), db::monthOf(today), 1);
        to_ = today;

        ui::BrowseList& l = list();
        l.setOrder(&VCB::PORBARCOFECHAVIAJE);
        // The conditions are a function over this window, not fixed values: from_ and to_ are read
        // as it runs, so dates changed in the entries count the next time the conditions are set.
        l.setConditions([this](db::View& v) {
            v.addEquals(VCB::CODIDENT, GLO::NROINTERNO);
            v.addBetween(VCB::FECHA, from_, to_);
            // planned voyages are never listed, the one under way is
            v.setFilter([this] { return VCB::MARACTU != voyages::kPlanned && listedVoyage().passes; });
        });
        l.setStepLocator(VCB::FECHA);
        addColumns();
        // The figures are what the list is read for: they keep their widths, and the
        // voyage's description takes the room they leave (cut short on a small screen).
        QHeaderView* header = l.tableView()->horizontalHeader();
        // The last two columns have width 0 and only carry values. Stretching the last section
        // would hand the spare room to one of them.
        header->setStretchLastSection(false);
        // Section 1 is "Detalle", the second column added in addColumns. The number has to follow
        // if the order of the columns changes there.
        header->setSectionResizeMode(1, QHeaderView::Stretch);
        // the list takes its period as it is first shown: the sums follow it then
        connect(&l, &ui::BrowseList::tabApplied, this, [this] { recompute(); });

        setCloseButton(QStringLiteral("Cerrar"));
        // The cast is unchecked: it relies on the base window having a vertical box as its layout.
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        // The three insertions depend on their order. The filter bar at 0 pushes the base window's
        // first item to 1, so the totals at 2 and the buttons at 3 land right below that item.
        layout->insertWidget(0, makeFilterBar());
        layout->insertWidget(2, makeTotals());
        layout->insertLayout(3, makeButtonGroups());

        resize(1180, 760);
    }

protected:
    // Another window may have changed legs, crew or expenses meanwhile, and the figures held in
    // listed_ would not show it, so everything is read again and not just redrawn.
    void backInFront() override { recompute(); }

    // F2 takes the place filter off, F3 the waterway filter.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only the bare key counts: Shift+F2 or Ctrl+F3, like other keys, goes on to the base
        // window.
        if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier)
            filter_->clearPlace();
        else if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier)
            filter_->clearWaterway();
        else
            ListWindow::keyPressEvent(event);
    }

private:
    // The figures of a voyage of the list, computed once per full reading.
    struct Listed {
        // Keeps its default value when the voyage fails the filter, since such a voyage is never
        // measured.
        stats::VoyageMeasure measure;
        bool passes = true;
    };

    // The voyage in the VIAJESCAB buffer (a row being read): its crew, legs and
    // expenses read once, by key, for the filter and the figures alike.
    const Listed& listedVoyage()
    {
        // The code in the buffer is the key of the store, so the row must be loaded in VIAJESCAB
        // before this is called; with another row there, that other voyage's figures would come
        // back.
        const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
        auto it = listed_.constFind(voyage);
        if (it != listed_.constEnd())
            return *it;
        const stats::VoyageRecords records = stats::readVoyageInBuffer();
        Listed l;
        // The test comes before the measuring, so a voyage filtered out costs its reading but no
        // computation. Places are resolved through waterwayOfPlace, which remembers its answers
        // across voyages.
        l.passes = voyages::passesPlaceFilter(records, filter_->place(), filter_->waterway(),
                                              [this](qint32 p) { return waterwayOfPlace(p); });
        if (l.passes)
            l.measure = stats::measureVoyage(records);
        // A voyage that fails is stored too, so it is not read again. The reference returned
        // points into the hash and may go stale at the next insertion or clear; callers take what
        // they need before another voyage is looked up.
        return *listed_.insert(voyage, l);
    }

    // Answers from waterways_ when the place was already asked for, and otherwise reads it by its
    // code. Many legs share the same few ports, so this saves a fetch for each leg of a period.
    std::optional<qint32> waterwayOfPlace(qint32 place)
    {
        auto it = waterways_.constFind(place);
        if (it != waterways_.constEnd())
            return *it;
        // Held until the function returns, because the lookup clears and refills the LUGARES
        // buffer while a list row is being read.
        const db::KeptFile kept(Access::LUGARES);
        LUGARES.clear();
        LUG::CODINTLUG = place;
        std::optional<qint32> w;
        // A code of 0 or less is not fetched at all and, like a place not found, leaves w empty.
        // That differs from a place found with waterway 0, which gives a value of 0.
        if (place > 0 && Access::LUGARES.TryFetch(LUG::PORCODIGO) == sys::Benign)
            w = qint32(LUG::CODIDENTRIO.get());
        // An empty answer is stored as well, so a deleted place is looked for once and not again
        // for each leg that names it.
        waterways_.insert(place, w);
        return w;
    }

    // The order of the calls fixes the column numbers, counted from 0, which the header groups
    // below and the stretched section in the constructor use.
    void addColumns()
    {
        ui::BrowseList& l = list();
        // Gives a function that makes the cell's text for whichever voyage is in the buffer when
        // it is called. It keeps the bare picture pointer, which is sound only for string literals
        // such as those passed here.
        const auto figure = [this](const char* picture, std::function<db::Dec(const stats::VoyageMeasure&)> of) {
            return [this, picture, of] { return shownAs(picture, of(listedVoyage().measure)); };
        };
        // what a voyage none of whose legs has arrived never ran: blank, as every
        // printout of it leaves it
        const auto sailed = [this](const char* picture, std::function<db::Dec(const stats::VoyageMeasure&)> of) {
            return [this, picture, of] {
                const stats::VoyageMeasure& m = listedVoyage().measure;
                return stats::voyageSailed(m) ? shownAs(picture, of(m)) : QString();
            };
        };
        l.addColumn(VCB::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 40);
        l.addColumn(VCB::DESCRIPCION, QStringLiteral("Detalle"), QStringLiteral("@s44"), 190);
        // Crew, duration and cost go through figure and not sailed, so they get a value even
        // before a leg has arrived.
        l.addComputed(QStringLiteral("Trip."), QStringLiteral("@n2"), 16,
                      figure("@n2", [](const stats::VoyageMeasure& m) { return db::Dec(m.crew); }));
        l.addComputed(QStringLiteral("Ds."), QStringLiteral("@n3b"), 16,
                      figure("@n3b", [](const stats::VoyageMeasure& m) { return db::Dec(m.duration().days); }));
        l.addComputed(QStringLiteral("Hrs."), QStringLiteral("@n2b"), 16,
                      figure("@n2b", [](const stats::VoyageMeasure& m) { return db::Dec(m.duration().hours); }));
        l.addComputed(QStringLiteral("Min."), QStringLiteral("@n2b"), 16,
                      figure("@n2b", [](const stats::VoyageMeasure& m) { return db::Dec(m.duration().minutes); }));
        l.addComputed(QStringLiteral("Naveg."), QStringLiteral("@n9.2"), 38,
                      sailed("@n9.2", [](const stats::VoyageMeasure& m) { return m.all.distance; }));
        // Engine time is shown as hours and minutes in h.mm form: 90 minutes read 1.30, not 1.50.
        // It suits display but not division, which is why the plain minutes are carried in a
        // column of their own.
        l.addComputed(QStringLiteral("Naveg."), QStringLiteral("@n8.2"), 34,
                      sailed("@n8.2", [](const stats::VoyageMeasure& m) { return m.all.engineHours(); }));
        l.addComputed(QStringLiteral("Prom."), QStringLiteral("@n6.2"), 28,
                      sailed("@n6.2", [](const stats::VoyageMeasure& m) { return m.all.speed(); }));
        l.addComputed(QStringLiteral("Total"), QStringLiteral("@n8.0"), 30,
                      sailed("@n8.0", [](const stats::VoyageMeasure& m) { return m.all.fuel; }));
        l.addComputed(QStringLiteral("Dis/Lts."), QStringLiteral("@n6.2"), 30,
                      sailed("@n6.2", [](const stats::VoyageMeasure& m) { return m.all.distancePerFuel(); }));
        l.addComputed(QStringLiteral("x hrs."), QStringLiteral("@n6.2"), 28,
                      sailed("@n6.2", [](const stats::VoyageMeasure& m) { return m.all.fuelPerHour(); }));
        l.addComputed(QStringLiteral("Gasto"), QStringLiteral("@n9.2"), 40,
                      figure("@n9.2", [](const stats::VoyageMeasure& m) { return m.cost(); }));
        // carried for the totals and the buttons, not shown
        l.addComputed(QString(), QStringLiteral("@n11.2"), 0,
                      figure("@n11.2", [](const stats::VoyageMeasure& m) { return db::Dec(m.all.engineMinutes); }));
        l.addColumn(VCB::CODIDENTVIAJE, QString(), QStringLiteral("@n-14"), 0);
        // Each group is given its first and last column: 3 to 5 spans "Ds.", "Hrs." and "Min.", 9
        // to 11 the three fuel figures. A column added before one of them shifts every number
        // after it.
        l.addHeaderGroup(QStringLiteral("Cant."), 2, 2);
        l.addHeaderGroup(QStringLiteral("Duración"), 3, 5);
        l.addHeaderGroup(QStringLiteral("Distancia"), 6, 6);
        l.addHeaderGroup(QStringLiteral("Hrs."), 7, 7);
        l.addHeaderGroup(QStringLiteral("Vel."), 8, 8);
        l.addHeaderGroup(QStringLiteral("Consumo de combustible"), 9, 11);
        l.addHeaderGroup(QStringLiteral("Importe"), 12, 12);
    }

    // Builds a grid of five columns: the period takes the whole of row 0, and the filter object
    // fills rows 1 and 2.
    QWidget* makeFilterBar()
    {
        auto* bar = new QWidget;
        auto* grid = new QGridLayout(bar);
        grid->setContentsMargins(0, 0, 0, 0);
        const QString tip = QStringLiteral("Ingrese la fecha a partir de la cual quiere ver las travesías realizadas");
        auto* period = new QHBoxLayout;
        auto* periodLabel = new QLabel(QStringLiteral("Período:"));
        // The entry works on from_ itself, so an accepted date is already in the variable that the
        // list's conditions and onPeriod read.
        fromEntry_ = new ui::VariableEntry(from_, QStringLiteral("@d06b"));
        fromEntry_->setObjectName(QStringLiteral("from"));
        toEntry_ = new ui::VariableEntry(to_, QStringLiteral("@d06b"));
        toEntry_->setObjectName(QStringLiteral("to"));
        for (ui::VariableEntry* e : {fromEntry_, toEntry_}) {
            e->setToolTip(tip);
            // Either date changes which voyages are listed, so the list and the sums are taken
            // again together.
            connect(e, &ui::VariableEntry::accepted, this, [this] { recompute(); });
        }
        periodLabel->setBuddy(fromEntry_);
        period->addWidget(periodLabel);
        period->addWidget(fromEntry_);
        period->addWidget(new QLabel(QStringLiteral("al")));
        period->addWidget(toEntry_);
        period->addStretch(1);
        grid->addLayout(period, 0, 0, 1, 5);
        filter_->addRows(grid, 1);
        // Column 1 holds the names of the chosen place and waterway, the texts that gain from
        // extra width.
        grid->setColumnStretch(1, 1);
        return bar;
    }

    // Each box made by value is registered in totals_ under its name, and showTotals fills it by
    // that name. The two sets of names must match: a name missing here gives showTotals a null
    // pointer.
    QWidget* makeTotals()
    {
        auto* box = new QGroupBox;
        box->setObjectName(QStringLiteral("totals"));
        auto* grid = new QGridLayout(box);
        // close together: on a netbook's screen the list above needs the height
        grid->setContentsMargins(grid->contentsMargins().left(), 2, grid->contentsMargins().right(), 2);
        grid->setVerticalSpacing(0);
        const auto value = [&](const char* name, int characters) {
            auto* e = new QLineEdit;
            e->setObjectName(QString::fromLatin1(name));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setAlignment(Qt::AlignRight);
            // The width follows the font: 7 characters at an average of 6 pixels give 7 * 6 + 12 =
            // 54 pixels.
            e->setFixedWidth(e->fontMetrics().averageCharWidth() * characters + 12);
            ui::showReadOnly(e, true);
            totals_.insert(QString::fromLatin1(name), e);
            return e;
        };
        const auto row = [&](int r, int c, std::initializer_list<QWidget*> widgets) {
            auto* line = new QHBoxLayout;
            for (QWidget* w : widgets)
                line->addWidget(w);
            // The stretch takes the spare width of the cell, so captions and boxes stay together
            // at its left.
            line->addStretch(1);
            grid->addLayout(line, r, c);
        };
        const auto text = [](const QString& t) { return new QLabel(t); };
        const QString volume = GLO::UNIVOL.get().trimmed();
        row(0, 0, {text(QStringLiteral("Travesías:")), value("voyages", 7)});
        row(0, 1, {text(QStringLiteral("Tripulación promedio:")), value("crew", 3)});
        row(0, 2, {text(QStringLiteral("Duración:")), value("days", 7), text(QStringLiteral("días")), value("hours", 2),
                   text(QStringLiteral("hrs.")), value("minutes", 2), text(QStringLiteral("min."))});
        row(1, 0, {text(QStringLiteral("Distancia navegada:")), value("distance", 11),
                   text(GLO::UNIDISTAN.get().trimmed())});
        row(1, 1, {text(QStringLiteral("Hrs. navegación:")), value("engineHours", 11)});
        row(1, 2, {text(QStringLiteral("Velocidad promedio:")), value("speed", 6), text(GLO::UNIVELOC.get().trimmed())});
        row(2, 0, {text(QStringLiteral("Combustible:")), value("fuel", 9), text(volume)});
        row(2, 1, {text(voyages::distancePerFuelCaption(GLO::UNIDISTAN.get(), GLO::UNIVOL.get())),
                   value("distancePerFuel", 5)});
        row(2, 2, {text(volume + QStringLiteral(" / hr.:")), value("fuelPerHour", 6)});
        row(3, 0, {text(QStringLiteral("Gastos:")), value("cost", 12)});
        row(3, 1, {text(QStringLiteral("Gasto/trav.:")), value("costPerVoyage", 11)});
        row(3, 2, {text(QStringLiteral("Gasto/hrs.:")), value("costPerHour", 11)});
        return box;
    }

    // The voyage's windows and the summaries above, the two groups of listings
    // below, on the row of "Cerrar" (a netbook's screen has no height to spare),
    // each group as wide as its buttons need.
    QLayout* makeButtonGroups()
    {
        // The group lambda below captures row by reference. Groups made while it points to top go
        // into the upper row; once it is switched further down, the same lambda fills the window's
        // own button row.
        auto* top = new QHBoxLayout;
        QHBoxLayout* row = top;
        // Counts the groups put at the front of the window's button row: "selected" goes to 0 and
        // "period" to 1, ahead of what the row already holds. Adding them at the end would put
        // them after it.
        int at = 0;
        const auto group = [&](const QString& title, const QString& name) {
            auto* box = new QGroupBox(title);
            box->setObjectName(name);
            auto* buttons = new QHBoxLayout(box);
            if (row == top)
                row->addWidget(box);
            else
                row->insertWidget(at++, box);
            return buttons;
        };
        const auto button = [this](QHBoxLayout* into, const QString& caption, std::function<void()> action) {
            auto* b = new QPushButton(caption);
            // Enter moves the focus in this window, so a button must not take it as a click by
            // being the automatic default.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, std::move(action));
            into->addWidget(b);
            return b;
        };
        // what acts on the voyage highlighted: nothing while the list is empty
        const auto onRow = [this, &button](QHBoxLayout* into, const QString& caption, std::function<void()> action) {
            list().addRowButton(button(into, caption, std::move(action)));
        };
        QHBoxLayout* voyage = group(QString(), QStringLiteral("voyage"));
        onRow(voyage, QStringLiteral("Bitácora"), [this] { onVoyage(QStringLiteral("BrowseViajesDet")); });
        onRow(voyage, QStringLiteral("Fotos y notas"), [this] { onVoyage(QStringLiteral("BrowseViajesFot")); });
        onRow(voyage, QStringLiteral("Provisiones"), [this] {
            if (!haveVoyage())
                return;
            ui::callProcedure(QStringLiteral("VerConsumosTrav"));
            // Unlike onVoyage, which ends in a plain refresh, this drops the stored figures, so a
            // change in the voyage's provisions shows in its row and in the totals.
            recompute();
        });
        onRow(voyage, QStringLiteral("Detalles"), [this] { onVoyage(QStringLiteral("VerDetaViajesCab")); });
        QHBoxLayout* summaries = group(QString(), QStringLiteral("summaries"));
        button(summaries, QStringLiteral("Resúmen"), [this] {
            // The two printouts run one after the other, in this order, for the same period and
            // filter.
            onPeriod({QStringLiteral("ImprimirResumenTravesias"), QStringLiteral("ImprimirResumenTravesiasDeta")}, true);
        });
        button(summaries, QStringLiteral("Cuadro x período"),
               [this] { onPeriod({QStringLiteral("ResumenComparativoAnual")}, true); });
        top->addStretch(1);
        // Must come after the upper groups and before the lower ones, since it decides where group
        // places them.
        row = rowOfButtons();
        QHBoxLayout* selected = group(QStringLiteral("Listados de la travesía seleccionada"), QStringLiteral("selected"));
        onRow(selected, QStringLiteral("Bitácora"), [this] { onVoyage(QStringLiteral("ImprimirBitacoraNueva")); });
        onRow(selected, QStringLiteral("Derrotero"), [this] { onVoyage(QStringLiteral("ImprimirDerroteroViaje")); });
        onRow(selected, QStringLiteral("Consumos"), [this] { onVoyage(QStringLiteral("ImprimirEstadTrav")); });
        onRow(selected, QStringLiteral("Planilla de rol"),
              [this] { onVoyage(QStringLiteral("ImprimirPlanilladeRolTravesia")); });
        QHBoxLayout* period = group(QStringLiteral("Listados del período completo"), QStringLiteral("period"));
        button(period, QStringLiteral("Bitácora"), [this] { onPeriod({QStringLiteral("ImprimirBitacoraNuevaC")}); });
        button(period, QStringLiteral("Consumos"), [this] { onPeriod({QStringLiteral("ImprimirEstadTravC")}); });
        button(period, QStringLiteral("Planillas de rol"),
               [this] { onPeriod({QStringLiteral("ImprimirPlanilladeRolTravesiaC")}); });
        return top;
    }

    // The highlighted voyage, read whole into its buffer; with none, "No hay
    // travesía seleccionada".
    bool haveVoyage()
    {
        // An empty list and a selection that can't be read are treated alike: clearing the buffer
        // keeps an earlier voyage's code from passing the test below.
        if (list().isEmpty() || !list().readSelection())
            VIAJESCAB.clear();
        if (VCB::CODIDENTVIAJE.get() <= 0) {
            sys::notify(QStringLiteral("No hay travesía seleccionada"));
            return false;
        }
        return true;
    }

    // The procedure is called by name alone, so the voyage is handed over in the VIAJESCAB buffer
    // that haveVoyage has just filled. The check must therefore come right before the call.
    void onVoyage(const QString& procedure)
    {
        if (!haveVoyage())
            return;
        ui::callProcedure(procedure);
        list().refresh();
    }

    // A listing of the whole period; the summaries and the comparative table also
    // take the place and waterway filter.
    void onPeriod(const QStringList& procedures, bool withFilter = false)
    {
        // The period travels in shared variables, not as arguments, so they are set anew before
        // each call.
        KELN3::MOD::DESDE = from_.get();
        KELN3::MOD::HASTA = to_.get();
        if (withFilter) {
            // At most one of the two is above 0, since accepting a code in one filter clears the
            // other; 0 stands for no filter.
            KELN3::MOD::CODLUG = filter_->place();
            KELN3::MOD::CODRIO = filter_->waterway();
        }
        for (const QString& p : procedures)
            ui::callProcedure(p);
        list().refresh();
    }

    // The list read again in full, and the period's sums taken in one more pass
    // over the voyages it lists, each read once. The voyage highlighted stays so
    // while the period and the filter still list it.
    void recompute()
    {
        // Override cursors stack, so this one needs the matching restore at the end. Leaving the
        // function early in between would keep the wait cursor on.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Set up before the first read, so that a failure in the refresh counts as much as one in
        // the summing pass.
        const db::ReadWatch reads;
        // Both stores are emptied before the refresh, because the refresh runs the filter, which
        // fills them again. Emptied afterwards, the list would show the old figures and the pass
        // would read the voyages twice.
        listed_.clear();
        waterways_.clear();
        list().refresh();
        stats::MeasureTotals sums;
        db::View& view = list().view();
        // The pass loads its rows into the same buffers the list works with. They are saved here
        // and put back after it, so that the pass leaves no trace in them.
        const QList<db::Record> kept = view.saveBuffers();
        // Reads pages of up to 256 rows, each starting after the last row of the one before. 600
        // voyages come as 256, 256 and 88, and the empty page that follows ends the loop.
        for (QList<db::View::Row> page = view.first(256); !page.isEmpty(); page = view.after(page.last(), 256)) {
            for (const db::View::Row& row : page) {
                // Loading the row comes first: listedVoyage knows its voyage only from the buffer.
                view.load(row);
                // The view's filter has kept out the voyages that don't pass, so the measure added
                // here is a computed one.
                sums.add(listedVoyage().measure);
            }
        }
        view.restoreBuffers(kept);
        if (reads.failed()) {
            // sums of what could be read are no totals of the period: none is shown,
            // and the window goes as the message said
            for (QLineEdit* total : std::as_const(totals_))
                total->clear();
            closeAfterReadFailure();
        } else {
            showTotals(voyages::summaryTotals(sums));
        }
        QApplication::restoreOverrideCursor();
    }

    // Writes the sums into the boxes of makeTotals. The values that rest on an arrived leg go
    // through sailed and the rest through show.
    void showTotals(const voyages::SummaryTotals& t)
    {
        const auto show = [this](const char* name, const char* picture, const db::Dec& value) {
            totals_.value(QString::fromLatin1(name))->setText(shownAs(picture, value));
        };
        const auto sailed = [&](const char* name, const char* picture, const db::Dec& value) {
            if (t.sailed)
                show(name, picture, value);
            else
                totals_.value(QString::fromLatin1(name))->clear();
        };
        show("voyages", "@n7", t.voyages);
        show("crew", "@n3", t.averageCrew);
        sailed("days", "@n7", t.duration.days);
        sailed("hours", "@n2", t.duration.hours);
        sailed("minutes", "@n2b", t.duration.minutes);
        sailed("distance", "@n11.2b", t.distance);
        sailed("engineHours", "@n11.2b", t.engineHours);
        sailed("speed", "@n6.2b", t.speed);
        sailed("fuel", "@n9b", t.fuel);
        sailed("distancePerFuel", "@n5.2b", t.distancePerFuel);
        sailed("fuelPerHour", "@n6.2b", t.fuelPerHour);
        // Expenses can be there before any leg has arrived, so the cost and its average per voyage
        // are shown in any case. The cost per engine hour has no meaning without engine time and
        // is left blank.
        show("cost", "@n12.2", t.cost);
        show("costPerVoyage", "@n11.2", t.costPerVoyage);
        sailed("costPerHour", "@n11.2", t.costPerEngineHour);
    }

    db::Date from_;   // LOC:FECHA
    db::Date to_;     // LOC:FECFIN
    // Owned by this window as its QObject parent, so it is not deleted here.
    voyages::PlaceWaterwayFilter* filter_;
    ui::VariableEntry* fromEntry_ = nullptr;
    ui::VariableEntry* toEntry_ = nullptr;
    QHash<QString, QLineEdit*> totals_;
    // Keyed by voyage code and valid for one full reading, from one recompute to the next.
    QHash<qint32, Listed> listed_;
    // An entry with no value means the place was looked for and not found; no entry means it was
    // not asked for yet.
    QHash<qint32, std::optional<qint32>> waterways_;
};

} // namespace

void BrowseResuTravesias() { boats::runOnCurrentBoat<VoyageSummaries>(); }

KELN_PROCEDURE(BrowseResuTravesias)

// "Consumos realizados en el ...": what the current boat's voyages consumed in a
// period, by concept, all of it, that of one voyage or that paid by one crew
// member, with the total of every row the tab lists. The voyage and crew-member
// tabs follow the row highlighted last, or the one chosen with the tab's button.
#include "consumption_rules.h"
#include "consumption_total.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/requests.h"
#include "platform/ui/control_look.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum class Tab { ByConcept, All, ByVoyage, ByPerson };

// What sets one tab apart: its sort order, its locator field and its choice button. A tab whose
// pickCaption is null gets no button, and its pickList is then not read.
struct ConsumptionTab {
    Tab tab;
    const char* caption;
    db::Key* order;
    db::Field* locator;
    const char* pickCaption = nullptr;
    const char* pickList = nullptr;
};

// The position in this list is the tab's index. The constructor adds the tabs and
// makeTabButtonsAndTotal collects the buttons by walking this same list, so pickButtons_[i]
// belongs to tab i; a reordering here moves both together.
const QList<ConsumptionTab>& consumptionTabs()
{
    static const QList<ConsumptionTab> tabs{
        {Tab::ByConcept, "Por Tipo", &GSA::PORTIPOGASTO, &GSA::TIPOGASTO, "Elegir Tipo", "BrowseCenInfo"},
        {Tab::All, "Todos", &GSA::PORBARCOYFECHA, &GSA::FECHA},
        {Tab::ByVoyage, "Por Travesía", &GSA::PORVIAJEYFECHA, &GSA::FECHA, "Elegir travesía", "VerViajesCab"},
        {Tab::ByPerson, "Por Tripulante", &GSA::PORTRIPULANTE, &GSA::FECHA, "Elegir tripulante",
         "BrowseTripulantes"},
    };
    return tabs;
}

// A read-only display field that stays out of the focus order. Its width is estimated from the
// average character of the font, plus 12 pixels.
QLineEdit* shownValue(const char* name, int characters)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * characters + 12);
    ui::showReadOnly(edit, true);
    return edit;
}

// The tabs' conditions read the window's own variables: the period in from_ and to_, the voyage in
// voyage_ and the person in person_. The period bar, the highlighted row and the choice buttons
// write those variables. After a change of period or a choice, the list is refreshed first and the
// total worked out from it afterwards.
class ConsumptionList : public ui::ListWindow {
public:
    ConsumptionList() : ListWindow(QStringLiteral("VerConsumos"), GASTOS)
    {
        setWindowTitle(QStringLiteral("Consumos realizados en el ") + GLO::NOMBRE.get().trimmed());
        boats::showsCurrentBoat(*this);
        setEnterMovesFocus(true);
        const voyages::ConsumptionPeriod month = voyages::consumptionMonth(db::today());
        from_ = month.from;
        to_ = month.to;
        // until a row is highlighted, the tabs of one voyage and of one person list
        // what the buffers hold
        voyage_ = VCB::CODIDENTVIAJE.get();
        person_ = TRI::CODIDENTTRIPU.get();

        ui::BrowseList& l = list();
        for (const ConsumptionTab& t : consumptionTabs())
            addTab(t);
        // The joins bring the row's voyage, person and concept into their buffers, where
        // rowChanged reads the texts for the panel.
        l.addJoin(VIAJESCAB, VCB::PORVIAJE, {&GSA::CODIDENTVIAJE});
        l.addJoin(TRIPULANTES, TRI::PORCODIGO, {&GSA::CODIDENTTRIPU});
        l.addJoin(CENTINFO, CEN::PORTIPO, {&GSA::TIPOGASTO});
        l.addColumn(GSA::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
        l.addColumn(GSA::DESCRIPCION, QStringLiteral("Descripción del gasto"), QStringLiteral("@s50"), 200);
        l.addColumn(GSA::PRECIO, QStringLiteral("Importe"), QStringLiteral("@n-15.2"), 60).right();
        for (db::Long* id : {&GSA::CODIDENT, &GSA::CODIDENTVIAJE, &GSA::CODIDENTTRIPU, &GSA::NROINTGASTO,
                             &GSA::TIPOGASTO})
            l.addColumn(*id, QString(), QStringLiteral("@n-14"), 0);

        // The positions count what has already been inserted: the period bar at 0 pushes the base
        // window's items down by one, and the row panel and the buttons then go in at 2 and 3. The
        // cast is unchecked, so it relies on the base window using a vertical box layout.
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        layout->insertWidget(0, makePeriodBar());
        layout->insertLayout(2, makeRowPanel());
        layout->insertLayout(3, makeTabButtonsAndTotal());

        // new rows come only through "Agregar"
        setFormButtons(QStringLiteral("UpdateConsumos"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));

        connect(&l, &ui::BrowseList::tabApplied, this, [this](int tab) {
            for (int i = 0; i < pickButtons_.size(); ++i)
                if (pickButtons_[i])
                    pickButtons_[i]->setVisible(i == tab);
            showTotal();
        });
        connect(&l, &ui::BrowseList::rowShown, this, [this] { rowChanged(); });
        resize(760, 560);
    }

    // An insertion goes to NuevoConsumo because UpdateConsumos serves only changes and deletions.
    // Whatever the request was and however the form ended, the total is worked out again.
    void callForm(int request) override
    {
        if (request == sys::InsertRecord) {
            ui::callProcedure(QStringLiteral("NuevoConsumo"));
            // The list is asked to stand on the new row only when the form completed. After a
            // cancelled form, or when the list cannot take that position, it is refreshed instead.
            if (GLOBALRESPONSE != sys::RequestCompleted || !list().positionOnBuffer())
                list().refresh();
        } else {
            ListWindow::callForm(request);
        }
        showTotal();
    }

protected:
    // Rows may have changed while another window was in front, so the total is worked out again on
    // return.
    void backInFront() override
    {
        ListWindow::backInFront();
        showTotal();
    }

private:
    void addTab(const ConsumptionTab& t)
    {
        ui::ListTab& tab = list().addTab(QString::fromUtf8(t.caption), t.order);
        const Tab kind = t.tab;
        // The lambda keeps the window and the kind of tab, not the values, so each run reads the
        // period, voyage and person as they are then.
        tab.conditions = [this, kind](db::View& v) {
            v.addBetween(GSA::FECHA, from_, to_);
            v.addEquals(GSA::CODIDENT, GLO::NROINTERNO);
            switch (kind) {
            // These two tabs list the same rows and differ in order and locator. Requiring a
            // voyage of at least 1 leaves out the boat's sundry expenses, whose voyage is 0.
            case Tab::ByConcept:
            case Tab::All:
                v.addAtLeast(GSA::CODIDENTVIAJE, one_);
                break;
            case Tab::ByVoyage:
                v.addEquals(GSA::CODIDENTVIAJE, voyage_);
                // With voyage_ at 0 the two conditions contradict each other and the tab is empty;
                // without this line it would list the sundry expenses.
                v.addAtLeast(GSA::CODIDENTVIAJE, one_);
                break;
            case Tab::ByPerson:
                // a person's rows, with a voyage or without one
                v.addEquals(GSA::CODIDENTTRIPU, person_);
                // In the same way, person_ at 0 gives an empty tab, not the rows that name no crew
                // member.
                v.addAtLeast(GSA::CODIDENTTRIPU, one_);
                break;
            }
        };
        tab.locator = ui::ListTab::Locator::Step;
        tab.locatorField = t.locator;
    }

    QWidget* makePeriodBar()
    {
        auto* bar = new QWidget;
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        // Each entry is tied to the window's own date variable, so an accepted date needs no
        // copying before periodChanged. The lambda captures by reference and is used only inside
        // this method; the connected handler keeps just the window.
        const auto dateEntry = [&](const QString& prompt, db::Date& date, const QString& picture) {
            auto* label = new QLabel(prompt);
            auto* entry = new ui::VariableEntry(date, picture);
            label->setBuddy(entry);
            row->addWidget(label);
            row->addWidget(entry);
            connect(entry, &ui::VariableEntry::accepted, this, [this] { periodChanged(); });
            return entry;
        };
        fromEntry_ = dateEntry(QStringLiteral("Realizados entre el:"), from_, QStringLiteral("@d06b"));
        toEntry_ = dateEntry(QStringLiteral("y el:"), to_, QStringLiteral("@d06"));
        // The button keeps the function, not its result: the period is worked out from the date on
        // the day of the click, even if the window has been open since the day before.
        const auto button = [&](const QString& caption, std::function<voyages::ConsumptionPeriod(qint32)> period) {
            auto* b = new QPushButton(caption);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, period] {
                const voyages::ConsumptionPeriod p = period(db::today());
                from_ = p.from;
                to_ = p.to;
                periodChanged();
            });
            row->addWidget(b);
        };
        button(QStringLiteral("En los últimos 90 días"), &voyages::lastNinetyDays);
        button(QStringLiteral("En el último año"), &voyages::lastYearOfConsumption);
        row->addStretch(1);
        return bar;
    }

    QLayout* makeRowPanel()
    {
        auto* panel = new QFormLayout;
        concept_ = shownValue("concept", 30);
        panel->addRow(QStringLiteral("Clase de consumo:"), concept_);
        auto* voyageRow = new QHBoxLayout;
        voyageDate_ = shownValue("voyageDate", 12);
        voyageDate_->setMaximumWidth(voyageDate_->minimumWidth());
        voyageText_ = shownValue("voyage", 50);
        voyageRow->addWidget(voyageDate_);
        voyageRow->addWidget(voyageText_, 1);
        panel->addRow(QStringLiteral("Realizado en la travesía del:"), voyageRow);
        personText_ = shownValue("person", 30);
        panel->addRow(QStringLiteral("A cargo de:"), personText_);
        return panel;
    }

    QLayout* makeTabButtonsAndTotal()
    {
        auto* below = new QHBoxLayout;
        for (const ConsumptionTab& t : consumptionTabs()) {
            QPushButton* b = nullptr;
            if (t.pickCaption) {
                b = new QPushButton(QString::fromUtf8(t.pickCaption));
                b->setAutoDefault(false);
                const Tab kind = t.tab;
                const QString pickList = QString::fromLatin1(t.pickList);
                connect(b, &QPushButton::clicked, this, [this, kind, pickList] { choose(kind, pickList); });
                below->addWidget(b);
            }
            // A null is added for a tab without a button too, so that the indices stay in step
            // with the tabs.
            pickButtons_ << b;
        }
        below->addStretch(1);
        total_ = voyages::addTotalEntry(below);
        return below;
    }

    // The highlighted row, its voyage, person and concept in the buffers (blank
    // when they are gone): the panel shows them, and the voyage and person tabs
    // follow them.
    void rowChanged()
    {
        // Only the panel is blanked. voyage_ and person_ keep their last values, so passing
        // through an empty tab does not lose the voyage or person being followed.
        if (list().isEmpty()) {
            showRowPanel(QString(), QString(), QString(), QString());
            return;
        }
        // A row without a voyage is followed too: highlighting one with voyage 0 and person 7 on
        // "Por Tripulante" leaves "Por Travesía" empty and keeps person 7. On the voyage tab every
        // row has the same voyage, so moving through it changes only person_.
        voyage_ = GSA::CODIDENTVIAJE.get();
        person_ = GSA::CODIDENTTRIPU.get();
        showRowPanel(CEN::DESCRIPCION.get(), ui::Picture(QStringLiteral("@d06b")).format(VCB::FECHA),
                     VCB::DESCRIPCION.get(), TRI::APEYNOMBRE.get());
    }

    void showRowPanel(const QString& kind, const QString& date, const QString& voyage, const QString& person)
    {
        concept_->setText(kind);
        voyageDate_->setText(date);
        voyageText_->setText(voyage);
        personText_->setText(person);
    }

    // Runs a pick list in selection mode and takes the choice from the buffer that list leaves
    // filled. The request has to be set just before the call, and the response is read straight
    // after it, before another procedure can replace it.
    void choose(Tab tab, const QString& pickList)
    {
        const qint64 voyageBefore = voyage_.get();
        const qint64 personBefore = person_.get();
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(pickList);
        const bool picked = GLOBALRESPONSE == sys::RequestCompleted;
        if (picked && tab == Tab::ByVoyage)
            voyage_ = VCB::CODIDENTVIAJE.get();
        else if (picked && tab == Tab::ByPerson)
            person_ = TRI::CODIDENTTRIPU.get();
        // Copied before the list is refreshed, since the concept joined to the highlighted row
        // uses this same buffer.
        const QString chosen = CEN::DESCRIPCION.get();
        // only another voyage or person changes what the tab lists; a concept, or
        // nothing chosen, leaves the highlighted row where it was
        if (voyage_.get() != voyageBefore || person_.get() != personBefore) {
            rebuild();
        } else {
            list().refresh();
            showTotal();
        }
        // the chosen concept shows until another row is highlighted; the list is
        // not limited to it
        if (picked && tab == Tab::ByConcept)
            concept_->setText(chosen);
    }

    // The quick-period buttons write from_ and to_ directly, so both entries are reloaded to show
    // the dates now in force.
    void periodChanged()
    {
        fromEntry_->load();
        toEntry_->load();
        rebuild();
    }

    void rebuild()
    {
        list().refresh();
        showTotal();
    }

    // The total is taken from the list itself, so it must come after any refresh to match the rows
    // of the current tab.
    void showTotal() { voyages::showConsumptionTotal(list(), total_); }

    db::Date from_;   // the window's own period (MOD:DESDE, MOD:HASTA of this window)
    db::Date to_;
    db::Long voyage_;
    db::Long person_;
    // The constant lower bound of the "at least 1" conditions, held as a field like the other
    // values handed to the view.
    db::Long one_{1};
    ui::VariableEntry* fromEntry_ = nullptr;
    ui::VariableEntry* toEntry_ = nullptr;
    QLineEdit* concept_ = nullptr;
    QLineEdit* voyageDate_ = nullptr;
    QLineEdit* voyageText_ = nullptr;
    QLineEdit* personText_ = nullptr;
    // One entry per tab, in tab order; null where the tab has no choice button.
    QList<QPushButton*> pickButtons_;
    QLineEdit* total_ = nullptr;
};

} // namespace

// The window needs a current boat: its title and every tab's conditions read it from GLO.
void VerConsumos() { boats::runOnCurrentBoat<ConsumptionList>(); }

KELN_PROCEDURE(VerConsumos)

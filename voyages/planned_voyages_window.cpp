// The current boat's planned voyages from a date on, and for the plan under the
// cursor its legs, crew and notes. Plans, their legs and crew are prepared here,
// their crew lists printed, and "Realizar" carries a plan out.
#include "official_crew_list.h"
#include "planned_carry_out.h"
#include "voyage_delete.h"
#include "voyage_panel.h"
#include "voyage_records.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/row_shown.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/variable_entry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lists one boat's plans from a chosen date on and keeps a panel of legs, crew and notes in step
// with the plan under the cursor. The list and the panel share the global record buffers: a cursor
// move ends in voyageChanged, which has the panel show the voyage, while a button first reads the
// highlighted rows into their buffers, then calls a form or procedure that finds its voyage there.
// Once an action may have changed stored rows, reset refreshes the list and shows the panel again.
class PlannedVoyagesWindow : public ui::ListWindow {
public:
    PlannedVoyagesWindow() : ListWindow(QStringLiteral("BrowseViajesProx"), VIAJESCAB)
    {
        setEnterMovesFocus(true);
        from_ = db::today();
        plannedLetter_ = voyages::kPlanned;
        ui::BrowseList& l = list();
        l.setOrder(&VCB::PORBARCOFECHAVIAJE);
        l.setConditions([this](db::View& v) {
            v.addEquals(VCB::CODIDENT, GLO::NROINTERNO);
            v.addAtLeast(VCB::FECHA, from_);
            v.addEquals(VCB::MARACTU, plannedLetter_);
        });
        l.setStepLocator(VCB::FECHA);
        l.addColumn(VCB::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
        l.addColumn(VCB::DESCRIPCION, QStringLiteral("Detalle"), QStringLiteral("@s50"), 150);
        l.addColumn(VCB::CODIDENTVIAJE, QString(), QStringLiteral("@n-14"), 0);
        l.addColumn(VCB::HORA, QStringLiteral("Hora Partida"), QStringLiteral("@T01"), 0);

        voyages::PanelTexts texts;
        texts.crew = QStringLiteral("Nómina de los navegantes");
        // Built before setUpLegButtons, setUpCrewButtons and layOut run, as all three reach
        // through panel_.
        panel_ = new voyages::VoyagePanel(texts, this);
        panel_->legsBox()->setTitle(QStringLiteral("Singladuras planificadas"));
        panel_->notesBox()->setTitle(QStringLiteral("Notas:"));
        // a plan has no conditions at embarkation nor logbook notes yet
        for (QGroupBox* unused : {panel_->conditionsBox(), panel_->logbookBox()}) {
            // Given to the window but put in no layout, the boxes would appear with it when it is
            // shown; the explicit hide keeps them out of sight.
            unused->setParent(this);
            unused->hide();
        }

        setFormButtons(QStringLiteral("UpdateViajesProx"), QStringLiteral("Nueva Travesía"),
                       QStringLiteral("Ver/Cambiar"), QStringLiteral("Eliminar"));
        addButtonOnRow(QStringLiteral("Realizar"), [this] { carryOut(); });
        addButtonOnRow(QStringLiteral("Planilla de rol"), [this] { onVoyage("ImprimirPlanilladeRolTravesia"); });
        addButtonOnRow(QStringLiteral("Ver plan de provisiones"), [this] { onVoyage("VerConsumosTrav"); });
        setCloseButton(QStringLiteral("Cerrar"));
        setUpLegButtons();
        setUpCrewButtons();
        layOut();
        connect(&l, &ui::BrowseList::rowShown, this, [this] { voyageChanged(); });
        resize(1080, 640);
    }

protected:
    void aboutToShow() override
    {
        ListWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Travesías planificadas del ") + GLO::NOMBRE.get().trimmed());
        boats::showsCurrentBoat(*this);
        // This covers the panels' own buttons only. "Realizar" stands on the main list, so
        // carryOut asks viewing() for itself, as callRowForm and deleteLeg also do.
        if (request() == sys::ViewRecord)
            for (ui::ListPanel* p : {&panel_->legs(), &panel_->crew()})
                p->setReadOnly(true);
        fromEntry_->load();
        voyageChanged();
    }

    void backInFront() override { reset(); }

    void callForm(int request) override
    {
        ListWindow::callForm(request);
        reset();
    }

private:
    void layOut()
    {
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        ui::BrowseList& l = list();
        // The list moves from the base window's layout into the left column. What else the base
        // laid out stays, below the columns inserted at index 0.
        layout->removeWidget(&l);
        auto* left = new QVBoxLayout;
        auto* fromRow = new QHBoxLayout;
        auto* prompt = new QLabel(QStringLiteral("A partir del:"));
        fromEntry_ = new ui::VariableEntry(from_, QStringLiteral("@d06b"), this);
        fromEntry_->setObjectName(QStringLiteral("from"));
        fromEntry_->setToolTip(QStringLiteral("Ingrese la fecha a partir de la cual quiere ver las travesías"));
        // Room for twelve average characters plus 12 pixels: at 7 pixels a character, 7 * 12 + 12
        // = 96.
        fromEntry_->setFixedWidth(fromEntry_->fontMetrics().averageCharWidth() * 12 + 12);
        prompt->setBuddy(fromEntry_);
        connect(fromEntry_, &ui::VariableEntry::accepted, this, [this] {
            list().refresh();
            reset();
        });
        fromRow->addWidget(prompt);
        fromRow->addWidget(fromEntry_);
        fromRow->addStretch(1);
        left->addLayout(fromRow);
        left->addWidget(&l, 1);
        left->addWidget(panel_->notesBox());
        auto* right = new QVBoxLayout;
        right->addWidget(panel_->legsBox(), 1);
        right->addWidget(panel_->crewBox(), 1);
        auto* columns = new QHBoxLayout;
        columns->addLayout(left, 1);
        columns->addLayout(right, 1);
        layout->insertLayout(0, columns, 1);
    }

    void setUpLegButtons()
    {
        ui::ListPanel& legs = panel_->legs();
        // a leg, or a person, of the voyage highlighted: none while there is none
        list().addRowButton(legs.addButton(QStringLiteral("Agregar"), [this] { callLegForm(sys::InsertRecord); }));
        QPushButton* change = legs.addButtonOnRow(QStringLiteral("Ver/Cambiar"), [this] { callLegForm(sys::ChangeRecord); });
        // Activating a row goes through the button's click, which does nothing while the button is
        // disabled, so both ways in obey the same condition.
        connect(&legs.list(), &ui::BrowseList::activated, change, &QPushButton::click);
        legs.addButtonOnRow(QStringLiteral("Eliminar"), [this] { deleteLeg(); });
        legs.addButtonOnRow(QStringLiteral("Rol oficial"), [this] {
            // The plan is read first, then the leg; the call takes no arguments and so depends on
            // what these two reads left in the buffers.
            if (haveVoyage() && haveLeg())
                voyages::callOfficialCrewListOfLeg();
        });
    }

    void setUpCrewButtons()
    {
        ui::ListPanel& crew = panel_->crew();
        list().addRowButton(crew.addButton(QStringLiteral("Agregar"), [this] { callCrewForm(sys::InsertRecord); }));
        QPushButton* change = crew.addButtonOnRow(QStringLiteral("Cambiar"), [this] { callCrewForm(sys::ChangeRecord); });
        connect(&crew.list(), &ui::BrowseList::activated, change, &QPushButton::click);
        crew.addButtonOnRow(QStringLiteral("Eliminar"), [this] { callCrewForm(sys::DeleteRecord); });
    }

    bool viewing() const { return request() == sys::ViewRecord; }

    // The plan under the cursor, read whole; none says so.
    bool haveVoyage()
    {
        // The order matters: the code is tested only after readSelection has filled the buffer,
        // which until then may hold another voyage. A code of 0 counts as no voyage, 1 is the
        // lowest accepted.
        if (list().isEmpty() || !list().readSelection() || VCB::CODIDENTVIAJE.get() < 1) {
            sys::notify(QStringLiteral("No hay travesía seleccionada"));
            return false;
        }
        return true;
    }

    // The leg under the cursor, read whole.
    bool haveLeg()
    {
        // Unlike haveVoyage, this says nothing to the user when there is no leg.
        ui::BrowseList& legs = panel_->legs().list();
        return !legs.isEmpty() && legs.readSelection();
    }

    void onVoyage(const char* procedure)
    {
        // The procedure is given nothing but its name, so the highlighted plan has to be in the
        // VIAJESCAB buffer before the call.
        if (!haveVoyage())
            return;
        ui::callProcedure(QString::fromLatin1(procedure));
        reset();
    }

    // A row form of the plan's legs or crew; a new row belongs to the plan.
    void callRowForm(ui::ListPanel& panel, const QString& form, int request, std::function<void()> newRow)
    {
        if (viewing())
            return;
        // A new row needs only a plan, so the first person can be added to an empty crew list; a
        // change or deletion also needs a row in the panel. Both paths read the plan again,
        // because the leg form takes the voyage's start, boat and description from the VCB fields
        // as it opens.
        if (request == sys::InsertRecord) {
            if (!haveVoyage())
                return;
        } else if (list().isEmpty() || panel.list().isEmpty() || !list().readSelection()) {
            return;
        }
        ui::RowFormCall call;
        call.newRecordValues = std::move(newRow);
        ui::callRowForm(panel.list(), form, request, call);
        reset();
    }

    void callLegForm(int request)
    {
        callRowForm(panel_->legs(), QStringLiteral("UpdateViajesTraProx"), request,
                    [] { VIA::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get(); });
    }

    void callCrewForm(int request)
    {
        callRowForm(panel_->crew(), QStringLiteral("UpdateViajesPasa"), request,
                    [] { PAS::CODIDENTVIAJE = VCB::CODIDENTVIAJE.get(); });
    }

    // The first leg goes only with its plan; another goes after message 9.
    void deleteLeg()
    {
        if (!haveVoyage() || viewing() || !haveLeg())
            return;
        const ui::BrowseList& legs = panel_->legs().list();
        // Has to be a named local: it lives until the function returns and so spans the deletion
        // below, holding the table, row, text and version highlighted when the user asked.
        const db::RowShownForDelete named(legs.table(), legs.highlightedRowid(), legs.highlightedText(),
                                          legs.highlightedVersion());
        if (voyages::deleteLeg())
            reset();
    }

    void carryOut()
    {
        // The same tests as haveVoyage, but without its message.
        if (viewing() || list().isEmpty() || !list().readSelection() || VCB::CODIDENTVIAJE.get() < 1)
            return;
        // A plan carried out loses its planned letter, becoming 'A' or blank, so it no longer
        // meets the list's conditions and drops out on the refresh. False means nothing changed,
        // and the lists are left alone.
        if (voyages::carryOutPlan(qint32(VCB::CODIDENTVIAJE.get())))
            reset();
    }

    // The lists as they stand, on the plan the cursor was on.
    void reset()
    {
        list().refresh();
        // Called outright rather than left to rowShown, so that the panel is also brought up to
        // date when the refresh leaves no row to show.
        voyageChanged();
    }

    void voyageChanged()
    {
        // With no plan in the list the buffer could still hold the last one read, and the panel
        // would go on showing that voyage's legs and crew.
        if (list().isEmpty())
            VIAJESCAB.clear();
        panel_->showVoyage();
    }

    voyages::VoyagePanel* panel_ = nullptr;
    ui::VariableEntry* fromEntry_ = nullptr;
    db::Date from_;                  // "A partir del:"
    // One character, compared with VCB::MARACTU in the list's conditions; set in the constructor
    // and not changed afterwards.
    db::String plannedLetter_{1};
};

} // namespace

void BrowseViajesProx() { ui::run<PlannedVoyagesWindow>(); }

KELN_PROCEDURE(BrowseViajesProx)

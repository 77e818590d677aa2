// The voyages of the current boat: the voyages of a period, and for the voyage
// under the cursor its legs, crew, logbook notes, files, provisions, engines and
// prints. Voyages, legs, crew and logbook notes are added, changed and deleted
// from here.
#include "leg_rekey.h"
#include "official_crew_list.h"
#include "voyage_delete.h"
#include "voyage_records.h"
#include "voyages_window.h"

#include "data/dictionary.h"
#include "platform/db/row_shown.h"
#include "platform/sys/requests.h"
#include "platform/ui/commands_follow.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The actions pass their row through the global buffers: a button reads the voyage, and the leg if
// it needs one, under the cursor, calls a procedure that works on those buffers, and resets the
// window if rows may have changed. The voyages are in list(), and the lists of the voyage under
// the cursor are in panel().
class VoyageBrowse : public voyages::VoyagesWindow {
public:
    VoyageBrowse() : VoyagesWindow(QStringLiteral("BrowseViajesCab"), {})
    {
        setSelectButton(QStringLiteral("&Elegir"));
        setFormButtons(QStringLiteral("UpdateViajesCabNuevo"), QStringLiteral("Nueva Travesía"),
                       QStringLiteral("Ver/Cambiar"), QStringLiteral("Eliminar"));
        setUpLegButtons();
        setUpCrewButtons();
        setUpLogbookButtons();
        enableWithVoyages(addButton(QStringLiteral("Fotos y notas"), [this] { onVoyage("BrowseViajesFot"); }));
        enableWithVoyages(addButton(QStringLiteral("Provisiones"), [this] { onVoyage("VerConsumosTrav"); }));
        enableWithVoyages(addButton(QStringLiteral("Uso de motores"), [this] { onVoyage("Usomotsec"); }));
        addPrints();
        setCloseButton(QStringLiteral("Cerrar"));
    }

protected:
    // A voyage's form can change its legs and entries too, so the whole window is reset and not
    // only the voyage list.
    void callForm(int request) override
    {
        ListWindow::callForm(request);
        reset();
    }

private:
    // Nothing is called unless a voyage could be read, so the procedure does not start on an older
    // buffer.
    void onVoyage(const char* procedure)
    {
        if (haveVoyage())
            callOnVoyage(QString::fromLatin1(procedure));
    }

    // Calls a list's row form; the voyage is read whole first, and the window shows
    // everything again afterwards.
    void callRowForm(ui::ListPanel& panel, const char* form, int request, bool needsVoyage)
    {
        // A new row needs a voyage to belong to and stops without one. For a change or a delete
        // the caller has already seen that the panel's list has a row, and the voyage is read if
        // there is one.
        if (needsVoyage && !haveVoyage())
            return;
        if (!needsVoyage && !list().isEmpty())
            list().readSelection();
        // The number is copied now and captured by value, because the buffer may hold another
        // voyage by the time the form asks for the values of a new record.
        const qint64 voyage = VCB::CODIDENTVIAJE.get();
        ui::RowFormCall call;
        call.newRecordValues = [&panel, voyage] {
            // Only crew and logbook rows get their voyage here; another list used for inserting
            // needs its own branch.
            if (&panel.list().table() == &VIAJESPASA)
                PAS::CODIDENTVIAJE = voyage;
            else if (&panel.list().table() == &VIAJESDET)
                VDT::CODIDENTVIAJE = voyage;
        };
        ui::callRowForm(panel.list(), QString::fromLatin1(form), request, call);
        list().refresh();
        reset();
    }

    void setUpLegButtons()
    {
        ui::ListPanel& legs = panel().legs();
        QPushButton* change = legs.addButtonOnRow(QStringLiteral("Arribos/Partidas"), [this] {
            ui::ListPanel& legs = panel().legs();
            // Both lists are checked because the form is called with the leg's row and with the
            // voyage read into its buffer.
            if (legs.list().isEmpty() || list().isEmpty())
                return;
            list().readSelection();
            ui::callRowForm(legs.list(), QStringLiteral("UpdateViajesTraNuevo"), sys::ChangeRecord);
            reset();
        });
        // Activating a row clicks the button, so both ways run the same code, and a disabled
        // button ignores the click.
        connect(&legs.list(), &ui::BrowseList::activated, change, &QPushButton::click);
        enableWithVoyages(legs.addButton(QStringLiteral("Agregar"), [this] {
            if (!haveVoyage())
                return;
            // A new leg has no row in the list to start from, so the procedure is called directly.
            // The request is set just before the call, after the voyage has been read.
            GLOBALREQUEST = sys::InsertRecord;
            ui::callProcedure(QStringLiteral("UpdateViajesTraProxNuevo"));
            reset();
        }));
        legs.addButtonOnRow(QStringLiteral("Eliminar"), [this] { deleteLeg(); });
        legs.addButtonOnRow(QStringLiteral("Derrotero"), [this] { openRoute(); });
        legs.addButtonOnRow(QStringLiteral("Rol oficial"), [this] { printOfficialCrewList(); });
    }

    void setUpCrewButtons()
    {
        ui::ListPanel& crew = panel().crew();
        enableWithVoyages(crew.addButton(QStringLiteral("Agregar"), [this] {
            // True: a crew row cannot be added without a voyage to put it in.
            callRowForm(panel().crew(), "UpdateViajesPasa", sys::InsertRecord, true);
        }));
        QPushButton* change = crew.addButtonOnRow(QStringLiteral("Cambiar"), [this] {
            // An empty list is stopped here, because callRowForm checks only the voyage.
            if (!panel().crew().list().isEmpty())
                callRowForm(panel().crew(), "UpdateViajesPasa", sys::ChangeRecord, false);
        });
        connect(&crew.list(), &ui::BrowseList::activated, change, &QPushButton::click);
        crew.addButtonOnRow(QStringLiteral("Eliminar"), [this] {
            if (!panel().crew().list().isEmpty())
                callRowForm(panel().crew(), "UpdateViajesPasa", sys::DeleteRecord, false);
        });
    }

    void setUpLogbookButtons()
    {
        ui::ListPanel& notes = panel().logbook();
        enableWithVoyages(notes.addButton(QStringLiteral("Agregar"), [this] {
            callRowForm(panel().logbook(), "UpdateViajesDet", sys::InsertRecord, true);
        }));
        QPushButton* change = notes.addButtonOnRow(QStringLiteral("Ver/Cambiar"), [this] {
            if (!panel().logbook().list().isEmpty())
                callRowForm(panel().logbook(), "UpdateViajesDet", sys::ChangeRecord, false);
        });
        connect(&notes.list(), &ui::BrowseList::activated, change, &QPushButton::click);
        notes.addButtonOnRow(QStringLiteral("Eliminar"), [this] { deleteNote(); });
        // Opens the whole logbook of the voyage in its own window, while the other buttons work on
        // one note of this list.
        enableWithVoyages(notes.addButton(QStringLiteral("Bitácora"), [this] { onVoyage("BrowseViajesDet"); }));
    }

    void addPrints()
    {
        // The box is made without a parent; adding it to the column below gives it one, and the
        // box owns its layout.
        auto* prints = new QGroupBox(QStringLiteral("Imprimir"));
        prints->setObjectName(QStringLiteral("prints"));
        QHBoxLayout* row = voyages::buttonRow(new QVBoxLayout(prints));
        addVoyageButton(row, QStringLiteral("Derrotero"), [this] { callOnVoyage(QStringLiteral("ImprimirDerroteroViaje")); });
        addVoyageButton(row, QStringLiteral("Ficha de Rol"),
                        [this] { callOnVoyage(QStringLiteral("ImprimirPlanilladeRolTravesia")); });
        addVoyageButton(row, QStringLiteral("Consumos"), [this] { callOnVoyage(QStringLiteral("ImprimirEstadTrav")); });
        addVoyageButton(row, QStringLiteral("Bitácora"), [this] { callOnVoyage(QStringLiteral("ImprimirBitacoraNueva")); });
        listColumn()->addWidget(prints);
        // they print the voyage under the cursor: within reach of its list
        ui::commandsFollowTheList(list().tableView(), row);
    }

    // The leg under the cursor, read whole, of the voyage under the cursor.
    bool haveLeg()
    {
        // The voyage comes first because the legs listed are those of that voyage. When this
        // returns true both buffers are filled, and the callers below rely on that.
        if (!haveVoyage())
            return false;
        ui::BrowseList& legs = panel().legs().list();
        return !legs.isEmpty() && legs.readSelection();
    }

    void deleteLeg()
    {
        if (!haveLeg())
            return;
        const ui::BrowseList& legs = panel().legs().list();
        // Holds the row as the list showed it, with its text and version, and has to stay in scope
        // until the delete has finished.
        const db::RowShownForDelete named(legs.table(), legs.highlightedRowid(), legs.highlightedText(),
                                          legs.highlightedVersion());
        // The namespace is needed: a plain deleteLeg() would call this method again. It returns
        // false for the first leg of a voyage, for a delete not confirmed and for one that failed,
        // and then the window is left as it is.
        if (voyages::deleteLeg())
            reset();
    }

    void openRoute()
    {
        if (!haveLeg())
            return;
        // Which route window opens depends on the leg, so its key is taken from the buffer that
        // haveLeg has just filled.
        ui::callProcedure(voyages::routeWindowOf(voyages::keyOfLeg()));
        reset();
    }

    void printOfficialCrewList()
    {
        if (!haveLeg())
            return;
        // Takes no argument: the leg is the one haveLeg left in the buffer. Printing changes no
        // rows, so there is no reset.
        voyages::callOfficialCrewListOfLeg();
    }

    // (A leg's departure or arrival entry goes only with its leg: the form says so.)
    void deleteNote()
    {
        // Goes through the entry's form with a delete request, unlike a leg, which is deleted
        // without opening one.
        if (!panel().logbook().list().isEmpty())
            callRowForm(panel().logbook(), "UpdateViajesDet", sys::DeleteRecord, false);
    }
};

} // namespace

void BrowseViajesCab() { ui::run<VoyageBrowse>(); }

KELN_PROCEDURE(BrowseViajesCab)

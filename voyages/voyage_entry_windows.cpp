// The logbook entries of one voyage: kept (added, corrected, deleted through the
// entry's form, printed) or only viewed. The voyage stands in its buffer as the
// window opens.
#include "voyage_entry_panel.h"
#include "voyage_records.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The common part of both windows: the list of one voyage's entries on the left and the panel of
// the selected entry on the right. Derived classes add their buttons and use callOnEntry, onEntry
// or showPlace to open other procedures.
class VoyageEntries : public ui::ListWindow {
public:
    VoyageEntries(const QString& procedure, voyages::EntryPanelKind kind) : ListWindow(procedure, VIAJESDET)
    {
        setEnterMovesFocus(true);
        // The whole voyage record is kept as well as its code: called procedures share the
        // VIAJESCAB buffer and may leave another voyage in it, so callOnEntry and callForm put
        // this record back around each call.
        voyageRecord_ = VIAJESCAB.save();
        voyage_ = VCB::CODIDENTVIAJE.get();
        ui::BrowseList& l = list();
        l.setOrder(&VDT::PORVIAJE);
        l.setConditions([this](db::View& v) { v.addEquals(VDT::CODIDENTVIAJE, voyage_); });
        // Brings in the place record that the LUG::NOMBRE column below shows.
        voyages::EntryPanel::joinPlaces(l);
        l.setStepLocator(VDT::FECHA);
        l.addColumn(VDT::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
        l.addColumn(VDT::HORA, QStringLiteral("Hora"), QStringLiteral("@T01"), 26);
        l.addHeaderGroup(QStringLiteral("Registro de bitácora"), 0, 1);
        l.addColumn(LUG::NOMBRE, QStringLiteral("Descripción del lugar"), QStringLiteral("@s50"), 150);

        panel_ = new voyages::EntryPanel(kind, this);
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        // The list leaves the window's vertical layout and goes back in beside the panel, in a row
        // at index 0, so whatever else the layout holds stays beneath. Both halves have stretch 1
        // and share the width equally. The cast above relies on ListWindow using a QVBoxLayout.
        layout->removeWidget(&l);
        auto* columns = new QHBoxLayout;
        columns->addWidget(&l, 1);
        columns->addWidget(panel_, 1);
        layout->insertLayout(0, columns, 1);
        connect(&l, &ui::BrowseList::rowShown, this, [this] { showSelected(); });
        resize(1000, 620);
    }

protected:
    void aboutToShow() override
    {
        ListWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Bitácora de la travesía ") + VCB::DESCRIPCION.get().trimmed());
        showSelected();
    }

    void backInFront() override
    {
        ListWindow::backInFront();
        showSelected();
    }

    // The panel reads from the buffers, so the selected row has to be loaded before showEntry.
    // With an empty list nothing is loaded and the panel is told to show no entry.
    void showSelected()
    {
        const bool any = !list().isEmpty();
        if (any)
            list().loadSelection();
        panel_->showEntry(any);
    }

    // A called procedure finds the voyage in its buffer (and the entry under the
    // cursor, read whole), and the window shows what it left.
    void callOnEntry(const QString& procedure, int request = sys::NoRequest)
    {
        // Restored before the call so that the procedure finds this voyage, and again after it
        // because the procedure may have read another one. The list is refreshed before the panel,
        // which then shows the entry as it now is.
        VIAJESCAB.restore(voyageRecord_);
        GLOBALREQUEST = request;
        ui::callProcedure(procedure);
        VIAJESCAB.restore(voyageRecord_);
        list().refresh();
        showSelected();
    }

    // Does nothing while no entry is listed.
    void onEntry(const QString& procedure)
    {
        if (list().isEmpty() || !list().readSelection())
            return;
        callOnEntry(procedure);
    }

    void showPlace()
    {
        if (list().isEmpty() || !list().readSelection())
            return;
        // Lives until the method returns, so the place's window runs while the LUGARES state is
        // held.
        const db::KeptFile kept(Access::LUGARES);
        LUGARES.clear();
        LUG::CODINTLUG = VDT::CODLUGAR.get();
        // A code of 0 or less is not looked up: the window then opens on a buffer that is blank
        // but for that code.
        if (VDT::CODLUGAR.get() > 0)
            Access::LUGARES.TryFetch(LUG::PORCODIGO);
        callOnEntry(QStringLiteral("VerDetalleLugar"));
    }

    voyages::EntryPanel* panel_;
    db::Record voyageRecord_;
    db::Long voyage_;
};

class VoyageLogbook : public VoyageEntries {
public:
    VoyageLogbook() : VoyageEntries(QStringLiteral("BrowseViajesDet"), voyages::EntryPanelKind::VoyageLogbook)
    {
        setFormButtons(QStringLiteral("UpdateViajesDet"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        addButtonOnRow(QStringLiteral("Mas detalles del lugar"), [this] { showPlace(); });
        addButtonOnRow(QStringLiteral("Imprimir Rol"), [this] { onEntry(QStringLiteral("ImprimirPlanilladeRolTravesia")); });
        addButtonOnRow(QStringLiteral("Imprimir gastos"), [this] { onEntry(QStringLiteral("ImprimirEstadTrav")); });
        addButtonOnRow(QStringLiteral("Imprimir bitácora"), [this] {
            // Checked here as well as in onEntry, whose return would not stop closeCancelled
            // below: with no entries the window stays open.
            if (list().isEmpty())
                return;
            onEntry(QStringLiteral("ImprimirBitacoraNueva"));
            // whatever was done in the preview, the window's work is done
            closeCancelled();
        });
        setCloseButton(QStringLiteral("Cerrar"));
    }

    void callForm(int what) override
    {
        // A window opened for viewing opens no form, not even to insert.
        if (request() == sys::ViewRecord)
            return;
        // Change and delete work on the selected entry, which must be read whole first. An insert
        // needs no row and so works on an empty list.
        if (what != sys::InsertRecord) {
            // (a leg's departure and arrival entries go only with their leg: the form says so)
            if (list().isEmpty() || !list().readSelection())
                return;
        }
        VIAJESCAB.restore(voyageRecord_);
        ListWindow::callForm(what);
        VIAJESCAB.restore(voyageRecord_);
        showSelected();
    }

protected:
    void beforeInsert() override
    {
        // The new entry starts blank, with nothing left from the row last shown, and carries the
        // voyage's code, without which the list's condition would leave it out.
        VIAJESDET.clear();
        VDT::CODIDENTVIAJE = voyage_.get();
    }
};

class VoyageLogbookViewer : public VoyageEntries {
public:
    VoyageLogbookViewer() : VoyageEntries(QStringLiteral("VerViajesDet"), voyages::EntryPanelKind::ReadOnly)
    {
        // with no entry the place's window opens on no place
        addButton(QStringLiteral("Mas detalles del lugar"), [this] {
            // With entries listed this does the same as the logbook's button. With none, the
            // LUGARES buffer is cleared so that no place read earlier shows up in the window.
            if (!list().isEmpty()) {
                showPlace();
                return;
            }
            const db::KeptFile kept(Access::LUGARES);
            LUGARES.clear();
            callOnEntry(QStringLiteral("VerDetalleLugar"));
        });
        setCloseButton(QStringLiteral("Cerrar"));
    }
};

} // namespace

void BrowseViajesDet() { ui::run<VoyageLogbook>(); }
void VerViajesDet() { ui::run<VoyageLogbookViewer>(); }

KELN_PROCEDURE(BrowseViajesDet)
KELN_PROCEDURE(VerViajesDet)

// "Finalizar travesía", after the leg under way was closed: the voyage ends, or
// stays open for another leg. The leg's notes typed here are kept either way.
#include "close_voyage.h"
#include "departure.h"
#include "keln7.h"
#include "leg_stops.h"
#include "leg_window_parts.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "voyages/voyage_panel.h"

#include <QFormLayout>
#include <QPushButton>

namespace {

using namespace KELN7;

class CloseVoyageWindow : public ui::FormWindow {
public:
    CloseVoyageWindow() : FormWindow(QStringLiteral("VentanaCerrarTravesiaActual"), VIAJESTRA)
    {
        setWindowTitle(QStringLiteral("Finalizar travesía"));
        keepPositionIn(&KELN7::frame().ini());
        leg_ = underway::moduleLeg();
        underway::readHeader(qint32(MOD::CODIDENTVIAJE.get()));
        (void)underway::readModuleLeg(&read_);
        const QString from = voyages::placeName(MOD::LUGPARTIDA.get()).trimmed();
        const QString to = voyages::placeName(VIA::CODLUGDESTINO.get()).trimmed();
        addNote(QStringLiteral("Descripción de la travesía"), [] { return VCB::DESCRIPCION.get().trimmed(); });
        QFormLayout* outer = currentPage();
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Detalle del tramo actual")));
        addNote(QStringLiteral("Embarque:"), [from] { return from; });
        addNote(QStringLiteral("Destino::"), [to] { return to; });
        setCurrentPage(outer);
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Notas / Referencias")));
        addText(VIA::OBSERV, QString(), 5).keepsHistory = false;
        setCurrentPage(outer);
        okButton()->setText(QStringLiteral("Dar por finalizada la travesía"));
        cancelButton()->setText(QStringLiteral("No cerrar la travesía, continua con otro tramo"));
    }

protected:
    bool write() override
    {
        return finishing_ ? underway::finishVoyage(leg_, VIA::OBSERV.get(), read_)
                          : underway::keepVoyageOpen(leg_, VIA::OBSERV.get(), read_);
    }

    // Going on with another leg, by the button or the close box: the notes typed
    // are kept, written as OK writes them; a refused write keeps the window open.
    bool canClose() override
    {
        if (response() != sys::RequestCompleted) {
            finishing_ = false;
            const bool kept = acceptAndWrite();
            finishing_ = true;
            if (!kept)
                return false;
        }
        return FormWindow::canClose();
    }

    // Another station changed the leg meanwhile: the window shows its notes as
    // stored now, and its next write goes over them.
    void readRecordsAgain() override { (void)underway::readModuleLeg(&read_); }

private:
    voyages::LegKey leg_;
    db::VersionRead read_;
    bool finishing_ = true;   // OK finishes the voyage; leaving keeps it open
};

} // namespace

void VentanaCerrarTravesiaActual() { ui::run<CloseVoyageWindow>(); }

KELN_PROCEDURE(VentanaCerrarTravesiaActual)

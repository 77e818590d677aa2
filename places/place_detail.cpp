// "Detalles del lugar": one place in full, read-only, for the windows whose rows
// name a place (logbook entries, legs, waterways, place files). Its captions and
// their order are its own, not the form's; it writes nothing.
#include "place_fields.h"
#include "place_files.h"
#include "place_rules.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>

namespace {

const char* const kDetailTypeOrder[10] = {"C", "P", "I", "E", "Y", "Q", "X", "B", "R", "O"};

class PlaceDetail : public ui::FormWindow {
public:
    PlaceDetail() : FormWindow(QStringLiteral("VerDetalleLugar"), LUGARES)
    {
        // Only to look at: an insert, change or delete request is refused.
        setServes(false, false, false);
        setEnterMovesFocus(true);
        addTab(QStringLiteral("Datos"));
        addEntry(LUG::NOMBRE, QStringLiteral("Nombre:"), QStringLiteral("@s50"));
        addRadioGrid(LUG::TIPOLUGAR, QStringLiteral("Tipo de Lugar"), places::typeOptions(kDetailTypeOrder), 5);
        // The pictures run degrees, minutes, seconds and serve both axes. False leaves out the
        // range check, as nothing is typed here.
        places::addCoordinates(*this, {QStringLiteral("@n03"), QStringLiteral("@n02"), QStringLiteral("@n3")}, false);
        addEntry(LUG::CODIGOGPS, QStringLiteral("Código registrado en el GPS:"), QStringLiteral("@s10"));
        addNote(QStringLiteral("Ubicado sobre el:"), [] {
            // The key is copied even when blank, but the fetch is then skipped: a place with no
            // waterway, or one that is not found, gets an empty note. The waterway's buffer is
            // overwritten either way.
            RIO::CODIDENTRIO = LUG::CODIDENTRIO;
            return !LUG::CODIDENTRIO.isEmpty() && Access::RIOS.TryFetch(RIO::PORCODIGO) == sys::Benign ? RIO::NOMBRE.get()
                                                                                                       : QString();
        });
        addNote(QStringLiteral("Provincia:"), [] {
            // Leaves the province in the EST buffer, but countryOfPlace makes its own fetch and
            // does not depend on this note having run.
            EST::CODIDPROVIN = LUG::CODIDPROVIN;
            return !LUG::CODIDPROVIN.isEmpty() && Access::PROVINCIAS.TryFetch(EST::PORCODIGO) == sys::Benign
                       ? EST::NOMBRE.get()
                       : QString();
        });
        addNote(QStringLiteral("País:"), places::countryOfPlace);

        QWidget* services = addTab(QStringLiteral("Servicios"));
        // Asked of the tab widget rather than written as a number, so aboutToShow still reaches
        // the right tab if others are added before it.
        servicesTab_ = tabWidget()->indexOf(services);
        const QString offered(QChar(places::kOffered));
        addCheck(LUG::ENERGIA, QStringLiteral("Energía eléctrica:"), offered);
        addCheck(LUG::SERVICIOS, QStringLiteral("Agua corriente:"), offered);
        addEntry(LUG::CONTACTO, QStringLiteral("Nombre de personas de contacto:"), QStringLiteral("@s40"));
        addEntry(LUG::TELEFONO, QStringLiteral("Nros. telefónicos:"), QStringLiteral("@s40"));
        addEntry(LUG::CANALVHF, QStringLiteral("Canales de  VHF:"), QStringLiteral("@s15"));
        addCheck(LUG::COMBUSTIBLE, QStringLiteral("Nafta:"), offered);
        addCheck(LUG::GASOIL, QStringLiteral("Gas Oil:"), offered);
        addCheck(LUG::COMIDA, QStringLiteral("Víveres:"), offered);
        addCheck(LUG::AMARRAS, QStringLiteral("Amarras:"), offered);
        addCheck(LUG::MECANICA, QStringLiteral("Servicio mecánico:"), offered);
        addCheck(LUG::RECOBASURA, QStringLiteral("Recolección de residuos:"), offered);

        addTab(QStringLiteral("Características"));
        addText(LUG::CARACTERISTICAS, QString(), 10);
        addTab(QStringLiteral("Notas"));
        addText(LUG::OBSERVACIONES, QString(), 14);
        addTab(QStringLiteral("Textos, cartas, fotos, videos y sonidos"));
        // Called with false, the list names neither a form nor a delete button, in keeping with a
        // window that changes nothing.
        files_ = new boats::AttachmentPanel(places::placeFiles(false));
        currentPage()->addRow(files_);

        // One button, which closes: nothing here is ever saved.
        cancelButton()->hide();
        // The disconnect must come first: it drops the button's links to this window, and the new
        // link has this window as its receiver too, so in the reverse order it would be lost as
        // well.
        okButton()->disconnect(this);
        connect(okButton(), &QPushButton::clicked, this, [this] { finish(sys::RequestCancelled); });
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Detalles del lugar"));
        // The tab is disabled, not removed, so servicesTab_ stays a valid index whatever the type.
        tabWidget()->setTabEnabled(servicesTab_, places::hasServices(LUG::TIPOLUGAR));
        files_->setOwner(qint32(LUG::CODINTLUG.get()));
    }

private:
    int servicesTab_ = 0;
    boats::AttachmentPanel* files_ = nullptr;
};

} // namespace

// Its callers leave no request: it shows the place, as under the view request.
void VerDetalleLugar()
{
    // A request already set is kept: 0 becomes ViewRecord, while a pending insert reaches the
    // window as it is and is refused through setServes.
    if (GLOBALREQUEST.get() == 0)
        GLOBALREQUEST = sys::ViewRecord;
    ui::run<PlaceDetail>();
}

KELN_PROCEDURE(VerDetalleLugar)

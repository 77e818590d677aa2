// The form of one file of a voyage: its moment within the voyage, its place, its
// path with a preview, and a note. Called from the voyage's files list and from
// a logbook entry's form, which leave the moment and place a new file starts
// with in keln3's variables.
#include "voyage_entry_rules.h"
#include "voyage_files.h"

#include "boats/picture_path.h"
#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"
#include "voyages/keln3.h"

#include <QFormLayout>

namespace {

class VoyageFileForm : public ui::FormWindow {
public:
    VoyageFileForm() : FormWindow(QStringLiteral("UpdateViajesFot"), VIAJESFOT)
    {
        setEnterMovesFocus(true);
        span_ = voyages::VoyageSpan::fromBuffer();
        date_ = &addEntry(VFT::FECHA, QStringLiteral("Fecha:"), QStringLiteral("@d06"));
        addEntry(VFT::HORA, QStringLiteral("Hora:"), QStringLiteral("@T01"));
        voyages::addFilePlace(*this);
        picture_ = new ui::ImageBox;
        picture_->setMinimumSize(320, 240);
        ui::FileRequest request;
        request.title = QStringLiteral("Seleccione un archivo");
        request.startFolder = QStringLiteral("bitacora/");
        request.filters = voyages::voyageFileFilters();
        boats::addPicturePath(*this, VFT::FOTO, QStringLiteral("Archivo de imagen, texto o sonido:"),
                              QStringLiteral("Ingresar el nombre del archivo de imágen"),
                              QStringLiteral("Abre la ventana de selección de archivos"), *picture_, request);
        currentPage()->addRow(picture_);
        addText(VFT::NOTA, QStringLiteral("Descripción relacionada"), 5, QStringLiteral("Tipear cualquier texto explicativo"));
    }

protected:
    // A new file starts at the moment and place its caller left: the voyage's start
    // and no place from the voyage's list, a logbook entry's own from its form, so
    // that it shows among that entry's files.
    void primeFields() override
    {
        VFT::CODIDENTVIAJE = span_.voyage;
        VFT::FECHA = KELN3::MOD::ULTFECHA.get();
        VFT::HORA = KELN3::MOD::ULTHORA.get();
        VFT::CODLUGAR = KELN3::MOD::ULTLUGAR.get();
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Recuerdo de ") + span_.description);
        picture_->showFile(VFT::FOTO.get());
    }

    // Out of the voyage's span: back to the date, saying where the voyage lies.
    bool validateForm() override
    {
        if (span_.holds({qint32(VFT::FECHA.get()), qint32(VFT::HORA.get())}))
            return true;
        sys::notify(voyages::outsideVoyageMessage(span_.start, span_.latestArrival));
        focusControl(*date_);
        return false;
    }

    bool write() override
    {
        VFT::CODIDENTVIAJE = span_.voyage;
        return FormWindow::write();
    }

private:
    voyages::VoyageSpan span_;
    ui::FieldControl* date_;
    ui::ImageBox* picture_;
};

} // namespace

void UpdateViajesFot() { ui::run<VoyageFileForm>(); }

KELN_PROCEDURE(UpdateViajesFot)

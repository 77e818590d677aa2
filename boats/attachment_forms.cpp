// The forms of one attachment (a photo, a manual, a document, a sound, a video) of
// the boat or of one of its components. One family: the members differ in their
// owner, the owner's fields shown at the top and the links a row gets.
#include "attachments.h"
#include "picture_path.h"

#include "data/dictionary.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_box.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QLabel>

namespace {

enum class Owner { Boat, Engine, Leg, Part, Accessory, Equipment, SecondaryEngine };

class AttachmentForm : public ui::FormWindow {
public:
    AttachmentForm(const char* procedure, Owner owner) : FormWindow(QString::fromLatin1(procedure), FOTOS), owner_(owner)
    {
        setTitles(QStringLiteral("Imagen asociada"), QStringLiteral("Imagen asociada"));
        addOwnerFields();
        picture_ = new ui::ImageBox;
        picture_->setMinimumSize(320, 240);
        currentPage()->addRow(picture_);
        ui::FileRequest request;
        request.title = QStringLiteral("Seleccione archivo asociado");
        request.startFolder = QStringLiteral("bitacora/");
        for (const char* pattern : {"*.jpg", "*.bmp", "*.pcx", "*.gif", "*.doc", "*.wav", "*.avi", "*.*"})
            request.filters.append({QString::fromLatin1(pattern), QString::fromLatin1(pattern)});
        boats::addPicturePath(*this, FIB::FOTO, QStringLiteral("Nombre del archivo asociado:"),
                              QStringLiteral("Ingresar el nombre completo del archivo de imágen"),
                              QStringLiteral("Abre ventana de selección de archivos"), *picture_, request);
        addText(FIB::NOTAS, QStringLiteral("Descripción:"), 5, QStringLiteral("Tipear cualquier texto explicativo"));
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        ownerLinks_ = ownerLinks(isInsert());
        picture_->showFile(FIB::FOTO);
    }

    // A new row gets its owner's links (the others 0); a row changed keeps the
    // links it has besides its owner's, so that an engine's attachment changed from
    // the boat's list stays the engine's, and a part's stays filed under the
    // component it was filed under (a part's picture row carries the part alone).
    bool write() override
    {
        if (isInsert())
            for (db::Long* link : {&FIB::CODIDENT, &FIB::CODIDENTACC, &FIB::CODIDENTEQUIP, &FIB::CODIDENTMOT,
                                   &FIB::CODIDENTSEC, &FIB::CODIDENTPAR, &FIB::CODIDENTPAT, &FIB::CODIDENTSECTO})
                link->clear();
        for (const auto& [link, value] : ownerLinks_)
            *link = value;
        return FormWindow::write();
    }

private:
    // The owner's links, from its record as the calling window left it in its
    // buffer; a part's new row also the component the part is on.
    QList<std::pair<db::Long*, qint32>> ownerLinks(bool newRow) const
    {
        switch (owner_) {
        case Owner::Boat:
            return {{&FIB::CODIDENT, qint32(BAR::CODIDENT.get())}};
        case Owner::Engine:
            return {{&FIB::CODIDENT, qint32(MOT::CODIDENT.get())}, {&FIB::CODIDENTMOT, qint32(MOT::CODIDENTMOT.get())}};
        case Owner::Leg:
            return {{&FIB::CODIDENT, boats::boatOfLeg(qint32(PAT::CODIDENTPAT.get()))},
                    {&FIB::CODIDENTPAT, qint32(PAT::CODIDENTPAT.get())}};
        case Owner::Part:
            if (!newRow)
                return {{&FIB::CODIDENT, boats::boatOfPart()}, {&FIB::CODIDENTPAR, qint32(PAR::CODIDENTPAR.get())}};
            // the component the part is on, whichever window opened it
            return {{&FIB::CODIDENT, boats::boatOfPart()},
                    {&FIB::CODIDENTPAR, qint32(PAR::CODIDENTPAR.get())},
                    {&FIB::CODIDENTMOT, qint32(PAR::CODIDENTMOT.get())},
                    {&FIB::CODIDENTPAT, qint32(PAR::CODIDENTPAT.get())},
                    {&FIB::CODIDENTSEC, qint32(PAR::CODIDENTSEC.get())}};
        case Owner::Accessory:
            return {{&FIB::CODIDENTACC, qint32(ACC::CODIDENTACC.get())}};
        case Owner::Equipment:
            return {{&FIB::CODIDENTEQUIP, qint32(EQU::CODIDENTEQUIP.get())}};
        case Owner::SecondaryEngine:
            return {{&FIB::CODIDENTSEC, qint32(MTS::CODIDENTSEC.get())}};
        }
        return {};
    }

    void addOwnerFields()
    {
        QStringList shown;
        switch (owner_) {
        case Owner::Accessory:
            shown << boats::accessoryClass(qint32(ACC::NROINTTIPACC.get())) << ACC::MARCA.get() << ACC::MODELO.get()
                  << ACC::NROSERIE.get();
            break;
        case Owner::Equipment:
            shown << EQU::DESCRIPCION.get();
            break;
        case Owner::SecondaryEngine:
            shown << boats::accessoryClass(qint32(MTS::NROINTTIPACC.get())) << MTS::MARCA.get() << MTS::MODELO.get()
                  << MTS::NROSERIE.get();
            break;
        default:
            return;
        }
        QFont font(QStringLiteral("Arial"));
        font.setBold(true);
        for (const QString& text : shown) {
            auto* label = new QLabel(text);
            label->setFont(font);
            currentPage()->addRow(label);
        }
    }

    Owner owner_;
    QList<std::pair<db::Long*, qint32>> ownerLinks_;
    ui::ImageBox* picture_;
};

} // namespace

void UpdateFotosdelBarco() { ui::run<AttachmentForm>("UpdateFotosdelBarco", Owner::Boat); }
void UpdateFotosdelMotor() { ui::run<AttachmentForm>("UpdateFotosdelMotor", Owner::Engine); }
void UpdateFotosPata() { ui::run<AttachmentForm>("UpdateFotosPata", Owner::Leg); }
void UpdateFotosPartes() { ui::run<AttachmentForm>("UpdateFotosPartes", Owner::Part); }
void UpdateFotosAccesorios() { ui::run<AttachmentForm>("UpdateFotosAccesorios", Owner::Accessory); }
void UpdateFotosEquipamiento() { ui::run<AttachmentForm>("UpdateFotosEquipamiento", Owner::Equipment); }
void UpdateFotosMotorSec() { ui::run<AttachmentForm>("UpdateFotosMotorSec", Owner::SecondaryEngine); }

KELN_PROCEDURE(UpdateFotosdelBarco)
KELN_PROCEDURE(UpdateFotosdelMotor)
KELN_PROCEDURE(UpdateFotosPata)
KELN_PROCEDURE(UpdateFotosPartes)
KELN_PROCEDURE(UpdateFotosAccesorios)
KELN_PROCEDURE(UpdateFotosEquipamiento)
KELN_PROCEDURE(UpdateFotosMotorSec)

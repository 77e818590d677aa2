// The photos, manuals and other files of one accessory, equipment item or
// secondary engine, in a window of their own opened from the component's list.
// One family: the same window, declared per owner.
#include "attachment_panel.h"
#include "attachments.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Viewer {
    const char* procedure;
    boats::AttachmentHost host;
    qint32 (*owner)();      // the owner's id, from its buffer
    QString (*title)();     // the owner as the title names it
};

class AttachmentViewer : public ui::Window {
public:
    explicit AttachmentViewer(const Viewer& d) : Window(QString::fromLatin1(d.procedure))
    {
        setWindowTitle(d.title().trimmed());
        auto* layout = new QVBoxLayout(this);
        files_ = new boats::AttachmentPanel(d.host, this);
        layout->addWidget(files_, 1);
        // never opened to choose a row
        auto* select = files_->list().addButton(QStringLiteral("&Seleccionar"), [] {});
        select->setVisible(false);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
        close->setAutoDefault(false);
        connect(close, &QPushButton::clicked, this, [this] { finish(sys::RequestCancelled); });
        buttons->addWidget(close);
        layout->addLayout(buttons);
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        setEnterMovesFocus(true);
        files_->setReadOnly(request() == sys::ViewRecord);
        files_->setOwner(d.owner());
        resize(720, 420);
    }

    boats::AttachmentPanel& files() { return *files_; }

private:
    boats::AttachmentPanel* files_;
};

const Viewer accessories{
    .procedure = "VerFotosAccesorios",
    .host = boats::AttachmentHost::AccessoryViewer,
    .owner = [] { return qint32(ACC::CODIDENTACC.get()); },
    .title = [] { return boats::accessoryClass(qint32(ACC::NROINTTIPACC.get())); },
};

const Viewer equipment{
    .procedure = "VerFotosEquipamiento",
    .host = boats::AttachmentHost::EquipmentViewer,
    .owner = [] { return qint32(EQU::CODIDENTEQUIP.get()); },
    .title = [] { return EQU::DESCRIPCION.get(); },
};

const Viewer secondaryEngines{
    .procedure = "VerFotosMotorSec",
    .host = boats::AttachmentHost::SecondaryEngineViewer,
    .owner = [] { return qint32(MTS::CODIDENTSEC.get()); },
    .title = [] { return boats::accessoryClass(qint32(MTS::NROINTTIPACC.get())); },
};

} // namespace

void VerFotosAccesorios() { ui::run<AttachmentViewer>(accessories); }
void VerFotosEquipamiento() { ui::run<AttachmentViewer>(equipment); }
void VerFotosMotorSec() { ui::run<AttachmentViewer>(secondaryEngines); }

KELN_PROCEDURE(VerFotosAccesorios)
KELN_PROCEDURE(VerFotosEquipamiento)
KELN_PROCEDURE(VerFotosMotorSec)

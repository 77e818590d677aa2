// The boat list: every registered boat, and the choice of the boat to work with.
#include "current_boat.h"
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace {

// What a boat without a picture shows as the frame's wallpaper: the product's logo.

db::Found boatStored(qint32 id)
{
    const db::KeptFile kept(Access::BARCOS);
    BAR::CODIDENT = id;
    return Access::BARCOS.TryFind(BAR::PORCODINTERNO);
}

// A boat that is gone can no longer be the one every window works on, nor the one
// the next start begins with.
void forgetBoat(qint32 id)
{
    if (GLO::NROINTERNO.get() == id) {
        GLO::NROINTERNO = 0;
        GLO::NOMBRE.clear();
        GLO::PROPIETARIO.clear();
        GLO::IMAGEN.clear();
    }
    const db::KeptFile kept(Access::INICIAL);
    Access::INICIAL.SetRecordOrder();
    db::VersionRead read;
    if (Access::INICIAL.TryNext(read) == sys::Benign && INI::NROINTERNO.get() == id) {
        // a refusal has been shown: the settings go on naming the deleted boat, as
        // after a delete by another program
        (void)Access::INICIAL.RereadAndWrite(read, [] {
            INI::NROINTERNO = 0;
            INI::NOMBRE.clear();
            INI::PROPIETARIO.clear();
        });
    }
}

class BoatList : public ui::ListWindow {
public:
    BoatList() : ListWindow(QStringLiteral("BrowseBarcos"), BARCOS)
    {
        setWindowTitle(QStringLiteral("Embarcaciones"));
        ui::BrowseList& l = list();
        l.addTab(QStringLiteral("Por Nombre"), &BAR::PORNOMBRE);
        l.setStepLocator(BAR::NOMBRE);
        // a boat whose type is 0 or gone is listed with the type blank
        l.addJoin(TIPBARCO, TIP::PORCODINTERNO, {&BAR::TIPO});
        l.addColumn(BAR::NOMBRE, QStringLiteral("Nombre"), QStringLiteral("@s30"), 127).headerCentred();
        l.addColumn(BAR::REGISTRO, QStringLiteral("Clase"), QStringLiteral("@s10"), 44).headerCentred();
        l.addColumn(BAR::NROREGISTRO, QStringLiteral("Número"), QStringLiteral("@s20"), 80).headerCentred();
        l.addColumn(TIP::DESCRIPCION, QStringLiteral("Tipo de embarcación"), QStringLiteral("@s20"), 80).headerCentred();
        l.addColumn(BAR::CODIDENT, QString(), QStringLiteral("@n-14"), 0);
        l.addHeaderGroup(QStringLiteral("Registro"), 1, 2);

        setFormButtons(QStringLiteral("UpdateBarcos"), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                       QStringLiteral("&Eliminar"));
        QPushButton* choose = addButtonOnRow(QStringLiteral("Seleccionar para trabajar"), [this] { chooseBoat(); });
        setCloseButton(QStringLiteral("Cerrar"));
        const QStyle* style = QApplication::style();
        insertButton()->setIcon(style->standardIcon(QStyle::SP_FileIcon));
        changeButton()->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));
        deleteButton()->setIcon(style->standardIcon(QStyle::SP_TrashIcon));
        choose->setIcon(style->standardIcon(QStyle::SP_DialogApplyButton));
        closeButton()->setIcon(style->standardIcon(QStyle::SP_DialogCloseButton));
        choose->setDefault(true);
        resize(620, 360);
    }

    void callForm(int request) override
    {
        if (request != sys::DeleteRecord) {
            ListWindow::callForm(request);
            return;
        }
        if (this->request() == sys::ViewRecord || !list().readSelection())
            return;
        const qint32 boat = qint32(BAR::CODIDENT.get());
        ListWindow::callForm(request);
        // A boat that could not be read after its delete may still be there: it is
        // neither forgotten nor are its windows closed.
        if (boatStored(boat) == db::Found::No) {
            forgetBoat(boat);
            // what was open over its records goes with it, writing nothing
            (void)ui::closeWindowsOf(BARCOS, boat);
        }
    }

private:
    // The highlighted boat becomes the current boat of every window; the default
    // boat of the next start stays as it is.
    void chooseBoat()
    {
        if (!list().readSelection())
            return;
        boats::makeBufferBoatCurrent();
        finish(sys::RequestCancelled);
    }
};

} // namespace

void BrowseBarcos() { ui::run<BoatList>(); }

KELN_PROCEDURE(BrowseBarcos)

// The files linked to a leg: the list, which also leads to the leg's route points
// (or, for a leg without them, to where its route is chosen), and the form of one
// link. A link names a file by its path; a path that no longer leads to a file is
// not opened, and is not saved until it is corrected or blanked.
#include "leg_maps_windows.h"
#include "file_windows.h"
#include "leg_points_heading.h"
#include "leg_points_rules.h"

#include "boats/attachments.h"
#include "data/dictionary.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "voyages/voyage_records.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class MapsList : public ui::ListWindow {
public:
    explicit MapsList(const places::LegMapsDeclared& declared)
        : ListWindow(declared.procedure, VIAJESMP), declared_(declared)
    {
        setEnterMovesFocus(true);
        setWindowTitle(QStringLiteral("Derrotero de la singladura"));
        voyage_ = declared.voyage ? declared.voyage() : VCB::CODIDENTVIAJE.get();
        date_ = VIA::FECHAPARTIDA.get();
        time_ = VIA::HORAPARTIDA.get();
        places::addLegHeading(static_cast<QVBoxLayout*>(layout()), 80);

        ui::BrowseList& l = list();
        l.setOrder(&VPM::PORVIAJEYLUGAR);
        l.setConditions([this](db::View& v) {
            v.addEquals(VPM::CODIDENTVIAJE, voyage_);
            v.addEquals(VPM::FECHA, date_);
            v.addEquals(VPM::HORA, time_);
        });
        l.addColumn(VPM::ARCHIVO, QStringLiteral("Archivos relacionados"), QStringLiteral("@s255"), 300);
        l.addColumn(VPM::NOTA, QString(), QStringLiteral("@s255"), 0);
        l.addDetailText(QStringLiteral("Notas:"), VPM::NOTA, 3);

        addButton(QStringLiteral("Ver lista de datos de derrotero del GPS"), [this] { showPoints(); });
        addButtonOnRow(QStringLiteral("Abrir archivo"), [this] {
            if (!list().isEmpty() && places::linkedFileExists(VPM::ARCHIVO.get()))
                boats::openAttachment(this, VPM::ARCHIVO.get());
        });
        setSelectButton(QStringLiteral("&Elegir"));
        setFormButtons(declared.form, QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                       QStringLiteral("&Borrar"));
        setCloseButton(QStringLiteral("Salir"));
        resize(720, 420);
    }

private:
    // The leg's points when it has any; otherwise the window where its route is
    // chosen. A list only viewed opens the points only to be viewed.
    void showPoints()
    {
        const bool hasPoints = voyages::hasRoutePoints(voyages::keyOfLeg());
        GLOBALREQUEST = hasPoints && request() == sys::ViewRecord ? sys::ViewRecord : 0;
        ui::callProcedure(hasPoints ? QStringLiteral("BrowseViajesDtxTramo") : declared_.routeWindow);
        list().refresh();
    }

    places::LegMapsDeclared declared_;
    db::Long voyage_;
    db::Date date_;
    db::Time time_;
};

class MapForm : public ui::FormWindow {
public:
    explicit MapForm(const QString& procedure) : FormWindow(procedure, VIAJESMP)
    {
        setEnterMovesFocus(true);
        setTitles(QStringLiteral("Derrotero seguido"), QStringLiteral("Derroterio seguido"));
        places::addLegHeading(static_cast<QVBoxLayout*>(layout()), 100);
        path_ = &addEntry(VPM::ARCHIVO, QStringLiteral("Archivo:"), QStringLiteral("@s255"));
        path_->widget()->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
        QPushButton* browse = ellipsisButton(QStringLiteral("Abre ventana de selección de archivos"));
        addBeside(browse);
        connect(browse, &QPushButton::clicked, this, [this] { choose(); });
        addText(VPM::NOTA, QStringLiteral("Nota:"), 6);
        addButtonRow(QStringLiteral("Abrir archivo"), [this] {
            storeControls();
            if (places::linkedFileExists(VPM::ARCHIVO.get()))
                boats::openAttachment(this, VPM::ARCHIVO.get());
        });
    }

protected:
    // A new link belongs to the leg in the VIAJESTRA buffer.
    void primeFields() override
    {
        VPM::CODIDENTVIAJE = VIA::CODIDENTVIAJE.get();
        VPM::FECHA = VIA::FECHAPARTIDA.get();
        VPM::HORA = VIA::HORAPARTIDA.get();
        VPM::ARCHIVO.clear();
        VPM::NOTA.clear();
    }

    bool validateForm() override
    {
        if (!VPM::ARCHIVO.isEmpty() && !places::linkedFileExists(VPM::ARCHIVO.get())) {
            sys::notify(QStringLiteral("Archivo no existe!"));
            focusControl(*path_);
            return false;
        }
        return true;
    }

private:
    // A cancelled picker leaves the name as it was.
    void choose()
    {
        if (isView())
            return;
        storeControls();
        ui::FileRequest request;
        request.title = QStringLiteral("Seleccione archivo asociado");
        request.startFolder = QStringLiteral("bitacora/");
        request.current = VPM::ARCHIVO.get().trimmed();
        request.filters = {{QStringLiteral("All files"), QStringLiteral("*.*")}};
        request.filters += places::fileFilters({"*.bmp", "*.pcx", "*.gif", "*.doc", "*.wav", "*.avi", "*.*"});
        request.parent = this;
        const QString chosen = ui::chooseFile(request);
        if (chosen.isEmpty() || !ui::takeChosenPath(VPM::ARCHIVO, chosen))
            return;
        path_->load();
    }

    ui::FieldControl* path_ = nullptr;
};

} // namespace

namespace places {

void runLegMaps(const LegMapsDeclared& declared)
{
    ui::run<MapsList>(declared);
}

void runLegMapForm(const QString& procedure)
{
    ui::run<MapForm>(procedure);
}

} // namespace places

void BrowseViajesMpxTramo() { places::runLegMaps({}); }
void ViajesMPxTramoFicha() { places::runLegMapForm(QStringLiteral("ViajesMPxTramo:Ficha")); }

KELN_PROCEDURE(BrowseViajesMpxTramo)
KELN_PROCEDURE_NAMED("ViajesMPxTramo:Ficha", ViajesMPxTramoFicha)

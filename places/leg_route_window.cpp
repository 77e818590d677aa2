// "Derrota seguida": the ticked ways of recording a leg's route are checked first
// and then carried out together, in one transaction, so that a refusal half-way
// (a GPS load closed without loading, a write refused) leaves the leg as it was
// and the user can put it right and press OK again.
#include "leg_route_window.h"

#include "gps_import_window.h"
#include "gps_text.h"
#include "leg_route_copy.h"
#include "leg_points_rules.h"

#include "platform/db/one_transaction.h"
#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/chosen_path.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "voyages/voyage_panel.h"
#include "voyages/voyage_records.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace places {
namespace {

// The stored route's header into the CABDERROTEROS buffer.
bool readStoredRoute(qint64 route)
{
    if (route == 0)
        return false;
    CDT::NROREGISTRO = route;
    return Access::CABDERROTEROS.TryFetch(CDT::PORCODIGO) == sys::Benign;
}

class LegRouteWindow : public ui::FormWindow {
public:
    explicit LegRouteWindow(const LegRouteOptions& options)
        : FormWindow(options.procedure, VIAJESMP), options_(options)
    {
        setWindowTitle(QStringLiteral("Derrota seguida"));
        addNote(QString(), [] { return VCB::DESCRIPCION.get(); });
        addNote(QString(), [] { return legTitle(); });

        if (options_.offersGpsFile) {
            gpsTick_ = tick(fromGps_, QStringLiteral("Tomar derrota desde archivo de interface del gps"));
            gpsFile_ = &addEntry(GLO::ASCI2, QStringLiteral("Archivo:"), QStringLiteral("@s255"));
            gpsFile_->widget()->setMinimumWidth(ui::dialogUnitsX(220, this));
            gpsBrowse_ = ellipsisButton(QStringLiteral("Elegir el archivo de interface del GPS"));
            gpsBrowse_->setObjectName(QStringLiteral("gpsFileButton"));
            addBeside(gpsBrowse_);
            connect(gpsBrowse_, &QPushButton::clicked, this, [this] { chooseInto(GLO::ASCI2, *gpsFile_); });
            showWith(gpsTick_, {gpsFile_->widget(), gpsFile_->prompt(), gpsBrowse_});
        }

        routeTick_ = tick(fromRoute_, QStringLiteral("Tomar derrota desde un derrotero ya cargado"));
        route_ = &addEntry(routeNumber_, QStringLiteral("Derrotero:"), QStringLiteral("@n-14b"));
        route_->lookup = [this] { return inFinalCheck() || !routeTick_->isChecked() || acceptRoute(); };
        routeBrowse_ = ellipsisButton(QStringLiteral("Elegir un derrotero de la lista"));
        routeBrowse_->setObjectName(QStringLiteral("routeButton"));
        addBeside(routeBrowse_);
        connect(routeBrowse_, &QPushButton::clicked, this, [this] { pickRoute(); });
        routeName_ = new QLabel;
        routeName_->setObjectName(QStringLiteral("routeName"));
        routeName_->setMinimumWidth(ui::dialogUnitsX(160, this));
        addBeside(routeName_);
        showWith(routeTick_, {route_->widget(), route_->prompt(), routeBrowse_, routeName_});

        mapTick_ = tick(fromMap_, QStringLiteral("Relacionar con archivo MapSource-Google Earth-etc."));
        mapBrowse_ = ellipsisButton(QStringLiteral("Elegir el archivo del derrotero seguido"));
        mapBrowse_->setObjectName(QStringLiteral("mapFileButton"));
        addBeside(mapBrowse_);
        mapFile_ = &addEntry(VPM::ARCHIVO, QStringLiteral("Archivo:"), QStringLiteral("@s255"));
        mapFile_->widget()->setMinimumWidth(ui::dialogUnitsX(220, this));
        connect(mapBrowse_, &QPushButton::clicked, this, [this] { chooseInto(VPM::ARCHIVO, *mapFile_); });
        addText(VPM::NOTA, QStringLiteral("Obs.:"), 3);
    }

protected:
    bool handledWithoutWindow() override
    {
        // the last route file loaded is offered again; no settings record is added here
        gps::readSettings();
        if (options_.offersGpsFile)
            GLO::ASCI2 = IWP::RUNOMARC.get().trimmed();
        VIAJESMP.clear();
        return FormWindow::handledWithoutWindow();
    }

    bool validateForm() override
    {
        const bool route = routeTick_->isChecked();
        const bool gps = gpsTick_ && gpsTick_->isChecked();
        const bool map = mapTick_->isChecked();
        const int ticked = int(route) + int(gps) + int(map);
        if (ticked == 3)
            return refuse(routeTick_, QStringLiteral("Debe seleccionar una de las tres opciones solamente"));
        if (ticked == 0)
            return refuse(routeTick_, QStringLiteral("Debe seleccionar una de las tres opciones"));
        if (route && !readStoredRoute(routeNumber_.get()))
            return refuse(routeBrowse_, QStringLiteral("Derrotero incorrecto"));
        if (const QString refusal = gps ? places::gps::fileRefusal(GLO::ASCI2.get()) : QString(); !refusal.isEmpty())
            return refuse(gpsFile_->widget(), refusal);
        if (map && VPM::ARCHIVO.get().trimmed().isEmpty())
            return refuse(mapFile_->widget(), QStringLiteral("Debe ingresar un nombre de archivo del derrotero seguido!"));
        if (map && !linkedFileExists(VPM::ARCHIVO.get()))
            return refuse(mapFile_->widget(), QStringLiteral("El archivo ingresado no existe!"));
        return true;
    }

    // In the fixed order: the stored route's points, the GPS file's after them,
    // the map file's row.
    bool write() override
    {
        const voyages::LegKey leg = voyages::keyOfLeg();
        const bool route = routeTick_->isChecked();
        const bool gps = gpsTick_ && gpsTick_->isChecked();
        const bool map = mapTick_->isChecked();
        return db::writeTogether({&Access::VIAJESDT, &Access::VIAJESMP, &Access::GPSWPOIN}, [&] {
            if (route && !copyStoredRoute(qint32(routeNumber_.get()), leg))
                return false;
            if (gps) {
                // the load joins this transaction; the window that closes
                // without one leaves nothing of the rest either
                ui::callProcedure(QStringLiteral("VentanaIntFaseGPSTramo"));
                if (GLOBALRESPONSE != sys::RequestCompleted)
                    return false;
            }
            if (map) {
                VPM::CODIDENTVIAJE = leg.voyage;
                VPM::FECHA = leg.date;
                VPM::HORA = leg.time;
                if (Access::VIAJESMP.Insert() != sys::Benign)
                    return false;
            }
            return true;
        });
    }

    void onRefresh() override
    {
        routeName_->setText(readStoredRoute(routeNumber_.get()) ? CDT::DESCRISINTETICA.get() : QString());
    }

private:
    QCheckBox* tick(db::String& field, const QString& caption)
    {
        return static_cast<QCheckBox*>(addCheck(field, caption, QStringLiteral("X")).widget());
    }

    // The controls a tick governs show only while it is ticked (none as it opens).
    static void showWith(QCheckBox* tick, const QList<QWidget*>& widgets)
    {
        const auto show = [widgets](bool on) {
            for (QWidget* w : widgets)
                if (w)
                    w->setVisible(on);
        };
        connect(tick, &QCheckBox::toggled, tick, show);
        // the rows shown may need wider prompts and more room than the window had
        // without them: the form's nested layouts keep the sizes they worked out
        connect(tick, &QCheckBox::toggled, tick, [tick](bool on) {
            if (!on)
                return;
            for (QLayout* l : tick->window()->findChildren<QLayout*>())
                l->invalidate();
            tick->window()->adjustSize();
        });
        show(tick->isChecked());
    }

    bool refuse(QWidget* focus, const QString& message)
    {
        sys::notify(message);
        focus->setFocus();
        return false;
    }

    bool acceptRoute()
    {
        refreshWindow();
        if (readStoredRoute(routeNumber_.get()))
            return true;
        sys::notify(QStringLiteral("Derrotero incorrecto"));
        return false;
    }

    void pickRoute()
    {
        storeControls();
        ALC::NROREGISTRO = routeNumber_.get();
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QStringLiteral("VerDerroteros"));
        if (GLOBALRESPONSE != sys::RequestCompleted)
            return;
        routeNumber_ = ALC::NROREGISTRO.get();
        route_->load();
        if (!acceptRoute())
            focusControl(*route_);
    }

    void chooseInto(db::String& field, ui::FieldControl& control)
    {
        control.store();
        const QString chosen = chooseGpsFile(field.get(), this);
        if (chosen.isEmpty() || !ui::takeChosenPath(field, chosen))
            return;   // a cancelled dialog, or a path longer than the field, keeps the name
        control.load();
    }

    const LegRouteOptions options_;
    db::String fromRoute_{1};   // LOC:CONSUMOS
    db::String fromGps_{1};     // LOC:BITACORA
    db::String fromMap_{1};     // LOC:MAPSOURCE
    db::Long routeNumber_;      // LOC:CODDERRO
    QCheckBox* gpsTick_ = nullptr;
    QCheckBox* routeTick_ = nullptr;
    QCheckBox* mapTick_ = nullptr;
    ui::FieldControl* gpsFile_ = nullptr;
    ui::FieldControl* route_ = nullptr;
    ui::FieldControl* mapFile_ = nullptr;
    QPushButton* gpsBrowse_ = nullptr;
    QPushButton* routeBrowse_ = nullptr;
    QPushButton* mapBrowse_ = nullptr;
    QLabel* routeName_ = nullptr;
};

} // namespace

void runLegRouteWindow(const LegRouteOptions& options)
{
    GLOBALREQUEST = 0;   // no request: the result is the rows written
    ui::run<LegRouteWindow>(options);
}

} // namespace places

void TramoDerrota_Ventana()
{
    places::runLegRouteWindow({QStringLiteral("TramoDerrota:Ventana"), true});
}

KELN_PROCEDURE_NAMED("TramoDerrota:Ventana", TramoDerrota_Ventana)

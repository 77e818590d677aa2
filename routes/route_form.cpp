// The form of one stored route: its two places, the description composed from
// their names, its name in the GPS, its notes, and its waypoints.
#include "route_places.h"
#include "waypoint_columns.h"

#include "data/dictionary.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Edits one stored route on two tabs, one for its own fields and one for its waypoints. Accepting
// a departure or destination leads to compose, which rewrites the description and may move the
// focus. The waypoint list follows route_, which gets the record's number only in aboutToShow, so
// the list is refreshed after that. Around each call of the waypoint form the controls are stored
// first and the window is refreshed afterwards.
class RouteForm : public ui::FormWindow {
public:
    RouteForm() : FormWindow(QStringLiteral("UpdateCabDerroteros"), CABDERROTEROS)
    {
        setEnterMovesFocus(true);
        setTitles(QStringLiteral("Ingresar derrotero"), QStringLiteral("Cambiar derrotero"));
        addTab(QStringLiteral("Derrotero"));
        // The departure must be added before the destination, because compose takes the first
        // lookup's button for the departure's.
        departure_ = &addPlace(CDT::CODLUGARDESDE, QStringLiteral("Lugar de partida:"), true);
        destination_ = &addPlace(CDT::CODLUGARHASTA, QStringLiteral("Lugar de destino:"), false);
        description_ = &addEntry(CDT::DESCRISINTETICA, QStringLiteral("Descripción del derrotero:"), QStringLiteral("@s50"));
        addEntry(CDT::NOMGPS, QStringLiteral("Id. en el GPS:"), QStringLiteral("@s20"));
        addText(CDT::NOTAS, QStringLiteral("Notas:"), 6);

        addTab(QStringLiteral("Waypoints"));
        waypoints_ = new ui::ListPanel(DETDERROTEROS);
        waypoints_->setObjectName(QStringLiteral("waypoints"));
        ui::BrowseList& w = waypoints_->list();
        routes::listRouteWaypoints(w, routes::WaypointBuffer::Main, route_);
        routes::addWaypointColumns(w, routes::WaypointBuffer::Main, QStringLiteral("Orden"), QStringLiteral("@n4.0"),
                                   QStringLiteral("Id. en  GPS"));
        w.addDetailText(QStringLiteral("Notas"), DRT::NOTAS, 2);
        waypoints_->setForm(QStringLiteral("UpdateDetDerroteros"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                            QStringLiteral("Eliminar"));
        // Links a new waypoint to this route; without the number it would not belong to the list
        // it was added from.
        waypoints_->setNewRecordValues([this] { DRT::NROREGISTRO = route_.get(); });
        // the waypoint form reads the route as typed so far
        waypoints_->beforeCall = [this] { storeControls(); };
        waypoints_->afterCall = [this] { refreshWindow(); };
        currentPage()->addRow(waypoints_);
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // a new route was added as the form opened: its waypoints can come before OK
        route_ = CDT::NROREGISTRO.get();
        waypoints_->list().refresh();
        // A route opened only for viewing must not have its waypoints changed either.
        waypoints_->setReadOnly(isView());
    }

private:
    // Builds one row of code, button and name label, and ties the three together in a lookup on
    // LUGARES. The code is passed by reference because the lookup keeps its address.
    ui::FieldControl& addPlace(db::Long& code, const QString& prompt, bool isDeparture)
    {
        ui::FieldControl& entry = addEntry(code, prompt, QStringLiteral("@n-14b"));
        QPushButton* button = ellipsisButton(QStringLiteral("Abre ventana de lugares relevados"));
        addBeside(button);
        auto* name = new QLabel;
        name->setObjectName(isDeparture ? QStringLiteral("departureName") : QStringLiteral("destinationName"));
        name->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
        addBeside(name);
        ui::Lookup place;
        place.value = &code;
        place.table = &LUGARES;
        place.key = &LUG::PORCODIGO;
        place.keyField = &LUG::CODINTLUG;
        place.pickList = QStringLiteral("BrowseLugares");
        place.control = &entry;
        place.button = button;
        place.description = name;
        place.describe = [] { return LUG::NOMBRE.get(); };
        place.accepted = [this, isDeparture](bool) {
            // The final check can accept the places again, and composing then would overwrite a
            // description typed by hand.
            if (!inFinalCheck())
                compose(isDeparture);
        };
        addLookup(std::move(place));
        return entry;
    }

    // A place chosen: with both places the description names them, with one it is
    // blank. Choosing a place again writes it afresh over what was typed there.
    void compose(bool departureChosen)
    {
        const QString from = routes::placeName(CDT::CODLUGARDESDE);
        const QString to = routes::placeName(CDT::CODLUGARHASTA);
        // Tests the place that was not just chosen. If the destination is chosen first, the
        // departure is still blank, so the description is cleared and the focus goes to the
        // departure's button.
        const QString other = departureChosen ? to : from;
        if (other.isEmpty()) {
            CDT::DESCRISINTETICA.clear();
            description_->load();
            if (!departureChosen)
                QMetaObject::invokeMethod(this, [this] { lookups().front()->button->setFocus(); }, Qt::QueuedConnection);
            return;
        }
        // Places named Norte and Sur give "Derrotero: Norte - Sur".
        CDT::DESCRISINTETICA = QStringLiteral("Derrotero: ") + from + QStringLiteral(" - ") + to;
        description_->load();
        // Queued, so that the focus moves once the handling of the accepted field is over and is
        // not undone by it.
        QMetaObject::invokeMethod(this, [this] { description_->widget()->setFocus(); }, Qt::QueuedConnection);
    }

    db::Long route_;
    ui::FieldControl* departure_ = nullptr;
    ui::FieldControl* destination_ = nullptr;
    ui::FieldControl* description_ = nullptr;
    ui::ListPanel* waypoints_ = nullptr;
};

} // namespace

void UpdateCabDerroteros() { ui::run<RouteForm>(); }

KELN_PROCEDURE(UpdateCabDerroteros)

// The route points of a leg, as the program keeps them and as the GPS file gave
// them, under the voyage and the leg they belong to.
#include "leg_points_heading.h"
#include "leg_points_rules.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/db/field.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"
#include "voyages/route_point_key.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace places {

// A list of the leg's points in their order, under the voyage's description and
// the leg's heading.
class LegPointsWindow : public ui::ListWindow {
public:
    explicit LegPointsWindow(const QString& procedureName);

protected:
    // The leg the list shows, for the points added to it.
    void putLeg() const;

private:
    // The one key behind both the list's condition and putLeg, so a point added from the window
    // gets the key of the leg being listed.
    voyages::RoutePointsOfLeg leg_;
};

// Fixes the leg once, from the buffers as they are at opening, then builds the heading and limits
// the list to that leg. The derived windows only add their columns and buttons, so both show the
// same points in the same order.
LegPointsWindow::LegPointsWindow(const QString& procedureName) : ListWindow(procedureName, VIAJESDT)
{
    setEnterMovesFocus(true);
    setWindowTitle(QStringLiteral("Derrotero de la singladura"));
    // the voyage's leg in its buffer, the voyage in its own
    voyages::LegKey leg = voyages::keyOfLeg();
    // The voyage number from the VIAJESCAB buffer replaces the one keyOfLeg gave, so the list
    // follows the same record whose description stands in the heading.
    leg.voyage = qint32(VCB::CODIDENTVIAJE.get());
    leg_.set(leg);

    // The cast is unchecked: it relies on the base window having a vertical layout. The 80
    // characters include the "Singladura: " prefix, so a long pair of place names is cut at the
    // end.
    addLegHeading(static_cast<QVBoxLayout*>(layout()), 80);

    ui::BrowseList& l = list();
    l.setOrder(&VDD::PORVIAJEYTRAMO);
    // The condition reads the member through this, so leg_ must hold the leg before the list is
    // filled.
    l.setConditions([this](db::View& v) { leg_.limit(v); });
}

// Writes the key kept at opening, not what the leg buffer holds by now, into the route point
// buffer.
void LegPointsWindow::putLeg() const
{
    voyages::putRoutePointKey(leg_.leg());
}

namespace {

// The hidden columns every list of points carries: the leg's key and the notes.
void addHiddenColumns(ui::BrowseList& l)
{
    // The key fields come from the voyages module, so the list does not repeat which fields make
    // up a leg's key.
    const voyages::RoutePointKeyFields& key = voyages::routePointKeyFields();
    // Width 0 is what hides these columns; they have no heading either.
    l.addColumn(*key.voyage, QString(), QStringLiteral("@n-14"), 0);
    l.addColumn(*key.place, QString(), QStringLiteral("@n-14"), 0);
    l.addColumn(*key.date, QString(), QStringLiteral("@d06"), 0);
    l.addColumn(*key.time, QString(), QStringLiteral("@t1"), 0);
    l.addColumn(VDD::NOTAS, QString(), QStringLiteral("@s255"), 0);
}

// The working list of points, where they can be added, changed and deleted unless the window was
// opened only for viewing.
class PointsList : public LegPointsWindow {
public:
    PointsList() : LegPointsWindow(QStringLiteral("BrowseViajesDtxTramo"))
    {
        ui::BrowseList& l = list();
        l.addColumn(VDD::NROORDEN, QStringLiteral("Nro."), QStringLiteral("@n4"), 20).right();
        l.addColumn(VDD::CODIGOGPS, QStringLiteral("Cod. en GPS"), QStringLiteral("@s10"), 44);
        l.addColumn(VDD::CODINTLUG, QStringLiteral("En Sist,"), QStringLiteral("@n5b"), 28).right();
        // Group bounds are column positions counted from 0, both ends included: 1 to 2 covers the
        // GPS code and the place code, after the order number at 0. Inserting or moving a column
        // means renumbering every group after it.
        l.addHeaderGroup(QStringLiteral("Id. del lugar"), 1, 2);
        // Computed from the point in the VIAJESDT buffer. The picture's 31 characters are exactly
        // two axes of 15 and the space between them, with three-digit degrees and one-letter
        // hemispheres.
        l.addComputed(QStringLiteral("Posición"), QStringLiteral("@s31"), 150, [] { return pointPosition(); });
        l.addColumn(VDD::RUMBOASEGUIR, QStringLiteral("Rumbo"), QStringLiteral("@n6.2b"), 28).right();
        l.addColumn(VDD::DISTTRA, QStringLiteral("Tramo"), QStringLiteral("@n8.2b"), 34).right();
        l.addColumn(VDD::DISTPXPTO, QStringLiteral("Al pxmo."), QStringLiteral("@n8.2b"), 34).right();
        l.addColumn(VDD::DISTTOTAL, QStringLiteral("Acumulada"), QStringLiteral("@n12.2b"), 44).right();
        l.addHeaderGroup(QStringLiteral("Distancia"), 5, 7);
        l.addColumn(VDD::ALTRIO, QStringLiteral("Prof."), QStringLiteral("@n6.2b"), 26).right();
        l.addColumn(VDD::TEMPERATURA, QStringLiteral("Temp"), QStringLiteral("@n-6.1b"), 26).right();
        l.addColumn(VDD::TIMETRA, QStringLiteral("Tramo"), QStringLiteral("@n9b"), 34).right();
        l.addColumn(VDD::TIMETOT, QStringLiteral("Acumulado"), QStringLiteral("@n9b"), 40).right();
        l.addHeaderGroup(QStringLiteral("Tiempo en minutos"), 10, 11);
        l.addColumn(VDD::VELOTRA, QString(), QStringLiteral("@n6.2b"), 28).right();
        l.addColumn(VDD::UNIVELOTRA, QString(), QStringLiteral("@s5"), 22);
        l.addHeaderGroup(QStringLiteral("Velocidad"), 12, 13);
        l.addColumn(VDD::FECHMOV, QString(), QStringLiteral("@d06b"), 40);
        l.addColumn(VDD::HORAMOV, QString(), QStringLiteral("@t1b"), 26);
        l.addHeaderGroup(QStringLiteral("Fecha y hora"), 14, 15);
        // Added after the visible columns, so the positions used by the header groups above still
        // hold.
        addHiddenColumns(l);
        l.addDetailText(QStringLiteral("Notas:"), VDD::NOTAS, 3);

        addButton(QStringLiteral("Ver vista de datos tomados del GPS"), [this] {
            // Cleared before the call, so that no earlier request is still standing there when the
            // other list starts.
            GLOBALREQUEST = 0;
            ui::callProcedure(QStringLiteral("BrowseViajesDTxTramoGPS"));
            // The other list works on the same table, so this one is read again once the call
            // returns.
            list().refresh();
        });
        setSelectButton(QStringLiteral("&Elegir"));
        setFormButtons(QStringLiteral("ViajesDTxTramo:Fcha"), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                       QStringLiteral("&Borrar"));
        setCloseButton(QStringLiteral("Salir"));
        // Comes after setFormButtons, which sets up the three buttons disabled here. The list
        // itself stays usable, even with no points.
        if (request() == sys::ViewRecord) {
            setDisableWhenEmpty(false);
            for (QPushButton* b : {insertButton(), changeButton(), deleteButton()})
                b->setEnabled(false);
        }
        resize(1000, 460);
    }

    // A point added here belongs to the leg shown.
    void callForm(int request) override
    {
        // Disabling the buttons does not cover a call that reaches this method another way, so a
        // viewing window also stops here.
        if (this->request() == sys::ViewRecord)
            return;
        // The leg's key goes into the buffer only for a new record. Without it the new point would
        // not carry the key the list is limited to, and would not appear in it.
        ui::callRowForm(list(), QStringLiteral("ViajesDTxTramo:Fcha"), request,
                        {.newRecordValues = [this] { putLeg(); }, .before = {}, .after = {}});
    }
};

// The texts of the GPS file's lines as they were read; points that did not come
// from a file show them blank.
class FileTextsList : public LegPointsWindow {
public:
    // Shows the same points as PointsList but from the text fields, and sets up no buttons to add,
    // change or delete.
    FileTextsList() : LegPointsWindow(QStringLiteral("BrowseViajesDTxTramoGPS"))
    {
        // Replaces the title the base constructor has just set.
        setWindowTitle(QStringLiteral("Derrotero de la singladura segun datos traidos del GPS"));
        ui::BrowseList& l = list();
        const QString text = QStringLiteral("@s20");
        l.addColumn(VDD::NROORDEN, QStringLiteral("Nro."), QStringLiteral("@n4"), 20).right();
        l.addColumn(VDD::ITFGPSNOM, QStringLiteral("Id. en GPS"), text, 56);
        l.addColumn(VDD::ITFGPSPOS, QStringLiteral("Posición"), QStringLiteral("@s40"), 110);
        l.addColumn(VDD::ITFGPSRBO, QStringLiteral("Rumbo"), text, 36);
        l.addColumn(VDD::ITFGPSLON, QStringLiteral("Tramo"), text, 40);
        l.addColumn(VDD::ITFGPSDAPX, QStringLiteral("Al pxmo."), text, 40);
        l.addColumn(VDD::ITFGPSLONAC, QStringLiteral("Acumulada"), text, 44);
        // Counted from 0 as in the other list: 4 to 6 are the leg, next-point and accumulated
        // distances.
        l.addHeaderGroup(QStringLiteral("Distancia"), 4, 6);
        l.addColumn(VDD::ITFGPSTITR, QStringLiteral("Tiempo del tramo"), text, 60);
        l.addColumn(VDD::ITFGPSTIAC, QStringLiteral("Tiempo acumulado"), text, 64);
        l.addColumn(VDD::ITFGPSVELO, QStringLiteral("Velocidad"), text, 40);
        l.addColumn(VDD::ITFGPSFECYHOR, QStringLiteral("Fecha y hora"), QStringLiteral("@s30"), 76);
        l.addColumn(VDD::ITFGPSPROF, QStringLiteral("Prof."), text, 30);
        l.addColumn(VDD::ITFGPSTMP, QStringLiteral("Temp °"), text, 30);
        addHiddenColumns(l);
        l.addDetailText(QStringLiteral("Notas:"), VDD::NOTAS, 3);
        setSelectButton(QStringLiteral("&Elegir"));
        setCloseButton(QStringLiteral("Salir"));
        resize(1000, 460);
    }
};

} // namespace

} // namespace places

// Each window is wrapped in a plain function so that it can be registered as a procedure below.
void BrowseViajesDtxTramo() { ui::run<places::PointsList>(); }
void BrowseViajesDTxTramoGPS() { ui::run<places::FileTextsList>(); }

// The two names differ in the case of one letter, Dtx here and DTx in the GPS list. The text
// passed to callProcedure has to follow the registered spelling.
KELN_PROCEDURE(BrowseViajesDtxTramo)
KELN_PROCEDURE(BrowseViajesDTxTramoGPS)

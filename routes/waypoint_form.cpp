// The form of one waypoint of a stored route. New waypoints come one after
// another, each starting on the last one's waterway. Every waypoint stands for a
// place: saving it brings that place in line with it, or makes the place when it
// has none, in the same transaction as the waypoint itself. When the form is done
// the route is numbered 1..n again if a waypoint came in or moved.
#include "keln5.h"
#include "route_order.h"

#include "platform/db/one_transaction.h"
#include "data/dictionary.h"
#include "places/place_fields.h"
#include "places/place_rules.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_series.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

using KELN5::MOD::CODIDRIO;

namespace {

ui::FormSeries& series()
{
    static ui::FormSeries s(QStringLiteral("UpdateDetDerroteros:Ingreso"));
    return s;
}

// What the forms of one call leave to be done as they close: the route whose
// waypoints came in or moved.
struct Renumbering {
    qint32 route = 0;
    bool due = false;
};
Renumbering renumbering;

class WaypointForm : public ui::FormWindow {
public:
    WaypointForm() : FormWindow(QStringLiteral("UpdateDetDerroteros"), DETDERROTEROS)
    {
        setEnterMovesFocus(true);
        setTitles(QStringLiteral("Waypoint relevado"), QStringLiteral("Cambiar datos del waypoint"));
        addTab(QStringLiteral("Datos del waypoint"));
        addEntry(DRT::NROORDEN, QStringLiteral("Nro. de Orden:"), QStringLiteral("@n7.2"),
                 QStringLiteral("Número de orden del waypoint en el derrotero"));
        addPlaceLookup();
        addEntry(DRT::DESCRISINTETICA, QStringLiteral("Descripción del waypoint:"), QStringLiteral("@s50"));
        addWaterwayLookup();
        places::addCoordinates(*this, QStringLiteral("Coordenadas del waypoint"),
                               {QStringLiteral("@n3"), QStringLiteral("@n2"), QStringLiteral("@n3")},
                               {{&DRT::LONGGR, &DRT::LONGMIN, &DRT::LONGSEG}, &DRT::LONGLETRA,
                                {&DRT::LATGR, &DRT::LATMIN, &DRT::LATSEG}, &DRT::LATLETRA},
                               places::CoordinateCheck::RedWithMessage);
        auto* next = new QLabel(QStringLiteral("Hacia el pxmo. waypoint"));
        QFont bold = next->font();
        bold.setBold(true);
        next->setFont(bold);
        currentPage()->addRow(next);
        addEntry(DRT::RUMBOASEGUIR, QStringLiteral("Rumbo a tomar:"), QStringLiteral("@n-7.2b"));
        addEntry(DRT::DISTPXPTO, QStringLiteral("Distancia:"), QStringLiteral("@n8.2b"));
        addBeside(new QLabel(GLO::UNIDISTAN.get().trimmed()));
        addEntry(DRT::CODIGOGPS, QStringLiteral("Id. en el GPS:"), QStringLiteral("@s10"));
        addTab(QStringLiteral(" Notas"));
        addText(DRT::NOTAS, QString(), 12);
        series().formOpened(this);
    }

protected:
    // A new waypoint starts on the last one's waterway and hemispheres, its position
    // empty: a position is what the user reads off the chart for each waypoint, and
    // one kept from the waypoint before would be saved unnoticed, its place moved
    // there with it.
    void primeFields() override
    {
        DRT::LONGLETRA = KELN5::MOD::LONGLETRA.isEmpty() ? QStringLiteral("O") : KELN5::MOD::LONGLETRA.get();
        DRT::LATLETRA = KELN5::MOD::LATLETRA.isEmpty() ? QStringLiteral("S") : KELN5::MOD::LATLETRA.get();
        river_ = CODIDRIO.get();
    }

    void aboutToShow() override
    {
        openedOrder_ = DRT::NROORDEN.get();
        placeTaken_ = {};
        if (!isInsert()) {
            river_ = 0;
            if (!DRT::CODLUGA.isEmpty()) {
                const db::KeptFile kept(Access::LUGARES);
                LUGARES.clear();
                LUG::CODINTLUG = DRT::CODLUGA;
                db::VersionRead read;
                if (Access::LUGARES.TryFetch(LUG::PORCODIGO, read) == sys::Benign) {
                    river_ = LUG::CODIDENTRIO.get();
                    notePlaceTaken(read);
                }
            }
        }
        FormWindow::aboutToShow();
    }

    // The place changed since it was read (a GPS import, another station): the
    // waypoint as stored now and its place's version read anew, so that the next OK
    // writes there what the user changes then.
    void readRecordsAgain() override
    {
        FormWindow::readRecordsAgain();
        placeTaken_ = {};
        if (DRT::CODLUGA.isEmpty())
            return;
        const db::KeptFile kept(Access::LUGARES);
        LUGARES.clear();
        LUG::CODINTLUG = DRT::CODLUGA;
        db::VersionRead read;
        if (Access::LUGARES.TryFetch(LUG::PORCODIGO, read) == sys::Benign)
            notePlaceTaken(read);
    }

    // The waypoint's place, and then the waypoint: both or neither.
    bool write() override
    {
        const db::Record placeBuffer = LUGARES.save();
        const qint64 placeAsTyped = DRT::CODLUGA.get();
        if (db::writeTogether({&Access::DETDERROTEROS, &Access::LUGARES},
                              [this] { return bringPlaceInLine() && FormWindow::write(); }))
            return true;
        // nothing of it was kept: a place made for it is not its place
        LUGARES.restore(placeBuffer);
        DRT::CODLUGA = placeAsTyped;
        return false;
    }

    void afterSave() override
    {
        KELN5::MOD::LONGLETRA = DRT::LONGLETRA;
        KELN5::MOD::LATLETRA = DRT::LATLETRA;
        CODIDRIO = river_.get();
        renumbering.route = qint32(DRT::NROREGISTRO.get());
        if (isInsert() || DRT::NROORDEN.get() != openedOrder_)
            renumbering.due = true;
    }

private:
    void addPlaceLookup()
    {
        ui::FieldControl& code = addEntry(DRT::CODLUGA, QStringLiteral("Lugar:"), QStringLiteral("@n-14"),
                                          QStringLiteral("Lugar relevado que corresponde al waypoint"));
        QPushButton* button = ellipsisButton(QStringLiteral("Abre ventana de lugares relevados"));
        addBeside(button);
        ui::Lookup place;
        place.value = &DRT::CODLUGA;
        place.table = &LUGARES;
        place.key = &LUG::PORCODIGO;
        place.keyField = &LUG::CODINTLUG;
        place.pickList = QStringLiteral("BrowseLugares");
        place.control = &code;
        place.button = button;
        place.accepted = [this](bool found) {
            if (found && !inFinalCheck())
                takePlace();
        };
        addLookup(std::move(place));
    }

    void addWaterwayLookup()
    {
        ui::FieldControl& code = addEntry(river_, QStringLiteral("Ubicación:"), QStringLiteral("@n-14b"),
                                          QStringLiteral("Curso de agua sobre el que está el waypoint"));
        code.keepsHistory = false;
        code.widget()->setObjectName(QStringLiteral("waterway"));
        QPushButton* button = ellipsisButton(QStringLiteral("Abre ventana de cursos de agua definidos"));
        addBeside(button);
        auto* name = new QLabel;
        name->setObjectName(QStringLiteral("waterwayName"));
        name->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
        addBeside(name);
        ui::Lookup river;
        river.value = &river_;
        river.table = &RIOS;
        river.key = &RIO::PORCODIGO;
        river.keyField = &RIO::CODIDENTRIO;
        river.pickList = QStringLiteral("BrowseRios");
        river.control = &code;
        river.button = button;
        river.description = name;
        river.describe = [] { return RIO::NOMBRE.get(); };
        addLookup(std::move(river));
    }

    // The place chosen for the waypoint (in the places' buffer) gives it what every
    // waypoint takes from its place, its waterway, and its characteristics as notes
    // when it has none.
    void takePlace()
    {
        // the place as the pick list or the lookup read it, with its version
        db::VersionRead read;
        (void)Access::LUGARES.Reread(read);
        places::putPlaceInWaypoint();
        notePlaceTaken(read);
        if (DRT::NOTAS.isEmpty())
            DRT::NOTAS = LUG::CARACTERISTICAS;
        river_ = 0;
        if (!LUG::CODIDENTRIO.isEmpty()) {
            const db::KeptFile kept(Access::RIOS);
            RIO::CODIDENTRIO = LUG::CODIDENTRIO;
            if (Access::RIOS.TryFetch(RIO::PORCODIGO) == sys::Benign)
                river_ = LUG::CODIDENTRIO.get();
        }
        loadControls();
    }

    // The place in the LUGARES buffer (the waypoint's, read as the form opened or
    // chosen since) with the version `read`, and the waypoint as it then stood.
    void notePlaceTaken(const db::VersionRead& read)
    {
        placeTaken_.place = LUG::CODINTLUG.get();
        placeTaken_.read = read;
        placeTaken_.waypoint = DETDERROTEROS.save();
    }

    // The place the waypoint stands for takes what the user changed of its name,
    // position and GPS id in the waypoint, over the version of the place the form
    // read (message 7 when another station, or a GPS import, changed it since); a
    // waypoint without one gets a place of its own, of the waypoints' type. A place
    // that no longer exists is left alone.
    bool bringPlaceInLine()
    {
        if (!DRT::CODLUGA.isEmpty()) {
            LUGARES.clear();
            LUG::CODINTLUG = DRT::CODLUGA;
            db::VersionRead named;
            if (Access::LUGARES.TryFetch(LUG::PORCODIGO, named) != sys::Benign)
                return true;
            if (placeTaken_.place != DRT::CODLUGA.get()) {
                // a place named by its code alone, never taken into the waypoint nor
                // shown by the form: read again in the OK's transaction, it takes the
                // waypoint's name, position and GPS id
                return Access::LUGARES.RereadAndWrite(named, [] { places::putWaypointInPlace(); }) == sys::Benign;
            }
            if (!places::putWaypointChangesInPlace(placeTaken_.waypoint))
                return true;
            return Access::LUGARES.Update(placeTaken_.read) == sys::Benign;
        }
        LUGARES.clear();
        places::putWaypointInPlace();
        LUG::TIPOLUGAR = "R";
        LUG::CODIDENTRIO = river_.get();
        LUG::CODIDPROVIN = 0;
        LUG::CARACTERISTICAS = DRT::NOTAS;
        LUG::OBSERVACIONES = QStringLiteral("Waypoint del derrotero ") + CDT::DESCRISINTETICA.get().trimmed();
        if (Access::LUGARES.Insert() != sys::Benign)
            return false;
        DRT::CODLUGA = LUG::CODINTLUG.get();
        return true;
    }

    db::Long river_;    // LOC:CODIDRIO, the waterway of the waypoint's place
    db::Dec openedOrder_;
    struct PlaceTaken {
        qint64 place = 0;
        db::VersionRead read;
        db::Record waypoint;
    } placeTaken_;
};

// The busy cursor while the route is numbered again; nothing to cancel.
void renumberRoute(qint32 route)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    (void)routes::renumber(route);   // a refusal has been shown: the route is as it was
    QApplication::restoreOverrideCursor();
}

// A place chosen fills the waypoint; what was changed of the waypoint goes to its
// place (place_rules.h).
[[maybe_unused]] const bool waypointFormDerives =
    db::derivesIn({"UpdateDetDerroteros"}, places::placeInWaypoints())
    && db::derivesIn({"UpdateDetDerroteros"}, places::waypointChangesInPlace());
} // namespace

// New waypoints one after another, until one is cancelled.
void UpdateDetDerroterosEntry()
{
    GLOBALREQUEST = sys::InsertRecord;
    ui::run<WaypointForm>();
}

void UpdateDetDerroteros()
{
    renumbering = {};
    if (GLOBALREQUEST == sys::InsertRecord)
        series().run(nullptr);
    else
        ui::run<WaypointForm>();
    const int response = GLOBALRESPONSE;
    if (renumbering.due)
        renumberRoute(renumbering.route);
    GLOBALRESPONSE = response;
}

KELN_PROCEDURE(UpdateDetDerroteros)
KELN_PROCEDURE_NAMED("UpdateDetDerroteros:Ingreso", UpdateDetDerroterosEntry)

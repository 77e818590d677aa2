// "Lista de derroteros cargados" to pick a stored route from: the route chosen is
// the one a leg's route is copied from, here or under way.
#include "route_pick.h"

#include "route_places.h"
#include "waypoint_columns.h"

#include "data/dictionary.h"
#include "platform/db/view.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/list_window.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace routes {

void listStoredRoutes(ui::BrowseList& l)
{
    // The rows run by route number, the same number the entry locator searches and RoutePickList
    // hands to locate when it looks for the caller's route.
    l.setOrder(&ALC::PORCODIGO);
    l.setEntryLocator(ALC::NROREGISTRO);
    l.addColumn(ALC::DESCRISINTETICA, QStringLiteral("Descripción del derrotero"), QStringLiteral("@s50"), 160);
    // Both place columns are worked out from the codes in the ALC buffer, so they need the row's
    // own record there when they are called. placeName keeps the places' buffer and reading
    // position, so filling a cell does not disturb a place another window is holding.
    l.addComputed(QStringLiteral("Punto de Partida"), QStringLiteral("@s50"), 110,
                  [] { return placeName(ALC::CODLUGARDESDE); });
    l.addComputed(QStringLiteral("Punto de Llegada"), QStringLiteral("@s50"), 110,
                  [] { return placeName(ALC::CODLUGARHASTA); });
    l.addDetailText(QStringLiteral("Observaciones:"), ALC::NOTAS, 3);
    l.addDetail(QStringLiteral("Id. en GPS:"), ALC::NOMGPS, QStringLiteral("@s20"));
}

namespace {

class RoutePickList : public ui::ListWindow {
public:
    RoutePickList() : ListWindow(QStringLiteral("VerDerroteros"), ALCABDER)
    {
        setWindowTitle(QStringLiteral("Lista de derroteros cargados"));
        setEnterMovesFocus(true);
        ui::BrowseList& l = list();
        listStoredRoutes(l);

        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        waypoints_ = new ui::BrowseList(ALDETDER);
        waypoints_->setObjectName(QStringLiteral("waypoints"));
        // The waypoint list is tied to route_ here, while it still names no route. showRoute later
        // changes route_ and then refreshes this list, in that order; a refresh before the change
        // would still show the waypoints of the row left behind.
        listRouteWaypoints(*waypoints_, WaypointBuffer::Second, route_);
        addWaypointColumns(*waypoints_, WaypointBuffer::Second, QStringLiteral("Orden"), QStringLiteral("@n7.2"),
                           QStringLiteral("Id. en GPS"));
        column->addWidget(waypoints_, 1);
        auto* total = new QHBoxLayout;
        total->addStretch(1);
        total->addWidget(new QLabel(QStringLiteral("Total de waypoints:")));
        count_ = new QLineEdit;
        count_->setObjectName(QStringLiteral("totalWaypoints"));
        count_->setReadOnly(true);
        count_->setFocusPolicy(Qt::NoFocus);
        count_->setAlignment(Qt::AlignRight);
        count_->setFixedWidth(count_->fontMetrics().averageCharWidth() * 10 + 12);
        total->addWidget(count_);
        column->addLayout(total);
        auto* tabs = new QTabWidget;
        tabs->addTab(page, QStringLiteral("Detalle de waypoints"));
        // The cast is unchecked, so the base window's layout has to be a QVBoxLayout. The tabs go
        // in at index 1 with a stretch of 2.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, tabs, 2);

        setSelectButton(QStringLiteral("&Seleccionar"));
        setCloseButton(QStringLiteral("Cerrar"));
        // Moving the highlight only reloads the waypoints, while tabApplied goes through
        // openOnCallersRoute, which may first move the highlight to the caller's route.
        connect(&l, &ui::BrowseList::rowShown, this, [this] { showRoute(); });
        connect(&l, &ui::BrowseList::tabApplied, this, [this] { openOnCallersRoute(); });
        resize(1060, 680);
    }

protected:
    void aboutToShow() override
    {
        ListWindow::aboutToShow();
        // Taken before the list is positioned, because the highlighted row's record passes through
        // this same ALC buffer and would replace the number the caller left there.
        callersRoute_ = ALC::NROREGISTRO.get();
    }

private:
    // The list opens on the route the caller left in the buffer.
    void openOnCallersRoute()
    {
        // The number is used once and then set to 0, so a later tabApplied keeps the user's row
        // instead of jumping back to the caller's. With 0 from the start there is nothing to
        // locate.
        if (callersRoute_ != 0) {
            db::Cell cell;
            cell.number = callersRoute_;
            list().locate({cell});
            callersRoute_ = 0;
        }
        showRoute();
    }

    // The highlighted route's waypoints and how many it has, counted again on
    // every reload (a route may have gained waypoints meanwhile).
    void showRoute()
    {
        // With no rows the buffer may still hold an earlier record, so an empty list is tested
        // first and gives 0, which clears the previous route's waypoints.
        route_ = list().isEmpty() ? 0 : qint64(ALC::NROREGISTRO.get());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waypoints_->refresh();
        // The count goes through a view of its own, limited to the same route_ as the list above,
        // so it does not depend on how many rows that list has loaded.
        db::View points(ALDETDER);
        points.addEquals(ALD::NROREGISTRO, route_);
        const qint64 count = points.count();
        QApplication::restoreOverrideCursor();
        // a count of what could be read is no count: none is shown
        count_->setText(points.failed() ? QString()
                                        : ui::Picture(QStringLiteral("@n8b")).formatNumber(db::Dec(count)).trimmed());
    }

    db::Long route_;   // the highlighted route (0: none)
    qint64 callersRoute_ = 0;
    ui::BrowseList* waypoints_ = nullptr;
    QLineEdit* count_ = nullptr;   // LOC:TOTAWYP
};

} // namespace
} // namespace routes

void VerDerroteros() { ui::run<routes::RoutePickList>(); }

KELN_PROCEDURE(VerDerroteros)

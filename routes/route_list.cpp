// "Lista de derroteros cargados": the routes the owner keeps, each with its
// waypoints and the files attached to it, the printouts forward and sailed back,
// the import from a GPS route file and the copy of waypoints from another route.
#include "keln5.h"
#include "route_files.h"
#include "route_places.h"
#include "waypoint_columns.h"

#include "boats/attachment_panel.h"
#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Shows the stored routes with the waypoints, totals and files of the highlighted one below them,
// and starts the procedures that work on a route. showRoute keeps the lower part in step: it takes
// the highlighted id into route_ and passes it on to the waypoints, the files and the totals. It
// runs when the row changes, after the route form and after each procedure called from the
// buttons. Those procedures find their route in the shared CDT buffer, so the row is read into it
// before they are called.
QLineEdit* totalEntry(const QString& name, int characters)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // Keeps the totals out of the way of Enter, which moves the focus from field to field in this
    // window.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    // One character more than asked for, plus 12 pixels for the frame: 8 characters with an
    // average width of 7 give 9 * 7 + 12 = 75.
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * (characters + 1) + 12);
    return edit;
}

class RouteList : public ui::ListWindow {
public:
    RouteList() : ListWindow(QStringLiteral("BrowseDerroteros"), CABDERROTEROS)
    {
        setWindowTitle(QStringLiteral("Lista de derroteros cargados"));
        setEnterMovesFocus(true);
        ui::BrowseList& l = list();
        l.setOrder(&CDT::PORCODIGO);
        l.setEntryLocator(CDT::NROREGISTRO);
        l.addColumn(CDT::DESCRISINTETICA, QStringLiteral("Descripción del derrotero"), QStringLiteral("@s50"), 160);
        // a route without a place, or whose place is gone, lists with a blank name
        l.addComputed(QStringLiteral("Punto de Partida"), QStringLiteral("@s50"), 110,
                      [] { return routes::placeName(CDT::CODLUGARDESDE); });
        l.addComputed(QStringLiteral("Punto de Llegada"), QStringLiteral("@s50"), 110,
                      [] { return routes::placeName(CDT::CODLUGARHASTA); });
        l.addColumn(CDT::NROREGISTRO, QStringLiteral("Nro Registro"), QStringLiteral("@n-14"), 44).right();
        l.addDetailText(QStringLiteral("Observaciones:"), CDT::NOTAS, 3);
        l.addDetail(QStringLiteral("Id. en GPS:"), CDT::NOMGPS, QStringLiteral("@s20"));

        auto* tabs = new QTabWidget;
        tabs->setObjectName(QStringLiteral("routeTabs"));
        tabs->addTab(makeWaypoints(), QStringLiteral("Detalle de waypoints"));
        files_ = new boats::AttachmentPanel(routes::routeFiles());
        // The form of a file puts the route's description in its title, so the highlighted route
        // has to be in the buffer by then.
        files_->list().beforeCall = [this] { list().loadSelection(); };
        tabs->addTab(files_, QStringLiteral("Textos, imágenes, videos y objetos relacionados"));
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        // Needs ListWindow's layout to be a QVBoxLayout, as the cast does not check it. Index 1
        // puts the tabs after the layout's first item.
        layout->insertWidget(1, tabs, 2);

        setSelectButton(QStringLiteral("&Seleccionar"));
        setFormButtons(QStringLiteral("UpdateCabDerroteros"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        addButtonOnRow(QStringLiteral("Imprimir"), [this] { print(QStringLiteral("PrintDerrotero")); });
        addButtonOnRow(QStringLiteral("Imprimir derrotero inverso"), [this] { print(QStringLiteral("PrintDerroteroInverso")); });
        addButtonOnRow(QStringLiteral("Importar del GPS"), [this] { importFromGps(); });
        addButtonOnRow(QStringLiteral("Copiar desde otro"), [this] { copyFromAnother(); });
        setCloseButton(QStringLiteral("Cerrar"));

        connect(&l, &ui::BrowseList::rowShown, this, [this] { showRoute(); });
        connect(&l, &ui::BrowseList::tabApplied, this, [this] { showRoute(); });
        resize(1000, 680);
    }

    // The form may have added, changed or removed a route, so the panels below are brought in line
    // with whatever row is highlighted afterwards.
    void callForm(int request) override
    {
        ListWindow::callForm(request);
        showRoute();
    }

private:
    QWidget* makeWaypoints()
    {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        waypoints_ = new ui::ListPanel(DETDERROTEROS);
        waypoints_->setObjectName(QStringLiteral("waypoints"));
        ui::BrowseList& w = waypoints_->list();
        // route_ is still unset here; showRoute changes it later and only refreshes the list,
        // which must therefore follow the member and not its present value.
        routes::listRouteWaypoints(w, routes::WaypointBuffer::Main, route_);
        routes::addWaypointColumns(w, routes::WaypointBuffer::Main, QStringLiteral("Nro"), QStringLiteral("@n4.0"),
                                   QStringLiteral("Id. en GPS"));
        w.addDetailText(QStringLiteral("Nota relacionada:"), DRT::NOTAS, 2);
        waypoints_->setForm(QStringLiteral("UpdateDetDerroteros"), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                            QStringLiteral("Eliminar"));
        // A waypoint added from the panel is linked to the highlighted route.
        waypoints_->setNewRecordValues([this] { DRT::NROREGISTRO = route_.get(); });
        // The panel asks for its owner through this function, so route_ has to be up to date
        // before ownerChanged is called.
        waypoints_->setOwner([this] { return route_.get(); });
        // the waypoint form names the route it belongs to
        waypoints_->beforeCall = [this] { list().loadSelection(); };
        // Adding, changing or removing a waypoint leaves the highlighted route as it is, so only
        // the totals are worked out again.
        waypoints_->afterCall = [this] { showTotals(); };
        column->addWidget(waypoints_, 1);
        auto* totals = new QHBoxLayout;
        totals->addStretch(1);
        totals->addWidget(new QLabel(QStringLiteral("Total de waypoints:")));
        count_ = totalEntry(QStringLiteral("totalWaypoints"), 8);
        totals->addWidget(count_);
        totals->addSpacing(12);
        totals->addWidget(new QLabel(QStringLiteral("Total:")));
        distance_ = totalEntry(QStringLiteral("totalDistance"), 10);
        totals->addWidget(distance_);
        column->addLayout(totals);
        return page;
    }

    // The highlighted route's waypoints and files (none on an empty list).
    void showRoute()
    {
        // An empty list gives 0, because the buffer may still hold the id of a route that is no
        // longer shown. This comes first, as the calls below all depend on route_.
        route_ = list().isEmpty() ? 0 : qint64(CDT::NROREGISTRO.get());
        waypoints_->ownerChanged();
        waypoints_->list().refresh();
        files_->setOwner(qint32(route_.get()));
        // Comes last, since the totals are taken from the view of the waypoint list refreshed
        // above.
        showTotals();
    }

    // Over the whole route, not only the rows in sight.
    void showTotals()
    {
        // Using the list's own view limits the count and the sum to the waypoints of the
        // highlighted route.
        db::View& v = waypoints_->list().view();
        // Must exist before the count and the sum, so that a failure in either of them is noticed.
        const db::ReadWatch reads;
        const qint64 waypoints = v.count();
        const db::Dec distance = v.sum(DRT::DISTPXPTO);
        // figures of what could be read are no figures of the route: none is shown
        const bool failed = reads.failed();
        // After a failed read both fields are left blank, even if only one of the two figures was
        // affected; a zero would look like a real total.
        const auto shown = [failed](const char* picture, const db::Dec& value) {
            return failed ? QString() : ui::Picture(QString::fromLatin1(picture)).formatNumber(value).trimmed();
        };
        count_->setText(shown("@n8b", db::Dec(waypoints)));
        distance_->setText(shown("@n10.2b", distance));
    }

    // The printouts read the highlighted route from the routes' buffer.
    void print(const QString& report)
    {
        // Gives up without calling the report when there is no row or the row cannot be read,
        // since the report would otherwise work on whatever the buffer holds.
        if (list().isEmpty() || !list().readSelection())
            return;
        ui::callProcedure(report);
        // The called procedure may have moved the shared buffers, so the list and the panels below
        // are read again.
        list().refresh();
        showRoute();
    }

    void importFromGps()
    {
        // showRoute leaves 0 in route_ when the list is empty, which is what stops the import in
        // that case.
        if (route_.isEmpty() || !list().readSelection())
            return;
        ui::callProcedure(QStringLiteral("VentanaRutasdelGPS"));
        list().refresh();
        showRoute();
    }

    void copyFromAnother()
    {
        if (list().isEmpty() || !list().readSelection())
            return;
        // CopyWindow reads its target and the two place names from these globals, and the
        // description from the CDT buffer. They must be set after readSelection, which loads the
        // record they come from, and before the call.
        KELN5::MOD::NRODERROTERO = CDT::NROREGISTRO.get();
        KELN5::MOD::LUGARDESDE = routes::placeName(CDT::CODLUGARDESDE);
        KELN5::MOD::LUGARHASTA = routes::placeName(CDT::CODLUGARHASTA);
        ui::callProcedure(QStringLiteral("CopiarDerrotero"));
        // The target's waypoints may have been added to and renumbered, so its list and totals are
        // brought up to date.
        list().refresh();
        showRoute();
    }

    db::Long route_;   // the highlighted route (0: none)
    ui::ListPanel* waypoints_ = nullptr;
    boats::AttachmentPanel* files_ = nullptr;
    QLineEdit* count_ = nullptr;     // LOC:TOTWYP
    QLineEdit* distance_ = nullptr;  // LOC:TOTDIS
};

} // namespace

void BrowseDerroteros() { ui::run<RouteList>(); }

// The name registered here is the one ListWindow is given in the constructor, so the two should be
// changed together.
KELN_PROCEDURE(BrowseDerroteros)

// Copying a run of waypoints of another route into the route highlighted in the
// route window, after one of its waypoints, and the list the other route is
// picked from.
#include "keln5.h"
#include "route_order.h"
#include "route_pick.h"
#include "waypoint_columns.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using KELN5::MOD::NRODERROTERO;

namespace {

// Two windows work together here: one copies a range of waypoints from a source route into a
// target route, the other is the list the source can be picked from. The copy window takes its
// target from NRODERROTERO while it is built, so the caller has to set that first. The source id
// travels between the windows in ALC::NROREGISTRO, with GLOBALREQUEST and GLOBALRESPONSE telling
// what is asked and how it ended. Target waypoints are listed through DETDERROTEROS and source
// waypoints through ALDETDER, so both can be on screen at once. The copying itself is left to
// routes::copyWaypoints.
QLabel* boldLabel(QWidget* parent = nullptr)
{
    auto* label = new QLabel(parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The window changes nothing of the route itself: its OK closes it as "Cancelar" does.
class CopyWindow : public ui::FormWindow {
public:
    CopyWindow() : FormWindow(QStringLiteral("CopiarDerrotero"), CABDERROTEROS)
    {
        setEnterMovesFocus(true);
        setWindowTitle(QStringLiteral("Copiar waypoints desde otro derrotero"));
        // readSource refuses this id as a source, while the pick list compares with NRODERROTERO
        // itself, so the two must stay equal while the window is open.
        target_ = NRODERROTERO.get();
        description_ = CDT::DESCRISINTETICA.get();
        ALC::DESCRISINTETICA.clear();
        addNote(QStringLiteral("Derrotero:"), [this] { return description_; });
        addNote(QStringLiteral("Lugar de partida:"), [] { return KELN5::MOD::LUGARDESDE.get(); });
        addNote(QStringLiteral("Lugar de destino:"), [] { return KELN5::MOD::LUGARHASTA.get(); });

        auto* loaded = new QGroupBox(QStringLiteral("Waypoints ya cargados"));
        auto* loadedColumn = new QVBoxLayout(loaded);
        targetList_ = new ui::BrowseList(DETDERROTEROS);
        targetList_->setObjectName(QStringLiteral("targetWaypoints"));
        routes::listRouteWaypoints(*targetList_, routes::WaypointBuffer::Main, target_);
        routes::addWaypointColumns(*targetList_, routes::WaypointBuffer::Main, QStringLiteral("Orden"),
                                   QStringLiteral("@n4.0"), QStringLiteral("Id. en  GPS"));
        loadedColumn->addWidget(targetList_);
        currentPage()->addRow(loaded);

        source_ = &addEntry(sourceId_, QStringLiteral("Buscar waypoints del derrotero:"), QStringLiteral("@n-14b"));
        source_->keepsHistory = false;
        source_->widget()->setObjectName(QStringLiteral("sourceId"));
        // During the final check the lookup passes at once: acceptSource would set the range back
        // to zero and could open the pick list again.
        source_->lookup = [this] { return inFinalCheck() || acceptSource(); };
        QPushButton* button = ellipsisButton(QStringLiteral("Abre ventana de derroteros cargados"));
        button->setObjectName(QStringLiteral("pickSource"));
        addBeside(button);
        connect(button, &QPushButton::clicked, this, [this] { pickSource(); });
        sourceName_ = boldLabel();
        sourceName_->setObjectName(QStringLiteral("sourceName"));
        sourceName_->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
        addBeside(sourceName_);

        sourceList_ = new ui::BrowseList(ALDETDER);
        sourceList_->setObjectName(QStringLiteral("sourceWaypoints"));
        // showSource refreshes this list without passing the id again, so the list has to follow
        // sourceId_ as it stands at each refresh.
        routes::listRouteWaypoints(*sourceList_, routes::WaypointBuffer::Second, sourceId_);
        routes::addWaypointColumns(*sourceList_, routes::WaypointBuffer::Second, QStringLiteral("Orden"),
                                   QStringLiteral("@n5.0"), QStringLiteral("Id. en GPS"));
        currentPage()->addRow(sourceList_);

        group_ = new QGroupBox;
        group_->setObjectName(QStringLiteral("copyGroup"));
        auto* groupRows = new QFormLayout(group_);
        QFormLayout* page = currentPage();
        page->addRow(group_);
        // New entries go to the current page, so the group's layout takes that place while the
        // three numbers are added. The former page is put back below, or later rows would land
        // inside the group.
        setCurrentPage(groupRows);
        from_ = &addEntry(fromOrder_, QStringLiteral("Seleccionar desde el waypoint nro.:"), QStringLiteral("@n4b"));
        to_ = &addEntry(toOrder_, QStringLiteral("hasta el waypoint nro.:"), QStringLiteral("@n4b"));
        after_ = &addEntry(afterOrder_, QStringLiteral("y copiarlos después del waypoint nro.:"), QStringLiteral("@n4b"));
        from_->widget()->setObjectName(QStringLiteral("fromOrder"));
        to_->widget()->setObjectName(QStringLiteral("toOrder"));
        after_->widget()->setObjectName(QStringLiteral("afterOrder"));
        for (ui::FieldControl* c : {from_, to_, after_})
            c->keepsHistory = false;
        QPushButton* copy = new QPushButton(QStringLiteral("Copiar"));
        copy->setAutoDefault(false);
        copy->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        addBeside(copy);
        connect(copy, &QPushButton::clicked, this, [this] { copyRange(); });
        setCurrentPage(page);
        // Hidden until acceptSource meets an id above zero, since a range means nothing without a
        // source.
        group_->setVisible(false);

        // The old connections are dropped before the new one is made; in the other order this call
        // would remove the new one too.
        okButton()->disconnect(this);
        connect(okButton(), &QPushButton::clicked, this, [this] { cancel(); });
        cancelButton()->setText(QStringLiteral("Cancelar"));
    }

protected:
    // Both lists show every column of a waypoint as they open.
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        // The window only grows here. With hints of 700 and 820 the wanted width is 880, and a
        // window already wider than that keeps its width.
        const int wide = qMax(targetList_->sizeHint().width(), sourceList_->sizeHint().width()) + 60;
        resize(qMax(width(), wide), qMax(height(), 680));
    }

private:
    // The source route as its id is accepted: its name, and a fresh copy group.
    // An id that names no route, or names this one, opens the list to pick from.
    bool acceptSource()
    {
        // A range typed for the former source must not be applied to the new one. With zeros in
        // place copyRange refuses until a start is typed; showSource brings them to the controls.
        if (sourceId_.get() > 0) {
            group_->setVisible(true);
            fromOrder_ = 0;
            toOrder_ = 0;
            afterOrder_ = 0;
        }
        // A blank id skips the search and is accepted with no name shown. The lookup fails only
        // when the id is refused and the pick list is then left without a choice.
        if (!sourceId_.isEmpty() && !readSource()) {
            if (!pickList()) {
                showSource();
                source_->widget()->setFocus();
                return false;
            }
        }
        showSource();
        return true;
    }

    // Loads the source route into the ALCABDER buffer and tells whether it was found. The target
    // itself is refused before the buffer is touched. showSource depends on the loaded buffer for
    // the name.
    bool readSource()
    {
        if (sourceId_.get() == target_.get())
            return false;
        ALCABDER.clear();
        ALC::NROREGISTRO = sourceId_.get();
        return Access::ALCABDER.TryFetch(ALC::PORCODIGO) == sys::Benign;
    }

    // Runs the route list as a selection and takes the chosen id from the ALC buffer. Any response
    // but RequestCompleted leaves sourceId_ as it was, so callers can go on with the old id.
    bool pickList()
    {
        ALC::NROREGISTRO = sourceId_.get();
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QStringLiteral("SelectDerroteros"));
        if (GLOBALRESPONSE != sys::RequestCompleted)
            return false;
        sourceId_ = ALC::NROREGISTRO.get();
        return true;
    }

    void pickSource()
    {
        // Brings what was typed into the members first, because pickList hands sourceId_ to the
        // list.
        storeControls();
        if (pickList()) {
            source_->load();
            // The button does not pass through the field's lookup, so the picked id is accepted
            // here, with the same reset of the range.
            acceptSource();
        }
    }

    void showSource()
    {
        // readSource has to run before the name is taken, as it fills the buffer the name comes
        // from. A blank or refused id empties the label.
        sourceName_->setText(!sourceId_.isEmpty() && readSource() ? ALC::DESCRISINTETICA.get() : QString());
        loadControls();
        sourceList_->refresh();
    }

    // Checks the fields from top to bottom, and the first refusal moves the focus to its field and
    // ends the copy. Nothing is written before all the checks have passed.
    void copyRange()
    {
        storeControls();
        const auto refuse = [](ui::FieldControl* at, const char* text) {
            sys::notify(QString::fromUtf8(text));
            at->widget()->setFocus();
        };
        if (fromOrder_.get() <= db::Dec(0))
            return refuse(from_, "Falta indicar waypoint de inicio para copiar!");
        // A range of one waypoint is allowed, such as 3 to 3, but 5 to 3 is refused.
        if (toOrder_.get() <= db::Dec(0) || fromOrder_.get() > toOrder_.get())
            return refuse(to_, "Falta indicar waypoint de final para copiar!");
        // Zero is accepted here: copyWaypoints inserts behind the numbers not above this one, so
        // with a route numbered from 1 the copies come first.
        if (afterOrder_.get() < db::Dec(0))
            return refuse(after_, "Falta indicar waypoint de inserción para copiar!");
        // The stored id may have changed or its route may be gone since the lookup, so it is read
        // once more.
        if (!readSource())
            return refuse(source_, "Verifique datos ingresados, no hay registros para agregar!");
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // Copying 2 to 3 after waypoint 1 of a target numbered 1 to 4 makes the copies 2 and 3,
        // and the old 2, 3 and 4 become 4, 5 and 6.
        const int copied = routes::copyWaypoints(qint32(target_.get()), qint32(sourceId_.get()), fromOrder_,
                                                 toOrder_, afterOrder_);
        // The override cursor holds for the whole application, so it is taken off before a message
        // can appear.
        QApplication::restoreOverrideCursor();
        // Zero means that no source waypoint was found in the range, for example 8 to 9 in a route
        // that ends at 5.
        if (copied == 0)
            return refuse(from_, "Verifique datos ingresados, no hay registros para agregar!");
        targetList_->refresh();
        sourceList_->refresh();
    }

    db::Long target_;            // the route copied into
    QString description_;        // LOC:DESCRISINTETICA
    db::Long sourceId_;          // LOC:NRODERROTERO
    db::Decimal fromOrder_{5, 2};   // LOC:NROINI
    // Included in the range: copyWaypoints reads on while a number is at or below it.
    db::Decimal toOrder_{5, 2};     // LOC:NROFIN
    db::Decimal afterOrder_{5, 2};  // LOC:NRODESP
    ui::FieldControl* source_ = nullptr;
    ui::FieldControl* from_ = nullptr;
    ui::FieldControl* to_ = nullptr;
    ui::FieldControl* after_ = nullptr;
    QLabel* sourceName_ = nullptr;
    QGroupBox* group_ = nullptr;
    ui::BrowseList* targetList_ = nullptr;
    ui::BrowseList* sourceList_ = nullptr;
};

// The routes a copy can take waypoints from: any but the one copied into, and
// only one that has waypoints.
class SourceRouteList : public ui::ListWindow {
public:
    SourceRouteList() : ListWindow(QStringLiteral("SelectDerroteros"), ALCABDER)
    {
        setWindowTitle(QStringLiteral("Lista de derroteros cargados"));
        setEnterMovesFocus(true);
        ui::BrowseList& l = list();
        routes::listStoredRoutes(l);

        auto* tabs = new QTabWidget;
        waypoints_ = new ui::BrowseList(ALDETDER);
        waypoints_->setObjectName(QStringLiteral("waypoints"));
        routes::listRouteWaypoints(*waypoints_, routes::WaypointBuffer::Second, route_);
        routes::addWaypointColumns(*waypoints_, routes::WaypointBuffer::Second, QStringLiteral("Orden"),
                                   QStringLiteral("@n5.2"), QStringLiteral("Id. en GPS"));
        waypoints_->addDetailText(QStringLiteral("Nota relacionada:"), ALD::NOTAS, 2);
        tabs->addTab(waypoints_, QStringLiteral("Detalle de waypoints"));
        // The cast is unchecked and needs ListWindow to use a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, tabs, 2);

        setSelectButton(QStringLiteral("&Seleccionar"));
        setCloseButton(QStringLiteral("Cerrar"));
        // Both signals lead to showRoute, because selectRecord judges the highlighted route by the
        // waypoints listed below it.
        connect(&l, &ui::BrowseList::rowShown, this, [this] { showRoute(); });
        connect(&l, &ui::BrowseList::tabApplied, this, [this] { showRoute(); });
        resize(900, 600);
    }

    // Loads the highlighted route first, since the test and the caller both read ALC::NROREGISTRO.
    // For the target route, or one with no waypoints, nothing is selected and the list stays open.
    void selectRecord() override
    {
        if (list().isEmpty())
            return;
        list().loadSelection();
        if (ALC::NROREGISTRO.get() == NRODERROTERO.get() || waypoints_->view().count() == 0)
            return;
        ListWindow::selectRecord();
    }

private:
    void showRoute()
    {
        // With no row highlighted the buffer may still hold an earlier id, so 0 is used instead.
        // route_ must be set before the refresh that reads it.
        route_ = list().isEmpty() ? 0 : qint64(ALC::NROREGISTRO.get());
        waypoints_->refresh();
    }

    db::Long route_;
    ui::BrowseList* waypoints_ = nullptr;
};

} // namespace

void CopiarDerrotero() { ui::run<CopyWindow>(); }
void SelectDerroteros() { ui::run<SourceRouteList>(); }

// pickList calls SelectDerroteros by its name in a string, so renaming a procedure means changing
// its callers' strings as well.
KELN_PROCEDURE(CopiarDerrotero)
KELN_PROCEDURE(SelectDerroteros)

// The pick lists of the installed engines, secondary engines and accessories of a
// boat, and of the drive legs of an engine, which the part card and the works,
// expenses and voyage windows call to choose one. One family: the same window and
// contract, declared per member.
#include "current_boat.h"
#include "edited_boat.h"
#include "shown_columns.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

namespace {

struct ComponentPickList {
    const char* procedure;
    const char* title;              // followed by the name of the boat whose components it lists
    db::Table* table;
    db::Key* order;
    db::Field* locator;             // the step locator's field (null: none)
    QList<boats::ShownColumn> columns;
    QList<db::Field*> ids;          // carried in columns of no width
    db::Long* boat = nullptr;       // the boat's id in the row: the rows of the boat of the caller's record
    db::Long* engine = nullptr;     // the engine's id in the row: the legs of the engine in the MOTORES buffer
    db::Long* uninstalled;          // 0: installed
    db::Table* joined = nullptr;    // a table joined by its key on `joinedBy`
    db::Key* joinKey = nullptr;
    db::Field* joinedBy = nullptr;
    db::Field* thenBy = nullptr;    // rows equal along the order, ordered by this too
};

class ComponentPickListWindow : public ui::ListWindow {
public:
    explicit ComponentPickListWindow(const ComponentPickList& d)
        : ListWindow(QString::fromLatin1(d.procedure), *d.table)
    {
        // The legs are those of the engine the caller left in the buffer as the list
        // opens; whatever the buffer holds later does not change the list. They are
        // the engine's boat's, which need not be the current one (a part of another
        // boat, reached from the parts of every boat). The other members list the
        // boat of the record their caller shows (a part, a voyage), else the current
        // boat's: read once, as the list opens.
        engine_ = MOT::CODIDENTMOT.get();
        boat_ = d.engine ? boatOfEngine(engine_.get()) : boats::boatOfPickLists();
        setWindowTitle(boats::titleNamingBoat(QString::fromUtf8(d.title), boat_.get()));
        ui::BrowseList& l = list();
        l.setOrder(d.order);
        if (d.joined)
            l.addJoin(*d.joined, *d.joinKey, {d.joinedBy});
        if (d.thenBy)
            l.mainTab().thenBy = {d.thenBy};
        db::Long* boat = d.boat;
        db::Long* engine = d.engine;
        db::Long* uninstalled = d.uninstalled;
        l.setConditions([this, boat, engine, uninstalled](db::View& v) {
            if (boat)
                v.addEquals(*boat, boat_);
            if (engine) {
                v.addEquals(*engine, engine_);
                v.addAtLeast(*engine, one_);   // no engine: no legs
            }
            v.addEquals(*uninstalled, zero_);
        });
        if (d.locator)
            l.setStepLocator(*d.locator);
        boats::addShownColumns(l, d.columns, d.ids);
        setSelectButton(QStringLiteral("&Seleccionar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }

private:
    static qint64 boatOfEngine(qint64 engine)
    {
        const db::KeptFile kept(Access::MOTORES);
        MOTORES.clear();
        MOT::CODIDENTMOT = engine;
        return engine > 0 && Access::MOTORES.TryFetch(MOT::PORCODINTERNO) == sys::Benign ? MOT::CODIDENT.get() : 0;
    }

    db::Long engine_;
    db::Long boat_;
    db::Long zero_;
    db::Long one_{1};
};

const ComponentPickList engines{
    .procedure = "SelectMotores",
    .title = "Motores del ",
    .table = &MOTORES,
    .order = &MOT::PORBARCO,
    .locator = &MOT::NROMOTOR,
    .columns = boats::engineColumns(),
    .ids = {&MOT::CODIDENTMOT, &MOT::CODIDENT},
    .boat = &MOT::CODIDENT,
    .uninstalled = &MOT::FECBAJA,
};

const ComponentPickList legs{
    .procedure = "SelectPatas",
    .title = "Patas del ",
    .table = &PATAS,
    .order = &PAT::PORMOTOR,
    .locator = &PAT::CODIDENTMOT,
    .columns = boats::legColumns(),
    .ids = {&PAT::CODIDENTPAT, &PAT::CODIDENTMOT},
    .engine = &PAT::CODIDENTMOT,
    .uninstalled = &PAT::FECBAJA,
};

// The same legs in the order they were added.
const ComponentPickList legsById{
    .procedure = "SelectPatas2",
    .title = "Patas del ",
    .table = &PATAS,
    .order = &PAT::PORCODINTERNO,
    .locator = &PAT::CODIDENTPAT,
    .columns = boats::legColumns(),
    .ids = {&PAT::CODIDENTPAT, &PAT::CODIDENTMOT},
    .engine = &PAT::CODIDENTMOT,
    .uninstalled = &PAT::FECBAJA,
};

const ComponentPickList secondaryEngines{
    .procedure = "SelectMotorSec",
    .title = "Motores secundarios del ",
    .table = &MOTORSEC,
    .order = &MTS::POREMBARCACION,
    .locator = &MTS::NROINTTIPACC,
    .columns = {{"Motor", &TIA::DESCRIPCION, "@s50", 150},
                {"Marca", &MTS::MARCA, "@s20", 90},
                {"Modelo", &MTS::MODELO, "@s20", 90},
                {"Nro. de Serie", &MTS::NROSERIE, "@s30", 120}},
    .ids = {&MTS::CODIDENTSEC, &MTS::CODIDENT, &MTS::NROINTTIPACC, &TIA::NROINTTIPACC},
    .boat = &MTS::CODIDENT,
    .uninstalled = &MTS::FECBAJA,
    // the chosen engine's class comes back in the TIPOSACC buffer
    .joined = &TIPOSACC,
    .joinKey = &TIA::PORNROINTTIPACC,
    .joinedBy = &MTS::NROINTTIPACC,
    .thenBy = &TIA::DESCRIPCION,
};

// The installed accessories, by class name.
const ComponentPickList accessories{
    .procedure = "SelectAccesorios",
    .title = "Accesorios del ",
    .table = &ACCESORIOS,
    .order = &ACC::POREMBARCACION,
    .locator = nullptr,
    .columns = {{"Accesorio", &TIA::DESCRIPCION, "@s50", 150},
                {"Marca", &ACC::MARCA, "@s20", 90},
                {"Modelo", &ACC::MODELO, "@s20", 90},
                {"Nro. de  Serie", &ACC::NROSERIE, "@s30", 120}},
    .ids = {&ACC::CODIDENTACC, &ACC::CODIDENT, &ACC::NROINTTIPACC, &TIA::NROINTTIPACC},
    .boat = &ACC::CODIDENT,
    .uninstalled = &ACC::FECBAJA,
    .joined = &TIPOSACC,
    .joinKey = &TIA::PORNROINTTIPACC,
    .joinedBy = &ACC::NROINTTIPACC,
    .thenBy = &TIA::DESCRIPCION,
};

} // namespace

void SelectMotores() { ui::run<ComponentPickListWindow>(engines); }
void SelectPatas() { ui::run<ComponentPickListWindow>(legs); }
void SelectPatas2() { ui::run<ComponentPickListWindow>(legsById); }
void SelectMotorSec() { ui::run<ComponentPickListWindow>(secondaryEngines); }
void SelectAccesorios() { ui::run<ComponentPickListWindow>(accessories); }

KELN_PROCEDURE(SelectMotores)
KELN_PROCEDURE(SelectPatas)
KELN_PROCEDURE(SelectPatas2)
KELN_PROCEDURE(SelectMotorSec)
KELN_PROCEDURE(SelectAccesorios)

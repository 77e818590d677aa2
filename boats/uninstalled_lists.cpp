// The engines and drive legs that left the current boat: never removed from the
// register, they are found again here by their uninstall date, to be looked up and
// corrected. One family: the same window, declared per member.
#include "current_boat.h"

#include "shown_columns.h"

#include "data/dictionary.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct UninstalledList {
    const char* procedure;
    const char* title;              // followed by the current boat's name
    db::Table* table;
    db::Key* order;
    db::Field* locator;             // the step locator's field
    QList<boats::ShownColumn> columns;     // the component's, then its uninstall date under the group "Fecha"
    QList<db::Field*> ids;          // carried in columns of no width
    db::Long* uninstalled;
    db::Long* boat;                 // the boat's id in the row, the engine's joined for a leg
    const char* form;
    // A leg's engine, joined by its id: a leg is listed only when its engine exists
    // and belongs to the current boat.
    bool joinEngine = false;
};

class UninstalledListWindow : public ui::ListWindow {
public:
    explicit UninstalledListWindow(const UninstalledList& d) : ListWindow(QString::fromLatin1(d.procedure), *d.table)
    {
        setWindowTitle(QString::fromUtf8(d.title) + GLO::NOMBRE.get().trimmed());
        boat_ = GLO::NROINTERNO.get();
        boats::showsCurrentBoat(*this);
        auto* boatRow = new QHBoxLayout;
        auto* prompt = new QLabel(QStringLiteral("Embarcación:"), this);
        auto* name = new QLineEdit(BAR::NOMBRE.get(), this);
        name->setReadOnly(true);
        name->setFocusPolicy(Qt::NoFocus);
        prompt->setBuddy(name);
        boatRow->addWidget(prompt);
        boatRow->addWidget(name, 1);
        static_cast<QVBoxLayout*>(layout())->insertLayout(0, boatRow);

        ui::BrowseList& l = list();
        l.setOrder(d.order);
        if (d.joinEngine)
            l.addJoin(MOTORES, MOT::PORCODINTERNO, {&PAT::CODIDENTMOT});
        l.setConditions([this, d](db::View& v) {
            v.addEquals(*d.boat, boat_);
            v.addAtLeast(*d.uninstalled, one_);
        });
        l.setStepLocator(*d.locator);
        boats::addShownColumns(l, d.columns, d.ids);
        const int dated = int(d.columns.size()) - 1;
        l.addHeaderGroup(QStringLiteral("Fecha"), dated, dated);
        // only corrected here: added and removed on the boat's own forms
        setFormButtons(QString::fromLatin1(d.form), QString(), QStringLiteral("Cambiar"), QString());
        setCloseButton(QStringLiteral("Cerrar"));
    }

private:
    db::Long boat_;
    db::Long one_{1};
};

const UninstalledList engines{
    .procedure = "BrowseMotoresDesinstalados",
    .title = "Motores del ",
    .table = &MOTORES,
    .order = &MOT::PORBARCO,
    .locator = &MOT::NROMOTOR,
    .columns = boats::engineColumns() + QList<boats::ShownColumn>{{"Desinstalación", &MOT::FECBAJA, "@d06b", 50}},
    .ids = {&MOT::CODIDENTMOT, &MOT::CODIDENT},
    .uninstalled = &MOT::FECBAJA,
    .boat = &MOT::CODIDENT,
    .form = "UpdateMotores",
};

const UninstalledList legs{
    .procedure = "BrowsePatasDesinstaladas",
    .title = "Patas desinstaladas del ",
    .table = &PATAS,
    .order = &PAT::PORMOTOR,
    .locator = &PAT::CODIDENTMOT,
    .columns = boats::legColumns() + QList<boats::ShownColumn>{{"Desinstalación", &PAT::FECBAJA, "@d06", 50}},
    .ids = {&PAT::CODIDENTPAT, &PAT::CODIDENTMOT, &MOT::CODIDENTMOT, &MOT::CODIDENT},
    .uninstalled = &PAT::FECBAJA,
    .boat = &MOT::CODIDENT,
    .form = "UpdatePatas",
    .joinEngine = true,
};

} // namespace

// Both work on the current boat: without one there is nothing to list.
void BrowseMotoresDesinstalados()
{
    GLOBALREQUEST = 0;
    boats::runOnCurrentBoat<UninstalledListWindow>(engines);
}

void BrowsePatasDesinstaladas()
{
    GLOBALREQUEST = 0;
    boats::runOnCurrentBoat<UninstalledListWindow>(legs);
}

KELN_PROCEDURE(BrowseMotoresDesinstalados)
KELN_PROCEDURE(BrowsePatasDesinstaladas)

// "Tareas realizadas en el" boat: the works of the period on the boat as a whole,
// or on one engine, secondary engine, drive leg, accessory, sector or equipment
// item, each on a tab of its own with the button that picks the tab's object and
// the one that prints its listing.
//
// The object a tab lists is the record its table's shared buffer holds, as every
// window of the register hands objects over: set as the window opens (the boat's
// first engine and that engine's first leg), by the pick buttons, and by looking up
// the objects of a work: of the first work listed after the window opened or the
// period changed, and of every work the user highlights. Selecting a work done on a
// part of a leg thus makes the leg, its engine and the part current, and the engine
// and leg tabs follow. While another window is active those buffers are kept aside,
// so that no other window moves a tab's object.
#include "keln4.h"
#include "period_bar.h"
#include "works_browse.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace KELN4;

const works::WorksBrowseTexts texts{
    .procedure = "BrowseTrabajosxFecha",
    .title = "Tareas realizadas en el ",
    .periodCaption = "Realizadas entre el:",
    .linesGroup = nullptr,
    .labour = {"Detalle de mano de obra", "@s50", 150, "@n-11.2b", "Agregar", "Cambiar", "Eliminar"},
    .spare = {"Repuestos utilizados", "@s45", 150, "@n-11.2b", "Agregar", "Cambiar", "Eliminar"},
};

struct ObjectTab {
    const char* caption;
    db::Key* key;
    db::Long* link;      // the work's link to the tab's object (none: the whole boat)
    db::Long* current;   // the id of the tab's object, in its table's buffer
    const char* pickCaption;
    const char* pickList;
    const char* listing;
};

const ObjectTab objectTabs[] = {
    {"En la embarcación", &TRA::PORFECHA, nullptr, nullptr, nullptr, nullptr, "PrintTodasTareas"},
    {"En Motores", &TRA::PORMOTORYFECHA, &TRA::CODIDENTMOT, &MOT::CODIDENTMOT, "Elegir Motor", "SelectMotores",
     "PrintTareasxMotor"},
    {"En Motores Secundarios", &TRA::PORMOTSECYFECHA, &TRA::CODIDENTSEC, &MTS::CODIDENTSEC, "Elegir motor",
     "SelectMotorSec", "PrintTareasxMotorSec"},
    {"En la pata", &TRA::PORPATAYFECHA, &TRA::CODIDENTPAT, &PAT::CODIDENTPAT, "Elegir Pata", "SelectPatas",
     "PrintTareasxPata"},
    {"En accesorios", &TRA::PORACCESORIOYFECHA, &TRA::CODIDENTACC, &ACC::CODIDENTACC, "Elegir accesorio",
     "SelectAccesorios", "PrintTareasxAccesorios"},
    {"Por Sectores", &TRA::PORSECTORYFECHA, &TRA::CODIDENTSECTO, &SEC::CODIDENTSECTO, "Elegir Sector", "SelectSectores",
     "PrintTareasxSectores"},
    {"Por armamento", &TRA::POREQUIPAMYFECHA, &TRA::CODIDENTEQUIP, &EQU::CODIDENTEQUIP, "Elegir elemento",
     "BrowseEquipamientos", "PrintTareasxArmamento"},
};

// Reads a record of the register into its buffer by its id; a record that is not
// there leaves the buffer cleared.
void fetch(db::FileManager& access, db::Long& id, qint64 value, db::Key& key)
{
    id = value;
    if (access.TryFetch(key) != sys::Benign)
        access.table().clear();
}

void fetchSecondaryEngine(qint64 id)
{
    fetch(Access::MOTORSEC, MTS::CODIDENTSEC, id, MTS::PORCODINTERNO);
    fetch(Access::TIPOSACC, TIA::NROINTTIPACC, MTS::NROINTTIPACC, TIA::PORNROINTTIPACC);
}

void fetchLeg(qint64 id)
{
    fetch(Access::PATAS, PAT::CODIDENTPAT, id, PAT::PORCODINTERNO);
    if (PAT::CODIDENTMOT != 0)
        fetch(Access::MOTORES, MOT::CODIDENTMOT, PAT::CODIDENTMOT, MOT::PORCODINTERNO);
}

// The objects of the work in the TRABAJOS buffer become the current ones.
void lookUpObjects()
{
    if (TRA::CODIDENTMOT != 0)
        fetch(Access::MOTORES, MOT::CODIDENTMOT, TRA::CODIDENTMOT, MOT::PORCODINTERNO);
    if (TRA::CODIDENTPAT != 0)
        fetchLeg(TRA::CODIDENTPAT);
    if (TRA::CODIDENTSEC != 0)
        fetchSecondaryEngine(TRA::CODIDENTSEC);
    if (TRA::CODIDENTACC != 0) {
        fetch(Access::ACCESORIOS, ACC::CODIDENTACC, TRA::CODIDENTACC, ACC::PORCODINTERNO);
        fetch(Access::TIPOSACC, TIA::NROINTTIPACC, ACC::NROINTTIPACC, TIA::PORNROINTTIPACC);
    }
    if (TRA::CODIDENTPAR != 0) {
        fetch(Access::PARTES, PAR::CODIDENTPAR, TRA::CODIDENTPAR, PAR::PORCODINTERNO);
        fetch(Access::TIPOSPAR, TPA::NROTIPPARTE, PAR::NROTIPPARTE, TPA::PORNROINTTP);
        const qint64 engine = PAR::CODIDENTMOT;
        const qint64 secondary = PAR::CODIDENTSEC;
        const qint64 leg = PAR::CODIDENTPAT;
        if (engine != 0)
            fetch(Access::MOTORES, MOT::CODIDENTMOT, engine, MOT::PORCODINTERNO);
        if (secondary != 0)
            fetchSecondaryEngine(secondary);
        if (leg != 0)
            fetchLeg(leg);
    }
    if (TRA::CODIDENTSECTO != 0)
        fetch(Access::SECTORES, SEC::CODIDENTSECTO, TRA::CODIDENTSECTO, SEC::PORCODINTERNO);
    if (TRA::CODIDENTEQUIP != 0)
        fetch(Access::EQUIPAMIENTO, EQU::CODIDENTEQUIP, TRA::CODIDENTEQUIP, EQU::PORCODINTERNO);
}

// The first record along a key from the leading values in the buffer that still
// belongs to `owner`; none leaves the buffer cleared.
void firstOf(db::FileManager& access, db::Key& key, db::Long& ownerField, qint64 owner)
{
    access.table().clear();
    ownerField = owner;
    access.SetKeyFrom(key);
    if (owner == 0 || access.TryNext() != sys::Benign || ownerField.get() != owner)
        access.table().clear();
}

class WorksByObject : public works::WorksBrowse {
public:
    WorksByObject() : WorksBrowse(texts)
    {
        works::PeriodBar::startYearSoFar();
        periodBar().showPeriod();
        // the boat, its first engine (retired ones too) and that engine's first leg
        BAR::CODIDENT = GLO::NROINTERNO;
        if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) != sys::Benign)
            BARCOS.clear();
        firstOf(Access::MOTORES, MOT::PORBARCO, MOT::CODIDENT, GLO::NROINTERNO);
        firstOf(Access::PATAS, PAT::PORMOTOR, PAT::CODIDENTMOT, MOT::CODIDENTMOT);

        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        auto* newWork = new QPushButton(QStringLiteral("Nueva Tarea"));
        newWork->setAutoDefault(false);
        connect(newWork, &QPushButton::clicked, this, [this] {
            ui::callProcedure(QStringLiteral("NuevoTrabajoWindow"));
            reread();
        });
        auto* newRow = new QHBoxLayout;
        newRow->addWidget(newWork);
        newRow->addStretch(1);
        layout->insertLayout(2, newRow);

        ui::BrowseList& l = list();
        for (const ObjectTab& t : objectTabs) {
            l.addTab(QString::fromUtf8(t.caption), t.key).conditions = [this, &t](db::View& v) {
                if (t.link) {
                    v.addEquals(*t.link, *t.current);
                    v.addAtLeast(*t.link, anyObject_);   // no object current: nothing listed
                }
                v.addBetween(TRA::FECHA, MOD::DESDE, MOD::HASTA);
                v.addEquals(TRA::CODIDENT, GLO::NROINTERNO);
            };
        }
        l.addColumn(TRA::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
        l.addColumn(TRA::HSUSO, QStringLiteral("Hrs."), QStringLiteral("@n8.2b"), 34).right();
        l.addColumn(TRA::KMUSO, QStringLiteral("Kil./Mil."), QStringLiteral("@n11.2b"), 44).right();
        l.addHeaderGroup(QStringLiteral("Detalles"), 0, 2);
        l.addColumn(TRA::DESCRIPCION, QStringLiteral("Descripción de la tarea"), QStringLiteral("@s50"), 180);
        works::addSupplierColumn(l);
        l.addColumn(TRA::PRECIO, QStringLiteral("Costo"), QStringLiteral("@n-13.2b"), 50).right();
        l.addColumn(TRA::NROREGTRA, QStringLiteral("Nro Reg Tra"), QStringLiteral("@n-14"), 0);

        auto* tabButtons = new QHBoxLayout;
        pick_ = new QPushButton;
        pick_->setAutoDefault(false);
        print_ = new QPushButton(QStringLiteral("Imprimir"));
        print_->setAutoDefault(false);
        tabButtons->addWidget(pick_);
        tabButtons->addWidget(print_);
        tabButtons->addStretch(1);
        belowListArea()->addLayout(tabButtons);
        connect(pick_, &QPushButton::clicked, this, [this] { pickObject(); });
        connect(print_, &QPushButton::clicked, this, [this] {
            const int tab = list().currentTab();
            // the whole boat's listing needs a work; an object's prints in any case
            print(QString::fromLatin1(objectTabs[tab].listing), tab != 0);
        });
        connect(&l, &ui::BrowseList::tabApplied, this, [this](int tab) {
            pick_->setVisible(objectTabs[tab].pickList != nullptr);
            pick_->setText(QString::fromUtf8(objectTabs[tab].pickCaption));
            showPrintable();
        });
        connect(&l, &ui::BrowseList::rowShown, this, [this] { showPrintable(); });
    }

private:
    // The whole boat's listing is of the works listed (none: nothing to print); an
    // object's prints in any case.
    void showPrintable() { print_->setEnabled(list().currentTab() != 0 || !list().isEmpty()); }

protected:
    bool beforeReading() override
    {
        if (firstWorkDone_)
            return false;
        firstWorkDone_ = true;
        const QList<db::View::Row> first = list().view().first(1);
        if (first.isEmpty())
            return false;
        list().view().load(first.first());
        lookUpObjects();
        return true;
    }

    void workSelected() override { lookUpObjects(); }

    void periodChanged() override
    {
        firstWorkDone_ = false;
        reread();
    }

private:
    void pickObject()
    {
        const ObjectTab& tab = objectTabs[list().currentTab()];
        if (!tab.pickList || !periodBar().copyEntries())
            return;
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QString::fromLatin1(tab.pickList));
        reread();
    }

    db::Long anyObject_{1};
    bool firstWorkDone_ = false;
    QPushButton* pick_;
    QPushButton* print_;
};

} // namespace

void BrowseTrabajosxFecha() { ui::run<WorksByObject>(); }

KELN_PROCEDURE(BrowseTrabajosxFecha)

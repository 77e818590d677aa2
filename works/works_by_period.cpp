// The works of the period on the whole boat, by a supplier and by a task. Each
// lists the works in its own way and prints its own listing; the rest (the period,
// the total, the notes and lines of the highlighted work, "Agregar" for a new work)
// is the works browse they share.
#include "keln4.h"
#include "supplier_range.h"
#include "works_browse.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/line_entry.h"
#include "platform/ui/procedures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace KELN4;

const works::LineList labourWithGroup{"Mano de obra", "@s50", 150, "@n-11.2b", "Agregar", "Cambiar", "Eliminar"};
const char* const linesGroup = "Detalle de mano de obra  y repuestos";

// The period's works of the current boat, by date.
void periodAndBoat(db::View& v)
{
    v.addBetween(TRA::FECHA, MOD::DESDE, MOD::HASTA);
    v.addEquals(TRA::CODIDENT, GLO::NROINTERNO);
}

// "Fecha", hours and distance under a common heading.
void addWhen(ui::BrowseList& l, const QString& heading)
{
    l.addColumn(TRA::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 44);
    l.addColumn(TRA::HSUSO, QStringLiteral("Horas"), QStringLiteral("@n8.2b"), 34).right();
    l.addColumn(TRA::KMUSO, QStringLiteral("Kil/Mil"), QStringLiteral("@n11.2b"), 44).right();
    l.addHeaderGroup(heading, 0, 2);
}

void addCostAndId(ui::BrowseList& l)
{
    l.addColumn(TRA::PRECIO, QStringLiteral("Costo"), QStringLiteral("@n-13.2b"), 50).right();
    l.addColumn(TRA::NROREGTRA, QStringLiteral("Nro Reg Tra"), QStringLiteral("@n-14"), 0);
}

// A choice above the period: a prompt, an entry and the small button of a pick list.
QLineEdit* addChoice(QVBoxLayout* area, const QString& name, const QString& prompt, QPushButton*& button,
                     const QString& tip)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(prompt);
    auto* entry = new ui::LineEntry;   // a name pasted longer than a name is refused whole, never cut
    entry->setObjectName(name);
    entry->setLimit(50);
    entry->setMinimumWidth(entry->fontMetrics().averageCharWidth() * 42);
    label->setBuddy(entry);
    button = ui::FormWindow::ellipsisButton(tip);
    row->addWidget(label);
    row->addWidget(entry);
    row->addWidget(button);
    row->addStretch(1);
    area->addLayout(row);
    return entry;
}

class WorksByPeriod : public works::WorksBrowse {
public:
    explicit WorksByPeriod(const works::WorksBrowseTexts& texts) : WorksBrowse(texts)
    {
        works::PeriodBar::startYearSoFar();
        periodBar().showPeriod();
    }

protected:
    // "Imprimir" with the member's listing (of the works listed: none while the list
    // is empty), then "Agregar" for a new work.
    void addPrintAndNew(std::function<void()> print)
    {
        list().addRowButton(addActionButton(QStringLiteral("Imprimir"), std::move(print)));
        addActionButton(QStringLiteral("Agregar"), [this] {
            ui::callProcedure(QStringLiteral("NuevoTrabajoWindow"));
            reread();
        });
    }
};

// "Todas las tareas realizadas en el" boat.
const works::WorksBrowseTexts doneTexts{
    .procedure = "BrowseTrabajosRealizados",
    .title = "Todas las tareas realizadas en el ",
    .periodCaption = "Realizadas entre el:",
    .linesGroup = nullptr,
    .labour = {"Detalle de mano de obra", "@s50", 150, "@n-11.2b", "Agregar", "Cambiar", "Eliminar"},
    .spare = {"Repuestos utilizados", "@s48", 150, "@n-11.2b", "Agregar", "Cambiar", "Eliminar"},
};

class AllWorks : public WorksByPeriod {
public:
    AllWorks() : WorksByPeriod(doneTexts)
    {
        selectButton()->hide();
        ui::BrowseList& l = list();
        l.setOrder(&TRA::PORFECHA);
        l.setConditions(periodAndBoat);
        addWhen(l, QStringLiteral("Detalles"));
        l.addColumn(TRA::DESCRIPCION, QStringLiteral("Descripción de la tarea"), QStringLiteral("@s50"), 180);
        works::addSupplierColumn(l);
        addCostAndId(l);
        // the listing of the works, then the percentage listing of their costs
        addPrintAndNew([this] {
            if (list().isEmpty())
                return;
            ui::callProcedure(QStringLiteral("PrintTareasRealizadas"));
            if (GLOBALRESPONSE == sys::RequestCancelled)
                return;
            // the cost chain empties its own scratch rows before it fills them
            ui::callProcedure(QStringLiteral("ProcesoTrabajosManteCompleto"));
        });
    }
};

const works::WorksBrowseTexts supplierTexts{
    .procedure = "BrowseTrabajosxProveedor",
    .title = "Trabajos de mantenimiento realizados en el ",
    .periodCaption = "Realizada entre el:",
    .linesGroup = linesGroup,
    .labour = labourWithGroup,
    .spare = {"Repuestos utilizados", "@s42", 150, "@n-11.2b", "Agregar", "Cambiar", "Eliminar"},
};

// "Trabajos de mantenimiento realizados en el" boat by a supplier: typed, the
// suppliers whose name begins with what was typed; blank, the works done by the
// owner (without a supplier).
class WorksBySupplier : public WorksByPeriod {
public:
    WorksBySupplier() : WorksByPeriod(supplierTexts)
    {
        QPushButton* pick = nullptr;
        supplier_ = addChoice(aboveArea(), QStringLiteral("supplier"), QStringLiteral("Seleccione el proveedor a consultar:"), pick,
                              QStringLiteral("Abre ventana de proveedores"));
        connect(supplier_, &QLineEdit::editingFinished, this, [this] {
            if (supplier_->isModified())
                takeSupplier(supplier_->text());
        });
        connect(pick, &QPushButton::clicked, this, [this] { pickSupplier(); });

        ui::BrowseList& l = list();
        // Along the supplier's name and the date: one supplier's works (or the
        // owner's) come by date as ever, a beginning shared by several lists them
        // supplier by supplier, and a long history is read only where the names are.
        l.setOrder(&TRA::PORPROVEEDOR);
        l.setConditions([this](db::View& v) {
            periodAndBoat(v);
            v.addBetween(TRA::PROVEEDOR, low_, high_);
        });
        addWhen(l, QStringLiteral("Realizado el"));
        l.addColumn(TRA::PROVEEDOR, QStringLiteral("Proveedor"), QStringLiteral("@s25"), 95);
        l.addColumn(TRA::DESCRIPCION, QStringLiteral("Descripcion"), QStringLiteral("@s50"), 180);
        addCostAndId(l);
        addPrintAndNew([this] {
            MOD::PROVE = chosen_;
            MOD::PROVEF = chosen_;
            print(QStringLiteral("PrintTareasxProveedor"));
        });
    }

    QLineEdit* supplierEntry() const { return supplier_; }

private:
    void takeSupplier(const QString& typed)
    {
        chosen_ = typed;
        const db::TextRange range = works::supplierRange(chosen_);
        low_ = range.low;
        high_ = range.high;
        supplier_->setText(chosen_);
        supplier_->setModified(false);
        reread();
    }

    void pickSupplier()
    {
        if (!periodBar().copyEntries())
            return;
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QStringLiteral("BrowseProveedores"));
        // closed without a choice: the supplier stays as it was
        if (GLOBALRESPONSE == sys::RequestCompleted)
            takeSupplier(PRV::RAZSOC);
    }

    QLineEdit* supplier_;
    db::String chosen_{50};   // LOC:PROVE: the beginning of the suppliers' names
    db::String low_{52};      // the names that begin with it, from
    db::String high_{52};     // to
};

const works::WorksBrowseTexts taskTexts{
    .procedure = "BrowseTrabajosxTarea",
    .title = "Trabajos de mantenimiento realizados en el ",
    .periodCaption = "Realizada entre el:",
    .linesGroup = linesGroup,
    .labour = labourWithGroup,
    .spare = {"Repuestos utilizados", "@s42", 150, "@n-11.2b", "Agregar", "Cambiar", "Eliminar"},
};

// "Trabajos de mantenimiento realizados en el" boat of a task: the one in the
// tasks' buffer, as the task pick list leaves it; none, the works without a task.
class WorksByTask : public WorksByPeriod {
public:
    WorksByTask() : WorksByPeriod(taskTexts)
    {
        QPushButton* pick = nullptr;
        task_ = addChoice(aboveArea(), QStringLiteral("task"), QStringLiteral("Seleccione la tarea a consultar:"), pick,
                          QStringLiteral("Abre ventana de tareas de mantenimiento"));
        task_->setReadOnly(true);
        connect(pick, &QPushButton::clicked, this, [this] {
            if (!periodBar().copyEntries())
                return;
            GLOBALREQUEST = sys::SelectRecord;
            ui::callProcedure(QStringLiteral("SelectTareaMant"));
            task_->setText(TAR::DESCRIPCION.get());
            reread();
        });
        task_->setText(TAR::DESCRIPCION.get());

        ui::BrowseList& l = list();
        // the task key leaves out the works without a task: read by date, they list too
        l.setOrder(&TRA::PORFECHA);
        l.setConditions([](db::View& v) {
            periodAndBoat(v);
            v.addEquals(TRA::CODIDENTTAM, TAR::CODIDENTTAM);
        });
        addWhen(l, QStringLiteral("Realizado el"));
        works::addSupplierColumn(l);
        l.addColumn(TRA::PRECIO, QStringLiteral("Costo"), QStringLiteral("@n-13.2b"), 50).right();
        l.addColumn(TRA::DESCRIPCION, QStringLiteral("Descripción de la tarea"), QStringLiteral("@s50"), 0);
        l.addColumn(TRA::NROREGTRA, QStringLiteral("Nro Reg Tra"), QStringLiteral("@n-14"), 0);
        addPrintAndNew([this] { print(QStringLiteral("PrintTareasxTarea")); });
    }

private:
    QLineEdit* task_;
};

} // namespace

void BrowseTrabajosRealizados() { ui::run<AllWorks>(); }
void BrowseTrabajosxProveedor() { ui::run<WorksBySupplier>(); }
void BrowseTrabajosxTarea() { ui::run<WorksByTask>(); }

KELN_PROCEDURE(BrowseTrabajosRealizados)
KELN_PROCEDURE(BrowseTrabajosxProveedor)
KELN_PROCEDURE(BrowseTrabajosxTarea)

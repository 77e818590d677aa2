// Entering the current boat's expenses one after another: NuevoGasto is the form of
// one new expense, charged to the boat or to one of its objects; NuevoGastoWindow
// opens it again after every expense saved until the user cancels one.
#include "expense_objects.h"
#include "expense_type.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_series.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "works/work_object.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const boats::CurrentBoatRecord newExpense{
    "NuevoGasto", GASTOS, GSA::CODIDENT,
    "an expense is entered for the current boat, whose expenses the window entering them names"};

using expenses::ObjectKind;

// A row of "Relacionar este gasto con:": the object's pick list and the id it
// leaves in its table's buffer.
struct ObjectRow {
    ObjectKind kind;
    const char* prompt;
    const char* tip;
    const char* pickList;
    db::Long* pickedId;
    QPushButton* button = nullptr;
    QLabel* description = nullptr;
};

ui::FormSeries& series()
{
    static ui::FormSeries s(QStringLiteral("NuevoGasto"));
    return s;
}

class NewExpenseForm : public ui::FormWindow {
public:
    NewExpenseForm() : FormWindow(QStringLiteral("NuevoGasto"), GASTOS)
    {
        setServes(true, false, false);
        addEntry(GSA::DESCRIPCION, QStringLiteral("Descripción del gasto:"), QStringLiteral("@s50"),
                 QStringLiteral("Ingrese la descripción del gasto"));

        auto* group = new QGroupBox(QStringLiteral("Relacionar este gasto con:"));
        QFormLayout* outer = currentPage();
        outer->addRow(group);
        auto* rows = new QFormLayout(group);
        rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        rows_ = {
            {ObjectKind::Part, "Pieza/Parte:", "Abre ventana de selección de piezas/partes", "BrowsePartes",
             &PAR::CODIDENTPAR},
            {ObjectKind::Engine, "Motor:", "Abre ventana de selección de motores", "SelectMotores",
             &MOT::CODIDENTMOT},
            {ObjectKind::Accessory, "Accesorio:", "Abre ventana de selección de accesorios", "SelectAccesorios",
             &ACC::CODIDENTACC},
            {ObjectKind::SecondaryEngine, "Motores secundarios:", "Abre ventana de selección de motores secundarios",
             "SelectMotorSec", &MTS::CODIDENTSEC},
            {ObjectKind::Equipment, "Armamento:", "Abre ventana de selección de elementos del armamento",
             "SelectEquipamientos", &EQU::CODIDENTEQUIP},
            {ObjectKind::Sector, "Sector:", "Abre ventana de selección de sectores", "SelectSectores",
             &SEC::CODIDENTSECTO},
            {ObjectKind::Leg, "Pata:", "Abre ventana de selección de patas del motor elegido", "SelectPatas2",
             &PAT::CODIDENTPAT},
        };
        for (ObjectRow& row : rows_) {
            auto* holder = new QWidget;
            auto* line = new QHBoxLayout(holder);
            line->setContentsMargins(0, 0, 0, 0);
            row.button = ellipsisButton(QString::fromUtf8(row.tip));
            row.description = new QLabel;
            row.description->setMinimumWidth(row.description->fontMetrics().averageCharWidth() * 60);
            line->addWidget(row.button);
            line->addWidget(row.description, 1);
            auto* prompt = new QLabel(QString::fromUtf8(row.prompt));
            prompt->setBuddy(row.button);
            rows->addRow(prompt, holder);
            const ObjectKind kind = row.kind;
            connect(row.button, &QPushButton::clicked, this, [this, kind] { choose(kind); });
        }
        setCurrentPage(outer);

        addEntry(GSA::FECHA, QStringLiteral("Fecha de realización:"), QStringLiteral("@d06b"),
                 QStringLiteral("Ingrese la fecha del gasto, en formato ddmmaaaa"));
        addLookupRow(QStringLiteral("Tipo de gasto:"), QStringLiteral("Abre ventana de tipos de gastos"),
                     expenses::expenseTypeLookup());
        addEntry(GSA::PRECIO, QStringLiteral("Costo en $:"), QStringLiteral("@n-15.2b"),
                 QStringLiteral("Ingrese el importe del gasto"));
        series().formOpened(this);
    }

protected:
    void primeFields() override
    {
        newExpense.putInNewRecord();
        GSA::FECHA = db::today();
        expenses::putObjectOfExpense({});
        GSA::CODIDENTVIAJE = 0;
        GSA::CODIDENTTRIPU = 0;
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Ingreso de gastos varios en el ") + GLO::NOMBRE.get().trimmed());
    }

    void onRefresh() override
    {
        const expenses::ExpenseObject object = expenses::objectOfExpense();
        for (const ObjectRow& row : rows_)
            row.description->setText(works::objectDescription(row.kind, works::idOf(object, row.kind)));
    }

    // An object deleted since it was chosen would leave the expense charged to
    // nothing: its list opens to choose again, and a cancel stops the save.
    bool validateForm() override
    {
        for (const ObjectRow& row : rows_) {
            const qint32 id = works::idOf(expenses::objectOfExpense(), row.kind);
            if (id == 0 || works::objectExists(row.kind, id))
                continue;
            if (!pickInto(row)) {
                row.button->setFocus();
                return false;
            }
        }
        return true;
    }

private:
    void choose(ObjectKind kind)
    {
        storeControls();
        for (const ObjectRow& row : rows_)
            if (row.kind == kind) {
                pickInto(row);
                loadControls();
                row.button->setFocus();
                return;
            }
    }

    // Opens the row's pick list on its current object; a pick charges the expense
    // to the chosen object. False when nothing was picked.
    bool pickInto(const ObjectRow& row)
    {
        *row.pickedId = works::idOf(expenses::objectOfExpense(), row.kind);
        GLOBALREQUEST = sys::SelectRecord;
        ui::callProcedure(QString::fromLatin1(row.pickList));
        if (GLOBALRESPONSE != sys::RequestCompleted)
            return false;
        const qint32 picked = qint32(row.pickedId->get());
        if (picked == 0 || !works::objectExists(row.kind, picked))
            return false;
        expenses::putObjectOfExpense(expenses::objectAfterChoice(row.kind, picked));
        return true;
    }

    QList<ObjectRow> rows_;
};

} // namespace

void NuevoGasto()
{
    GLOBALREQUEST = sys::InsertRecord;   // whatever the caller asked: a new expense
    ui::run<NewExpenseForm>();
}

// New expenses one after another, until one is cancelled.
void NuevoGastoWindow()
{
    series().run(&boats::readCurrentBoat);
}

KELN_PROCEDURE(NuevoGasto)
KELN_PROCEDURE(NuevoGastoWindow)

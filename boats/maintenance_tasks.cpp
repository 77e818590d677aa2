// The catalogue of maintenance tasks, over TAREMANT and, for the labour steps
// that choose a task while TAREMANT holds the task of their work, over its alias
// TAREAS.
#include "data/dictionary.h"
#include "platform/ui/form_window.h"
#include "platform/ui/list_window.h"
#include "platform/ui/procedures.h"

namespace {

// What the lists and the form need to know of a task table, so that one class serves both TAREMANT
// and its alias TAREAS. The pointers of one entry must all belong to the same table: the list
// orders, shows and edits through them together.
struct TaskTable {
    const char* form;
    db::Table* table;
    db::Field* id;
    db::Field* type;
    db::Field* description;
    db::Key* byDescription;
};

const TaskTable taremant{"UpdateTareMant", &TAREMANT, &TAR::CODIDENTTAM, &TAR::NROINTTIMAN, &TAR::DESCRIPCION,
                         &TAR::PORDESCRITAR};
// The alias has its own form name, so a task added or changed from its list goes through the
// TAREAS buffer and leaves the one in TAREMANT alone.
const TaskTable tareas{"UpdateTareMant2", &TAREAS, &TRM::CODIDENTTAM, &TRM::NROINTTIMAN, &TRM::DESCRIPCION,
                       &TRM::PORDESCRITAR};

// What the task lists share: rows ordered by description, with the locator on that same field, so
// typed text is sought in the order shown.
class TaskList : public ui::ListWindow {
public:
    TaskList(const char* procedure, const TaskTable& t) : ListWindow(QString::fromLatin1(procedure), *t.table)
    {
        list().setOrder(t.byDescription);
        list().setEntryLocator(*t.description);
    }
};

// Tied to TAREMANT: its columns name TAR fields directly, so it takes no table as the pick lists
// do.
class BrowseTaskList : public TaskList {
public:
    BrowseTaskList() : TaskList("BrowseTareaMant", taremant)
    {
        setWindowTitle(QStringLiteral("Lista de tareas de mantenimiento "));
        list().addColumn(TAR::CODIDENTTAM, QStringLiteral("Código"), QStringLiteral("@n_6"), 30);
        list().addColumn(TAR::DESCRIPCION, QStringLiteral("Descripción de la tarea"), QStringLiteral("@s50"), 200);
        setSelectButton(QStringLiteral("&Elegir"));
        setFormButtons(QString::fromLatin1(taremant.form), QStringLiteral("&Agregar"), QStringLiteral("&Cambiar"),
                       QStringLiteral("&Borrar"));
        setCloseButton(QStringLiteral("Salir"));
    }
};

// The pick lists show each task with its type's code and description.
class SelectTaskList : public TaskList {
public:
    SelectTaskList(const char* procedure, const TaskTable& t) : TaskList(procedure, t)
    {
        setWindowTitle(QStringLiteral("Tareas de mantenimiento definidas"));
        list().addColumn(*t.description, QStringLiteral("Tarea"), QStringLiteral("@s50"), 180);
        list().addColumn(*t.type, QStringLiteral("Cód."), QStringLiteral("@n5"), 24);
        // The join links through a TAR field, so it serves only the TAREMANT list; the alias finds
        // its type by the code in TRM.
        if (t.table == &TAREMANT) {
            list().addJoin(TIPOMANT, TPM::PORNROINTTIMAN, {&TAR::NROINTTIMAN});
            list().addColumn(TPM::DESCRIPCION, QStringLiteral("Descripción"), QStringLiteral("@s50"), 150);
        } else {
            // the type looked up for every row; blank when no type has the code
            list().addComputed(QStringLiteral("Descripción"), QStringLiteral("@s50"), 150, [] {
                // The row's code goes into the key field before the fetch, which searches by it.
                // The result is tested because a failed read must give a blank, not whatever
                // description the buffer holds.
                TPM::NROINTTIMAN = TRM::NROINTTIMAN;
                return Access::TIPOMANT.TryFetch(TPM::PORNROINTTIMAN) == sys::Benign ? TPM::DESCRIPCION.get() : QString();
            });
        }
        // Columns count from 0: the task is 0, the type's code 1 and its description 2. Both
        // branches above add exactly one column, so the heading fits either list.
        list().addHeaderGroup(QStringLiteral("Tipo de tarea"), 1, 2);
        setSelectButton(QStringLiteral("&Seleccionar"));
        setFormButtons(QString::fromLatin1(t.form), QStringLiteral("Agregar"), QStringLiteral("Cambiar"),
                       QStringLiteral("Eliminar"));
        setCloseButton(QStringLiteral("Cerrar"));
    }
};

class TaskForm : public ui::FormWindow {
public:
    TaskForm(const TaskTable& t) : FormWindow(QString::fromLatin1(t.form), *t.table)
    {
        setTitles(QStringLiteral("Agregar tarea de mantenimiento"), QStringLiteral("Cambiar tarea de mantenimiento"));
        addEntry(*t.description, QStringLiteral("Tarea:"), QStringLiteral("@s50"));
        // The form stores only the type's code, in the task's own field; the description shown
        // comes from the TIPOMANT record with that code.
        ui::Lookup type;
        type.value = t.type;
        type.table = &TIPOMANT;
        type.key = &TPM::PORNROINTTIMAN;
        type.keyField = &TPM::NROINTTIMAN;
        type.pickList = QStringLiteral("SelectTipoMant");
        type.describe = [] { return TPM::DESCRIPCION.get(); };
        addLookupRow(QStringLiteral("Tipo de tarea:"), QStringLiteral("Abre ventana de tipos de tareas definidas"), type);
        setOkIcon();
    }
};

} // namespace

void BrowseTareaMant() { ui::run<BrowseTaskList>(); }
void SelectTareaMant() { ui::run<SelectTaskList>("SelectTareaMant", taremant); }
void SelectTareaMant2() { ui::run<SelectTaskList>("SelectTareaMant2", tareas); }
void UpdateTareMant() { ui::run<TaskForm>(taremant); }
void UpdateTareMant2() { ui::run<TaskForm>(tareas); }

// The lists name their forms as text, so these names must match the strings in the task tables.
KELN_PROCEDURE(BrowseTareaMant)
KELN_PROCEDURE(SelectTareaMant)
KELN_PROCEDURE(SelectTareaMant2)
KELN_PROCEDURE(UpdateTareMant)
KELN_PROCEDURE(UpdateTareMant2)

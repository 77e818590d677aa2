// UpdateProgMantBar: one task of the boat's maintenance plan as the plan list
// defines, changes and deletes it. A task added here is done on the hull; a
// component's task changed here keeps its component, and every task its boat.
#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "platform/sys/message_port.h"
#include "works/work_rules.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const boats::CurrentBoatRecord newHullTask{
    "UpdateProgMantBar", PROGMANT, PRO::CODIDENT,
    "a task is added to the plan of the current boat, the only boat its list shows"};

// The outer trim removes the leading blank that a blank UNIDISTAN would leave: "kms." gives "kms.
// de uso", and a blank unit gives just "de uso".
QString unitOfUse()
{
    return (GLO::UNIDISTAN.get().trimmed() + QStringLiteral(" de uso")).trimmed();
}

// The constructor binds the controls to the PROGMANT fields, except the "never again" box, which
// works on never_. aboutToShow() derives never_ from ESTADO and reduces the periods to one,
// validateForm() checks the duration, and write() carries never_ back into ESTADO before the
// record is stored.
class PlanTaskForm : public ui::FormWindow {
public:
    PlanTaskForm() : FormWindow(QStringLiteral("UpdateProgMantBar"), PROGMANT)
    {
        addTab(QStringLiteral("Datos de la tarea"));
        addTask();
        // From here until setCurrentPage(page) the fields go into this group's own layout; the
        // returned page is the way back out of it.
        QFormLayout* page = beginGroup(QStringLiteral("Frecuencia del mantenimiento"));
        addPeriods();
        addEntry(PRO::PORHSUSO, QStringLiteral("Cada:"), QStringLiteral("@n-7b"));
        addBeside(new QLabel(QStringLiteral("Hs. de uso")));
        addEntry(PRO::PORKMUSO, QStringLiteral("Cada:"), QStringLiteral("@n-14b"));
        addBeside(new QLabel(unitOfUse()));
        // Without this step the next group would be nested inside the frequency group, because
        // beginGroup() adds its frame to whatever page is current.
        setCurrentPage(page);
        page = beginGroup(QStringLiteral("Tiempo estimado para realizar la tarea:"));
        addEntry(PRO::DURDIAS, QStringLiteral("Días:"), QStringLiteral("@n5b"));
        putNextBeside();
        addEntry(PRO::DURHRS, QStringLiteral("Horas:"), QStringLiteral("@n2b"));
        putNextBeside();
        addEntry(PRO::DURMIN, QStringLiteral("Minutos:"), QStringLiteral("@n2b"));
        setCurrentPage(page);
        addEntry(PRO::ULTFECHA, QStringLiteral("Realizada por última vez el:"), QStringLiteral("@d06b"));
        addEntry(PRO::PROXFECHA, QStringLiteral("Fecha de la próxima realización:"), QStringLiteral("@d06b"),
                 QStringLiteral("Si la frecuencia es por fecha, ingresar en formato ddmmaaaa\n"
                                "la fecha de la pxma. realización"));
        addEntry(PRO::PROXHSUSO, QStringLiteral("Realizar al llegar a las:"), QStringLiteral("@n-7b"));
        addBeside(new QLabel(QStringLiteral("Hs. de uso")));
        addEntry(PRO::PROXKMUSO, QStringLiteral("Realizar al llegar a:"), QStringLiteral("@n-14b"));
        addBeside(new QLabel(unitOfUse()));
        // The box is bound to never_ and not to ESTADO itself, because ESTADO may also hold "X", a
        // state that a box with one ticked value could not show or give back.
        addCheck(never_, QStringLiteral("No realizar nunca más esta tarea en el futuro"), QStringLiteral("F"))
            .keepsHistory = false;
        writesInto(never_, {&PRO::ESTADO});

        addTab(QStringLiteral("Observaciones"));
        addText(PRO::OBSERVACION, QString(), 10, QStringLiteral("Tipee cualquier texto que quiera relacionar con la tarea"));
    }

protected:
    void primeFields() override { newHullTask.putInNewRecord(); }

    void aboutToShow() override
    {
        // A new record starts unticked whatever ESTADO holds, and a row marked "X" leaves the box
        // clear too. The value is set before the base class prepares the form, so it is there when
        // the controls are shown.
        never_ = !isInsert() && PRO::ESTADO == "F" ? "F" : "";
        FormWindow::aboutToShow();
        setWindowTitle(boats::titleNamingBoat(QStringLiteral("Tarea de mantenimiento del casco del "), PRO::CODIDENT.get()));
        // A stored row may carry more than one period: of the ticked boxes, the
        // last in this order stays, as if each had been clicked in turn.
        QCheckBox* last = nullptr;
        // This list is not in the order of the boxes on the form: Trimestral comes last. A row
        // with both Anual and Trimestral ticked therefore keeps Trimestral. Changing the order
        // changes which period such a row is left with.
        for (db::String* period : {&PRO::ANUAL, &PRO::SEMESTRAL, &PRO::MENSUAL, &PRO::SEMANAL, &PRO::TRIMESTRAL}) {
            auto* box = static_cast<QCheckBox*>(control(*period)->widget());
            if (box->isChecked())
                last = box;
        }
        // With no box ticked there is nothing to reduce; a task may go by hours, distance or date
        // alone.
        if (last)
            onlyPeriod(last);
    }

    // Only hours and minutes are checked; the days are not passed on. On a fault the user is told
    // why, the focus goes to the field at fault, and false is returned.
    bool validateForm() override
    {
        const works::DurationFault fault = works::durationFault(PRO::DURHRS.get(), PRO::DURMIN.get());
        if (fault == works::DurationFault::None)
            return true;
        sys::notify(works::durationMessage(fault));
        // A fault other than Hours puts the focus on the minutes, so a further kind of
        // DurationFault would need its own case here.
        focusControl(*control(fault == works::DurationFault::Hours ? PRO::DURHRS : PRO::DURMIN));
        return false;
    }

    bool write() override
    {
        // The box sets "never again" and takes it back; an overdue mark is the
        // start-up scan's and the plan list's to judge, not this form's.
        if (never_ == "F")
            PRO::ESTADO = "F";
        else if (PRO::ESTADO == "F")
            PRO::ESTADO = "";
        // ESTADO has to be settled before this call stores the record. With the box unticked, "F"
        // has become empty by now while "X" is still "X".
        return FormWindow::write();
    }

private:
    void addTask()
    {
        ui::FieldControl& task =
            addEntry(PRO::CODIDENTTAM, QStringLiteral("Tarea:"), QStringLiteral("@n-14"),
                     QStringLiteral("Código Identificación Interno de tarea de mantenimiento"));
        // The number typed in PRO::CODIDENTTAM is looked up in TAREMANT by the key PORCODINTERNO,
        // and the description of the task found is shown beside the entry.
        ui::Lookup lookup;
        lookup.value = &PRO::CODIDENTTAM;
        lookup.table = &TAREMANT;
        lookup.key = &TAR::PORCODINTERNO;
        lookup.keyField = &TAR::CODIDENTTAM;
        lookup.pickList = QStringLiteral("SelectTareaMant");
        lookup.control = &task;
        lookup.button = ellipsisButton(QStringLiteral("Abre ventana de tareas definidas"));
        lookup.description = new QLabel;
        lookup.description->setMinimumWidth(lookup.description->fontMetrics().averageCharWidth() * 50);
        // Reads the TAREMANT buffer at the moment of the call, so it describes whichever record
        // the lookup loaded last.
        lookup.describe = [] { return TAR::DESCRIPCION.get(); };
        addBeside(lookup.button);
        addBeside(lookup.description);
        // This comes last because the lookup is moved away; its button and label had to be placed
        // on the form while the local variable still held them.
        addLookup(std::move(lookup));
    }

    // A framed group on the page; the fields added next go into it. Answers the page.
    QFormLayout* beginGroup(const QString& title)
    {
        auto* group = new QGroupBox(title);
        auto* layout = new QFormLayout(group);
        layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        // Taken before the group's layout becomes current, since afterwards currentPage() would no
        // longer give the caller the page to return to.
        QFormLayout* page = currentPage();
        page->addRow(group);
        setCurrentPage(layout);
        return page;
    }

    // The five calendar periods: ticking one clears the others, unticking leaves none.
    void addPeriods()
    {
        const QList<std::pair<db::String*, const char*>> periods{{&PRO::ANUAL, "Anual"},
                                                                 {&PRO::SEMESTRAL, "Semestral"},
                                                                 {&PRO::TRIMESTRAL, "Trimestral"},
                                                                 {&PRO::MENSUAL, "Mensual"},
                                                                 {&PRO::SEMANAL, "Semanal"}};
        // The first box opens the row and the other four are put beside it.
        bool first = true;
        for (const auto& [field, caption] : periods) {
            if (!first)
                putNextBeside();
            first = false;
            ui::FieldControl& period = addCheck(*field, QString::fromLatin1(caption), QStringLiteral("X"), QString(),
                                                QStringLiteral("Tildar si corresponde"));
            // The cast is unchecked and relies on addCheck() making a QCheckBox; aboutToShow()
            // makes the same assumption.
            auto* box = static_cast<QCheckBox*>(period.widget());
            // QCheckBox::clicked is emitted for the user's clicks but not for setChecked(), so
            // clearing the other boxes in onlyPeriod() does not call this handler again.
            connect(box, &QCheckBox::clicked, this, [this, box](bool on) {
                if (on)
                    onlyPeriod(box);
            });
            periods_.append(box);
        }
    }

    // Clears the other boxes but does not tick the given one: both callers pass a box that is
    // already ticked. The boxes come from periods_, so a period left out of that list would never
    // be cleared.
    void onlyPeriod(QCheckBox* ticked)
    {
        for (QCheckBox* box : periods_)
            if (box != ticked)
                box->setChecked(false);
    }

    db::String never_{1};   // 'F': never to be done again
    QList<QCheckBox*> periods_;
};

} // namespace

void UpdateProgMantBar() { ui::run<PlanTaskForm>(); }

KELN_PROCEDURE(UpdateProgMantBar)

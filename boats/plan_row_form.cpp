// The form of one task of a component's maintenance plan: which catalogue task,
// how often (a calendar period, hours of use, distance), when it is next due, and
// whether it is still to be done at all.
#include "component_boat.h"
#include "plan_due.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// A unit label and the words after it, either of which may be blank.
QString unitOfUse(const QString& unit)
{
    return (unit.trimmed() + QStringLiteral(" de uso")).trimmed();
}

class PlanRowForm : public ui::FormWindow {
public:
    PlanRowForm() : FormWindow(QStringLiteral("UpdateProgMant"), PROGMANT)
    {
        setTitles(QStringLiteral("Agregar tarea de mantenimiento programado"),
                  QStringLiteral("Cambiar mantenimiento programado"));
        addTab(QStringLiteral("Descripción de la tarea"));

        // The task is chosen with its button only: its code is not shown.
        ui::Lookup task;
        task.value = &PRO::CODIDENTTAM;
        task.table = &TAREMANT;
        task.key = &TAR::PORCODINTERNO;
        task.keyField = &TAR::CODIDENTTAM;
        task.pickList = QStringLiteral("SelectTareaMant");
        task.describe = [] { return TAR::DESCRIPCION.get(); };
        addLookupRow(QStringLiteral("Tarea:"), QStringLiteral("Abre ventana de tareas definidas"), std::move(task));

        addPeriods();

        const QString distance = unitOfUse(GLO::UNIDISTAN.get());
        addEntry(PRO::PORHSUSO, QStringLiteral("Cada:"), QStringLiteral("@n-7b"));
        addBeside(new QLabel(QStringLiteral("Hrs. de uso")));
        addEntry(PRO::PORKMUSO, QStringLiteral("Cada:"), QStringLiteral("@n-14b"));
        addBeside(new QLabel(distance));
        addEntry(PRO::PROXFECHA, QStringLiteral("Fecha de la próxima realización:"), QStringLiteral("@d06b"));
        addEntry(PRO::PROXHSUSO, QStringLiteral("Al llegar a las:"), QStringLiteral("@n-7b"));
        addBeside(new QLabel(QStringLiteral("Hrs. de uso")));
        addEntry(PRO::PROXKMUSO, QStringLiteral("Al llegar a los:"), QStringLiteral("@n-14b"));
        addBeside(new QLabel(distance));
        ui::FieldControl& never = addCheck(never_, QStringLiteral("No realizar nunca más esta tarea programada "),
                                           QStringLiteral("F"));
        never.keepsHistory = false;
        writesInto(never_, {&PRO::ESTADO});

        addTab(QStringLiteral("Observaciones"));
        addText(PRO::OBSERVACION, QString(), 10);
    }

protected:
    void aboutToShow() override
    {
        // A new task is always to be done; a stored one shows what it says.
        never_ = !isInsert() && PRO::ESTADO == "F" ? "F" : "";
        FormWindow::aboutToShow();
        // A stored row may carry more than one period: the first, in order, stays.
        for (QCheckBox* box : periods_)
            if (box->isChecked())
                onlyPeriod(box);
        // The row's component and its owners, as the list that asked for it (a new
        // row) or the stored row (a change) gave them: nothing moves the row to
        // another component while the form is open.
        for (db::Long* id : componentIds())
            ids_.append(id->get());
    }

    bool write() override
    {
        const QList<db::Long*> ids = componentIds();
        for (int i = 0; i < ids.size(); ++i)
            *ids[i] = ids_.value(i);
        // A new row belongs to its component's boat, whichever boat is current; a
        // stored one keeps the boat it names.
        if (isInsert())
            PRO::CODIDENT = boats::boatOfPlanRow();
        if (never_ == "F") {
            PRO::ESTADO = "F";
        } else {
            // The same rule as the start-up scan, against the counters of the row's
            // own boat, so that saving a note never clears a deserved mark.
            const std::optional<plan::BoatCounters> counters = plan::countersOfBoat(qint32(PRO::CODIDENT.get()));
            if (!counters)
                return false;   // the mark would be judged on counters not read
            PRO::ESTADO =
                plan::isOverdue(plan::nextDueOfPlanRow(), db::today(), counters->hourMeter, counters->distance)
                ? "X"
                : "";
        }
        return FormWindow::write();
    }

private:
    static QList<db::Long*> componentIds()
    {
        return {&PRO::CODIDENTMOT, &PRO::CODIDENTPAT, &PRO::CODIDENTSEC, &PRO::CODIDENTACC, &PRO::CODIDENTPAR};
    }

    // The five calendar periods: at most one is ticked; ticking one clears the
    // others, unticking leaves none.
    void addPeriods()
    {
        auto* group = new QGroupBox(QStringLiteral("Frecuencia del mantenimiento"));
        auto* layout = new QFormLayout(group);
        QFormLayout* page = currentPage();
        page->addRow(group);
        setCurrentPage(layout);
        addBeside(new QLabel(QStringLiteral("Frecuencia del mantenimiento:")));
        const QList<std::pair<db::String*, const char*>> periods{{&PRO::ANUAL, "Anual"},
                                                                 {&PRO::SEMESTRAL, "Semestral"},
                                                                 {&PRO::TRIMESTRAL, "Trimestral"},
                                                                 {&PRO::MENSUAL, "Mensual"},
                                                                 {&PRO::SEMANAL, "Semanal"}};
        for (const auto& [field, caption] : periods) {
            putNextBeside();
            ui::FieldControl& period = addCheck(*field, QString::fromLatin1(caption), QStringLiteral("X"));
            auto* box = static_cast<QCheckBox*>(period.widget());
            // the user's tick, not the box loaded from the row
            connect(box, &QCheckBox::clicked, this, [this, box](bool on) {
                if (on)
                    onlyPeriod(box);
            });
            periods_.append(box);
        }
        setCurrentPage(page);
    }

    void onlyPeriod(QCheckBox* ticked)
    {
        for (QCheckBox* box : periods_)
            if (box != ticked)
                box->setChecked(false);
    }

    db::String never_{1};   // LOC:ESTADO: 'F' never to be done again
    QList<QCheckBox*> periods_;
    QList<qint64> ids_;
};

} // namespace

void UpdateProgMant() { ui::run<PlanRowForm>(); }

KELN_PROCEDURE(UpdateProgMant)

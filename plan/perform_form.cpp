// AltaTrabajos: a task of the plan recorded as done. The new work comes with the
// task's labour steps and spares as its lines and a proposal of when the task is
// next due; "Grabar" writes the work, moves the plan row on and dates the lines,
// all at once.
#include "keln6.h"
#include "performance.h"

#include "data/dictionary.h"
#include "platform/sys/requests.h"
#include "platform/ui/procedures.h"
#include "works/work_form.h"
#include "works/work_object.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const works::WorkFormTexts performTexts{
    .title = "Ingreso de tarea realizada en el ",
    .taskPrompt = "Tarea:",
    .taskTip = nullptr,
    .dateTip = nullptr,
    .hoursPrompt = "Valor del cuenta horas:",
    .hoursTip = nullptr,
    .distancePicture = "@n-13.2b",
    .distanceTip = nullptr,
    .supplierPrompt = "Trabajo realizado por:",
    .supplierTip = nullptr,
    .supplierButtonTip = "Abre ventana de proveedores",
    .costPrompt = "Costo en $:",
    .costTip = nullptr,
    .notesTip = nullptr,
    .labourGroup = nullptr,
    .spareGroup = nullptr,
    .labour = {"Detalle de tareas realizadas", "@s50", 200, "@n11.2b", "Agregar", "Cambiar", "Borrar"},
    .spare = {"Repuestos utilizados", "@s80", 200, "@n11.2b", "Agregar", "Cambiar", "Borrar"},
    .ratingWithNone = true,
};

// The plan row this form performs, as the plan list handed it over.
struct Handed {
    qint32 row = 0;
    qint32 boat = 0;   // the row's: the work is done on it, whichever boat is current
    qint32 task = 0;
    works::WorkObject object;
};

Handed handedOver()
{
    namespace MOD = KELN6::MOD;
    return {MOD::CODINTMANTE, MOD::CODIDENT, MOD::CODIDENTTAM,
            works::WorkObject{.engine = MOD::CODIDENTMOT,
                              .secondaryEngine = MOD::CODIDENTSEC,
                              .leg = MOD::CODIDENTPAT,
                              .part = MOD::CODIDENTPAR,
                              .accessory = MOD::CODIDENTACC}};
}

QString taskName(qint32 task)
{
    const db::KeptFile kept(Access::TAREMANT);
    TAR::CODIDENTTAM = task;
    return task != 0 && Access::TAREMANT.TryFetch(TAR::PORCODINTERNO) == sys::Benign ? TAR::DESCRIPCION.get()
                                                                                       : QString();
}

class PerformForm : public works::WorkForm {
public:
    PerformForm() : WorkForm(QStringLiteral("AltaTrabajos"), performTexts), handed_(handedOver())
    {
        addWorkFields(ObjectShown::Lines, false);
        okButton()->setText(QStringLiteral("Grabar"));

        QFormLayout* group = rightGroup(QStringLiteral("Es una tarea programada, planificar próxima realización"));
        planGroup_ = group->parentWidget();
        addEntry(nextDate_, QStringLiteral("En la fecha:"), QStringLiteral("@d06b")).keepsHistory = false;
        addEntry(nextHours_, QStringLiteral("ó al llegar a las"), QStringLiteral("@n5b")).keepsHistory = false;
        addBeside(new QLabel(QStringLiteral("Hs. de uso")));
        addEntry(nextDistance_, QStringLiteral("ó al llegar a los"), QStringLiteral("@n9.0b")).keepsHistory = false;
        addBeside(new QLabel(GLO::UNIDISTAN.get().trimmed()));
        // the next due point the plan row takes, as typed or proposed here
        writesInto(nextDate_, {&PRO::PROXFECHA, &TMG::PROXFECHA});
        writesInto(nextHours_, {&PRO::PROXHSUSO, &TMG::PROXHSUSO});
        writesInto(nextDistance_, {&PRO::PROXKMUSO, &TMG::PROXKMUSO});
        addLineLists();

        // A new date or counter of the performance proposes the next due point
        // again (not while "Grabar" checks the fields: what the user set stands).
        for (db::Field* done : {static_cast<db::Field*>(&TRA::FECHA), static_cast<db::Field*>(&TRA::HSUSO),
                                static_cast<db::Field*>(&TRA::KMUSO)})
            control(*done)->lookup = [this] {
                if (!inFinalCheck() && row_.isRead())
                    propose();
                return true;
            };
    }

protected:
    qint32 newWorkBoat() const override { return handed_.boat; }

    void primeFields() override
    {
        WorkForm::primeFields();
        // the work is done on exactly what the plan row names
        works::putObjectOfWork(handed_.object);
        TRA::CODIDENTTAM = handed_.task;
        TRA::DESCRIPCION = taskName(handed_.task);
    }

    void aboutToShow() override
    {
        if (isInsert() && handed_.row >= 1 && row_.read(handed_.row)) {
            // Lines the data layer refused have been shown and none was copied: the
            // form stays, for the work to be recorded with lines typed by hand, or
            // cancelled.
            (void)plan::copyPlanLines(handed_.row, qint32(TRA::NROREGTRA.get()), qint32(TRA::FECHA.get()));
            proposal_ = plan::nextPerformance(row_.schedule(), qint32(TRA::FECHA.get()), TRA::HSUSO.get().toInt(),
                                              TRA::KMUSO.get().toInt(), {});
            showProposal();
            // A task not done by hours of use (or by distance) is never due by
            // them: its next point in them is only shown, never typed to be lost.
            control(nextHours_)->readOnly = row_.schedule().everyHours <= 0;
            control(nextDistance_)->readOnly = row_.schedule().everyDistance <= 0;
        }
        planGroup_->setVisible(row_.isRead());
        WorkForm::aboutToShow();
    }

    bool writeAlongside() override
    {
        return plan::writePerformance(row_, {qint32(nextDate_.get()), nextHours_.get(), nextDistance_.get()});
    }

    void afterRefusedWrite() override
    {
        WorkForm::afterRefusedWrite();
        if (row_.isRead())
            row_.reread();
    }

private:
    void propose()
    {
        storeControls();
        proposal_ = plan::nextPerformance(row_.schedule(), qint32(TRA::FECHA.get()), TRA::HSUSO.get().toInt(),
                                          TRA::KMUSO.get().toInt(),
                                          {qint32(nextDate_.get()), nextHours_.get(), nextDistance_.get()});
        showProposal();
    }

    void showProposal()
    {
        nextDate_ = proposal_.date;
        nextHours_ = proposal_.hours;
        nextDistance_ = proposal_.distance;
        for (db::Field* f : {static_cast<db::Field*>(&nextDate_), static_cast<db::Field*>(&nextHours_),
                             static_cast<db::Field*>(&nextDistance_)})
            control(*f)->load();
    }

    const Handed handed_;   // taken as the form opens: its own from then on
    plan::PlanRowAsRead row_;
    plan::NextPoint proposal_;
    db::Date nextDate_;
    db::Long nextHours_;
    db::Long nextDistance_;
    QWidget* planGroup_;
};

// The plan row the work performs moves on (performance.h); the work's own writes
// are a work form's (works/work_form.h).
[[maybe_unused]] const bool performFormDerives = db::derivesIn({"AltaTrabajos"}, plan::performanceDerivations());

} // namespace

void AltaTrabajos()
{
    GLOBALREQUEST = sys::InsertRecord;   // whatever the caller asked: a new work
    ui::run<PerformForm>();
}

KELN_PROCEDURE(AltaTrabajos)

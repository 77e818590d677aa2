#include "startup_alert.h"

#include "program.h"
#include "window_libraries.h"

#include "data/dictionary.h"
#include "plan/keln6.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {
namespace {

// The range values of the lists: overdue plan rows, open obligations, unsolved incidents.
db::String overdueMark(1, QStringLiteral("X"));
db::String openObligation(1);
db::Long pendingIncident(0);

QString number(const char* picture, const db::Dec& value)
{
    return ui::Picture(QString::fromLatin1(picture)).formatNumber(value);
}

} // namespace

TaskDelay taskDelay(qint32 today, const db::Dec& hourMeter, const db::Dec& distanceCounter, const QString& distanceUnit)
{
    TaskDelay d;
    if (PRO::PORHSUSO.get() > 0) {
        d.dueAt = number("@n9", PRO::PROXHSUSO.get()) + QStringLiteral(" hrs.");
        d.delay = number("@N5", hourMeter - db::Dec(PRO::PROXHSUSO.get())) + QStringLiteral(" hs.");
    }
    if (PRO::PORKMUSO.get() > 0) {
        const QString distance = number("@n9", PRO::PROXKMUSO.get()) + QLatin1Char(' ') + distanceUnit;
        if (!d.dueAt.isEmpty()) {
            // the hours delay stays
            d.dueAt += QStringLiteral(" ó al llegar a ") + distance;
        } else {
            d.dueAt = distance;
            d.delay = number("@N7", distanceCounter - db::Dec(PRO::PROXKMUSO.get())) + QLatin1Char(' ') + distanceUnit;
        }
    }
    const qint32 due = qint32(PRO::PROXFECHA.get());
    if (due > 0 && due < today)
        d.delay = number("@N5", today - due) + QStringLiteral(" días");
    return d;
}

StartupAlert::StartupAlert() : Window(QStringLiteral("WindowTareaProgAtra")), today_(db::today())
{
    setWindowTitle(QStringLiteral("ATENCION"));
    keepPositionIn(program().ini);
    setEnterMovesFocus(true);

    // What the window reads apart from its lists is read here, without disturbing
    // the buffers another window may be editing.
    {
        const db::KeptFile kept(Access::INICIAL);
        Access::INICIAL.SetRecordOrder();
        if (Access::INICIAL.TryNext() == sys::Benign)
            distanceUnit_ = INI::UNIDISTAN.get();
    }
    if (GLO::NROINTERNO.get() > 0) {
        const db::KeptFile kept(Access::BARCOS);
        BAR::CODIDENT = GLO::NROINTERNO.get();
        if (Access::BARCOS.TryFetch(BAR::PORCODINTERNO) == sys::Benign) {
            hourMeter_ = BAR::HSACTUAL.get();
            distanceCounter_ = BAR::KMACTUALES.get();
        }
    }

    // a picture, not a button: nothing to press
    auto* info = new QLabel(this);
    info->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* heading = new QLabel(QStringLiteral("Tareas de mantenimiento programado, vencimientos atrasados ó\n"
                                              "incidentes o problemas pendientes de solucionar"),
                               this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* values = new QGroupBox(QStringLiteral("                Valores actuales          "), this);
    auto* valuesLayout = new QHBoxLayout(values);
    const auto addValue = [&](const QString& prompt, const QString& value) {
        if (!prompt.isEmpty())
            valuesLayout->addWidget(new QLabel(prompt, values));
        auto* shown = new QLabel(value, values);
        shown->setFrameShape(QFrame::StyledPanel);
        shown->setMinimumWidth(ui::dialogUnitsX(40, shown));
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valuesLayout->addWidget(shown);
    };
    addValue(QStringLiteral("Fecha:"), ui::Picture(QStringLiteral("@d06")).formatDate(today_));
    // the meters as the boat keeps them: a picture of whole hours never hides the minutes
    addValue(QStringLiteral("Cuenta hrs."), ui::Picture(QStringLiteral("@n7.0")).formatWhole(hourMeter_));
    addValue(QStringLiteral("Cuenta"), ui::Picture(QStringLiteral("@s6")).formatText(GLO::UNIDISTAN.get()));
    addValue(QString(), ui::Picture(QStringLiteral("@n9.0")).formatWhole(distanceCounter_));
    valuesLayout->addStretch(1);

    // The current boat's overdue tasks, by next date.
    tasks_ = new ui::BrowseList(PROGMANT, this);
    tasks_->setOrder(&PRO::PORBARCOPROX);
    // Data that can only be read keep the marks the scan could not write: their
    // overdue tasks are judged row by row, by the scan's own rule.
    auto* judge = db::Store::instance().isReadOnly()
        ? windowLibraryEntry<KELN6::IsPlanRowOverdueEntry>("keln6", KELN6::kIsPlanRowOverdueEntry)
        : nullptr;
    tasks_->setConditions([this, judge](db::View& v) {
        v.addEquals(PRO::CODIDENT, GLO::NROINTERNO);
        if (judge)
            v.setFilter([this, judge] { return judge(today_, hourMeter_, distanceCounter_); });
        else
            v.addEquals(PRO::ESTADO, overdueMark);
    });
    tasks_->addJoin(TAREMANT, TAR::PORCODINTERNO, {&PRO::CODIDENTTAM});
    tasks_->addColumn(TAR::DESCRIPCION, QStringLiteral("Tarea"), QStringLiteral("@s50"), 204);
    tasks_->addColumn(PRO::PROXFECHA, QStringLiteral("el día"), QStringLiteral("@d06b"), 47).right();
    tasks_->addComputed(QStringLiteral("ó al llegar a"), QStringLiteral("@s20"), 86, [this] {
        return taskDelay(today_, hourMeter_, distanceCounter_, distanceUnit_).dueAt;
    });
    tasks_->addComputed(QStringLiteral("Atraso"), QStringLiteral("@s30"), 120, [this] {
        return taskDelay(today_, hourMeter_, distanceCounter_, distanceUnit_).delay;
    });
    tasks_->addHeaderGroup(QStringLiteral("Programada para realizar"), 1, 3);

    // The obligations not yet paid, of every boat, by due date: each names its boat.
    obligations_ = new ui::BrowseList(OBLIGACI, this);
    obligations_->setOrder(&OBL::PORESTADO);
    obligations_->setConditions([](db::View& v) { v.addEquals(OBL::ESTADO, openObligation); });
    obligations_->addJoin(CENTINFO, CEN::PORTIPO, {&OBL::TIPO});
    obligations_->addJoin(BARCOS, BAR::PORCODINTERNO, {&OBL::CODIDENT});
    obligations_->addColumn(OBL::FECHA, QStringLiteral("Vto."), QStringLiteral("@d06"), 50);
    obligations_->addColumn(CEN::DESCRIPCION, QStringLiteral("Vencimiento/Obligación"), QStringLiteral("@s30"), 127);
    obligations_->addColumn(BAR::NOMBRE, QStringLiteral("Embarcación"), QStringLiteral("@s30"), 90);
    obligations_->addColumn(OBL::SALDO, QStringLiteral("Importe"), QStringLiteral("@n15.2b"), 61).right();
    obligations_->addColumn(OBL::OBSERVACION, QStringLiteral("Observaciones"), QStringLiteral("@s255"), 1020);
    obligations_->addHeaderGroup(QStringLiteral("Fecha"), 0, 0);

    // The incidents not yet solved, of every boat: each names its boat.
    incidents_ = new ui::BrowseList(DETPROBL, this);
    incidents_->setOrder(&DPB::PORPENDSOLU);
    incidents_->setConditions([](db::View& v) { v.addEquals(DPB::FECSOLU, pendingIncident); });
    incidents_->addJoin(BARCOS, BAR::PORCODINTERNO, {&DPB::CODIDENT});
    incidents_->addColumn(DPB::FECHA, QStringLiteral("Fecha"), QStringLiteral("@d06"), 48).right();
    incidents_->addColumn(DPB::DESCRIPROBL, QStringLiteral("Incidente o problema pendiente"), QStringLiteral("@s50"), 209);
    incidents_->addColumn(BAR::NOMBRE, QStringLiteral("Embarcación"), QStringLiteral("@s30"), 90);
    incidents_->addColumn(DPB::OBSERVACION, QStringLiteral("Observaciones"), QStringLiteral("@s255"), 1020);

    dontShowAgain_ = new QCheckBox(QStringLiteral("No volver a mostrar este mensaje "), this);
    auto* proceedButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Continuar"), this);
    proceedButton->setDefault(true);
    connect(proceedButton, &QPushButton::clicked, this, &StartupAlert::proceed);

    auto* top = new QHBoxLayout;
    top->addWidget(info);
    top->addWidget(heading, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(dontShowAgain_);
    bottom->addStretch(1);
    bottom->addWidget(proceedButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(values);
    layout->addWidget(tasks_, 3);
    layout->addWidget(obligations_, 2);
    layout->addWidget(incidents_, 2);
    layout->addLayout(bottom);
    resize(ui::dialogUnitsX(470, this), ui::dialogUnitsY(330, this));
}

// The box ticked switches the start-up scan off until the defaults window turns it on.
void StartupAlert::proceed()
{
    if (dontShowAgain_->isChecked()) {
        const db::KeptFile kept(Access::INICIAL);
        Access::INICIAL.SetRecordOrder();
        db::VersionRead settings;
        if (Access::INICIAL.TryNext(settings) == sys::Benign) {
            // the settings record, which this window does not show: read again and
            // written in one transaction; a refusal has been shown, and the scan
            // shows again at the next start
            (void)Access::INICIAL.RereadAndWrite(settings, [] { INI::VERTARPRG.clear(); });
        }
    }
    finish(sys::RequestCompleted);
}

} // namespace shell

void WindowTareaProgAtra() { ui::run<shell::StartupAlert>(); }

KELN_PROCEDURE(WindowTareaProgAtra)

// The dashboard of the current boat: the user types the hour meter and the
// distance counter as they read now, and every engine and drive leg of the boat
// takes them too.
#include "counters.h"
#include "current_boat.h"

#include "data/dictionary.h"
#include "platform/db/version_read.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

class Dashboard : public ui::FormWindow {
public:
    Dashboard() : FormWindow(QStringLiteral("ActuRelojes"), BARCOS)
    {
        setServes(false, true, false);
        addGauge(QStringLiteral(":/boats/kms.png"));
        addEntry(BAR::KMACTUALES, QStringLiteral("Valor del cuenta %1").arg(GLO::UNIDISTAN.get()).trimmed(),
                 QStringLiteral("@n-13.2"), QStringLiteral("Ingrese el valor actual del cuenta Kms./millas del tablero"));
        addGauge(QStringLiteral(":/boats/reloj.png"));
        addEntry(BAR::HSACTUAL, QStringLiteral("Valor del cuenta horas"), QStringLiteral("@n-10.2"),
                 QStringLiteral("Ingrese el valor del cuenta horas del tablero"));
        boats::showsCurrentBoat(*this);
    }

protected:
    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        setWindowTitle(QStringLiteral("Actualizar tablero del ") + GLO::NOMBRE.get());
        readCopies();
    }

    // The boat, and the reading typed here carried to the copies on its engines and
    // legs, each over the version read as the window opened. A reading left as it
    // showed is no one's to carry: each copy keeps what it holds.
    bool write() override
    {
        boats::CounterCopies carry = copies_;
        carry.hours = BAR::HSACTUAL.get() != hoursRead_;
        carry.distance = BAR::KMACTUALES.get() != distanceRead_;
        if (!carry.hours && !carry.distance)
            return FormWindow::write();
        return boats::saveBoatAndPropagateCounters(boatRead_, carry) == sys::Benign;
    }

    // Another station changed the boat or a copy meanwhile: as stored now.
    void readRecordsAgain() override
    {
        FormWindow::readRecordsAgain();
        readCopies();
    }

private:
    void readCopies()
    {
        boatRead_ = versionAsRead();
        hoursRead_ = BAR::HSACTUAL.get();
        distanceRead_ = BAR::KMACTUALES.get();
        copies_ = boats::readCounterCopies(qint32(BAR::CODIDENT.get()));
    }

    // A picture of the instrument, with the field that follows beside it.
    void addGauge(const QString& resource)
    {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 4, 0, 4);
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap(resource));
        layout->addWidget(picture);
        auto* fields = new QFormLayout;
        fields->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        layout->addLayout(fields);
        layout->addStretch(1);
        if (!gaugeColumn_) {
            gaugeColumn_ = currentPage();
        }
        gaugeColumn_->addRow(row);
        setCurrentPage(fields);
    }

    QFormLayout* gaugeColumn_ = nullptr;
    boats::CounterCopies copies_;
    db::VersionRead boatRead_;   // the boat as the window shows it
    db::Dec hoursRead_, distanceRead_;
};

// The engines and drive legs take the boat's readings changed here (counters.h).
[[maybe_unused]] const bool dashboardDerives = db::derivesIn({"ActuRelojes"}, boats::counterCopyDerivations());

} // namespace

// Works on the current boat whatever the request.
void ActuRelojes()
{
    GLOBALREQUEST = 0;
    if (!boats::openOnCurrentBoat())
        return;
    GLOBALREQUEST = sys::ChangeRecord;
    ui::run<Dashboard>();
}

KELN_PROCEDURE(ActuRelojes)

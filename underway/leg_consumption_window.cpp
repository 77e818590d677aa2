// Step 2 of the arrival of the leg under way: what the leg consumed. The window
// edits the leg in its buffer, proposes the figures it can compute and writes
// them on "Grabar consumos"; "Cerrar" writes nothing.
#include "departure.h"
#include "voyages/leg_save.h"
#include "keln7.h"
#include "leg_consumption.h"
#include "leg_stops.h"
#include "leg_window_parts.h"

#include "boats/current_boat.h"
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"
#include "platform/sys/message_port.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "voyages/leg_arithmetic.h"
#include "voyages/voyage_panel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace KELN7;

QString moment(const db::Field& date, const db::Field& time, const char* timePicture)
{
    return ui::Picture(QStringLiteral("@d06b")).formatDate(qint32(date.number().toInt())) + QStringLiteral("  ") +
           ui::Picture(QString::fromLatin1(timePicture)).formatTime(qint32(time.number().toInt()));
}

class ConsumptionWindow : public ui::FormWindow {
public:
    ConsumptionWindow() : FormWindow(QStringLiteral("TramoTravesiaActualConsumos"), VIAJESTRA)
    {
        keepPositionIn(&KELN7::frame().ini());
        leg_ = underway::moduleLeg();
        underway::readHeader(qint32(MOD::CODIDENTVIAJE.get()));
        setWindowTitle(
            boats::titleNamingBoat(QStringLiteral("Consumos del tramo actual de la travesía del "), VCB::CODIDENT.get()));
        readLeg();
        from_ = voyages::placeName(VIA::CODLUGPARTIDA.get()).trimmed();
        to_ = voyages::placeName(VIA::CODLUGDESTINO.get()).trimmed();
        build();
    }

protected:
    bool validateForm() override
    {
        const QString refusal = underway::consumptionRefusal();
        if (refusal.isEmpty())
            return true;
        loadControls();
        sys::notify(refusal);
        return false;
    }

    bool write() override { return underway::saveConsumption(leg_, read_); }

    // Another station changed the leg meanwhile: the window shows it as stored now,
    // with the figures proposed from it, and its next OK writes over it.
    void readRecordsAgain() override
    {
        readLeg();
        times_->showTimes(underway::legTimes(stops_, db::now()));
    }

    void aboutToShow() override
    {
        FormWindow::aboutToShow();
        focusControl(*control(VIA::LTSCOMBINI));
        times_->showTimes(underway::legTimes(stops_, db::now()));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            return;
        FormWindow::keyPressEvent(event);
    }

private:
    // The leg as stored, the version the window's OK holds to, and what the window
    // proposes from it.
    void readLeg()
    {
        (void)underway::readModuleLeg(&read_);
        stops_ = underway::legStops(leg_);
        distance_ = underway::proposeConsumption(underway::engineMinutesOfLeg(), &minutesOfUse_);
    }

    void build()
    {
        // The leg and its times on the left, what it consumed on the right.
        QFormLayout* outer = currentPage();
        auto* columns = new QWidget(this);
        auto* row = new QHBoxLayout(columns);
        row->setContentsMargins(0, 0, 0, 0);
        QFormLayout* left = new QFormLayout;
        QFormLayout* right = new QFormLayout;
        row->addLayout(left);
        row->addLayout(right);
        outer->addRow(columns);
        setCurrentPage(left);
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Travesía")));
        addNote(QString(), [] { return VCB::DESCRIPCION.get().trimmed(); });
        addNote(QStringLiteral("Tramo:  Desde:"), [this] { return from_ + QStringLiteral("   A:  ") + to_; });
        setCurrentPage(left);

        setCurrentPage(underway::openGroup(*this, QStringLiteral("Fechas y horarios")));
        addNote(QStringLiteral("Prendido de motores"), [] { return moment(VIA::FECREAMOT, VIA::HORREAMOT, "@T04"); });
        addNote(QStringLiteral("Fecha y hora de rol"),
                [] { return moment(VIA::FECHAPARTIDA, VIA::HORAPARTIDA, "@T04"); });
        addNote(QStringLiteral("Hora real de partida"), [] { return moment(VIA::FECREAPAR, VIA::HORREAPAR, "@T04b"); });
        addNote(QStringLiteral("Hora de arribo"), [] { return moment(VIA::FECHALLEGADA, VIA::HORALLEGADA, "@T04b"); });
        setCurrentPage(left);
        times_ = new underway::LegTimesGrid(this);
        currentPage()->addRow(times_);
        addText(VIA::OBSERV, QStringLiteral("Notas:"), 4).keepsHistory = false;

        setCurrentPage(right);
        setCurrentPage(underway::openGroup(*this, QStringLiteral("Consumo de combustible")));
        const QString volume = GLO::UNIVOL.text().trimmed();
        const auto fuelLeft = [] { return says(underway::fuelLeftRecomputed()); };
        entry(VIA::LTSCOMBINI, QStringLiteral("en tanques al partir"), "@n14").whenLeft = fuelLeft;
        entry(VIA::LTSCOMBAG, QStringLiteral("agregados"), "@n13.1").whenLeft = fuelLeft;
        entry(VIA::LTSCOMBFIN, QStringLiteral("en tanques al arribo"), "@n14").whenLeft = [] {
            return says(underway::fuelUsedRecomputed());
        };
        entry(VIA::COMBCONSUMO, QStringLiteral("consumo"), "@n12.1").whenLeft = fuelLeft;
        entry(VIA::PRECOMB, QStringLiteral("Costo x ") + volume, "@n12.3");
        setCurrentPage(right);

        setCurrentPage(underway::openGroup(*this, QStringLiteral("Distancia recorrida")));
        const auto counter = [this] {
            underway::counterRecomputed(distance_.get());
            return true;
        };
        entry(VIA::KMINICIAL, QStringLiteral("Valor inicial del cuenta "), "@n11.2").whenLeft = counter;
        entry(distance_, QStringLiteral("Distancia recorrida"), "@n11.2b").whenLeft = counter;
        entry(VIA::KMSUSO, QStringLiteral("Valor actual del cuenta"), "@n11.2b").whenLeft = [this] {
            db::Dec distance;
            const QString message = underway::distanceRecomputed(&distance);
            distance_ = distance;
            return says(message);
        };
        addBeside(new QLabel(GLO::UNIDISTAN.text().trimmed()));
        setCurrentPage(right);

        setCurrentPage(underway::openGroup(*this, QStringLiteral("Cuenta hrs. del motor")));
        entry(VIA::HRSINICIAL, QStringLiteral("Hrs. al partir"), "@n10.2").whenLeft = [this] {
            if (!readingsHold())
                return false;
            underway::hoursAtArrivalRecomputed(minutesOfUse_);
            return true;
        };
        addNote(QStringLiteral("Hrs. de uso"), [this] {
            return ui::Picture(QStringLiteral("@n11.2")).formatNumber(voyages::HorasDeMinutos(minutesOfUse_)).trimmed();
        });
        entry(VIA::TOTALHRS, QStringLiteral("Hrs. al arribo"), "@n11.2").whenLeft = [this] {
            if (!readingsHold())
                return false;
            return says(underway::hoursOfUseRecomputed(&minutesOfUse_));
        };
        setCurrentPage(outer);

        addButtonRow(QStringLiteral("Tripulantes"), [this] { crew(); });
        okButton()->setText(QStringLiteral("Grabar consumos"));
        cancelButton()->setText(QStringLiteral("Cerrar"));
    }

    ui::FieldControl& entry(db::Field& field, const QString& prompt, const char* picture)
    {
        ui::FieldControl& control = addEntry(field, prompt, QString::fromLatin1(picture));
        control.keepsHistory = false;
        return control;
    }

    // A recomputation's message is a plain notice: the corrected value is shown and
    // the user stays where they were.
    static bool says(const QString& message)
    {
        if (!message.isEmpty())
            sys::notify(message);
        return true;
    }

    // The other reading stored with more than 59 minutes (one typed so is refused by
    // its entry) leaves no hours of use to work out: said, naming it, and the user
    // sent there to retype it.
    bool readingsHold()
    {
        const QString bad = underway::badReading();
        if (bad.isEmpty())
            return true;
        sys::notify(bad);
        focusControl(*control(voyages::isValidHours(VIA::HRSINICIAL.get()) ? VIA::TOTALHRS : VIA::HRSINICIAL));
        return false;
    }

    void crew()
    {
        storeControls();
        const db::Record edited = VIAJESTRA.save();
        {
            const db::KeptFile legs(Access::VIAJESTRA);
            GLOBALREQUEST = 0;
            ui::callProcedure(QStringLiteral("TravesiaActualPasa"));
        }
        VIAJESTRA.restore(edited);
        loadControls();
    }

    voyages::LegKey leg_;
    db::VersionRead read_;
    QString from_, to_;
    QList<voyages::StopSpan> stops_;
    qint64 minutesOfUse_ = 0;   // LOC:TOTALMOT: the engine running time, or what the readings say
    db::Decimal distance_{5, 2};   // LOC:KMSACT
    underway::LegTimesGrid* times_ = nullptr;
};

// The corrected readings of the boat's latest closed leg go to the boat
// (voyages/leg_save.h).
[[maybe_unused]] const bool consumptionDerives =
    db::derivesIn({"TramoTravesiaActualConsumos"}, voyages::legReadingsToBoat());

} // namespace

void TramoTravesiaActualConsumos() { ui::run<ConsumptionWindow>(); }

KELN_PROCEDURE(TramoTravesiaActualConsumos)

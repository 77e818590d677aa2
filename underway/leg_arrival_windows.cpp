// The refuelling and the arrival of the leg under way. The refuelling window adds
// the litres typed to the leg and answers them through KELN7::MOD::NAFTA; the
// arrival window checks the arrival against the leg and its stops and writes it
// (step 1), answering through KELN7::MOD::FECLLEGADA/HORLLEGADA. Each writes over
// the leg as it showed it: what another station wrote to the leg meanwhile is
// said (message 7) and shown, never written over.
#include "keln7.h"
#include "leg_arrival.h"
#include "leg_stops.h"
#include "leg_window_parts.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/file_manager.h"
#include "platform/db/version_read.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"
#include "voyages/voyage_records.h"

#include <QLabel>
#include <QPushButton>

namespace {

using namespace KELN7;

// "Agregado de combustible": the litres typed are the window's own until "Listo",
// so "Cancelar" adds nothing. They are added to what the window showed as already
// added: fuel another station added meanwhile is shown before anything is added.
class FuelWindow : public ui::FormWindow {
public:
    FuelWindow() : FormWindow(QStringLiteral("TravesiaActualAgNafta"), VIAJESTRA)
    {
        setWindowTitle(QStringLiteral("Agregado de combustible"));
        keepPositionIn(&KELN7::frame().ini());
        leg_ = underway::moduleLeg();
        readLeg();
        const QString unit = GLO::UNIVOL.text().trimmed();
        addNote(QStringLiteral("Ya agregados durante el tramo:"), [this, unit] {
            return ui::Picture(QStringLiteral("@n11.1")).formatNumber(alreadyAdded_).trimmed() + QLatin1Char(' ') + unit;
        });
        addEntry(litres_, QStringLiteral("Nuevo agregado en tanques:"), QStringLiteral("@n9")).keepsHistory = false;
        addBeside(new QLabel(unit));
        okButton()->setText(QStringLiteral("Listo"));
    }

protected:
    bool write() override
    {
        if (!underway::addFuel(leg_, db::Dec(litres_.get()), shown_))
            return false;
        MOD::NAFTA = litres_.get();
        return true;
    }

    void readRecordsAgain() override { readLeg(); }

private:
    void readLeg()
    {
        const db::KeptFile legs(Access::VIAJESTRA);
        const bool found = underway::readModuleLeg(&shown_);
        alreadyAdded_ = found ? VIA::LTSCOMBAG.get() : db::Dec();
    }

    voyages::LegKey leg_;
    db::VersionRead shown_;
    db::Dec alreadyAdded_;
    db::Long litres_{0};
};

// "Arribo a destino": the arrival, proposed as the one marked before or now.
class ArrivalWindow : public ui::FormWindow {
public:
    ArrivalWindow() : FormWindow(QStringLiteral("TramoTravesiaActualArribo"), VIAJESTRA)
    {
        setWindowTitle(QStringLiteral("Arribo a destino"));
        keepPositionIn(&KELN7::frame().ini());
        leg_ = underway::moduleLeg();
        shown_ = legVersion();
        const db::Instant now = db::now();
        date_ = MOD::FECLLEGADA.get() != 0 ? MOD::FECLLEGADA.get() : now.date;
        time_ = MOD::HORLLEGADA.get() != 0 ? MOD::HORLLEGADA.get() : now.time;
        underway::addStampEntries(*this, date_, time_);
        okButton()->setText(QStringLiteral("Listo"));
    }

protected:
    bool validateForm() override
    {
        const QString refusal = underway::arrivalRefusal(leg_, arrival(), db::now());
        if (refusal.isEmpty())
            return true;
        sys::notify(refusal);
        return false;
    }

    bool write() override
    {
        if (!underway::markArrival(leg_, arrival(), shown_))
            return false;
        MOD::FECLLEGADA = arrival().date;
        MOD::HORLLEGADA = arrival().time;
        return true;
    }

    // Another station changed the leg meanwhile: an arrival it marked is shown.
    void readRecordsAgain() override
    {
        const db::KeptFile legs(Access::VIAJESTRA);
        const bool found = underway::readModuleLeg(&shown_);
        if (found && voyages::legHasArrived()) {
            date_ = VIA::FECHALLEGADA.get();
            time_ = VIA::HORALLEGADA.get();
        }
    }

private:
    static db::VersionRead legVersion()
    {
        const db::KeptFile legs(Access::VIAJESTRA);
        db::VersionRead read;
        (void)underway::readModuleLeg(&read);
        return read;
    }

    voyages::Moment arrival() const { return {qint32(date_.get()), qint32(time_.get())}; }

    voyages::LegKey leg_;
    db::VersionRead shown_;
    db::Long date_{0};   // LOC:FECMOT
    db::Time time_{0};   // LOC:HORMOT
};

} // namespace

void TravesiaActualAgNafta() { ui::run<FuelWindow>(); }
void TramoTravesiaActualArribo() { ui::run<ArrivalWindow>(); }

KELN_PROCEDURE(TravesiaActualAgNafta)
KELN_PROCEDURE(TramoTravesiaActualArribo)

// The two windows of a stop of the leg under way: the stop (or, while stopped,
// its details) and the resume. Each writes its stop record and the leg's stop
// mark together and answers the leg window through KELN7::MOD::MARDETE.
#include "keln7.h"
#include "leg_stops.h"
#include "leg_window_parts.h"

#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/version_read.h"
#include "platform/sys/message_port.h"
#include "platform/ui/form_window.h"
#include "platform/ui/procedures.h"

#include <QPushButton>

namespace {

using namespace KELN7;

QString dhm(qint64 value) { return ui::Picture(QStringLiteral("@n02b")).formatNumber(db::Dec(value)); }

// "Detención de la navegación": a new stop stamped now, or the open stop itself.
class StopWindow : public ui::FormWindow {
public:
    StopWindow() : FormWindow(QStringLiteral("TravesiaActualDetNaveg"), VIAJESST)
    {
        setWindowTitle(QStringLiteral("Detención de la navegación"));
        keepPositionIn(&KELN7::frame().ini());
        leg_ = underway::moduleLeg();
        readStop();
        underway::addStampEntries(*this, date_, time_);
        addText(VPA::OBSERV, QStringLiteral("Causa:"), 4).keepsHistory = false;
        okButton()->setText(QStringLiteral("Grabar"));
    }

protected:
    bool validateForm() override
    {
        const QString refusal = underway::stopRefusal(leg_, stamp(), db::now());
        if (refusal.isEmpty())
            return true;
        sys::notify(refusal);
        return false;
    }

    bool write() override { return underway::saveStop(leg_, stamp(), VPA::OBSERV.get(), shown_); }

    // Another station changed the open stop meanwhile (or stopped the leg itself):
    // the window shows the stop as stored now, and its next OK writes over it.
    void readRecordsAgain() override { readStop(); }

private:
    // The open stop, which the window edits, or a new one stamped now.
    void readStop()
    {
        const bool found = underway::readOpenStop(leg_, &shown_);
        if (found) {
            date_ = VPA::FECSTOP.get();
            time_ = VPA::HORSTOP.get();
            return;
        }
        const db::Instant now = db::now();
        date_ = now.date;
        time_ = now.time;
        VPA::FECSTOP = now.date;
        VPA::HORSTOP = now.time;
    }

    voyages::Moment stamp() const { return {qint32(date_.get()), qint32(time_.get())}; }

    voyages::LegKey leg_;
    db::VersionRead shown_;
    db::Long date_{0};   // LOC:FECMOT
    db::Time time_{0};   // LOC:HORMOT
};

// "Reanudar navegación": the open stop closed now, or at the moment typed.
class ResumeWindow : public ui::FormWindow {
public:
    ResumeWindow() : FormWindow(QStringLiteral("TravesiaActualReanudarNaveg"), VIAJESST)
    {
        setWindowTitle(QStringLiteral("Reanudar navegación"));
        keepPositionIn(&KELN7::frame().ini());
        leg_ = underway::moduleLeg();
        readStop();
        addNote(QStringLiteral("Fecha y hora de detención de la navegación:"), [] {
            return ui::Picture(QStringLiteral("@d06")).formatDate(qint32(VPA::FECSTOP.get())) + QStringLiteral("  ") +
                   ui::Picture(QStringLiteral("@T01")).formatTime(qint32(VPA::HORSTOP.get()));
        });
        ui::FieldControl& date =
            addEntry(VPA::FECARR, QStringLiteral("Fecha y hora de reanudación de la navegación:"), QStringLiteral("@d06b"));
        date.keepsHistory = false;
        putNextBeside();
        ui::FieldControl& time = addEntry(VPA::HORARR, QString(), QStringLiteral("@T01b"));
        time.keepsHistory = false;
        // the minutes are shown again for the moment typed
        date.whenLeft = time.whenLeft = [this] {
            refreshWindow();
            return true;
        };
        addButtonRow(QStringLiteral("Resetear a la fecha y hora actual"), [this] {
            const db::Instant now = db::now();
            VPA::FECARR = now.date;
            VPA::HORARR = now.time;
            loadControls();
            refreshWindow();
        });
        addNote(QStringLiteral("Tiempo detenido"), [] {
            const voyages::DaysHoursMinutes parts = voyages::splitMinutes(minutesShown());
            return QStringLiteral("Días %1   Horas %2   Minutos %3")
                .arg(ui::Picture(QStringLiteral("@n5b")).formatNumber(db::Dec(parts.days)).trimmed(),
                     dhm(parts.hours), dhm(parts.minutes));
        });
        addText(VPA::OBSERV, QStringLiteral("Causa:"), 4).keepsHistory = false;
        okButton()->setText(QStringLiteral("Grabar"));
    }

protected:
    bool validateForm() override
    {
        const QString refusal = underway::resumeRefusal({qint32(VPA::FECSTOP.get()), qint32(VPA::HORSTOP.get())},
                                                        resume(), db::now());
        if (refusal.isEmpty())
            return true;
        sys::notify(refusal);
        return false;
    }

    bool write() override
    {
        qint64 minutes = 0;
        return underway::saveResume(leg_, resume(), VPA::OBSERV.get(), shown_, &minutes);
    }

    // Another station changed the open stop meanwhile (or resumed it): the window
    // shows it as stored now, resumed now, and its next OK writes over it.
    void readRecordsAgain() override { readStop(); }

private:
    // The open stop, resumed now unless another moment is typed.
    void readStop()
    {
        (void)underway::readOpenStop(leg_, &shown_);
        const db::Instant now = db::now();
        VPA::FECARR = now.date;
        VPA::HORARR = now.time;
    }

    static voyages::Moment resume() { return {qint32(VPA::FECARR.get()), qint32(VPA::HORARR.get())}; }
    static qint64 minutesShown()
    {
        if (VPA::FECSTOP.get() <= 0)
            return 0;
        return voyages::stopMinutes({qint32(VPA::FECSTOP.get()), qint32(VPA::HORSTOP.get()), resume().date,
                                     resume().time, 0});
    }

    voyages::LegKey leg_;
    db::VersionRead shown_;
};

} // namespace

void TravesiaActualDetNaveg() { ui::run<StopWindow>(); }
void TravesiaActualReanudarNaveg() { ui::run<ResumeWindow>(); }

KELN_PROCEDURE(TravesiaActualDetNaveg)
KELN_PROCEDURE(TravesiaActualReanudarNaveg)

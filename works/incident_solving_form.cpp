// Recording the works that solved an incident of the register: TrabajoSoluProb is
// the work entry form for one incident, TrabajoSoluProbWindow opens it again after
// every work saved, for the same incident, until the user cancels one. The register
// lists every boat's incidents: the work is done on the incident's boat, whichever
// is current, and offers that boat's engines, parts and sectors.
#include "incident_solving.h"
#include "incident_links.h"
#include "work_form.h"

#include "data/dictionary.h"
#include "platform/sys/error_manager.h"
#include "platform/sys/requests.h"
#include "platform/ui/form_series.h"
#include "platform/ui/picture.h"
#include "platform/ui/procedures.h"

namespace {

const works::WorkFormTexts& solvingTexts()
{
    static const works::WorkFormTexts texts = [] {
        works::WorkFormTexts t = works::entryFormTexts();
        t.taskPrompt = "Tarea realizada para solucinarlo:";
        return t;
    }();
    return texts;
}

ui::FormSeries& series()
{
    static ui::FormSeries s(QStringLiteral("TrabajoSoluProb"));
    return s;
}

// The incident of the running series, as the register handed it over: every form
// of the series records a work for it, whatever the buffers hold meanwhile.
qint32 incidentOfSeries = 0;

qint32 seriesIncident()
{
    return incidentOfSeries ? incidentOfSeries : qint32(DPB::NROIDREPR.get());
}

// The incident removed by another station since the register listed it.
void sayIncidentRemoved()
{
    sys::ErrorManager& e = Access::DETPROBL.errors();
    e.setFile(Access::DETPROBL.GetName());
    e.raise(6);
}

class SolvingForm : public works::WorkForm {
public:
    SolvingForm() : WorkForm(QStringLiteral("TrabajoSoluProb"), solvingTexts())
    {
        addNote(QStringLiteral("Fecha:"), [this] { return ui::Picture(QStringLiteral("@d06")).formatDate(date_); });
        addNote(QStringLiteral("Incidente o problema:"), [this] { return incident().description(); });
        addWorkFields(ObjectShown::Choice, true);
        rightGroup(QString());
        addCheck(solved_, QStringLiteral("Esta tarea solucionó el incidente o problema"), QStringLiteral("X"), QString(),
                 QStringLiteral("Fecha de solucionado"))
            .keepsHistory = false;
        addLineLists();
        series().formOpened(this);
    }

protected:
    void primeFields() override
    {
        // the incident first: the work is its boat's
        incident().read(seriesIncident());
        WorkForm::primeFields();
    }

    qint32 newWorkBoat() const override { return incident().boat(); }

    void aboutToShow() override
    {
        // read as stored now: the previous form of the series may have solved it
        if (incident().read(seriesIncident())) {
            date_ = qint32(DPB::FECHA.get());
            solved_ = incident().solutionDate() > 0 ? "X" : "";
        }
        WorkForm::aboutToShow();
    }

    bool solvesIncident() const override { return solved_ == "X"; }
    bool writeAlongside() override
    {
        if (!incident().isRead()) {
            sayIncidentRemoved();
            return false;
        }
        return works::solveIncidentWith(incident(), qint32(TRA::NROREGTRA.get()), solved_ == "X");
    }

private:
    db::String solved_{1};   // 'X': shown ticked while the incident has a solution date
    qint32 date_ = 0;        // the incident's
};

// The incident it solves takes its date (incident_links.h).
[[maybe_unused]] const bool solvingWorkDerives = db::derivesIn({"TrabajoSoluProb"}, works::incidentDerivations());

} // namespace

void TrabajoSoluProb()
{
    GLOBALREQUEST = sys::InsertRecord;   // whatever the caller asked: a new work
    ui::run<SolvingForm>();
}

// The works of the incident in the DETPROBL buffer, one after another, until one is
// cancelled. A second start while a series runs brings its form forward.
void TrabajoSoluProbWindow()
{
    const qint32 incident = qint32(DPB::NROIDREPR.get());
    series().run([incident] {
        // the work takes the incident's boat: an incident gone opens no form
        if (!works::IncidentAsRead().read(incident)) {
            sayIncidentRemoved();
            return false;
        }
        incidentOfSeries = incident;
        return true;
    });
}

KELN_PROCEDURE(TrabajoSoluProb)
KELN_PROCEDURE(TrabajoSoluProbWindow)

// Records a new work that solves an incident, as the entry form's OK does (or, with
// "solve", the OK of the form that solves an incident from the register: the work's
// engine copied into the incident too), in the data folder given, and kills itself
// at the n-th row it writes (the commit counts as one more): the works tests look
// at what is left. works_kill_worker FOLDER INCIDENT [solve] N
#include "data/dictionary.h"
#include "platform/db/calendar.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "testsupport/self_kill.h"
#include "works/incident_links.h"
#include "works/incident_solving.h"
#include "works/work_save.h"

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const bool solving = argc > 4 && std::string_view(argv[3]) == "solve";
    sys::setDataFolder(QString::fromLocal8Bit(argv[1]));
    const int killAt = std::atoi(argv[argc - 1]);
    works::IncidentAsRead incident;
    if (!incident.read(std::atoi(argv[2])))
        return 1;
    TRABAJOS.clear();
    if (Access::TRABAJOS.PrimeAutoInc() != sys::Benign)
        return 1;
    TRA::CODIDENT = DPB::CODIDENT.get();
    TRA::FECHA = db::dayNumber(2026, 2, 1);
    TRA::DESCRIPCION = "Cambio de aceite";
    if (solving)
        TRA::CODIDENTMOT = 7;
    const qint32 work = qint32(TRA::NROREGTRA.get());

    test::killAtWrite(db::Store::instance().handle(), killAt);
    const bool saved = works::writeWorkWith(true, {}, {}, [&] {
        if (solving)
            return works::solveIncidentWith(incident, work, true);
        return works::applyIncident(incident, work, qint32(TRA::FECHA.get()), true, false);
    });
    return saved ? 0 : 1;
}

#pragma once

#include "platform/ui/report_process.h"

// The printed listings of the works done on the current boat over the library's
// period (KELN4::MOD::DESDE to MOD::HASTA): all of them, those of a supplier, of a
// task, or of one component of the boat. Each work prints its first line (date,
// description, supplier, cost), then as its listing has them the object it was
// done on, how long it took and how it was rated, its notes and a rule; "Total
// Final:" closes the listing with the exact sum of the costs printed. Nothing is
// written, and the record buffers are as they were when the listing ends.
namespace works {

enum class WorksListing {
    Supplier,          // PrintTareasxProveedor: the suppliers whose name begins with MOD::PROVE
    Done,              // PrintTareasRealizadas
    Task,              // PrintTareasxTarea: the task in the TAREMANT buffer
    All,               // PrintTodasTareas
    Engine,            // PrintTareasxMotor: the engine in the MOTORES buffer
    SecondaryEngine,   // PrintTareasxMotorSec
    Leg,               // PrintTareasxPata
    Accessory,         // PrintTareasxAccesorios
    Sector,            // PrintTareasxSectores
    Equipment,         // PrintTareasxArmamento
};

// Runs one listing as its procedure does: message 22 and nothing printed when no
// work is selected (a component listing with no component chosen among them).
void printWorks(WorksListing listing);

} // namespace works

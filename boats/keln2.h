#pragma once

#include "platform/db/field.h"
#include "platform/sys/library_entries.h"

// keln2: the boat register and its catalogues.
KELN_DECLARE_LIBRARY(KELN2)

// The component being edited, handed by a component form (engine, drive leg,
// secondary engine, accessory, part) to the forms it opens: the plan rows and parts
// of that component. One value per process, shared by every window of the register.
namespace MOD {
extern db::Long CODIDENTMOT;
extern db::Long CODIDENTPAT;
extern db::Long CODIDENTSEC;
extern db::Long CODIDENTACC;
extern db::Long CODIDENTPAR;
}

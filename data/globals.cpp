/*
 * Defines the variables that the libraries share and the voyage choice behind QUETRAV. QUETRAV
 * holds no data of its own: set() hands out the calling context's Set, and the class's other
 * accessors go through it.
 */
#include "globals.h"

#include "platform/sys/context_local.h"

namespace GLO {

db::Long NROINTERNO;
db::String NOMBRE(30);
db::String PROPIETARIO(30);
db::String IMAGEN(100);
db::String APPNAME(100);
db::String VIDEO(100);
db::String TEXTOS(100);
db::String UNIDLONG(4);
db::String UNIPROFUND(4);
db::String UNIDISTAN(6);
db::String UNIVELOC(5);
db::String UNITEMP(4);
db::String UNIPRE(5);
db::String UNIVOL(3);
db::String TEMPORAL(255);
db::String ASCII(255);
db::String ASCI2(255);
db::Long FECDES;
db::Long FECHAS;
db::String TITULO(100);

VoyageSelection QUETRAV;

namespace {
sys::ContextLocal<VoyageSelection::Set>& selections()
{
    // A local static is built at the first call, so start-up code in another source file can
    // already use it.
    static sys::ContextLocal<VoyageSelection::Set> perContext;
    return perContext;
}
} // namespace

VoyageSelection::Set& VoyageSelection::set()
{
    return selections().get();
}

void VoyageSelection::clearAll()
{
    selections().clear();
}

void clearAll()
{
    for (db::String* s : {&APPNAME, &NOMBRE, &PROPIETARIO, &IMAGEN, &VIDEO, &UNIDLONG, &UNITEMP, &UNIPRE,
                          &UNIVOL, &UNIPROFUND, &UNIDISTAN, &UNIVELOC, &TEXTOS, &TEMPORAL})
        s->clear();
    // Reaches the sets of all contexts, where clear() empties the caller's.
    QUETRAV.clearAll();
    for (db::String* s : {&TITULO, &ASCII, &ASCI2})
        s->clear();
    NROINTERNO = 0;
    FECDES = 0;
    FECHAS = 0;
}

} // namespace GLO

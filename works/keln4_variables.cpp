/*
 * Holds the one definition of the variables keln4.h declares extern.
 */
#include "keln4.h"

namespace KELN4::MOD {

db::Date DESDE;
db::Date HASTA;
db::String PROVE(50);
db::String PROVEF(50);
db::String DESCRIPCION(50);

} // namespace KELN4::MOD

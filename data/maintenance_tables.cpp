/*
 * Describes to the database layer the tables of works done, planned maintenance, incidents,
 * expenses, obligations and stock. For each table a db::Table object comes first, then a namespace
 * named after its prefix with the fields and the keys that sort them, and last the references in
 * Access and Relate to its managers. Objects of one source file are constructed from top to
 * bottom, so a field must follow its table, a key its fields, and an alias the table it points to.
 * Tables are tied by numbers such as NROREGTRA and CODINTMANTE, which one table assigns and others
 * repeat.
 */
#include "maintenance_tables.h"

#include "platform/db/schema_upgrade.h"

// The Access and Relate lines that close this block write ::TRABAJOS with the leading colons
// because inside those namespaces the plain name already means the reference being declared. The
// same holds for the other tables.
db::Table TRABAJOS{{.label = "TRABAJOS", .prefix = "TRA", .display = "Trabajos"}};
namespace TRA {
// Assigned through the primary key PORNROINTERNO. TRD, RTP and GSA have a field of the same name
// that points back to the work, so renumbering a work would cut it off from its details, its
// incidents and its expenses.
db::Long NROREGTRA{TRABAJOS, "NROREGTRA"};
db::Date FECHA{TRABAJOS, "FECHA", "@d06"};
// An hour meter reading in hours.minutes, not a decimal fraction: 112.12 is 112 hours and 12
// minutes, or 112 * 60 + 12 = 6732 minutes. Sums and differences have to go through the minutes.
// KMUSO beside it is an ordinary decimal number.
db::Decimal HSUSO{TRABAJOS, "HSUSO", 4, 2, "@n-10.2b"};
db::Decimal KMUSO{TRABAJOS, "KMUSO", 5, 2, "@n-13.2b"};
db::String PROVEEDOR{TRABAJOS, "PROVEEDOR", 30, "@s30"};
// The three amounts are separate stored fields, and nothing in this definition derives one from
// the others. Code that changes one has to see to the rest itself.
db::Decimal PRECIO{TRABAJOS, "PRECIO", 6, 2, "@n-15.2b"};
db::Decimal PRECIOMO{TRABAJOS, "PRECIOMO", 6, 2};
db::Decimal PRECIOMAT{TRABAJOS, "PRECIOMAT", 6, 2};
db::Long CODIDENTTAM{TRABAJOS, "CODIDENTTAM", "@n-14"};
db::String DESCRIPCION{TRABAJOS, "DESCRIPCION", 50, "@s50"};
// From here to CODIDENTSECTO come the numbers of what the work was done on: one field for each
// kind of subject, not one number with a type beside it. This is why the keys below come in a
// series, one for each of these fields.
db::Long CODIDENT{TRABAJOS, "CODIDENT"};
db::Long CODIDENTACC{TRABAJOS, "CODIDENTACC", "@n-14"};
db::Long CODIDENTEQUIP{TRABAJOS, "CODIDENTEQUIP", "@n-14"};
db::Long CODIDENTMOT{TRABAJOS, "CODIDENTMOT", "@n-14"};
db::Long CODIDENTSEC{TRABAJOS, "CODIDENTSEC", "@n-14"};
db::Long CODIDENTPAR{TRABAJOS, "CODIDENTPAR", "@n-14"};
db::Long CODIDENTPAT{TRABAJOS, "CODIDENTPAT", "@n-14"};
db::Long CODIDENTSECTO{TRABAJOS, "CODIDENTSECTO", "@n-14"};
db::String TIPOTAPGM{TRABAJOS, "TIPOTAPGM", 1};
db::Long FECTAPGM{TRABAJOS, "FECTAPGM"};
db::Long HSTAPGM{TRABAJOS, "HSTAPGM"};
db::Long KMTAPGM{TRABAJOS, "KMTAPGM"};
db::String MATAPGMAT{TRABAJOS, "MATAPGMAT", 1};
// The duration is split over three numbers. The pictures of DURHRS and DURMIN have room for two
// digits, so longer times have to be carried into the next field: 90 minutes go in as 1 and 30.
db::Short DURDIAS{TRABAJOS, "DURDIAS", "@n5b"};
db::Short DURHRS{TRABAJOS, "DURHRS", "@n2b"};
db::Short DURMIN{TRABAJOS, "DURMIN", "@n2b"};
db::Short PUNTAJE{TRABAJOS, "PUNTAJE"};
db::Memo OBSERVACION{TRABAJOS, "OBSERVACION", 255};
// The one key of this table without db::Duplicates: two works cannot share a number, and
// AutoNumber supplies the next one for a new record.
db::Key PORNROINTERNO{TRABAJOS, "PORNROINTERNO", "Por nro interno", {NROREGTRA}, db::Primary | db::AutoNumber};
db::Key PORTAREA{TRABAJOS, "PORTAREA", "TRA:PorTarea", {CODIDENTTAM}, db::Duplicates};
db::Key PORFECHA{TRABAJOS, "PORFECHA", "TRA:PorFecha", {FECHA}, db::Duplicates};
db::Key PORPROVEEDOR{TRABAJOS, "PORPROVEEDOR", "TRA:PorProveedor", {PROVEEDOR, FECHA}, db::Duplicates};
// The subject comes first and the date second, so the works of one subject lie together in date
// order. With the pairs (3, 10 May), (4, 1 May) and (3, 2 June), the key gives both records of 3,
// May before June, and then the one of 4. Swapping the components would mix the subjects, and a
// walk limited to one of them would no longer work. The keys that follow, down to PORSECTORYFECHA,
// do the same for the other subjects.
db::Key PORBARCOYFECHA{TRABAJOS, "PORBARCOYFECHA", "TRA:PorBarcoyFecha", {CODIDENT, FECHA}, db::Duplicates};
db::Key PORACCESORIOYFECHA{TRABAJOS, "PORACCESORIOYFECHA", "TRA:PorAccesorioyFecha",
            {CODIDENTACC, FECHA}, db::Duplicates};
db::Key POREQUIPAMYFECHA{TRABAJOS, "POREQUIPAMYFECHA", "TRA:PorEquipamyFecha", {CODIDENTEQUIP, FECHA}, db::Duplicates};
db::Key PORMOTORYFECHA{TRABAJOS, "PORMOTORYFECHA", "TRA:PorMotoryFecha", {CODIDENTMOT, FECHA}, db::Duplicates};
db::Key PORMOTSECYFECHA{TRABAJOS, "PORMOTSECYFECHA", "TRA:PorMotSecyFecha", {CODIDENTSEC, FECHA}, db::Duplicates};
db::Key PORPATAYFECHA{TRABAJOS, "PORPATAYFECHA", "TRA:PorPatayFecha", {CODIDENTPAT, FECHA}, db::Duplicates};
db::Key PORPARTEYFECHA{TRABAJOS, "PORPARTEYFECHA", "TRA:PorParteyFecha", {CODIDENTPAR, FECHA}, db::Duplicates};
db::Key PORSECTORYFECHA{TRABAJOS, "PORSECTORYFECHA", "TRA:PorSectoryFecha", {CODIDENTSECTO, FECHA}, db::Duplicates};
db::Key PORDESCRIPCIONFECHA{TRABAJOS, "PORDESCRIPCIONFECHA", "TRA:PorDescripcionFecha",
            {DESCRIPCION, FECHA}, db::Duplicates};
}
namespace Access { db::FileManager& TRABAJOS = ::TRABAJOS.access(); }
namespace Relate { db::RelationManager& TRABAJOS = ::TRABAJOS.relate(); }

db::Table TRABADET{{.label = "TRABADET", .prefix = "TRD", .file = "trabadet.tps"}};
namespace TRD {
// The number of the work that this line belongs to. It repeats from line to line, so PORNROINTERNO
// allows duplicates here, unlike the key of that name in TRA. No key of this table is unique, so
// none of them can single out one line for certain.
db::Long NROREGTRA{TRABADET, "NROREGTRA"};
db::Long CODIDENTTAM{TRABADET, "CODIDENTTAM", "@n-14"};
db::Long CODIDENTPAR{TRABADET, "CODIDENTPAR"};
db::Date FECHA{TRABADET, "FECHA", "@d06"};
db::Decimal PRECIO{TRABADET, "PRECIO", 6, 2, "@n-15.2b"};
db::Decimal PRECIOMO{TRABADET, "PRECIOMO", 6, 2};
db::Decimal PRECIOMAT{TRABADET, "PRECIOMAT", 6, 2};
// The texts are stored in the line itself, next to the numbers CODIDENTTAM and CODIDENTPAR, so a
// line can be shown without looking them up. Changing a text elsewhere does not by itself change
// the one kept here.
db::String DESCRITAR{TRABADET, "DESCRITAR", 50, "@s50"};
db::String DESCRIPAR{TRABADET, "DESCRIPAR", 80};
db::Memo OBSERVACION{TRABADET, "OBSERVACION", 255};
db::Key PORNROINTERNO{TRABADET, "PORNROINTERNO", "Por nro interno", {NROREGTRA}, db::Duplicates};
db::Key PORTAREA{TRABADET, "PORTAREA", "TRD:PorTarea", {CODIDENTTAM}, db::Duplicates};
db::Key PORPARTE{TRABADET, "PORPARTE", "TRD:PorParte", {CODIDENTPAR}, db::Duplicates};
db::Key PORFECHA{TRABADET, "PORFECHA", "TRD:PorFecha", {FECHA}, db::Duplicates};
}
namespace Access { db::FileManager& TRABADET = ::TRABADET.access(); }
namespace Relate { db::RelationManager& TRABADET = ::TRABADET.relate(); }

// A second view of TRABADET with field objects of its own, so code can work on one line through
// TRR while TRD is on another. It gives no file name, as the records are those of TRABADET. The
// fields and keys repeat those of TRD one for one, in labels, sizes and key components, and a
// change to either list belongs in both.
db::Table DETATRAB{{.label = "DETATRAB", .prefix = "TRR", .aliasOf = &TRABADET}};
namespace TRR {
db::Long NROREGTRA{DETATRAB, "NROREGTRA"};
db::Long CODIDENTTAM{DETATRAB, "CODIDENTTAM", "@n-14"};
db::Long CODIDENTPAR{DETATRAB, "CODIDENTPAR"};
db::Date FECHA{DETATRAB, "FECHA", "@d06"};
db::Decimal PRECIO{DETATRAB, "PRECIO", 6, 2, "@n-15.2b"};
db::Decimal PRECIOMO{DETATRAB, "PRECIOMO", 6, 2};
db::Decimal PRECIOMAT{DETATRAB, "PRECIOMAT", 6, 2};
db::String DESCRITAR{DETATRAB, "DESCRITAR", 50, "@s50"};
db::String DESCRIPAR{DETATRAB, "DESCRIPAR", 80};
db::Memo OBSERVACION{DETATRAB, "OBSERVACION", 255};
db::Key PORNROINTERNO{DETATRAB, "PORNROINTERNO", "Por nro interno", {NROREGTRA}, db::Duplicates};
db::Key PORTAREA{DETATRAB, "PORTAREA", "TRR:PorTarea", {CODIDENTTAM}, db::Duplicates};
db::Key PORPARTE{DETATRAB, "PORPARTE", "TRR:PorParte", {CODIDENTPAR}, db::Duplicates};
db::Key PORFECHA{DETATRAB, "PORFECHA", "TRR:PorFecha", {FECHA}, db::Duplicates};
}
namespace Access { db::FileManager& DETATRAB = ::DETATRAB.access(); }
namespace Relate { db::RelationManager& DETATRAB = ::DETATRAB.relate(); }

db::Table PROGMANT{{.label = "PROGMANT", .prefix = "PRO", .file = "progmant.tps"}};
namespace PRO {
// Assigned by PORMANTENIMIENTO and repeated in DPM, where it ties the detail lines to their plan
// entry.
db::Long CODINTMANTE{PROGMANT, "CODINTMANTE"};
db::Long CODIDENTTAM{PROGMANT, "CODIDENTTAM", "@n-14"};
db::Long CODIDENT{PROGMANT, "CODIDENT"};
db::Long CODIDENTMOT{PROGMANT, "CODIDENTMOT"};
db::Long CODIDENTPAT{PROGMANT, "CODIDENTPAT"};
db::Long CODIDENTSEC{PROGMANT, "CODIDENTSEC"};
db::Long CODIDENTACC{PROGMANT, "CODIDENTACC"};
db::Long CODIDENTPAR{PROGMANT, "CODIDENTPAR"};
// Five one-character fields, one for each calendar interval. They are independent of each other,
// so the table itself does not prevent two of them from being filled in the same entry.
db::String ANUAL{PROGMANT, "ANUAL", 1};
db::String SEMESTRAL{PROGMANT, "SEMESTRAL", 1};
db::String TRIMESTRAL{PROGMANT, "TRIMESTRAL", 1};
db::String MENSUAL{PROGMANT, "MENSUAL", 1};
db::String SEMANAL{PROGMANT, "SEMANAL", 1};
// PORHSUSO and PORKMUSO are fields holding numbers, although their names begin like those of the
// keys below.
db::Long PORHSUSO{PROGMANT, "PORHSUSO", "@n-7b"};
db::Long PORKMUSO{PROGMANT, "PORKMUSO", "@n-14b"};
db::Date ULTFECHA{PROGMANT, "ULTFECHA", "@d06"};
db::Date PROXFECHA{PROGMANT, "PROXFECHA", "@d06b"};
// The plan counts whole hours, while TRA::HSUSO holds hours.minutes. To compare the two, both have
// to be turned into minutes: a plan value of 112 is 6720 minutes and a reading of 112.12 is 6732,
// so the reading is 12 minutes past it.
db::Long HSUSOULT{PROGMANT, "HSUSOULT", "@n9.0b"};
db::Long KMUSOULT{PROGMANT, "KMUSOULT", "@n10b"};
db::Long PROXHSUSO{PROGMANT, "PROXHSUSO", "@n7b"};
db::Long PROXKMUSO{PROGMANT, "PROXKMUSO", "@n10b"};
db::String ESTADO{PROGMANT, "ESTADO", 1};
db::Short DURDIAS{PROGMANT, "DURDIAS", "@n5b"};
db::Short DURHRS{PROGMANT, "DURHRS", "@n2b"};
db::Short DURMIN{PROGMANT, "DURMIN", "@n2b"};
db::Memo OBSERVACION{PROGMANT, "OBSERVACION", 255};
db::Key PORMANTENIMIENTO{PROGMANT, "PORMANTENIMIENTO", "PRO:PorMantenimiento",
            {CODINTMANTE}, db::Primary | db::AutoNumber};
// KeepsEmpty keeps the entries whose ESTADO is blank within reach of this key. Without the flag a
// listing in this order could miss them.
db::Key PORESTADO{PROGMANT, "PORESTADO", "Por estado", {ESTADO}, db::Duplicates | db::KeepsEmpty};
db::Key PORCODINTERNO{PROGMANT, "PORCODINTERNO", "PRO:PorCodInterno", {CODIDENTTAM}, db::Duplicates};
// The keys ending in HECHO sort a subject's entries by ULTFECHA, and those ending in PROX by
// PROXFECHA. Choosing the wrong series still finds the same subject's entries, but in the wrong
// order and with date limits applied to the other date.
db::Key PORBARCOHECHO{PROGMANT, "PORBARCOHECHO", "PRO:PorBarcoHecho", {CODIDENT, ULTFECHA}, db::Duplicates};
db::Key PORMOTORHECHO{PROGMANT, "PORMOTORHECHO", "PRO:PorMotorHecho", {CODIDENTMOT, ULTFECHA}, db::Duplicates};
db::Key PORPATAHECHO{PROGMANT, "PORPATAHECHO", "PRO:PorPataHecho", {CODIDENTPAT, ULTFECHA}, db::Duplicates};
db::Key PORMOTSECHECHO{PROGMANT, "PORMOTSECHECHO", "PRO:PorMotSecHecho", {CODIDENTSEC, ULTFECHA}, db::Duplicates};
db::Key PORACCESHECHO{PROGMANT, "PORACCESHECHO", "PRO:PorAccesHecho", {CODIDENTACC, ULTFECHA}, db::Duplicates};
db::Key PORPARTEHECHO{PROGMANT, "PORPARTEHECHO", "PRO:PorParteHecho", {CODIDENTPAR, ULTFECHA}, db::Duplicates};
db::Key PORBARCOPROX{PROGMANT, "PORBARCOPROX", "PRO:PorBarcoProx", {CODIDENT, PROXFECHA}, db::Duplicates};
db::Key PORMOTORPROX{PROGMANT, "PORMOTORPROX", "PRO:PorMotorProx", {CODIDENTMOT, PROXFECHA}, db::Duplicates};
db::Key PORPATAPROX{PROGMANT, "PORPATAPROX", "PRO:PorPataProx", {CODIDENTPAT, PROXFECHA}, db::Duplicates};
db::Key PORMOTSECPROX{PROGMANT, "PORMOTSECPROX", "PRO:PorMotSecProx", {CODIDENTSEC, PROXFECHA}, db::Duplicates};
db::Key PORACCESPROX{PROGMANT, "PORACCESPROX", "PRO:PorAccesProx", {CODIDENTACC, PROXFECHA}, db::Duplicates};
db::Key PORPARTEPROX{PROGMANT, "PORPARTEPROX", "PRO:PorParteProx", {CODIDENTPAR, PROXFECHA}, db::Duplicates};
// Begins with the date, so it runs through the entries of all subjects together. The numbers after
// it merely settle the order within one day: CODIDENT first, then the engine and the rest.
db::Key PORFECHAHECHO{PROGMANT, "PORFECHAHECHO", "PRO:PorFechaHecho",
            {ULTFECHA, CODIDENT, CODIDENTMOT, CODIDENTPAT, CODIDENTPAR, CODIDENTSEC, CODIDENTACC}, db::Duplicates};
// Unlike PORFECHAHECHO, this key has no CODIDENT. Entries with the same PROXFECHA are ordered by
// CODIDENTMOT at once, so code that steps through a day must not expect them grouped by CODIDENT.
db::Key PORFECHAPROX{PROGMANT, "PORFECHAPROX", "PRO:PorFechaProx",
            {PROXFECHA, CODIDENTMOT, CODIDENTPAT, CODIDENTPAR, CODIDENTSEC, CODIDENTACC}, db::Duplicates};
// This key and PORPROXHRS sort by the meter value alone, across all subjects. A listing for a
// single boat or engine has to filter the records it reads.
db::Key PORKMSPROX{PROGMANT, "PORKMSPROX", "Por proximos kilometros", {PROXKMUSO}, db::Duplicates};
db::Key PORPROXHRS{PROGMANT, "PORPROXHRS", "PRO:PorProxHrs", {PROXHSUSO}, db::Duplicates};
}
namespace Access { db::FileManager& PROGMANT = ::PROGMANT.access(); }
namespace Relate { db::RelationManager& PROGMANT = ::PROGMANT.relate(); }

// A second view of PROGMANT, for reading one plan entry while PRO stays on another. It has to
// stand after PROGMANT, whose address it takes. Its fields and keys repeat those of PRO in the
// same order, so a field added there belongs here as well.
db::Table TAMANPGM{{.label = "TAMANPGM", .prefix = "TMG", .aliasOf = &PROGMANT}};
namespace TMG {
db::Long CODINTMANTE{TAMANPGM, "CODINTMANTE"};
db::Long CODIDENTTAM{TAMANPGM, "CODIDENTTAM", "@n-14"};
db::Long CODIDENT{TAMANPGM, "CODIDENT"};
db::Long CODIDENTMOT{TAMANPGM, "CODIDENTMOT"};
db::Long CODIDENTPAT{TAMANPGM, "CODIDENTPAT"};
db::Long CODIDENTSEC{TAMANPGM, "CODIDENTSEC"};
db::Long CODIDENTACC{TAMANPGM, "CODIDENTACC"};
db::Long CODIDENTPAR{TAMANPGM, "CODIDENTPAR"};
db::String ANUAL{TAMANPGM, "ANUAL", 1};
db::String SEMESTRAL{TAMANPGM, "SEMESTRAL", 1};
db::String TRIMESTRAL{TAMANPGM, "TRIMESTRAL", 1};
db::String MENSUAL{TAMANPGM, "MENSUAL", 1};
db::String SEMANAL{TAMANPGM, "SEMANAL", 1};
db::Long PORHSUSO{TAMANPGM, "PORHSUSO", "@n-7b"};
db::Long PORKMUSO{TAMANPGM, "PORKMUSO", "@n-14b"};
db::Date ULTFECHA{TAMANPGM, "ULTFECHA", "@d06"};
db::Date PROXFECHA{TAMANPGM, "PROXFECHA", "@d06b"};
db::Long HSUSOULT{TAMANPGM, "HSUSOULT", "@n9.0b"};
db::Long KMUSOULT{TAMANPGM, "KMUSOULT", "@n10b"};
db::Long PROXHSUSO{TAMANPGM, "PROXHSUSO", "@n7b"};
db::Long PROXKMUSO{TAMANPGM, "PROXKMUSO", "@n10b"};
db::String ESTADO{TAMANPGM, "ESTADO", 1};
db::Short DURDIAS{TAMANPGM, "DURDIAS", "@n5b"};
db::Short DURHRS{TAMANPGM, "DURHRS", "@n2b"};
db::Short DURMIN{TAMANPGM, "DURMIN", "@n2b"};
db::Memo OBSERVACION{TAMANPGM, "OBSERVACION", 255};
db::Key PORMANTENIMIENTO{TAMANPGM, "PORMANTENIMIENTO", "TMG:PorMantenimiento",
            {CODINTMANTE}, db::Primary | db::AutoNumber};
db::Key PORESTADO{TAMANPGM, "PORESTADO", "Por estado", {ESTADO}, db::Duplicates | db::KeepsEmpty};
db::Key PORCODINTERNO{TAMANPGM, "PORCODINTERNO", "TMG:PorCodInterno", {CODIDENTTAM}, db::Duplicates};
db::Key PORBARCOHECHO{TAMANPGM, "PORBARCOHECHO", "TMG:PorBarcoHecho", {CODIDENT, ULTFECHA}, db::Duplicates};
db::Key PORMOTORHECHO{TAMANPGM, "PORMOTORHECHO", "TMG:PorMotorHecho", {CODIDENTMOT, ULTFECHA}, db::Duplicates};
db::Key PORPATAHECHO{TAMANPGM, "PORPATAHECHO", "TMG:PorPataHecho", {CODIDENTPAT, ULTFECHA}, db::Duplicates};
db::Key PORMOTSECHECHO{TAMANPGM, "PORMOTSECHECHO", "TMG:PorMotSecHecho", {CODIDENTSEC, ULTFECHA}, db::Duplicates};
db::Key PORACCESHECHO{TAMANPGM, "PORACCESHECHO", "TMG:PorAccesHecho", {CODIDENTACC, ULTFECHA}, db::Duplicates};
db::Key PORPARTEHECHO{TAMANPGM, "PORPARTEHECHO", "TMG:PorParteHecho", {CODIDENTPAR, ULTFECHA}, db::Duplicates};
db::Key PORBARCOPROX{TAMANPGM, "PORBARCOPROX", "TMG:PorBarcoProx", {CODIDENT, PROXFECHA}, db::Duplicates};
db::Key PORMOTORPROX{TAMANPGM, "PORMOTORPROX", "TMG:PorMotorProx", {CODIDENTMOT, PROXFECHA}, db::Duplicates};
db::Key PORPATAPROX{TAMANPGM, "PORPATAPROX", "TMG:PorPataProx", {CODIDENTPAT, PROXFECHA}, db::Duplicates};
db::Key PORMOTSECPROX{TAMANPGM, "PORMOTSECPROX", "TMG:PorMotSecProx", {CODIDENTSEC, PROXFECHA}, db::Duplicates};
db::Key PORACCESPROX{TAMANPGM, "PORACCESPROX", "TMG:PorAccesProx", {CODIDENTACC, PROXFECHA}, db::Duplicates};
db::Key PORPARTEPROX{TAMANPGM, "PORPARTEPROX", "TMG:PorParteProx", {CODIDENTPAR, PROXFECHA}, db::Duplicates};
db::Key PORFECHAHECHO{TAMANPGM, "PORFECHAHECHO", "TMG:PorFechaHecho",
            {ULTFECHA, CODIDENT, CODIDENTMOT, CODIDENTPAT, CODIDENTPAR, CODIDENTSEC, CODIDENTACC}, db::Duplicates};
db::Key PORFECHAPROX{TAMANPGM, "PORFECHAPROX", "TMG:PorFechaProx",
            {PROXFECHA, CODIDENTMOT, CODIDENTPAT, CODIDENTPAR, CODIDENTSEC, CODIDENTACC}, db::Duplicates};
db::Key PORKMSPROX{TAMANPGM, "PORKMSPROX", "Por proximos kilometros", {PROXKMUSO}, db::Duplicates};
db::Key PORPROXHRS{TAMANPGM, "PORPROXHRS", "TMG:PorProxHrs", {PROXHSUSO}, db::Duplicates};
}
namespace Access { db::FileManager& TAMANPGM = ::TAMANPGM.access(); }
namespace Relate { db::RelationManager& TAMANPGM = ::TAMANPGM.relate(); }

db::Table PROGMADE{{.label = "PROGMADE", .prefix = "DPM", .file = "progmade.tps"}};
namespace DPM {
db::Long CODINTMANTE{PROGMADE, "CODINTMANTE"};
db::Long CODIDENTTAM{PROGMADE, "CODIDENTTAM", "@n-14"};
// The place of the task within its plan entry. The picture has room for three digits and leaves a
// zero blank.
db::Short NROSECTAR{PROGMADE, "NROSECTAR", "@n_3b"};
db::Long CODIDENTPAR{PROGMADE, "CODIDENTPAR"};
db::String DESCRITARE{PROGMADE, "DESCRITARE", 50, "@s50"};
db::String DESCRIPAR{PROGMADE, "DESCRIPAR", 80, "@s80"};
db::Memo OBSERVACION{PROGMADE, "OBSERVACION", 255};
// Room for 1000 characters, against 255 in OBSERVACION: a text that fits here may be too long for
// the other memo.
db::Memo OBSERPAR{PROGMADE, "OBSERPAR", 1000};
db::Key PORNROINTERNO{PROGMADE, "PORNROINTERNO", "Por nro interno", {CODINTMANTE}, db::Duplicates};
db::Key PORTAREA{PROGMADE, "PORTAREA", "Por tarea", {CODIDENTTAM}, db::Duplicates};
db::Key PORPARTE{PROGMADE, "PORPARTE", "Por parte", {CODIDENTPAR}, db::Duplicates};
// Gives the lines of one plan entry in the order of NROSECTAR: with entry 5 holding the numbers 2,
// 1 and 3, they come out as 1, 2, 3. Duplicates are allowed, so two lines may carry the same
// number, and their order between themselves is then not fixed by the key.
db::Key PORSECUTARE{PROGMADE, "PORSECUTARE", "Por secuencia de tareas", {CODINTMANTE, NROSECTAR}, db::Duplicates};
}
namespace Access { db::FileManager& PROGMADE = ::PROGMADE.access(); }
namespace Relate { db::RelationManager& PROGMADE = ::PROGMADE.relate(); }

// A second view of PROGMADE, with the same fields and keys as DPM. Code that copies or compares
// lines can keep the source in one view and the target in the other.
db::Table MADEPROG{{.label = "MADEPROG", .prefix = "MAD", .aliasOf = &PROGMADE}};
namespace MAD {
db::Long CODINTMANTE{MADEPROG, "CODINTMANTE"};
db::Long CODIDENTTAM{MADEPROG, "CODIDENTTAM", "@n-14"};
db::Short NROSECTAR{MADEPROG, "NROSECTAR", "@n_3b"};
db::Long CODIDENTPAR{MADEPROG, "CODIDENTPAR"};
db::String DESCRITARE{MADEPROG, "DESCRITARE", 50, "@s50"};
db::String DESCRIPAR{MADEPROG, "DESCRIPAR", 80, "@s80"};
db::Memo OBSERVACION{MADEPROG, "OBSERVACION", 255};
db::Memo OBSERPAR{MADEPROG, "OBSERPAR", 1000};
db::Key PORNROINTERNO{MADEPROG, "PORNROINTERNO", "Por nro interno", {CODINTMANTE}, db::Duplicates};
db::Key PORTAREA{MADEPROG, "PORTAREA", "Por tarea", {CODIDENTTAM}, db::Duplicates};
db::Key PORPARTE{MADEPROG, "PORPARTE", "Por parte", {CODIDENTPAR}, db::Duplicates};
db::Key PORSECUTARE{MADEPROG, "PORSECUTARE", "Por secuencia de tareas", {CODINTMANTE, NROSECTAR}, db::Duplicates};
}
namespace Access { db::FileManager& MADEPROG = ::MADEPROG.access(); }
namespace Relate { db::RelationManager& MADEPROG = ::MADEPROG.relate(); }

db::Table DETPROBL{{.label = "DETPROBL", .prefix = "DPB", .display = "DetProbl"}};
namespace DPB {
// Identifies the incident; RTP repeats it to tie the incident to works.
db::Long NROIDREPR{DETPROBL, "NROIDREPR"};
db::Date FECHA{DETPROBL, "FECHA", "@d06"};
// In hours.minutes like TRA::HSUSO. The picture lacks the final b that the one in TRA has, so a
// reading of zero is shown here as a number and not left blank.
db::Decimal HSUSO{DETPROBL, "HSUSO", 4, 2, "@n-10.2"};
db::Decimal KMUSO{DETPROBL, "KMUSO", 5, 2, "@n-13.2"};
db::Long CODIDPROBL{DETPROBL, "CODIDPROBL", "@n-14"};
// The incident keeps its own text beside the number CODIDPROBL. It is as wide as MPB::DESCRIPCION,
// 50 characters, so a description copied from there fits uncut.
db::String DESCRIPROBL{DETPROBL, "DESCRIPROBL", 50, "@s50"};
db::Long CODIDENT{DETPROBL, "CODIDENT"};
db::Long CODIDENTMOT{DETPROBL, "CODIDENTMOT"};
db::Long CODIDENTSEC{DETPROBL, "CODIDENTSEC"};
db::Long CODIDENTPAR{DETPROBL, "CODIDENTPAR"};
db::Long CODIDENTPAT{DETPROBL, "CODIDENTPAT"};
// A date kept as a plain day number, not a db::Date like FECHA, though its picture shows it as a
// date. Zero means that there is no date and is shown blank.
db::Long FECSOLU{DETPROBL, "FECSOLU", "@d06b"};
db::Memo OBSERVACION{DETPROBL, "OBSERVACION", 255};
db::Key PORNROINTERNO{DETPROBL, "PORNROINTERNO", "Por nro interno", {NROIDREPR}, db::Primary | db::AutoNumber};
db::Key PORIDPROBLEMA{DETPROBL, "PORIDPROBLEMA", "Por id de problema", {CODIDPROBL}, db::Duplicates};
db::Key PORFECHA{DETPROBL, "PORFECHA", "DPB:PorFecha", {FECHA}, db::Duplicates};
db::Key PORBARCOYFECHA{DETPROBL, "PORBARCOYFECHA", "DPB:PorBarcoyFecha", {CODIDENT, FECHA}, db::Duplicates};
db::Key PORMOTORYFECHA{DETPROBL, "PORMOTORYFECHA", "DPB:PorMotoryFecha", {CODIDENTMOT, FECHA}, db::Duplicates};
db::Key PORMOTSECYFECHA{DETPROBL, "PORMOTSECYFECHA", "DPB:PorMotSecyFecha", {CODIDENTSEC, FECHA}, db::Duplicates};
db::Key PORPATAYFECHA{DETPROBL, "PORPATAYFECHA", "DPB:PorPatayFecha", {CODIDENTPAT, FECHA}, db::Duplicates};
db::Key PORPARTEYFECHA{DETPROBL, "PORPARTEYFECHA", "DPB:PorParteyFecha", {CODIDENTPAR, FECHA}, db::Duplicates};
// The date runs backwards here: of two incidents with the same description, on 3 May and on 10
// May, the one of 10 May comes first. The key of the same name in TRA runs forwards, so a loop
// copied from one to the other meets the dates in reverse.
db::Key PORDESCRIPCIONFECHA{DETPROBL, "PORDESCRIPCIONFECHA", "DPB:PorDescripcionFecha",
            {DESCRIPROBL, db::desc(FECHA)}, db::Duplicates};
// Incidents that have no FECSOLU carry zero there, and they are the ones a listing of pending
// incidents looks for. KeepsEmpty must stay, because the key would otherwise be free to leave out
// just those records.
db::Key PORPENDSOLU{DETPROBL, "PORPENDSOLU", "Por pendiente", {FECSOLU}, db::Duplicates | db::KeepsEmpty};
}
// The readings of works and incidents were kept whole before the data's version 2:
// 112.12 hours and 1172.05 km were stored as 112 and 1172.
static const bool readingsOnceWhole = db::keptWholeBefore(TRA::HSUSO, 2) && db::keptWholeBefore(TRA::KMUSO, 2)
                                      && db::keptWholeBefore(DPB::HSUSO, 2) && db::keptWholeBefore(DPB::KMUSO, 2);

namespace Access { db::FileManager& DETPROBL = ::DETPROBL.access(); }
namespace Relate { db::RelationManager& DETPROBL = ::DETPROBL.relate(); }

// The list of known problems, which incidents refer to by CODIDPROBL. PORDESCPROBL allows
// duplicates, so the same description can stand under two numbers, and a search by text may find
// more than one.
db::Table MAEPROBL{{.label = "MAEPROBL", .prefix = "MPB", .display = "MaeProbl"}};
namespace MPB {
db::Long CODIDPROBL{MAEPROBL, "CODIDPROBL", "@n-14"};
db::String DESCRIPCION{MAEPROBL, "DESCRIPCION", 50, "@s50"};
db::Key PORCODINTERNO{MAEPROBL, "PORCODINTERNO", "MPB:PorCodInterno", {CODIDPROBL}, db::Primary | db::AutoNumber};
db::Key PORDESCPROBL{MAEPROBL, "PORDESCPROBL", "Por descripcion", {DESCRIPCION}, db::Duplicates};
}
namespace Access { db::FileManager& MAEPROBL = ::MAEPROBL.access(); }
namespace Relate { db::RelationManager& MAEPROBL = ::MAEPROBL.relate(); }

// Ties works to incidents, many to many. If work 7 deals with incidents 3 and 4, and work 9 with
// incident 3 again, the records are (7, 3), (7, 4) and (9, 3): PORTRABAJO finds two for work 7,
// and PORPROBLEMA finds two for incident 3.
db::Table RELTRPRB{{.label = "RELTRPRB", .prefix = "RTP", .display = "RelTrPrb"}};
namespace RTP {
db::Long NROREGTRA{RELTRPRB, "NROREGTRA"};
db::Long NROIDREPR{RELTRPRB, "NROIDREPR"};
db::String SOLUCIONO{RELTRPRB, "SOLUCIONO", 1};
db::Key PORTRABAJO{RELTRPRB, "PORTRABAJO", "RTP:PorTrabajo", {NROREGTRA}, db::Duplicates};
db::Key PORPROBLEMA{RELTRPRB, "PORPROBLEMA", "Por problema", {NROIDREPR}, db::Duplicates};
// Finds the record of a given pair directly. As duplicates are allowed, the key does not refuse a
// second record for the same pair; code that wants one per pair has to look here before adding.
db::Key PORTRABYPROB{RELTRPRB, "PORTRABYPROB", "Por trabajo y problema", {NROREGTRA, NROIDREPR}, db::Duplicates};
}
namespace Access { db::FileManager& RELTRPRB = ::RELTRPRB.access(); }
namespace Relate { db::RelationManager& RELTRPRB = ::RELTRPRB.relate(); }

db::Table GASTOS{{.label = "GASTOS", .prefix = "GSA", .display = "Gastos"}};
namespace GSA {
db::Long NROINTGASTO{GASTOS, "NROINTGASTO"};
db::Long TIPOGASTO{GASTOS, "TIPOGASTO", "@n-14"};
db::Date FECHA{GASTOS, "FECHA", "@d06"};
db::String DESCRIPCION{GASTOS, "DESCRIPCION", 50, "@s50"};
db::Decimal PRECIO{GASTOS, "PRECIO", 6, 2, "@n-15.2"};
db::Decimal PRECIOMO{GASTOS, "PRECIOMO", 6, 2};
db::Decimal PRECIOMAT{GASTOS, "PRECIOMAT", 6, 2};
// As in TRA, each kind of subject has its own field. An expense can also name a voyage, a crew
// member, a use of a secondary engine, a work or an obligation, and the keys below cover these as
// well.
db::Long CODIDENT{GASTOS, "CODIDENT"};
db::Long CODIDENTMOT{GASTOS, "CODIDENTMOT", "@n-14"};
db::Long CODIDENTSEC{GASTOS, "CODIDENTSEC", "@n-14"};
db::Long CODIDENTPAR{GASTOS, "CODIDENTPAR", "@n-14"};
db::Long CODIDENTPAT{GASTOS, "CODIDENTPAT", "@n-14"};
db::Long CODIDENTEQUIP{GASTOS, "CODIDENTEQUIP", "@n-14"};
db::Long CODIDENTACC{GASTOS, "CODIDENTACC", "@n-14"};
db::Long CODIDENTSECTO{GASTOS, "CODIDENTSECTO", "@n-14"};
db::Long CODIDENTVIAJE{GASTOS, "CODIDENTVIAJE", "@n-14"};
db::Long CODIDENTTRIPU{GASTOS, "CODIDENTTRIPU", "@n-14"};
db::Long NROINTUSOSEC{GASTOS, "NROINTUSOSEC"};
db::Long NROREGTRA{GASTOS, "NROREGTRA"};
db::Long NROREGOBL{GASTOS, "NROREGOBL"};
db::Key PORNROINTGASTO{GASTOS, "PORNROINTGASTO", "Por nro interno de gasto",
            {NROINTGASTO}, db::Primary | db::AutoNumber};
db::Key PORCODTIPOGASTO{GASTOS, "PORCODTIPOGASTO", "Por codigo tipo de gasto", {TIPOGASTO}, db::Duplicates};
// Begins like PORCODTIPOGASTO but adds the date. Use this one where a type's expenses must come in
// date order; the shorter key promises no order within a type.
db::Key PORTIPOGASTO{GASTOS, "PORTIPOGASTO", "GSA:PorTipoGasto", {TIPOGASTO, FECHA}, db::Duplicates};
db::Key PORFECHA{GASTOS, "PORFECHA", "GSA:PorFecha", {FECHA, DESCRIPCION}, db::Duplicates};
// The keys from here to PORSECTORYFECHA put the date before the type, which suits a chronological
// listing of one subject.
db::Key PORBARCOYFECHA{GASTOS, "PORBARCOYFECHA", "GSA:PorBarcoyFecha", {CODIDENT, FECHA, TIPOGASTO}, db::Duplicates};
db::Key PORMOTORYFECHA{GASTOS, "PORMOTORYFECHA", "GSA:PorMotoryFecha", {CODIDENTMOT, FECHA, TIPOGASTO}, db::Duplicates};
db::Key PORMOTSECUNYFECHA{GASTOS, "PORMOTSECUNYFECHA", "GSA:PorMotSecunyFecha",
            {CODIDENTSEC, FECHA, TIPOGASTO}, db::Duplicates};
db::Key PORACCESORIOYFECHA{GASTOS, "PORACCESORIOYFECHA", "GSA:PorAccesorioyFecha",
            {CODIDENTACC, FECHA, TIPOGASTO}, db::Duplicates};
db::Key PORPATAYFECHA{GASTOS, "PORPATAYFECHA", "GSA:PorPatayFecha", {CODIDENTPAT, FECHA, TIPOGASTO}, db::Duplicates};
db::Key POREQUIPYFECHA{GASTOS, "POREQUIPYFECHA", "GSA:PorEquipyFecha",
            {CODIDENTEQUIP, FECHA, TIPOGASTO}, db::Duplicates};
db::Key PORPARTEYFECHA{GASTOS, "PORPARTEYFECHA", "GSA:PorParteyFecha", {CODIDENTPAR, FECHA, TIPOGASTO}, db::Duplicates};
db::Key PORSECTORYFECHA{GASTOS, "PORSECTORYFECHA", "GSA:PorSectoryFecha",
            {CODIDENTSECTO, FECHA, TIPOGASTO}, db::Duplicates};
// The keys from here to PORSECTOYGASTO swap date and type, so that a subject's expenses of one
// type lie together and can be totalled in a single pass. Say a boat has type 5 on day 100, type 2
// on day 101 and type 5 on day 102: PORBARCOYFECHA gives the days 100, 101, 102, while this key
// gives 101, 100, 102. A total that breaks on the type would split type 5 in two under the date
// order.
db::Key PORBARCOYGASTO{GASTOS, "PORBARCOYGASTO", "GSA:PorBarcoyGasto", {CODIDENT, TIPOGASTO, FECHA}, db::Duplicates};
db::Key PORMOTORYGASTO{GASTOS, "PORMOTORYGASTO", "GSA:PorMotoryGasto", {CODIDENTMOT, TIPOGASTO, FECHA}, db::Duplicates};
db::Key PORMOTSECYGASTO{GASTOS, "PORMOTSECYGASTO", "GSA:PorMotSecyGasto",
            {CODIDENTSEC, TIPOGASTO, FECHA}, db::Duplicates};
db::Key PORPARTEYGASTO{GASTOS, "PORPARTEYGASTO", "GSA:PorParteyGasto", {CODIDENTPAR, TIPOGASTO, FECHA}, db::Duplicates};
db::Key PORPATAYGASTO{GASTOS, "PORPATAYGASTO", "GSA:PorPatayGasto", {CODIDENTPAT, TIPOGASTO, FECHA}, db::Duplicates};
db::Key POREQUYGASTO{GASTOS, "POREQUYGASTO", "GSA:PorEquyGasto", {CODIDENTEQUIP, TIPOGASTO, FECHA}, db::Duplicates};
db::Key PORACCYGASTO{GASTOS, "PORACCYGASTO", "GSA:PorAccyGasto", {CODIDENTACC, TIPOGASTO, FECHA}, db::Duplicates};
db::Key PORSECTOYGASTO{GASTOS, "PORSECTOYGASTO", "GSA:PorSectoyGasto",
            {CODIDENTSECTO, TIPOGASTO, FECHA}, db::Duplicates};
db::Key PORVIAJEYFECHA{GASTOS, "PORVIAJEYFECHA", "GSA:PorViajeyFecha", {CODIDENTVIAJE, FECHA}, db::Duplicates};
db::Key PORVIAJEYGASTO{GASTOS, "PORVIAJEYGASTO", "GSA:PorViajeyGasto", {CODIDENTVIAJE, TIPOGASTO}, db::Duplicates};
db::Key PORTRIPULANTE{GASTOS, "PORTRIPULANTE", "GSA:PorTripulante", {CODIDENTTRIPU, FECHA}, db::Duplicates};
// Groups a voyage's expenses by crew member and then by type. There is no date in it, so the order
// of the days within a group is open.
db::Key PORVIAJEYTRIPU{GASTOS, "PORVIAJEYTRIPU", "GSA:PorViajeyTripu",
            {CODIDENTVIAJE, CODIDENTTRIPU, TIPOGASTO}, db::Duplicates};
db::Key PORUSOMOTSECYFECHA{GASTOS, "PORUSOMOTSECYFECHA", "Por uso motor sec y fecha",
            {NROINTUSOSEC, FECHA}, db::Duplicates};
db::Key PORTRABAJO{GASTOS, "PORTRABAJO", "Por trabajo", {NROREGTRA}, db::Duplicates};
// The expenses booked against one obligation, in date order.
db::Key POROBLIGACIONES{GASTOS, "POROBLIGACIONES", "Por obligaciones", {NROREGOBL, FECHA}, db::Duplicates};
}
namespace Access { db::FileManager& GASTOS = ::GASTOS.access(); }
namespace Relate { db::RelationManager& GASTOS = ::GASTOS.relate(); }

db::Table OBLIGACI{{.label = "OBLIGACI", .prefix = "OBL", .display = "Obligaci"}};
namespace OBL {
db::Long NROREGOBL{OBLIGACI, "NROREGOBL"};
db::UShort TIPO{OBLIGACI, "TIPO", "@n4"};
db::Date FECHA{OBLIGACI, "FECHA", "@d06b"};
db::Decimal PRECIO{OBLIGACI, "PRECIO", 8, 2, "@n-21.2b"};
db::String ESTADO{OBLIGACI, "ESTADO", 1};
// Stored, not calculated from PRECIO by this definition: code that changes the price or books an
// expense against the obligation has to keep this value in step.
db::Decimal SALDO{OBLIGACI, "SALDO", 8, 2, "@n-21.2b"};
db::Long CODIDENT{OBLIGACI, "CODIDENT"};
db::Memo OBSERVACION{OBLIGACI, "OBSERVACION", 255};
db::Key PORNROINTERNO{OBLIGACI, "PORNROINTERNO", "Por nro interno", {NROREGOBL}, db::Primary | db::AutoNumber};
db::Key PORTIPO{OBLIGACI, "PORTIPO", "Por tipo", {TIPO}, db::Duplicates};
db::Key PORFECHA{OBLIGACI, "PORFECHA", "OBL:PorFecha", {FECHA}, db::Duplicates};
// Sorts by state and then by date. KeepsEmpty holds on to the records that have neither.
db::Key PORESTADO{OBLIGACI, "PORESTADO", "Por estado", {ESTADO, FECHA}, db::Duplicates | db::KeepsEmpty};
db::Key PORBARCO{OBLIGACI, "PORBARCO", "OBL:PorBarco", {CODIDENT, FECHA}, db::Duplicates};
}
namespace Access { db::FileManager& OBLIGACI = ::OBLIGACI.access(); }
namespace Relate { db::RelationManager& OBLIGACI = ::OBLIGACI.relate(); }

db::Table STOCK{{.label = "STOCK", .prefix = "STK", .display = "Stock"}};
namespace STK {
db::Long NROINTSTOCK{STOCK, "NROINTSTOCK"};
// An unsigned short, while GSA::TIPOGASTO is a Long. A number above 65535 or below zero fits there
// but not here.
db::UShort TIPOGASTO{STOCK, "TIPOGASTO", "@n4"};
db::String DESCRIPCION{STOCK, "DESCRIPCION", 50, "@s50"};
db::Long CODIDENT{STOCK, "CODIDENT"};
db::Long CODIDENTPAR{STOCK, "CODIDENTPAR", "@n-14"};
db::Long CODIDENTSECTO{STOCK, "CODIDENTSECTO", "@n-14"};
// Two decimals, so part quantities such as 2.50 can be kept. The picture has no place for a minus
// sign, unlike those of the meter readings.
db::Decimal CANTIDAD{STOCK, "CANTIDAD", 4, 2, "@n10.2"};
db::Key PORNROINTSTK{STOCK, "PORNROINTSTK", "Por nro interno stock", {NROINTSTOCK}, db::Primary | db::AutoNumber};
db::Key PORBARCO{STOCK, "PORBARCO", "STK:PorBarco", {CODIDENT, DESCRIPCION}, db::Duplicates};
db::Key PORTIPOGASTO{STOCK, "PORTIPOGASTO", "STK:PorTipoGasto", {TIPOGASTO}, db::Duplicates};
db::Key PORDESCRIPCION{STOCK, "PORDESCRIPCION", "STK:PorDescripcion", {DESCRIPCION}, db::Duplicates};
db::Key PORSECTOYGASTO{STOCK, "PORSECTOYGASTO", "STK:PorSectoyGasto", {CODIDENTSECTO, TIPOGASTO}, db::Duplicates};
// PORBARCO starts with the same field and then sorts by description. This key stops at the boat,
// so it suits finding a boat's items but not showing them in alphabetical order.
db::Key PORBARCOSOLO{STOCK, "PORBARCOSOLO", "STK:PorBarcoSolo", {CODIDENT}, db::Duplicates};
// the items of a part: a part kept in the inventory cannot go
db::Key PORPARTE{STOCK, "PORPARTE", "STK:PorParte", {CODIDENTPAR}, db::Duplicates};
}
namespace Access { db::FileManager& STOCK = ::STOCK.access(); }
namespace Relate { db::RelationManager& STOCK = ::STOCK.relate(); }

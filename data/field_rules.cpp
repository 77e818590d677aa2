#include "dictionary.h"

#include "platform/db/field_rule.h"
#include "platform/db/logbook_account.h"

namespace {

// The value rules every insert and change through an access object holds to. The
// texts are what the messages show, exactly. The aliases carry no rules: a record
// written through an alias is not held to them.
struct FieldRules {
    FieldRules()
    {
        db::declareOneOf(BAR::ESTADOCPRA, "Estado de la embarcación al momento de compra", {"N", "U"},
                         "'Nuevo','Usado'");
        db::declareOneOf(BAR::TIPOMOTOR, "Tipo de Propulsion", {"I", "P", "F", "V"},
                         "'Interno','Interno con pata','Fuera de Borda','Vela'");

        db::declareOneOf(MOT::TIPOCOMB, "Tipo de combustible que usa", {"N", "D", "E", "G"},
                         "'Nafta','Diesel','Electrico','Gas'");
        db::declareOneOf(MOT::TIPOMOTOR, "Tipo de Propulsion", {"I", "P", "F"},
                         "'Interno','Interno con pata','Fuera de Borda'");

        db::declareOneOf(MTS::TIPOCOMB, "Tipo de combustible que usa", {"N", "D", "E", "G"},
                         "'Nafta','Diesel','Electrico','Gas'");

        db::declareOneOf(LUG::TIPOLUGAR, "LUG:TipoLugar", {"C", "P", "I", "E", "Y", "Q", "X", "B", "O", "R"},
                         "'Club','Puerto','Isla','Embarcadero','Playa','Pesquero','Peligro','Banco',"
                         "'Otros','Punto Relevado'");
        db::declareBetween(LUG::LONGGR, "LUG:LongGr", db::Dec(0), db::Dec(360), "0 .. 360");
        db::declareBetween(LUG::LONGMIN, "LUG:LongMin", db::Dec(0), db::Dec(99), "0 .. 99");
        db::declareBetween(LUG::LONGSEG, "LUG:LongSeg", db::Dec(0), db::Dec(999), "0 .. 999");
        db::declareOneOf(LUG::LONGLETRA, "LUG:LongLetra", {"O", "E"}, "'Oeste','Este'");
        db::declareBetween(LUG::LATGR, "LUG:LatGr", db::Dec(0), db::Dec(360), "0 .. 360");
        db::declareBetween(LUG::LATMIN, "LUG:LatMin", db::Dec(0), db::Dec(99), "0 .. 99");
        db::declareBetween(LUG::LATSEG, "LUG:LatSeg", db::Dec(0), db::Dec(999), "0 .. 999");
        db::declareOneOf(LUG::LATLETRA, "LUG:LatLetra", {"N", "S"}, "'Norte','Sur'");
        db::declareOneOf(LUG::PUNTAJE, "LUG:Puntaje", {"0", "1", "2", "3", "4", "5"},
                         "'s/d','Malo','Regular','Normal','Agradable','Muy agradable'");

        db::declareOneOf(RIO::TIPO, "RIO:Tipo", {"R", "L", "l", "M", "A"}, "'Rio','Lago','Laguna','Mar','Arroyo'");

        db::declareOneOf(BIB::TIPOREG, "Tipo de registro", {"T", "V", "I", "A", "O"},
                         "'Texto','Video','Imagen','Audio','Otros'");

        db::declareBetween(DRT::LONGGR, "DRT:LongGr", db::Dec(0), db::Dec(360), "0 .. 360");
        db::declareBetween(DRT::LONGMIN, "DRT:LongMin", db::Dec(0), db::Dec(99), "0 .. 99");
        db::declareBetween(DRT::LONGSEG, "DRT:LongSeg", db::Dec(0), db::Dec(999), "0 .. 999");
        db::declareOneOf(DRT::LONGLETRA, "DRT:LongLetra", {"O", "E"}, "'Oeste','Este'");
        db::declareBetween(DRT::LATGR, "DRT:LatGr", db::Dec(0), db::Dec(360), "0 .. 360");
        db::declareBetween(DRT::LATMIN, "DRT:LatMin", db::Dec(0), db::Dec(99), "0 .. 99");
        db::declareBetween(DRT::LATSEG, "DRT:LatSeg", db::Dec(0), db::Dec(999), "0 .. 999");
        db::declareOneOf(DRT::LATLETRA, "DRT:LatLetra", {"N", "S"}, "'Norte','Sur'");

        db::declareBetween(TDD::LONGGR, "TDD:LongGr", db::Dec(0), db::Dec(360), "0 .. 360");
        db::declareBetween(TDD::LONGMIN, "TDD:LongMin", db::Dec(0), db::Dec(99), "0 .. 99");
        db::declareBetween(TDD::LONGSEG, "TDD:LongSeg", db::Dec(0), db::Dec(999), "0 .. 999");
        db::declareOneOf(TDD::LONGLETRA, "TDD:LongLetra", {"O", "E"}, "'Oeste','Este'");
        db::declareBetween(TDD::LATGR, "TDD:LatGr", db::Dec(0), db::Dec(360), "0 .. 360");
        db::declareBetween(TDD::LATMIN, "TDD:LatMin", db::Dec(0), db::Dec(99), "0 .. 99");
        db::declareBetween(TDD::LATSEG, "TDD:LatSeg", db::Dec(0), db::Dec(999), "0 .. 999");
        db::declareOneOf(TDD::LATLETRA, "TDD:LatLetra", {"N", "S"}, "'Norte','Sur'");

        db::declareBetween(VDD::LONGGR, "VDD:LongGr", db::Dec(0), db::Dec(360), "0 .. 360");
        db::declareBetween(VDD::LONGMIN, "VDD:LongMin", db::Dec(0), db::Dec(99), "0 .. 99");
        db::declareBetween(VDD::LONGSEG, "VDD:LongSeg", db::Dec(0), db::Dec(999), "0 .. 999");
        db::declareOneOf(VDD::LONGLETRA, "VDD:LongLetra", {"O", "E"}, "'Oeste','Este'");
        db::declareBetween(VDD::LATGR, "VDD:LatGr", db::Dec(0), db::Dec(360), "0 .. 360");
        db::declareBetween(VDD::LATMIN, "VDD:LatMin", db::Dec(0), db::Dec(99), "0 .. 99");
        db::declareBetween(VDD::LATSEG, "VDD:LatSeg", db::Dec(0), db::Dec(999), "0 .. 999");
        db::declareOneOf(VDD::LATLETRA, "VDD:LatLetra", {"N", "S"}, "'Norte','Sur'");

        db::declareOneOf(TRI::SEXO, "TRI:Sexo", {"F", "M"}, "'Femenino','Masculino'");

        db::declareOneOf(PAS::PUNTAJE, "PAS:Puntaje", {"0", "1", "2", "3", "4", "5"},
                         "'s/d','Malo','Regular','Bueno','Muy bueno','Excelente'");

        db::declareOneOf(VMP::PUNTAJE, "VMP:Puntaje", {"0", "1", "2", "3", "4", "5"},
                         "'s/d','Malo','Regular','Bueno','Muy bueno','Excelente'");

        db::declareOneOf(TRA::PUNTAJE, "TRA:Puntaje", {"0", "1", "2", "3", "4", "5"},
                         "'s/d','Malo','Regular','Bueno','Muy Bueno','Excelente'");

        db::declareOneOf(ASO::CLAOBJ, "Clase de objeto", {"T", "I", "V"}, "'Texto','Imagen','Video'");

        // A boat's own records name a boat that is there: that rule goes with their
        // relations from the boat (relations.cpp).

        // Every expense written (a payment of an obligation among them) is of a
        // concept that is there, or of none: a listing by concept names them all.
        db::declareInTable(GSA::TIPOGASTO, "Tipo de gasto", CEN::PORTIPO, "Conceptos", true);

        // The fields named above by their label alone, in the words of the windows
        // that show them, for a message where no window does.
        db::declareWords(LUG::TIPOLUGAR, "Tipo de Lugar");
        db::declareWords(LUG::PUNTAJE, "Calificación del lugar");
        db::declareWords(RIO::TIPO, "Tipo de curso de agua");
        db::declareWords(TRI::SEXO, "Sexo");
        db::declareWords(PAS::PUNTAJE, "Desempeño");
        db::declareWords(VMP::PUNTAJE, "Desempeño");
        db::declareWords(TRA::PUNTAJE, "Calificación del trabajo realizado");
        // The settings a restore replaces, as the question before it names them.
        db::declareWords(INI::NROINTERNO, "Embarcación por defecto");
        db::declareWords(INI::NOMBRE, "Embarcación por defecto");
        db::declareWords(INI::PROPIETARIO, "Propietario");
        db::declareWords(INI::PROGIMAGEN, "Programa para ver imágenes");
        db::declareWords(INI::UNIDLONG, "Unidad de longitud");
        db::declareWords(INI::UNIPROFUND, "Unidad de profundidad");
        db::declareWords(INI::UNIDISTAN, "Unidad de distancia");
        db::declareWords(INI::UNIVELOC, "Unidad de velocidad");
        db::declareWords(INI::PROGVIDEO, "Programa para ver videos");
        db::declareWords(INI::PROGTEXTOS, "Programa para ver textos");
        db::declareWords(INI::UNITEMP, "Unidad de temperatura");
        db::declareWords(INI::UNIPRE, "Unidad de presión");
        db::declareWords(INI::UNIVOL, "Unidad de volumen");
        db::declareWords(INI::VERTARPRG, "Aviso de tareas atrasadas al iniciar");
        db::declareWords(INI::IDIOMA, "Idioma");
        const auto position = [](db::Field& longDegrees, db::Field& longMinutes, db::Field& longSeconds,
                                 db::Field& longLetter, db::Field& latDegrees, db::Field& latMinutes,
                                 db::Field& latSeconds, db::Field& latLetter) {
            db::declareWords(longDegrees, "Longitud (grados)");
            db::declareWords(longMinutes, "Longitud (minutos)");
            db::declareWords(longSeconds, "Longitud (segundos)");
            db::declareWords(longLetter, "Longitud (Oeste o Este)");
            db::declareWords(latDegrees, "Latitud (grados)");
            db::declareWords(latMinutes, "Latitud (minutos)");
            db::declareWords(latSeconds, "Latitud (segundos)");
            db::declareWords(latLetter, "Latitud (Norte o Sur)");
        };
        position(LUG::LONGGR, LUG::LONGMIN, LUG::LONGSEG, LUG::LONGLETRA, LUG::LATGR, LUG::LATMIN, LUG::LATSEG,
                 LUG::LATLETRA);
        position(DRT::LONGGR, DRT::LONGMIN, DRT::LONGSEG, DRT::LONGLETRA, DRT::LATGR, DRT::LATMIN, DRT::LATSEG,
                 DRT::LATLETRA);
        position(TDD::LONGGR, TDD::LONGMIN, TDD::LONGSEG, TDD::LONGLETRA, TDD::LATGR, TDD::LATMIN, TDD::LATSEG,
                 TDD::LATLETRA);
        position(VDD::LONGGR, VDD::LONGMIN, VDD::LONGSEG, VDD::LONGLETRA, VDD::LATGR, VDD::LATMIN, VDD::LATSEG,
                 VDD::LATLETRA);
    }
};

const FieldRules fieldRules;

// The overdue mark of a plan row is the start's own judgement of the day, written
// by every start that runs the scan: a PC opened later than the copy was made marks
// rows overdue that nobody changed. A copy about to replace the data does not count
// it as a change of this PC.
[[maybe_unused]] const bool overdueMarkIsNoChange = db::writtenByItself(PRO::ESTADO, {QStringLiteral("X")});

} // namespace

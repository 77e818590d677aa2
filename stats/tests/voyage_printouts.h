#pragma once

// Every voyage printout, as the listings window, the voyage summaries window and a
// voyage's own window ask for it: for the voyages chosen, for a period, for the
// voyage in the buffer. With the texts that head something in each (a section's
// or table's heading, a place's box, a title) and those that close (a totals
// block), as its layout names them.
#include <QStringList>

namespace printouts {

enum class Asked { Chosen, Period, OneVoyage };

struct Printout {
    const char* procedure;
    Asked asked;
    QStringList heads;
    QStringList closes;
    bool placeBoxes = false;   // its entries stand under places' boxes ("Lugar:")
};

inline const QStringList logbookHeads{"Nómina de la Tripulación",     "Apellido y Nombre", "Notas y mediciones registradas",
                                      "Tipo de lugar:",               "Ubicado en",        "Partida:",
                                      "Destino:",                     "Reseña de la travesía:"};
inline const QStringList chosenLogbookHeads{"Nómina de la Tripulación",
                                            "Apellido y Nombre",
                                            "Singladuras",
                                            "Datos del embarque",
                                            "Notas y mediciones registradas",
                                            "Mediciones registradas",
                                            "Lugar:",
                                            "Tipo de lugar:",
                                            "Ubicado en",
                                            "Nro. de Rol:",
                                            "Notas registradas al momento del embarque"};
inline const QStringList consumptionHeads{"Travesía:", "Nómina de la Tripulación", "Singladuras", "Datos del embarque",
                                          "Notas registradas al momento del embarque"};
inline const QStringList crewListHeads{"Tripulación y acompañantes", "Singladuras", "Responsable de la embarcación"};
inline const QStringList summaryCloses{"Total de travesías:", "Tripulación promedio:"};

inline const Printout kPrintouts[] = {
    {"ListTravSeldeBitacoraCompleta", Asked::Chosen, chosenLogbookHeads, {"Totales:"}, true},
    {"ListTravSeldeBitacoraMediPer", Asked::Chosen, chosenLogbookHeads, {"Totales:"}, true},
    {"ListTravSeldeEstadTravC", Asked::Chosen, consumptionHeads, {"Totales del período:"}},
    {"ListTravSeldePlanilladeRolTravesiaC", Asked::Chosen, crewListHeads, {"Totales de la travesía:"}},
    {"ListTravSeldeResumenTravesias", Asked::Chosen, {}, summaryCloses},
    {"ListTravSeldeResumenTravesiasDeta", Asked::Chosen, {}, summaryCloses},
    {"ListTravSeldeResumenComparativoAnual", Asked::Chosen, {}, {}},
    {"ImprimirBitacoraNuevaC", Asked::Period, logbookHeads, {"Resumen de la travesía"}},
    {"ImprimirEstadTravC", Asked::Period, consumptionHeads, {"Totales del período:"}},
    {"ImprimirPlanilladeRolTravesiaC", Asked::Period, crewListHeads, {"Totales de la travesía:"}},
    {"ImprimirResumenTravesias", Asked::Period, {}, summaryCloses},
    {"ImprimirResumenTravesiasDeta", Asked::Period, {}, summaryCloses},
    {"ResumenComparativoAnual", Asked::Period, {}, {}},
    {"ImprimirBitacoraNueva", Asked::OneVoyage, logbookHeads, {"Resumen de la travesía"}},
    {"ImprimirEstadTrav", Asked::OneVoyage, consumptionHeads, {"Totales:", "Total:", "Por tripulante:"}},
    {"ImprimirPlanilladeRolTravesia", Asked::OneVoyage, crewListHeads, {"Totales de la travesía:"}},
    {"ImprimirDerroteroViaje", Asked::OneVoyage, {}, {}},
};

} // namespace printouts

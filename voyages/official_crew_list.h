#pragma once

#include "voyage_records.h"

#include <QList>
#include <QString>
#include <optional>

namespace voyages {

// One person on the official crew list, as printed.
struct CrewListLine {
    QString name;
    QString position;
    QString nationality;
    QString document;
    QString address;
    int age = 0;   // 0: no birth date
};

// What the official crew list of a leg prints, every value already in its printed
// form: the leg's departure at its head, the voyage's boat and its particulars, the
// equipment the voyage declares, the leg's embarkation, destination, expected
// return and itineraries, and the crew on board in hierarchy order.
struct OfficialCrewList {
    QString date, time, rolNumber;   // the leg's departure (departureOf)
    bool departed = false;           // else the date and time are the ones planned
    QString boatName, registration, moorings, owner, boatType, material, colours, flag;
    QString length, beam, depth, draught, tonnage;
    QString vhf, gps, radar, safetyCertificate, certificateExpiry;
    QString embarkation, destination, returnDate, returnTime, outward, homeward;
    QList<CrewListLine> crew;
};

// The official crew list of a leg, with the crew on board at a moment (the leg's
// departure unless told): read into the list, the record buffers and reading
// positions kept as they were. False when the voyage has no such leg. The form
// handed to the authority is the leg's, wherever it is printed from: its head
// carries the leg's departure date and time, never the voyage's start; once the
// leg has departed its real departure, before that the moment planned.
bool composeOfficialCrewList(const LegKey& leg, std::optional<Moment> crewAt, OfficialCrewList& list);

// The particulars of a boat every crew list prints (name, registration, moorings,
// owner, type, material, colours, flag, measures), into the list; nothing for a
// boat gone. The buffers are kept.
void readBoatParticulars(qint32 boat, OfficialCrewList& list);

// What a crew list says of the equipment on board: the voyage's own VHF, GPS and
// radar ticks (taken from its boat as the voyage is made, then kept by its rol
// data), "SI" when ticked, else "NO".
QString equipmentMark(const QString& voyageTick);
// The return a crew list expects: the voyage's estimate of its return when one was
// entered (its date not 0), else the arrival it is given.
Moment expectedReturn(const Moment& estimate, const Moment& arrival);

// The line of the person in the TRIPULANTES buffer (blank for none), with a
// position, aged on the voyage's date: document, address and age by the rules below.
CrewListLine crewListLineOfPerson(const QString& position, qint32 voyageDate);

// A person's address as a crew list prints it: the street, the town and the
// province, each clipped, between " - "; a part left blank is left out with its
// dash, so that a person without an address prints nothing.
QString addressOf(const QString& street, const QString& town, const QString& province);
// "DU:" and the identity number, else "PAS:" and the passport, else blank.
QString identityDocument(qint64 identityNumber, const QString& passport);
// Whole years from a birth date to a day (0 without a birth date).
int ageOn(qint32 birth, qint32 day);

// How a caller prints the official crew list of a leg: the procedure under whose
// name its preview keeps its place, the moment of the crew on board (the leg's
// departure unless told) and the moment printed at the head of the form (the
// leg's departure unless told: a planned voyage starting prints the moment its
// window opened).
struct CrewListPrint {
    QString procedure = QStringLiteral("ImprimirPlanilladeRolOficial");
    std::optional<Moment> crewAt;
    std::optional<Moment> headAt;
};

// Prints the official crew list of a leg to the print preview, with the progress
// window while it reads. Message 22 and no preview when the voyage has no such leg.
// The answer is the report's (1 ran to the end, 2 cancelled or nothing printed).
int printOfficialCrewList(const LegKey& leg, const CrewListPrint& how);
int printOfficialCrewList(const LegKey& leg, std::optional<Moment> crewAt = std::nullopt);

// "Rol oficial" of a window of legs: the leg in the VIAJESTRA buffer is named in
// the library's three variables for ImprimirPlanilladeRolOficial, which is called;
// the buffer names the leg again afterwards.
void callOfficialCrewListOfLeg();

} // namespace voyages

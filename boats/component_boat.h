#pragma once

#include <QtGlobal>

// The boat a component of the register belongs to, read from the component's own
// records (never from the current boat, which need not be the component's). Each
// answers 0 when it cannot tell, and keeps the record buffers and reading
// positions of the tables it reads.
namespace boats {

qint32 boatOfEngine(qint32 engine);
qint32 boatOfLeg(qint32 leg);                        // its engine's boat
qint32 boatOfSecondaryEngine(qint32 engine);
qint32 boatOfAccessory(qint32 accessory);
// The part in the PARTES buffer: the boat of the engine, leg or secondary engine
// it is a part of.
qint32 boatOfPart();

// The new row in the PROGMANT buffer: the boat of the component it belongs to,
// taken from the ids the row carries (a part's row carries its part's engine, leg
// or secondary engine; a leg's row its leg and the leg's engine), or from the part
// as stored; the current boat for the row of a part without any owner, and for a
// row whose component cannot be read (a CurrentBoatRecord). A stored row keeps the
// boat it names.
qint32 boatOfPlanRow();

} // namespace boats

#pragma once

#include <QString>
#include <QtGlobal>

// How an item of the on-board inventory names the part of the register it is a
// spare of: in the list, on the item's form and in the printed listings. Plain
// functions, so that the three say the same of a part and can be tested alone.
namespace plan {

// The part a stowed item is a spare of, as its texts show it.
struct SparePart {
    bool found = false;   // the item names a part the register holds
    QString type;         // the part type's description; blank when the type is gone
    QString brand;
    QString model;
    QString serial;
};

// The part whose record is in the PARTES buffer, with its type read keeping the
// TIPOSPAR buffer and position: what a pick list of parts leaves behind.
SparePart sparePartInBuffer();
// The part of the joined PARTES and TIPOSPAR buffers as a view loaded them (a
// buffer left clear: no such part, or no such type).
SparePart sparePartOfJoin();

// The list's "Pieza/Parte asociada": "<type> Marca: <brand> Modelo: <model> Serie:
// <serial>", each clipped, cut at 80; blank for an item without a part.
QString partInList(const SparePart& part);
// The form's description beside the part's button: "<type> Marca <brand> Modelo:
// <model> N/S: <serial>", never cut, so that the serial number shows whole.
QString partInForm(const SparePart& part);
// The listings' part line: "Repuesto de " and the list's text, cut at 100; blank for
// an item without a part (no line prints).
QString partInListing(const SparePart& part);

} // namespace plan

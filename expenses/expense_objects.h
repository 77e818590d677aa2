#pragma once

#include "works/work_rules.h"

#include <QString>
#include <QStringList>

// What an expense is charged to: one object of the boat, in the same seven links a
// maintenance work has (an expense of a leg also names the leg's engine, one of a
// part the part's own owners), read from and put into the expense's record buffer.
namespace expenses {

using ExpenseObject = works::WorkObject;
using works::ObjectKind;

ExpenseObject objectOfExpense();   // from the GASTOS buffer
void putObjectOfExpense(const ExpenseObject& object);

// The links after the user chose an object in the entry form, the chosen record in
// its table's buffer as its pick list left it. A leg is charged to the engine whose
// legs were offered (the one in the MOTORES buffer); a part to its own engine, leg
// and secondary engine, and a part on a leg to that leg's engine, which then stands
// in the MOTORES buffer, so that the legs offered next are that engine's.
ExpenseObject objectAfterChoice(ObjectKind kind, qint32 id);

// Reads the objects an expense is charged to into their tables' buffers, each by
// its own id; a link of 0 leaves its buffer with the object it held. The expense
// list's object tabs list the expenses of the objects in these buffers.
void loadObjectsOfExpense();

// The lines the change form shows of what an expense is charged to: engine (or
// secondary engine), leg, part (or accessory), sector and equipment item; blank for
// what it is not charged to.
QStringList objectLinesOfExpense(const ExpenseObject& object);

} // namespace expenses

/*
 * Keeps the edited boat of each procedure context in one shared map, which an EditedBoat
 * overwrites when made and restores when destroyed.
 */
#include "edited_boat.h"

#include "data/globals.h"

#include <QHash>

namespace boats {
namespace {
QHash<sys::ContextId, qint32>& editedBoats()
{
    static QHash<sys::ContextId, qint32> boats;
    return boats;
}
} // namespace

EditedBoat::EditedBoat(sys::ContextId context, qint32 boatId)
    : context_(context), previous_(editedBoats().value(context))
{
    editedBoats().insert(context_, boatId);
}

EditedBoat::~EditedBoat()
{
    // With 9 nested inside 7, ending 9 puts 7 back and ending 7 removes the entry; the inner one
    // must end first.
    if (previous_)
        editedBoats().insert(context_, previous_);
    else
        editedBoats().remove(context_);
}

qint32 EditedBoat::id()
{
    return editedBoats().value(sys::currentContext());
}

qint32 boatOfPickLists()
{
    const qint32 edited = EditedBoat::id();
    return edited ? edited : qint32(GLO::NROINTERNO.get());
}

} // namespace boats

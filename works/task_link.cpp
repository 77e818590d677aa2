/*
 * Finds a task's id by its description, through the catalogue's key.
 */
#include "task_link.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

namespace works {

qint32 definedTaskNamed(const QString& description)
{
    if (description.trimmed().isEmpty())
        return 0;
    // Taken before the buffer is cleared, so that the caller's record can be put back.
    const db::KeptFile kept(Access::TAREAS);
    TAREAS.clear();
    TRM::DESCRIPCION = description;
    return Access::TAREAS.TryFetch(TRM::PORDESCRITAR) == sys::Benign ? qint32(TRM::CODIDENTTAM.get()) : 0;
}

} // namespace works

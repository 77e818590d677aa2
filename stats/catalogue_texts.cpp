#include "catalogue_texts.h"

#include "share_report.h"

#include "data/dictionary.h"
#include "platform/db/file_manager.h"

#include <functional>

namespace stats {
namespace {

template <class Id, class Value>
std::optional<Value> readBy(db::FileManager& access, Id& id, qint64 value, db::Key& key,
                            const std::function<Value()>& read)
{
    if (value == 0)
        return std::nullopt;
    const db::KeptFile kept(access);
    id.set(value);
    if (access.TryFetch(key) != sys::Benign)
        return std::nullopt;
    return read();
}

} // namespace

std::optional<QString> taskText(qint64 task)
{
    return readBy<db::Long, QString>(Access::TAREMANT, TAR::CODIDENTTAM, task, TAR::PORCODINTERNO,
                                     [] { return clippedText(TAR::DESCRIPCION.get()); });
}

std::optional<QString> maintenanceTypeText(qint64 type)
{
    return readBy<db::Long, QString>(Access::TIPOMANT, TPM::NROINTTIMAN, type, TPM::PORNROINTTIMAN,
                                     [] { return clippedText(TPM::DESCRIPCION.get()); });
}

std::optional<QString> conceptText(qint64 conceptType)
{
    return readBy<db::UShort, QString>(Access::CENTINFO, CEN::TIPO, conceptType, CEN::PORTIPO,
                                       [] { return clippedText(CEN::DESCRIPCION.get()); });
}

} // namespace stats

/*
 * Turns catalogue ids into the descriptions that reports show. The three lookups differ only in
 * the table, id field, key and description they hand to recordText, which does the reading.
 * conceptLabel adds a fallback text.
 */
#include "catalogue_texts.h"

#include "share_report.h"

#include "data/dictionary.h"
#include "platform/db/clipped.h"
#include "platform/db/file_manager.h"

namespace stats {

std::optional<QString> recordText(db::FileManager& access, db::IntegerField& id, qint64 value, db::Key& key,
                                  const std::function<QString()>& text)
{
    if (value == 0)
        return std::nullopt;
    // Lives until the return, so `text` reads the fetched record before the buffer is put back.
    const db::KeptFile kept(access);
    id.set(value);
    // Any result but Benign counts as no record, a failed read included.
    if (access.TryFetch(key) != sys::Benign)
        return std::nullopt;
    return text();
}

std::optional<QString> taskText(qint64 task)
{
    return recordText(Access::TAREMANT, TAR::CODIDENTTAM, task, TAR::PORCODINTERNO,
                      [] { return db::clipped(TAR::DESCRIPCION.get()); });
}

std::optional<QString> maintenanceTypeText(qint64 type)
{
    return recordText(Access::TIPOMANT, TPM::NROINTTIMAN, type, TPM::PORNROINTTIMAN,
                      [] { return db::clipped(TPM::DESCRIPCION.get()); });
}

std::optional<QString> conceptText(qint64 conceptType)
{
    return recordText(Access::CENTINFO, CEN::TIPO, conceptType, CEN::PORTIPO,
                      [] { return db::clipped(CEN::DESCRIPCION.get()); });
}

QString conceptLabel(qint64 conceptType)
{
    // An id 7 without a record gives "Concepto 7 (ya no existe)".
    return conceptText(conceptType).value_or(QStringLiteral("Concepto %1 (ya no existe)").arg(conceptType));
}

} // namespace stats

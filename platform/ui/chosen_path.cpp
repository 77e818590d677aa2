#include "chosen_path.h"

#include "platform/db/clipped.h"
#include "platform/db/field.h"
#include "platform/sys/kept_paths.h"
#include "platform/sys/message_port.h"

namespace ui {

bool takeChosenPath(db::TextField& field, const QString& chosen)
{
    // a file inside the data folder is named relative to it, to be found wherever
    // the data go
    const QString kept = sys::keptFileName(chosen);
    const QString path = field.type() == db::FieldType::String ? db::clipped(kept) : kept;
    if (path.size() > field.size()) {
        sys::notify(pathTooLong(path, field.size()), pathTooLongCaption());
        return false;
    }
    return field.set(path);
}

QString pathTooLong(const QString& path, int limit)
{
    return QStringLiteral("La ruta elegida tiene %1 caracteres y este campo guarda hasta %2:|%3|"
                          "No se tomó. Elija un archivo o una carpeta de ruta más corta.")
        .arg(path.size())
        .arg(limit)
        .arg(path);
}

QString pathTooLongCaption()
{
    return QStringLiteral("Ruta demasiado larga");
}

} // namespace ui

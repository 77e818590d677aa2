/*
 * Turns a system error number into a Spanish sentence for the user, with fixed wording for the
 * causes it lists and the text of strerror in parentheses for the rest.
 */
#include "disk_reason.h"

#include <cerrno>
#include <cstring>

namespace sys {

QString diskReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral("El disco está lleno");
#ifdef EDQUOT
    // Not every platform defines EDQUOT, so the case is compiled only where it exists.
    case EDQUOT:
        return QStringLiteral("Se acabó el espacio que el disco le permite usar");
#endif
    case EFBIG:
        return QStringLiteral("El archivo es más grande de lo que el disco admite");
    case EROFS:
        return QStringLiteral("El disco es de solo lectura");
    case EACCES:
    case EPERM:
        return QStringLiteral("No hay permiso para escribir el archivo");
    case EIO:
        return QStringLiteral("Falló la escritura en el disco");
    default:
        return QStringLiteral("Falló la escritura en el disco (%1)").arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

} // namespace sys

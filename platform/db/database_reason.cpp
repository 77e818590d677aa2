/*
 * Turns a SQLite result code into the Spanish sentence a user reads. databaseReason() asks
 * sentenceFor() first, which groups related codes under one sentence; an empty answer there means
 * no sentence exists, and the number is shown instead. diskCannotHoldTheData() wraps a reason
 * already worded into a longer message about the data folder's disk.
 */
#include "database_reason.h"

#include <QDir>

#include <sqlite3.h>

namespace db {
namespace {

// Our sentence for a result code; the extended codes share their primary code's.
QString sentenceFor(int resultCode)
{
    // An extended code keeps its primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR. Without the mask it would fall to the default.
    switch (resultCode & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("El archivo de datos está dañado o no es una base de datos");
    case SQLITE_CANTOPEN:
        return QStringLiteral("No se puede abrir el archivo de datos");
    case SQLITE_READONLY:
        return QStringLiteral("No se puede escribir en el archivo de datos");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("No hay permiso para usar el archivo de datos");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return QStringLiteral("Otro programa está usando los datos");
    case SQLITE_FULL:
        return QStringLiteral("El disco está lleno");
    case SQLITE_IOERR:
        return QStringLiteral("Falló la lectura o la escritura en el disco");
    case SQLITE_NOMEM:
        return QStringLiteral("No hay memoria suficiente");
    case SQLITE_TOOBIG:
    case SQLITE_NOLFS:
        return QStringLiteral("Los datos son demasiado grandes");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("Los datos no cumplen una regla de la base de datos");
    // These codes report no failure, so a caller that arrives with one has no cause to show.
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return QStringLiteral("La base de datos no informó la causa");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return QStringLiteral("La operación fue interrumpida");
    default:
        return {};
    }
}

} // namespace

QString databaseReason(int resultCode)
{
    // The fallback prints the code unmasked, so a technician still sees the extended part.
    const QString sentence = sentenceFor(resultCode);
    return sentence.isEmpty()
        ? QStringLiteral("La base de datos no pudo cumplir lo pedido (código %1)").arg(resultCode)
        : sentence;
}

QString diskCannotHoldTheData(const QString& folder, const QString& reason)
{
    return QStringLiteral("La carpeta de datos %1 está en un disco que no admite lo que la base de datos necesita "
                          "para trabajar en él (%2): la carpeta de datos no puede estar en ese disco. Copie la carpeta "
                          "a otro disco (uno interno, o una memoria USB con formato exFAT) y abra el programa con ella.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

} // namespace db

/*
 * Turns data version numbers into program versions and builds the Spanish notices shown when data
 * are upgraded, can only be read, or are too new; only the last is shown from here, the other
 * texts go back to the caller.
 */
#include "data_versions.h"

#include "command_line.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/message_port.h"

#include <QDir>

namespace shell {

QString programVersionOf(int dataVersion)
{
    // Data versions count from 1, the array from 0: version 3 gives index 2, "5.7". With five
    // entries, 0 or 6 gives an empty string, which would leave a gap in the notices below.
    return dataVersion >= 1 && dataVersion <= int(kProgramVersions.size())
        ? QString::fromLatin1(kProgramVersions[std::size_t(dataVersion - 1)])
        : QString();
}

QString upgradeNotice(int from)
{
    return QStringLiteral("Los datos eran de la versión %1 del programa y se actualizaron a la %2.|Las versiones "
                          "anteriores del programa no deben volver a abrir estos datos: los leerían mal.")
        .arg(programVersionOf(from), QString::fromLatin1(kVersion));
}

QString readOnlyEarlierNotice(int from)
{
    return QStringLiteral("Los datos son de la versión %1 del programa y no se pueden grabar: se leen como los leería "
                          "la versión %2, pero no se actualizan.|Para actualizarlos, permita grabar en la carpeta de "
                          "datos y vuelva a abrir el programa.")
        .arg(programVersionOf(from), QString::fromLatin1(kVersion));
}

QString aboutTheDatabase(const QString& path, const QString& problem)
{
    // Both texts go in with one arg call, so a "%2" within a folder's name stays as written. No
    // full stop is added: the sentence that takes this in, as in sayNewerData, brings its own.
    return QStringLiteral("La base de datos %1 %2").arg(QDir::toNativeSeparators(path), problem);
}

void sayNewerData(const QString& databasePath, const QString& problem)
{
    sys::notify(QStringLiteral("No se puede usar la carpeta de datos|%1|%2.|Use la versión del programa con que se "
                               "grabaron, o una más nueva: esta no los toca.")
                    .arg(QDir::toNativeSeparators(sys::dataFolder()), aboutTheDatabase(databasePath, problem)),
                QString::fromLatin1(kProgramCaption));
}

} // namespace shell

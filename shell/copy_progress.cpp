/*
 * Turns a step of a copy into the Spanish text a progress window shows and into a percentage. Both
 * results depend on nothing but the step passed in: the stage picks the wording, and the number,
 * count and byte totals decide whether a counted line follows. A step left at number 0 gets no
 * such line and no percentage.
 */
#include "copy_progress.h"

#include <QDir>

namespace shell {
namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

// "48 de 1024 MB", both in the unit of the whole.
QString partOf(qint64 part, qint64 whole)
{
    if (whole < kMegabyte)
        return QStringLiteral("%1 de %2 KB").arg((part + 1023) / 1024).arg((whole + 1023) / 1024);
    // The part rounds down and the whole rounds up, so 1.5 MB of 1.5 MB reads "1 de 2 MB".
    return QStringLiteral("%1 de %2 MB").arg(part / kMegabyte).arg((whole + kMegabyte - 1) / kMegabyte);
}

QString counted(const CopyStep& step)
{
    if (step.number <= 0 || step.count <= 0)
        return {};
    return QStringLiteral("\nArchivo %1 de %2 (%3)").arg(step.number).arg(step.count).arg(partOf(step.bytesBefore, step.bytes));
}

} // namespace

QString progressText(const CopyStep& step)
{
    const QString name = QDir::toNativeSeparators(step.name);
    switch (step.stage) {
    case CopyStage::Settings:
        return QStringLiteral("Copiando %1").arg(name);
    case CopyStage::Database:
        return step.bytes > 0 ? QStringLiteral("Copiando la base de datos %1 (%2 MB)")
                                    .arg(name)
                                    .arg((step.bytes + kMegabyte - 1) / kMegabyte)
                              : QStringLiteral("Copiando la base de datos %1").arg(name);
    case CopyStage::Checking:
        return QStringLiteral("Verificando la copia de la base de datos...");
    case CopyStage::Looking:
        return QStringLiteral("Buscando los archivos que nombran los registros...");
    case CopyStage::Files:
        return QStringLiteral("Copiando %1").arg(name) + counted(step);
    case CopyStage::Opening:
        return QStringLiteral("Abriendo los datos copiados...");
    case CopyStage::SafetyCopy:
        // The count belongs to the named branch alone, since + binds tighter than the conditional.
        return name.isEmpty() ? QStringLiteral("Guardando una copia de los datos de esta PC...")
                              : QStringLiteral("Guardando una copia de los datos de esta PC: %1").arg(name)
                + counted(step);
    case CopyStage::Placing:
        return QStringLiteral("Poniendo los archivos copiados en su lugar...");
    }
    return {};
}

int progressPercent(const CopyStep& step)
{
    if (step.number <= 0 || step.bytes <= 0)
        return -1;
    // The file under way is not in bytesBefore: on the third of three 100-byte files this gives
    // 200 * 100 / 300 = 66.
    return int(step.bytesBefore * 100 / step.bytes);
}

} // namespace shell

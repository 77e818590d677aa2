#include "carried_files.h"

#include "platform/sys/data_folder.h"
#include "platform/sys/disk_kinds.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/own_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <limits>

namespace shell {
namespace {

// Paths that a disk taking names in any letter case as one would take for one
// another (their folders too: "Fotos/a.jpg" is "fotos/A.JPG" there), in groups of
// two or more, each in the order given.
QList<QStringList> sameButForCase(const QStringList& paths)
{
    QHash<QString, QStringList> byFolded;
    QStringList order;
    for (const QString& path : paths) {
        const QString folded = path.toCaseFolded();
        if (!byFolded.contains(folded))
            order << folded;
        byFolded[folded] << path;
    }
    QList<QStringList> groups;
    for (const QString& folded : std::as_const(order))
        if (byFolded.value(folded).size() > 1)
            groups << byFolded.value(folded);
    return groups;
}

// Whether the file at `relative` in the backup's files (`there`) and in the data
// folder (`here`) hold the same: as long and changed at the very same moment (a
// copy keeps its source's), or else of the same bytes. A disk that keeps moments to
// the second or two cannot tell two files written within them apart, so only the
// bytes tell there. What a restore replaces, and what its question counts, is what
// is not.
bool heldAlike(const QString& files, const QString& data, const QString& relative, const CarriedFile& there,
               const CarriedFile& here)
{
    if (!there.plain || !here.plain || there.size != here.size)
        return false;
    return there.modified == here.modified
        || sys::sameContents(QDir(files).filePath(relative), QDir(data).filePath(relative));
}

// Whether a backup holds the file of the data folder as it is there: as long and
// changed at the same moment as finely as the coarser disk keeps moments (a copy
// keeps its source's); or, where the backup's disk shows its moments whole hours
// off (it keeps the time of the place), the file here unchanged since the backup's
// list took it and the backup's copy as the list took it, whole hours apart.
bool heldAsItIs(const CarriedFile& here, const CarriedFile& there, const CarriedList::Entry* listed)
{
    if (!here.plain || !there.plain || here.size != there.size)
        return false;
    if (sys::sameMoment(here.modified, there.modified))
        return true;
    return listed && listed->size == here.size && sys::sameMoment(listed->here, here.modified)
        && sys::sameMomentAnyZone(listed->there, there.modified);
}

// One file or several, in the backup's words or a restore's.
QString told(const QStringList& relatives, bool fromBackup, const char* oneBackup, const char* manyBackup,
             const char* oneRestore, const char* manyRestore)
{
    return fromBackup ? aboutFiles(relatives, QString::fromUtf8(oneRestore), QString::fromUtf8(manyRestore))
                      : aboutFiles(relatives, QString::fromUtf8(oneBackup), QString::fromUtf8(manyBackup));
}

} // namespace

bool FilesNotCarried::isEmpty() const
{
    return missing.isEmpty() && keptFromBefore.isEmpty() && outside.isEmpty() && caseTwins.isEmpty()
        && refusedNames.isEmpty() && lineBreaks.isEmpty() && vanished.isEmpty() && swapped.isEmpty();
}

QString notCarriedText(const FilesNotCarried& files, bool fromBackup)
{
    QStringList lines;
    if (const qsizetype n = files.missing.size(); n > 0) {
        const QString where = fromBackup ? QStringLiteral("en el resguardo ni en la carpeta de datos")
                                         : QStringLiteral("en la carpeta de datos");
        lines << (n == 1 ? QStringLiteral("Falta un archivo que nombran los registros: %1|No está %2, y no se copió.")
                               .arg(someFiles(files.missing), where)
                         : QStringLiteral("Faltan %1 archivos que nombran los registros: %2|No están %3, y no se "
                                          "copiaron.")
                               .arg(n)
                               .arg(someFiles(files.missing), where));
    }
    if (!files.keptFromBefore.isEmpty())
        lines << aboutFiles(files.keptFromBefore,
                            QStringLiteral("Falta en la carpeta de datos un archivo que nombran los registros: %1|El "
                                           "resguardo conserva la copia que ya tenía."),
                            QStringLiteral("Faltan en la carpeta de datos %1 archivos que nombran los registros: %2|El "
                                           "resguardo conserva las copias que ya tenía."));
    if (!files.outside.isEmpty())
        lines << told(files.outside, fromBackup,
                      "Un archivo que nombran los registros está fuera de la carpeta de datos: %1|El resguardo no lo "
                      "lleva. Para llevarlo, cópielo a la carpeta de datos y vuelva a elegirlo donde se usa.",
                      "%1 archivos que nombran los registros están fuera de la carpeta de datos: %2|El resguardo no "
                      "los lleva. Para llevarlos, cópielos a la carpeta de datos y vuelva a elegirlos donde se usan.",
                      "No se trajo un archivo que nombran los registros: %1|Estaba fuera de la carpeta de datos de "
                      "donde se hizo el resguardo, y no está en esta PC.",
                      "No se trajeron %1 archivos que nombran los registros: %2|Estaban fuera de la carpeta de datos "
                      "de donde se hizo el resguardo, y no están en esta PC.");
    for (const QStringList& group : files.caseTwins) {
        const QString both = group.size() == 2 ? QStringLiteral("%1 y %2").arg(QDir::toNativeSeparators(group[0]),
                                                                               QDir::toNativeSeparators(group[1]))
                                               : someFiles(group);
        lines << (fromBackup
                      ? QStringLiteral("El disco de la carpeta de datos no distingue mayúsculas de minúsculas en los "
                                       "nombres y no puede guardar a la vez %1: no se trajo ninguno.|Para traerlos, "
                                       "use una carpeta de datos en un disco que los distinga.")
                            .arg(both)
                      : QStringLiteral("El disco del resguardo no distingue mayúsculas de minúsculas en los nombres y no "
                                       "puede guardar a la vez %1: no se copió ninguno.|Cambie el nombre de uno de ellos "
                                       "en la carpeta de datos (y vuelva a elegirlo donde se usa), o haga el resguardo "
                                       "en un disco que los distinga.")
                            .arg(both));
    }
    if (!files.refusedNames.isEmpty())
        lines << told(files.refusedNames, fromBackup,
                      "El disco del resguardo no admite el nombre de un archivo que nombran los registros: %1|No se "
                      "copió. Cámbiele el nombre en la carpeta de datos por uno sin signos como : ? * \" < > (y vuelva "
                      "a elegirlo donde se usa), o haga el resguardo en un disco que lo admita.",
                      "El disco del resguardo no admite los nombres de %1 archivos que nombran los registros: %2|No se "
                      "copiaron. Cámbieles el nombre en la carpeta de datos por otros sin signos como : ? * \" < > (y "
                      "vuelva a elegirlos donde se usan), o haga el resguardo en un disco que los admita.",
                      "El disco de la carpeta de datos no admite el nombre de un archivo que nombran los registros: "
                      "%1|No se trajo. Para traerlo, use una carpeta de datos en un disco que admita ese nombre.",
                      "El disco de la carpeta de datos no admite los nombres de %1 archivos que nombran los registros: "
                      "%2|No se trajeron. Para traerlos, use una carpeta de datos en un disco que admita esos nombres.");
    if (!files.lineBreaks.isEmpty())
        lines << told(files.lineBreaks, fromBackup,
                      "El nombre de un archivo que nombran los registros lleva un salto de línea: %1|No se copió. "
                      "Cámbiele el nombre en la carpeta de datos y vuelva a elegirlo donde se usa.",
                      "Los nombres de %1 archivos que nombran los registros llevan un salto de línea: %2|No se "
                      "copiaron. Cámbieles el nombre en la carpeta de datos y vuelva a elegirlos donde se usan.",
                      "El nombre de un archivo que nombran los registros lleva un salto de línea: %1|No se trajo.",
                      "Los nombres de %1 archivos que nombran los registros llevan un salto de línea: %2|No se "
                      "trajeron.");
    if (!files.vanished.isEmpty())
        lines << told(files.vanished, fromBackup,
                      "Un archivo que nombran los registros dejó de estar en la carpeta de datos mientras se hacía el "
                      "resguardo: %1|No se copió.",
                      "%1 archivos que nombran los registros dejaron de estar en la carpeta de datos mientras se hacía "
                      "el resguardo: %2|No se copiaron.",
                      "Un archivo que nombran los registros dejó de estar en el resguardo mientras se copiaba: %1|No "
                      "se trajo.",
                      "%1 archivos que nombran los registros dejaron de estar en el resguardo mientras se copiaban: "
                      "%2|No se trajeron.");
    if (!files.swapped.isEmpty())
        lines << told(files.swapped, fromBackup,
                      "En el lugar de un archivo que nombran los registros hay un enlace, o algo que no es un archivo "
                      "común: %1|No se copió: el resguardo no pasa por enlaces.",
                      "En el lugar de %1 archivos que nombran los registros hay enlaces, o algo que no es un archivo "
                      "común: %2|No se copiaron: el resguardo no pasa por enlaces.",
                      "En el lugar de un archivo que nombran los registros hay un enlace, o algo que no es un archivo "
                      "común: %1|No se trajo ni se reemplazó: la copia no pasa por enlaces.",
                      "En el lugar de %1 archivos que nombran los registros hay enlaces, o algo que no es un archivo "
                      "común: %2|No se trajeron ni se reemplazaron: la copia no pasa por enlaces.");
    return lines.join(QLatin1Char('|'));
}

CopyEnd dataFolderEnd()
{
    return {QStringLiteral("la carpeta de datos"), sys::dataFolder()};
}

CopyEnd backupEnd(const QString& backupFolder)
{
    return {QStringLiteral("la carpeta del resguardo"), backupFolder};
}

QString cannotRead(const CopyEnd& end, int error, const QString& file)
{
    if (file.isEmpty())
        return QStringLiteral("No se pudo leer %1 %2: %3")
            .arg(end.words, QDir::toNativeSeparators(end.folder), sys::fileSystemReason(error));
    return QStringLiteral("No se pudo leer el archivo %1 de %2 %3: %4")
        .arg(QDir::toNativeSeparators(file), end.words, QDir::toNativeSeparators(end.folder),
             sys::fileSystemReason(error));
}

QString cannotWrite(const CopyEnd& end, int error)
{
    return QStringLiteral("No se pudo grabar en %1 %2: %3")
        .arg(end.words, QDir::toNativeSeparators(end.folder), sys::fileSystemReason(error));
}

bool diskGone(int error)
{
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
#ifdef ENOTCONN
    case ENOTCONN:
#endif
#ifdef ESTALE
    case ESTALE:
#endif
        return true;
    default:
        return false;
    }
}

CarriedList CarriedList::of(const QString& backupFolder)
{
    CarriedList list;
    const QString path = QDir(backupFolder).filePath(QString::fromLatin1(kCarriedList));
    // a plain file of the size a list of many files takes, reached without a link
    if (!sys::foundAt(path).plainFile)
        return list;
    QFile file(path);
    constexpr qint64 kLargest = 64 * 1024 * 1024;
    if (file.size() > kLargest || !file.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // size, moment here, moment there, then the path (which may hold blanks)
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 4)
            continue;
        bool ok[3] = {false, false, false};
        const Entry entry{parts[0].toLongLong(&ok[0]), parts[1].toLongLong(&ok[1]), parts[2].toLongLong(&ok[2])};
        const QString relative =
            QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + parts[2].size() + 3));
        if (ok[0] && ok[1] && ok[2] && entry.size >= 0 && sys::isCarriedPath(relative))
            list.entries_.insert(relative, entry);
    }
    return list;
}

const CarriedList::Entry* CarriedList::find(const QString& relative) const
{
    const auto it = entries_.constFind(relative);
    return it == entries_.constEnd() ? nullptr : &it.value();
}

QByteArray CarriedList::text() const
{
    QStringList paths = entries_.keys();
    paths.sort();
    QByteArray out;
    for (const QString& relative : std::as_const(paths)) {
        const Entry& e = entries_[relative];
        out += QByteArray::number(e.size) + ' ' + QByteArray::number(e.here) + ' ' + QByteArray::number(e.there) + ' '
            + relative.toUtf8() + '\n';
    }
    return out;
}

BackupFiles backupFiles(const NamedFiles& named, const QString& data, const QString& files, bool keepsCase,
                        const CarriedList& list)
{
    BackupFiles out;
    out.named.outside = named.outside;
    out.named.lineBreaks = named.lineBreaks;
    // Files whose paths differ only in letter case are one file on a disk that
    // takes names so: neither goes there (the one would take the other's place),
    // and the user is told which, and what to do.
    QSet<QString> twins;
    if (!keepsCase)
        for (const QStringList& group : sameButForCase(named.inside)) {
            out.named.caseTwins << group;
            for (const QString& relative : group)
                twins.insert(relative);
        }
    for (const QString& relative : named.inside) {
        if (twins.contains(relative))
            continue;
        const CarriedFile here = carriedFileAt(data, relative);
        const CarriedFile there = carriedFileAt(files, relative);
        if (!here.plain) {
            // a file gone from the data folder does not go from its backup too:
            // the copy the backup has of it is all there is
            if (there.plain)
                out.present << relative;
            if (here.any)
                out.named.swapped << relative;
            else if (there.plain)
                out.named.keptFromBefore << relative;
            else
                out.named.missing << relative;
            continue;
        }
        out.present << relative;
        const CarriedList::Entry* listed = list.find(relative);
        if (heldAsItIs(here, there, listed)) {
            // the list keeps the moments as the disks show them now
            out.list.set(relative, {here.size, here.modified, there.modified});
            continue;
        }
        out.toCopy.append({relative, here.size, here.modified});
    }
    return out;
}

BroughtFiles broughtFiles(const NamedFiles& named, const QString& files, const QString& data, bool keepsCase)
{
    BroughtFiles out;
    out.named.lineBreaks = named.lineBreaks;
    // what names a file elsewhere that is here all the same keeps naming it
    for (const QString& path : named.outside)
        if (!QFileInfo(path).isFile())
            out.named.outside << path;
    // Files whose paths differ only in letter case are one file on a data folder's
    // disk that takes names so: none of them comes, and the user is told.
    QSet<QString> twins;
    if (!keepsCase)
        for (const QStringList& group : sameButForCase(named.inside)) {
            QStringList held;
            for (const QString& relative : group)
                if (carriedFileAt(files, relative).plain)
                    held << relative;
            if (held.size() < 2)
                continue;
            out.named.caseTwins << held;
            for (const QString& relative : std::as_const(held))
                twins.insert(relative);
        }
    for (const QString& relative : named.inside) {
        if (twins.contains(relative))
            continue;
        const CarriedFile there = carriedFileAt(files, relative);
        const CarriedFile here = carriedFileAt(data, relative);
        // What stands at its path on either side otherwise than as a plain file (a
        // link the user made, a folder that leads elsewhere) is nothing to go
        // through, nor to replace: named.
        if ((there.any && !there.plain) || (there.plain && here.any && !here.plain)) {
            out.named.swapped << relative;
            continue;
        }
        if (!there.plain) {
            if (!here.any)
                out.named.missing << relative;
            continue;
        }
        if (heldAlike(files, data, relative, there, here))
            continue;
        out.toCopy.append({relative, there.size, there.modified});
        if (here.any)
            out.replaced << relative;
    }
    return out;
}

Teller::Each carryFiles(Teller& teller, CopyStage stage, const QList<FileToCopy>& files, const CopyEnd& from,
                        const QString& fromRoot, const CopyEnd& to, const QString& toRoot, FilesNotCarried* named,
                        QList<FileToCopy>* carried, CopyFailed* failed)
{
    return teller.copyEach(stage, files, [&](const FileToCopy& file) {
        QString problem;
        int error = 0;
        switch (copyCarriedFile(fromRoot, toRoot, file.relative, &problem, &error)) {
        case CarriedCopy::Copied:
            carried->append(file);
            return true;
        case CarriedCopy::Vanished:
            named->vanished << file.relative;
            return true;
        case CarriedCopy::Swapped:
            named->swapped << file.relative;
            return true;
        case CarriedCopy::NameRefused:
            named->refusedNames << file.relative;
            return true;
        case CarriedCopy::FromFailed:
            failed->end = CopyFailed::End::From;
            failed->fromGone = diskGone(error) || !sys::foundAt(fromRoot).folder;
            failed->problem = failed->fromGone ? cannotRead(from, error) : cannotRead(from, error, file.relative);
            return false;
        case CarriedCopy::ToFailed:
            failed->end = CopyFailed::End::To;
            failed->problem = cannotWrite(to, error);
            return false;
        }
        return false;
    });
}

} // namespace shell

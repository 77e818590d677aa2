#include "file_copy.h"

#include "own_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sys {
namespace {

FileStepListener stepListener = nullptr;

void announce(const char* step, const QString& path)
{
    if (stepListener)
        stepListener(step, path);
}

bool flush(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace

void setFileStepListener(FileStepListener listener)
{
    stepListener = listener;
}

bool syncFile(const QString& path)
{
    announce("flush", path);
    QFile file(path);
    // Windows flushes only through a handle that may write.
#ifdef Q_OS_WIN
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
#else
    if (!file.open(QIODevice::ReadOnly))
#endif
        return false;
    return flush(file);
}

bool syncFolder(const QString& path)
{
    announce("flush folder", path);
#ifdef Q_OS_WIN
    // Renames on NTFS reach the disk with the journal of the volume.
    Q_UNUSED(path);
    return true;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

bool copyFileDurably(const QString& from, const QString& to, QString* error)
{
    announce("copy", to);
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("%1: %2").arg(from, source.errorString()));
        return false;
    }
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(error, QStringLiteral("%1: %2").arg(to, target.errorString()));
        return false;
    }
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const qint64 read = source.read(buffer.data(), kChunk);
        if (read < 0) {
            setError(error, QStringLiteral("%1: %2").arg(from, source.errorString()));
            ok = false;
            break;
        }
        if (read == 0)
            break;
        if (target.write(buffer.constData(), read) != read) {
            setError(error, QStringLiteral("%1: %2").arg(to, target.errorString()));
            ok = false;
            break;
        }
    }
    if (ok && !flush(target)) {
        setError(error, QStringLiteral("%1: %2").arg(to, target.errorString()));
        ok = false;
    }
    target.close();
    if (!ok)
        target.remove();
    return ok;
}

bool replaceFile(const QString& from, const QString& to, QString* error)
{
    announce("rename", to);
    // std::filesystem::rename replaces the target in one step, also on Windows.
    std::error_code code;
    std::filesystem::rename(nativePath(from), nativePath(to), code);
    if (code) {
        setError(error, QStringLiteral("%1 -> %2: %3").arg(from, to, QString::fromLocal8Bit(code.message().c_str())));
        return false;
    }
    return true;
}

bool sameContents(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    constexpr qint64 kChunk = 1 << 16;
    for (;;) {
        const QByteArray x = first.read(kChunk);
        const QByteArray y = second.read(kChunk);
        if (x != y)
            return false;
        if (x.isEmpty())
            return true;
    }
}

bool mayReplace(const QString& path, QString* reason)
{
    if (!isOwnFile(path))
        return true;
    *reason = QStringLiteral("El archivo %1 es del programa y no se puede reemplazar")
                  .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    return false;
}

bool replaceWhole(const QString& path, const std::function<bool(const QString& temporary, QString* reason)>& write,
                  QString* reason)
{
    if (!mayReplace(path, reason))
        return false;
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        *reason = QStringLiteral("La carpeta %1 no existe").arg(QDir::toNativeSeparators(folder.path()));
        return false;
    }
    // A name of its own beside the target, on the same volume, so that putting it
    // in place is a rename; made here so that no other file is ever overwritten.
    QString temporary;
    for (int attempt = 0;; ++attempt) {
        temporary = folder.filePath(QStringLiteral(".%1.%2.part")
                                        .arg(target.fileName())
                                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        QFile reserve(temporary);
        if (reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!QFileInfo::exists(temporary) || attempt == 20) {
            *reason = QStringLiteral("No se puede escribir en la carpeta %1 (%2)")
                          .arg(QDir::toNativeSeparators(folder.path()), reserve.errorString());
            return false;
        }
    }
    bool ok = write(temporary, reason);
    if (ok && !syncFile(temporary)) {
        *reason = QStringLiteral("No se pudo grabar el archivo completo en el disco");
        ok = false;
    }
    QString error;
    if (ok && !replaceFile(temporary, target.absoluteFilePath(), &error)) {
        *reason = QStringLiteral("No se pudo reemplazar el archivo (%1)").arg(error.section(QStringLiteral(": "), -1));
        ok = false;
    }
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    syncFolder(folder.path());
    return true;
}

} // namespace sys

#include "ini_manager.h"

#include "data_folder.h"
#include "file_copy.h"
#include "message_port.h"
#include "own_files.h"
#include "single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSettings>

namespace sys {
namespace {

// The folders whose data the user was told can only be read.
QSet<QString>& foldersToldReadOnly()
{
    static QSet<QString> folders;
    return folders;
}

// Every write to an unwritable file fails alike (the windows' positions are put as
// each window closes): the user hears of each file once a run, not at every write.
void sayUnwritable(const QString& path, const QString& kept)
{
    static QSet<QString> said;
    if (said.contains(path) || foldersToldReadOnly().contains(QFileInfo(path).absolutePath()))
        return;
    said.insert(path);
    // the disk's own state, when it tells why (full, or not to be written)
    const QString cause = diskCondition(QFileInfo(path).absolutePath());
    notify(QStringLiteral("No se puede grabar el archivo de configuración %1%2|%3 se perderán al salir.|Verifique "
                          "que el archivo y la carpeta de datos admitan escritura.")
               .arg(QDir::toNativeSeparators(path), cause.isEmpty() ? QString() : QLatin1String(": ") + cause, kept));
}

// Values put that could not be written, by file: they stay for the run.
QHash<QString, QHash<QString, QString>>& unwritten()
{
    static QHash<QString, QHash<QString, QString>> values;
    return values;
}

// What may be read at the name: the program's own plain file of a sane size, never
// through a link, never a pipe (which would hold the program until someone wrote
// to it), never a file of gigabytes.
bool readable(const QString& path)
{
    return isPlainOwnFile(path, largestRead(OwnKind::Settings));
}

// The program's own settings file is such a file at its name, or nothing. Anything
// else there (a link to a file elsewhere, a folder, a pipe, a huge file) is not the
// program's to write through: it is replaced by a plain file.
bool plainFileOrNothing(const QString& path)
{
    const QFileInfo info(path);
    return readable(path) || (!info.exists() && !info.isSymLink());
}

// The lock QSettings takes beside the file as it writes it is read first when it is
// there: only a small plain file may stand at its name (a pipe would hold the
// program for ever). And QSettings waits on any lock there until it is half a
// minute old, however plainly it names no live writer (left empty by a program
// that died, or anything else put there): a lock no process holds goes at once.
// Nothing else of ours writes the file while the program holds the data folder.
void makeWayForWriterLock(const QString& path)
{
    const QString lock = path + QLatin1String(".lock");
    const QFileInfo info(lock);
    if (!info.exists() && !info.isSymLink())
        return;
    if (isPlainOwnFile(lock, largestRead(OwnKind::Lock)))
        removeLockNobodyHolds(lock);
    else if (info.isDir() && !info.isSymLink())
        QDir().rmdir(lock);
    else
        QFile::remove(lock);
}

} // namespace

void dataToldReadOnly(const QString& folder)
{
    foldersToldReadOnly().insert(QFileInfo(folder).absoluteFilePath());
}

IniManager::IniManager(const QString& fileName, const QString& whatItKeeps)
    : fileName_(fileName),
      whatItKeeps_(whatItKeeps.isEmpty()
                       ? QStringLiteral("La posición de las ventanas y lo demás que el programa guarda en él")
                       : whatItKeeps)
{
}

IniManager::~IniManager() = default;

QString IniManager::path() const
{
    return dataPath(fileName_);
}

// Opened on first use, and again when the data folder has moved (tests give every
// case its own folder), so that constructing a manager never touches the disk.
// Only a file that may be read is opened; the others read as empty.
QSettings* IniManager::settings() const
{
    const QString current = path();
    if (!readable(current)) {
        settings_.reset();
        openedPath_.clear();
        return nullptr;
    }
    if (!settings_ || openedPath_ != current) {
        settings_ = std::make_unique<QSettings>(current, QSettings::IniFormat);
        openedPath_ = current;
    }
    return settings_.get();
}

QString IniManager::fetch(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString name = section + QLatin1Char('/') + key;
    const auto kept = unwritten().value(path());
    if (const auto it = kept.constFind(name); it != kept.constEnd())
        return *it;
    QSettings* s = settings();
    if (!s)
        return defaultValue;
    s->sync();
    return s->value(name, defaultValue).toString();
}

bool IniManager::contains(const QString& section, const QString& key) const
{
    const QString name = section + QLatin1Char('/') + key;
    if (unwritten().value(path()).contains(name))
        return true;
    QSettings* s = settings();
    if (!s)
        return false;
    s->sync();
    return s->contains(name);
}

void IniManager::update(const QString& section, const QString& key, const QString& value)
{
    const QString file = path();
    const QString name = section + QLatin1Char('/') + key;
    makeWayForWriterLock(file);
    if (plainFileOrNothing(file)) {
        std::unique_ptr<QSettings> first;   // the file is made now
        QSettings* to = settings();
        if (!to) {
            first = std::make_unique<QSettings>(file, QSettings::IniFormat);
            to = first.get();
        }
        to->setValue(name, value);
        to->sync();
        if (to->status() != QSettings::AccessError) {
            unwritten()[file].remove(name);
            return;
        }
        unwritten()[file].insert(name, value);
        sayUnwritable(file, whatItKeeps_);
        return;
    }
    // What the name reaches now is carried into the program's own file, with the
    // values that could not be written before and this one.
    QList<std::pair<QString, QString>> values;
    if (QSettings* s = settings()) {
        s->sync();
        for (const QString& k : s->allKeys())
            values.append({k, s->value(k).toString()});
    }
    unwritten()[file].insert(name, value);
    const QHash<QString, QString> kept = unwritten().value(file);
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it)
        values.append({it.key(), it.value()});
    settings_.reset();
    openedPath_.clear();
    QString reason;
    const bool replaced = replaceOwnFile(file, [&values](const QString& temporary, QString* why) {
        QSettings out(temporary, QSettings::IniFormat);
        for (const auto& [k, v] : values)
            out.setValue(k, v);
        out.sync();
        if (out.status() == QSettings::NoError)
            return true;
        *why = QStringLiteral("No se pudo grabar el archivo de configuración");
        return false;
    }, &reason);
    if (replaced)
        unwritten().remove(file);
    else
        sayUnwritable(file, whatItKeeps_);
}

} // namespace sys

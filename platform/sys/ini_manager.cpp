#include "ini_manager.h"

#include "data_folder.h"
#include "message_port.h"

#include <QDir>
#include <QSet>
#include <QSettings>

namespace sys {
namespace {

// Every write to an unwritable file fails alike (the windows' positions are put as
// each window closes): the user hears of each file once a run, not at every write.
void sayUnwritable(const QString& path)
{
    static QSet<QString> said;
    if (said.contains(path))
        return;
    said.insert(path);
    notify(QStringLiteral("No se puede grabar el archivo de configuración %1|La posición de las ventanas y lo demás que "
                          "el programa guarda en él se perderán al salir.|Verifique que el archivo y la carpeta de datos "
                          "admitan escritura.")
               .arg(QDir::toNativeSeparators(path)));
}

} // namespace

IniManager::IniManager(const QString& fileName) : fileName_(fileName) {}

IniManager::~IniManager() = default;

QString IniManager::path() const
{
    return dataPath(fileName_);
}

// Opened on first use, and again when the data folder has moved (tests give every
// case its own folder), so that constructing a manager never touches the disk.
QSettings& IniManager::settings() const
{
    const QString current = path();
    if (!settings_ || openedPath_ != current) {
        settings_ = std::make_unique<QSettings>(current, QSettings::IniFormat);
        openedPath_ = current;
    }
    return *settings_;
}

QString IniManager::fetch(const QString& section, const QString& key, const QString& defaultValue) const
{
    QSettings& s = settings();
    s.sync();
    return s.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

bool IniManager::contains(const QString& section, const QString& key) const
{
    QSettings& s = settings();
    s.sync();
    return s.contains(section + QLatin1Char('/') + key);
}

void IniManager::update(const QString& section, const QString& key, const QString& value)
{
    QSettings& s = settings();
    s.setValue(section + QLatin1Char('/') + key, value);
    s.sync();
    if (s.status() == QSettings::AccessError)
        sayUnwritable(s.fileName());
}

} // namespace sys

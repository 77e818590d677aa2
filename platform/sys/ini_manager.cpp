#include "ini_manager.h"

#include "data_folder.h"

#include <QSettings>

namespace sys {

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
}

} // namespace sys

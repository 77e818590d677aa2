#pragma once

#include <QString>

namespace sys {

// The folder that holds the data, the INI files and the scratch files. Every file
// name of the system is taken relative to it, so nothing depends on where the
// process happens to run from.
QString dataFolder();
void setDataFolder(const QString& absolutePath);

// The default: the user's application-data folder.
QString defaultDataFolder();

// A file of the data folder. A name differing only in letter case from a file that
// already exists there names that file ("Kelnmain.ini" is "kelnmain.INI").
QString dataPath(const QString& fileName);

} // namespace sys

#pragma once

#include <QString>

namespace sys {

// The folder that holds the data, the INI files and the scratch files. Every file
// name of the system is taken relative to it, so nothing depends on where the
// process happens to run from.
QString dataFolder();
void setDataFolder(const QString& absolutePath);
// Whether a data folder has been chosen (rather than taken from where the process
// runs): only then does the program keep files of its own in it.
bool dataFolderChosen();

// The default: the user's application-data folder.
QString defaultDataFolder();

// Why a folder cannot be entered as the data folder, in Spanish, as the user reads
// it below the folder's name: it is a file, it does not exist and cannot be made
// (and what stands in the way), it cannot be read.
QString whyFolderCannotBeUsed(const QString& folder);

// A file of the data folder. A name differing only in letter case from a file that
// already exists there names that file ("Kelnmain.ini" is "kelnmain.INI").
QString dataPath(const QString& fileName);

} // namespace sys

#pragma once

#include <QMap>
#include <QString>

// Data folders and backups the copy tests compare: a whole set of data carries one
// mark everywhere (the settings record, the boats, two INI files), so that a mix of
// two sets shows.
namespace copytest {

// Replaces the data folder's content by a set marked `mark`: the settings record
// (owner = mark), `boats` boats named after it, "kelnmain.INI" and "kelndesk.INI".
void writeData(const QString& mark, int boats = 2);
// The mark of the data folder's set, or a description of the mix it holds.
QString dataMark();
// The same of the logbook alone (its settings record and its boats), as the
// program has it open, whatever the settings files beside it say.
QString logbookMark();
// An INI file of the data folder with a mark of its own.
void writeIni(const QString& folder, const QString& name, const QString& mark);
QString iniMark(const QString& path);

// Every file of a folder with its bytes (not the store's journals).
QMap<QString, QByteArray> contents(const QString& folder);
void writeFile(const QString& path, const QByteArray& bytes);

// A folder of locations the tests back up to (in place of the mounted volumes).
QString makeFolder(const QString& parent, const QString& name);

} // namespace copytest

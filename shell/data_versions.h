#pragma once

#include "platform/db/store.h"

#include <QString>
#include <array>

namespace shell {

// The program's version as "Acerca de" shows it and Kelnmain.ini keeps it: one for
// each version of the data, so that a program that reads the data otherwise is
// never shown as the one before it. A new data version comes with a new program
// version here.
inline constexpr std::array<const char*, 5> kProgramVersions{"5.5", "5.6", "5.7", "5.8", "5.9"};
static_assert(kProgramVersions.size() == db::Store::kSchemaVersion,
              "a new version of the data comes with a new version of the program");
inline constexpr const char* kVersion = kProgramVersions.back();

// The program version that wrote data of that version ("" for none this one knows).
QString programVersionOf(int dataVersion);

// What the user is told once, when data of the version `from` have just been
// upgraded: that earlier versions of the program must not open them again.
QString upgradeNotice(int from);

// What the user is told when data of the version `from` can only be read: they are
// read as upgraded, but stay as they are until they can be written.
QString readOnlyEarlierNotice(int from);

// A database, named, and what is wrong with it: the sentence the backup, the
// restore and the copy from another PC use, and every start for data of a newer
// version (db::newerDataProblem).
QString aboutTheDatabase(const QString& path, const QString& problem);

// Said as a program starts on data of a newer version, which it leaves alone.
void sayNewerData(const QString& databasePath, const QString& problem);

} // namespace shell

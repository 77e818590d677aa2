#pragma once

#include <QString>

namespace db {

// What a result of the database means, as the user reads it inside a message: a
// sentence of ours in Spanish, and nothing of the database's own English text ("El
// disco está lleno", never "[database or disk is full]"); a result we have no
// sentence for gives its number, for a technician. Every failure of the database
// reaches the user through here; the texts of our own are Spanish already and never
// pass here.
QString databaseReason(int resultCode);

// What the user is told when the disk of the data folder `folder` refuses what the
// database needs to work on it (Store::refusedByTheDisk), `reason` being the
// database's: in plain words, that the data folder cannot be on that disk.
QString diskCannotHoldTheData(const QString& folder, const QString& reason);

} // namespace db

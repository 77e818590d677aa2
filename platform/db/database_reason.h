#pragma once

#include <QString>

namespace db {

// What a result of the database means, as the user reads it inside a message: a
// sentence of ours in Spanish, then the database's own English text in brackets for
// a technician ("El archivo de datos está dañado o no es una base de datos [file is
// not a database]"). Every text the database gives about a failure reaches the user
// through here; the texts of our own are Spanish already and never pass here.
QString databaseReason(int resultCode, const QString& databaseText);

} // namespace db

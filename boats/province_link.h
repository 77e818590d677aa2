#pragma once

#include "platform/db/read_failure.h"

#include <QString>

// How a supplier and a crew member name their province: by its name and its
// country's name, the whole link (two provinces of one name in two countries are
// two provinces), and the country they show is always their province's.
namespace boats {

// The province named `name` in the country named `country`, into the PROVINCIAS
// buffer and its country into the PAISES buffer. Where that country has no
// province of that name, or no country is given, the one province of that name.
// No when none has it, or when several have it and the country does not say which
// (the provinces' buffer then holds the name, for their list to choose among them).
db::Found findProvince(const QString& name, const QString& country);

} // namespace boats

#pragma once

#include <QString>

namespace shell {

// The user manual, installed with the program: beside it or in its share folder.
QString manualPath();
// Where the manual is looked for (empty: where the program is installed).
void setManualFolder(const QString& folder);

} // namespace shell

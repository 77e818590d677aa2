#pragma once

#include <QIcon>

namespace shell {

// The program's icon (the helm), for the application and its frames.
QIcon programIcon();

} // namespace shell

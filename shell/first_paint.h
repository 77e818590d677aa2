#pragma once

#include <functional>

class QWidget;

namespace shell {

// Runs `work` once `window` has painted for the first time: what a start can leave
// for later does not hold up the first sight of the program. Any widget of the
// window may paint first, not necessarily the window itself.
void afterFirstPaint(QWidget* window, std::function<void()> work);

} // namespace shell

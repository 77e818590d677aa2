#pragma once

#include <QString>

#include <optional>

namespace ui {

// A whole number typed into an entry of a window's own, outside a form (a code to
// look up, a page to go to, a count of copies): read through a picture as a form's
// entry reads it (@n3: 0 to 999; @n-11: any code), whatever language the desktop
// speaks, and with nothing of it dropped: "1.000" is neither 1 nor 1000 but none,
// "1x5" none rather than 15. None: `why` says why, as the user reads it ("|" breaks
// lines). A blank entry is 0.
std::optional<qint64> typedWholeNumber(const QString& text, const QString& picture, QString* why = nullptr);

} // namespace ui

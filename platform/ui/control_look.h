#pragma once

class QWidget;

namespace ui {

// A field that cannot be typed in looks so: the colour of the window behind its
// text (or mark) instead of an entry's, so that nobody tries to type there.
void showReadOnly(QWidget* control, bool readOnly);

} // namespace ui

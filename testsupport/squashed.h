#pragma once

#include <QStringList>

class QWidget;

namespace test {

// The visible controls of a window laid out smaller than the least they take (a
// caption cut, a row of a list down to a line, a group of choices down to
// nothing), each named by its class, its object name and its text. What a list or
// a scroll area shows inside it is theirs to lay out, except the window's own
// contents when they scroll.
QStringList squashedControls(const QWidget& window);

} // namespace test

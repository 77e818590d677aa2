#include "fonts_ahead.h"

#include <QFontMetrics>
#include <QGuiApplication>

namespace ui {

FontsAhead::FontsAhead() : reading_([] { QFontMetrics(QGuiApplication::font()).height(); }) {}

FontsAhead::~FontsAhead()
{
    reading_.join();
}

} // namespace ui

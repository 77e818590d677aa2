#include "fonts_ahead.h"

#include <QFontMetrics>
#include <QGuiApplication>

#if DALMORA_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace ui {
namespace {

// The configuration's files parsed and the fonts' cache read, as Qt's font
// database would do first; it then finds them in place.
void readFontConfiguration()
{
#if DALMORA_HAS_FONTCONFIG
    FcInit();
#endif
}

} // namespace

FontsAhead::FontsAhead()
    : reading_([made = applicationMade_.get_future()]() mutable {
          readFontConfiguration();
          if (made.get())
              QFontMetrics(QGuiApplication::font()).height();
      })
{
}

FontsAhead::~FontsAhead()
{
    wait();
}

void FontsAhead::applicationReady()
{
    if (std::exchange(told_, true))
        return;
    applicationMade_.set_value(true);
}

void FontsAhead::wait()
{
    if (!std::exchange(told_, true))
        applicationMade_.set_value(false);   // no application: the configuration alone
    if (reading_.joinable())
        reading_.join();
}

} // namespace ui

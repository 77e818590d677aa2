#pragma once

#include <thread>

namespace ui {

// Reads the system's fonts on a thread of its own while a program starts (opens
// its data, builds its frame): the first window's first text needs them, and
// reading the font configuration is a good part of a start. Whatever asks for a
// font meanwhile waits for the reading, as Qt guards its font database. Made
// after the application object; the thread is waited for when it goes.
class FontsAhead {
public:
    FontsAhead();
    ~FontsAhead();
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;

private:
    std::thread reading_;
};

} // namespace ui

#pragma once

#include <future>
#include <thread>

namespace ui {

// Reads the system's fonts on a thread of its own while a program starts (opens
// its data, builds its frame): the first window's first text needs them, and
// reading the font configuration is the longest part of a start. Made before the
// application object, it reads the system's font configuration at once; told
// that the application object exists, it has Qt's font database filled on the
// same thread. Whatever asks for a font meanwhile waits for the reading, as Qt
// guards its font database.
class FontsAhead {
public:
    FontsAhead();
    // Waits for the reading: call it before the application object goes.
    ~FontsAhead();
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;

    void applicationReady();
    // Waits for the reading (the application object must outlive it).
    void wait();

private:
    std::promise<bool> applicationMade_;
    bool told_ = false;
    std::thread reading_;
};

} // namespace ui

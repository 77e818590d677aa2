#pragma once

namespace sys {

// How the C library keeps the memory the program frees: a setting of the whole
// process, made once as a program starts (the main programs, and the benchmarks
// that measure what they do). Qt's PDF writer (the printer's too) compresses every
// page through buffers of several megabytes; the C library would map them anew for
// every page and give them back after it, and that, not the drawing, was much of
// what a long listing cost. Blocks of up to 32 MiB come from the heap instead, and
// up to 64 MiB freed stay there, to be used again by the next page; the price is
// that much memory held once a report has been written.
void keepLargeBuffers();

} // namespace sys

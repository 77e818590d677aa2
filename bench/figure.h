#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace bench {

// The figure the benchmark's target is about, as the last line of its run,
// beginning "figure:": scripts/bench writes it into bench/README.md beside the
// target, with the day, the commit and the machine.
[[gnu::format(printf, 1, 2)]] inline void figure(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::printf("figure: ");
    std::vprintf(format, arguments);
    std::printf("\n");
    std::fflush(stdout);
    va_end(arguments);
}

// The slowest of several steps held to one target, for the figure.
class Slowest {
public:
    void add(const std::string& what, double milliseconds)
    {
        if (milliseconds > milliseconds_) {
            milliseconds_ = milliseconds;
            what_ = what;
        }
    }
    double milliseconds() const { return milliseconds_; }
    const char* what() const { return what_.c_str(); }

private:
    double milliseconds_ = -1;
    std::string what_;
};

} // namespace bench

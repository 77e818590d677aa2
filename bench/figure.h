#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace bench {

// The mark of a figure that misses its target.
inline const char* overTarget(bool missed)
{
    return missed ? "  OVER TARGET" : "";
}

// The marks of the steps a run holds to its targets ("" for a step that holds its
// target, "  OVER TARGET", "  PROCESSOR OVER HALF THE TARGET"), gathered for the
// figure: the worst of them is the figure's own.
class Marks {
public:
    // Answers the mark again, for the step's own row.
    const char* add(const char* mark)
    {
        if (rank(mark) > rank(worst_))
            worst_ = mark;
        return mark;
    }
    const char* add(bool missed) { return add(overTarget(missed)); }
    const char* worst() const { return worst_; }

private:
    static int rank(const char* mark) { return *mark == 0 ? 0 : std::strstr(mark, "PROCESSOR") ? 1 : 2; }
    const char* worst_ = "";
};

// The figure the benchmark's target is about, as the last line of its run,
// beginning "figure:": scripts/bench writes it into bench/README.md beside the
// target, with the day, the commit and the machine. `mark` is the figure's mark
// against its target (Marks::worst, overTarget, verdict), so that a figure over its
// target is never written as one that holds it.
[[gnu::format(printf, 2, 3)]] inline void figure(const char* mark, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::printf("figure: ");
    std::vprintf(format, arguments);
    std::printf("%s\n", mark);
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

#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

namespace bench {

// What a step cost, in milliseconds: the time on the clock, which is what a user
// waits, and the processor time of the whole process (every thread) meanwhile,
// which is what the code costs. On a machine shared with other work the first
// grows with the load; the second barely does.
struct Cost {
    double wall = 0;
    double processor = 0;

    Cost& operator+=(const Cost& other)
    {
        wall += other.wall;
        processor += other.processor;
        return *this;
    }
    friend Cost operator+(Cost a, const Cost& b) { return a += b; }
};

// No cost yet: the start of a search for the least.
inline constexpr Cost kNoRunYet{1e9, 1e9};

// The least of each clock: the best run's time and the best run's processor time,
// which need not be the same run.
inline Cost least(const Cost& a, const Cost& b)
{
    return {qMin(a.wall, b.wall), qMin(a.processor, b.processor)};
}

// A cost as the benchmarks print it: "  812.3 ms  (processor   640.0 ms)".
inline std::string text(const Cost& cost)
{
    char out[64];
    std::snprintf(out, sizeof out, "%7.1f ms  (processor %7.1f ms)", cost.wall, cost.processor);
    return out;
}

// The processor time the process has used so far, in milliseconds.
inline double processorMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Measures from its making (or its last restart) to now, on both clocks.
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart()
    {
        processor_ = processorMilliseconds();
        wall_.start();
    }
    Cost elapsed() const { return {double(wall_.nsecsElapsed()) / 1e6, processorMilliseconds() - processor_}; }

private:
    QElapsedTimer wall_;
    double processor_ = 0;
};

inline Cost costOf(const std::function<void()>& work)
{
    const Stopwatch watch;
    work();
    return watch.elapsed();
}

// The least of each clock over a few runs of a step. `prepare` runs before each,
// untimed.
inline Cost bestCostOf(int runs, const std::function<void()>& prepare, const std::function<void()>& step)
{
    Cost out = kNoRunYet;
    for (int run = 0; run < runs; ++run) {
        prepare();
        out = least(out, costOf(step));
    }
    return out;
}

// The best of a few runs of a step, in milliseconds on the clock.
inline double bestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& step)
{
    return bestCostOf(runs, prepare, step).wall;
}

// How a cost stands against its target (milliseconds): empty when it holds it with
// room to spare, its processor time at most half the target, so that a loaded
// machine still holds it.
inline const char* verdict(const Cost& cost, double target)
{
    if (cost.wall >= target)
        return "  OVER TARGET";
    if (cost.processor > target / 2)
        return "  PROCESSOR OVER HALF THE TARGET";
    return "";
}

} // namespace bench

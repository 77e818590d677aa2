#pragma once

// How the benchmarks compare two ways of doing the same work: the two sides run
// the same number of times, taking turns at going first (so that neither always
// finds the caches warmed by the other), and are compared by their medians.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// Milliseconds a call takes.
inline double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Sides {
    std::vector<double> ours;    // milliseconds of each run
    std::vector<double> floor;   // the same work done the plainest way
    double oursMedian() const { return median(ours); }
    double floorMedian() const { return median(floor); }
    double ratio() const { return floorMedian() > 0 ? oursMedian() / floorMedian() : 0; }
};

// Runs both sides `runs` times each, turn about: ours first in even runs, the
// floor first in odd ones. `prepare` (not timed) runs before each side's turn.
inline Sides alternate(int runs, const std::function<void()>& ours, const std::function<void()>& floor,
                       const std::function<void(bool ours)>& prepare = {})
{
    Sides sides;
    const auto turn = [&](bool isOurs) {
        if (prepare)
            prepare(isOurs);
        (isOurs ? sides.ours : sides.floor).push_back(millisecondsOf(isOurs ? ours : floor));
    };
    for (int run = 0; run < runs; ++run) {
        turn(run % 2 == 0);
        turn(run % 2 != 0);
    }
    return sides;
}

} // namespace bench

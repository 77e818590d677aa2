#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

namespace bench {

// The best of a few runs of a step, in milliseconds; `prepare` runs before each,
// untimed.
inline double bestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& step)
{
    double out = 1e9;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        step();
        out = qMin(out, double(timer.nsecsElapsed()) / 1e6);
    }
    return out;
}

} // namespace bench

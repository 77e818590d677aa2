#pragma once

#include "fixture.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace test {

// A kill test's runs: the worker program beside the test (`worker`, by name) is
// started on a fresh data folder that `prepare` fills, with the arguments it
// answers and the step last, and killed at its first write, then its second, and
// so on until a run ends by itself (test::killAtWrite in the worker). After every
// run `check` looks at what the data folder holds, told whether the worker ended
// by itself. A run that hangs, ends with an error, or never ends by itself within
// `mostSteps` fails the test. Answers the number of runs, 0 once the test failed.
int runKilledAtEveryStep(const QString& worker, const std::function<QStringList(Fixture&)>& prepare,
                         const std::function<void(Fixture&, bool finished)>& check, int mostSteps = 30);

} // namespace test

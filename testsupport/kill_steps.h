#pragma once

#include "fixture.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace test {

// A kill test's runs: the worker program beside the test (`worker`, by name) is
// started on a fresh data folder that `prepare` fills, with the arguments it
// answers and the step last, and killed at its first step, then its second, and
// so on until a run ends by itself (test::killAtWrite in the worker: a step is a
// write). After every run `check` looks at what the data folder holds, told
// whether the worker ended by itself. A run that hangs, ends with an error, or
// still does not end by itself at step `mostSteps` fails the test. Answers the
// number of runs, 0 once the test failed.
// A worker that writes thousands of rows is killed at steps spread over them
// instead: with `spread` above 1, at step 1, `spread`, `spread`², and so on.
int runKilledAtEveryStep(const QString& worker, const std::function<QStringList(Fixture&)>& prepare,
                         const std::function<void(Fixture&, bool finished)>& check, int mostSteps = 30,
                         int spread = 1);

} // namespace test

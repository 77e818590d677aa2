#pragma once

namespace test {

// How long a test waits for another program (a program of the system, a worker, a
// tool it reads a file with) to start, answer or end. A start that takes a fraction
// of a second alone can take many while other tests fill the disk: its syncs wait
// behind their writes. The bound only ends a test on a program that never answers;
// it times nothing, since every wait ends as soon as the program answers.
constexpr int kPatienceWithAnotherProgramMs = 60000;

} // namespace test

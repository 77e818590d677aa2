#pragma once

// Kill tests aimed by progress, not by time: a worker process writes a numbered
// line for each step of its work it is about to take (a progress mark). Started
// with the number of a mark, it stops there and waits, and the test kills it at
// exactly that point; a first run to the end tells how many marks there are.

#include "platform/sys/file_copy.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <future>

namespace test {

// The worker's side.
class ProgressMarks {
public:
    // `stopAt` 0: never stops.
    explicit ProgressMarks(long stopAt) : stopAt_(stopAt) {}

    void pass(const QString& step)
    {
        ++passed_;
        std::printf("%ld %s\n", passed_, step.toLocal8Bit().constData());
        std::fflush(stdout);
        if (passed_ == stopAt_)
            std::promise<void>().get_future().wait();   // until the test kills this process
    }
    long passed() const { return passed_; }

    // A mark before each step of the platform's file writes that reaches the disk,
    // named after the step and the file ("flush gastos.pdf").
    void markFileSteps()
    {
        fileStepMarks() = this;
        sys::setFileStepListener([](const char* what, const QString& path) {
            fileStepMarks()->pass(QStringLiteral("%1 %2").arg(QLatin1String(what), QFileInfo(path).fileName()));
        });
    }

private:
    static ProgressMarks*& fileStepMarks()
    {
        static ProgressMarks* marks = nullptr;
        return marks;
    }

    long stopAt_;
    long passed_ = 0;
};

// The test's side: what one run of a worker wrote and how it ended.
struct WorkerRun {
    QStringList marks;      // the steps, in order, up to the one it was killed at
    bool killed = false;    // stopped at the mark asked for and killed there
    int exitCode = -1;      // when it ended by itself
    QString problem;        // it neither ended nor reached the mark in time
};

// Runs `program` with `arguments` and the number of the mark to stop at appended
// (0: to its end), and kills it once it writes that mark.
WorkerRun runWorker(const QString& program, const QStringList& arguments, long stopAt);

} // namespace test

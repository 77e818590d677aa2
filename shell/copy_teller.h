#pragma once

#include "copy_progress.h"

#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <utility>

namespace shell {

// A file a copy carries: its path inside the folders it goes between, its size and
// the moment it was changed, as they were looked at.
struct FileToCopy {
    QString relative;
    qint64 size = 0;
    qint64 modified = 0;
};

// Tells the caller's progress of each step of a copy. A step that may take longer
// (a file of any size, the database) runs on a thread of its own while the caller
// is told of it every so often, so that the window waiting for the copy answers.
// A stop asked for is kept until the copy comes to where it can still leave
// everything as it was; once the files take their places, none is heeded.
class Teller {
public:
    explicit Teller(CopyProgress progress = {}) : progress_(std::move(progress)) {}

    void tell(const CopyStep& step)
    {
        if (progress_ && !progress_(step) && !placing_)
            stopped_ = true;
    }
    template <class Work>
    auto during(const CopyStep& step, Work work) -> decltype(work())
    {
        tell(step);
        if (!progress_)
            return work();
        auto running = std::async(std::launch::async, std::move(work));
        waitFor(running, step);
        return running.get();
    }
    // Waits for work already running, telling of `step` meanwhile.
    template <class T>
    void waitFor(const std::future<T>& running, const CopyStep& step)
    {
        if (progress_)
            while (running.valid() && running.wait_for(kTellEvery) != std::future_status::ready)
                tell(step);
    }
    // For a check that calls back as it goes (db::checkDatabase).
    std::function<bool()> answering(const CopyStep& step)
    {
        if (!progress_)
            return {};
        return [this, step] {
            tell(step);
            return true;
        };
    }
    // From here on the copy goes to its end (or fails): told so, no stop heeded.
    void placing()
    {
        placing_ = true;
        tell(stepOf(CopyStage::Placing));
    }
    bool stopped() const { return stopped_; }

    // Copies `files` one by one, each by `copy`, told as `stage` with its number, how
    // many there are and the bytes before it: Done, Failed at the first copy that
    // fails, or Stopped when a stop was asked between two.
    enum class Each { Done, Failed, Stopped };
    template <class Copy>
    Each copyEach(CopyStage stage, const QList<FileToCopy>& files, Copy copy)
    {
        qint64 bytes = 0;
        for (const FileToCopy& file : files)
            bytes += file.size;
        qint64 before = 0;
        for (qsizetype i = 0; i < files.size(); ++i) {
            const FileToCopy& file = files.at(i);
            if (!during({stage, file.relative, int(i + 1), int(files.size()), before, bytes}, [&] { return copy(file); }))
                return Each::Failed;
            before += file.size;
            if (stopped())
                return Each::Stopped;
        }
        return Each::Done;
    }

private:
    static constexpr std::chrono::milliseconds kTellEvery{50};
    CopyProgress progress_;
    bool placing_ = false;
    bool stopped_ = false;
};

} // namespace shell

#pragma once

#include <QtGlobal>

#include <csignal>

#include <sys/resource.h>

namespace test {

// While it lives, the system refuses to write any file of the process past this
// many bytes (a write beyond is cut short, then refused), as a disk with that little
// room left would: the writers' checks meet a real refusal of the system's.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        // the signal the system sends with the refusal would end the test program
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

} // namespace test

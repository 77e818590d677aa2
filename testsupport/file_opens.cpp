#include "file_opens.h"

#ifdef Q_OS_LINUX
#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace test {

#ifdef Q_OS_LINUX

FileOpens::FileOpens(const QString& path) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (watch_ >= 0 && inotify_add_watch(watch_, QFile::encodeName(path).constData(), IN_OPEN) < 0) {
        ::close(watch_);
        watch_ = -1;
    }
}

FileOpens::~FileOpens()
{
    if (watch_ >= 0)
        ::close(watch_);
}

int FileOpens::count()
{
    if (watch_ < 0)
        return 0;
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch_, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->mask & IN_OPEN)
                ++opens;
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    return opens;
}

#else

FileOpens::FileOpens(const QString&) {}
FileOpens::~FileOpens() = default;
int FileOpens::count() { return 0; }

#endif

} // namespace test

/*
 * Reports file opens on Linux from inotify events; elsewhere both classes report nothing.
 * FileOpens reads its descriptor in the caller's thread, when count() is called. FolderOpens
 * leaves its descriptor to a thread that adds watches as folders appear and gathers relative paths
 * in a set guarded by a mutex. names() and the destructor steer that thread with single bytes on a
 * pipe: 'd' asks it to catch up, which it confirms through a counter and a condition variable, and
 * 'q' ends its loop.
 */
#include "file_opens.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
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
    // The descriptor is non-blocking, so read fails once the queue is empty and the loop ends
    // instead of waiting for another open.
    for (ssize_t n; (n = ::read(watch_, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->mask & IN_OPEN)
                ++opens;
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    return opens;
}

// Reads the events on a thread of its own, so that a folder made by the program is
// watched a moment after it appears, not when the test next asks.
struct FolderOpens::Watcher {
    QString root;
    int inotify = -1;
    int wake[2] = {-1, -1};
    // Needs no lock: the constructor fills it before the thread starts, and from then on only the
    // thread uses it.
    QHash<int, QString> folders;   // watch -> folder relative to the root
    std::mutex mutex;
    std::condition_variable drained;
    QSet<QString> seen;
    // Requests are numbered so that one caller's drain does not release a later one: whoever
    // raises this to 3 waits until drainsDone reaches 3.
    int drainsAsked = 0;
    int drainsDone = 0;
    std::thread thread;

    QString absolute(const QString& relative) const
    {
        return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
    }

    // Watches a folder and every folder under it (never through a link); what they
    // hold counts as made when they were made while watched.
    void watch(const QString& relative, bool madeNow)
    {
        // The watch is set before the folder is listed, so an entry made between the two steps
        // still gives an event. If the listing finds it too, the set keeps it once; in the reverse
        // order it could be missed by both.
        const int wd = inotify_add_watch(inotify, QFile::encodeName(absolute(relative)).constData(),
                                         IN_OPEN | IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_DONT_FOLLOW);
        if (wd < 0)
            return;
        folders.insert(wd, relative);
        const QDir dir(absolute(relative));
        for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const QString inner = relative.isEmpty() ? entry : relative + QLatin1Char('/') + entry;
            if (madeNow) {
                // Held for the insert alone, because the recursive call below takes the same
                // mutex, which is not recursive.
                std::lock_guard lock(mutex);
                seen.insert(inner);
            }
            struct stat info;
            if (::lstat(QFile::encodeName(absolute(inner)).constData(), &info) == 0 && S_ISDIR(info.st_mode))
                watch(inner, madeNow);
        }
    }

    void readEvents()
    {
        alignas(inotify_event) char events[64 * 1024];
        for (ssize_t n; (n = ::read(inotify, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                at += ssize_t(sizeof(inotify_event)) + event->len;
                // When the kernel's queue overflows, a marker joins the names, so the result shows
                // that it is incomplete.
                if (event->mask & IN_Q_OVERFLOW) {
                    std::lock_guard lock(mutex);
                    seen.insert(QStringLiteral("(events lost)"));
                    continue;
                }
                if (event->len == 0 || !folders.contains(event->wd))
                    continue;   // the watched folder itself
                const QString folder = folders.value(event->wd);
                const QString name = QFile::decodeName(QByteArray(event->name));
                const QString relative = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
                {
                    std::lock_guard lock(mutex);
                    seen.insert(relative);
                }
                if ((event->mask & (IN_CREATE | IN_MOVED_TO)) && (event->mask & IN_ISDIR))
                    watch(relative, true);
            }
        }
    }

    void run()
    {
        for (;;) {
            pollfd fds[2] = {{inotify, POLLIN, 0}, {wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            readEvents();
            if (fds[1].revents & POLLIN) {
                char request = 0;
                if (::read(wake[0], &request, 1) != 1 || request == 'q')
                    return;
                // The read above may have ended before the request was written. Reading again once
                // its byte has arrived takes in what was queued in between, so events from before
                // the request are in the set when the counter goes up.
                readEvents();
                std::lock_guard lock(mutex);
                ++drainsDone;
                drained.notify_all();
            }
        }
    }
};

FolderOpens::FolderOpens(const QString& folder) : watcher_(std::make_unique<Watcher>())
{
    watcher_->root = QDir::cleanPath(folder);
    watcher_->inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watcher_->inotify < 0 || ::pipe2(watcher_->wake, O_CLOEXEC) != 0)
        return;
    watcher_->watch(QString(), false);
    watcher_->thread = std::thread([w = watcher_.get()] { w->run(); });
}

FolderOpens::~FolderOpens()
{
    if (watcher_->thread.joinable()) {
        const char quit = 'q';
        if (::write(watcher_->wake[1], &quit, 1) == 1)
            watcher_->thread.join();
        else
            watcher_->thread.detach();
    }
    for (int fd : {watcher_->inotify, watcher_->wake[0], watcher_->wake[1]})
        if (fd >= 0)
            ::close(fd);
}

QStringList FolderOpens::names()
{
    if (watcher_->thread.joinable()) {
        std::unique_lock lock(watcher_->mutex);
        const int asked = ++watcher_->drainsAsked;
        const char drain = 'd';
        // The wait gives up the mutex while it sleeps, which the thread needs to add names and to
        // raise drainsDone.
        if (::write(watcher_->wake[1], &drain, 1) == 1)
            watcher_->drained.wait(lock, [&] { return watcher_->drainsDone >= asked; });
    }
    std::lock_guard lock(watcher_->mutex);
    QStringList names(watcher_->seen.cbegin(), watcher_->seen.cend());
    std::sort(names.begin(), names.end());
    return names;
}

#else

FileOpens::FileOpens(const QString&) {}
FileOpens::~FileOpens() = default;
int FileOpens::count() { return 0; }

// Defined even though empty, since unique_ptr can only create and destroy a complete type.
struct FolderOpens::Watcher {};
FolderOpens::FolderOpens(const QString&) : watcher_(std::make_unique<Watcher>()) {}
FolderOpens::~FolderOpens() = default;
QStringList FolderOpens::names() { return {}; }

#endif

} // namespace test

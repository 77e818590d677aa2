#pragma once

// What write_opens.cpp, which defines the C library's calls that open or name a
// file, hands to the simulated disks (simulated_disks.h) before it calls the C
// library: the two files share those definitions, as a program defines each name
// once.

#include <string>

namespace test::disk {

// The path a call names, as the simulated disk it lies on takes it (another
// spelling of a name found under its own, on a disk without letter case): the call's
// own folder and path, unless it lies on one.
class Named {
public:
    Named(int dirfd, const char* path);
    int dirfd() const { return dirfd_; }
    const char* path() const { return mapped_.empty() ? path_ : mapped_.c_str(); }

private:
    int dirfd_;
    const char* path_;
    std::string mapped_;
};

// The error a disk answers when a name is made there that it cannot hold (a file
// or a folder made, a rename or a second name given): 0 where it can.
int refusedName(int dirfd, const char* path);

// Renames (flags as renameat2's) and second names, whole, as the disks answer them.
int renameat2(int fromdir, const char* from, int todir, const char* to, unsigned int flags);
int linkat(int fromdir, const char* from, int todir, const char* to, int flags);

} // namespace test::disk

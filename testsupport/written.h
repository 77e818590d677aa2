#pragma once

#include "platform/sys/level.h"

#include <QTest>

#include <source_location>

namespace test {

// A write of a helper that builds data and hands it back, where QCOMPARE cannot
// return: refused, it fails the test function that called the helper, naming
// where, and the helper goes on. Answers whether it was written.
inline bool written(bool ok, std::source_location at = std::source_location::current())
{
    if (!ok)
        QTest::qFail("a write of the test's data was refused", at.file_name(), int(at.line()));
    return ok;
}

inline bool written(sys::Level level, std::source_location at = std::source_location::current())
{
    return written(level == sys::Benign, at);
}

} // namespace test

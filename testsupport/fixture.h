#pragma once

#include "recording_port.h"
#include "recording_print_port.h"

#include <QTemporaryDir>
#include <memory>

namespace test {

// A fresh data folder in a temporary directory, the store closed so that the next
// use opens it there, globals and record buffers as at load, request codes 0, the
// recording message port installed, the recording print port in place of the print
// preview and the printer dialogs, and fatal messages raised as sys::FatalError.
// Make one per test function (or in init()/cleanup()); the destructor puts the
// standard port back and closes the store.
class Fixture {
public:
    Fixture();
    ~Fixture();
    Fixture(const Fixture&) = delete;

    RecordingPort& port() { return port_; }
    RecordingPrintPort& printing() { return printing_; }
    QString folder() const { return dir_.path(); }
    QString path(const QString& fileName) const { return dir_.filePath(fileName); }

private:
    QTemporaryDir dir_;
    RecordingPort port_;
    RecordingPrintPort printing_;
};

} // namespace test

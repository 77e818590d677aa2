#pragma once

#include <QString>

namespace shell {

// What the start-up of the frame found, for the frame to show.
struct StartupState {
    bool ok = false;             // false: the settings could not be read; the program stops
    bool boatCurrent = false;    // a boat is current and its record was read
    QString boatText;            // the current boat as the frame shows it
    QString picture;             // the current boat's picture (blank: none)
    bool scanOverdue = false;    // the settings ask for the overdue scan of the current boat's plan
};

// The start-up work of both frames before they show: names the scratch file, reads
// the settings record (the first start creates it and keeps the version in
// "Kelnmain.ini"; another version there is updated after a notice), loads the
// current boat, the unit labels and the program paths into the globals. A default
// boat whose record is gone leaves no boat current.
StartupState loadSettings();

// Marks the overdue tasks of the current boat's plan when the settings ask for it:
// once the frame has shown, before any window opens. True when a task is overdue
// (the alert opens).
bool markOverdueAtStart(const StartupState& state);

// "   NOMBRE    MARCA MODELO -- REGISTRO NROREGISTRO" of the boat in the buffer.
QString boatText();

// The boat text of a boat, read without disturbing the boat buffer (a form may be
// editing it). Empty when the boat cannot be read.
QString boatTextOf(qint32 boatId, QString* picture = nullptr);

} // namespace shell

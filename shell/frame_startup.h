#pragma once

#include <QString>
#include <optional>

namespace shell {

// What the start-up of the frame found, for the frame to show.
struct StartupState {
    bool ok = false;             // false: the settings could not be read; the program stops
    bool boatCurrent = false;    // a boat is current (its record read, or there but unreadable now)
    QString boatText;            // the current boat as the frame shows it
    QString picture;             // the current boat's picture (blank: none)
    bool scanOverdue = false;    // the settings ask for the overdue scan of the current boat's plan
};

// The start-up work of both frames before they show: names the scratch file, reads
// the settings record (the first start creates it and keeps the version in
// "Kelnmain.ini"; another version there is updated after a notice), loads the
// current boat, the unit labels and the program paths into the globals. A default
// boat whose record is gone leaves no boat current; one whose record could not be
// read stays current.
StartupState loadSettings();

// Marks the overdue tasks of the current boat's plan when the settings ask for it:
// once the frame has shown, before any window opens. True when a task is overdue
// (the alert opens).
bool markOverdueAtStart(const StartupState& state);

// "   NOMBRE    MARCA MODELO -- REGISTRO NROREGISTRO" of the boat in the buffer.
QString boatText();

// What else the frame takes of a boat it reads: its picture, and its name and owner
// as stored (the globals every window reads them from follow the boat, not what
// the settings record remembers of it).
struct BoatRead {
    QString picture;
    QString name;
    QString owner;
};

// The boat text of a boat, read without disturbing the boat buffer (a form may be
// editing it). Empty for no boat or a boat that is not there; none when the boat
// could not be read (the user has been told).
std::optional<QString> boatTextOf(qint32 boatId, BoatRead* read = nullptr);

// What stands for the current boat's text while its record cannot be read: the
// name it was chosen by.
QString unreadBoatText();

} // namespace shell

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sys {

// What a record of work in progress keeps of a file or a folder it made, so that
// the next start, finding the record of a program killed on the way, moves or
// takes away only what the record proves it made: the thing's identity on the
// disk (its device and number there), taken as soon as it was made afresh and
// before anything was written into it. A rename keeps it, and nothing else
// standing at a name has it while the thing stands.
//
// A record names paths anywhere on the disk (the copies of a voyage's files go
// where the user says), and a name of the temporary shape proves nothing: a
// record found naming what it did not mark, or what no longer stands as it was
// made (another file, a link, a second name of a file, a folder where a file was
// made), changes nothing there.
struct MadeMark {
    quint64 device = 0;
    quint64 inode = 0;
};

enum class MadeKind { File, Folder };

// The mark of a file just made and still open (its descriptor): none when the
// system cannot say, or it is no plain file of one name.
std::optional<MadeMark> markOfMadeFile(int descriptor);

// Makes a folder afresh, only where nothing stands at the name (a folder there
// already, or a link, is no folder made now), and answers its mark; none, with
// the system's error number in `error`, when it could not.
std::optional<MadeMark> makeFolder(const QString& path, int* error = nullptr);

// What stands at a path, looked at without following a link: whether it is
// anything, what kind of thing, and its size and mark (what a record would have
// kept of it, had the program made it).
struct FoundAt {
    bool any = false;          // something stands there
    bool plainFile = false;    // a plain file, and its only name
    bool folder = false;       // a folder, not a link to one
    bool secondName = false;   // a link, or a plain file with more than one name
    qint64 size = -1;
    MadeMark mark;
};
FoundAt foundAt(const QString& path);

// Whether what stands at `path` now, looked at without following a link, is what
// was made with that mark: the same thing on the disk, and a plain file with one
// name (MadeKind::File) or a folder (MadeKind::Folder).
bool standsAsMade(const QString& path, const MadeMark& mark, MadeKind kind);

// The mark as a record keeps it, "DEVICE INODE", and read back from the start of a
// record's text (the rest after a blank is left in `rest`): false when the text
// does not start with one.
QByteArray markText(const MadeMark& mark);
bool readMark(const QByteArray& text, MadeMark* mark, QByteArray* rest);

} // namespace sys

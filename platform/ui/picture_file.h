#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace ui {

// A picture file that may be shown: the one home of what a stored picture path
// (a boat's photo, an attachment, a voyage's file, a crew member's photo) may make
// the program read. Only a plain file is ever opened: a pipe would block the
// windows' thread until someone wrote to it, a device (/dev/zero) would be read
// without end, and the program's own files are opened by their owner alone
// (sys::isOwnFile). A path without a folder is taken in the data folder.

// The file the stored path names, when it may be read; empty otherwise (blank,
// missing, not a plain file, or the program's own). Asks the disk only for what
// the name is; opens nothing.
QString showablePictureFile(const QString& stored);

// Whether nothing stands where the stored path (not blank) leads: the file it
// names is gone, or was never brought to this PC. Asks the disk only what is there.
bool pictureFileMissing(const QString& stored);

// The picture in that file, at most `room` large when `room` is valid (a camera's
// photo then reads in a fraction of the time), turned as the camera says; a null
// image when it may not be shown or is no picture. Safe on any thread.
QImage readShowablePicture(const QString& stored, const QSize& room = {});

} // namespace ui

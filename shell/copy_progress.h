#pragma once

#include <QString>
#include <functional>

namespace shell {

// What a backup, a restore or a copy from another PC is doing, told as it goes, so
// that the window waiting for it can show it (and answer meanwhile).
enum class CopyStage {
    Settings,     // a settings file of the data folder copied
    Database,     // the database copied (a backup's snapshot, or the backup's copied beside the data)
    Checking,     // the copied database read whole and checked
    Looking,      // the files its records name looked for and compared
    Files,        // a file its records name copied
    Opening,      // the data brought opened beside the data folder (upgraded when of an earlier version)
    SafetyCopy,   // this PC's data, about to be replaced, kept in a copy of their own
    Placing,      // the files copied take their places: from here on it is not stopped
};

struct CopyStep {
    CopyStage stage = CopyStage::Settings;
    QString name;            // the file copied, as the user finds it in the data folder ("fotos/IMG_0001.JPG")
    int number = 0;          // among the files copied at this stage, from 1 (0: not counted)
    int count = 0;           // how many files the stage copies
    qint64 bytesBefore = 0;  // bytes of the files of the stage copied before this one
    qint64 bytes = 0;        // bytes of all the files of the stage
};

// A step that names no file, or one file not counted among others.
inline CopyStep stepOf(CopyStage stage, const QString& name = {})
{
    CopyStep step;
    step.stage = stage;
    step.name = name;
    return step;
}

// Told before each step and, on a step that takes longer, every so often while it
// runs (from the caller's thread). Answering false stops the copy at the next step
// where it can still leave everything as it was (before the placing; later, the
// answer is not heeded).
using CopyProgress = std::function<bool(const CopyStep&)>;

// How the progress window says the step: what is done and the file it is done to,
// and, where files are counted, a second line with how far it has gone.
QString progressText(const CopyStep& step);
// How far the copy of the files of the stage has gone, in percent; -1 when the step
// is not counted (how long it takes is not known).
int progressPercent(const CopyStep& step);

} // namespace shell

#pragma once

#include "data_copy.h"

#include <QString>

#include <functional>

namespace shell {

// The question a utility asks before a backup replaces this PC's data: what this
// PC holds that goes, what of it the backup lacks, what comes in its place and
// where what goes is kept, then `question`. Its parts are read side by side, each
// database only read: this PC's data checked whole and counted, the backup
// counted, the account of the two and, when given, `checkTheBackup` (the backup's
// own whole check, checkBackup), which decides whether the question is asked at
// all, whenever it ends. The reading takes the time of its longest part (a large
// logbook's whole check) rather than of all of them; past a second it shows that
// it is under way, and may be stopped.
struct CopyQuestion {
    bool stopped = false;      // the user stopped the reading: nothing is asked, nothing copied
    CopyReport backupCheck;    // of the backup, Done unless its check found it unusable
    QString text;              // the question, when the backup may be brought
    bool thisPcsDataPass = false;   // whether this PC's data pass the checks a restore makes
};
// `othersRead`, when given, is told as every part but the backup's check has been
// read (the tests hold the check back until then).
CopyQuestion readCopyQuestion(const QString& question, const QString& backupFolder, bool settingsReplaced,
                              const std::function<CopyReport()>& checkTheBackup = {},
                              const std::function<void()>& othersRead = {});

} // namespace shell

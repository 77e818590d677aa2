#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Attaching every file of a folder to a voyage at once (a camera's photos): the
// folder's files of one extension, optionally copied to another folder first,
// each becoming a row of the voyage's files. No file is ever overwritten, and a
// row names only a file that is there to open.
namespace voyages {

// What picking one file of a folder says: the folder (with its final separator)
// and the file's extension, taken after the last "." of its name (blank without
// one), at most 20 characters as the form holds it.
struct FolderPick {
    QString folder;
    QString extension;
};
FolderPick folderOfPickedFile(const QString& path);

// A folder as typed, with its final separator (blank stays blank).
QString withFinalSeparator(const QString& folder);

// The plain, visible files of a folder whose extension is the one given, in any
// letter case ("jpg" also takes "IMG_0001.JPG"; ".jpg" and "*.jpg" mean the
// same), in name order; "*.*" takes every plain file, with or without an
// extension. A relative folder is taken in the data folder; the names are
// answered without their folder. A name that is no text in the system's encoding
// (a camera's Latin-1 bytes) is there too, its bytes read as Latin-1.
QStringList filesToAttach(const QString& folder, const QString& extension);

// The name under which a file goes into a folder without overwriting anything:
// its own, unless a file of that name with other bytes is there, then the first
// free "name (2).ext", "name (3).ext"...
QString freeNameFor(const QString& source, const QString& folder);

// The folder's files made ready to be attached: their paths as the rows will keep
// them (the folder as typed and the file's name), and how many could not be: every
// file of the folder is one or the other. Without a destination the files stay
// where they are and must be readable, by a name a row keeps as it is (not one
// ending in blanks, which a row drops, nor one that is no text); with one each is
// copied there under freeNameFor() of its name without trailing blanks, and the
// row names the copy (a file already there with the same bytes is used as it is).
// A path longer than a row holds is not attached either. `step` runs after each
// file, so that a progress window can paint. What a batch killed before its rows
// were written made is taken back first.
//
// The copies, and the folders made for them, are made under temporary names
// (sys::temporaryNameFor) and take their names only once their rows are written
// (writeFolderRows): until then nothing of the batch stands under a name the user
// could take for a file of theirs, and what a batch killed on the way leaves is
// only ever taken back under such a name (removeUnclaimedCopies).
struct FolderFiles {
    QStringList paths;
    int refused = 0;
    // Why the first file that could not be copied was not (a full disk), as the
    // system said it; empty when none was refused by the disk.
    QString cause{};
    // What was added to the disk for them under temporary names (the folders made,
    // then the copies), in the order it was made: taken back when their rows are
    // refused.
    QStringList made{};
    // The names they take once their rows are written: the copies' (temporary ->
    // real, inside the folder under its temporary name when one was made), then the
    // outermost folder made.
    QList<std::pair<QString, QString>> toPlace{};
    // The path each copy's row keeps, by the copy's temporary name.
    QHash<QString, QString> rowOf{};
    // Copies were made under the record of a batch (removeUnclaimedCopies), which
    // writeFolderRows() ends.
    bool batch = false;
};
FolderFiles prepareFolderFiles(qint32 voyage, const QString& folder, const QString& extension,
                               const QString& destination, const std::function<void()>& step = {});

// Adds one VIAJESFOT row per path to the voyage, each with the moment, place and
// note now in the VIAJESFOT buffer, all in one transaction, then puts the copies
// under their names: false when one was refused (the data layer said why), none
// was written and what was made for them is gone again, so that nothing of the
// batch is left. The buffer keeps the form's values. A copy never takes its name
// in place of a file put there since the name was found free: that file stays as
// it is, the copy and its row go, and `files` counts it as not attached, with why
// (its `paths`, `refused` and `cause`, for the closing message).
[[nodiscard]] bool writeFolderRows(qint32 voyage, FolderFiles& files);
[[nodiscard]] inline bool writeFolderRows(qint32 voyage, FolderFiles&& files)
{
    return writeFolderRows(voyage, files);
}

// Puts right what a killed batch left: the copies that a row of its voyage names
// take their names (never in place of anything there: a file put at a copy's name
// meanwhile keeps it, and the copy and its row go), the others go, and so do
// the folders made for them while they hold nothing else. The batch's record is
// read as the program's own file (one larger, or with a longer line, than a batch
// writes is not), and only what the batch made is ever moved or taken away: what
// stands under a temporary name beside its real name and is the very file or
// folder the record marked as it was made (sys::MadeMark). A record naming other
// files, anywhere, or naming them without their mark, changes nothing. Run at the
// start and before every batch; nothing moves while the voyage's rows cannot be
// read.
void removeUnclaimedCopies();

// The closing message: "Se han asociado N archivos satisfactoriamente!" and, when
// some could not be, "|No se pudieron asociar M archivos." with the cause the disk
// gave, when it gave one.
QString folderAttachMessage(int attached, int refused, const QString& cause = {});

} // namespace voyages

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace sys {

// Puts a new set of files in place of the files of the same names in a folder, all
// together: a program killed at any moment leaves either the whole previous set or
// the whole new one, never a mix, and the next start finishes or undoes what was
// left half done (recover()).
//
// The new files are written first into a staging folder inside the folder (so that
// every move is a rename on one volume). swap() moves the current files aside (kept
// as a safety copy) and the staged ones in; commit() drops the safety copy,
// rollback() puts it back. A journal beside the staging folder records how far the
// swap went.
class FileSetReplacement {
public:
    explicit FileSetReplacement(const QString& folder);
    // A replacement neither committed nor rolled back is rolled back.
    ~FileSetReplacement();
    FileSetReplacement(const FileSetReplacement&) = delete;
    FileSetReplacement& operator=(const FileSetReplacement&) = delete;

    // The name of the working folder inside the replaced folder; it is never part of
    // what the folder holds.
    static QString workFolderName();

    // Finishes or undoes what an interrupted replacement left in the folder, and
    // clears a staging folder nobody finished. Done before anything reads the files;
    // a replacement this process is making meanwhile is left alone. False when it
    // could not put things right (the folder is then not to be used). `putBack`
    // receives the names of the files it put back where the interrupted replacement
    // had taken them away: the previous set, as it was.
    [[nodiscard]] static bool recover(const QString& folder, QStringList* putBack = nullptr);
    // What recover() did beyond clearing: the previous set it put back, or the
    // replacement it found finished (its new set in place, the journal saying so),
    // with the note that replacement left to be said then.
    struct Recovery {
        QStringList putBack;
        QStringList cameBack;  // every file the undo put back, the set's and its companions'
        QStringList removed;   // every file the undo took away that the replacement had put in place
        bool finished = false;
        QStringList tookAway;  // the files set aside that a finish took away
        QString keptPlaced;    // where a finish put the folder it kept (a safety copy)
        QString note;          // the finished replacement's, or the undone one's (setNote)
        QString setAside;      // what stood at the working folder's name, or its journal's, and was taken away: "X era Y"
        QString problem;       // why it could not put things right, when it could not, for the user
        // Whether it moved, removed or put anything in the folder (more than clearing
        // its working folder), and what, for the user.
        bool movedAnything() const;
        QString whatMoved() const;
    };
    [[nodiscard]] static bool recover(const QString& folder, Recovery* recovery);

    // For a reader that may not put the folder right (its disk mounted to be read,
    // or full): whether a replacement was left half done, or done but not yet said,
    // in the folder; and where the file `name` of the set its recovery would leave
    // stands meanwhile: in its place once the replacement was done or when it was
    // never set aside, else where it was set aside.
    static bool leftIn(const QString& folder);
    static QString standingFor(const QString& folder, const QString& name);

    // What to tell the user when a later start finds this replacement finished but
    // not yet said (the program that made it died or was ended before it could say
    // so), and when it finds it half done and undoes it: kept in the journal, one
    // line each. Set before swap().
    void setNote(const QString& finished, const QString& undone = {});

    // A folder that goes with the replacement (a safety copy of what it replaces):
    // the caller fills keptFolder(); an undo takes it away with the rest, and once
    // the replacement is done (commit(), or the next start finding it done) it takes
    // its place at `destination`, inside the replaced folder. Set before swap().
    QString keptFolder() const;
    void keepAt(const QString& destination);

    // An empty staging folder (after recovering what an earlier attempt left). An
    // earlier replacement found half done that moved anything as it was put right
    // refuses this one (foundEarlier()): whoever began it looked at the files
    // before they moved.
    [[nodiscard]] bool begin();
    bool foundEarlier() const { return foundEarlier_; }
    // Where the caller writes the new file of a name.
    QString stagingPath(const QString& name) const;

    // Moves aside the current files named in `names` (those that exist) and the
    // `companions` (files that belong with them and are never brought: a database's
    // journals, a name of the set in other letter case; each begins with the name
    // it goes with), then moves the staged files of `names` in. On failure it has
    // already put everything back. A file to move that is not a plain file with one
    // name is refused before anything moves: the undo would not take it back.
    [[nodiscard]] bool swap(const QStringList& names, const QStringList& companions = {});
    // Makes, empty, the companions the new set is about to make beside itself once
    // it is in place (a database's log as it opens), each marked in the journal
    // before it takes its name: an undo removes a companion in place only when it is
    // one made so, and only with the file of the set it was made beside. Whatever
    // else stands at a companion's name (above all the logbook, its log and the lock
    // of a program, whatever a journal says) is never removed nor replaced. Called
    // after swap(); each must be among its companions, and nothing may stand at it.
    [[nodiscard]] bool makeBeside(const QStringList& companions);
    // The new set stays; the files it replaced go, and the kept folder takes its
    // place. Said::Later keeps the record of it, with its note, until the caller has
    // told the user (forgetFinished): a program ended before it could is told of at
    // the next start (recover()).
    enum class Said { Now, Later };
    [[nodiscard]] bool commit(Said said = Said::Now);
    // The replacement committed with Said::Later has been told of.
    static void forgetFinished(const QString& folder);
    // The previous set comes back; companions the new set made meanwhile go.
    [[nodiscard]] bool rollback();

    QString error() const { return error_; }

    // A file as the journal knows it: its size and its identity on the disk, and
    // (for what it sets aside and what it puts in place, which nothing changes
    // until the replacement is done) a digest of its bytes. A rename keeps them
    // all, so a file set aside or put in place is found again as itself, and
    // nothing else is taken for it; the digest finds it again where the disk came
    // back numbering its files anew (a stick in another port, a remount).
    struct Mark {
        qint64 size = -1;   // -1: nothing stood at the name
        quint64 device = 0;
        quint64 inode = 0;
        QByteArray digest;   // sys::contentDigest; empty: known by its identity alone
    };

private:
    enum class State { None, Aside, Placing, Done };
    struct Journal {
        State state = State::None;
        QStringList names;
        QStringList companions;
        QHash<QString, Mark> was;     // what stood at each name and companion as the set went aside
        QHash<QString, Mark> placed;  // each staged file of the set
        QHash<QString, Mark> made;    // companions made beside the new set (makeBeside)
        QString note;
        QString undoneNote;
        QString keep;   // where the kept folder goes, relative to the folder
    };

    QString work() const;
    QString stagingFolder() const;
    QString asideFolder() const;
    QString journalPath() const;
    QString nextJournalPath() const;
    [[nodiscard]] bool writeJournal(const Journal& journal);
    static bool readJournal(const QString& path, Journal* journal);
    bool undo(Journal journal);
    bool finish(const Journal& journal);
    bool placeKept(const Journal& journal);
    QStringList setAsideProblems(const Journal& journal, QStringList* comingBack) const;
    bool stop(const QStringList& problems);
    bool clear();
    bool fail(const QString& text);

    QString folder_;
    Journal journal_;
    QStringList putBack_;   // by undo(): the names of the set that came back
    QStringList cameBack_;  // by undo(): every file that came back
    QStringList finishedAway_;  // by finish(): the files set aside it took away
    QStringList removed_;   // by undo(): the files placed it took away
    QString keptPlaced_;    // by placeKept(): where the kept folder went
    bool foundEarlier_ = false;
    bool active_ = false;
    QString error_;
};

} // namespace sys

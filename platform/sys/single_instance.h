#pragma once

#include <QObject>
#include <memory>

class QLockFile;

namespace sys {

// One program at a time on a data folder: both editions of the main program and
// the two utilities take the same lock. The holder listens on a local socket, so a
// second start can ask it to come to the front before it ends. Nothing depends on
// window titles.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock, waiting up to `waitMs` for another program to let it go, and
    // answers later starts (listen()).
    bool acquire(int waitMs = 0);
    // Only takes the lock: the main program listens once its window has painted.
    // A lock left by a program that died is taken over, and so is one that names
    // no program (left empty or cut by a power cut or a full disk) once no process
    // holds it.
    bool takeLock(int waitMs = 0);
    // Takes the folder where no lock file can be made (a folder that can only be
    // read, a full disk): a name of this computer's own for the folder, held while
    // the program runs and let go with it however it ends. False when another
    // program holds the folder so. A program that takes the lock file also finds
    // the folder taken when one holds it so.
    bool takeHold();
    // Answers the requests of later starts on this folder. False when it cannot
    // (a second start then ends without bringing this program to the front).
    bool listen();
    bool isHeld() const { return held_; }
    // Why the last acquire() or takeLock() failed: another program holds the lock,
    // or the lock cannot be made at all (a folder or a medium that cannot be written),
    // or something that is no lock stands at its name and cannot be taken away
    // (blocker(), said in Spanish).
    bool heldByAnother() const;
    QString blocker() const { return blocker_; }
    void release();

    // Asks the program holding the lock to come to the front. True when it answered.
    // A program that is still starting answers once its window shows: while the
    // lock names a program that runs, it is asked again for up to `patienceMs`. It
    // is asked however it reaches the folder (through a link, a second mount of the
    // disk, or a view of the folder its own path shows); a program of another user
    // of this computer is never asked (its window is not on this user's screen).
    bool askRunningToShow(int patienceMs = 0);

    // Why the folder cannot be taken when no program answers, for the user: who
    // holds it (another user of this computer, a program that uses the folder from
    // another view of it, one that does not answer) and by which file, in Spanish.
    QString whyHeld() const;
    QString lockPath() const;

signals:
    void showRequested();

private:
    // Who holds the folder, as far as this computer tells: the program the lock
    // names (or the one holding the folder's name), whether it runs here, its user
    // and the folder as it reaches it.
    struct Holder {
        qint64 pid = 0;
        QString program;
        QString host;
        bool here = false;        // a program of this computer that runs
        bool otherUser = false;   // of another user of this computer
        QString user;             // that user's name, where known
        QString view;             // the folder as the holder reaches it, where it differs from ours
    };
    Holder holder() const;
    bool send(const QString& server, const QByteArray& message);
    // What the lock says of its holder, read only when it is a small plain file.
    bool lockInfo(qint64* pid, QString* host, QString* program) const;
    QString serverName() const;
    // The folder as the program of process `pid` reaches it: the folder of the file
    // of ours it holds open (the lock, the logbook), where it shows one.
    QString viewOf(qint64 pid) const;
    // Whether another program of this computer holds the folder by takeHold().
    bool holdTakenElsewhere() const;
    // Whether the lock file names a program of this computer that still runs.
    bool lockHeldByLiveProgramHere() const;

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QObject* server_ = nullptr;
    bool held_ = false;
    int hold_ = -1;             // the socket that holds the folder's name (takeHold)
    bool heldElsewhere_ = false;
    QString blocker_;
    Holder asked_;   // the holder askRunningToShow() found last
};

// Removes a lock file of QLockFile's that no process holds (a settings file's,
// which a writer of it takes only while it writes): left by a program that died,
// or anything else at its name, it would hold every later writer until it is old
// enough to be taken for stale. True when it is gone (or was never there); false
// when a process holds it.
bool removeLockNobodyHolds(const QString& path);

} // namespace sys

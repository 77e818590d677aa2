// Files written whole: a write that fails keeps the file that was there, leaves
// nothing behind and says why in Spanish, the cause first; a program killed as it
// writes leaves nothing to its next start; the program's own files are written
// only by the program, never through a link.
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/own_files.h"
#include "platform/sys/single_instance.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixture.h"
#include "testsupport/progress_marks.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QLockFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <thread>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What stands in the folder, hidden files included.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The disk answers one step with one error.
const char* failingStep = nullptr;
int failingError = 0;
int failAtStep(const char* step, const QString&)
{
    return std::strcmp(step, failingStep) == 0 ? failingError : 0;
}

struct DiskAnswers {
    DiskAnswers(const char* step, int error)
    {
        failingStep = step;
        failingError = error;
        sys::setFileFailure(failAtStep);
    }
    ~DiskAnswers() { sys::setFileFailure(nullptr); }
};

} // namespace

class WrittenFilesTest : public QObject {
    Q_OBJECT
private slots:
    void failedWriteKeepsTheFile_data();
    void failedWriteKeepsTheFile();
    void copyNamesTheFolderItWrote_data();
    void copyNamesTheFolderItWrote();
    void settingsOnAFullDiskSayWhy();
    void killedWriteLeavesNothing();
    void recordsAreNeverWrittenThrough();
    void theTemporariesRecordRemovesOnlyTemporaries();
    void aTemporariesRecordNoProgramWrites_data();
    void aTemporariesRecordNoProgramWrites();
    void everyWriteLooksAtTheNameFirst_data();
    void everyWriteLooksAtTheNameFirst();
    void aCopyGoesOnlyIntoTheFileMadeForIt_data();
    void aCopyGoesOnlyIntoTheFileMadeForIt();
    void aFailedCopyTakesAwayOnlyWhatItMade_data();
    void aFailedCopyTakesAwayOnlyWhatItMade();
    void settingsFileAtItsName_data();
    void settingsFileAtItsName();
    void settingsLockNobodyHolds_data();
    void settingsLockNobodyHolds();
    void ownFilesAreNeverReplaced_data();
    void ownFilesAreNeverReplaced();
};

void WrittenFilesTest::failedWriteKeepsTheFile_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("writerSays");   // empty: the writer does its part
    QTest::addColumn<QString>("reason");
    QTest::newRow("no room for the temporary file")
        << "reserve" << ENOSPC << "" << "No se puede escribir en la carpeta %1: El disco está lleno";
    QTest::newRow("the bytes do not reach the disk")
        << "flush" << ENOSPC << "" << "No se pudo grabar el archivo completo: El disco está lleno";
    QTest::newRow("a medium that cannot be written")
        << "reserve" << EROFS << "" << "No se puede escribir en la carpeta %1: El disco no admite escritura";
    QTest::newRow("the rename refused")
        << "rename" << EIO << ""
        << "No se pudo poner el archivo %1/gastos.pdf en su lugar: Falló la lectura o la escritura en el disco";
    // a library that says only that it failed: the disk tells why, first
    QTest::newRow("a writer that cannot say why")
        << "space" << ENOSPC << "No se pudo grabar la planilla (código 6)"
        << "El disco está lleno (No se pudo grabar la planilla (código 6))";
    // a writer that gives the system's cause itself: said once
    QTest::newRow("a writer that says the disk is full")
        << "space" << ENOSPC << "No se pudo grabar el texto: El disco está lleno"
        << "No se pudo grabar el texto: El disco está lleno";
}

void WrittenFilesTest::failedWriteKeepsTheFile()
{
    QFETCH(QString, step);
    QFETCH(int, error);
    QFETCH(QString, writerSays);
    QFETCH(QString, reason);
    const bool writerFails = !writerSays.isEmpty();
    test::Fixture fixture;
    const QString folder = fixture.path(QStringLiteral("listados"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("gastos.pdf"));
    test::writeFileBytes(target, "the good one");
    const QByteArray stepName = step.toLatin1();
    const DiskAnswers disk(stepName.constData(), error);
    QString why;
    QVERIFY(!sys::replaceWhole(target, [&](const QString& temporary, QString* writerWhy) {
        test::writeFileBytes(temporary, "a new one");
        if (writerFails)
            *writerWhy = writerSays;
        return !writerFails;
    }, &why));
    if (reason.contains(QLatin1String("%1")))
        reason = reason.arg(QDir::toNativeSeparators(folder));
    QVERIFY2(why.startsWith(reason), qPrintable(why));
    QVERIFY2(why.count(QStringLiteral("El disco está lleno")) <= 1, qPrintable(why));
    QCOMPARE(test::fileBytes(target), QByteArray("the good one"));
    QCOMPARE(entries(folder), QStringList{QStringLiteral("gastos.pdf")});
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral(".dalmora-temporaries"))));
}

void WrittenFilesTest::copyNamesTheFolderItWrote_data()
{
    QTest::addColumn<QByteArray>("step");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("cause");
    QTest::newRow("a medium that takes nothing") << QByteArray("copy") << EROFS
                                                 << QStringLiteral("El disco no admite escritura");
    QTest::newRow("a medium full halfway") << QByteArray("write") << ENOSPC << QStringLiteral("El disco está lleno");
}

// A copy to a medium that refuses it names the folder the user chose and the cause
// in Spanish, never the working name the copy had (a backup's ".partial"), and
// leaves nothing of itself there.
void WrittenFilesTest::copyNamesTheFolderItWrote()
{
    QFETCH(QByteArray, step);
    QFETCH(int, error);
    QFETCH(QString, cause);
    test::Fixture fixture;
    const QString stick = fixture.path(QStringLiteral("KelnBack"));
    QVERIFY(QDir().mkpath(stick));
    test::writeFileBytes(fixture.path(QStringLiteral("kelnmain.INI")), "[Sistema]\nVersion=5.5\n");
    const DiskAnswers disk(step.constData(), error);
    QString problem;
    QVERIFY(!sys::copyFileDurably(fixture.path(QStringLiteral("kelnmain.INI")),
                                  QDir(stick).filePath(QStringLiteral("kelnmain.INI.partial")), &problem));
    QCOMPARE(problem, QStringLiteral("No se pudo grabar en la carpeta %1: %2").arg(QDir::toNativeSeparators(stick), cause));
    QCOMPARE(entries(stick), QStringList());
}

// A settings file that cannot be written says so once, the disk's cause first when
// the disk tells it.
void WrittenFilesTest::settingsOnAFullDiskSayWhy()
{
    test::Fixture fixture;
    QVERIFY(QDir(fixture.folder()).mkdir(QStringLiteral("kelnmain.INI")));   // nobody can write over a folder
    const DiskAnswers disk("space", ENOSPC);
    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    ini.update(QStringLiteral("Sistema"), QStringLiteral("Version"), QStringLiteral("5.5"));
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("No se puede grabar el archivo de configuración %1: El disco está lleno|La "
                                        "posición de las ventanas y lo demás que el programa guarda en él se perderán "
                                        "al salir.|Verifique que el archivo y la carpeta de datos admitan escritura.")
                             .arg(fixture.path(QStringLiteral("kelnmain.INI")))});
}

// A program killed at any step of writing a file whole leaves the file that was
// there; the temporary file it left is in no record, and goes as the same file is
// written again.
void WrittenFilesTest::killedWriteLeavesNothing()
{
    test::Fixture fixture;
    const QString worker = QCoreApplication::applicationDirPath() + QStringLiteral("/replace_kill_worker");
    const QString target = fixture.path(QStringLiteral("gastos.pdf"));
    test::writeFileBytes(target, "old");
    const test::WorkerRun whole = test::runWorker(worker, {fixture.folder()}, 0);
    QVERIFY2(whole.problem.isEmpty() && whole.exitCode == 0, qPrintable(whole.problem));
    QCOMPARE(test::fileBytes(target), QByteArray("new"));
    QCOMPARE(entries(fixture.folder()), QStringList{QStringLiteral("gastos.pdf")});
    for (int aim = 1; aim <= whole.marks.size(); ++aim) {
        test::writeFileBytes(target, "old");
        const test::WorkerRun run = test::runWorker(worker, {fixture.folder()}, aim);
        QVERIFY2(run.killed, qPrintable(run.problem));
        const QByteArray left = test::fileBytes(target);
        QVERIFY2(left == "old" || left == "new", qPrintable(run.marks.join(u'\n')));
        QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral(".dalmora-temporaries"))));
        const test::WorkerRun again = test::runWorker(worker, {fixture.folder()}, 0);
        QVERIFY2(again.problem.isEmpty() && again.exitCode == 0, qPrintable(again.problem));
        QCOMPARE(entries(fixture.folder()), QStringList{QStringLiteral("gastos.pdf")});
    }
}

// A record of work in progress found as a link takes its own place: what the link
// reached stays as it was.
void WrittenFilesTest::recordsAreNeverWrittenThrough()
{
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("ajeno.txt"));
    test::writeFileBytes(target, "ajeno");
    const QString record = fixture.path(QStringLiteral(".dalmora-attach"));
    QVERIFY(QFile::link(target, record));
    QVERIFY(sys::appendToRecord(record, "voyage 7", true));
    QVERIFY(sys::appendToRecord(record, "folder /x"));
    QCOMPARE(test::fileBytes(target), QByteArray("ajeno"));
    QVERIFY(!QFileInfo(record).isSymLink());
    QCOMPARE(test::fileBytes(record), QByteArray("voyage 7\nfolder /x\n"));
}

// The record of temporary files, whatever it names, takes away only what the
// program records there: a plain file of the temporary shape of one of its own
// files, in the data folder itself. Never a file elsewhere on the disk, whatever
// its shape (the temporary file of an export being written meanwhile), a file of
// another name, the database, what a link reaches, a second name of another file.
void WrittenFilesTest::theTemporariesRecordRemovesOnlyTemporaries()
{
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    const QDir e(elsewhere.path());
    test::writeFileBytes(e.filePath(QStringLiteral("a")), "a");
    test::writeFileBytes(fixture.path(QStringLiteral("dalmora.db")), "the user's");
    QVERIFY(QFile::link(e.filePath(QStringLiteral("a")), e.filePath(QStringLiteral(".a.0123abcd.part"))));
    test::writeFileBytes(e.filePath(QStringLiteral(".b.89abcdef.part")), "an export being written");
    QVERIFY(QDir().mkpath(fixture.path(QStringLiteral("bitacora"))));
    const QStringList kept{QStringLiteral(".notas.txt.0123abcd.part"), QStringLiteral("bitacora/.kelnmain.INI.0123abcd.part"),
                           QStringLiteral(".keln2.INI.0123abcd.part")};
    for (const QString& name : kept)
        test::writeFileBytes(fixture.path(name), "the user's");
    // a second name of a file of the user's
    QFile::remove(fixture.path(QStringLiteral(".keln2.INI.0123abcd.part")));
    test::writeFileBytes(fixture.path(QStringLiteral("notas.txt")), "the user's");
    QCOMPARE(::link(QFile::encodeName(fixture.path(QStringLiteral("notas.txt"))).constData(),
                    QFile::encodeName(fixture.path(QStringLiteral(".keln2.INI.0123abcd.part"))).constData()), 0);
    const QString left = fixture.path(QStringLiteral(".kelnmain.INI.0123abcd.part"));
    test::writeFileBytes(left, "left by a killed write");
    QByteArray record;
    for (const QString& path : QStringList{e.filePath(QStringLiteral("a")), fixture.path(QStringLiteral("dalmora.db")),
                                           e.filePath(QStringLiteral(".a.0123abcd.part")),
                                           e.filePath(QStringLiteral(".b.89abcdef.part")), left})
        record += "+" + QFile::encodeName(path) + "\n";
    for (const QString& name : kept)
        record += "+" + QFile::encodeName(fixture.path(name)) + "\n";
    test::writeFileBytes(fixture.path(QStringLiteral(".dalmora-temporaries")), record);
    QCOMPARE(sys::removeLeftoverTemporaries(), 1);
    QVERIFY(!QFileInfo::exists(left));
    QCOMPARE(entries(e.path()), (QStringList{QStringLiteral(".a.0123abcd.part"), QStringLiteral(".b.89abcdef.part"),
                                             QStringLiteral("a")}));
    QCOMPARE(test::fileBytes(e.filePath(QStringLiteral("a"))), QByteArray("a"));
    QCOMPARE(test::fileBytes(fixture.path(QStringLiteral("dalmora.db"))), QByteArray("the user's"));
    for (const QString& name : kept)
        QVERIFY2(QFileInfo::exists(fixture.path(name)), qPrintable(name));
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral(".dalmora-temporaries"))));
}

void WrittenFilesTest::aTemporariesRecordNoProgramWrites_data()
{
    QTest::addColumn<QByteArray>("record");   // before the line of the file left by a killed write
    QTest::addColumn<bool>("itsOwn");
    QByteArray many;
    for (const char* sign : {"+", "-"})
        for (int i = 0; i < 10000; ++i)
            many += sign + QByteArray("/nada/.x.0123abcd.part") + QByteArray::number(i) + "\n";
    QTest::newRow("20,000 lines, each made and gone") << many << true;
    QTest::newRow("a line longer than any path") << ("+/" + QByteArray(5000, 'a') + "\n") << false;
    QTest::newRow("larger than any record the program writes") << QByteArray(2 << 20, '\n') << false;
}

// A record the program could have written is read at once, however many lines it
// holds; one larger than any it writes, or with a line longer than any it writes,
// is no record of its own: nothing it names goes, and it is taken away.
void WrittenFilesTest::aTemporariesRecordNoProgramWrites()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, itsOwn);
    test::Fixture fixture;
    const QString left = fixture.path(QStringLiteral(".kelnmain.INI.0123abcd.part"));
    test::writeFileBytes(left, "left by a killed write");
    test::writeFileBytes(fixture.path(QStringLiteral(".dalmora-temporaries")), record + "+" + QFile::encodeName(left) + "\n");
    QCOMPARE(sys::removeLeftoverTemporaries(), int(itsOwn));
    QCOMPARE(QFileInfo::exists(left), !itsOwn);
    QVERIFY(!QFileInfo::exists(fixture.path(QStringLiteral(".dalmora-temporaries"))));
}

void WrittenFilesTest::everyWriteLooksAtTheNameFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("what");      // what stands at the name
    QTest::addColumn<QString>("refusal");   // what the refusal names; empty: written
    for (const char* way : {"a copy (a backup's file)", "a file written whole (a PDF, an export)"}) {
        const auto row = [way](const char* what, const char* refusal) {
            QTest::addRow("%s, %s", way, what) << QString::fromLatin1(way) << QString::fromLatin1(what)
                                               << QString::fromUtf8(refusal);
        };
        row("nothing", "");
        row("a file", "");
        row("a link to a file", "");
        row("a broken link", "");
        row("a pipe", "no es un archivo sino una tubería (FIFO)");
        row("a folder", "no es un archivo sino una carpeta");
        row("a socket", "no es un archivo sino un socket");
    }
}

// Every file the program writes, wherever it is, is opened one way: a pipe, a
// socket or a folder at its name is refused and said, never opened (a pipe would
// hold the program for ever); a file or a link there is replaced by a file made
// afresh, never written through, and a broken link makes no file where it leads.
void WrittenFilesTest::everyWriteLooksAtTheNameFirst()
{
    QFETCH(QString, way);
    QFETCH(QString, what);
    QFETCH(QString, refusal);
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("ajeno"));
    const QString nowhere = QDir(elsewhere.path()).filePath(QStringLiteral("nada"));
    test::writeFileBytes(victim, "ajeno");
    QTemporaryDir out;
    const QString at = QDir(out.path()).filePath(QStringLiteral("escrito.partial"));
    const QByteArray native = QFile::encodeName(at);
    int listening = -1;
    if (what == QLatin1String("a file"))
        test::writeFileBytes(at, "anterior");
    else if (what == QLatin1String("a link to a file"))
        QVERIFY(QFile::link(victim, at));
    else if (what == QLatin1String("a broken link"))
        QVERIFY(QFile::link(nowhere, at));
    else if (what == QLatin1String("a pipe"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else if (what == QLatin1String("a folder"))
        QVERIFY(QDir().mkpath(at));
    else if (what == QLatin1String("a socket")) {
        listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(native.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        QCOMPARE(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    const QString source = fixture.path(QStringLiteral("fuente"));
    test::writeFileBytes(source, "nuevo");
    QString reason;
    const bool written = way.startsWith(QLatin1String("a copy"))
        ? sys::copyFileDurably(source, at, &reason)
        : sys::replaceWhole(at, [&source](const QString& temporary, QString* why) {
              return sys::copyFileDurably(source, temporary, why);
          }, &reason);
    if (listening >= 0)
        ::close(listening);
    QCOMPARE(written, refusal.isEmpty());
    QVERIFY2(reason.contains(refusal), qPrintable(reason));
    QCOMPARE(test::fileBytes(victim), QByteArray("ajeno"));
    QVERIFY(!QFileInfo::exists(nowhere));
    QCOMPARE(entries(elsewhere.path()), QStringList{QStringLiteral("ajeno")});
    QCOMPARE(entries(out.path()), QStringList{QStringLiteral("escrito.partial")});
    if (written) {
        QVERIFY(!QFileInfo(at).isSymLink());
        QCOMPARE(test::fileBytes(at), QByteArray("nuevo"));
    }
}

void WrittenFilesTest::aCopyGoesOnlyIntoTheFileMadeForIt_data()
{
    QTest::addColumn<QString>("what");   // what stands at the temporary name as the copy starts
    QTest::newRow("the file made for it") << "made";
    QTest::newRow("another file") << "file";
    QTest::newRow("a second name of a file outside") << "hard link";
    QTest::newRow("a link to a file outside") << "link";
    QTest::newRow("a pipe") << "pipe";
}

// The copy written beside a file the user named (an attached file's) goes into the
// very file that was made for it and marked, empty, for the caller's record (which
// notes it before it has its name, so that a kill between leaves nothing); never
// into anything put at its name meanwhile, which the record would not prove made.
void WrittenFilesTest::aCopyGoesOnlyIntoTheFileMadeForIt()
{
    QFETCH(QString, what);
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    const QString victim = QDir(elsewhere.path()).filePath(QStringLiteral("ajeno"));
    test::writeFileBytes(victim, "ajeno");
    const QString source = fixture.path(QStringLiteral("fuente"));
    test::writeFileBytes(source, "nuevo");
    QTemporaryDir out;
    const QString target = QDir(out.path()).filePath(QStringLiteral("foto.jpg"));
    const QString aside = QDir(out.path()).filePath(QStringLiteral("apartado"));
    QStringList noted;
    sys::MadeMark marked;
    QString temporary;
    QString reason;
    const bool written = sys::writeBeside(target, [&](const QString& made, QString* why) {
        // the file noted, empty, now at its name
        if (!sys::standsAsMade(made, marked, sys::MadeKind::File) || QFileInfo(made).size() != 0)
            return false;
        const QByteArray native = QFile::encodeName(made);
        if (what != QLatin1String("made")) {   // what was made stays alive under another name
            if (::rename(native.constData(), QFile::encodeName(aside).constData()) != 0)
                return false;
        }
        if (what == QLatin1String("file"))
            test::writeFileBytes(made, "otro");
        else if (what == QLatin1String("hard link"))
            ::link(QFile::encodeName(victim).constData(), native.constData());
        else if (what == QLatin1String("link"))
            QFile::link(victim, made);
        else if (what == QLatin1String("pipe"))
            ::mkfifo(native.constData(), 0600);
        return sys::copyIntoMade(std::filesystem::path(QFile::encodeName(source).toStdString()), made, marked, why);
    }, [&](const QString& made, const sys::MadeMark& mark) {
        noted << made;
        marked = mark;
        // noted before it has its name: a program killed now leaves nothing in the
        // user's folder, not even an empty hidden file
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }, &temporary, &reason);
    QCOMPARE(noted.size(), 1);
    QCOMPARE(written, what == QLatin1String("made"));
    QCOMPARE(test::fileBytes(victim), QByteArray("ajeno"));
    if (written) {
        QCOMPARE(temporary, noted.first());
        QVERIFY(sys::standsAsMade(temporary, marked, sys::MadeKind::File));
        QCOMPARE(test::fileBytes(temporary), QByteArray("nuevo"));
    } else {
        QVERIFY(!reason.isEmpty());
        QCOMPARE(test::fileBytes(aside), QByteArray());   // nothing went into it either
        // and what was put at its name is none of the copy's to take away
        if (what == QLatin1String("file"))
            QCOMPARE(test::fileBytes(noted.first()), QByteArray("otro"));
    }
}

void WrittenFilesTest::aFailedCopyTakesAwayOnlyWhatItMade_data()
{
    QTest::addColumn<QString>("copy");
    QTest::newRow("a copy to a name (a backup's working name)") << "copy";
    QTest::newRow("a copy beside a file the user named, which a record marks") << "beside";
}

// A copy that fails takes away at its target's name only the file it made there,
// by its mark (a backup's working file; the file beside an attached one that a
// record marks): another file put at that name meanwhile (the one it made moved
// elsewhere) stays, with its bytes, and so does the one it made.
void WrittenFilesTest::aFailedCopyTakesAwayOnlyWhatItMade()
{
    QFETCH(QString, copy);
    test::Fixture fixture;
    QTemporaryDir out;
    const QString source = fixture.path(QStringLiteral("fuente"));
    test::writeFileBytes(source, QByteArray(3 << 20, 'x'));   // copied in several writes
    const QString aside = QDir(out.path()).filePath(QStringLiteral("apartado"));
    static QString targetOfCopy;
    static QString asideOfCopy;
    asideOfCopy = aside;
    targetOfCopy.clear();
    // at the copy's first write, what it made goes elsewhere and another file takes
    // its name; the disk then refuses that write
    static int writes = 0;
    writes = 0;
    sys::setFileStepListener([](const char* step, const QString& path) {
        if (std::strcmp(step, "write") == 0 && ++writes == 2 && (targetOfCopy.isEmpty() || path == targetOfCopy)) {
            QFile::rename(path, asideOfCopy);
            QFile other(path);
            if (other.open(QIODevice::WriteOnly))
                other.write("another file");
        }
    });
    sys::setFileFailure([](const char* step, const QString&) {
        return std::strcmp(step, "write") == 0 && writes >= 2 ? ENOSPC : 0;
    });
    const auto answered = qScopeGuard([] {
        sys::setFileStepListener(nullptr);
        sys::setFileFailure(nullptr);
    });
    QString reason;
    QString at;
    if (copy == QLatin1String("copy")) {
        at = QDir(out.path()).filePath(QStringLiteral("kelnmain.INI.partial"));
        targetOfCopy = at;
        QVERIFY(!sys::copyFileDurably(source, at, &reason));
    } else {
        const QString target = QDir(out.path()).filePath(QStringLiteral("foto.jpg"));
        QString temporary;
        QVERIFY(!sys::writeBeside(target, [&](const QString& made, QString* why) {
            at = made;
            targetOfCopy = made;
            return sys::copyIntoMade(std::filesystem::path(QFile::encodeName(source).toStdString()), made,
                                     sys::foundAt(made).mark, why);
        }, [](const QString&, const sys::MadeMark&) {}, &temporary, &reason));
    }
    QVERIFY2(!reason.isEmpty(), "no reason given");
    QCOMPARE(test::fileBytes(at), QByteArray("another file"));
    QVERIFY(QFileInfo::exists(aside));
}

void WrittenFilesTest::settingsFileAtItsName_data()
{
    QTest::addColumn<QString>("atName");
    QTest::newRow("a link to a file elsewhere") << "link to file";
    QTest::newRow("a link to a pipe") << "link to pipe";
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a link to nothing") << "dangling link";
}

// A settings file is the program's own plain file: a link (or a pipe) found at its
// name is never read through, never hangs the program, and is replaced by the
// program's own file as it is written, never written through.
void WrittenFilesTest::settingsFileAtItsName()
{
    QFETCH(QString, atName);
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("otro.ini"));
    const QString name = fixture.path(QStringLiteral("Kelnmain.ini"));
    if (atName == QLatin1String("link to file")) {
        test::writeFileBytes(target, "[Otro]\nx=1\n");
        QVERIFY(QFile::link(target, name));
    } else if (atName == QLatin1String("link to pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        QVERIFY(QFile::link(target, name));
    } else if (atName == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    } else {
        QVERIFY(QFile::link(target, name));
    }
    const QByteArray before = atName == QLatin1String("link to file") ? test::fileBytes(target) : QByteArray();

    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    QCOMPARE(ini.fetch(QStringLiteral("Sistema"), QStringLiteral("Version"), QStringLiteral("otro valor")),
             QStringLiteral("otro valor"));
    ini.update(QStringLiteral("Sistema"), QStringLiteral("Version"), QStringLiteral("5.5"));
    ini.update(QStringLiteral("BrowseBarcos"), QStringLiteral("XPos"), QStringLiteral("40"));

    QVERIFY(fixture.port().isEmpty());
    const QFileInfo now(name);
    QVERIFY(!now.isSymLink());
    QVERIFY(now.isFile());
    QCOMPARE(ini.fetch(QStringLiteral("Sistema"), QStringLiteral("Version")), QStringLiteral("5.5"));
    QCOMPARE(ini.fetch(QStringLiteral("BrowseBarcos"), QStringLiteral("XPos")), QStringLiteral("40"));
    QCOMPARE(ini.fetch(QStringLiteral("Otro"), QStringLiteral("x")), QString());
    if (atName == QLatin1String("link to file"))
        QCOMPARE(test::fileBytes(target), before);
    else if (atName != QLatin1String("pipe"))
        QCOMPARE(QFileInfo(target).exists(), atName == QLatin1String("link to pipe"));
}

void WrittenFilesTest::settingsLockNobodyHolds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a small file") << QByteArray("x");
    QTest::newRow("an empty file") << QByteArray();
    QTest::newRow("the lock of a writer that died") << QByteArray("999999999\nkelnmain\notra-pc\n");
}

// A lock that no writer holds at a settings file's lock (left by a program that
// died, or anything small put there) never keeps a settings write waiting: it goes,
// and the value is written. One a writer holds stays.
void WrittenFilesTest::settingsLockNobodyHolds()
{
    QFETCH(QByteArray, bytes);
    test::Fixture fixture;
    const QString lock = fixture.path(QStringLiteral("kelnmain.INI.lock"));
    test::writeFileBytes(lock, bytes);
    sys::IniManager ini(QStringLiteral("kelnmain.INI"));
    // on a thread of its own, so that a write kept waiting fails the test rather than
    // holding it
    std::atomic<bool> written = false;
    std::thread writer([&] {
        ini.update(QStringLiteral("BrowseBarcos"), QStringLiteral("XPos"), QStringLiteral("40"));
        written = true;
    });
    const bool inTime = QTest::qWaitFor([&] { return written.load(); }, 5000);
    writer.join();
    QVERIFY2(inTime, "the write waited on a lock nobody holds");
    QCOMPARE(ini.fetch(QStringLiteral("BrowseBarcos"), QStringLiteral("XPos")), QStringLiteral("40"));
    QVERIFY(fixture.port().isEmpty());

    QLockFile held(lock);
    QVERIFY(held.tryLock(0));
    QVERIFY(!sys::removeLockNobodyHolds(lock));
    QVERIFY(QFileInfo::exists(lock));
}

void WrittenFilesTest::ownFilesAreNeverReplaced_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("throughLink");
    for (const char* name : {"kelnmain.INI", "Kelndesk.ini", "dalmora.db-wal", "dalmora.lock", ".dalmora-temporaries",
                             "resguardo.cfg", "kelnmain.INI.lock", ".dalmora-replace/new/dalmora.db",
                             "Datos reemplazados/2024-05-01 10.00.00/KelnBack/dalmora.db"}) {
        QTest::newRow(name) << name << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 through a link").arg(QLatin1String(name)))) << name << true;
    }
}

// What the program keeps in the data folder is refused as a file for the user,
// by its name in any letter case or through a link to it, and stays as it was.
void WrittenFilesTest::ownFilesAreNeverReplaced()
{
    QFETCH(QString, name);
    QFETCH(bool, throughLink);
    test::Fixture fixture;
    const QString own = fixture.path(name);
    QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
    test::writeFileBytes(own, "the program's");
    QTemporaryDir elsewhere;
    const QString chosen = throughLink ? elsewhere.filePath(QStringLiteral("listado.pdf")) : own;
    if (throughLink)
        QVERIFY(QFile::link(own, chosen));
    QString reason;
    QVERIFY(!sys::mayReplace(chosen, &reason));
    QVERIFY(!sys::replaceWhole(chosen, [](const QString&, QString*) { return true; }, &reason));
    QVERIFY2(reason.contains(QStringLiteral("es del programa y no se puede reemplazar")), qPrintable(reason));
    QCOMPARE(test::fileBytes(own), QByteArray("the program's"));
}

KELN_TEST_MAIN(WrittenFilesTest)
#include "tst_written_files.moc"

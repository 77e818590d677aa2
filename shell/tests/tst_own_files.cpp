// The names the program keeps in its data folder: every path it opens there is one
// of them (a tracer of file opens watches the programs at work), and each stands as
// what it is or is taken away before anything opens it, never followed through a
// link, never a pipe that holds a start for ever.
#include "shell_test_data.h"
#include "shell_test_windows.h"
#include "testsupport/test_main.h"

#include "shell/backup_locations.h"
#include "shell/data_copy.h"
#include "shell/data_folder_start.h"
#include "shell/program.h"
#include "voyages/folder_attach.h"

#include "data/dictionary.h"
#include "platform/sys/ini_manager.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/own_files.h"
#include "platform/ui/procedures.h"
#include "testsupport/file_bytes.h"
#include "testsupport/file_opens.h"
#include "testsupport/fixture.h"

#include <QDirIterator>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace shelltest;

namespace {

// The paths of `seen`, relative to the data folder, that no own name declares.
QStringList undeclared(const QStringList& seen, const QString& folder)
{
    QStringList out;
    for (const QString& path : seen)
        if (!sys::isOwnFileName(QDir(folder).filePath(path)))
            out << path;
    return out;
}

// What a folder holds now, every level down, links not followed.
QStringList everything(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    return paths;
}

// A folder of a victim's files that a link in the data folder reaches.
struct Victim {
    QTemporaryDir dir;
    Victim()
    {
        test::writeFileBytes(dir.filePath(QStringLiteral("a")), "a");
        test::writeFileBytes(dir.filePath(QStringLiteral("b")), "b");
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
};

} // namespace

class OwnFilesTest : public QObject {
    Q_OBJECT
private slots:
    void everyPathTheProgramOpensIsDeclared();
    void startClearsTheWayAtEveryOwnName_data();
    void startClearsTheWayAtEveryOwnName();
    void replacementFolderLeadsNowhereElse();
    void noProgramHangsOnALockThatIsNoLock_data();
    void noProgramHangsOnALockThatIsNoLock();
};

// The programs at work on a data folder, watched: both editions start and end, a
// backup, a copy from another PC, a restore of the safety copy it kept, a folder
// chosen for backups, a folder attach and a listing. Every path they open, make or
// move into the data folder is a declared own name, and so is all it holds after.
void OwnFilesTest::everyPathTheProgramOpensIsDeclared()
{
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    const QString disk = elsewhere.filePath(QStringLiteral("pendrive"));
    const QString photos = elsewhere.filePath(QStringLiteral("camara"));
    QVERIFY(QDir().mkpath(disk) && QDir().mkpath(photos));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QDir(photos).filePath(QStringLiteral("IMG_0001.jpg"))));
    const qint32 boat = addBoat(QStringLiteral("Albatros"));
    addSettings(boat, true);
    VIAJESCAB.clear();
    VCB::CODIDENT = boat;
    VCB::FECHA = 80000;
    QCOMPARE(Access::VIAJESCAB.Insert(), sys::Benign);
    const qint32 voyage = qint32(VCB::CODIDENTVIAJE.get());
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    db::Store::instance().close();

    test::FolderOpens opens(fixture.folder());
    QVERIFY(startsAndEndsWhenAsked("kelnmain", fixture.folder()));
    QVERIFY(startsAndEndsWhenAsked("kelndesk", fixture.folder()));
    std::unique_ptr<sys::SingleInstance> lock;
    QCOMPARE(shell::takeDataFolder({fixture.folder(), true}, lock), std::nullopt);

    VIAJESFOT.clear();
    const voyages::FolderFiles files =
        voyages::prepareFolderFiles(voyage, photos, QStringLiteral("jpg"), elsewhere.filePath(QStringLiteral("fotos")));
    QCOMPARE(files.paths.size(), 1);
    QVERIFY2(voyages::writeFolderRows(voyage, files), qPrintable(fixture.port().texts().join(u'\n')));

    GLO::NROINTERNO = boat;
    ui::callProcedure(QStringLiteral("ListadodelBarco"));
    QVERIFY(!fixture.printing().previews().isEmpty());

    const shell::CopyReport backup = shell::makeBackup(disk);
    QVERIFY2(backup.ok(), qPrintable(backup.problem));
    const shell::CopyReport copy = shell::bringBackup(shell::backupFolderIn(disk), shell::Bring::AllButSettings);
    QVERIFY2(copy.ok(), qPrintable(copy.problem));
    shell::copyToldOf();
    const shell::CopyReport restore = shell::bringBackup(shell::backupFolderIn(copy.kept.location), shell::Bring::Everything);
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    shell::copyToldOf();
    QVERIFY(!shell::BackupLocations().addFolder(disk).isNull());

    db::Store::instance().close();
    lock.reset();

    const QStringList seen = opens.names();
    qInfo().noquote() << "opened in the data folder:" << seen.join(QStringLiteral(", "));
    const QStringList strays = undeclared(seen, fixture.folder()) + undeclared(everything(fixture.folder()), fixture.folder());
    QVERIFY2(strays.isEmpty(), qPrintable(QStringLiteral("not declared: ") + strays.join(QStringLiteral(", "))));
    // the watch saw the program at work: its database, settings and the copies' folders
    for (const char* name : {"dalmora.db", "dalmora.lock", "kelnmain.INI", "resguardo.cfg", ".dalmora-attach",
                             ".dalmora-temporaries", ".dalmora-replace", "Datos reemplazados"})
        QVERIFY2(seen.contains(QLatin1String(name), Qt::CaseInsensitive), name);
}

void OwnFilesTest::startClearsTheWayAtEveryOwnName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");     // what stands at the name
    QTest::addColumn<bool>("goesOn");      // the start goes on, having taken it away
    const auto row = [](const char* name, const char* what, bool goesOn) {
        QTest::addRow("%s at %s", what, name) << QString::fromUtf8(name) << QString::fromLatin1(what) << goesOn;
    };
    row(".dalmora-replace", "link to a folder", true);
    row(".dalmora-replace", "file", true);
    row("Datos reemplazados", "link to a folder", true);
    row("kelnmain.INI", "link to a file", true);
    row("kelnmain.INI.lock", "pipe", true);
    row("resguardo.cfg", "pipe", true);
    row(".dalmora-temporaries", "pipe", true);
    row(".dalmora-attach", "pipe", true);
    row("temporal.tps", "empty folder", true);
    row("dalmora.db-wal", "link to a file", true);
    row("dalmora.db", "pipe", true);
    row("temporal.tps", "folder with a file", false);
    row("dalmora.db", "link to a file", false);
    row("dalmora.db", "empty folder", false);
}

// A thing that is not of its kind at a name the program keeps is taken away as the
// program starts (never what a link reaches) and said; one that cannot be, or may
// lead to the user's data, is named, and the start goes no further. No start hangs.
void OwnFilesTest::startClearsTheWayAtEveryOwnName()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    QFETCH(bool, goesOn);
    test::Fixture fixture;
    addSettings(0, false);
    db::Store::instance().close();
    Victim victim;
    const QString at = fixture.path(name);
    const QByteArray native = QFile::encodeName(at);
    QFile::remove(at);   // the database the settings went into
    if (what == QLatin1String("link to a folder"))
        QVERIFY(QFile::link(victim.dir.path(), at));
    else if (what == QLatin1String("link to a file"))
        QVERIFY(QFile::link(victim.dir.filePath(QStringLiteral("a")), at));
    else if (what == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else if (what == QLatin1String("file"))
        test::writeFileBytes(at, "x");
    else
        QVERIFY(QDir().mkpath(at));
    if (what == QLatin1String("folder with a file"))
        test::writeFileBytes(QDir(at).filePath(QStringLiteral("mio.txt")), "mio");

    std::unique_ptr<sys::SingleInstance> lock;
    const std::optional<int> ended = shell::takeDataFolder({fixture.folder(), true}, lock);
    QCOMPARE(ended.has_value(), !goesOn);
    QCOMPARE(victim.files(), (QStringList{"a", "b"}));
    QCOMPARE(test::fileBytes(victim.dir.filePath(QStringLiteral("a"))), QByteArray("a"));
    // said when it stood at a folder of the program's, or blocks
    const bool folder = name == QLatin1String(".dalmora-replace") || name == QLatin1String("Datos reemplazados");
    const QStringList texts = fixture.port().texts();
    QCOMPARE(texts.size(), int(folder || !goesOn));
    if (!texts.isEmpty()) {
        QVERIFY2(texts[0].contains(name), qPrintable(texts[0]));
        QVERIFY2(!texts[0].contains(QLatin1String("Press")), qPrintable(texts[0]));
    }
    if (goesOn) {
        if (folder)
            QVERIFY2(texts[0].startsWith(QStringLiteral("En la carpeta de datos había algo que no era del programa")),
                     qPrintable(texts[0]));
        const QFileInfo now(at);
        QVERIFY(!now.isSymLink());
        QVERIFY(!now.exists() || now.isFile() == !folder);
        QVERIFY(db::Store::instance().isOpen());
    } else {
        QVERIFY2(texts[0].startsWith(QStringLiteral("No se puede usar la carpeta de datos|")), qPrintable(texts[0]));
        QVERIFY(!db::Store::instance().isOpen());
        QVERIFY(QFileInfo(at).isSymLink() || QFileInfo(at).isDir());   // left as it was
    }
}

// The working folder of a replacement is the program's own: one whose parts lead
// elsewhere (its set-aside files a link to another folder) puts back nothing of
// that folder and empties none of it, at the start and before a copy.
void OwnFilesTest::replacementFolderLeadsNowhereElse()
{
    test::Fixture fixture;
    addSettings(0, false);
    db::Store::instance().close();
    Victim victim;
    const QString work = fixture.path(QString::fromLatin1(sys::kReplacementFolder));
    QVERIFY(QDir().mkpath(work));
    test::writeFileBytes(QDir(work).filePath(QStringLiteral("journal")), "state aside\nname a\n");
    QVERIFY(QFile::link(victim.dir.path(), QDir(work).filePath(QStringLiteral("previous"))));
    QVERIFY(QFile::link(victim.dir.path(), QDir(work).filePath(QStringLiteral("new"))));

    std::unique_ptr<sys::SingleInstance> lock;
    QCOMPARE(shell::takeDataFolder({fixture.folder(), true}, lock), std::nullopt);
    QCOMPARE(victim.files(), (QStringList{"a", "b"}));
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("a"))));
    QVERIFY(!QFileInfo::exists(work));

    // a copy begins by clearing what an earlier one left
    QVERIFY(QFile::link(victim.dir.path(), work));
    QTemporaryDir disk;
    QVERIFY(shell::makeBackup(disk.path()).ok());
    QVERIFY(shell::bringBackup(shell::backupFolderIn(disk.path()), shell::Bring::Everything).ok());
    QCOMPARE(victim.files(), (QStringList{"a", "b"}));
}

void OwnFilesTest::noProgramHangsOnALockThatIsNoLock_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");
    for (const char* program : {"kelnmain", "kelndesk", "kelnrest", "kelncopy"})
        QTest::addRow("%s, a pipe", program) << program << "dalmora.lock" << "pipe";
    QTest::newRow("kelnmain, a link to /dev/zero") << "kelnmain" << "dalmora.lock" << "zeros";
    QTest::newRow("kelnmain, 400 MB") << "kelnmain" << "dalmora.lock" << "huge";
    QTest::newRow("kelnmain, a pipe at its take-over") << "kelnmain" << "dalmora.lock.rmlock" << "pipe";
    QTest::newRow("kelnmain, a pipe at the temporaries") << "kelnmain" << ".dalmora-temporaries" << "pipe";
    QTest::newRow("kelnmain, a pipe at the attach") << "kelnmain" << ".dalmora-attach" << "pipe";
}

// What stands at the lock's name, or at a record the start reads, and is no file of
// the program's never holds a program's start: each of the four takes the folder,
// answers a later start and ends when asked, the lock a plain file of its own.
void OwnFilesTest::noProgramHangsOnALockThatIsNoLock()
{
    QFETCH(QString, program);
    QFETCH(QString, name);
    QFETCH(QString, what);
    test::Fixture fixture;
    addSettings(0, false);
    shell::versionIni().update(QStringLiteral("Sistema"), QStringLiteral("Version"), QString::fromLatin1(shell::kVersion));
    db::Store::instance().close();
    const QString at = fixture.path(name);
    const QByteArray native = QFile::encodeName(at);
    if (what == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (what == QLatin1String("zeros")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), at));
    } else {
        QFile huge(at);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(400LL * 1024 * 1024));   // sparse: no room taken
    }
    QVERIFY(startsAndEndsWhenAsked(qPrintable(program), fixture.folder()));
    const QFileInfo lock(fixture.path(QStringLiteral("dalmora.lock")));
    QVERIFY(!lock.isSymLink());
    QVERIFY(!lock.exists() || (lock.isFile() && lock.size() < 1024));
    QVERIFY(!QFileInfo(at).isSymLink());
}

KELN_TEST_MAIN(OwnFilesTest)
#include "tst_own_files.moc"

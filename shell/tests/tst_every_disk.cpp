// The logbook on every disk a boat owner uses: the backup, the restore, the copy
// from another PC, the recovery of one cut short, the files the records name and a
// logbook read where the disk is mounted to be read, each over a table of disk
// kinds. Five are simulated on the disk the tests run on, one way each
// (testsupport/simulated_disks.h); two are real images (exFAT and FAT through FUSE),
// where the machine offers them (testsupport/mounted_image.h: the superuser, FUSE,
// loop devices), and skipped where it does not; the read-only view is a mount too
// (testsupport/read_only_view.h), skipped where the machine lets the test mount none.
#include "copy_test_data.h"
#include "testsupport/test_main.h"

#include "shell/data_copy.h"
#include "shell/data_folder_start.h"
#include "shell/logbook_files.h"

#include "data/dictionary.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/disk_kinds.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/file_set_replacement.h"
#include "platform/sys/ini_manager.h"
#include "platform/sys/kept_paths.h"
#include "platform/sys/single_instance.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/patience.h"
#include "testsupport/kill_steps.h"
#include "testsupport/disk_under_test.h"
#include "testsupport/read_only_view.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <optional>
#include <sqlite3.h>

using namespace copytest;
using shell::Bring;
using shell::CarriedFile;
using shell::carriedFileAt;

namespace {

using Kind = test::DiskUnderTest::Kind;

QString quotedText(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A voyage's files naming `paths`, as "Agregar varias fotos simultáneamente" writes them.
void nameInVoyageFiles(const QStringList& paths)
{
    db::Store& store = db::Store::instance();
    QVERIFY(store.isOpen() || store.open() == db::Store::OpenResult::Opened);
    store.prepareTable(VIAJESFOT);
    db::Store::instance().close();
    const db::Connection c(sys::dataPath(QStringLiteral("dalmora.db")), SQLITE_OPEN_READWRITE);
    QVERIFY2(c, qPrintable(c.error()));
    QVERIFY(db::execute(c.get(), QStringLiteral("DELETE FROM VIAJESFOT")) == SQLITE_OK);
    for (const QString& path : paths)
        QVERIFY(db::execute(c.get(), QStringLiteral("INSERT INTO VIAJESFOT (CODIDENTVIAJE, FOTO) VALUES (1, %1)")
                                        .arg(quotedText(path)))
                == SQLITE_OK);
}

QByteArray bytesOf(const QString& relative, const QByteArray& version = "1")
{
    return relative.toUtf8() + '\0' + version + QByteArray(int(qHash(relative) % 3000), char(qHash(relative)));
}

void putFile(const QString& root, const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(root).filePath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    writeFile(path, bytes);
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The paths of the files under a folder, relative to it, as the disk lists them.
QStringList filesUnder(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Copies a folder's files, byte for byte, with plain writes (never a length set).
void copyFolder(const QString& from, const QString& to)
{
    for (const QString& relative : filesUnder(from))
        putFile(to, relative, read(QDir(from).filePath(relative)));
}

// The files each "copy" step wrote while it lived.
struct CopiesSeen {
    CopiesSeen()
    {
        copied().clear();
        sys::setFileStepListener([](const char* step, const QString& path) {
            if (QByteArray(step) == "copy")
                copied() << path;
        });
    }
    ~CopiesSeen() { sys::setFileStepListener(nullptr); }
    static QStringList& copied()
    {
        static QStringList paths;
        return paths;
    }
    static QStringList under(const QString& folder)
    {
        QStringList inside;
        for (const QString& path : copied())
            if (path.startsWith(folder + QLatin1Char('/')))
                inside << QDir(folder).relativeFilePath(path);
        inside.sort();
        return inside;
    }
};

const QString kTwinLower = QStringLiteral("fotos/img_0001.jpg");
const QString kTwinUpper = QStringLiteral("fotos/IMG_0001.JPG");
const QStringList kFiles{QStringLiteral("fotos/a.jpg"), QStringLiteral("fotos/mayo/b.jpg"), QStringLiteral("plano.png")};
// (a copy killed at each of its steps: the fewer files, the fewer steps)
const QStringList kOneFile{QStringLiteral("fotos/a.jpg")};

// The logbook as a user leaves it, in the data folder now: `mark` throughout, the
// files `named` by a voyage.
void writeLogbook(const QString& mark, const QStringList& named = kFiles)
{
    writeData(mark);
    // photos of a voyage long past, changed at a moment between two seconds (an odd
    // one, which a disk keeping two seconds cannot keep), each logbook's at its own
    const QDateTime taken =
        QDateTime(QDate(2024, 3, 1), QTime(10, 0, 1, 123)).addSecs(qint64(qHash(mark) % 100000) * 60);
    for (const QString& relative : named) {
        putFile(sys::dataFolder(), relative, bytesOf(relative, mark.toUtf8()));
        QFile file(QDir(sys::dataFolder()).filePath(relative));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(taken, QFileDevice::FileModificationTime));
    }
    nameInVoyageFiles(named);
    db::Store::instance().close();
}

} // namespace

class EveryDiskTest : public QObject {
    Q_OBJECT
private slots:
    void backupOntoTheDisk_data() { test::DiskUnderTest::addRows(); }
    void backupOntoTheDisk();
    void restoreFromTheDisk_data() { test::DiskUnderTest::addRows(); }
    void restoreFromTheDisk();
    void restoreOntoTheDisk_data();
    void restoreOntoTheDisk();
    void everyNameFormOnTheDisk_data();
    void everyNameFormOnTheDisk();
    void restoreCutShortOnTheDisk_data();
    void restoreCutShortOnTheDisk();
    void startOnTheDisk_data() { test::DiskUnderTest::addRows(); }
    void startOnTheDisk();
    void readOnlyLogbookShowsItsLog_data() { test::DiskUnderTest::addRows(); }
    void readOnlyLogbookShowsItsLog();
    void aCopyCutShortWaitsForAWritableDisk_data() { test::DiskUnderTest::addRows(); }
    void aCopyCutShortWaitsForAWritableDisk();
};

// A backup onto the disk carries the logbook and its files, needing nothing of the
// disk but plain files; two files the disk cannot keep apart (their names differ
// only in letter case) are named with what to do, never one lost under the other;
// and a second backup, the disk mounted again meanwhile, copies no file that did
// not change, whatever moments and numbers the disk keeps.
void EveryDiskTest::backupOntoTheDisk()
{
    KELN_DISK_UNDER_TEST(disk);
    test::Fixture fixture;
    writeLogbook(QStringLiteral("ours"), kFiles + QStringList{kTwinLower, kTwinUpper});
    const shell::CopyReport first = shell::makeBackup(disk.folder());
    QVERIFY2(first.ok(), qPrintable(first.problem));
    const QString files = QDir(shell::backupFolderIn(disk.folder())).filePath(QString::fromLatin1(shell::kBackupFiles));
    for (const QString& relative : kFiles)
        QCOMPARE(read(QDir(files).filePath(relative)), bytesOf(relative, "ours"));
    if (disk.keepsCase()) {
        QCOMPARE(first.files.caseTwins, QList<QStringList>());
        for (const QString& relative : {kTwinLower, kTwinUpper})
            QCOMPARE(read(QDir(files).filePath(relative)), bytesOf(relative, "ours"));
    } else {
        QCOMPARE(first.files.caseTwins, QList<QStringList>{(QStringList{kTwinUpper, kTwinLower})});
        const QString said = shell::missingFilesText(first, false);
        QVERIFY2(said.contains(kTwinUpper) && said.contains(kTwinLower) && said.contains(QLatin1String("Cambie el nombre")),
                 qPrintable(said));
        for (const QString& listed : filesUnder(files))
            QVERIFY2(listed.compare(kTwinLower, Qt::CaseInsensitive) != 0, qPrintable(listed));
    }

    disk.remount();
    const CopiesSeen seen;
    const shell::CopyReport second = shell::makeBackup(disk.folder());
    QVERIFY2(second.ok(), qPrintable(second.problem));
    // (the files a backup copies go first under its working folder of them)
    QCOMPARE(CopiesSeen::under(files) + CopiesSeen::under(files + QStringLiteral(".partial")), QStringList());
    for (const QString& relative : kFiles)
        QCOMPARE(read(QDir(files).filePath(relative)), bytesOf(relative, "ours"));
}

// A restore from a backup on the disk replaces only the files of this PC that
// differ from the backup's: its question counts them, the safety copy keeps them,
// and nothing else is copied into the data folder.
void EveryDiskTest::restoreFromTheDisk()
{
    KELN_DISK_UNDER_TEST(disk);
    test::Fixture fixture;
    writeLogbook(QStringLiteral("ours"));
    QVERIFY(shell::makeBackup(disk.folder()).ok());
    disk.remount();
    // here since: one file edited, one written again as it was
    const QString edited = kFiles[0];
    writeFile(fixture.path(edited), bytesOf(edited, "edited"));
    writeFile(fixture.path(kFiles[1]), bytesOf(kFiles[1], "ours"));
    const QString backup = shell::backupFolderIn(disk.folder());
    QCOMPARE(shell::filesTheCopyReplaces(backup, QDir(backup).filePath(QStringLiteral("dalmora.db"))), QStringList{edited});

    const CopiesSeen seen;
    const shell::CopyReport restore = shell::bringBackup(backup, Bring::Everything);
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    QCOMPARE(CopiesSeen::under(fixture.path(sys::FileSetReplacement::workFolderName() + QStringLiteral("/new"))),
             (QStringList{QStringLiteral("dalmora.db"), edited, QStringLiteral("kelndesk.INI"), QStringLiteral("kelnmain.INI")}));
    for (const QString& relative : kFiles)
        QCOMPARE(read(fixture.path(relative)), bytesOf(relative, "ours"));
    QVERIFY(restore.kept.isValid());
    const QString kept = QDir(shell::backupFolderIn(restore.kept.location)).filePath(QString::fromLatin1(shell::kBackupFiles));
    QCOMPARE(filesUnder(kept), QStringList{edited});
    QCOMPARE(read(QDir(kept).filePath(edited)), bytesOf(edited, "edited"));
}

void EveryDiskTest::restoreOntoTheDisk_data()
{
    QTest::addColumn<int>("disk");
    QTest::addColumn<int>("bring");
    for (const Kind kind : test::DiskUnderTest::allKinds()) {
        const QString disk = test::DiskUnderTest::describe(kind);
        QTest::newRow(qPrintable(QStringLiteral("restored onto %1").arg(disk))) << int(kind) << int(Bring::Everything);
        QTest::newRow(qPrintable(QStringLiteral("copied from another PC onto %1").arg(disk)))
            << int(kind) << int(Bring::AllButSettings);
    }
}

// A restore, or a copy from another PC, onto a data folder on the disk completes,
// or says in plain words why this disk cannot hold the data folder, leaving it as
// it was. The settings file spelled "kelnmain.INI" here and "Kelnmain.ini" in the
// backup is one file on a disk that takes names so: it is replaced once, under its
// name here.
void EveryDiskTest::restoreOntoTheDisk()
{
    KELN_DISK_UNDER_TEST(disk);
    QFETCH(int, bring);
    test::Fixture fixture;
    QTemporaryDir volume;
    QTemporaryDir elsewhere;
    QTemporaryDir sending;
    // the backup, made on a disk of today from a data folder at another path, gone
    // since, whose records name a photo by its whole path there (as pickers kept
    // it once); its settings file in other letters
    sys::setDataFolder(sending.path());
    writeLogbook(QStringLiteral("new"), kFiles + QStringList{kTwinLower, kTwinUpper});
    const QString wholePath = QDir(sending.path()).filePath(kFiles[1]);
    nameInVoyageFiles({kFiles[0], wholePath, kFiles[2], kTwinLower, kTwinUpper});
    QVERIFY(shell::makeBackup(volume.path()).ok());
    db::Store::instance().close();
    QVERIFY(QDir(sending.path()).removeRecursively());
    const QString backup = shell::backupFolderIn(volume.path());
    QVERIFY(QFile::rename(QDir(backup).filePath(QStringLiteral("kelnmain.INI")),
                          QDir(backup).filePath(QStringLiteral("Kelnmain.ini"))));
    // this PC's data, written elsewhere and put on the disk as a file copy would
    sys::setDataFolder(elsewhere.path());
    writeLogbook(QStringLiteral("old"));
    const QString data = QDir(disk.folder()).filePath(QStringLiteral("datos"));
    copyFolder(elsewhere.path(), data);
    sys::setDataFolder(data);
    disk.remount();
    const QMap<QString, QByteArray> before = contents(data);

    const shell::CopyReport copy = shell::bringBackup(backup, Bring(bring));
    if (!disk.holdsALogbook()) {
        QVERIFY(!copy.ok());
        QVERIFY2(copy.problem.contains(QLatin1String("la carpeta de datos no puede estar en ese disco"))
                     && copy.problem.contains(QStringLiteral("No se cambió nada")),
                 qPrintable(copy.problem));
        QCOMPARE(contents(data), before);
        QVERIFY(!QFileInfo::exists(QDir(data).filePath(sys::FileSetReplacement::workFolderName())));
        return;
    }
    QVERIFY2(copy.ok(), qPrintable(copy.problem));
    shell::copyToldOf();
    QVERIFY(!QFileInfo::exists(QDir(data).filePath(sys::FileSetReplacement::workFolderName())));
    QCOMPARE(dataMark(), bring == int(Bring::Everything) ? QStringLiteral("new") : QStringLiteral("old + new"));
    QStringList settings;
    for (const QString& name : QDir(data).entryList(QDir::Files))
        if (name.compare(QLatin1String("kelnmain.INI"), Qt::CaseInsensitive) == 0)
            settings << name;
    QCOMPARE(settings.size(), 1);
    QCOMPARE(iniMark(QDir(data).filePath(settings.first())), QStringLiteral("new"));
    const QString files = QDir(backup).filePath(QString::fromLatin1(shell::kBackupFiles));
    for (const QString& relative : kFiles) {
        QCOMPARE(read(QDir(data).filePath(relative)), bytesOf(relative, "new"));
        // at the moment the backup keeps it, whatever the disk's renames give
        const CarriedFile here = carriedFileAt(data, relative);
        QVERIFY2(sys::sameMoment(here.modified, carriedFileAt(files, relative).modified), qPrintable(relative));
    }
    QCOMPARE(copy.files.missing, QStringList());
    QCOMPARE(copy.files.outside, QStringList());
    QCOMPARE(sys::fileNamedBy(wholePath), QDir(data).filePath(kFiles[1]));
    // Two files differing only in letter case, restored onto a data folder whose disk
    // takes them for one: named, neither brought, the rest brought all the same.
    if (disk.keepsCase()) {
        QCOMPARE(copy.files.caseTwins, QList<QStringList>());
        for (const QString& relative : {kTwinLower, kTwinUpper})
            QCOMPARE(read(QDir(data).filePath(relative)), bytesOf(relative, "new"));
    } else {
        QCOMPARE(copy.files.caseTwins, QList<QStringList>{(QStringList{kTwinUpper, kTwinLower})});
        QVERIFY2(shell::missingFilesText(copy, true).contains(QLatin1String("no se trajo ninguno")),
                 qPrintable(shell::missingFilesText(copy, true)));
        QVERIFY(!QFileInfo::exists(QDir(data).filePath(kTwinLower)));
    }
}

namespace {

// A name a record holds, of each form a name of a file takes.
struct NameForm {
    const char* form;
    QString relative;
};

QList<NameForm> nameForms()
{
    return {
        {"a plain name", QStringLiteral("fotos/a.jpg")},
        {"characters FAT and exFAT refuse", QStringLiteral("fotos/12:30:00 captura?.jpg")},
        {"a folder whose name FAT and exFAT refuse", QStringLiteral("fotos/día: 3/b.jpg")},
        {"the longest name the data folder's disk allows", QStringLiteral("fotos/") + QString(251, u'x') + QStringLiteral(".jpg")},
        {"a line break", QStringLiteral("fotos/dos\nlíneas.jpg")},
        {"letters decomposed (NFD)", QStringLiteral("fotos/cancio\u0301n.jpg")},
        {"a link swapped in before Sí", QStringLiteral("fotos/cambiada.jpg")},
    };
}

// What stands in the place of a file: a link where the disk keeps links, else a
// folder (FAT and exFAT keep none), neither a file to carry nor to replace.
void swapIn(const QString& path)
{
    QVERIFY(QFile::remove(path));
    if (!QFile::link(QStringLiteral("/etc/hostname"), path))
        QVERIFY(QDir().mkdir(path));
}

} // namespace

void EveryDiskTest::everyNameFormOnTheDisk_data()
{
    QTest::addColumn<int>("disk");
    QTest::addColumn<bool>("restore");   // else a backup onto the disk
    for (const Kind kind : test::DiskUnderTest::allKinds()) {
        const QByteArray disk = test::DiskUnderTest::describe(kind).toUtf8();
        QTest::addRow("backup onto %s", disk.constData()) << int(kind) << false;
        QTest::addRow("restore onto %s", disk.constData()) << int(kind) << true;
    }
}

// A file a record names, whatever the form of its name, is carried byte for byte
// onto the disk, by a backup onto it or a restore onto a data folder there, or it
// is named with why it was not, and the rest carried: a name the disk refuses, a
// line break (which no copy carries), a link swapped in for the file before "Sí"
// (nothing goes through it, nor replaces it).
void EveryDiskTest::everyNameFormOnTheDisk()
{
    KELN_DISK_UNDER_TEST(disk);
    QFETCH(bool, restore);
    test::Fixture fixture;
    QTemporaryDir volume;
    QStringList named;
    for (const NameForm& name : nameForms())
        named << name.relative;
    const QString swapped = nameForms().last().relative;
    const QString lineBreak = nameForms().at(4).relative;
    shell::CopyReport report;
    QString carriedTo;   // where each file carried stands now
    if (!restore) {
        writeLogbook(QStringLiteral("ours"), named);
        swapIn(fixture.path(swapped));
        report = shell::makeBackup(disk.folder());
        carriedTo = QDir(shell::backupFolderIn(disk.folder())).filePath(QString::fromLatin1(shell::kBackupFiles));
    } else {
        if (!disk.holdsALogbook())
            QSKIP("a data folder cannot be there (restoreOntoTheDisk)");
        // the backup, on a disk of today, of a data folder that held every name
        writeLogbook(QStringLiteral("theirs"), named);
        QVERIFY(shell::makeBackup(volume.path()).ok());
        db::Store::instance().close();
        // this PC's data folder on the disk, holding what it can hold of the same names
        QTemporaryDir elsewhere;
        sys::setDataFolder(elsewhere.path());
        writeLogbook(QStringLiteral("ours"));
        const QString data = QDir(disk.folder()).filePath(QStringLiteral("datos"));
        copyFolder(elsewhere.path(), data);
        sys::setDataFolder(data);
        putFile(data, swapped, bytesOf(swapped, "ours"));
        const QString backup = shell::backupFolderIn(volume.path());
        // counted by the question, then swapped for a link before "Sí"
        QVERIFY(shell::filesTheCopyReplaces(backup, QDir(backup).filePath(QStringLiteral("dalmora.db"))).contains(swapped));
        swapIn(QDir(data).filePath(swapped));
        report = shell::bringBackup(backup, Bring::Everything);
        shell::copyToldOf();
        carriedTo = data;
    }
    QVERIFY2(report.ok(), qPrintable(report.problem));
    const QString said = shell::missingFilesText(report, restore);
    for (const NameForm& name : nameForms()) {
        const QString& relative = name.relative;
        const QString where = QDir(carriedTo).filePath(relative);
        if (relative == swapped) {
            QCOMPARE(report.files.swapped, QStringList{swapped});
            QVERIFY(!QFileInfo(where).isFile() || QFileInfo(where).isSymLink());
        } else if (relative == lineBreak) {
            // never carried; named where the data folder holds it
            QVERIFY(!QFileInfo::exists(where));
            if (!restore)
                QCOMPARE(report.files.lineBreaks, QStringList{lineBreak});
        } else if (!disk.holdsName(relative)) {
            QVERIFY2(report.files.refusedNames.contains(relative), name.form);
            QVERIFY2(said.contains(QString(relative).replace(QLatin1Char('/'), QDir::separator())), qPrintable(said));
        } else {
            QVERIFY2(read(where) == bytesOf(relative, restore ? "theirs" : "ours"), name.form);
        }
    }
    QCOMPARE(report.files.missing, QStringList());
    QCOMPARE(report.files.vanished, QStringList());
}

void EveryDiskTest::restoreCutShortOnTheDisk_data()
{
    // The disks whose ways the recovery meets: files found again by their bytes
    // once renumbered, names taken in any case, renames that may not replace. A
    // disk of today is tst_carried_files' own (restoreKilledAnywhereLeavesOneWholeSet);
    // the recovery reads no moment of a file; a disk that sets no length holds no
    // data folder, and a restore onto it stops before anything moves
    // (restoreOntoTheDisk).
    QTest::addColumn<int>("disk");
    QTest::addColumn<QString>("bring");
    QTest::newRow("restore, files renumbered at a remount") << int(Kind::RenumberedAtMount) << "restore";
    QTest::newRow("copy from another PC, files renumbered at a remount") << int(Kind::RenumberedAtMount) << "replicate";
    QTest::newRow("copy from another PC, names without letter case") << int(Kind::NamesWithoutCase) << "replicate";
    QTest::newRow("restore, no rename without replace") << int(Kind::NoRenameWithoutReplace) << "restore";
    QTest::newRow("restore, an exFAT image through FUSE") << int(Kind::Exfat) << "restore";
}

// A restore or a copy from another PC onto a data folder on the disk, killed at any
// of its file steps, and the disk mounted again before the next start (a stick
// taken out and put in another port): the start finishes or undoes it as on a
// fixed disk, leaving the logbook wholly as it was or wholly as the backup had it.
void EveryDiskTest::restoreCutShortOnTheDisk()
{
    KELN_DISK_UNDER_TEST(disk);
    QFETCH(QString, bring);
    QTemporaryDir volume;
    const QString data = QDir(disk.folder()).filePath(QStringLiteral("datos"));
    const auto prepare = [&](test::Fixture& fixture) -> QStringList {
        // the backup: the new set, made once on a disk of today
        if (!QFileInfo::exists(shell::backupFolderIn(volume.path()))) {
            writeLogbook(QStringLiteral("new"), kOneFile);
            const shell::CopyReport made = shell::makeBackup(volume.path());
            if (!made.ok())
                QTest::qFail(qPrintable(made.problem), __FILE__, __LINE__);
        }
        // this PC: the old set, on the disk
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        sys::setDataFolder(data);
        writeLogbook(QStringLiteral("old"), kOneFile);
        Q_UNUSED(fixture);
        return {data, shell::backupFolderIn(volume.path()), bring};
    };
    const auto check = [&](test::Fixture&, bool finished) {
        disk.remount();
        sys::setDataFolder(data);
        sys::FileSetReplacement::Recovery recovery;
        QVERIFY2(sys::FileSetReplacement::recover(data, &recovery), qPrintable(recovery.problem));
        const QString mark = dataMark();
        const bool isNew = mark == (bring == QLatin1String("restore") ? QStringLiteral("new") : QStringLiteral("old + new"));
        QVERIFY2(isNew || mark == QLatin1String("old"), qPrintable(mark));
        QVERIFY2(isNew || !finished, "the copy ended by itself with the old data");
        for (const QString& relative : kOneFile)
            QVERIFY2(read(QDir(data).filePath(relative)) == bytesOf(relative, isNew ? "new" : "old"), qPrintable(relative));
        QVERIFY(!QFileInfo::exists(QDir(data).filePath(sys::FileSetReplacement::workFolderName())));
        db::Store::instance().close();
    };
    QVERIFY(test::runKilledAtEveryStep(QStringLiteral("carried_files_kill_worker"), prepare, check, 200));
}

// A main program started on a data folder on the disk opens its logbook, or says in
// plain words why this disk cannot hold the data folder, touching nothing.
void EveryDiskTest::startOnTheDisk()
{
    KELN_DISK_UNDER_TEST(disk);
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    sys::setDataFolder(elsewhere.path());
    writeLogbook(QStringLiteral("ours"));
    const QString data = QDir(disk.folder()).filePath(QStringLiteral("datos"));
    copyFolder(elsewhere.path(), data);
    const QMap<QString, QByteArray> before = contents(data);
    std::unique_ptr<sys::SingleInstance> lock;
    const std::optional<int> ended = shell::takeDataFolder({data, true}, lock);
    if (disk.holdsALogbook()) {
        QCOMPARE(ended, std::nullopt);
        QCOMPARE(dataMark(), QStringLiteral("ours"));
        return;
    }
    QCOMPARE(ended, std::optional<int>(1));
    QVERIFY(!fixture.port().texts().isEmpty());
    QVERIFY2(fixture.port().last().text.contains(QLatin1String("la carpeta de datos no puede estar en ese disco")),
             qPrintable(fixture.port().last().text));
    db::Store::instance().close();
    lock.reset();
    QMap<QString, QByteArray> after = contents(data);
    after.remove(QStringLiteral("dalmora.lock"));
    QCOMPARE(after, before);
}

namespace {
// Every file of a folder with its bytes, the store's journals among them.
QMap<QString, QByteArray> everyFile(const QString& folder)
{
    QMap<QString, QByteArray> out;
    for (const QString& relative : filesUnder(folder))
        out.insert(relative, read(QDir(folder).filePath(relative)));
    return out;
}
} // namespace

// A logbook its program left as it died (its database and its log, no shared
// index), on the disk mounted to be read: a start reads it read-only with every row
// committed, those still only in the log among them, and changes nothing there.
void EveryDiskTest::readOnlyLogbookShowsItsLog()
{
    KELN_DISK_UNDER_TEST(disk);
    test::Fixture fixture;
    QTemporaryDir elsewhere;
    sys::setDataFolder(elsewhere.path());
    db::Store::setIdleCheckpointDelay(24 * 3600 * 1000);   // the log stays until it is copied
    const auto usualDelay = qScopeGuard([] { db::Store::setIdleCheckpointDelay(db::Store::kIdleCheckpointMs); });
    writeData(QStringLiteral("folded"));
    QVERIFY(db::Store::instance().checkpoint());
    writeData(QStringLiteral("logged"), 3);   // in the log alone
    QVERIFY(QFileInfo(sys::dataPath(QStringLiteral("dalmora.db-wal"))).size() > 0);
    const QString left = QDir(disk.folder()).filePath(QStringLiteral("dejada"));
    for (const char* name : {"dalmora.db", "dalmora.db-wal", "kelnmain.INI", "kelndesk.INI"})
        putFile(left, QString::fromLatin1(name), read(sys::dataPath(QString::fromLatin1(name))));
    db::Store::instance().close();

    const test::ReadOnlyView view(left, QDir(disk.folder()).filePath(QStringLiteral("montada")));
    if (!view.missing().isEmpty())
        QSKIP(qPrintable(view.missing()));
    const QMap<QString, QByteArray> before = everyFile(view.path());
    QVERIFY(before.contains(QStringLiteral("dalmora.db-wal")));
    std::unique_ptr<sys::SingleInstance> lock;
    QCOMPARE(shell::takeDataFolder({view.path(), true}, lock), std::nullopt);
    QVERIFY(db::Store::instance().isReadOnly());
    QCOMPARE(dataMark(), QStringLiteral("logged"));
    QCOMPARE(Access::BARCOS.Records(), 3);
    const QStringList readOnlyTold{QStringLiteral("No pudo obtener acceso de escritura en los valores por defecto "
                                                  "del sistema, intentante Solo-Lectura.")};
    QCOMPARE(fixture.port().texts(), readOnlyTold);
    // a window closing there (the start-up alert, on Esc) keeps its place for the
    // run, and its settings file, which cannot be written either, is not said again
    sys::IniManager positions(QStringLiteral("kelnmain.INI"));
    positions.update(QStringLiteral("WindowTareaProgAtra"), QStringLiteral("XPos"), QStringLiteral("123"));
    QCOMPARE(positions.fetch(QStringLiteral("WindowTareaProgAtra"), QStringLiteral("XPos")), QStringLiteral("123"));
    QCOMPARE(fixture.port().texts(), readOnlyTold);
    db::Store::instance().close();
    lock.reset();
    QCOMPARE(everyFile(view.path()), before);
}

// A restore cut short (killed with the new logbook in place and its files still to
// come) in a data folder on the disk, which is then mounted to be read, or has
// filled up: a start puts nothing right there and moves nothing, opens the data to
// read as the next start will leave them (the logbook as it was), and says that the
// copy waits for a disk that can be written. Once it can, the start puts it right.
void EveryDiskTest::aCopyCutShortWaitsForAWritableDisk()
{
    KELN_DISK_UNDER_TEST(disk);
    if (!disk.holdsALogbook())
        QSKIP("a data folder cannot be there (startOnTheDisk)");
    test::Fixture fixture;
    QTemporaryDir volume;
    writeLogbook(QStringLiteral("new"), kOneFile);
    QVERIFY(shell::makeBackup(volume.path()).ok());
    db::Store::instance().close();
    QTemporaryDir elsewhere;
    sys::setDataFolder(elsewhere.path());
    writeLogbook(QStringLiteral("old"), kOneFile);
    const QString data = QDir(disk.folder()).filePath(QStringLiteral("datos"));
    copyFolder(elsewhere.path(), data);
    QProcess worker;
    worker.start(QCoreApplication::applicationDirPath() + QStringLiteral("/carried_files_kill_worker"),
                 {data, shell::backupFolderIn(volume.path()), QStringLiteral("restore"),
                  QStringLiteral("rename:") + kOneFile.first()});
    QVERIFY(worker.waitForFinished(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(worker.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFileInfo::exists(QDir(data).filePath(sys::FileSetReplacement::workFolderName())));
    const QMap<QString, QByteArray> left = everyFile(data);
    // the logbook's mark as a start opened it (its settings record and its boats:
    // the settings files stand as the copy left them), and whether it said the copy
    // waits
    const auto startOn = [&](const QString& folder) -> std::pair<QString, bool> {
        std::unique_ptr<sys::SingleInstance> lock;
        if (shell::takeDataFolder({folder, true}, lock))
            return {QStringLiteral("(the start ended)"), false};
        const QString mark = logbookMark();
        const bool waiting = db::Store::instance().replacementWaiting();
        db::Store::instance().close();
        return std::make_pair(mark, waiting);
    };
    {
        const test::ReadOnlyView view(data, QDir(disk.folder()).filePath(QStringLiteral("montada")));
        if (!view.missing().isEmpty())
            QSKIP(qPrintable(view.missing()));
        fixture.port().clear();
        QCOMPARE(startOn(view.path()), std::make_pair(QStringLiteral("old"), true));
        QVERIFY2(fixture.port().texts().join(u'|').contains(QStringLiteral("quedó sin terminar una copia de datos")),
                 qPrintable(fixture.port().texts().join(u'|')));
        QCOMPARE(everyFile(view.path()), left);
    }
    {
        const test::FullDisk full;
        fixture.port().clear();
        QCOMPARE(startOn(data), std::make_pair(QStringLiteral("old"), true));
        const QString said = fixture.port().texts().join(u'|');
        QVERIFY2(said.contains(QStringLiteral("El disco de la carpeta de datos está lleno"))
                     && said.contains(QStringLiteral("quedó sin terminar una copia de datos")),
                 qPrintable(said));
    }
    {
        const QMap<QString, QByteArray> now = everyFile(data);
        QStringList changed;
        for (const QString& name : now.keys() + left.keys())
            if (now.value(name, "(none)") != left.value(name, "(none)") && !changed.contains(name))
                changed << name;
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u' ')));
    }
    fixture.port().clear();
    QCOMPARE(startOn(data), std::make_pair(QStringLiteral("old"), false));
    QCOMPARE(dataMark(), QStringLiteral("old"));
    db::Store::instance().close();
    QVERIFY(!QFileInfo::exists(QDir(data).filePath(sys::FileSetReplacement::workFolderName())));
    QCOMPARE(read(QDir(data).filePath(kOneFile.first())), bytesOf(kOneFile.first(), "old"));
    QVERIFY2(fixture.port().texts().join(u'|').contains(QLatin1String("se deshizo")),
             qPrintable(fixture.port().texts().join(u'|')));
}

KELN_TEST_MAIN(EveryDiskTest)
#include "tst_every_disk.moc"

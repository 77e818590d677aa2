#include "copy_test_data.h"
#include "testsupport/version_now.h"
#include "testsupport/patience.h"
#include "testsupport/test_main.h"

#include "shell/data_copy.h"
#include "shell/data_folder_start.h"

#include "data/dictionary.h"
#include "platform/db/collation.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_set_replacement.h"
#include "platform/sys/single_instance.h"
#include "testsupport/damaged_table.h"
#include "testsupport/file_bytes.h"
#include "testsupport/fixture.h"
#include "testsupport/full_disk.h"
#include "testsupport/progress_marks.h"
#include "testsupport/stored_rows.h"

#include <QDirIterator>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

#include <unistd.h>

using namespace copytest;
using shell::CopyResult;

namespace {

// Rows of a table in a database file, read on a connection of the test's own.
qint64 count(const QString& database, const char* sql)
{
    sqlite3* db = nullptr;
    qint64 n = -1;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return n;
}

QString journalMode(const QString& database)
{
    sqlite3* db = nullptr;
    QString mode;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return mode;
}

QString dataFile(const char* name)
{
    return sys::dataPath(QString::fromLatin1(name));
}

// A database file that SQLite opens but that is no data folder of this program.
void writeForeignDatabase(const QString& path, int userVersion)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray sql = "CREATE TABLE INICIAL(x); CREATE TABLE _keln_autonum(tbl, high); PRAGMA user_version="
        + QByteArray::number(userVersion);
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Boat {
    QString name;
    QString owner;
};

// This PC's settings naming a default boat, and the boats, numbered from 1 in order
// (two of one name as a release before the name rule stored them).
void writeBoats(const QList<Boat>& boats, qint32 defaultBoat = 0, const QString& name = {}, const QString& owner = {})
{
    writeData(QStringLiteral("boats"), 0);
    db::Transaction t;
    QStringList names;
    for (const Boat& boat : boats) {
        const bool twin =
            std::any_of(names.begin(), names.end(), [&](const QString& n) { return db::sameName(n, boat.name); });
        names << boat.name;
        BARCOS.clear();
        BAR::NOMBRE = twin ? QStringLiteral("Gemela") : boat.name;
        BAR::PROPIETARIO = boat.owner;
        BAR::ESTADOCPRA = "N";
        BAR::TIPOMOTOR = "I";
        QCOMPARE(Access::BARCOS.Insert(), sys::Benign);
        if (twin)
            QVERIFY(test::storeAsBefore(BARCOS, Access::BARCOS.currentRowid(), BAR::NOMBRE, boat.name));
    }
    Access::INICIAL.SetRecordOrder();
    QCOMPARE(Access::INICIAL.Next(), sys::Benign);
    INI::NROINTERNO = defaultBoat;
    INI::NOMBRE = name;
    INI::PROPIETARIO = owner;
    QCOMPARE(Access::INICIAL.Update(test::versionNow(Access::INICIAL)), sys::Benign);
    QVERIFY(t.commit());
}

QString defaultBoat()
{
    INICIAL.clear();
    Access::INICIAL.SetRecordOrder();
    if (Access::INICIAL.Next() != sys::Benign)
        return QStringLiteral("(no settings)");
    return QStringLiteral("%1 %2 / %3").arg(INI::NROINTERNO.get()).arg(INI::NOMBRE.get().trimmed(),
                                                                         INI::PROPIETARIO.get().trimmed());
}

QString safetyFolder(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QString::fromLatin1(shell::kReplacedDataFolder));
}

} // namespace

Q_DECLARE_METATYPE(QList<Boat>)

class DataCopyTest : public QObject {
    Q_OBJECT
private slots:
    void backupAndRestore();
    void backupWhileAnotherConnectionWrites();
    void backupThatCannotBeWritten_data();
    void backupThatCannotBeWritten();
    void whatABackupLeftIsNeverOpened_data();
    void whatABackupLeftIsNeverOpened();
    void backupNeverGoesOverTheData();
    void backupNeverGoesIntoTheSafetyCopies();
    void aLinkLoopIsNamed();
    void onlySettingsFilesOfItsOwnGo_data();
    void onlySettingsFilesOfItsOwnGo();
    void onlyOldFilesAreNoBackup_data();
    void onlyOldFilesAreNoBackup();
    void restoreRefusesAnUnusableBackup_data();
    void restoreRefusesAnUnusableBackup();
    void restoreThatDoesNotOpenPutsTheDataBack();
    void replicationKeepsThisPcsSettings_data();
    void replicationKeepsThisPcsSettings();
    void replicationFindsTheDefaultBoatAgain_data();
    void replicationFindsTheDefaultBoatAgain();
    void copyKeepsWhatItReplaces_data();
    void copyKeepsWhatItReplaces();
    void unreadableDataOfThisPc_data();
    void unreadableDataOfThisPc();
    void restoreKilledAnywhereLeavesOneWholeSet();
    void copyCutShortIsSaidByTheNextStart_data();
    void copyCutShortIsSaidByTheNextStart();
};

// A backup holds the database and the settings files, each whole and standing
// alone; a restore brings exactly that back, and leaves the scratch file alone.
void DataCopyTest::backupAndRestore()
{
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("old"));
    writeFile(dataFile("temporal.tps"), "scratch");
    const shell::CopyReport backup = shell::makeBackup(volume.path());
    QVERIFY2(backup.ok(), qPrintable(backup.problem));

    const QString folder = shell::backupFolderIn(volume.path());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("dalmora.db"), QStringLiteral("dalmora.db.verificada"), QStringLiteral("kelndesk.INI"),
                          QStringLiteral("kelnmain.INI")}));
    QCOMPARE(journalMode(QDir(folder).filePath(QStringLiteral("dalmora.db"))), QStringLiteral("delete"));
    QCOMPARE(count(QDir(folder).filePath(QStringLiteral("dalmora.db")), "SELECT count(*) FROM BARCOS"), 2);

    writeData(QStringLiteral("new"), 3);
    writeFile(dataFile("temporal.tps"), "scratch of now");
    const shell::CopyReport restore = shell::bringBackup(folder, shell::Bring::Everything);
    QVERIFY2(restore.ok(), qPrintable(restore.problem));
    QVERIFY(!db::Store::instance().isOpen());
    QCOMPARE(dataMark(), QStringLiteral("old"));
    QVERIFY(db::Store::instance().isOpen());
    QCOMPARE(contents(fixture.folder()).value(QStringLiteral("temporal.tps")), QByteArray("scratch of now"));
    QVERIFY(!QFile::exists(fixture.path(sys::FileSetReplacement::workFolderName())));
}

// The snapshot is taken while another connection commits in a loop: it opens,
// passes the integrity check and holds the writer's state between two of its
// transactions, never half of one.
void DataCopyTest::backupWhileAnotherConnectionWrites()
{
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("live"));
    QProcess writer;
    writer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/copy_writer_worker"), {fixture.folder()});
    QVERIFY(writer.waitForReadyRead(test::kPatienceWithAnotherProgramMs));
    QCOMPARE(writer.readLine().trimmed(), QByteArray("writing"));
    const auto stop = qScopeGuard([&] {
        writer.kill();
        writer.waitForFinished();
    });

    const QString database = QDir(shell::backupFolderIn(volume.path())).filePath(QStringLiteral("dalmora.db"));
    const QString live = fixture.path(QStringLiteral("dalmora.db"));
    qint64 previous = 0;
    for (int i = 0; i < 5; ++i) {
        // the writer has committed again since the last backup (a read it is busy
        // for counts as not yet)
        QTRY_VERIFY(count(live, "SELECT count(*) FROM PAR_A") > previous);
        const shell::CopyReport backup = shell::makeBackup(volume.path());
        QVERIFY2(backup.ok(), qPrintable(backup.problem));
        const qint64 a = count(database, "SELECT count(*) FROM PAR_A");
        QCOMPARE(count(database, "SELECT count(*) FROM PAR_B"), a);
        QCOMPARE(count(database, "SELECT max(n) FROM PAR_B"), a);
        QVERIFY2(a > previous, "the writer went on writing between two backups");
        previous = a;
    }
    QCOMPARE(count(database, "SELECT count(*) FROM BARCOS"), 2);
}

void DataCopyTest::backupThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<int>("result");
    QTest::newRow("the location is gone") << "gone" << int(CopyResult::LocationUnusable);
    QTest::newRow("KelnBack is a file") << "file" << int(CopyResult::LocationUnusable);
    QTest::newRow("a temporary name is taken") << "taken" << int(CopyResult::Failed);
    QTest::newRow("the backup folder is read-only") << "read-only" << int(CopyResult::Failed);
    QTest::newRow("the stick is full") << "full" << int(CopyResult::Failed);
    QTest::newRow("the stick is full at the first backup there") << "full, first" << int(CopyResult::Failed);
}

// A backup that cannot be written says so and leaves the previous backup as it was.
void DataCopyTest::backupThatCannotBeWritten()
{
    QFETCH(QString, obstacle);
    QFETCH(int, result);
    test::Fixture fixture;
    QTemporaryDir volume;
    QString location = volume.path();
    const QString folder = shell::backupFolderIn(location);
    writeData(QStringLiteral("previous"));
    if (obstacle == QLatin1String("file")) {
        writeFile(folder, "not a folder");
    } else if (obstacle == QLatin1String("full, first")) {
        // nothing there before
    } else {
        QVERIFY(shell::makeBackup(location).ok());
    }
    if (obstacle == QLatin1String("gone"))
        location = QDir(volume.path()).filePath(QStringLiteral("unplugged"));
    if (obstacle == QLatin1String("taken"))
        QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("kelndesk.INI.partial/x"))));
    if (obstacle == QLatin1String("read-only")) {
        if (::geteuid() == 0)
            QSKIP("the superuser writes into read-only folders");
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    const QMap<QString, QByteArray> before = contents(folder);
    writeData(QStringLiteral("now"));

    std::optional<test::FullDisk> full;
    if (obstacle.startsWith(QLatin1String("full")))
        full.emplace();
    const shell::CopyReport backup = shell::makeBackup(location);
    full.reset();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(int(backup.result), result);
    QVERIFY(!backup.problem.isEmpty());
    // the cause in Spanish, of the folder the user chose, never of a working name
    if (obstacle.startsWith(QLatin1String("full")))
        QCOMPARE(backup.problem, QStringLiteral("No se pudo grabar en la carpeta del resguardo %1: El disco está lleno")
                                     .arg(QDir::toNativeSeparators(folder)));
    QCOMPARE(contents(folder), before);
    QVERIFY(!QFile::exists(QDir(volume.path()).filePath(QStringLiteral("unplugged"))));
    // a first backup that failed leaves no folder that could pass for a backup
    if (obstacle == QLatin1String("full, first"))
        QVERIFY(!QFileInfo::exists(folder));
}

void DataCopyTest::whatABackupLeftIsNeverOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");
    for (const char* name : {"kelnmain.INI.partial", "kelndesk.INI.partial", "dalmora.db.partial", "dalmora.db.partial-journal",
                             "dalmora.db.partial-wal", "dalmora.db.partial-shm"})
        for (const char* what : {"a pipe", "a broken link", "a link to a file"})
            QTest::addRow("%s at %s", what, name) << QString::fromLatin1(name) << QString::fromLatin1(what);
}

// A pipe or a broken link at the name a backup writes a file under (as a backup
// killed midway, or someone else, left it) is taken away unopened: the backup
// neither waits on the pipe for ever nor makes a file where the link leads, and is
// written whole.
void DataCopyTest::whatABackupLeftIsNeverOpened()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    test::Fixture fixture;
    QTemporaryDir volume;
    QTemporaryDir elsewhere;
    writeData(QStringLiteral("now"));
    const QString folder = shell::backupFolderIn(volume.path());
    QVERIFY(QDir().mkpath(folder));
    const QString at = QDir(folder).filePath(name);
    const QString nowhere = QDir(elsewhere.path()).filePath(QStringLiteral("nada"));
    const QString someone = QDir(elsewhere.path()).filePath(QStringLiteral("ajeno"));
    writeFile(someone, "ajeno");
    if (what == QLatin1String("a pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
    else if (what == QLatin1String("a link to a file"))
        QVERIFY(QFile::link(someone, at));
    else
        QVERIFY(QFile::link(nowhere, at));
    const shell::CopyReport backup = shell::makeBackup(volume.path());
    QVERIFY2(backup.ok(), qPrintable(backup.problem));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("dalmora.db"), QStringLiteral("dalmora.db.verificada"), QStringLiteral("kelndesk.INI"),
                          QStringLiteral("kelnmain.INI")}));
    QVERIFY(!QFileInfo::exists(nowhere));
    QCOMPARE(contents(elsewhere.path()), (QMap<QString, QByteArray>{{QStringLiteral("ajeno"), "ajeno"}}));
    QCOMPARE(count(QDir(folder).filePath(QStringLiteral("dalmora.db")), "SELECT count(*) FROM BARCOS"), 2);
}

// A location whose "KelnBack" is the data folder itself (a link to it, or the data
// folder named so) is refused before anything is written there: the copy would
// take the place of the open database, and what is saved afterwards would go to a
// file that is no longer there.
void DataCopyTest::backupNeverGoesOverTheData()
{
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("before"));
    QVERIFY(QFile::link(fixture.folder(), shell::backupFolderIn(volume.path())));
    const QStringList files = QDir(fixture.folder()).entryList(QDir::Files | QDir::Hidden);

    const shell::CopyReport backup = shell::makeBackup(volume.path());
    QCOMPARE(int(backup.result), int(CopyResult::LocationIsTheData));
    QCOMPARE(backup.problem, QStringLiteral("La carpeta %1 es la carpeta de datos del programa: el resguardo no puede ir "
                                            "sobre los mismos datos que copia")
                                 .arg(shell::backupFolderIn(volume.path())));
    QCOMPARE(QDir(fixture.folder()).entryList(QDir::Files | QDir::Hidden), files);

    // Saved, and the log folded into the database as SQLite does by itself every
    // thousand pages: still there at the next start.
    writeData(QStringLiteral("after"));
    QCOMPARE(sqlite3_exec(db::Store::instance().handle(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
             SQLITE_OK);
    db::Store::instance().close();
    QCOMPARE(dataMark(), QStringLiteral("after"));
}

// The folder of the safety copies chosen as the place of a backup: refused as the
// program's own before anything is made in it, so that nothing is left among them.
void DataCopyTest::backupNeverGoesIntoTheSafetyCopies()
{
    test::Fixture fixture;
    writeData(QStringLiteral("mine"));
    const QString kept = safetyFolder(fixture.folder());
    QVERIFY(QDir().mkpath(kept));

    const shell::CopyReport backup = shell::makeBackup(kept);
    QCOMPARE(int(backup.result), int(CopyResult::LocationIsTheData));
    QVERIFY(!backup.problem.isEmpty());
    QCOMPARE(QDir(kept).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A backup folder that is a link leading round a loop is no missing backup: its
// cause is named, for a backup as for a restore.
void DataCopyTest::aLinkLoopIsNamed()
{
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("mine"));
    const QString folder = shell::backupFolderIn(volume.path());
    QVERIFY(QFile::link(folder, folder));
    const QString cause = QStringLiteral("La carpeta %1 no se puede abrir: El nombre lleva a un ciclo de enlaces")
                              .arg(folder);
    const shell::CopyReport backup = shell::makeBackup(volume.path());
    QCOMPARE(int(backup.result), int(CopyResult::LocationUnusable));
    QCOMPARE(backup.problem, cause);
    const shell::CopyReport check = shell::checkBackup(folder);
    QCOMPARE(int(check.result), int(CopyResult::BackupDamaged));
    QCOMPARE(check.problem, cause);
    QCOMPARE(int(shell::bringBackup(folder, shell::Bring::Everything).result), int(CopyResult::BackupDamaged));
    QCOMPARE(dataMark(), QStringLiteral("mine"));
}

void DataCopyTest::onlySettingsFilesOfItsOwnGo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("what");   // what stands at the name
    QTest::newRow("a link to a private file, named as no settings file") << "notas.ini" << "link";
    QTest::newRow("a link to a private file at a settings file's name") << "kelndesk.INI" << "link";
    QTest::newRow("a second name of a private file") << "kelndesk.INI" << "hard link";
    QTest::newRow("a file of 50 MB, mostly holes") << "Kelndesk.ini" << "huge";
    QTest::newRow("a file of the user's") << "notas.ini" << "file";
}

// A backup, and the safety copy a copy from another PC keeps, carry the settings
// files of the program's and nothing else that ends in ".ini": never what a link
// or a second name reaches, never a file far too large to be one.
void DataCopyTest::onlySettingsFilesOfItsOwnGo()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    test::Fixture fixture;
    writeData(QStringLiteral("new"));
    QTemporaryDir other;   // another PC's backup
    QVERIFY(shell::makeBackup(other.path()).ok());
    writeData(QStringLiteral("old"));
    QFile::remove(dataFile("kelndesk.INI"));
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("privado.txt"));
    writeFile(secret, "secreto");
    const QString at = fixture.path(name);
    if (what == QLatin1String("link"))
        QVERIFY(QFile::link(secret, at));
    else if (what == QLatin1String("hard link"))
        QCOMPARE(::link(QFile::encodeName(secret).constData(), QFile::encodeName(at).constData()), 0);
    else if (what == QLatin1String("file"))
        writeFile(at, "[Mias]\nnota=1\n");
    else {
        QFile huge(at);
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(50LL * 1024 * 1024));
    }
    const QStringList carried{QStringLiteral("dalmora.db"), QStringLiteral("kelnmain.INI")};
    QTemporaryDir volume;
    QVERIFY(shell::makeBackup(volume.path()).ok());
    // (the backup writes down beside its database the digest of the bytes it checked)
    QCOMPARE(QDir(shell::backupFolderIn(volume.path())).entryList(QDir::Files | QDir::Hidden),
             (QStringList{carried[0], QStringLiteral("dalmora.db.verificada"), carried[1]}));

    const shell::CopyReport copy = shell::bringBackup(shell::backupFolderIn(other.path()), shell::Bring::AllButSettings);
    QVERIFY2(copy.ok(), qPrintable(copy.problem));
    QCOMPARE(QDir(shell::backupFolderIn(copy.kept.location)).entryList(QDir::Files | QDir::Hidden), carried);
    QCOMPARE(test::fileBytes(secret), QByteArray("secreto"));
}

void DataCopyTest::onlyOldFilesAreNoBackup_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::newRow("no database in the data folder") << QByteArray();
    QTest::newRow("a damaged database") << QByteArray("SQLite format 3").append(4096, '\x07');
}

// A backup folder holding only what an old backup left (its settings file) is no
// success when the new backup fails, and no backup for a restore.
void DataCopyTest::onlyOldFilesAreNoBackup()
{
    QFETCH(QByteArray, database);
    test::Fixture fixture;
    QTemporaryDir volume;
    const QString folder = copytest::makeFolder(volume.path(), QStringLiteral("KelnBack"));
    writeFile(QDir(folder).filePath(QStringLiteral("inicial.tps")), "old settings");
    writeIni(folder, QStringLiteral("kelnmain.INI"), QStringLiteral("old"));
    writeIni(fixture.folder(), QStringLiteral("kelnmain.INI"), QStringLiteral("now"));
    if (!database.isEmpty())
        writeFile(dataFile("dalmora.db"), database);
    const QMap<QString, QByteArray> before = contents(folder);

    QCOMPARE(shell::makeBackup(volume.path()).result, CopyResult::Failed);
    QCOMPARE(contents(folder), before);
    QVERIFY(!shell::holdsBackup(folder));
    QCOMPARE(shell::bringBackup(folder, shell::Bring::Everything).result, CopyResult::BackupMissing);
}

void DataCopyTest::restoreRefusesAnUnusableBackup_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("cause");   // what the user reads after the database's name
    const int damaged = int(CopyResult::BackupDamaged);
    const QString failsItsCheck = QStringLiteral("está dañada: no pasa la verificación de integridad");
    QTest::newRow("no database") << "missing" << int(CopyResult::BackupMissing) << "no se encuentra";
    QTest::newRow("not a database") << "garbage" << damaged
                                    << "no es una base de datos: el archivo está dañado o es de otra clase";
    QTest::newRow("cut short") << "truncated" << damaged << failsItsCheck;
    QTest::newRow("a row that disagrees with its index") << "scribbled" << damaged << failsItsCheck;
    QTest::newRow("a table's pages overwritten") << "overwritten" << damaged << failsItsCheck;
    QTest::newRow("free pages lost from the file's account") << "lost pages" << damaged << failsItsCheck;
    QTest::newRow("another program's database") << "foreign" << damaged << "no es una base de datos de Dalmora";
    QTest::newRow("a newer program's database")
        << "newer" << damaged
        << QStringLiteral("es de una versión más nueva del programa (versión de datos %1)").arg(db::Store::kSchemaVersion + 1);
    QTest::newRow("without its settings table") << "incomplete" << damaged << "no está completa: le falta la tabla INICIAL";
}

// A backup that is missing, damaged, incomplete or not ours changes nothing, and
// its cause is told in Spanish; the check of the backup where it lies, before
// anything is touched, finds the same.
void DataCopyTest::restoreRefusesAnUnusableBackup()
{
    QFETCH(QString, damage);
    QFETCH(int, result);
    QFETCH(QString, cause);
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("backed-up"), 40);
    QVERIFY(shell::makeBackup(volume.path()).ok());
    const QString folder = shell::backupFolderIn(volume.path());
    const QString database = QDir(folder).filePath(QStringLiteral("dalmora.db"));
    QFile file(database);
    const qint64 size = file.size();
    if (damage == QLatin1String("missing")) {
        QVERIFY(file.remove());
    } else if (damage == QLatin1String("garbage")) {
        writeFile(database, QByteArray(int(size), 'x'));
    } else if (damage == QLatin1String("truncated")) {
        QVERIFY(file.resize(size / 2));
    } else if (damage == QLatin1String("scribbled")) {
        // One copy of a boat's name changed: the row and its index no longer agree,
        // which only the full integrity check sees.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const QString name = QStringLiteral("backed-up 17");
        const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
        const qsizetype at = bytes.indexOf(utf16);
        QVERIFY(at > 0);
        bytes[at + utf16.size() - 2] = '9';
        file.seek(0);
        file.write(bytes);
        file.close();
    } else if (damage == QLatin1String("overwritten")) {
        // the pages of the boats' table, past the database's first page, filled
        // with noise as a failing disk leaves them
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const QString name = QStringLiteral("backed-up 17");
        const qsizetype at = bytes.indexOf(QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2));
        QVERIFY(at > 4096);
        for (qsizetype i = at / 4096 * 4096; i < (at / 4096 + 1) * 4096; ++i)
            bytes[i] = char((i * 7919) % 251);
        file.seek(0);
        file.write(bytes);
        file.close();
    } else if (damage == QLatin1String("lost pages")) {
        // Pages left free by a table dropped; then the file's header no longer lists
        // any free page: pages neither used nor free, which no table's own check
        // sees, only the check of the whole file.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db,
                              "CREATE TABLE dropped(a); "
                              "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x<50) "
                              "INSERT INTO dropped SELECT zeroblob(2000) FROM n; DROP TABLE dropped",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "PRAGMA freelist_count", -1, &count, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(count), SQLITE_ROW);
        const int freePages = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        sqlite3_close(db);
        QVERIFY(freePages > 0);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(32));   // the first free page and the number of free pages
        QCOMPARE(file.write(QByteArray(8, '\0')), qint64(8));
        file.close();
    } else if (damage == QLatin1String("incomplete")) {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "DROP TABLE INICIAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    } else {
        QVERIFY(file.remove());
        writeForeignDatabase(database, damage == QLatin1String("foreign") ? 0 : db::Store::kSchemaVersion + 1);
    }

    writeData(QStringLiteral("current"), 3);
    db::Store::instance().close();
    const QMap<QString, QByteArray> before = contents(fixture.folder());
    const QMap<QString, QByteArray> backupBefore = contents(folder);
    const QString told = QStringLiteral("La base de datos %1 %2").arg(database, cause);
    const shell::CopyReport check = shell::checkBackup(folder);
    QCOMPARE(int(check.result), result);
    QCOMPARE(check.problem, told);
    QCOMPARE(contents(folder), backupBefore);   // nothing written beside it
    const shell::CopyReport restore = shell::bringBackup(folder, shell::Bring::Everything);
    QCOMPARE(int(restore.result), result);
    QCOMPARE(restore.problem, told);
    QCOMPARE(contents(fixture.folder()), before);
    QVERIFY(!QFile::exists(fixture.path(sys::FileSetReplacement::workFolderName())));
    QCOMPARE(dataMark(), QStringLiteral("current"));
}

// When the new set does not open as it should, the previous files come back.
void DataCopyTest::restoreThatDoesNotOpenPutsTheDataBack()
{
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("backed-up"));
    QVERIFY(shell::makeBackup(volume.path()).ok());
    writeData(QStringLiteral("current"));
    db::Store::instance().close();
    const QMap<QString, QByteArray> before = contents(fixture.folder());

    db::Store::setWritableCheck([](const QString&) { return false; });
    const shell::CopyReport restore = shell::bringBackup(shell::backupFolderIn(volume.path()), shell::Bring::Everything);
    db::Store::setWritableCheck(nullptr);
    QCOMPARE(restore.result, CopyResult::Failed);
    QVERIFY(!db::Store::instance().isOpen());
    QCOMPARE(contents(fixture.folder()), before);
    QVERIFY(QDir(safetyFolder(fixture.folder())).isEmpty());
    QVERIFY(!QFile::exists(fixture.path(QStringLiteral("dalmora.db-wal"))));
    QCOMPARE(dataMark(), QStringLiteral("current"));
}

void DataCopyTest::replicationKeepsThisPcsSettings_data()
{
    QTest::addColumn<bool>("thisPcHasSettings");
    QTest::newRow("this PC has its settings") << true;
    QTest::newRow("a new installation") << false;
}

// Replication takes every table and file of the other PC's backup but this PC's
// settings record: its units, program paths and start-up scan, and its default boat
// when that boat came too.
void DataCopyTest::replicationKeepsThisPcsSettings()
{
    QFETCH(bool, thisPcHasSettings);
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("other"), 3);
    Access::INICIAL.SetRecordOrder();
    QCOMPARE(Access::INICIAL.Next(), sys::Benign);
    INI::NROINTERNO = 1;
    INI::UNIDLONG = "ft";
    INI::PROGVIDEO = "/opt/other/video";
    QCOMPARE(Access::INICIAL.Update(test::versionNow(Access::INICIAL)), sys::Benign);
    QVERIFY(shell::makeBackup(volume.path()).ok());

    db::Store::instance().close();
    for (const char* name : {"dalmora.db", "kelnmain.INI", "kelndesk.INI"})
        QFile::remove(dataFile(name));
    if (thisPcHasSettings) {
        writeData(QStringLiteral("mine"), 1);
        Access::INICIAL.SetRecordOrder();
        QCOMPARE(Access::INICIAL.Next(), sys::Benign);
        INI::NROINTERNO = 7;
        INI::NOMBRE = "Mi velero";
        INI::UNIDLONG = "mts";
        INI::UNIDISTAN = "millas";
        INI::PROGVIDEO = "/usr/bin/vlc";
        INI::PROGTEXTOS = "/usr/bin/gedit";
        INI::VERTARPRG = "S";
        QCOMPARE(Access::INICIAL.Update(test::versionNow(Access::INICIAL)), sys::Benign);
    }

    const shell::CopyReport copy = shell::bringBackup(shell::backupFolderIn(volume.path()), shell::Bring::AllButSettings);
    QVERIFY2(copy.ok(), qPrintable(copy.problem));
    INICIAL.clear();
    QCOMPARE(Access::INICIAL.Records(), 1);
    Access::INICIAL.SetRecordOrder();
    QCOMPARE(Access::INICIAL.Next(), sys::Benign);
    if (thisPcHasSettings) {
        // "Mi velero" did not come: the settings name no boat now
        QCOMPARE(INI::NROINTERNO.get(), 0);
        QCOMPARE(INI::NOMBRE.get(), QString());
        QCOMPARE(INI::UNIDLONG.get(), QStringLiteral("mts"));
        QCOMPARE(INI::UNIDISTAN.get(), QStringLiteral("millas"));
        QCOMPARE(INI::PROGVIDEO.get(), QStringLiteral("/usr/bin/vlc"));
        QCOMPARE(INI::PROGTEXTOS.get(), QStringLiteral("/usr/bin/gedit"));
        QCOMPARE(INI::VERTARPRG.get(), QStringLiteral("S"));
    } else {
        QCOMPARE(INI::PROPIETARIO.get(), QStringLiteral("other"));
        QCOMPARE(INI::NROINTERNO.get(), 1);
        QCOMPARE(INI::UNIDLONG.get(), QStringLiteral("ft"));
    }
    QCOMPARE(Access::BARCOS.Records(), 3);
    Access::BARCOS.SetRecordOrder();
    while (Access::BARCOS.Next() == sys::Benign)
        QVERIFY2(BAR::NOMBRE.get().startsWith(QLatin1String("other")), qPrintable(BAR::NOMBRE.get()));
    QCOMPARE(iniMark(dataFile("kelnmain.INI")), QStringLiteral("other"));
}

void DataCopyTest::replicationFindsTheDefaultBoatAgain_data()
{
    QTest::addColumn<QList<Boat>>("incoming");
    QTest::addColumn<QString>("after");
    const Boat alfa{QStringLiteral("Alfa"), QStringLiteral("Ana")};
    QTest::newRow("another boat under its number") << QList<Boat>{{QStringLiteral("Beta"), QStringLiteral("Ana")}}
                                                   << "0  / ";
    QTest::newRow("under another number") << QList<Boat>{{QStringLiteral("Beta"), QStringLiteral("Ana")}, alfa}
                                          << "2 Alfa / Ana";
    QTest::newRow("the same boat") << QList<Boat>{alfa} << "1 Alfa / Ana";
    QTest::newRow("two of that name: the one of its owner")
        << QList<Boat>{{QStringLiteral("Alfa"), QStringLiteral("Otro")}, alfa} << "2 Alfa / Ana";
    QTest::newRow("the only one of that name, its owner changed")
        << QList<Boat>{{QStringLiteral("Beta"), {}}, {QStringLiteral("ALFA"), QStringLiteral("Ana María")}}
        << "2 ALFA / Ana María";
    QTest::newRow("two of that name, neither of its owner")
        << QList<Boat>{{QStringLiteral("Alfa"), QStringLiteral("Uno")}, {QStringLiteral("Alfa"), QStringLiteral("Dos")}}
        << "0  / ";
}

// Both PCs number their boats from 1: the default boat this PC keeps is found
// again among the boats that came, by its name (and owner), or there is none; it is
// never another boat under the same number.
void DataCopyTest::replicationFindsTheDefaultBoatAgain()
{
    QFETCH(QList<Boat>, incoming);
    QFETCH(QString, after);
    test::Fixture fixture;
    QTemporaryDir volume;
    writeBoats(incoming, 1, incoming.first().name, incoming.first().owner);
    QVERIFY(shell::makeBackup(volume.path()).ok());
    // this PC numbers its boats from 1 too
    db::Store::instance().close();
    QFile::remove(dataFile("dalmora.db"));
    writeBoats({{QStringLiteral("Alfa"), QStringLiteral("Ana")}}, 1, QStringLiteral("Alfa"), QStringLiteral("Ana"));
    db::Store::instance().close();

    const shell::CopyReport copy = shell::bringBackup(shell::backupFolderIn(volume.path()), shell::Bring::AllButSettings);
    QVERIFY2(copy.ok(), qPrintable(copy.problem));
    QCOMPARE(defaultBoat(), after);
    QCOMPARE(Access::BARCOS.Records(), incoming.size());
}

void DataCopyTest::copyKeepsWhatItReplaces_data()
{
    QTest::addColumn<int>("bring");
    QTest::newRow("restore") << int(shell::Bring::Everything);
    QTest::newRow("replication") << int(shell::Bring::AllButSettings);
}

// What a restore or a replication replaces is kept in the data folder as a backup
// of its own, dated, which a restore brings back whole; the next copy keeps another.
void DataCopyTest::copyKeepsWhatItReplaces()
{
    QFETCH(int, bring);
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("theirs"), 1);
    QVERIFY(shell::makeBackup(volume.path()).ok());
    writeData(QStringLiteral("mine"), 3);
    writeIni(fixture.folder(), QStringLiteral("kelnrest.INI"), QStringLiteral("mine"));
    db::Store::instance().close();

    const shell::CopyReport copy = shell::bringBackup(shell::backupFolderIn(volume.path()), shell::Bring(bring));
    QVERIFY2(copy.ok(), qPrintable(copy.problem));
    QCOMPARE(Access::BARCOS.Records(), 1);
    QVERIFY(copy.kept.isValid());
    QCOMPARE(QFileInfo(copy.kept.location).path(), safetyFolder(fixture.folder()));
    QVERIFY(qAbs(copy.kept.when.secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(shell::safetyCopies().size(), 1);
    QCOMPARE(shell::safetyCopies().first().location, copy.kept.location);
    const QString kept = shell::backupFolderIn(copy.kept.location);
    QVERIFY(shell::checkBackup(kept).ok());
    QCOMPARE(count(QDir(kept).filePath(QStringLiteral("dalmora.db")), "SELECT count(*) FROM BARCOS"), 3);
    QCOMPARE(iniMark(QDir(kept).filePath(QStringLiteral("kelnrest.INI"))), QStringLiteral("mine"));

    db::Store::instance().close();
    const shell::CopyReport back = shell::bringBackup(kept, shell::Bring::Everything);
    QVERIFY2(back.ok(), qPrintable(back.problem));
    QCOMPARE(dataMark(), QStringLiteral("mine"));
    QCOMPARE(iniMark(dataFile("kelnrest.INI")), QStringLiteral("mine"));
    // the data the way back replaced are kept too, the newest first
    const QList<shell::SafetyCopy> copies = shell::safetyCopies();
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.first().location, back.kept.location);
    QVERIFY(copies.first().when > copies.last().when);
}

void DataCopyTest::unreadableDataOfThisPc_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("bring");
    QTest::addColumn<QString>("refusal");   // empty: the copy goes on
    const int restore = int(shell::Bring::Everything);
    const int replication = int(shell::Bring::AllButSettings);
    QTest::newRow("not a database, restore") << "garbage" << restore << "";
    QTest::newRow("settings damaged, restore") << "settings" << restore << "";
    QTest::newRow("not a database, replication")
        << "garbage" << replication << "La configuración de esta PC no se puede leer (";
    QTest::newRow("settings damaged, replication")
        << "settings" << replication << "La configuración de esta PC no se pudo conservar (";
}

// Data of this PC that cannot be read are never taken for none. A replication,
// which keeps this PC's settings, refuses and changes nothing when it cannot read
// them; a restore, which brings the backup's, goes on and keeps the damaged data
// as they were, byte for byte when SQLite cannot read them at all.
void DataCopyTest::unreadableDataOfThisPc()
{
    QFETCH(QString, damage);
    QFETCH(int, bring);
    QFETCH(QString, refusal);
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("theirs"), 1);
    QVERIFY(shell::makeBackup(volume.path()).ok());
    writeData(QStringLiteral("mine"), 3);
    db::Store::instance().close();
    if (damage == QLatin1String("garbage"))
        writeFile(dataFile("dalmora.db"), QByteArray("SQLite format 3").append(8192, '\x07'));
    else
        test::damageTable(INICIAL);
    db::Store::instance().close();
    const QMap<QString, QByteArray> before = contents(fixture.folder());

    const shell::CopyReport copy = shell::bringBackup(shell::backupFolderIn(volume.path()), shell::Bring(bring));
    if (!refusal.isEmpty()) {
        QCOMPARE(copy.result, CopyResult::Failed);
        QVERIFY2(copy.problem.startsWith(refusal), qPrintable(copy.problem));
        QCOMPARE(contents(fixture.folder()), before);
        QVERIFY(!copy.kept.isValid());
        QVERIFY(QDir(safetyFolder(fixture.folder())).isEmpty());
        QVERIFY(!QFile::exists(fixture.path(sys::FileSetReplacement::workFolderName())));
        return;
    }
    QVERIFY2(copy.ok(), qPrintable(copy.problem));
    QCOMPARE(dataMark(), QStringLiteral("theirs"));
    const QString kept = QDir(shell::backupFolderIn(copy.kept.location)).filePath(QStringLiteral("dalmora.db"));
    if (damage == QLatin1String("garbage"))
        QCOMPARE(contents(QFileInfo(kept).path()).value(QStringLiteral("dalmora.db")), before.value(QStringLiteral("dalmora.db")));
    else
        QCOMPARE(count(kept, "SELECT count(*) FROM BARCOS"), 3);
}

// The restore killed at any step leaves the old data or the new, never a mix, and
// the next start opens it: the old data up to the step that records the
// replacement as done, the new from there on. The worker is killed at every one
// of its progress marks in turn.
void DataCopyTest::restoreKilledAnywhereLeavesOneWholeSet()
{
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("new"), 200);
    writeIni(fixture.folder(), QStringLiteral("kelnrest.INI"), QStringLiteral("new"));
    QVERIFY(shell::makeBackup(volume.path()).ok());
    const QString worker = QCoreApplication::applicationDirPath() + QStringLiteral("/restore_kill_worker");
    const QStringList arguments{fixture.folder(), shell::backupFolderIn(volume.path()), QStringLiteral("restore")};
    const auto reset = [&] {
        writeData(QStringLiteral("old"), 150);
        QFile::remove(dataFile("kelnrest.INI"));
        db::Store::instance().close();
    };

    reset();
    const test::WorkerRun whole = test::runWorker(worker, arguments, 0);
    QCOMPARE(whole.exitCode, 0);
    QCOMPARE(whole.marks.last(), QStringLiteral("told"));
    QCOMPARE(dataMark(), QStringLiteral("new"));
    QDir(safetyFolder(fixture.folder())).removeRecursively();

    QString outcomes;   // one letter a mark: o the old data, n the new
    QString told;   // one letter a mark: u told undone, f told finished, - nothing told
    for (long aim = 1; aim <= whole.marks.size(); ++aim) {
        reset();
        const test::WorkerRun run = test::runWorker(worker, arguments, aim);
        QVERIFY2(run.killed, qPrintable(QStringLiteral("mark %1 (%2) never reached: %3")
                                            .arg(aim).arg(whole.marks.value(aim - 1), run.problem)));
        // The next start of a main program: the store recovers as it opens, and
        // says what it put back or found finished.
        fixture.port().clear();
        std::unique_ptr<sys::SingleInstance> lock;
        QCOMPARE(shell::takeDataFolder({fixture.folder(), true}, lock), std::nullopt);
        const QString mark = dataMark();
        if (fixture.port().isEmpty()) {
            told += QLatin1Char('-');
        } else {
            QCOMPARE(fixture.port().texts().size(), 1);
            QCOMPARE(fixture.port().last().caption, QStringLiteral("Dalmora"));
            const QStringList lines = fixture.port().last().text.split(QLatin1Char('|'));
            // (the safety copy's folder on a line of its own; the undo of one that had
            // put the settings file this PC had not says it took it away)
            QVERIFY2(lines.size() == 4 || (mark == QLatin1String("old") && lines.size() == 3), qPrintable(lines.join(u'|')));
            if (mark == QLatin1String("old")) {
                told += QLatin1Char('u');
                QCOMPARE(lines[0], QStringLiteral("La última restauración de datos desde un resguardo no llegó a "
                                                  "terminar y se deshizo"));
                QVERIFY2(lines[1].startsWith(QStringLiteral("Volvieron a su lugar los archivos que había antes: ")),
                         qPrintable(lines[1]));
                for (const QString& file : lines[1].section(QStringLiteral(": "), 1).split(QStringLiteral(", ")))
                    QVERIFY2(QStringList({"dalmora.db", "kelndesk.INI", "kelnmain.INI"}).contains(file), qPrintable(file));
                if (lines.size() == 4)
                    QCOMPARE(lines[2], QStringLiteral("Se quitaron los archivos que la copia había puesto: kelnrest.INI"));
                QCOMPARE(lines.last(), QStringLiteral("Sus datos están como estaban antes de esa copia."));
            } else {
                told += QLatin1Char('f');
                QCOMPARE(lines[0], QStringLiteral("La restauración de datos desde el resguardo se completó"));
                const QList<shell::SafetyCopy> kept = shell::safetyCopies();
                QCOMPARE(kept.size(), 1);
                QCOMPARE(lines.mid(1).join(QLatin1Char('|')), shell::whereTheReplacedDataWent(kept[0]));
            }
        }
        // A safety copy is there only when the replacement it guards happened, whole
        // and nothing half written beside it.
        const QList<shell::SafetyCopy> kept = shell::safetyCopies();
        QCOMPARE(kept.size(), mark == QLatin1String("new") ? 1 : 0);
        QDirIterator left(safetyFolder(fixture.folder()), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (left.hasNext()) {
            const QString path = left.next();
            QVERIFY2(!kept.isEmpty() && path.startsWith(kept[0].location) && !path.endsWith(QLatin1String(".partial")),
                     qPrintable(QStringLiteral("killed at mark %1 (%2): %3 left").arg(aim).arg(run.marks.last(), path)));
        }
        const QString restMark = iniMark(dataFile("kelnrest.INI"));
        const bool wholeSet = (mark == QLatin1String("old") && restMark == QLatin1String("(no kelnrest.INI)"))
            || (mark == QLatin1String("new") && restMark == QLatin1String("new"));
        QVERIFY2(wholeSet, qPrintable(QStringLiteral("killed at mark %1 (%2): %3, kelnrest.INI %4")
                                          .arg(aim).arg(run.marks.last(), mark, restMark)));
        outcomes += mark.front();
        QVERIFY(!QFile::exists(fixture.path(sys::FileSetReplacement::workFolderName())));
        QDir(safetyFolder(fixture.folder())).removeRecursively();
    }
    // Both outcomes, and the new data never before the old: once the replacement is
    // recorded as done every later kill keeps it.
    QVERIFY2(QRegularExpression(QStringLiteral("^o+n+$")).match(outcomes).hasMatch(), qPrintable(outcomes));
    // A kill after the old files had begun to move was told at the next start as
    // undone; one after the replacement was recorded as done, as finished, until
    // the record of it was cleared away (the last steps, whose data the utility's
    // own message was about to tell of).
    const qsizetype firstNew = outcomes.indexOf(QLatin1Char('n'));
    QVERIFY2(QRegularExpression(QStringLiteral("^-+u+$")).match(told.left(firstNew)).hasMatch(), qPrintable(told));
    QVERIFY2(QRegularExpression(QStringLiteral("^f+-{1,2}$")).match(told.mid(firstNew)).hasMatch(), qPrintable(told));
}

void DataCopyTest::copyCutShortIsSaidByTheNextStart_data()
{
    QTest::addColumn<bool>("recordedDone");
    QTest::newRow("killed once recorded as done") << true;
    QTest::newRow("killed before it was recorded as done") << false;
}

// kelncopy killed once its replacement was recorded as done, before it could say
// so: the next start says the copy finished and where this PC's data went, and the
// data are the other PC's with this PC's settings. Killed a step earlier, the next
// start undoes it and says so of a copy from another PC, with no safety copy left.
void DataCopyTest::copyCutShortIsSaidByTheNextStart()
{
    QFETCH(bool, recordedDone);
    test::Fixture fixture;
    QTemporaryDir volume;
    writeData(QStringLiteral("theirs"), 2);
    QVERIFY(shell::makeBackup(volume.path()).ok());
    writeData(QStringLiteral("mine"), 1);
    db::Store::instance().close();
    const QString worker = QCoreApplication::applicationDirPath() + QStringLiteral("/restore_kill_worker");
    const QStringList arguments{fixture.folder(), shell::backupFolderIn(volume.path()), QStringLiteral("replicate")};
    // Where the record that the copy is done is in place: its folder flushed after
    // the last rename of the journal.
    const test::WorkerRun whole = test::runWorker(worker, arguments, 0);
    QCOMPARE(whole.exitCode, 0);
    const long done = long(whole.marks.lastIndexOf(QStringLiteral("rename journal"))) + 2;
    QCOMPARE(whole.marks.value(done - 1), QStringLiteral("flush folder .dalmora-replace"));

    for (const QString& name : QDir(fixture.folder()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(fixture.path(name));
    QDir(safetyFolder(fixture.folder())).removeRecursively();
    writeData(QStringLiteral("mine"), 1);
    db::Store::instance().close();
    const test::WorkerRun run = test::runWorker(worker, arguments, recordedDone ? done : done - 1);
    QVERIFY2(run.killed, qPrintable(run.problem));
    QVERIFY(QFile::exists(fixture.path(sys::FileSetReplacement::workFolderName())));

    std::unique_ptr<sys::SingleInstance> lock;
    QCOMPARE(shell::takeDataFolder({fixture.folder(), true}, lock), std::nullopt);
    const QList<shell::SafetyCopy> kept = shell::safetyCopies();
    QCOMPARE(fixture.port().texts().size(), 1);
    QCOMPARE(fixture.port().last().icon, sys::Icon::Information);
    QVERIFY(!QFile::exists(fixture.path(sys::FileSetReplacement::workFolderName())));
    if (!recordedDone) {
        const QStringList lines = fixture.port().last().text.split(QLatin1Char('|'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("La última copia de datos desde otra PC no llegó a terminar y se deshizo"));
        QVERIFY2(lines[1].startsWith(QStringLiteral("Volvieron a su lugar los archivos que había antes: ")),
                 qPrintable(lines[1]));
        QVERIFY(kept.isEmpty());
        QCOMPARE(dataMark(), QStringLiteral("mine"));
        return;
    }
    QCOMPARE(kept.size(), 1);
    QCOMPARE(fixture.port().texts(),
             QStringList{QStringLiteral("La copia de datos desde otra PC se completó|")
                         + shell::whereTheReplacedDataWent(kept[0])});
    QCOMPARE(dataMark(), QStringLiteral("mine + theirs"));
    QCOMPARE(count(QDir(shell::backupFolderIn(kept[0].location)).filePath(QStringLiteral("dalmora.db")),
                   "SELECT count(*) FROM BARCOS"),
             1);
}

KELN_TEST_GUILESS_MAIN(DataCopyTest)
#include "tst_data_copy.moc"

// Every failure of a backup, a restore and a copy from another PC, by the side that
// failed: the disk of the data folder full, the disk the copy writes full, the
// folder it reads gone midway (a stick pulled out), the folder it writes gone
// midway. The report names the side that failed, never the other (a restore onto
// a full disk never blames the backup), and nothing of either side is lost.
#include "copy_test_data.h"
#include "testsupport/test_main.h"

#include "shell/data_copy.h"

#include "data/dictionary.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/store.h"
#include "platform/sys/data_folder.h"
#include "platform/sys/file_copy.h"
#include "platform/sys/file_set_replacement.h"
#include "testsupport/fixture.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sqlite3.h>

using namespace copytest;

namespace {

const QStringList kPhotos{QStringLiteral("fotos/a.jpg"), QStringLiteral("fotos/b.jpg"), QStringLiteral("fotos/c.jpg")};

void putFile(const QString& root, const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(root).filePath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    writeFile(path, bytes);
}

// The logbook marked `mark` in the data folder, its voyage naming the photos.
void writeLogbook(const QString& mark)
{
    writeData(mark);
    for (const QString& relative : kPhotos)
        putFile(sys::dataFolder(), relative, relative.toUtf8() + ' ' + mark.toUtf8());
    db::Store& store = db::Store::instance();
    QVERIFY(store.isOpen() || store.open() == db::Store::OpenResult::Opened);
    store.prepareTable(VIAJESFOT);
    store.close();
    const db::Connection c(sys::dataPath(QStringLiteral("dalmora.db")), SQLITE_OPEN_READWRITE);
    QVERIFY(db::execute(c.get(), QStringLiteral("DELETE FROM VIAJESFOT")) == SQLITE_OK);
    for (const QString& relative : kPhotos)
        QVERIFY(db::execute(c.get(), QStringLiteral("INSERT INTO VIAJESFOT (CODIDENTVIAJE, FOTO) VALUES (1, '%1')")
                                        .arg(relative))
                == SQLITE_OK);
}

// The disk under one folder fills up: what is written there (and the room asked
// of it) is refused as a full disk refuses it; the rest goes on.
QString fullFolder;
int noRoomIn(const char* step, const QString& path)
{
    const bool there = QDir::cleanPath(path) == fullFolder || QDir::cleanPath(path).startsWith(fullFolder + u'/');
    return there && std::strcmp(step, "flush folder") != 0 ? ENOSPC : 0;
}

struct FullFolder {
    explicit FullFolder(const QString& folder)
    {
        fullFolder = QDir::cleanPath(folder);
        sys::setFileFailure(noRoomIn);
    }
    ~FullFolder() { sys::setFileFailure(nullptr); }
};

// The files of a folder with their bytes, but what a copy cut short leaves for the
// next one to clear (its working names).
QMap<QString, QByteArray> kept(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(folder).relativeFilePath(it.next());
        if (relative.contains(QLatin1String(".partial")) || relative.startsWith(QLatin1String(".dalmora-replace"))
            || relative.endsWith(QLatin1String("-wal")) || relative.endsWith(QLatin1String("-shm")))
            continue;
        QFile file(it.filePath());
        out.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return out;
}

} // namespace

class CopyFailuresTest : public QObject {
    Q_OBJECT
private slots:
    void failureNamesItsSide_data();
    void failureNamesItsSide();
};

void CopyFailuresTest::failureNamesItsSide_data()
{
    QTest::addColumn<QString>("copy");      // backup, restore, copy from another PC
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("said");      // @data the data folder, @backup the backup's folder
    const QString dataFull = QStringLiteral("No se pudo grabar en la carpeta de datos @data: El disco está lleno");
    const QString dataGone = QStringLiteral("No se pudo grabar en la carpeta de datos @data: El archivo o la carpeta no existe");
    QTest::newRow("backup, the data folder's disk full") << "backup" << "data disk full" << int(shell::CopyResult::Done)
                                                         << QString();
    QTest::newRow("backup, the backup's disk full")
        << "backup" << "target full" << int(shell::CopyResult::Failed)
        << QStringLiteral("No se pudo grabar en la carpeta del resguardo @backup: El disco está lleno");
    QTest::newRow("backup, the data folder gone midway")
        << "backup" << "source vanished" << int(shell::CopyResult::Failed)
        << QStringLiteral("No se pudo leer la carpeta de datos @data: El archivo o la carpeta no existe");
    QTest::newRow("backup, the backup's disk gone midway")
        << "backup" << "target vanished" << int(shell::CopyResult::Failed)
        << QStringLiteral("No se pudo grabar en la carpeta del resguardo @backup: El archivo o la carpeta no existe");
    for (const char* copy : {"restore", "copy from another PC"}) {
        QTest::addRow("%s, the data folder's disk full", copy)
            << copy << "data disk full" << int(shell::CopyResult::Failed) << dataFull;
        QTest::addRow("%s, the backup gone midway", copy)
            << copy << "source vanished" << int(shell::CopyResult::BackupLost)
            << QStringLiteral("No se pudo leer la carpeta del resguardo @backup: El archivo o la carpeta no existe");
        QTest::addRow("%s, the data folder gone midway", copy)
            << copy << "target vanished" << int(shell::CopyResult::Failed) << dataGone;
    }
}

// The failure is told naming the side that failed, in Spanish, with the folder
// the user knows (never a working name of the copy's); and once the folder that
// went is back, both sides are as they were.
void CopyFailuresTest::failureNamesItsSide()
{
    QFETCH(QString, copy);
    QFETCH(QString, failure);
    QFETCH(int, result);
    QFETCH(QString, said);
    test::Fixture fixture;
    QTemporaryDir volume;
    const QString data = fixture.folder();
    const QString backup = shell::backupFolderIn(volume.path());
    const bool backingUp = copy == QLatin1String("backup");
    writeLogbook(QStringLiteral("backup"));
    QVERIFY(shell::makeBackup(volume.path()).ok());
    writeLogbook(QStringLiteral("here"));
    db::Store::instance().close();
    const QMap<QString, QByteArray> dataBefore = kept(data);
    const QMap<QString, QByteArray> backupBefore = kept(backup);

    // the folder that goes, and where it goes, as the second photo is about to be copied
    const QString source = backingUp ? data : backup;
    const QString target = backingUp ? volume.path() : data;
    const QString going = failure == QLatin1String("source vanished") ? source
        : failure == QLatin1String("target vanished")                 ? target
                                                                      : QString();
    const QString gone = going + QStringLiteral(".gone");
    bool went = false;
    const shell::CopyProgress progress = [&](const shell::CopyStep& step) {
        if (!going.isEmpty() && !went && step.stage == shell::CopyStage::Files && step.number == 2)
            went = QDir().rename(going, gone);
        return true;
    };
    shell::CopyReport report;
    {
        std::optional<FullFolder> full;
        if (failure == QLatin1String("data disk full"))
            full.emplace(data);
        else if (failure == QLatin1String("target full"))
            full.emplace(volume.path());
        report = backingUp ? shell::makeBackup(volume.path(), progress)
                           : shell::bringBackup(backup, copy == QLatin1String("restore") ? shell::Bring::Everything
                                                                                        : shell::Bring::AllButSettings,
                                                progress);
    }
    if (went)
        QVERIFY(QDir().rename(gone, going));
    QVERIFY(going.isEmpty() || went);
    QCOMPARE(int(report.result), result);
    QCOMPARE(report.problem, QString(said)
                                 .replace(QStringLiteral("@data"), QDir::toNativeSeparators(data))
                                 .replace(QStringLiteral("@backup"), QDir::toNativeSeparators(backup)));
    db::Store::instance().close();
    // what a copy cut short left is put right as the next start does
    QVERIFY(sys::FileSetReplacement::recover(data));
    QCOMPARE(kept(data), dataBefore);
    if (!report.ok())
        QCOMPARE(kept(backup), backupBefore);
}

KELN_TEST_MAIN(CopyFailuresTest)
#include "tst_copy_failures.moc"
